#include "common/judgement_table.h"

#include <gtest/gtest.h>

#include "common/pull_out_not_driven.h"
#include "common/text_file.h"

namespace kostra {
namespace {

// Each array of a pair takes only its own kind of slot: a required value's or a flag's index on
// the computed values, or a bare number, does not compile.
template <class Slots, class Index>
concept Indexes = requires(Slots s, Index i) {
    s[i];
};
static_assert(Indexes<ComputedSlots, CheckItem> && Indexes<RequiredSlots, RequiredValue> &&
              Indexes<FlagSlots, OutFlag>);
static_assert(!Indexes<ComputedSlots, RequiredValue> && !Indexes<ComputedSlots, OutFlag> &&
              !Indexes<ComputedSlots, int>);
static_assert(!Indexes<RequiredSlots, CheckItem> && !Indexes<RequiredSlots, OutFlag> &&
              !Indexes<RequiredSlots, int>);
static_assert(!Indexes<FlagSlots, CheckItem> && !Indexes<FlagSlots, RequiredValue> &&
              !Indexes<FlagSlots, int>);

TEST(JudgementTable, WritesSixteenBlocksOfEightLines) {
    JudgementTable t;
    t.computed[0][0] = {1.949, 3.407, 194.005, 185.005, 29.549, 0, 2.7, -10, -12, 0};
    t.required[0][0] = {1.2, 1.2, 598.0, 800.0, 150.0, 1.2, 0};
    t.out_flag[0][0] = {0, 0, 0, 0, 0, 0, 0, 0};
    t.computed[3][3][kItemSliding] = -1.5;
    t.out_flag[3][3][kFlagSliding] = 1;
    std::string text = judgement_text(t);
    auto lines = split_lines(text);
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[0], "1.949000,1.200000,0");
    EXPECT_EQ(lines[2], "194.005000,598.000000,0");
    EXPECT_EQ(lines[5], "0.000000,150.000000,0");  // line 6 repeats the allowable shear stress
    EXPECT_EQ(lines[6], "2.700000,-10.000000,-12.000000,1.200000,0");
    EXPECT_EQ(lines[8], "0.000000,0.000000,0");  // next pair, not studied
    EXPECT_EQ(lines[14], "0.000000,0.000000,0.000000,0.000000,0");
    EXPECT_EQ(lines[120], "-1.500000,0.000000,1");
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST(JudgementTable, RoundTripCutsToSixDecimals) {
    JudgementTable t;
    t.computed[1][2][kItemSliding] = 1.23456789;
    t.required[1][2][kRequiredShearStress] = 150;
    t.computed[1][2][kItemPullOut] = kPullOutNotDriven;
    // The pull-out line's levels differ, so a reader that takes them the wrong way round shows.
    t.computed[1][2][kItemPullOutTop] = -10.5;
    t.computed[1][2][kItemPullOutBottom] = -12.25;
    t.required[1][2][kRequiredPullOut] = 1.2;
    t.out_flag[1][2][kFlagPullOut] = 1;
    JudgementTable back;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(judgement_text(t), back, error)) << error;
    EXPECT_EQ(back.computed[1][2][kItemSliding], 1.234568);
    EXPECT_EQ(back.required[1][2][kRequiredShearStress], 150.0);
    EXPECT_EQ(back.computed[1][2][kItemPullOut], kPullOutNotDriven);
    EXPECT_EQ(back.computed[1][2][kItemPullOutTop], -10.5);
    EXPECT_EQ(back.computed[1][2][kItemPullOutBottom], -12.25);
    EXPECT_EQ(back.required[1][2][kRequiredPullOut], 1.2);
    EXPECT_EQ(back.out_flag[1][2][kFlagPullOut], 1);
}

// A file cut inside the third block (tide level 0, load case 2) keeps the two blocks before it.
TEST(JudgementTable, BlocksReadBeforeADamagedLineStay) {
    JudgementTable t;
    t.computed[0][1][kItemSliding] = 1.5;
    t.computed[0][2][kItemSliding] = 2.5;
    auto lines = split_lines(judgement_text(t));
    struct Case {
        std::size_t keep;
        const char* last;  // replaces line keep + 1 when set
        int blocks;
    } cases[] = {{20, nullptr, 2}, {16, "1.0,2.0", 2}, {128, nullptr, 16}, {0, nullptr, 0}};
    for (const auto& c : cases) {
        std::string text;
        for (std::size_t k = 0; k < c.keep; ++k) text += lines[k] + "\r\n";
        if (c.last) text += std::string(c.last) + "\r\n";
        JudgementTable back;
        std::string error;
        EXPECT_EQ(read_judgement_blocks(text, back, error), c.blocks) << c.keep;
        EXPECT_EQ(error.empty(), c.blocks == 16) << error;
        if (c.blocks >= 2) {
            EXPECT_EQ(back.computed[0][1][kItemSliding], 1.5);
        }
    }
}

}  // namespace
}  // namespace kostra
