#pragma once
// The frame every console program of the chain runs in: a run context holding the inputs,
// the clock and the message-box layer; a stop is an exception caught by the frame (exit 1).
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "common/chain_programs.h"
#include "common/field_domains.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"

namespace kostra {

// Exit codes the front end polls.
enum ExitStatus : int { kExitFinished = 0, kExitStopped = 1 };

// Thrown where a program cannot go on, after its message has been shown.
struct StopProgram {};

struct DateTime {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    // One reading of the local date and time.
    virtual DateTime now() const = 0;
};

class SystemClock : public Clock {
  public:
    DateTime now() const override;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(DateTime t) : t_(t) {}
    DateTime now() const override { return t_; }

  private:
    DateTime t_;
};

// Message boxes and the console as text lines. A box is one UTF-8 line on the error stream:
// "BOX <style> <caption>: <text>", a line break in the text written as \n, a backslash as \\.
// A yes/no box is answered by one line of the input stream: y or yes (any case) is Yes.
class Ui {
  public:
    Ui(std::ostream& boxes, std::istream& answers, std::ostream& console, bool console_is_terminal);
    // Standard streams of the process.
    static Ui standard();

    void ok_box(std::string_view caption, std::string_view text);
    bool yes_no_box(std::string_view caption, std::string_view text);
    // A console message (standard output).
    void console_line(std::string_view text);
    // Waits for a key (one line) only when the console is a terminal.
    void wait_key();

  private:
    void box_line(std::string_view style, std::string_view caption, std::string_view text);
    std::ostream& boxes_;
    std::istream& answers_;
    std::ostream& console_;
    bool terminal_;
};

// Escapes a box text for the one-line protocol.
std::string escape_box_text(std::string_view text);

// The run context of one console program: its inputs, clock, message layer and work folder.
struct WorkContext {
    WorkContext(std::filesystem::path dir, const Clock& clk, Ui& u)
        : work_dir(std::move(dir)), clock(clk), ui(u) {}

    std::filesystem::path work_dir;
    const Clock& clock;
    Ui& ui;
    ConditionInput cond;
    CustomInput custom;
    BlockInput blocks;
    // The wall body the blocks make, as the reader of the block file found it.
    field_domains::BodyExtent body;

    std::filesystem::path file(std::string_view name) const { return work_dir / name; }
    // The line after a message on a file of the work folder that could not be read or written:
    // its full path and the reason (error: errno or a number of common/file_problem.h).
    std::string file_problem(std::string_view name, int error) const;
    // The same for a file that could not be written (a missing name there is a missing folder).
    std::string write_problem(std::string_view name, int error) const;

    // Shows the "error" box (text in UTF-8) and stops the program.
    [[noreturn]] void stop(std::string_view text) const;
    // Stops on a file that could not be read: a missing one with missing_message (its own words,
    // which say what is missing), any other with the reason first ("<label> を読み込めません
    // （フォルダです）。"); the path and the reason follow on the next line.
    [[noreturn]] void stop_unreadable(std::string_view missing_message, std::string_view label,
                                      std::string_view name, int error) const;
    // Stops with text and, on the next line, the path of the file not written and the reason.
    [[noreturn]] void stop_not_written(std::string_view text, std::string_view name,
                                       int error) const;
    // A question captioned "waring"; false means No.
    bool ask_warning(std::string_view text) const { return ui.yes_no_box("waring", text); }
    // A notice that does not stop the program.
    void notice(std::string_view caption, std::string_view text) const { ui.ok_box(caption, text); }

    // Overwrites the date and time words with one reading of the clock; the year is kept as
    // two digits (2006 is 6).
    void stamp_date_time();
};

using MainWork = std::function<void(WorkContext&)>;

// Runs main_work in the context; returns the exit code. A stop gives 1; any other exception
// shows an "error" box with its message first (one that carries none:
// "予期しないエラーが発生しました。").
int run_work(WorkContext& ctx, const MainWork& main_work);

// run_work for the program of the chain of that name (e.g. "inwork"): the record of a run not
// completed names the program from its start, so that a stop, a crash or a kill leaves it; the
// program finishing hands it to the next program, and the chain's last program finishing
// removes it (common/run_stop.h). The chain's first program starts the record of the reports
// afresh (common/print_data.h), so that an earlier run's reports are never taken for the run's.
int run_program(WorkContext& ctx, std::string_view program, const MainWork& main_work);

// Process entry of a program of the chain: the current folder is the work folder, the local
// clock, the standard streams.
int program_main(ChainProgram program, const MainWork& main_work);

}  // namespace kostra
