#include "workcommon/frame.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

#include "common/print_data.h"
#include "common/run_stop.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

TEST(Frame, BoxProtocolEscapesAndReadsScriptedAnswers) {
    std::ostringstream boxes, console;
    std::istringstream answers("Yes\r\nno\n");
    Ui ui(boxes, answers, console, false);
    ui.ok_box("error", "一行目\n二行目 C:\\WORK");
    EXPECT_TRUE(ui.yes_no_box("waring", "続けますか？"));
    EXPECT_FALSE(ui.yes_no_box("waring", "q2"));
    EXPECT_FALSE(ui.yes_no_box("waring", "q3"));  // end of input is No
    EXPECT_EQ(boxes.str(),
              "BOX ok error: 一行目\\n二行目 C:\\\\WORK\n"
              "BOX yesno waring: 続けますか？\n"
              "BOX yesno waring: q2\n"
              "BOX yesno waring: q3\n");
    ui.console_line("CAL_ANS.DAT");
    ui.wait_key();  // not a terminal: returns at once
    EXPECT_EQ(console.str(), "CAL_ANS.DAT\n");
}

TEST(Frame, ExitCodesOfFinishedStoppedAndFailedWork) {
    testing::TempFolder dir;
    auto finished = testing::run_in(dir.path(), [](WorkContext&) {});
    EXPECT_EQ(finished.exit_code, 0);
    EXPECT_EQ(finished.boxes, "");

    auto stopped = testing::run_in(dir.path(), [](WorkContext& ctx) { ctx.stop("止まります"); });
    EXPECT_EQ(stopped.exit_code, 1);
    EXPECT_EQ(stopped.boxes, "BOX ok error: 止まります\n");

    auto failed =
        testing::run_in(dir.path(), [](WorkContext&) { throw std::runtime_error("unexpected"); });
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_EQ(failed.boxes, "BOX ok error: unexpected\n");

    auto no_message = testing::run_in(dir.path(), [](WorkContext&) { throw 42; });
    EXPECT_EQ(no_message.exit_code, 1);
    EXPECT_EQ(no_message.boxes, "BOX ok error: 予期しないエラーが発生しました。\n");

    auto answered_no = testing::run_in(
        dir.path(),
        [](WorkContext& ctx) {
            if (!ctx.ask_warning("0 とします")) throw StopProgram{};
        },
        "n\n");
    EXPECT_EQ(answered_no.exit_code, 1);
    auto answered_yes = testing::run_in(
        dir.path(),
        [](WorkContext& ctx) {
            if (!ctx.ask_warning("0 とします")) throw StopProgram{};
        },
        "y\n");
    EXPECT_EQ(answered_yes.exit_code, 0);
}

// One work folder through the runs a user makes by hand: the record names a program from its
// start to its stop, a program finishing hands the run to the next, and only the chain's last
// program finishing ends it.
TEST(Frame, ARunIsRecordedAsUnfinishedUntilTheChainsLastProgramFinishes) {
    testing::TempFolder dir;
    const auto finish = [](WorkContext&) {};
    const auto stop = [](WorkContext& ctx) { ctx.stop("止まります"); };
    const auto fail = [](WorkContext&) { throw std::runtime_error("unexpected"); };
    const auto declined = [](WorkContext& ctx) {
        if (!ctx.ask_warning("0 とします")) throw StopProgram{};
    };
    std::optional<std::string> seen_while_running;
    const auto look = [&](WorkContext& ctx) { seen_while_running = read_run_stop(ctx.work_dir); };
    struct Step {
        const char* program;
        MainWork work;
        int exit_code;
        std::optional<std::string> record;  // after the step
    };
    const Step steps[] = {
        {"segwork", finish, 0, "segsht"},  // the run goes on at the next program
        {"inwork", stop, 1, "inwork"},
        {"outwork", finish, 0, "inwork"},  // the checks of inwork are still not made
        {"segwork", fail, 1, "segwork"},   // the latest stop names its program
        {"condsht", finish, 0, "figsht"},
        {"inwork", finish, 0, std::nullopt},  // the judgement table is whole again
        {"loadwork", declined, 1, "loadwork"},
        {"inwork", stop, 1, "inwork"},
        {"condsht", look, 0, "figsht"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.program);
        const auto r = testing::run_program_in(dir.path(), s.program, s.work, "n\n");
        EXPECT_EQ(r.exit_code, s.exit_code);
        EXPECT_EQ(read_run_stop(dir.path()), s.record);
    }
    EXPECT_EQ(seen_while_running, "condsht");
    // The record is one line of the program's name.
    EXPECT_EQ(read_file(dir / kRunStopFile), "figsht\r\n");
}

