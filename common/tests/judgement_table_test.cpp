#include "common/judgement_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/no_shear_band.h"
#include "common/not_computed.h"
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

// The figures of a listed row after its check's name: computed, required, result.
struct ListedRow {
    std::string computed, required, result;
    bool operator==(const ListedRow&) const = default;
};

void PrintTo(const ListedRow& r, std::ostream* os) {
    *os << r.computed << " | " << r.required << " | " << r.result;
}

// The row of a tide level, load case and check; empty fields when it is not listed.
ListedRow listed(const std::string& listing, const std::string& tide, const std::string& load_case,
                 const std::string& check) {
    for (const std::string& line : split_lines(listing)) {
        const std::string head = line.substr(0, line.find(check));
        if (line.rfind(tide + " ", 0) != 0 || head.find(load_case) == std::string::npos ||
            line.find(check) == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(line.find(check) + check.size()));
        ListedRow r;
        rest >> r.computed >> r.required >> std::ws;
        std::getline(rest, r.result);
        return r;
    }
    return {};
}

// The console's table prints each figure as the run used it: a required value as entered (the
// fourth decimal of 5.7574 and 410.7105 kept), the computed allowable bearing capacity to the
// thousandth, no band and no pull-out as words, never their markers.
TEST(JudgementTable, TheListingPrintsRequiredValuesAsEnteredAndMarkersAsWords) {
    JudgementTable t;
    auto& comp = t.computed[0][0];
    auto& req = t.required[0][0];
    auto& flag = t.out_flag[0][0];
    comp[kItemSliding] = 5.757, req[kRequiredSliding] = 5.7574, flag[kFlagSliding] = 1;
    comp[kItemOverturning] = 2.5, req[kRequiredOverturning] = 1.2;
    comp[kItemGroundReaction] = 277.163, req[kRequiredBearing] = 598.123456;
    comp[kItemToePressure] = 410.711, req[kRequiredToePressure] = 410.7105;
    flag[kFlagToePressure] = 1;
    comp[kItemShearStress] = kNoShearBand, req[kRequiredShearStress] = 450.018;
    comp[kItemPullOut] = kPullOutNotDriven, req[kRequiredPullOut] = 1.3;
    // L.W.L., wave crest: figures not computed.
    t.computed[1][0][kItemSliding] = kNotComputed, t.required[1][0][kRequiredSliding] = 1.2;
    t.out_flag[1][0][kFlagSliding] = 1;
    t.computed[1][0][kItemGroundReaction] = 300, t.required[1][0][kRequiredBearing] = kNotComputed;
    t.out_flag[1][0][kFlagBearing] = 1;
    // A band that fails shows its value.
    t.computed[1][0][kItemShearStress] = 512.25, t.required[1][0][kRequiredShearStress] = 450.018;
    t.out_flag[1][0][kFlagShearStress] = 1;

    // H.H.W.L., wave crest: ties at the thousandth.
    auto& tie = t.computed[2][0];
    auto& tie_req = t.required[2][0];
    auto& tie_flag = t.out_flag[2][0];
    tie[kItemSliding] = 1.2, tie_req[kRequiredSliding] = 1.2;
    tie[kItemOverturning] = 1.1996, tie_req[kRequiredOverturning] = 1.2;
    tie_flag[kFlagOverturning] = 1;
    tie[kItemShearStress] = -61.99917, tie_req[kRequiredShearStress] = 61.999;
    tie_flag[kFlagShearStress] = 1;
    tie[kItemToePressure] = 61.999, tie_req[kRequiredToePressure] = 61.999;

    StudiedCases wall;
    wall.improvement_type = 1;
    wall.studied[0][0] = wall.studied[1][0] = wall.studied[2][0] = true;
    // As CAL_ANZ.DAT holds them.
    JudgementTable back;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(judgement_text(t), back, error)) << error;
    const std::string listing = judgement_listing(back, wall, std::nullopt);
    const std::string crest = "波圧時,波の山";
    struct Case {
        const char* tide;
        const char* check;
        ListedRow row;
    };
    const Case cases[] = {
        {"H.W.L.", "Sliding 滑動 (safety factor)", {"5.757", "5.7574", "OUT"}},
        {"H.W.L.", "Overturning 転倒 (safety factor)", {"2.500", "1.200", "OK"}},
        {"H.W.L.", "Ground reaction 地盤反力 (kN/m2)", {"277.163", "598.123", "OK"}},
        {"H.W.L.", "Toe pressure 端趾圧 (kN/m2)", {"410.711", "410.7105", "OUT"}},
        {"H.W.L.", "Shear stress せん断応力 (kN/m2)", {"なし", "450.018", "OK (no band)"}},
        {"H.W.L.", "Pull-out 抜け出し (safety factor)", {"生じない", "1.300", "OK (not driven)"}},
        {"L.W.L.", "Sliding 滑動 (safety factor)", {"計算不能", "1.200", "OUT (not computed)"}},
        {"L.W.L.",
         "Ground reaction 地盤反力 (kN/m2)",
         {"300.000", "計算不能", "OUT (not computed)"}},
        {"L.W.L.", "Shear stress せん断応力 (kN/m2)", {"512.250", "450.018", "OUT"}},
        // Ties at the thousandth: one that passes prints as the tie, one that failed on a further
        // decimal prints it (a shear stress by its size), never "61.999 61.999 OUT".
        {"H.H.W.L.", "Sliding 滑動 (safety factor)", {"1.200", "1.200", "OK"}},
        {"H.H.W.L.", "Overturning 転倒 (safety factor)", {"1.1996", "1.200", "OUT"}},
        {"H.H.W.L.", "Shear stress せん断応力 (kN/m2)", {"-61.9992", "61.999", "OUT"}},
        {"H.H.W.L.", "Toe pressure 端趾圧 (kN/m2)", {"61.999", "61.999", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tide) + " " + c.check);
        EXPECT_EQ(listed(listing, c.tide, crest, c.check), c.row) << listing;
    }
    EXPECT_EQ(listing.find("8888.888"), std::string::npos);
    EXPECT_EQ(listing.find("9999.99"), std::string::npos);
    EXPECT_EQ(listing.find("中断"), std::string::npos);
    // Only the studied pairs, with the wall type's seven checks each.
    EXPECT_EQ(listing.find("波の谷"), std::string::npos);
    EXPECT_NE(listing.find("short wall"), std::string::npos);
    EXPECT_EQ(listing.find("Internal stress"), std::string::npos);
}

