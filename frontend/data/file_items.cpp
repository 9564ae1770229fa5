/*
 * Turns store values into the items of the design files and reads those items back. On the writing
 * side, numbers and texts are formatted or encoded one by one, and a value the files cannot hold
 * throws DesignWriteError. ItemWriter appends each finished line with CR LF. ItemReader splits the
 * bytes into lines once, then keeps a line index and a position inside that line. next_item takes
 * the items one at a time, and raw_line or text_line take the rest of the current line; any
 * damaged, out-of-range or missing item throws DesignReadError with its 1-based line number.
 */
#include "frontend/data/file_items.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/cp932.h"
#include "common/line_cursor.h"
#include "common/text_file.h"

namespace kostra::design {

namespace {

// A value the files cannot hold is refused rather than written as a file that will not open.
void refuse_unwritable(double v) {
    if (!std::isfinite(v)) throw DesignWriteError("数値でない値（無限大または非数）があります。");
    if (std::fabs(v) > kDesignNumberLimit) {
        char buf[64];
        // Six significant digits are enough for the message, so 12345678901 shows as 1.23457e+10.
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
        throw DesignWriteError("数値「" + std::string(buf, r.ptr) +
                               "」が大きすぎます（±1000000000 まで）。");
    }
}

}  // namespace

std::string design_number(double v) {
    refuse_unwritable(v);
    // The comparison also holds for -0.0, so a negative zero is written as "0" and not "-0".
    if (v == 0) return "0";
    char buf[64];
    // General format with 15 digits drops trailing zeros, like %g: 2.50 writes "2.5" and 1e-7
    // writes "1e-07".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string design_fixed3(double v) {
    refuse_unwritable(v);
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    std::string s(buf, r.ptr);
    // A small negative value such as -0.0004 rounds to "-0.000"; it is written without the sign.
    if (s == "-0.000") s = "0.000";
    return s;
}

std::string trim_blanks(std::string_view s) {
    // Only spaces count as blanks here, not tabs; an all-blank text gives an empty string.
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return std::string(s.substr(b, e - b + 1));
}

std::string encode_text(const std::string& utf8, std::string_view field_label) {
    // A line break inside a text would split its line and shift every later line of the file.
    if (utf8.find_first_of("\r\n") != std::string::npos) {
        throw DesignWriteError(std::string(field_label) + "に改行が含まれています。");
    }
    std::string cp932;
    try {
        cp932 = utf8_to_cp932(utf8);
    } catch (const EncodingError&) {
        throw DesignWriteError(std::string(field_label) + "「" + utf8 +
                               "」にシフトJIS(CP932)で表せない文字があります。");
    }
    // The limit counts CP932 bytes, so a two-byte character uses two of them.
    if (cp932.size() > static_cast<std::size_t>(pair_layout::kTextLineBytes)) {
        throw DesignWriteError(std::string(field_label) + "が長すぎます（" +
                               std::to_string(cp932.size()) + " バイト、" +
                               std::to_string(pair_layout::kTextLineBytes) + " バイトまで）。");
    }
    return cp932;
}

void ItemWriter::zero_tens(std::size_t n) {
    const int count = static_cast<int>(n);
    // Each pass writes one line; list_line_values gives how many zeros it holds. When n is 0, no
    // line is written.
    for (int k = 0; k < count; k += pair_layout::kListLineValues) {
        const int m = pair_layout::list_line_values(k, count);
        std::string s;
        for (int i = 0; i < m; ++i) s += i ? ",0" : "0";
        text(s);
    }
}

ItemReader::ItemReader(std::string_view bytes) : lines_(split_lines(bytes)) {}

void ItemReader::fail(const std::string& what) const {
    throw DesignReadError(std::to_string(line_no()) + " 行目: " + what);
}

// A CR left inside a line ended a line of another system: the file's lines would run together.
void ItemReader::expect_line_ends() const {
    // This runs only at pos_ 0, so each line is checked once, before its first item.
    if (pos_ == 0 && lines_[line_].find('\r') != std::string::npos)
        fail("行末が CR LF ではありません（CR だけで改行されています）。");
}

std::string_view ItemReader::next_item() {
    // Reading past the last line throws rather than returning an empty item.
    if (line_ >= lines_.size()) fail("ファイルが途中で終わっています。");
    expect_line_ends();
    std::string_view line = lines_[line_];
    std::size_t comma = line.find(',', pos_);
    std::string_view item;
    // With no comma left, the item is the rest of the line and the cursor moves to the next line.
    // For "1,2," the items are "1", "2" and then an empty item.
    if (comma == std::string_view::npos) {
        item = line.substr(pos_);
        ++line_;
        pos_ = 0;
    } else {
        item = line.substr(pos_, comma - pos_);
        pos_ = comma + 1;
    }
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    return item;
}

Int ItemReader::int_item() {
    // The line number is taken first because next_item may move on to the next line.
    std::size_t at = line_no();
    std::string_view item = next_item();
    // The '+' is stripped here because std::from_chars does not accept a leading '+'.
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    long long v = 0;
    auto r = std::from_chars(item.data(), item.data() + item.size(), v);
    // The whole item must parse: "12.5" stops at the '.', so it fails as an Int field instead of
    // reading 12.
    if (item.empty() || r.ec == std::errc::invalid_argument || r.ptr != item.data() + item.size()) {
        throw DesignReadError(std::to_string(at) + " 行目: 整数として読めない値「" +
                              cp932_excerpt(item) + "」があります。");
    }
    // The value is parsed as a long long and then checked against Int's own range.
    if (r.ec == std::errc::result_out_of_range || v < std::numeric_limits<Int>::min() ||
        v > std::numeric_limits<Int>::max()) {
        throw DesignReadError(std::to_string(at) + " 行目: 整数の値「" + cp932_excerpt(item) +
                              "」が大きすぎます。");
    }
    return static_cast<Int>(v);
}

double ItemReader::number_item() {
    std::size_t at = line_no();
    std::string_view item = next_item();
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(item.data(), item.data() + item.size(), v);
    const bool whole = r.ptr == item.data() + item.size();
    // std::from_chars reports both overflow and underflow as result_out_of_range, so underflow is
    // told apart first.
    if (whole && r.ec == std::errc::result_out_of_range && number_underflows(item)) {
        throw DesignReadError(std::to_string(at) + " 行目: 数値「" + cp932_excerpt(item) +
                              "」が小さすぎます。");
    }
    // A finite value past kDesignNumberLimit, such as 2e9, is refused the same way a value no
    // double can hold is.
    if (whole && (r.ec == std::errc::result_out_of_range ||
                  (r.ec == std::errc() && std::isfinite(v) && std::fabs(v) > kDesignNumberLimit))) {
        throw DesignReadError(std::to_string(at) + " 行目: 数値「" + cp932_excerpt(item) +
                              "」が大きすぎます（±1000000000 まで）。");
    }
    // Whatever is left fails here: an empty or partly parsed item, or "inf" and "nan", which parse
    // but are not finite.
    if (item.empty() || r.ec != std::errc() || !whole || !std::isfinite(v)) {
        throw DesignReadError(std::to_string(at) + " 行目: 数値として読めない値「" +
                              cp932_excerpt(item) + "」があります。");
    }
    return v;
}

Int ItemReader::count_item(int low, int high, std::string_view what) {
    std::size_t at = line_no();
    Int v = int_item();
    // Both low and high are allowed values.
    if (v < low || v > high) {
        throw DesignReadError(std::to_string(at) + " 行目: " + std::string(what) + " (" +
                              std::to_string(v) + ") が範囲 " + std::to_string(low) + "～" +
                              std::to_string(high) + " を外れています。");
    }
    return v;
}

std::string ItemReader::raw_line() {
    if (line_ >= lines_.size()) fail("ファイルが途中で終わっています。");
    expect_line_ends();
    // The text starts at pos_, so after items on the same line only the remainder is returned.
    std::string s = lines_[line_].substr(pos_);
    ++line_;
    pos_ = 0;
    return s;
}

std::string ItemReader::text_line(std::string_view what) {
    std::size_t at = line_no();
    std::string raw = raw_line();
    std::string text;
    try {
        text = cp932_to_utf8(raw);
    } catch (const EncodingError&) {
        throw DesignReadError(std::to_string(at) +
                              " 行目: シフトJIS(CP932)として読めない文字があります。");
    }
    // Encoding is checked first, so a line that is both badly encoded and too long reports the
    // encoding error.
    if (raw.size() > static_cast<std::size_t>(pair_layout::kTextLineBytes)) {
        throw DesignReadError(std::to_string(at) + " 行目: " + std::string(what) + "の長さ (" +
                              std::to_string(raw.size()) + " バイト) が " +
                              std::to_string(pair_layout::kTextLineBytes) +
                              " バイトを超えています。");
    }
    return text;
}

void ItemReader::skip_items(std::size_t n) {
    // Skipped items must still exist; the end of the file throws as it would for a read item.
    for (std::size_t i = 0; i < n; ++i) (void)next_item();
}

}  // namespace kostra::design
