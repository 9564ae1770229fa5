#include "common/line_cursor.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/cp932.h"
#include "common/field_domains.h"
#include "common/text_file.h"

namespace kostra {
namespace {

const char* skip_blanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

// The refusal of bytes after a number (from the value's start up to the next comma or the
// line's end, a NUL byte included), naming them.
[[noreturn]] void fail_extra(const LineCursor& cursor, const char* start, const std::string& line) {
    const char* end = line.c_str() + line.size();
    const char* stop = start;
    while (stop < end && *stop != ',') ++stop;
    std::string shown;
    for (const char* q = start; q < stop; ++q) {
        if (*q == '\0') {
            shown += "<NUL>";
        } else {
            shown += *q;
        }
    }
    cursor.fail("余分な文字があります（「" + cp932_excerpt(shown) + "」）");
}

// The start of value i of a comma-separated list: past the comma before every value but the
// first, and past the blanks. Bytes other than a comma after a value are bytes too many, not a
// value too few.
const char* value_start(const LineCursor& cursor, const char* p, int i, const std::string& line,
                        const char* value) {
    if (i > 0) {
        p = skip_blanks(p);
        if (*p != ',') {
            if (p == line.c_str() + line.size()) cursor.fail("数値の個数が足りません");
            fail_extra(cursor, value, line);
        }
        ++p;
    }
    return skip_blanks(p);
}

// Only blanks may follow the last value of a list, up to the line's last byte: a NUL byte after a
// number ends no line.
void expect_line_end(const LineCursor& cursor, const char* p, const std::string& line,
                     const char* value) {
    if (skip_blanks(p) != line.c_str() + line.size()) fail_extra(cursor, value, line);
}

}  // namespace

void LineCursor::fail(const std::string& what) const {
    throw InputError(label_, line_no(), what);
}

const std::string& LineCursor::text() {
    if (pos_ >= lines_.size()) {
        ++pos_;
        fail("ファイルが途中で終わっています");
    }
    const std::string& line = lines_[pos_++];
    // A CR left inside a line ended a line of another system (old Macintosh files): the lines of
    // the whole file would run together.
    if (line.find('\r') != std::string::npos) {
        fail("行末が CR LF ではありません（CR だけで改行されています）");
    }
    return line;
}

const std::string& LineCursor::text(std::size_t max_bytes, const std::string& what) {
    const std::string& s = text();
    if (s.size() > max_bytes) {
        fail(what + "の長さ (" + std::to_string(s.size()) + " バイト) が " +
             std::to_string(max_bytes) + " バイトを超えています");
    }
    return s;
}

const std::string& LineCursor::next_numeric_line() {
    return text();
}

// The item that starts at p, up to the next comma or the line's end, as a message shows it.
std::string LineCursor::item_text(const char* p, const std::string& line) const {
    const char* end = line.c_str() + line.size();
    const char* stop = p;
    while (stop < end && *stop != ',') ++stop;
    while (stop > p && (stop[-1] == ' ' || stop[-1] == '\t')) --stop;
    return cp932_excerpt(std::string_view(p, static_cast<std::size_t>(stop - p)));
}

// "<kind>として読めない値「<item>」があります（<field>）": the item of index `index` of the line
// read last, and its field when the table names it.
std::string LineCursor::unreadable(const std::string& kind, int index, const char* p,
                                   const std::string& line) const {
    return kind + "として読めない値「" + item_text(p, line) + "」があります" + field_named(index);
}

// "（<field>）" of item `index` of the line read last, when the table names it.
std::string LineCursor::field_named(int index) const {
    if (!section_) return {};
    const int at = line_no() - section_line_;
    const field_domains::Field* f = field_domains::find(*section_, at, index);
    if (!f) return {};
    const std::string prefix = f->domain.integer ? std::string() : caption_prefix_;
    return "（" + prefix + field_domains::caption(*f, at, index) + "）";
}

void LineCursor::ints(std::int32_t* out, int count) {
    const std::string& line = next_numeric_line();
    const char* p = line.c_str();
    const char* value = p;
    for (int i = 0; i < count; ++i) {
        p = value_start(*this, p, i, line, value);
        value = p;
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(p, &end, 10);
        if (end == p) fail(unreadable("整数", i, p, line));
        if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            // The field and the value on a line of their own.
            fail("整数の値が大きすぎます。\n値「" + item_text(p, line) + "」" + field_named(i) +
                 " が 32 ビット整数の範囲 " +
                 std::to_string(std::numeric_limits<std::int32_t>::min()) + "～" +
                 std::to_string(std::numeric_limits<std::int32_t>::max()) + " を外れています");
        }
        out[i] = static_cast<std::int32_t>(v);
        p = end;
    }
    expect_line_end(*this, p, line, value);
    for (int i = 0; i < count; ++i) {
        check_value(i, static_cast<double>(out[i]), true, std::to_string(out[i]));
    }
}

