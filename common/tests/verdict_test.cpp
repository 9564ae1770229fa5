#include "common/verdict.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kostra
