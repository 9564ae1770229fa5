// The acting points of the wave forces against the wall body that the block file holds: both
// sides take the body's span from wall_body_extent and the bounds from
// visit_acting_point_rules, so a bound shifted here is a bound shifted in the front end's check
// and in the console readers alike.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/design_rules.h"

namespace kostra::design_rules {
namespace {

// The fields of a condition record the rules read, one pair studied: tide level 1, load case 1.
struct Pairs {
    std::array<int, 4> TideSkip{0, 1, 1, 1};
    std::array<std::array<int, 4>, 4> CaseSkip{
        {{0, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}};
    std::array<std::array<std::array<double, pair_layout::kWaveValues>, 4>, 4> WaveForces{};
    std::array<double, 4> TideLevelValue{};
    int NegEccentricRule = 0;
    int ImprovementType = 0;
    std::array<std::array<std::array<double, 2>, 4>, 4> BodyReactions{};  // check points
};

// Where value k of wave line `line` stands among a pair's values.
int wave_index(int line, int k) {
    int at = k;
    for (int l = 0; l < line; ++l) at += pair_layout::kWaveLineCount[l];
    return at;
}

// A block file holding one rectangular block of width 12 and height 8 at (5, -10): the wall
// body spans x 5 to 17 and y -10 to -2.
std::vector<std::string> one_rectangle() {
    std::vector<std::string> lines(2 + field_domains::record_lines(kBlockRectangle), "0");
    const int outline_lists = (field_domains::record_lines(kBlockRectangle) - 13) / 2;
    lines[2 + 0] = "1";  // line 1: the type
    lines[2 + 4] = "5";  // line 5: origin x
    lines[2 + 5] = "-10";
    lines[2 + 12] = "12";  // line 13: the width
    lines[2 + 12 + outline_lists] = "8";
    return lines;
}

// The uplift acts on the base, between its left and right edges; the vertical wave force the
// same. A point a millimetre past either edge is refused, the edges themselves are sound.
TEST(ActingPointRules, TheUpliftActsWithinTheBase) {
    const field_domains::BodyExtent body = field_domains::wall_body_extent(one_rectangle());
    ASSERT_TRUE(body.any);
    EXPECT_EQ(body.left, 5);
    EXPECT_EQ(body.right, 17);
    EXPECT_EQ(body.base, -10);
    EXPECT_EQ(body.crest, -2);

    struct Case {
        int force_line, position_line, position_k;
        double x;
        bool sound;
    } cases[] = {
        {1, 4, 0, 17.0, true},   {1, 4, 0, 17.001, false}, {1, 4, 0, 5.0, true},
        {1, 4, 0, 4.999, false}, {6, 6, 1, 17.001, false}, {6, 6, 1, 11.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.force_line) + " at " + std::to_string(c.x));
        Pairs d;
        d.WaveForces[0][0][wave_index(c.force_line, 0)] = 100;
        d.WaveForces[0][0][wave_index(c.position_line, c.position_k)] = c.x;
        std::vector<PlacedValue> placed;
        // The wave forces alone: the check points have rules of their own.
        visit_acting_point_rules(
            d, body, [&](const PlacedValue& v) { placed.push_back(v); }, false);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].value, c.x);
        EXPECT_EQ(placed[0].low, 5);
        EXPECT_EQ(placed[0].high, 17);
        EXPECT_EQ(placed[0].sound(), c.sound);
    }
}

}  // namespace
}  // namespace kostra::design_rules
