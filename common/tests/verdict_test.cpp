#include "common/verdict.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kostra {
namespace {

// Equal values pass both deciders; a thousandth either side decides.
TEST(Verdict, EqualValuesPass) {
    const struct {
        double value, measure;
        bool factor, allowable;
    } cases[] = {
        {1.2, 1.2, true, true},           {3.672, 3.672, true, true},
        {1.199, 1.2, false, true},        {1.201, 1.2, true, false},
        {219.663, 219.663, true, true},   {219.664, 219.663, true, false},
        {-9999.99, -9999.99, true, true}, {0.0, -0.0, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(factor_passes(c.value, c.measure), c.factor) << c.value << " / " << c.measure;
        EXPECT_EQ(within_allowable(c.value, c.measure), c.allowable)
            << c.value << " / " << c.measure;
    }
}

// The mark between two printed figures: strict where they differ, at a tie the one that reads
// as the verdict (pages of the pull-out, the toe, the bearing capacity, the summary).
TEST(Verdict, RelationMarkIsTrueOfThePrintedFigures) {
    const struct {
        const char *left, *right;
        bool passes;
        Passing rule;
        const char* mark;
    } cases[] = {
        {" 3.672", "3.672", true, Passing::kLeftAtLeast, "≧"},       // Fs = Fr
        {"  38.304", "38.304", true, Passing::kLeftAtLeast, "≧"},    // pull-out at its SF
        {"3.672", "3.672", false, Passing::kLeftAtLeast, "≦"},       // fell short unprinted
        {" 219.663", " 219.663", true, Passing::kLeftAtMost, "≦"},   // q = σca
        {"219.663", "219.663", false, Passing::kLeftAtMost, "≧"},    // over by unprinted digits
        {" 277.163", " 277.163", true, Passing::kLeftAtLeast, "≧"},  // qa = q1
        {" 5.757", "1.2", true, Passing::kLeftAtLeast, "＞"},
        {" 0.900", "1.2", false, Passing::kLeftAtLeast, "＜"},
        {"  1.200", "1.2", true, Passing::kLeftAtLeast, "≧"},  // the digits differ, not the figure
        {"3.672", "3.6725", false, Passing::kLeftAtLeast, "＜"},
        {"3.673", "3.6725", true, Passing::kLeftAtLeast, "＞"},
        {"  42.643", "42.643", true, Passing::kLeftAtMost, "≦"},
        {"  50.000", "42.643", false, Passing::kLeftAtMost, "＞"},
        {" -50.000", "42.643", false, Passing::kLeftAtMost, "＜"},  // a figure, not its size
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(relation_mark(c.left, c.right, c.passes, c.rule), c.mark)
            << "'" << c.left << "' '" << c.right << "' passes " << c.passes;
    }
}

TEST(Verdict, NoMarkWithoutTwoFigures) {
    for (const char* text : {"計算不能", "", "   ", "1.5x", "なし"}) {
        EXPECT_STREQ(relation_mark(text, "1.2", true, Passing::kLeftAtLeast), "") << text;
        EXPECT_STREQ(relation_mark("1.2", text, true, Passing::kLeftAtMost), "") << text;
    }
}

// A figure printed to the thousandth against a measure of at most three decimals (a required
// factor, an allowable stress as entered): whatever digits the figure hides, the mark is true of
// the two printed figures and points the way of the verdict the deciders gave.
TEST(Verdict, MarkAgreesWithTheVerdictOverHiddenDigits) {
    const double measures[] = {1.2, 3.672, 219.663, 42.643};
    for (const double measure : measures) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.3f", measure);
        for (int k = -30; k <= 30; ++k) {
            const double value = measure + k * 0.0001;
            char printed[32];
            std::snprintf(printed, sizeof printed, "%8.3f", value);
            const double l = std::strtod(printed, nullptr), r = std::strtod(limit, nullptr);
            for (const Passing rule : {Passing::kLeftAtLeast, Passing::kLeftAtMost}) {
                const bool passes = rule == Passing::kLeftAtLeast
                                        ? factor_passes(value, measure)
                                        : within_allowable(value, measure);
                const std::string mark = relation_mark(printed, limit, passes, rule);
                SCOPED_TRACE(std::string(printed) + " " + mark + " " + limit);
                // True of the printed figures.
                if (mark == "＞") {
                    EXPECT_GT(l, r);
                } else if (mark == "＜") {
                    EXPECT_LT(l, r);
                } else if (mark == "≧") {
                    EXPECT_GE(l, r);
                } else {
                    EXPECT_EQ(mark, "≦");
                    EXPECT_LE(l, r);
                }
                // The way of the verdict: at least passes with ＞ or ≧, at most with ＜ or ≦.
                const bool says_greater = mark == "＞" || mark == "≧";
                EXPECT_EQ(says_greater, passes == (rule == Passing::kLeftAtLeast));
            }
        }
    }
}

// The figure a check prints decides as the value its figures give: the thousandth where it
// decides alike (a tie the value reaches or stays within passes as printed), more decimals
// only where the thousandth ties the measure and the value fails. By hand: 61.99917 at most
// 61.999 fails, 61.9992 (the thousandth 61.999 would read as a pass); 68.582 from
// (329.999 + 81.493) x 2 / 12 passes as 68.582, the arithmetic's last bits aside; 68.58196
// passes as 68.582; 61.9990004 fails, 61.9990004; a capacity of 194.0048 at least a q1 of
// 194.005 fails, 194.0048; 194.00512 passes, 194.005.
TEST(Verdict, DecidingFigurePrintsTheDigitsThatDecide) {
    struct Case {
        double value, measure;
        Passing rule;
        double figure;
        const char* what;
    };
    const Case cases[] = {
        {61.99917, 61.999, Passing::kLeftAtMost, 61.9992, "61.9992"},
        {(329.999 + 0.000 + 81.493) * 2.0 / (2 * 6.0), 68.582, Passing::kLeftAtMost, 68.582,
         "68.582"},
        {68.58196, 68.582, Passing::kLeftAtMost, 68.582, "68.582"},
        {61.9990004, 61.999, Passing::kLeftAtMost, 61.9990004, "61.9990004"},
        {120.4567, 68.582, Passing::kLeftAtMost, 120.457, "120.457"},
        {194.0048, 194.005, Passing::kLeftAtLeast, 194.0048, "194.0048"},
        {194.00512, 194.005, Passing::kLeftAtLeast, 194.005, "194.005"},
        {2.0025, 1.0, Passing::kLeftAtLeast, 2.002, "2.002"},  // the page's rounding kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The thousandth as the pages round it (ties to even): given by the caller.
        const double thousandth = c.value == 2.0025 ? 2.002 : std::round(c.value * 1000.0) / 1000.0;
        const double figure = deciding_figure(c.value, thousandth, c.measure, c.rule);
        EXPECT_EQ(figure, c.figure);
        // The figure decides as the value does, and a tie as printed passes.
        const bool value_passes =
            c.rule == Passing::kLeftAtLeast
                ? factor_passes(std::round(c.value * 1e9) / 1e9, c.measure)
                : within_allowable(std::round(c.value * 1e9) / 1e9, c.measure);
        const bool figure_passes = c.rule == Passing::kLeftAtLeast
                                       ? factor_passes(figure, c.measure)
                                       : within_allowable(figure, c.measure);
        EXPECT_EQ(figure_passes, value_passes);
        if (figure == c.measure) {
            EXPECT_TRUE(figure_passes);
        }
    }
}

}  // namespace
}  // namespace kostra
