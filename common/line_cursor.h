#pragma once
// Line-by-line conversion of the system's text input files with the fixed formats they use
// ("%d", "%lf", comma-separated lists). Every line must exist and every field must convert;
// anything else is an InputError naming the file and the line.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kostra {

namespace field_domains {
struct Section;
struct Field;
}  // namespace field_domains

// A number a reader took: its line, its index on the line, the field of the table it was checked
// against (nullptr for a place the table does not cover, or none in force), whether it was read
// as an integer.
struct NumberVisit {
    int line;
    int index;
    const field_domains::Field* field;
    bool integer;
};

class InputError : public std::runtime_error {
  public:
    InputError(std::string file_label, int line_no, std::string what)
        : std::runtime_error(what), file_label_(std::move(file_label)), line_no_(line_no) {}
    const std::string& file_label() const { return file_label_; }
    int line_no() const { return line_no_; }

  private:
    std::string file_label_;
    int line_no_;
};

class LineCursor {
  public:
    // file_label names the file in messages (UTF-8), e.g. "条件設定ファイル (VELQJKN.CAL)".
    LineCursor(std::vector<std::string> lines, std::string file_label)
        : lines_(std::move(lines)), label_(std::move(file_label)) {}

    // The next line as it stands (a text field).
    const std::string& text();
    // The same, refused when longer than max_bytes bytes; what names the field in the message.
    const std::string& text(std::size_t max_bytes, const std::string& what);
    // Skips one line whatever it holds.
    void skip() { (void)text(); }
    std::int32_t int_value();
    double double_value();
    // One line holding exactly the given number of comma-separated values (trailing blanks
    // allowed).
    void ints(std::int32_t* out, int count);
    void doubles(double* out, int count);
    std::vector<double> doubles(int count);

    // From now on a number of larger magnitude than bound is refused (a file whose numbers are
    // printed in fixed-point forms); by default only numbers beyond a double's range are.
    void limit_numbers(double bound) { bound_ = bound; }

    // From the next line on, every number read is checked against the domain of its field in
    // section (common/field_domains.h), whose line next_line is the next line; a number outside
    // it is refused, naming the field and the value. A number at a place the section does not
    // cover is let through (the tests trace the readers for such gaps).
    // caption_prefix goes before the fields' captions (e.g. "ブロック 3 の").
    void check_fields(const field_domains::Section& section, int next_line = 1,
                      std::string caption_prefix = {});
    // Every number read from now on is noted in *out, before it is checked.
    void trace_numbers(std::vector<NumberVisit>* out) { trace_ = out; }

    // Line number (1-based) of the line read last.
    int line_no() const { return static_cast<int>(pos_); }
    bool at_end() const { return pos_ >= lines_.size(); }
    [[noreturn]] void fail(const std::string& what) const;

  private:
    const std::string& next_numeric_line();
    // text: the value as the line writes it.
    void check_value(int index, double v, bool integer, const std::string& text);
    std::string item_text(const char* p, const std::string& line) const;
    std::string field_named(int index) const;
    std::string unreadable(const std::string& kind, int index, const char* p,
                           const std::string& line) const;
    std::vector<std::string> lines_;
    std::string label_;
    std::size_t pos_ = 0;
    double bound_ = 0;  // 0: no bound
    const field_domains::Section* section_ = nullptr;
    int section_line_ = 0;  // the file line of the section's line 0
    std::string caption_prefix_;
    std::vector<NumberVisit>* trace_ = nullptr;
};

// For a decimal number that a double cannot hold: whether it is too small (1e-400, below the
// smallest double) rather than too large.
bool number_underflows(std::string_view number);

// The message of an InputError for the "error" box.
std::string input_error_message(const InputError& e);

}  // namespace kostra
