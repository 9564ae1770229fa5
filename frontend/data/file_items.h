#pragma once
// Items of the design files: numbers written with 15 significant digits, texts converted
// between the store's UTF-8 and the files' CP932, and a reader that takes a file as a sequence
// of comma- and line-separated items with text items read as whole lines.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/pair_layout.h"
#include "frontend/data/design_data.h"

namespace kostra::design {

// A file that cannot be read as the layout says; what() tells what went wrong (UTF-8).
class DesignReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A store value that cannot be written; what() tells which (UTF-8).
class DesignWriteError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A design file is well below a megabyte: anything much larger is not one, and is refused before
// it is held in memory.
inline constexpr std::size_t kDesignFileLimit = std::size_t{4} << 20;

// A Double as the files hold it: 15 significant digits, no trailing zeros, no point for a whole
// number, "0" for a negative zero. Throws DesignWriteError for inf, nan or a value beyond
// kDesignNumberLimit (common/text_file.h).
std::string design_number(double v);
// A Double with three decimals ("0.000"), for the point-group lines.
std::string design_fixed3(double v);

// Leading and trailing blanks removed.
std::string trim_blanks(std::string_view s);

// UTF-8 text to the file's CP932; throws DesignWriteError naming the field for a character
// CP932 lacks, a line break, or a text longer than the work programs' line (kTextLineBytes).
std::string encode_text(const std::string& utf8, std::string_view field_label);

// Collects the lines of a design file.
class ItemWriter {
  public:
    void text(const std::string& cp932) { out_ += cp932 + "\r\n"; }
    void int_line(long v) { text(std::to_string(v)); }
    void number_line(double v) { text(design_number(v)); }
    template <class It>
    void ints(It first, std::size_t n) {
        std::string s;
        for (std::size_t k = 0; k < n; ++k, ++first) {
            if (k) s += ',';
            s += std::to_string(static_cast<long>(*first));
        }
        text(s);
    }
    template <class It>
    void numbers(It first, std::size_t n) {
        std::string s;
        for (std::size_t k = 0; k < n; ++k, ++first) {
            if (k) s += ',';
            s += design_number(*first);
        }
        text(s);
    }
    // Ten values a line, the last line holding the rest.
    template <class It>
    void number_tens(It first, std::size_t n) {
        const int count = static_cast<int>(n);
        for (int k = 0; k < count; k += pair_layout::kListLineValues) {
            numbers(first + k, pair_layout::list_line_values(k, count));
        }
    }
    // n zeros, ten a line.
    void zero_tens(std::size_t n);
    const std::string& content() const { return out_; }

  private:
    std::string out_;
};

// Reads a design file item by item: an item ends at a comma or a line end and blanks around it
// are dropped; a text item is the rest of its line, so a text may hold commas. An item that is
// not a number of its field's kind (a word, an empty item, a fraction in an Int field) is a
// read failure rather than a 0, so a damaged file never opens as a design that looks valid.
class ItemReader {
  public:
    explicit ItemReader(std::string_view bytes);

    Int int_item();
    double number_item();
    // A count with its room: a value outside low..high is a read failure.
    Int count_item(int low, int high, std::string_view what);
    Int count_item(const pair_layout::CountField& field) {
        return count_item(field.low, field.high, field.what);
    }
    // The rest of the current line, converted to UTF-8; a line longer than the work programs
    // take (kTextLineBytes) is a read failure naming what.
    std::string text_line(std::string_view what);
    // The rest of the current line as it stands (CP932 bytes), e.g. a version line.
    std::string raw_line();
    void skip_items(std::size_t n);
    // Line number (1-based) of the line being read, for messages.
    std::size_t line_no() const { return line_ + 1; }
    bool at_end() const { return line_ >= lines_.size(); }

  private:
    std::string_view next_item();
    [[noreturn]] void fail(const std::string& what) const;
    void expect_line_ends() const;
    std::vector<std::string> lines_;
    std::size_t line_ = 0;
    std::size_t pos_ = 0;
};

}  // namespace kostra::design
