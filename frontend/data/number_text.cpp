#include "frontend/data/number_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "common/text_file.h"

namespace kostra::design {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int digit_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// A number read from the start of a text: its value and how many characters it took; a value
// beyond a double's range reads 0 and is not in range.
struct Reading {
    double value = 0.0;
    std::size_t length = 0;
    bool in_range = true;
    bool too_large = false;  // beyond the range by its size, not by its nearness to 0
};

// &H1F, &O17: unsigned integers in base 16 or 8.
Reading radix_number(std::string_view s, int base) {
    Reading r;
    for (char c : s) {
        int d = digit_value(c);
        if (d >= base) break;
        r.value = r.value * base + d;
        ++r.length;
    }
    if (!std::isfinite(r.value)) r = {0.0, r.length, false, true};
    return r;
}

// Whether a decimal token that no double holds ("12.5e400", "0.001e-400") is so by its size:
// the power of ten of its first significant digit is not negative.
bool too_large_decimal(std::string_view token) {
    const std::size_t e = token.find('e');
    const std::string_view mantissa = token.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    long long power = first < point ? static_cast<long long>(point - first - 1)
                                    : -static_cast<long long>(first - point);
    if (e != std::string_view::npos) {
        // The exponent's digits, held within a bound far beyond any double's range.
        std::string_view x = token.substr(e + 1);
        const bool minus = !x.empty() && x.front() == '-';
        if (!x.empty() && (x.front() == '-' || x.front() == '+')) x.remove_prefix(1);
        long long n = 0;
        for (char c : x) n = std::min(n * 10 + (c - '0'), 1'000'000'000LL);
        power += minus ? -n : n;
    }
    return power >= 0;
}

// The decimal number at the start of s (no blanks left in s).
Reading decimal_number(std::string_view s) {
    std::string token;
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool digits = false;
    while (i < s.size() && is_digit(s[i])) token += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        token += s[i++];
        while (i < s.size() && is_digit(s[i])) token += s[i++], digits = true;
    }
    if (!digits) return {};
    // An exponent counts only with at least one digit: "1e" reads 1.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        std::size_t first = j;
        while (j < s.size() && is_digit(s[j])) exponent += s[j++];
        if (j > first) token += exponent, i = j;
    }
    if (token.front() == '.') token.insert(token.begin(), '0');
    double v = 0.0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v))) {
        // Overflow or underflow reads 0: a number no double holds.
        return {0.0, i, false, too_large_decimal(token)};
    }
    if (ec != std::errc()) return {0.0, i, false};
    return {negative ? -v : v, i, true};
}

// The leading number of text with the full-width forms read as half-width and the blanks,
// tabs and line feeds dropped; what is left of that text beyond the number.
Reading read_leading(std::string_view text, std::size_t& rest) {
    std::string s;
    s.reserve(text.size());
    for (char c : half_width_number_text(text)) {
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    }
    Reading r;
    std::size_t prefix = 0;
    if (s.size() >= 2 && s[0] == '&') {
        prefix = 2;
        if (s[1] == 'H' || s[1] == 'h') {
            r = radix_number(std::string_view(s).substr(2), 16);
        } else if (s[1] == 'O' || s[1] == 'o') {
            r = radix_number(std::string_view(s).substr(2), 8);
        }
    } else {
        r = decimal_number(s);
    }
    // "&H" without digits, "-" or "." alone: no number at all.
    rest = r.length == 0 ? s.size() : s.size() - prefix - r.length;
    return r;
}

// Zeros after the decimal point of a format such as "###0.000".
int format_decimals(std::string_view format) {
    std::size_t point = format.find('.');
    if (point == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = point + 1; i < format.size() && format[i] == '0'; ++i) ++n;
    if (point + 1 + n != format.size()) {
        throw std::invalid_argument("unknown number format: " + std::string(format));
    }
    return n;
}

}  // namespace

double leading_number(std::string_view text) {
    std::size_t rest = 0;
    return read_leading(text, rest).value;
}

