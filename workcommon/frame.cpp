/*
 * Gives the console programs their clock, their message boxes, and their stop and exit handling.
 * Ui writes each box as one "BOX style caption: text" line to one stream, and reads yes/no answers
 * and key waits from another. WorkContext's stop helpers show an error box and then throw
 * StopProgram. run_work turns that throw, and any other exception, into an exit code. run_program
 * records the program's start and end around run_work, and program_main wires all of this to the
 * standard streams and the current folder.
 */
#include "workcommon/frame.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <exception>
#include <iostream>
#include <new>
#include <system_error>

#include "common/file_problem.h"
#include "common/print_data.h"
#include "common/run_stop.h"

namespace kostra {

DateTime SystemClock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections below.
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

Ui::Ui(std::ostream& boxes, std::istream& answers, std::ostream& console, bool console_is_terminal)
    : boxes_(boxes), answers_(answers), console_(console), terminal_(console_is_terminal) {}

Ui Ui::standard() {
    // The terminal flag is taken from stdin, the stream wait_key reads.
    return Ui(std::cerr, std::cin, std::cout, isatty(STDIN_FILENO) != 0);
}

// Keeps each box on one line: a backslash is doubled, a newline becomes the two characters \n, and
// CR is dropped, so "a\r\nb" becomes a\nb.
std::string escape_box_text(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

void Ui::box_line(std::string_view style, std::string_view caption, std::string_view text) {
    boxes_ << "BOX " << style << ' ' << escape_box_text(caption) << ": " << escape_box_text(text)
           << '\n'
           << std::flush;
}

void Ui::ok_box(std::string_view caption, std::string_view text) {
    box_line("ok", caption, text);
}

bool Ui::yes_no_box(std::string_view caption, std::string_view text) {
    box_line("yesno", caption, text);
    std::string answer;
    // End of input counts as no; "Yes\r" is trimmed and lowercased to "yes", and only "y" or "yes"
    // mean yes.
    if (!std::getline(answers_, answer)) return false;
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    std::transform(answer.begin(), answer.end(), answer.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return answer == "y" || answer == "yes";
}

void Ui::console_line(std::string_view text) {
    console_ << text << '\n' << std::flush;
}

void Ui::wait_key() {
    // When stdin is not a terminal there is no wait, so piped answers are not eaten by key waits.
    if (!terminal_) return;
    std::string ignored;
    std::getline(answers_, ignored);
}

std::string WorkContext::file_problem(std::string_view name, int error) const {
    std::error_code ec;
    // If the absolute path cannot be formed, the path as given is normalized instead.
    std::filesystem::path full = std::filesystem::absolute(file(name), ec);
    return file_problem_line((ec ? file(name) : full).lexically_normal(), error);
}

void WorkContext::stop_unreadable(std::string_view missing_message, std::string_view label,
                                  std::string_view name, int error) const {
    // stop throws, so the general message below is reached only for errors other than a missing
    // file.
    if (error == ENOENT) stop(std::string(missing_message) + "\n" + file_problem(name, error));
    stop(std::string(label) + " を読み込めません（" + file_problem_text(error) + "）。\n" +
         file_problem(name, error));
}

std::string WorkContext::write_problem(std::string_view name, int error) const {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file(name), ec);
    return write_problem_line((ec ? file(name) : full).lexically_normal(), error);
}

void WorkContext::stop_not_written(std::string_view text, std::string_view name, int error) const {
    stop(std::string(text) + "\n" + write_problem(name, error));
}

void WorkContext::stop(std::string_view text) const {
    ui.ok_box("error", text);
    throw StopProgram{};
}

void WorkContext::stamp_date_time() {
    DateTime t = clock.now();
    // Only the year modulo 100 is stored, as DateWords holds two digits.
    cond.DateWords[0] = t.year % 100;
    cond.DateWords[1] = t.month;
    cond.DateWords[2] = t.day;
    cond.TimeWords[0] = t.hour;
    cond.TimeWords[1] = t.minute;
    cond.TimeWords[2] = t.second;
}

int run_work(WorkContext& ctx, const MainWork& main_work) {
    try {
        main_work(ctx);
        // A StopProgram has already shown its box, so it returns quietly; any other exception is
        // shown here, and every path but a normal return gives kExitStopped.
        return kExitFinished;
    } catch (const StopProgram&) {
        return kExitStopped;
    } catch (const std::bad_alloc&) {
        ctx.ui.ok_box("error", "メモリが不足しています。");
    } catch (const std::exception& e) {
        ctx.ui.ok_box("error", e.what());
    } catch (...) {
        ctx.ui.ok_box("error", "予期しないエラーが発生しました。");
    }
    return kExitStopped;
}

int run_program(WorkContext& ctx, std::string_view program, const MainWork& main_work) {
    // A folder that takes no record takes no result either: the work stops on its own writes.
    note_program_start(ctx.work_dir, program);
    // The chain's first program starts the run: the record of the reports it writes, afresh.
    if (program == kChainPrograms.front()) start_report_record(ctx.work_dir);
    const int code = run_work(ctx, main_work);
    note_program_end(ctx.work_dir, program, code);
    return code;
}

int program_main(ChainProgram program, const MainWork& main_work) {
    SystemClock clock;
    Ui ui = Ui::standard();
    // The work folder is the current directory.
    WorkContext ctx(".", clock, ui);
    return run_program(ctx, chain_program_name(program), main_work);
}

}  // namespace kostra