// After a stop the listing opens with where, and a check the run did not make reads as not
// made: OUTWORK's lines stand when the run got past OUTWORK, none when it stopped before.
TEST(JudgementTable, TheListingOfARunThatStoppedPassesNothingItDidNotMake) {
    JudgementTable t;
    t.computed[0][0][kItemSliding] = 1.949, t.required[0][0][kRequiredSliding] = 1.2;
    t.computed[0][0][kItemToePressure] = 185.005, t.required[0][0][kRequiredToePressure] = 800;
    StudiedCases block;
    block.studied[0][0] = true;
    struct Case {
        std::optional<std::string> stopped;
        std::string first_line;
        ListedRow sliding, toe;
    };
    const ListedRow not_made{"-", "-", "OUT (not made)"};
    const Case cases[] = {
        {"inwork",
         "計算は inwork で中断しました。 (The run stopped at inwork.)",
         {"1.949", "1.200", "OK"},
         not_made},
        {"outwork", "計算は outwork で中断しました。 (The run stopped at outwork.)", not_made,
         not_made},
        {"segwork", "計算は segwork で中断しました。 (The run stopped at segwork.)", not_made,
         not_made},
        {"", "計算は途中で中断しました。 (The run stopped.)", not_made, not_made},
        {std::nullopt,
         "Judgement table (CAL_ANZ.DAT), improvement type 0 (block type)",
         {"1.949", "1.200", "OK"},
         {"185.005", "800.000", "OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopped.value_or("(none)"));
        const std::string listing = judgement_listing(t, block, c.stopped);
        EXPECT_EQ(split_lines(listing).front(), c.first_line);
        EXPECT_EQ(listed(listing, "H.W.L.", "波の山", "Sliding 滑動 (safety factor)"), c.sliding);
        EXPECT_EQ(listed(listing, "H.W.L.", "波の山", "Toe pressure 端趾圧 (kN/m2)"), c.toe);
    }
}

}  // namespace
}  // namespace kostra