std::string half_width_number_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (i + 2 < text.size() && b(0) == 0xEF && (b(1) == 0xBC || b(1) == 0xBD)) {
            // U+FF06 ＆, U+FF0B ＋, U+FF0D －, U+FF0E ．, U+FF10..U+FF19 ０..９, and the
            // letters a number may hold: Ａ..Ｆ (hexadecimal digits), Ｄ and Ｅ (exponents), Ｈ and
            // Ｏ (after ＆), in either case (U+FF21.., U+FF41..).
            const unsigned char c = b(2);
            char half = 0;
            if (b(1) == 0xBC) {
                if (c >= 0x90 && c <= 0x99) half = static_cast<char>('0' + (c - 0x90));
                if (c == 0x86) half = '&';
                if (c == 0x8B) half = '+';
                if (c == 0x8D) half = '-';
                if (c == 0x8E) half = '.';
                if (c >= 0xA1 && c <= 0xBA) half = static_cast<char>('A' + (c - 0xA1));
            } else if (c >= 0x81 && c <= 0x9A) {
                half = static_cast<char>('a' + (c - 0x81));
            }
            if (half && std::isalpha(static_cast<unsigned char>(half)) &&
                std::string_view("ABCDEFHOabcdefho").find(half) == std::string_view::npos) {
                half = 0;
            }
            if (half) {
                out += half;
                i += 2;
                continue;
            }
        }
        if (i + 2 < text.size() && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) {
            out += ' ';  // U+3000, the full-width space
            i += 2;
            continue;
        }
        if (i + 2 < text.size() && b(0) == 0xE2 && b(1) == 0x88 && b(2) == 0x92) {  // U+2212 −
            out += '-';
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

NumberTextKind number_text_kind(std::string_view text) {
    std::size_t rest = 0;
    const Reading r = read_leading(text, rest);
    const bool blank = half_width_number_text(text).find_first_not_of(" \t\n") == std::string::npos;
    if (blank) return NumberTextKind::kNumber;
    if (r.length == 0 || rest != 0) return NumberTextKind::kNotANumber;
    if (!r.in_range) return r.too_large ? NumberTextKind::kTooLarge : NumberTextKind::kTooSmall;
    // The design files hold no value beyond their limit: it could never be saved or run.
    if (std::fabs(r.value) > kDesignNumberLimit) return NumberTextKind::kTooLarge;
    return NumberTextKind::kNumber;
}

bool is_one_number(std::string_view text) {
    return number_text_kind(text) == NumberTextKind::kNumber;
}

std::string format_number(double value, std::string_view format) {
    const int decimals = format_decimals(format);
    if (!std::isfinite(value)) value = 0.0;

    // Shortest form that reads back as the same double, in plain notation.
    char buffer[400];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    std::string digits(buffer, result.ptr);
    std::string whole = digits, fraction;
    if (std::size_t point = digits.find('.'); point != std::string::npos) {
        whole = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    bool round_up =
        fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
    fraction.resize(decimals, '0');
    std::string all = whole + fraction;
    if (round_up) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0) {
            ++all[i];
        } else {
            all.insert(all.begin(), '1');
        }
    }
    std::string out = all.substr(0, all.size() - decimals);
    if (decimals > 0) out += "." + all.substr(all.size() - decimals);
    if (value < 0 && all.find_first_not_of('0') != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

std::string entered_number(double value, std::string_view format) {
    if (!std::isfinite(value)) value = 0.0;
    std::string shown = format_number(value, format);
    if (leading_number(shown) == value) return shown;
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, r.ptr);
}

namespace {

// Decimals of the shortest fixed-point text of v; -1 when it has more than a double carries.
int written_decimals(double v) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return -1;
    const std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t point = t.find('.');
    if (point == std::string_view::npos) return 0;
    const int n = static_cast<int>(t.size() - point - 1);
    return n > 15 ? -1 : n;
}

}  // namespace

double decimal_sum(double a, double b) {
    const double sum = a + b;
    const int da = written_decimals(a), db = written_decimals(b);
    if (da < 0 || db < 0 || !std::isfinite(sum)) return sum;
    char buf[400];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, sum, std::chars_format::fixed, std::max(da, db));
    if (r.ec != std::errc()) return sum;
    double out = sum;
    std::from_chars(buf, r.ptr, out);
    return out == 0 ? 0.0 : out;  // no negative zero
}

}  // namespace kostra::design
