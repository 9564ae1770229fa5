#include "common/run_stop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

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

// Only OUTWORK's three lines stand when INWORK stopped; an earlier stop leaves a table that is
// not the run's, and a stop of unknown place makes no line.
TEST(RunStop, LinesMadeByARunThatStopped) {
    const OutFlag external[] = {kFlagSliding, kFlagOverturning, kFlagBearing};
    const OutFlag internal[] = {kFlagToePressure, kFlagShearStress, kFlagShearStressWall2,
                                kFlagPullOut, kFlagInternalStress};
    for (OutFlag f : external) EXPECT_TRUE(judgement_line_made("inwork", f));
    for (OutFlag f : internal) EXPECT_FALSE(judgement_line_made("inwork", f));
    for (std::string_view p : kChainPrograms) {
        if (p == "inwork") continue;
        for (OutFlag f : external) EXPECT_FALSE(judgement_line_made(p, f)) << p;
    }
    EXPECT_FALSE(judgement_line_made("", kFlagSliding));
}

}  // namespace
}  // namespace kostra
