#pragma once
// Print data of the stability checks: one DB<t><c>…PDT file per check and pair, a title line
// with the tide-level and load-case names, the header line, then form directives and numbered
// field lines. Texts are CP932; the file is written whole with CR LF.
#include <string>
#include <string_view>

#include "common/print_data.h"
#include "common/verdict.h"

namespace kostra {

struct ConditionInput;
struct WorkContext;

// "DB%1d%1d<suffix>" with the tide level and load case, e.g. check_file_name(0, 2, "2KAT.PDT").
std::string check_file_name(int tide, int load_case, std::string_view suffix);

// Title line: the label (UTF-8, e.g. "滑動      ") then "[%-8s]%s" with the tide-level and
// load-case names; CP932.
std::string check_title_line(std::string_view label_utf8, int tide, int load_case);

// Header line "%4d%4d%4d%4d%4d%4d%15s": date and time of the run and the data title.
std::string check_header_line(const ConditionInput& cond);

// "Ｏ.Ｋ." when the check passes, "ＯＵＴ" when it fails (CP932).
const std::string& verdict_mark(bool passes);
// "計算不能" (CP932): printed where a check has no value, never the not-computed marker as a
// figure.
const std::string& not_computed_mark();
// The value as "%8.3lf", or "計算不能" for the not-computed marker (both 8 bytes).
std::string value_or_not_computed(double v);
// "-" and |v| when v is negative, else "+" and v, the number as "%<width>.3lf" (`input`: a sum of
// inputs, with every digit they were entered with).
std::string signed_number(double v, int width, bool input = false);
// A term of a formula written in figures ("%1.3lf"): a negative figure in brackets, "(-3.400)",
// so that the operator before it stays the one of the symbols; a zero without a sign.
std::string formula_term(double v, bool input = false);

class CheckPrintData {
  public:
    // Starts the file with its title line (CP932) and the header line.
    CheckPrintData(std::string file_name, std::string_view title_cp932, const ConditionInput& cond);

    const std::string& file_name() const { return name_; }
    const std::string& content() const { return out_.content(); }

    // "$1  <form>": a new page with a fixed report form.
    void page(std::string_view form);
    // "$0  <form>": a further form after the last one.
    void form(std::string_view form);
    // "NN  " and the printf-formatted value.
    void field(int number, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    // "NN  " and a CP932 text.
    void text(int number, std::string_view cp932);
    // "NN  " and the relation mark between two figures as printed and one blank ("＞ ", "≧ ", ...):
    // true of the figures, a tie reading as the verdict (see relation_mark).
    void relation(int number, std::string_view left, std::string_view right, bool passes,
                  Passing rule);
    // "NN  Ｏ.Ｋ." / "NN  ＯＵＴ".
    void verdict(int number, bool passes);
    // "NN  -%W.3lf" / "NN  +%W.3lf".
    void signed_field(int number, int width, double v, bool input = false);
    // A whole line as given (CP932).
    void line(std::string_view cp932) { out_.line(cp932); }

    // Writes the file into the work folder; stops with an "error" box naming it when it cannot.
    void save(const WorkContext& ctx) const;

  private:
    std::string name_;
    PrintDataWriter out_;
};

}  // namespace kostra
