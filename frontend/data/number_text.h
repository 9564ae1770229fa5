#pragma once
// Numbers as the screens show and read them: the leading-number rule by which every typed text
// is read, and the display formats of the number boxes. Locale-free (std::from_chars and
// std::to_chars), shared by the Qt boxes and the Qt-free page logic.
#include <string>
#include <string_view>

namespace kostra::design {

// Reads the longest leading number of text after dropping every blank, tab and line feed: an
// optional sign, digits with at most one decimal point and an optional exponent introduced by E
// or D, or an integer in hexadecimal after &H or octal after &O. A text without such a part, or
// a number beyond the range of a double, reads as 0.
// The full-width forms of a number (as an input method in full-width mode types them) read as
// their half-width forms, the full-width space as a blank (half_width_number_text).
double leading_number(std::string_view text);

// text (UTF-8) with every full-width digit, point, minus, plus and ampersand, the full-width
// letters a number may hold (Ａ to Ｆ, Ｈ and Ｏ in either case), and the minus sign U+2212
// replaced by its half-width form, and the full-width space U+3000 by a blank; every other
// character kept.
std::string half_width_number_text(std::string_view text);

// What a typed text is as a whole, by the leading-number rule after the full-width forms are
// read as half-width and the blanks, tabs and line feeds dropped: one number (nothing left
// beyond it; an empty or blank text, an empty box read as 0, counts as one), no number, or a
// number that no double holds, too large ("1e400") or too near 0 ("1e-400"); a number beyond
// the design files' ±1000000000 ("1e12") is too large as well.
enum class NumberTextKind { kNumber, kNotANumber, kTooLarge, kTooSmall };
NumberTextKind number_text_kind(std::string_view text);

// Whether text, as a whole, is one number the design can hold (kNumber above).
bool is_one_number(std::string_view text);

// Formats value by a display format of the form "###0", "###0.0", "##0.000", ...: as many
// decimals as the format has zeros after the point, at least one integer digit, a minus sign
// when the shown value is negative, no thousands separator. The last decimal is rounded half
// away from zero on the shortest decimal form of the double (so 1.005 shows 1.01). A value
// that rounds to zero shows no sign; a value that is not finite shows as 0.
std::string format_number(double value, std::string_view format);

// The text a box holds for a value entered: the value in format when that reads back as the
// value ("1.200" for 1.2 in "###0.000"), else every digit of the value (its shortest decimal
// form, "1.2125"), so that the box hands on the value itself whatever it shows.
std::string entered_number(double value, std::string_view format);

// a + b to the decimals the two figures are written with (their shortest texts), so that a
// figure entered as 30.12345 and held less 30 is held as 0.12345, not as the binary difference
// 0.123449999999998 its file would print.
double decimal_sum(double a, double b);

}  // namespace kostra::design
