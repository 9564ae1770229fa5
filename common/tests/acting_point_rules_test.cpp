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
        visit_acting_point_rules(d, body, [&](const PlacedValue& v) { placed.push_back(v); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].value, c.x);
        EXPECT_EQ(placed[0].low, 5);
        EXPECT_EQ(placed[0].high, 17);
        EXPECT_EQ(placed[0].sound(), c.sound);
    }
}

// A block file of outline records: rectangles (x, y, width, height) and polygons (absolute
// vertices), one after the other.
class BlockLines {
  public:
    BlockLines() : lines_(2, "0") {}
    BlockLines& rectangle(double x, double y, double width, double height) {
        const std::size_t at = record(kBlockRectangle, x, y);
        lines_[at + 12] = number(width);
        lines_[at + 12 + lists()] = number(height);
        return *this;
    }
    BlockLines& polygon(const std::vector<field_domains::BodyPoint>& points) {
        const std::size_t at = record(kBlockPolygon, 0, 0);
        lines_[at + 10] = std::to_string(points.size());
        std::string xs, ys;
        for (const auto& p : points) {
            xs += (xs.empty() ? "" : ",") + number(p.x);
            ys += (ys.empty() ? "" : ",") + number(p.y);
        }
        lines_[at + 12] = xs;
        lines_[at + 12 + lists()] = ys;
        return *this;
    }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    static int lists() { return (field_domains::record_lines(kBlockRectangle) - 13) / 2; }
    static std::string number(double v) { return std::to_string(v); }
    std::size_t record(int type, double x, double y) {
        const std::size_t at = lines_.size();
        lines_.resize(at + static_cast<std::size_t>(field_domains::record_lines(type)), "0");
        lines_[at] = std::to_string(type);
        lines_[at + 4] = number(x);
        lines_[at + 5] = number(y);
        return at;
    }
    std::vector<std::string> lines_;
};

// A new design of the kind the front end starts from: a caisson 10 x 12 at (5, -10) on a
// mound 20 x 2 at (0, -12), the box around them x 0 to 20, y -12 to 2; beside it a crown block
// on a sloped mound with nothing between them.
field_domains::BodyExtent caisson_on_mound() {
    return field_domains::wall_body_extent(
        BlockLines().rectangle(5, -10, 10, 12).rectangle(0, -12, 20, 2).lines());
}
field_domains::BodyExtent crown_over_mound() {
    return field_domains::wall_body_extent(
        BlockLines()
            .rectangle(6, 3.5, 12, 2)
            .polygon({{3, -10.875}, {5, -9}, {19, -9}, {21, -10.125}})
            .lines());
}

// A check point lies on the wall body itself, inside or on the outline of one of its blocks to
// the thousandth: in the box around the blocks is not enough.
TEST(ActingPointRules, ACheckPointLiesOnABlock) {
    const struct Case {
        const char* what;
        bool caisson;  // caisson on mound, else crown over the sloped mound
        double x, y;
        bool sound;
    } cases[] = {
        {"in the air beside the caisson, inside the box", true, 0, 0, false},
        {"in the air above the mound's end", true, 2, -9, false},
        {"the caisson's lower corner", true, 5, -10, true},
        {"the caisson's harbour-side corner", true, 15, -10, true},
        {"on the caisson's face", true, 15, -4, true},
        {"half a thousandth off the face", true, 15.0005, -4, true},
        {"a thousandth off the face", true, 15.001, -4, false},
        {"inside the caisson", true, 10, 0, true},
        {"the mound's top beside the caisson", true, 2, -10, true},
        {"the box's far corner", true, 20, 2, false},
        {"on the mound's slope", false, 4, -9.9375, true},
        {"above the mound's slope", false, 4, -9.9, false},
        {"in the gap between mound and crown", false, 10, 0, false},
        {"on the crown's bottom", false, 10, 3.5, true},
        {"the mound's sea-side toe", false, 3, -10.875, true},
    };
    const field_domains::BodyExtent bodies[2] = {crown_over_mound(), caisson_on_mound()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pairs d;
        d.BodyReactions[0][0] = {c.x, c.y};
        std::vector<PlacedPoint> placed;
        visit_check_point_rules(d, bodies[c.caisson],
                                [&](const PlacedPoint& p) { placed.push_back(p); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].sound, c.sound);
        EXPECT_EQ(placed[0].line, 384);
        EXPECT_EQ(placed[0].caption_x, "上部工: 検討点 X 潮位 1 ケース 1");
        EXPECT_EQ(placed[0].box_x, "上部工: 上部工の検討点 港内 Ｘ");
        if (!c.sound) {
            EXPECT_EQ(point_message(placed[0]),
                      "上部工: 検討点 X 潮位 1 ケース 1 (" + field_domains::figure(c.x) + ")、Y (" +
                          field_domains::figure(c.y) +
                          ") は 壁体のブロックの内側か外形線上の点 でなければなりません");
        }
    }
}

