#include "common/run_stop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <utility>

#include "common/text_file.h"

namespace kostra {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        static std::atomic<int> n{0};
        path = fs::temp_directory_path() /
               ("kostra_stop_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

TEST(RunStop, TheRecordNamesAProgramOfTheChainOrNone) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // nullopt: no record
        std::optional<std::string> read;
        std::string notice;
    };
    const Case cases[] = {
        {"no record: the run completed", std::nullopt, std::nullopt, ""},
        {"as written", "inwork\r\n", "inwork", "計算は inwork で中断しました。"},
        {"by another hand", "  LOADWORK\n", "loadwork", "計算は loadwork で中断しました。"},
        {"empty", "", "", "計算は途中で中断しました。"},
        {"no program of the chain", "rizirod2\r\n", "", "計算は途中で中断しました。"},
        {"a path", "../inwork\r\n", "", "計算は途中で中断しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder dir;
        if (c.bytes) {
            ASSERT_TRUE(write_file(dir.path / kRunStopFile, *c.bytes));
        }
        const auto read = read_run_stop(dir.path);
        EXPECT_EQ(read, c.read);
        if (read) {
            EXPECT_EQ(run_stop_notice(*read), c.notice);
        }
    }
    Folder dir;
    fs::create_directory(dir.path / kRunStopFile);  // there, but no file: a stop all the same
    EXPECT_EQ(read_run_stop(dir.path), "");
}

TEST(RunStop, WrittenAndRemovedWhole) {
    Folder dir;
    ASSERT_TRUE(write_run_stop(dir.path, "outwork"));
    EXPECT_EQ(read_file(dir.path / kRunStopFile), "outwork\r\n");
    EXPECT_EQ(read_run_stop(dir.path), "outwork");
    remove_run_stop(dir.path);
    EXPECT_FALSE(fs::exists(dir.path / kRunStopFile));
    int error = 0;
    EXPECT_FALSE(write_run_stop(dir.path / "missing", "inwork", &error));
    EXPECT_EQ(error, ENOENT);
}

// The record through the ends of a chain's programs: a program names itself from its start, a
// stop or a crash leaves that, finishing hands the record to the next program, and only the
// chain's last program finishing removes it.
TEST(RunStop, ARunIsUnfinishedUntilItsLastProgramFinishes) {
    struct Step {
        const char* program;
        int exit_code;  // -1: no end (a crash, a kill, a power cut)
        std::optional<std::string> record;
    };
    const Step steps[] = {
        {"condsht", 0, "figsht"},  // the chain's first program finishing leaves the run open
        {"figsht", 0, "segwork"},
        {"segwork", -1, "segwork"},  // crashed after a complete run in the folder
        {"segwork", 0, "segsht"},
        {"segsht", 1, "segsht"},
        {"loadwork", 0, "loadsht"},  // by hand, out of order
        {"outwork", 0, "inwork"},    // power cut before INWORK: OUTWORK's lines stand
        {"inwork", -1, "inwork"},
        {"inwork", 139, "inwork"},  // any other code leaves the record as it is
        {"inwork", 0, std::nullopt},
        {"outwork", 1, "outwork"},
        {"inwork", 0, std::nullopt},
    };
    Folder dir;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.program) + " " + std::to_string(s.exit_code));
        ASSERT_TRUE(note_program_start(dir.path, s.program));
        EXPECT_EQ(read_run_stop(dir.path), s.program);
        if (s.exit_code >= 0) note_program_end(dir.path, s.program, s.exit_code);
        EXPECT_EQ(read_run_stop(dir.path), s.record);
    }
    // A program of no chain changes nothing when it finishes.
    note_program_end(dir.path, "rizirod2", 0);
    EXPECT_EQ(read_run_stop(dir.path), std::nullopt);
    int error = 0;
    EXPECT_FALSE(note_program_start(dir.path / "missing", "condsht", &error));
    EXPECT_EQ(error, ENOENT);
}

// Each program of the chain finishing in its turn names the one after it, as the chain runs
// them; the last one finishing removes the record.
TEST(RunStop, EachProgramFinishingNamesTheNext) {
    const std::pair<const char*, std::optional<std::string>> turns[] = {
        {"condsht", "figsht"},  {"figsht", "segwork"},    {"segwork", "segsht"},
        {"segsht", "loadwork"}, {"loadwork", "loadsht"},  {"loadsht", "outwork"},
        {"outwork", "inwork"},  {"inwork", std::nullopt},
    };
    Folder dir;
    for (const auto& [program, next] : turns) {
        SCOPED_TRACE(program);
        ASSERT_TRUE(note_program_start(dir.path, program));
        note_program_end(dir.path, program, 0);
        EXPECT_EQ(read_run_stop(dir.path), next);
    }
}

// Only OUTWORK's three lines stand when a program after it stopped; a stop at OUTWORK or before
// leaves a table that is not the run's, and a stop of unknown place makes no line.
TEST(RunStop, LinesMadeByARunThatStopped) {
    const OutFlag external[] = {kFlagSliding, kFlagOverturning, kFlagBearing};
    const OutFlag internal[] = {kFlagToePressure, kFlagShearStress, kFlagShearStressWall2,
                                kFlagPullOut, kFlagInternalStress};
    for (OutFlag f : external) EXPECT_TRUE(judgement_line_made("inwork", f));
    for (OutFlag f : internal) EXPECT_FALSE(judgement_line_made("inwork", f));
    for (std::string_view p :
         {"condsht", "figsht", "segwork", "segsht", "loadwork", "loadsht", "outwork"}) {
        for (OutFlag f : external) EXPECT_FALSE(judgement_line_made(p, f)) << p;
    }
    EXPECT_FALSE(judgement_line_made("", kFlagSliding));
    EXPECT_FALSE(judgement_line_made("rizirod2", kFlagSliding));
}

}  // namespace
}  // namespace kostra
