#include "frontend/data/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kostra::design {
namespace {

struct ReadCase {
    std::string text;
    double value;
};

TEST(LeadingNumber, ReadsTheLongestLeadingNumber) {
    const ReadCase cases[] = {
        {"1,5", 1},                    // a comma ends the number
        {" 1 2.5", 12.5},              // blanks anywhere are dropped first
        {"\t-3\n0", -30},              // so are tabs and line feeds
        {"1.2.3", 1.2},                // one decimal point only
        {"1D-2", 0.01},                // D introduces an exponent like E
        {"1d-2", 0.01},                // in either case
        {"2.5E+1", 25},    {"1e", 1},  // an exponent without digits is not part of the number
        {"1e-", 1},        {"-.5", -0.5}, {"+7", 7},   {"&H1F", 31},
        {"&hff", 255},     {"&O17", 15},  {"&O19", 1},  // 9 is no octal digit
        {"12.5abc", 12.5}, {"", 0},       {"-", 0},    {".", 0},
        {"***", 0},        {"inf", 0},    {"nan", 0},  {"1e400", 0},  // beyond a double's range
        {"-1e400", 0},     {"&H", 0},     {"&X1", 0},  {"1\r2", 1},   // a carriage return is not
                                                                      // dropped
    };
    for (const ReadCase& c : cases) {
        EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(LeadingNumber, ReadsFullWidthDigitsPointAndSignsAsHalfWidth) {
    const ReadCase cases[] = {
        {"１．５", 1.5},
        {"３", 3},
        {"－２．２５", -2.25},
        {"＋７", 7},
        {"−4", -4},           // the minus sign U+2212 as some input methods give it
        {"1２.５0", 12.5},    // half and full width mixed in one number
        {"２，５", 2},        // a full-width comma still ends the number
        {"Ｅ", 0},            // an exponent letter alone is no number
        {"　２．５　", 2.5},  // full-width spaces are blanks
        {"２　５", 25},
        {"　", 0},
        {"１ｅ３", 1000},  // full-width exponent letters
        {"２．５Ｅ＋１", 25},
        {"１Ｄ－２", 0.01},
        {"＆Ｈ１Ｆ", 31},  // and the radix prefixes
        {"＆ｈｆｆ", 255},
        {"＆Ｏ１７", 15},
    };
    for (const ReadCase& c : cases) {
        EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << '"' << c.text << '"';
    }
    // Letters no number holds stay full width.
    EXPECT_EQ(half_width_number_text("ｘ＝－１２．５０＋"), "ｘ＝-12.50+");
    EXPECT_EQ(half_width_number_text("改良体　０"), "改良体 0");
    EXPECT_EQ(half_width_number_text("ＡＢＣＤＥＦＧＨＩＯｅｚ＆"), "ABCDEFＧHＩOeｚ&");
}

TEST(IsOneNumber, TakesATextThatIsOneNumberAsAWholeAndNothingElse) {
    struct Case {
        std::string text;
        bool one;
    };
    const Case cases[] = {
        {"2.5", true},      {" -2 . 5 ", true},  // blanks are dropped before reading
        {"1E3", true},      {"1d-2", true},       {"&H1F", true},   {"&o17", true},
        {".5", true},       {"5.", true},         {"+7", true},     {"１．５", true},
        {"", true},         {"  ", true},  // an empty box reads 0 as it always did
        {"　", true},       {"　２．５　", true}, {"１ｅ３", true}, {"＆Ｈ１Ｆ", true},
        {"１ｅ", false},    {"２ｘ", false},      {"2,5", false},   {"1.2.3", false},
        {"12.5abc", false}, {"abc", false},       {"1e", false},    {"1e-", false},
        {"-", false},       {".", false},         {"&H", false},    {"&O19", false},
        {"&X1", false},     {"***", false},       {"1e400", false}, {"inf", false},
        {"1\r", false},     {"２，５", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_one_number(c.text), c.one) << '"' << c.text << '"';
}

TEST(NumberTextKind, TellsANumberNoDoubleHoldsByItsSize) {
    struct Case {
        std::string text;
        NumberTextKind kind;
    };
    const Case cases[] = {
        {"2.5", NumberTextKind::kNumber},
        {"", NumberTextKind::kNumber},
        // The largest double and 1e307: held by a double, but beyond the design files.
        {"1.7976931348623157e308", NumberTextKind::kTooLarge},
        {"0.001e310", NumberTextKind::kTooLarge},
        {"4e-324", NumberTextKind::kNumber},  // the least double above 0
        {"abc", NumberTextKind::kNotANumber},
        {"1e400x", NumberTextKind::kNotANumber},  // not a number as a whole, whatever its size
        {"1e400", NumberTextKind::kTooLarge},
        // The design files' limit: 1e9 is held, anything beyond it is not.
        {"1e12", NumberTextKind::kTooLarge},
        {"-1000000000.001", NumberTextKind::kTooLarge},
        {"1000000000", NumberTextKind::kNumber},
        {"-1e9", NumberTextKind::kNumber},
        {"-1e400", NumberTextKind::kTooLarge},
        {"１ｅ４００", NumberTextKind::kTooLarge},
        {"1.8e308", NumberTextKind::kTooLarge},
        {"1000e306", NumberTextKind::kTooLarge},
        {"1e99999999999999999999", NumberTextKind::kTooLarge},  // an exponent beyond any bound
        {"&H" + std::string(300, 'F'), NumberTextKind::kTooLarge},
        {"1e-400", NumberTextKind::kTooSmall},
        {"0.0001e-320", NumberTextKind::kTooSmall},
        {"2e-324", NumberTextKind::kTooSmall},
        {"-1e-99999999999999999999", NumberTextKind::kTooSmall},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(number_text_kind(c.text), c.kind) << '"' << c.text << '"';
        EXPECT_EQ(is_one_number(c.text), c.kind == NumberTextKind::kNumber) << '"' << c.text << '"';
    }
}

struct FormatCase {
    double value;
    std::string format;
    std::string text;
};

TEST(FormatNumber, RoundsHalfAwayFromZeroOnTheShortestDecimalForm) {
    // 1.005 and 2.675 are stored as 1.00499.. and 2.67499..; their shortest forms end in 5 and
    // so round up, as a person reading the typed value expects.
    const FormatCase cases[] = {
        {1.25, "###0.0", "1.3"},
        {1.005, "###0.00", "1.01"},
        {2.675, "###0.00", "2.68"},
        {2.5, "###0", "3"},
        {-2.5, "###0", "-3"},
        {0.5, "###0.000", "0.500"},
        {-0.5, "###0.000", "-0.500"},
        {0.0, "###0.00", "0.00"},
        {-0.001, "###0.00", "0.00"},  // rounds to zero: no sign
        {-0.005, "###0.00", "-0.01"},
        {9.995, "##0.00", "10.00"},  // the carry reaches a new integer digit
        {99999.96, "###0.0", "100000.0"},
        {1234.5678, "##0.000", "1234.568"},
        {-5, "####0.00", "-5.00"},
        {0.04, "###0.0", "0.0"},
        {1e-7, "###0.000", "0.000"},
        {1e21, "###0", "1000000000000000000000"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(format_number(c.value, c.format), c.text) << c.value << ' ' << c.format;
    }
}

// A box holds its value whole: the display form where it reads back as the value, else every
// digit of the value, so that a safety factor of 1.2125 is not held as the 1.2 it shows.
TEST(EnteredNumber, KeepsEveryDigitTheFormatWouldDrop) {
    const FormatCase cases[] = {
        {1.2, "###0.0", "1.2"},
        {10.0, "###0.000", "10.000"},
        {-10.0, "###0.000", "-10.000"},
        {1.2125, "###0.0", "1.2125"},   // a safety factor shown 1.2
        {1.25, "###0.0", "1.25"},       // shown 1.3
        {0.05, "###0.0", "0.05"},       // shown 0.1, a safety factor's least value
        {0.1425, "###0.00", "0.1425"},  // kh shown 0.14
        {10.1234, "###0.000", "10.1234"},
        {-1.5125, "###0.000", "-1.5125"},
        {20.4567, "###0.000", "20.4567"},
        {1e-7, "###0.000", "0.0000001"},
        {12.0, "###0", "12"},
        {-0.0, "###0.000", "0.000"},
    };
    for (const FormatCase& c : cases) {
        const std::string text = entered_number(c.value, c.format);
        EXPECT_EQ(text, c.text) << c.value << ' ' << c.format;
        EXPECT_EQ(leading_number(text), c.value) << c.value << ' ' << c.format;
    }
}

// A sum to the decimals of its figures: the dispersion angle 30.12345 entered is held as
// 0.12345 (binary 30.12345 - 30 is 0.12344999999999828) and shown back as 30.12345.
TEST(DecimalSum, GivesTheSumToTheDecimalsOfItsFigures) {
    const struct {
        double a, b, sum;
    } cases[] = {
        {30.12345, -30, 0.12345}, {0.12345, 30, 30.12345}, {0, 30, 30},         {30, -30, 0},
        {0.1, 0.2, 0.3},          {45.5, -30, 15.5},       {-10.25, 30, 19.75}, {1.2125, 0, 1.2125},
    };
    for (const auto& c : cases) {
        const double sum = decimal_sum(c.a, c.b);
        EXPECT_EQ(sum, c.sum) << c.a << " + " << c.b;
        EXPECT_FALSE(std::signbit(sum) && sum == 0) << "no negative zero";
        EXPECT_EQ(decimal_sum(sum, -c.b), c.a) << "back";
    }
    EXPECT_NE(30.12345 - 30, 0.12345) << "the binary difference the sum mends";
}

TEST(FormatNumber, ShowsAValueThatIsNotFiniteAsZero) {
    EXPECT_EQ(format_number(std::numeric_limits<double>::infinity(), "###0.00"), "0.00");
    EXPECT_EQ(format_number(std::numeric_limits<double>::quiet_NaN(), "###0"), "0");
}

TEST(FormatNumber, RejectsAnUnknownFormat) {
    EXPECT_THROW(format_number(1.0, "0.00E+00"), std::invalid_argument);
}

}  // namespace
}  // namespace kostra::design