void LineCursor::doubles(double* out, int count) {
    const std::string& line = next_numeric_line();
    std::vector<std::string> texts(static_cast<std::size_t>(count));
    const char* p = line.c_str();
    const char* value = p;
    for (int i = 0; i < count; ++i) {
        p = value_start(*this, p, i, line, value);
        value = p;
        // Plain decimal numbers only: no hexadecimal, infinity or NaN.
        const char* q = p;
        if (*q == '+' && *++q == '-') fail(unreadable("数値", i, p, line));
        const char* digits = *q == '-' ? q + 1 : q;
        if (!((*digits >= '0' && *digits <= '9') || *digits == '.')) {
            fail(unreadable("数値", i, p, line));
        }
        double v = 0;
        auto [end, ec] = std::from_chars(q, line.c_str() + line.size(), v);
        if (ec == std::errc::result_out_of_range &&
            number_underflows(std::string_view(q, end - q))) {
            fail("数値「" + cp932_excerpt(std::string_view(q, end - q)) + "」が小さすぎます");
        }
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v)) ||
            (ec == std::errc() && bound_ > 0 && std::fabs(v) > bound_)) {
            fail("数値「" + cp932_excerpt(std::string_view(q, end - q)) + "」が大きすぎます" +
                 (bound_ > 0 ? "（±" + format("%.0f", bound_) + " まで）" : std::string()));
        }
        if (ec != std::errc()) fail(unreadable("数値", i, p, line));
        out[i] = v;
        texts[static_cast<std::size_t>(i)].assign(q, end);
        p = end;
    }
    expect_line_end(*this, p, line, value);
    for (int i = 0; i < count; ++i) {
        check_value(i, out[i], false, texts[static_cast<std::size_t>(i)]);
    }
}

void LineCursor::check_fields(const field_domains::Section& section, int next_line,
                              std::string caption_prefix) {
    section_ = &section;
    caption_prefix_ = std::move(caption_prefix);
    section_line_ = line_no() + 1 - next_line;
}

void LineCursor::check_value(int index, double v, bool integer, const std::string& text) {
    const int line = line_no() - section_line_;
    const field_domains::Field* f =
        section_ ? field_domains::find(*section_, line, index) : nullptr;
    if (trace_) trace_->push_back({line_no(), index, f, integer});
    if (f && !f->domain.sound(v)) {
        // Codes and counts are named alone, as their own checks name them.
        const std::string prefix = f->domain.integer ? std::string() : caption_prefix_;
        fail(field_domains::refusal(prefix + field_domains::caption(*f, line, index), text,
                                    f->domain));
    }
}

std::vector<double> LineCursor::doubles(int count) {
    std::vector<double> v(static_cast<std::size_t>(count));
    doubles(v.data(), count);
    return v;
}

std::int32_t LineCursor::int_value() {
    std::int32_t v = 0;
    ints(&v, 1);
    return v;
}

double LineCursor::double_value() {
    double v = 0;
    doubles(&v, 1);
    return v;
}

bool number_underflows(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // The power of ten of the first digit that is not zero.
    long long lead = 0;
    bool point = false, nonzero = false;
    long long zeros_after_point = 0;
    for (; i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'); ++i) {
        if (s[i] == '.') {
            point = true;
        } else if (!nonzero && s[i] != '0') {
            nonzero = true;
            lead = point ? -(zeros_after_point + 1) : 0;
        } else if (!nonzero && point) {
            ++zeros_after_point;
        } else if (nonzero && !point) {
            ++lead;
        }
    }
    if (!nonzero) return true;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool negative = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            if (exponent < 100000000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return lead + exponent < 0;
}

std::string input_error_message(const InputError& e) {
    return e.file_label() + " の " + std::to_string(e.line_no()) + " 行目が正しくありません。\n" +
           e.what() + "。";
}

}  // namespace kostra
