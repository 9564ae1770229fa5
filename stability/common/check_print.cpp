/*
 * Builds the CP932 print data of a stability check. The free helpers turn figures into the
 * fixed-width texts that the forms take. CheckPrintData wraps a PrintDataWriter: its constructor
 * writes the title and header lines before any page, form or field line can follow. The field
 * helpers all end in the writer's numbered field line, and save hands the whole content to the
 * work folder, stopping the run through the context when the write fails.
 */
#include "stability/common/check_print.h"

#include <cmath>
#include <cstdarg>

#include "common/cp932.h"
#include "common/not_computed.h"
#include "common/text_file.h"
#include "stability/common/check_case.h"
#include "workcommon/frame.h"
#include "workcommon/print_header.h"
#include "workcommon/result_file.h"

namespace kostra {

std::string check_file_name(int tide, int load_case, std::string_view suffix) {
    // Each %1d gives one digit for values 0 to 9, so tide 0, load case 2 and suffix "2KAT.PDT"
    // give "DB022KAT.PDT".
    return format("DB%1d%1d", tide, load_case) + std::string(suffix);
}

std::string check_title_line(std::string_view label_utf8, int tide, int load_case) {
    return to_cp932(label_utf8) +
           format("[%-8s]%s", tide_level_name(tide).c_str(), load_case_name(load_case).c_str());
}

std::string check_header_line(const ConditionInput& c) {
    return print_header_line(c, HeaderForm::TitleRight15);
}

const std::string& verdict_mark(bool passes) {
    // Both texts are converted once, on the first call, and returned by reference to the same
    // static strings.
    static const std::string ok = to_cp932("Ｏ.Ｋ."), out = to_cp932("ＯＵＴ");
    return passes ? ok : out;
}

const std::string& not_computed_mark() {
    static const std::string text = to_cp932("計算不能");
    return text;
}

std::string value_or_not_computed(double v) {
    // not_computed alone decides whether v is the marker; any other value, zero included, prints
    // with three decimals.
    return not_computed(v) ? not_computed_mark() : format("%8.3lf", v);
}

std::string signed_number(double v, int width, bool input) {
    // + 0.0 turns a negative zero into a plain zero after the plus sign.
    if (input) return (v < 0 ? "-" : "+") + input_figure(std::fabs(v), width, 3);
    // The sign is written before the padding, so v -1.5 with width 6 gives "- 1.500" and 1.5 gives
    // "+ 1.500".
    if (v < 0) return format("-%*.3f", width, -v);
    return format("+%*.3f", width, v + 0.0);
}

std::string formula_term(double v, bool input) {
    // Adding 0.0 turns -0.0 into 0.0 before either form is built.
    std::string s = input ? input_figure(v + 0.0, 1, 3) : format("%1.3f", v + 0.0);
    if (s[0] != '-') return s;
    // A negative text with no nonzero digit, such as "-0.000" from -0.0004, loses its sign; any
    // other, such as -3.4, becomes "(-3.400)".
    if (s.find_first_of("123456789") == std::string::npos) return s.substr(1);
    return "(" + s + ")";
}

CheckPrintData::CheckPrintData(std::string file_name, std::string_view title_cp932,
                               const ConditionInput& cond)
    : name_(std::move(file_name)) {
    // The title must come first, so the header line follows it in the content.
    out_.title(title_cp932);
    out_.header(run_stamp(cond), cond.DataTitle, HeaderForm::TitleRight15);
}

void CheckPrintData::page(std::string_view form) {
    out_.page_form(form);
}

void CheckPrintData::form(std::string_view form) {
    out_.form(form);
}

void CheckPrintData::field(int number, const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    // The value is formatted and the va_list ended before the writer is called.
    std::string value = vformat(fmt, args);
    va_end(args);
    out_.field(number, value);
}

void CheckPrintData::text(int number, std::string_view cp932) {
    out_.field(number, cp932);
}

void CheckPrintData::relation(int number, std::string_view left, std::string_view right,
                              bool passes, Passing rule) {
    text(number, to_cp932(relation_mark(left, right, passes, rule)) + " ");
}

void CheckPrintData::verdict(int number, bool passes) {
    text(number, verdict_mark(passes));
}

void CheckPrintData::signed_field(int number, int width, double v, bool input) {
    text(number, signed_number(v, width, input));
}

void CheckPrintData::save(const WorkContext& ctx) const {
    int error = 0;
    // error receives the writer's fault code, which goes into the stop together with the file
    // name.
    if (!out_.save(ctx.file(name_), &error)) {
        ctx.stop_not_written("印刷データファイル (" + name_ + ") を作成できません。", name_, error);
    }
}

}  // namespace kostra