// Only the check points of studied cases are bound up front: under the |e| rule the opposite
// case's point locates a heel band only where q1 lands at the heel in the run (INWORK's to
// judge), and the page's sea-side box left at (0, 0) with no sea-side case studied is no fault.
TEST(ActingPointRules, OnlyTheStudiedCasesCheckPointsAreBound) {
    for (int rule : {0, 1}) {
        SCOPED_TRACE(rule);
        Pairs d;
        d.NegEccentricRule = rule;
        d.BodyReactions[0][0] = {15, -10};
        std::vector<PlacedPoint> placed;
        visit_check_point_rules(d, caisson_on_mound(),
                                [&](const PlacedPoint& p) { placed.push_back(p); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_TRUE(placed[0].sound);
        // The sea-side point the opposite case holds is off the body but not visited.
        const PlacedPoint sea = check_point(d, caisson_on_mound(), 0, 1);
        EXPECT_FALSE(sea.sound);
        EXPECT_EQ(sea.line, 390);
        EXPECT_EQ(sea.box_x, "上部工: 上部工の検討点 港外 Ｘ");
        EXPECT_EQ(sea.box_y, "上部工: 上部工の検討点 港外 Ｙ");
    }
}

// A load acts on the blocks that carry it: a wave pressure at a level where a block stands, the
// uplift and the vertical component within the span of x the blocks cover. With the caisson
// deleted the crown block (3.5 to 5.5) and the mound (-10.875 to -9) remain: a wave at -2.6
// acts on nothing though it lies between the base and the crest.
TEST(ActingPointRules, ALoadInAGapBetweenBlocksIsRefused) {
    const field_domains::BodyExtent body = crown_over_mound();
    ASSERT_EQ(body.levels.size(), 2u);
    EXPECT_EQ(body.levels[0].low, -10.875);
    EXPECT_EQ(body.levels[0].high, -9);
    EXPECT_EQ(body.levels[1].low, 3.5);
    EXPECT_EQ(body.levels[1].high, 5.5);
    ASSERT_EQ(body.widths.size(), 1u) << "the crown stands over the mound";
    const struct Case {
        int force_line, position_line, position_k;
        double value;
        bool sound;
    } cases[] = {
        {0, 3, 0, -2.6, false},   {0, 3, 0, -9, true},     {0, 3, 0, -8.999, false},
        {0, 3, 0, 3.5, true},     {0, 3, 0, 3.499, false}, {0, 3, 0, 5.5, true},
        {0, 3, 0, -10.875, true}, {1, 4, 0, 3, true},      {1, 4, 0, 21.001, false},
        {6, 6, 1, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.position_line) + " at " + std::to_string(c.value));
        Pairs d;
        d.WaveForces[0][0][wave_index(c.force_line, 0)] = 1032;
        d.WaveForces[0][0][wave_index(c.position_line, c.position_k)] = c.value;
        std::vector<PlacedValue> placed;
        visit_acting_point_rules(d, body, [&](const PlacedValue& v) { placed.push_back(v); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].sound(), c.sound);
    }
    // The refusal names both spans where blocks stand.
    Pairs d;
    d.WaveForces[0][0][wave_index(0, 0)] = 1032;
    d.WaveForces[0][0][wave_index(3, 0)] = -2.6;
    std::vector<PlacedValue> placed;
    visit_acting_point_rules(d, body, [&](const PlacedValue& v) { placed.push_back(v); });
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].line, 483);
    EXPECT_EQ(placed_message(placed[0]),
              "波力: 作用位置 潮位 1 ケース 1 (-2.6) は 壁体のブロックがある標高 -10.875 以上 -9 "
              "以下 または 3.5 以上 5.5 以下 でなければなりません");
    EXPECT_EQ(placed_spans(placed[0]), "壁体のブロックがある標高 -10.875～-9, 3.5～5.5");

    // Under a tide of 1.8 only the mound stands in the water: a dynamic water pressure acts on it.
    Pairs seismic;
    seismic.CaseSkip[0] = {1, 1, 0, 1};
    seismic.TideLevelValue[0] = 1.8;
    seismic.WaveForces[0][2][wave_index(2, 0)] = 80;
    for (const auto& [level, sound] : {std::pair{-9.5, true}, {-2.52, false}, {1.8, false}}) {
        seismic.WaveForces[0][2][wave_index(5, 0)] = level;
        std::vector<PlacedValue> dynamic;
        visit_acting_point_rules(seismic, body,
                                 [&](const PlacedValue& v) { dynamic.push_back(v); });
        ASSERT_EQ(dynamic.size(), 1u);
        EXPECT_EQ(dynamic[0].sound(), sound) << level;
        EXPECT_EQ(placed_spans(dynamic[0]), "壁体のブロックがある水面下の標高 -10.875～-9");
    }

    // Beside each other with a gap, two blocks leave the uplift nothing to act on between them.
    const field_domains::BodyExtent apart = field_domains::wall_body_extent(
        BlockLines().rectangle(0, -10, 4, 10).rectangle(8, -10, 4, 10).lines());
    ASSERT_EQ(apart.widths.size(), 2u);
    Pairs u;
    u.WaveForces[0][0][wave_index(1, 0)] = 300;
    for (const auto& [x, sound] : {std::pair{6.0, false}, {4.0, true}, {8.0, true}, {2.0, true}}) {
        u.WaveForces[0][0][wave_index(4, 0)] = x;
        std::vector<PlacedValue> uplift;
        visit_acting_point_rules(u, apart, [&](const PlacedValue& v) { uplift.push_back(v); });
        ASSERT_EQ(uplift.size(), 1u);
        EXPECT_EQ(uplift[0].sound(), sound) << x;
    }
}

}  // namespace
}  // namespace kostra::design_rules