// A program killed in the middle of its work (a crash, a kill, a power cut) ends nothing: the
// folder keeps the record naming it, even after a complete run there.
TEST(Frame, AProgramKilledMidRunLeavesTheRecordNamingIt) {
    testing::TempFolder dir;
    for (std::string_view program : kChainPrograms) {
        SCOPED_TRACE(program);
        ASSERT_EQ(testing::run_program_in(dir.path(), "inwork", [](WorkContext&) {}).exit_code, 0);
        ASSERT_EQ(read_run_stop(dir.path()), std::nullopt);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            testing::run_program_in(dir.path(), program, [](WorkContext&) { ::raise(SIGKILL); });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(read_run_stop(dir.path()), std::string(program));
    }
}

// Each program of the chain finishing in its turn hands the run to the one after it, named as
// the chain runs them; the last one finishing ends the run.
TEST(Frame, EachProgramFinishingNamesTheNext) {
    const std::pair<const char*, std::optional<std::string>> turns[] = {
        {"condsht", "figsht"},  {"figsht", "segwork"},    {"segwork", "segsht"},
        {"segsht", "loadwork"}, {"loadwork", "loadsht"},  {"loadsht", "outwork"},
        {"outwork", "inwork"},  {"inwork", std::nullopt},
    };
    testing::TempFolder dir;
    for (const auto& [program, next] : turns) {
        SCOPED_TRACE(program);
        EXPECT_EQ(testing::run_program_in(dir.path(), program, [](WorkContext&) {}).exit_code, 0);
        EXPECT_EQ(read_run_stop(dir.path()), next);
    }
}

// A run by hand in a folder used before: the chain's first program removes the reports the
// earlier run recorded and starts the record afresh; what the record lists that is no report of
// the folder (an input, a path leading out) stays. A later program adds to the record.
TEST(Frame, TheChainsFirstProgramStartsTheReportRecordAfresh) {
    testing::TempFolder dir;
    testing::TempFolder outside;
    for (const char* name :
         {"OLD.PDT", "OLD.PFM", "OLD.PZK", "QVX_CHEK.TMP", "VELQJKN.CAL", "KEEP.PDT"})
        ASSERT_TRUE(write_file(dir / name, "x\r\n"));
    ASSERT_TRUE(write_file(outside / "AWAY.PDT", "x\r\n"));
    const std::string away = "../" + outside.path().filename().string() + "/AWAY.PDT";
    std::string earlier;
    for (const std::string& name :
         {std::string("OLD.PDT"), std::string("OLD.PFM"), std::string("OLD.PZK"),
          std::string("QVX_CHEK.TMP"), std::string("VELQJKN.CAL"), away})
        earlier += report_record_line(name, 3, report_checksum("x\r\n")) + "\r\n";
    ASSERT_TRUE(write_file(dir / kReportRecordFile, earlier));

    const auto write = [](const char* name) {
        return [name](WorkContext& ctx) { ASSERT_TRUE(save_report(ctx.file(name), "new\r\n")); };
    };
    ASSERT_EQ(testing::run_program_in(dir.path(), "segwork", write("A.PDT")).exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "OLD.PDT")) << "only the first program starts it";
    ASSERT_EQ(testing::run_program_in(dir.path(), kChainPrograms.front(), write("B.PDT")).exit_code,
              0);
    for (const char* gone : {"OLD.PDT", "OLD.PFM", "OLD.PZK", "QVX_CHEK.TMP"})
        EXPECT_FALSE(std::filesystem::exists(dir / gone)) << gone;
    for (const char* kept : {"VELQJKN.CAL", "KEEP.PDT", "B.PDT"})
        EXPECT_TRUE(std::filesystem::exists(dir / kept)) << kept;
    EXPECT_TRUE(std::filesystem::exists(outside / "AWAY.PDT"));
    ASSERT_EQ(testing::run_program_in(dir.path(), "figsht", write("C.PDT")).exit_code, 0);
    EXPECT_EQ(read_file(dir / kReportRecordFile),
              report_record_line("B.PDT", 5, report_checksum("new\r\n")) + "\r\n" +
                  report_record_line("C.PDT", 5, report_checksum("new\r\n")) + "\r\n");
}

TEST(Frame, DateAndTimeComeFromOneReadingWithATwoDigitYear) {
    struct CountingClock : Clock {
        mutable int readings = 0;
        DateTime now() const override {
            ++readings;
            return {2006, 12, 31, 23, 59, 59};
        }
    } clock;
    std::ostringstream boxes, console;
    std::istringstream in;
    Ui ui(boxes, in, console, false);
    WorkContext ctx(".", clock, ui);
    ctx.stamp_date_time();
    EXPECT_EQ(clock.readings, 1);
    EXPECT_EQ(ctx.cond.DateWords, (std::array<int, 3>{6, 12, 31}));
    EXPECT_EQ(ctx.cond.TimeWords, (std::array<int, 3>{23, 59, 59}));
}

}  // namespace
}  // namespace kostra
