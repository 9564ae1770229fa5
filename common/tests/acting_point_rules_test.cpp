// The acting points of the wave forces against the wall body that the block file holds: both
// sides take the body's span from wall_body_extent and the bounds from
// visit_acting_point_rules, so a bound shifted here is a bound shifted in the front end's check
// and in the console readers alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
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
    struct Force {
        double VerticalForce = 0, HorizontalForce = 0, X = 0, Y = 0;
    };
    std::array<std::array<Force, 3>, 2> ExternalForces{};  // [wave, seismic group][force]
    int PageOption1 = 0;
    int PageOption2 = 0;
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
    // A rectangle record: a rectangular block, or a level improved-soil layer.
    BlockLines& rectangle(double x, double y, double width, double height,
                          int type = kBlockRectangle) {
        const std::size_t at = record(type, x, y);
        lines_[at + 12] = number(width);
        lines_[at + 12 + lists()] = number(height);
        return *this;
    }
    // An outline record: a polygon block, or a sloped improved-soil layer.
    BlockLines& polygon(const std::vector<field_domains::BodyPoint>& points,
                        int type = kBlockPolygon) {
        const std::size_t at = record(type, 0, 0);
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
    // A caisson of width b at (x, y), height h, a footing of width f on the sea side, whose
    // outer shape (absolute points) the record holds.
    BlockLines& caisson(double x, double y, double b, double h, double f,
                        const std::vector<field_domains::BodyPoint>& shape) {
        const std::size_t at = record(kBlockCaisson, x, y);
        lines_[at + 1] = std::to_string(kFootingSeaSide);
        lines_[at + 12] = number(h);
        lines_[at + 13] = number(b) + "," + number(f);
        const int lists = (layout_lists(kBlockCaisson));
        const std::size_t count = at + field_domains::record_lines(kBlockCaisson) - 2 - 2 * lists;
        lines_[count] = std::to_string(shape.size());
        std::string xs, ys;
        for (const auto& p : shape) {
            xs += (xs.empty() ? "" : ",") + number(p.x);
            ys += (ys.empty() ? "" : ",") + number(p.y);
        }
        lines_[count + 1] = xs;
        lines_[count + 1 + lists] = ys;
        return *this;
    }
    // A block of point group g at (x, y), mirrored or not; its corner record holds the group's
    // first four points, as the front end builds it.
    BlockLines& group_block(int g, double x, double y, bool mirror,
                            const std::vector<field_domains::BodyPoint>& corners) {
        const std::size_t at = record(kBlockPointGroup, x, y);
        std::string xs, ys;
        for (const auto& p : corners) {
            xs += (xs.empty() ? "" : ",") + number(p.x);
            ys += (ys.empty() ? "" : ",") + number(p.y);
        }
        lines_[at + 14] = xs;
        lines_[at + 15] = ys;
        lines_[at + 17] = std::to_string(g);
        lines_[at + 18] = mirror ? "1" : "0";
        return *this;
    }
    // The empty slots left, the order line and a library of groups of the given width, each
    // drawing lines around its points in order.
    BlockLines& library(
        const std::vector<std::pair<double, std::vector<field_domains::BodyPoint>>>& groups) {
        while (slots_ < pair_layout::kBlockSlots) {
            record(-1, 0, 0);
        }
        lines_.push_back("0");  // the order line
        lines_.push_back(std::to_string(groups.size()));
        for (const auto& [width, points] : groups) {
            lines_.push_back("group");
            lines_.push_back("");
            lines_.push_back(number(width) + ",10,1,1,0,0");
            lines_.push_back("0");  // no rows of submerged volumes
            lines_.push_back(std::to_string(points.size()));
            for (const auto& p : points) lines_.push_back(number(p.x) + "," + number(p.y));
            lines_.push_back(std::to_string(points.size()));
            for (std::size_t k = 0; k < points.size(); ++k) {
                lines_.push_back(std::to_string(k + 1) + "," +
                                 std::to_string((k + 1) % points.size() + 1));
            }
        }
        return *this;
    }
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    // The lines of each of a record's two outline lists.
    static int layout_lists(int type) {
        return type == kBlockCaisson ? (pair_layout::kShapeValues + 9) / 10 : lists();
    }
    static int lists() { return (field_domains::record_lines(kBlockRectangle) - 13) / 2; }
    static std::string number(double v) { return std::to_string(v); }
    std::size_t record(int type, double x, double y) {
        const std::size_t at = lines_.size();
        lines_.resize(at + static_cast<std::size_t>(field_domains::record_lines(type)), "0");
        lines_[at] = std::to_string(type);
        lines_[at + 4] = number(x);
        lines_[at + 5] = number(y);
        ++slots_;
        return at;
    }
    std::vector<std::string> lines_;
    int slots_ = 0;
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

// The uplift and the wave's vertical component act on the base of the wall body, where it stands
// on what is beneath: a caisson's bottom on its mound (not the mound's, which reaches out under
// it as a berm), each of two caissons under one crown (not the crown over the gap between them),
// a caisson's whole bottom under a crown set back from its faces.
TEST(ActingPointRules, TheUpliftActsOnTheBaseWhereTheBodyStandsOnWhatIsBeneath) {
    using Spans = std::vector<field_domains::BodySpan>;
    const struct Design {
        const char* what;
        std::vector<std::string> lines;
        Spans base;
        const char* message_at;  // the bound in the refusal of an uplift at x = 20.5
    } designs[] = {
        {"caisson 5..15 on a mound 0..20",
         BlockLines().rectangle(5, -10, 10, 12).rectangle(0, -12, 20, 2).lines(),
         {{5, 15}},
         "5 以上 15 以下"},
        {"crown over caissons 5..10 and 12..17 on a mound",
         BlockLines()
             .rectangle(5, 2, 12, 2)
             .rectangle(5, -10, 5, 12)
             .rectangle(12, -10, 5, 12)
             .rectangle(0, -12, 20, 2)
             .lines(),
         {{5, 10}, {12, 17}},
         "5 以上 10 以下 または 12 以上 17 以下"},
        {"crown over caissons 5..10 and 12..17, no mound",
         BlockLines()
             .rectangle(5, 2, 12, 2)
             .rectangle(5, -10, 5, 12)
             .rectangle(12, -10, 5, 12)
             .lines(),
         {{5, 10}, {12, 17}},
         "5 以上 10 以下 または 12 以上 17 以下"},
        {"caisson 5..17 under a crown set back to 6..16",
         BlockLines().rectangle(6, 3, 10, 2).rectangle(5, -10, 12, 13).lines(),
         {{5, 17}},
         "5 以上 17 以下"},
        {"caisson 6..18 and crown on a sloped mound 3..21",
         BlockLines()
             .rectangle(6, -9, 12, 12.5)
             .rectangle(6, 3.5, 12, 2)
             .polygon({{3, -10.875}, {5, -9}, {19, -9}, {21, -10.125}})
             .lines(),
         {{6, 18}},
         "6 以上 18 以下"},
    };
    for (const Design& design : designs) {
        SCOPED_TRACE(design.what);
        const field_domains::BodyExtent body = field_domains::wall_body_extent(design.lines);
        ASSERT_EQ(body.bases.size(), design.base.size());
        for (std::size_t k = 0; k < design.base.size(); ++k) {
            EXPECT_EQ(body.bases[k].low, design.base[k].low);
            EXPECT_EQ(body.bases[k].high, design.base[k].high);
        }
        // Every x across the box, a metre apart, and the edges of the base: sound on the base
        // alone, for the uplift and for the vertical component alike.
        std::vector<double> xs;
        for (double x = -1; x <= 22; x += 0.5) xs.push_back(x);
        for (const auto& s : design.base) {
            xs.insert(xs.end(), {s.low, s.high, s.low - 0.001, s.high + 0.001});
        }
        for (const auto& [force_line, position_line, k] :
             {std::tuple{1, 4, 0}, std::tuple{6, 6, 1}}) {
            for (double x : xs) {
                Pairs d;
                d.WaveForces[0][0][wave_index(force_line, 0)] = 100;
                d.WaveForces[0][0][wave_index(position_line, k)] = x;
                std::vector<PlacedValue> placed;
                visit_acting_point_rules(d, body,
                                         [&](const PlacedValue& v) { placed.push_back(v); });
                ASSERT_EQ(placed.size(), 1u);
                const bool on_base = std::any_of(
                    design.base.begin(), design.base.end(),
                    [x](const auto& s) { return x >= s.low - 0.0005 && x <= s.high + 0.0005; });
                EXPECT_EQ(placed[0].sound(), on_base) << position_line << " at " << x;
            }
        }
        Pairs d;
        d.WaveForces[0][0][wave_index(1, 0)] = 100;
        d.WaveForces[0][0][wave_index(4, 0)] = 20.5;
        std::vector<PlacedValue> placed;
        visit_acting_point_rules(d, body, [&](const PlacedValue& v) { placed.push_back(v); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(
            placed_message(placed[0]),
            std::string("波力: 揚圧力の作用位置 潮位 1 ケース 1 (20.5) は 壁体の底面の範囲 X ") +
                design.message_at + " でなければなりません");
    }
}

// Where a design is drawn: mirrored about x = 0 or not, moved by `shift`, its polygons listed
// from their second vertex or not. None of it moves the base but with the design.
struct Placement {
    bool mirror;
    double shift;
    bool from_second;
    double x(double v) const { return (mirror ? -v : v) + shift; }
    BlockLines& rectangle(BlockLines& b, double x0, double y, double width, double height) const {
        return b.rectangle(mirror ? x(x0 + width) : x(x0), y, width, height);
    }
    BlockLines& polygon(BlockLines& b, std::vector<field_domains::BodyPoint> points) const {
        for (auto& p : points) p.x = x(p.x);
        if (from_second) std::rotate(points.begin(), points.begin() + 1, points.end());
        return b.polygon(points);
    }
};

// The level of the body's underside at x; NaN where it has none.
double underside_at(const field_domains::BodyExtent& body, double x) {
    for (const field_domains::BodyStrip& s : body.underside) {
        if (x < s.low || x > s.high) continue;
        return s.level_low + (x - s.low) / (s.high - s.low) * (s.level_high - s.level_low);
    }
    return std::nan("");
}

// The base is the body's underside strip by strip: in each strip of x the bottom of the lowest
// block of the body there, a mound left out, a block carried by another (a crown on a caisson)
// not. A shear key under a caisson or a slab under a crown is no base of its own: the block
// above stands on what is beneath beside it. A caisson's lower step, 1 m out for 1.5 m of height,
// is of the body; a mound reaching out 2 m or more for 2 m of height is beneath it.
TEST(ActingPointRules, TheBaseIsTheBodysUndersideStripByStrip) {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    struct Probe {
        double x;
        double level;  // of the underside; kNone: no base there, an uplift refused
    };
    const struct Design {
        const char* what;
        void (*draw)(BlockLines&, const Placement&);
        std::vector<Probe> probes;
    } designs[] = {
        {"a shear key 12..13, 0.5 deep, under a caisson 5..15 on a mound 0..20",
         [](BlockLines& b, const Placement& p) {
             p.rectangle(b, 5, -10, 10, 12);
             p.rectangle(b, 12, -10.5, 1, 0.5);
             p.rectangle(b, 0, -12, 20, 2);
         },
         {{11.333, -10},
          {12.5, -10.5},
          {5.5, -10},
          {14.9, -10},
          {4, kNone},
          {16, kNone},
          {4.9996, -10},
          {15.0004, -10},
          {4.999, kNone},
          {15.001, kNone}}},
        {"a stepped caisson, lower step 7..19 1.5 high, upper 8..18, on a mound 2..24",
         [](BlockLines& b, const Placement& p) {
             p.rectangle(b, 8, -8.5, 10, 10.5);
             p.rectangle(b, 7, -10, 12, 1.5);
             p.rectangle(b, 2, -12, 22, 2);
         },
         {{18.6, -10}, {7.5, -10}, {13, -10}, {6, kNone}, {19.0004, -10}, {19.001, kNone}}},
        {"a crown 4..18 over its caisson 5..17",
         [](BlockLines& b, const Placement& p) {
             p.rectangle(b, 5, -10, 12, 12);
             p.rectangle(b, 4, 2, 14, 2);
         },
         {{4.5, kNone}, {17.5, kNone}, {5.5, -10}, {16.5, -10}}},
        {"a crown 5..17 on a thinner slab 9..13 within its span",
         [](BlockLines& b, const Placement& p) {
             p.rectangle(b, 5, -8, 12, 2);
             p.rectangle(b, 9, -8.5, 4, 0.5);
         },
         {{7, -8}, {11, -8.5}, {16, -8}, {4.9, kNone}, {17.1, kNone}}},
        {"a caisson 6..18 on a sloped mound 3..21, a key 11.5..12.5 set into the mound",
         [](BlockLines& b, const Placement& p) {
             p.polygon(b, {{3, -10.875}, {5, -9}, {19, -9}, {21, -10.125}});
             p.rectangle(b, 6, -9, 12, 12.5);
             p.rectangle(b, 11.5, -9.5, 1, 0.5);
             p.rectangle(b, 6, 3.5, 12, 2);
         },
         {{11.333, -9}, {12, -9.5}, {17.9, -9}, {4, kNone}, {5.5, kNone}, {20, kNone}}},
    };
    const Placement placements[] = {
        {false, 0, false}, {true, 0, false}, {false, 20000, true}, {true, -20000, true}};
    for (const Design& design : designs) {
        for (const Placement& at : placements) {
            SCOPED_TRACE(::testing::Message() << design.what << (at.mirror ? ", mirrored" : "")
                                              << ", moved " << at.shift);
            BlockLines lines;
            design.draw(lines, at);
            const field_domains::BodyExtent body = field_domains::wall_body_extent(lines.lines());
            for (const Probe& probe : design.probes) {
                const double x = at.x(probe.x);
                // Past the base's ends by less than half a thousandth: held on it, no level.
                const bool within =
                    std::any_of(body.bases.begin(), body.bases.end(),
                                [x](const auto& s) { return x >= s.low && x <= s.high; });
                if (!std::isnan(probe.level) && within) {
                    EXPECT_NEAR(underside_at(body, x), probe.level, 1e-9) << probe.x;
                }
                for (const auto& [force_line, position_line, k] :
                     {std::tuple{1, 4, 0}, std::tuple{6, 6, 1}}) {
                    Pairs d;
                    d.WaveForces[0][0][wave_index(force_line, 0)] = 100;
                    d.WaveForces[0][0][wave_index(position_line, k)] = x;
                    std::vector<PlacedValue> placed;
                    visit_acting_point_rules(d, body,
                                             [&](const PlacedValue& v) { placed.push_back(v); });
                    ASSERT_EQ(placed.size(), 1u);
                    EXPECT_EQ(placed[0].sound(), !std::isnan(probe.level))
                        << position_line << " at " << probe.x;
                }
            }
        }
    }
}

// The refusal of a key's own uplift named the key alone; now the caisson's bottom.
TEST(ActingPointRules, AKeyUnderTheCaissonLeavesTheCaissonsBase) {
    const field_domains::BodyExtent body = field_domains::wall_body_extent(
        BlockLines().rectangle(5, -10, 10, 12).rectangle(12, -10.5, 1, 0.5).lines());
    Pairs d;
    d.WaveForces[0][0][wave_index(1, 0)] = 100;
    d.WaveForces[0][0][wave_index(4, 0)] = 16;
    std::vector<PlacedValue> placed;
    visit_acting_point_rules(d, body, [&](const PlacedValue& v) { placed.push_back(v); });
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed_message(placed[0]),
              "波力: 揚圧力の作用位置 潮位 1 ケース 1 (16) は 壁体の底面の範囲 X 5 以上 15 以下 "
              "でなければなりません");
}

// A named force may load the improved body beside the wall (a surcharge on its top), a level
// layer and a sloped one alike, on or inside them to the thousandth; not the water above them.
TEST(ActingPointRules, ANamedForceActsOnAnImprovedLayer) {
    const field_domains::BodyExtent body = field_domains::wall_body_extent(
        BlockLines()
            .rectangle(5, -10, 12, 13)
            .rectangle(0, -20, 22, 10, kBlockLevelLayer)
            .polygon({{0, -20}, {0, -24}, {22, -24}, {22, -21}}, kBlockSlopedLayer)
            .lines());
    const struct Case {
        double x, y;
        bool sound;
    } cases[] = {
        {1, -10, true},    {1, -10.0004, true},  {1, -9.9996, true},   {1, -9.999, false},
        {20, -15, true},   {22.0004, -15, true}, {22.001, -15, false}, {11, -23, true},
        {11, -20.5, true}, {21, -20.9, false},   {-0.001, -22, false}, {10, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        Pairs d;
        d.ExternalForces[0][0] = {100, 0, c.x, c.y};
        d.PageOption1 = 1;
        std::vector<PlacedPoint> placed;
        visit_named_force_rules(d, body, [&](const PlacedPoint& p) { placed.push_back(p); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].sound, c.sound);
    }
}

// Two blocks one above the other 0.9 m apart leave a wave nothing to act on between them.
field_domains::BodyExtent blocks_apart() {
    return field_domains::wall_body_extent(
        BlockLines().rectangle(0, -10, 10, 5).rectangle(0, -4.1, 10, 4).lines());
}

TEST(ActingPointRules, AGapOfLessThanAMetreIsNoBlock) {
    const field_domains::BodyExtent body = blocks_apart();
    ASSERT_EQ(body.levels.size(), 2u);
    for (const auto& [level, sound] : {std::pair{-4.5, false}, {-5.0, true}, {-4.1, true}}) {
        Pairs d;
        d.WaveForces[0][0][wave_index(0, 0)] = 500;
        d.WaveForces[0][0][wave_index(3, 0)] = level;
        std::vector<PlacedValue> placed;
        visit_acting_point_rules(d, body, [&](const PlacedValue& v) { placed.push_back(v); });
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].sound(), sound) << level;
    }
}

// A dynamic water pressure at a tide level that stands exactly at a block's bottom acts on it:
// the block is under the water by a span of no height.
TEST(ActingPointRules, ASpanOfNoHeightIsKept) {
    const field_domains::BodyExtent body = blocks_apart();
    Pairs seismic;
    seismic.CaseSkip[0] = {1, 1, 0, 1};
    seismic.TideLevelValue[0] = -4.1;
    seismic.WaveForces[0][2][wave_index(2, 0)] = 80;
    seismic.WaveForces[0][2][wave_index(5, 0)] = -4.1;
    std::vector<PlacedValue> dynamic;
    visit_acting_point_rules(seismic, body, [&](const PlacedValue& v) { dynamic.push_back(v); });
    ASSERT_EQ(dynamic.size(), 1u);
    EXPECT_TRUE(dynamic[0].sound());
    EXPECT_EQ(placed_spans(dynamic[0]), "壁体のブロックがある水面下の標高 -10～-5, -4.1～-4.1");
}

// A named external force acts at a point of the blocks that carry it: on or inside one of them,
// to the thousandth. The forces the programs add are the first of the group's count, in a group
// a studied case enters, where a force is given.
TEST(ActingPointRules, ANamedForceActsOnABlock) {
    const field_domains::BodyExtent body = field_domains::wall_body_extent(one_rectangle());
    const struct Case {
        const char* what;
        double vertical, horizontal, x, y;
        bool sound;
    } cases[] = {
        {"a vertical force beside the body", 100, 0, 2, 0, false},
        {"a horizontal force 52 m above the crest", 0, 100, 11, 50, false},
        {"on the crest", 24, 0, 12, -2, true},
        {"inside the body", 0, -30, 12, -6, true},
        {"half a thousandth off the face", 10, 10, 17.0005, -6, true},
        {"a thousandth off the face", 10, 10, 17.001, -6, false},
        {"under the base", 10, 0, 12, -10.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int g : {0, 1}) {
            Pairs d;
            d.CaseSkip[0] =
                g == 0 ? std::array<int, 4>{1, 0, 1, 1} : std::array<int, 4>{1, 1, 1, 0};
            d.ExternalForces[g][1] = {c.vertical, c.horizontal, c.x, c.y};
            (g == 0 ? d.PageOption1 : d.PageOption2) = 2;
            std::vector<PlacedPoint> placed;
            visit_named_force_rules(d, body, [&](const PlacedPoint& p) { placed.push_back(p); });
            ASSERT_EQ(placed.size(), 1u) << "the first force of the group is not given";
            EXPECT_EQ(placed[0].sound, c.sound);
            const int line = 93 + (3 * g + 1) * 5 + 3;
            EXPECT_EQ(placed[0].line, line);
            const std::string group = g == 0 ? "波圧時" : "地震時";
            EXPECT_EQ(placed[0].box_x, "設計条件 外力: " + group + " 2 X座標 (m)");
            EXPECT_EQ(placed[0].box_y, "設計条件 外力: " + group + " 2 Y座標 (m)");
            EXPECT_EQ(force_point_message(placed[0]),
                      placed[0].caption_x + " (" + field_domains::figure(c.x) + ")、Y (" +
                          field_domains::figure(c.y) +
                          ") は 壁体か改良体のブロックの内側か外形線上の点 でなければなりません");
        }
    }
    // Not added by the programs: beyond the group's count, no force given, no case of the group
    // studied.
    Pairs d;
    d.ExternalForces[0][1] = {100, 0, 2, 0};
    d.PageOption1 = 1;
    std::vector<PlacedPoint> placed;
    visit_named_force_rules(d, body, [&](const PlacedPoint& p) { placed.push_back(p); });
    d.PageOption1 = 2;
    d.ExternalForces[0][1] = {0, 0, 2, 0};
    visit_named_force_rules(d, body, [&](const PlacedPoint& p) { placed.push_back(p); });
    d.ExternalForces[1][0] = {100, 0, 2, 0};
    d.PageOption2 = 1;
    visit_named_force_rules(d, body, [&](const PlacedPoint& p) { placed.push_back(p); });
    EXPECT_TRUE(placed.empty());
}

// A caisson is its outer shape, footing and all: a point above its footing lies in the water.
TEST(ActingPointRules, ACaissonIsItsOuterShape) {
    const field_domains::BodyExtent body = field_domains::wall_body_extent(
        BlockLines()
            .caisson(3.5, -10, 10, 12, 1.5,
                     {{3.5, -10}, {3.5, -9}, {5, -9}, {5, 2}, {15, 2}, {15, -10}})
            .lines());
    ASSERT_TRUE(body.any);
    EXPECT_EQ(body.left, 3.5);
    EXPECT_EQ(body.right, 15);
    for (const auto& [x, y, sound] : {std::tuple{4.0, -5.0, false},
                                      {4.0, -9.0, true},
                                      {4.0, -9.5, true},
                                      {10.0, 0.0, true},
                                      {3.5, 2.0, false},
                                      {5.0, -5.0, true}}) {
        EXPECT_EQ(body.holds(x, y), sound) << x << ", " << y;
    }
}

// A point-group block is the shape its group's lines draw, placed at its origin and mirrored
// within the group's width, not the four corners its record holds: an L whose corner record is
// its first four points holds its base's far corner; an arch holds no point under it.
TEST(ActingPointRules, APointGroupBlockIsTheShapeItsGroupDraws) {
    const std::vector<field_domains::BodyPoint> ell = {{0, 0}, {0, 13.5}, {6, 13.5},
                                                       {6, 6}, {12, 6},   {12, 0}};
    const std::vector<field_domains::BodyPoint> arch = {{0, 0}, {0, 8}, {10, 8}, {10, 0},
                                                        {8, 0}, {8, 5}, {2, 5},  {2, 0}};
    const struct Case {
        const char* what;
        int group;
        bool mirror;
        double x, y;
        bool sound;
    } cases[] = {
        {"the L's far base corner", 0, false, 17, -10, true},
        {"the L's toe, on its top", 0, false, 14, -4, true},
        {"above the L's toe", 0, false, 14, -2, false},
        {"inside the L's upright", 0, false, 8, 0, true},
        {"the mirrored L's far base corner", 0, true, 5, -10, true},
        {"above the mirrored L's toe", 0, true, 8, -2, false},
        {"inside the mirrored L's upright", 0, true, 14, 0, true},
        {"under the arch", 1, false, 10, -8, false},
        {"in the arch's leg", 1, false, 6, -8, true},
        {"on the arch's soffit", 1, false, 10, -5, true},
        {"in the arch's crown", 1, false, 10, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& shape = c.group == 0 ? ell : arch;
        std::vector<field_domains::BodyPoint> corners;
        for (int j = 0; j < 4; ++j) {
            const auto& p = shape[static_cast<std::size_t>(j)];
            corners.push_back({5 + (c.mirror ? 12 - p.x : p.x), -10 + p.y});
        }
        if (c.mirror) std::reverse(corners.begin(), corners.end());
        const field_domains::BodyExtent body =
            field_domains::wall_body_extent(BlockLines()
                                                .group_block(c.group, 5, -10, c.mirror, corners)
                                                .library({{12, ell}, {10, arch}})
                                                .lines());
        ASSERT_TRUE(body.any);
        EXPECT_EQ(body.holds(c.x, c.y), c.sound);
        // The box around what the group draws.
        EXPECT_EQ(body.left, 5);
        EXPECT_EQ(body.right, c.group == 0 ? 17 : 15);
        EXPECT_EQ(body.crest, c.group == 0 ? 3.5 : -2);
    }
}

}  // namespace
}  // namespace kostra::design_rules
