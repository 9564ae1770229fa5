#pragma once
// Support for tests that run a console program's work in-process: a private work folder, a fixed
// clock, scripted answers to yes/no boxes, and the boxes and console text captured.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "common/print_data.h"
#include "common/print_data_reader.h"
#include "common/text_file.h"
#include "workcommon/frame.h"

namespace kostra::testing {

// A fresh folder, removed again at the end of its scope.
class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("kostra_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// 2006-01-02 03:04:05, a date that shows the two-digit year and every field apart.
inline DateTime test_time() {
    return {2006, 1, 2, 3, 4, 5};
}

// The double or 32-bit integer stored at a byte offset of a record file.
inline double f64_at(const std::string& bytes, std::size_t offset) {
    double v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}
inline std::int32_t i32_at(const std::string& bytes, std::size_t offset) {
    std::int32_t v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

struct RunResult {
    int exit_code = -1;
    std::string boxes;    // the BOX lines
    std::string console;  // standard-output text
};

// Runs main_work in the folder; answers holds one line per yes/no box.
inline RunResult run_in(const std::filesystem::path& dir, const MainWork& main_work,
                        const std::string& answers = "", DateTime now = test_time()) {
    FixedClock clock(now);
    std::ostringstream boxes, console;
    std::istringstream in(answers);
    Ui ui(boxes, in, console, false);
    WorkContext ctx(dir, clock, ui);
    RunResult r;
    r.exit_code = run_work(ctx, main_work);
    r.boxes = boxes.str();
    r.console = console.str();
    return r;
}

// Runs main_work as the program of the chain of that name, which leaves or removes the record
// of a stopped run as the program does.
inline RunResult run_program_in(const std::filesystem::path& dir, std::string_view program,
                                const MainWork& main_work, const std::string& answers = "") {
    FixedClock clock(test_time());
    std::ostringstream boxes, console;
    std::istringstream in(answers);
    Ui ui(boxes, in, console, false);
    WorkContext ctx(dir, clock, ui);
    RunResult r;
    r.exit_code = run_program(ctx, program, main_work);
    r.boxes = boxes.str();
    r.console = console.str();
    return r;
}

// The program of that name built from its folder's main.cpp, started in the folder with no
// input on its standard input: its exit code, or -1 when it did not end by itself.
inline int run_program_binary(const std::filesystem::path& dir, std::string_view program) {
    const std::filesystem::path bin = std::filesystem::path(KOSTRA_BIN_DIR) / program;
    const std::string cmd = "cd '" + dir.string() + "' && timeout 300 '" + bin.string() +
                            "' </dev/null >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program built from the folder's main.cpp, started in an empty folder: it stops on its
// missing input, and the record it leaves names the program as the chain lists it. A main.cpp
// naming another program of the chain leaves another name.
inline void expect_program_names_itself(std::string_view program) {
#ifdef KOSTRA_FOLDER_PROGRAM
    ASSERT_EQ(program, KOSTRA_FOLDER_PROGRAM) << "the folder's program";
#endif
    TempFolder dir;
    EXPECT_EQ(run_program_binary(dir.path(), program), kExitStopped) << program;
    EXPECT_EQ(read_file(dir / "CAL_STOP.DAT"), std::string(program) + "\r\n") << program;
}

// Every report in the folder (print data, generated forms and drawings, the check list) is in
// the record of the reports the run wrote, as it was written.
inline void expect_reports_recorded(const std::filesystem::path& dir) {
    const auto read = read_report_record(dir);
    ASSERT_TRUE(std::holds_alternative<ReportRecord>(read))
        << std::get<PrintReadError>(read).reason;
    const ReportRecord& record = std::get<ReportRecord>(read);
    int reports = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!is_report_name(name)) continue;
        ++reports;
        const auto bytes = read_file(e.path());
        ASSERT_TRUE(bytes) << name;
        const auto fault = recorded_fault(record, name, *bytes);
        EXPECT_FALSE(fault) << name << ": " << (fault ? fault->reason : "");
    }
    EXPECT_GT(reports, 0) << "no report in " << dir;
}

// Compares a written file with its golden copy in the source tree (folder relative to the source
// root); with KOSTRA_WRITE_GOLDEN set the golden copy is written first.
inline void expect_golden_file(const std::string& folder, const std::string& name,
                               const std::string& written) {
    SCOPED_TRACE(name);
    const std::string golden = std::string(KOSTRA_SOURCE_DIR) + "/" + folder + name;
    if (std::getenv("KOSTRA_WRITE_GOLDEN")) write_file(golden, written);
    const auto expected = read_file(golden);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(written, *expected);
}

// The inputs of a work folder as the programs read them (a missing or malformed file shows in
// the returned boxes and leaves the inputs at their defaults).
struct WorkInputs {
    ConditionInput cond;
    CustomInput custom;
    BlockInput blocks;
    std::string boxes;
};
inline WorkInputs read_work_inputs(const std::filesystem::path& dir) {
    WorkInputs in;
    const auto r = run_in(dir, [&in](WorkContext& ctx) {
        read_condition_files(ctx);
        read_block_file(ctx);
        in.cond = ctx.cond;
        in.custom = ctx.custom;
        in.blocks = ctx.blocks;
    });
    in.boxes = r.boxes;
    return in;
}

}  // namespace kostra::testing
