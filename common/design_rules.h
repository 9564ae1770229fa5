#pragma once
// Values no breakwater can have: one set of rules for the front end's check before a run and for
// the console programs' readers of the calculation pair, so that neither side computes, and no
// check is judged, on a physically impossible section. Every number lies first in the domain of
// its field (common/field_domains.h); these rules add what the design's use of a value asks.
//   - unit weights not above 0 (water, wall blocks, improved-soil layers, bearing layer,
//     backfill layers);
//   - the improvement ratio of the tangent-circle type outside (0, 100] %;
//   - friction angles outside [0°, 90°) of a sandy bearing layer, outside (0°, 90°) of a sandy
//     backfill layer (no friction: no Coulomb failure wedge, the earth pressure divides by 0);
//   - seabed slopes of 90° or steeper either way (the earth-pressure coefficients divide by
//     cos β);
//   - a negative thickness of a level improved-soil layer, backfill layers without thickness (two
//     acting points at one level), negative sizes of rectangular blocks, of the improved width and
//     of the wall type's walls;
//   - coordinates and levels beyond ±100 km (a section is a few hundred metres across).
// The records of both sides hold these fields under the same names; each side says where a value
// sits (page and box, or file line) and how it reports it.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/block_types.h"
#include "common/field_domains.h"
#include "common/pair_layout.h"
#include "common/sides.h"

namespace kostra::design_rules {

// A rule: whether a value is sound (false for a value that is not a number, too) and, in words,
// what a sound value is. A rule that is a domain of the table (field_domains.h) takes it from
// there, words and all; a rule of its own tightens the domain of the fields it names.
struct Rule {
    bool (*sound)(double);
    const char* range;                              // UTF-8; nullptr: the domain's words
    const field_domains::Domain* domain = nullptr;  // the domain the rule is
};

// The largest magnitude of a coordinate or level (m).
inline constexpr double kCoordinateLimit = field_domains::kCoordinateLimit;

// A unit weight of a layer or block in use (0 stands for one not used).
inline constexpr Rule kUnitWeight{[](double v) { return v > 0; }, "0 より大きい値"};
inline constexpr Rule kSize{[](double v) { return field_domains::kSizeDomain.sound(v); }, nullptr,
                            &field_domains::kSizeDomain};
inline constexpr Rule kThickness = kSize;
// A wall of the wall type has a length: long walls of no length leave nothing to carry the body,
// short walls of none leave no wall type (their shear of 0.000 would pass). The smallest length
// is the thousandth the boxes show.
inline constexpr field_domains::Domain kWallLengthDomain{0.001, kCoordinateLimit, false,
                                                         false, nullptr,          "m"};
inline constexpr Rule kWallLength{[](double v) { return kWallLengthDomain.sound(v); }, nullptr,
                                  &kWallLengthDomain};
// A backfill layer lies between two acting points; at one level it is no layer.
inline constexpr field_domains::Domain kBackfillThicknessDomain{0,     kCoordinateLimit, true,
                                                                false, nullptr,          "m"};
inline constexpr Rule kBackfillThickness{[](double v) { return kBackfillThicknessDomain.sound(v); },
                                         nullptr, &kBackfillThicknessDomain};
// The ratio of the tangent-circle type, which alone uses it: 0 (not given) does not do.
inline constexpr Rule kImprovementRatio{[](double v) { return v > 0 && v <= 100; },
                                        "0 より大きく 100 以下 (%)"};
inline constexpr Rule kBearingFrictionAngle{
    [](double v) { return field_domains::kFrictionAngleDomain.sound(v); }, nullptr,
    &field_domains::kFrictionAngleDomain};
// A sandy backfill layer without friction has no Coulomb failure wedge: the failure angle and the
// earth-pressure coefficient divide by sin(φ - β - θ), which is 0 on level ground at rest.
inline constexpr Rule kSandyBackfillFrictionAngle{[](double v) { return v > 0 && v < 90; },
                                                  "0 より大きく 90 未満 (度)"};
inline constexpr Rule kSeabedSlope{[](double v) { return field_domains::kSlopeDomain.sound(v); },
                                   nullptr, &field_domains::kSlopeDomain};
inline constexpr Rule kCoordinate{
    [](double v) { return field_domains::kCoordinateDomain.sound(v); }, nullptr,
    &field_domains::kCoordinateDomain};
// The backfill layers of a side where a case is studied: the earth pressure needs one at least,
// and the closing row after the last leaves room for 14 (loadwork stops otherwise).
inline constexpr Rule kStudiedLayerCount{
    [](double v) { return v >= 1 && v <= pair_layout::kSoilRows - 1; },
    "1 以上 14 以下 (検討するケースがあるとき)"};

// One value under a rule. line: its line in the condition file at the current version (0 for a
// value the file derives); format: the display format of the box that shows it.
struct ConditionValue {
    std::string caption;  // "<page>: <box>", e.g. "設計条件: 水の単位体積重量"
    int line;
    double value;
    std::string_view format;
    const Rule& rule;
};

namespace detail {
// The line of field k (0 top level .. 5 friction angle) of soil row i of side s.
constexpr int soil_line(int s, int i, int k) {
    return pair_layout::kSoilFirstLine +
           (s * pair_layout::kSoilRows + i) * pair_layout::kSoilRowLines + k;
}
}  // namespace detail

// The design conditions (設計条件): water, the improvement ratio, the tide levels and the
// reference level of cohesion.
template <class Record, class Sink>
void visit_condition_rules(const Record& d, Sink&& sink) {
    // At the line of the field the table calls so.
    const auto value = [](const std::string& caption, double v, std::string_view format,
                          const Rule& rule) {
        return ConditionValue{caption, field_domains::condition_line(caption), v, format, rule};
    };
    sink(value("設計条件: 水の単位体積重量", d.WaterUnitWeight, "###0.000", kUnitWeight));
    if (d.ImprovementType == kImprovementTangentCircle)
        sink(value("設計条件: 改良率", d.ImprovementRatio, "###0.0", kImprovementRatio));
    static const char* const tides[4] = {"Ｈ．Ｗ．Ｌ", "Ｌ．Ｗ．Ｌ", "Ｈ．Ｈ．Ｗ．Ｌ", "任意潮位"};
    for (int t = 0; t < 4; ++t) {
        sink(value(std::string("設計条件: 潮位 ") + tides[t], d.TideLevelValue[t], "###0.000",
                   kCoordinate));
    }
    sink(value("設計条件: 粘着基準線の標高", d.CohesionBaseLevel, "###0.000", kCoordinate));
}

// The improved body's dimensions (改良体): the width B and, under the wall type, the walls.
template <class Record, class Sink>
void visit_body_rules(const Record& d, Sink&& sink) {
    constexpr int first = pair_layout::kBodyDimensionFirstLine;
    sink(ConditionValue{"改良体: 改良幅 Ｂ", first + 2, d.BodyWidth, "###0.000", kSize});
    if (d.ImprovementType != kImprovementWall) return;
    const std::string wall = "改良体: 壁式の諸元 ";
    sink(ConditionValue{wall + "短壁 Ｌｓ", first + 5, d.ShortWallLs, "###0.000", kWallLength});
    sink(ConditionValue{wall + "短壁 Ｄｓ", first + 4, d.ShortWallDs, "###0.000", kSize});
    sink(ConditionValue{wall + "長壁 Ｌｌ", first + 8, d.LongWallLl, "###0.000", kSize});
    sink(ConditionValue{wall + "長壁 Ｂｌ１", first + 9, d.LongWallBl1, "###0.000", kSize});
    sink(ConditionValue{wall + "長壁 Ｂｌ２", first + 10, d.LongWallBl2, "###0.000", kSize});
    sink(ConditionValue{wall + "Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２）", first + 6, d.BodyBs, "###0.000",
                        kSize});
    sink(ConditionValue{wall + "Ｄｌ＝改良高－Ｄｓ", first + 7, d.LongWallDl, "###0.000", kSize});
}

// The ground: seabed slopes (海底面), the bearing layer (支持層) and the backfill layers
// (土圧作用) of each side, layers[s] of them in use.
template <class Record, class Sink>
void visit_ground_rules(const Record& d, const std::array<int, 2>& layers, Sink&& sink) {
    constexpr int bearing = pair_layout::kBearingFirstLine;
    sink(ConditionValue{"海底面: 港内側傾斜角", bearing + 3, seabed_slope(d, kHarbourSide),
                        "###0.0", kSeabedSlope});
    sink(ConditionValue{"海底面: 港外側傾斜角", bearing + 4, seabed_slope(d, kSeaSide), "###0.0",
                        kSeabedSlope});
    sink(ConditionValue{"支持層: 単位体積重量 水中", bearing + 6, d.BearingUnitWeight, "###0.000",
                        kUnitWeight});
    if (d.BearingKind == 0) {
        sink(ConditionValue{"支持層: φ", bearing + 10, d.BearingPhi, "###0.000",
                            kBearingFrictionAngle});
    }
    static const char* const sides[2] = {"港外", "港内"};
    for (int s = 0; s < 2; ++s) {
        // At most kSoilRows - 1 layers: the row after the last closes it.
        for (int i = 0; i < layers[s] && i + 1 < pair_layout::kSoilRows; ++i) {
            const auto& row = d.SoilRows[s][i];
            const std::string where =
                std::string("土圧作用: 背面土層 ") + sides[s] + " 層 " + std::to_string(i + 1);
            using detail::soil_line;
            if (row.Kind == 0) {
                sink(ConditionValue{where + " 内部摩擦角", soil_line(s, i, 5), row.FrictionAngle,
                                    "###0.00", kSandyBackfillFrictionAngle});
            }
            sink(ConditionValue{where + " 単位体積重量 空中", soil_line(s, i, 2), row.UnitWeightAir,
                                "###0.000", kUnitWeight});
            sink(ConditionValue{where + " 単位体積重量 水中", soil_line(s, i, 3),
                                row.UnitWeightSubmerged, "###0.000", kUnitWeight});
            sink(ConditionValue{where + " 上限", soil_line(s, i, 0), row.TopLevel, "###0.000",
                                kCoordinate});
            // A layer reaches down to the top of the next row (the programs' closing row after
            // the last layer): the level of the next acting point.
            sink(ConditionValue{where + " 層厚", soil_line(s, i + 1, 0),
                                row.TopLevel - d.SoilRows[s][i + 1].TopLevel, "###0.000",
                                kBackfillThickness});
        }
    }
}

// Where a value of a block record sits: the head's origin or unit-weight line, or point `point`
// of the outline's X or Y list.
enum class BlockField { kOriginX, kOriginY, kWeights, kOutlineX, kOutlineY };

struct BlockValue {
    std::string caption;  // e.g. "単位体積重量 飽和", "頂点 3 X"
    BlockField field;
    int point;
    double value;
    std::string_view format;
    const Rule& rule;
};

// One block slot of a type the front end edits (polygons and rectangles of the superstructure,
// improved-soil layers); `block` holds the outline record's fields: the origin, the three unit
// weights, the point count and the outline lists relative to the origin (rectangles and level
// layers keep their width and height in point 0).
template <class Outline, class Sink>
void visit_block_rules(int type, const Outline& block, Sink&& sink) {
    if (type != kBlockPolygon && type != kBlockRectangle && !is_improved_layer(type)) return;
    sink(BlockValue{"単位体積重量 飽和", BlockField::kWeights, 0, block.SaturatedUnitWeight,
                    "###0.000", kUnitWeight});
    sink(BlockValue{"単位体積重量 湿潤", BlockField::kWeights, 0, block.WetUnitWeight, "###0.000",
                    kUnitWeight});
    sink(BlockValue{"単位体積重量 水中", BlockField::kWeights, 0, block.SubmergedUnitWeight,
                    "###0.000", kUnitWeight});
    sink(BlockValue{"原点 X", BlockField::kOriginX, 0, block.OriginX, "###0.000", kCoordinate});
    sink(BlockValue{"原点 Y", BlockField::kOriginY, 0, block.OriginY, "###0.000", kCoordinate});
    const auto& x = block.OutlineX;
    const auto& y = block.OutlineY;
    switch (type) {
        case kBlockRectangle:
            sink(BlockValue{"ﾌﾞﾛｯｸ寸法 横断方向", BlockField::kOutlineX, 0, x[0], "###0.000",
                            kSize});
            sink(BlockValue{"ﾌﾞﾛｯｸ寸法 高さ方向", BlockField::kOutlineY, 0, y[0], "###0.000",
                            kSize});
            break;
        case kBlockLevelLayer:
            sink(BlockValue{"層厚", BlockField::kOutlineY, 0, y[0], "###0.000", kThickness});
            break;
        default: {
            const int n = block.PointCount < static_cast<int>(x.size())
                              ? block.PointCount
                              : static_cast<int>(x.size());
            for (int j = 0; j < n; ++j) {
                const std::string vertex = "頂点 " + std::to_string(j + 1);
                sink(BlockValue{vertex + " X", BlockField::kOutlineX, j, block.OriginX + x[j],
                                "###0.000", kCoordinate});
                sink(BlockValue{vertex + " Y", BlockField::kOutlineY, j, block.OriginY + y[j],
                                "###0.000", kCoordinate});
            }
        }
    }
}

// An acting point bound to the part of the wall body it acts on: sound within one of the spans
// (the edges included).
struct PlacedValue {
    // The condition file's caption, e.g. "波力: 揚圧力の作用位置 潮位 1 ケース 1".
    std::string caption;
    int line;
    double value;
    double low;  // the lowest and the highest sound value
    double high;
    std::string span;  // what the spans are, e.g. "壁体の底面の範囲 X "
    std::vector<field_domains::BodySpan> spans;
    // How far past a span's end a value is held on it.
    double slack = kArithmeticNoise;
    bool sound() const {
        return std::any_of(spans.begin(), spans.end(), [this](const field_domains::BodySpan& s) {
            return value >= s.low - slack && value <= s.high + slack;
        });
    }
};

// The check point of tide level t and load case c, where the wall body's load enters the ground
// below it: sound inside or on the outline of one of the body's blocks.
struct PlacedPoint {
    std::string caption_x;  // the condition file's captions, "上部工: 検討点 X 潮位 1 ケース 1"
    std::string caption_y;
    std::string box_x;  // the superstructure page's boxes that the record repeats
    std::string box_y;
    int line;  // the line of X; Y's follows
    double x;
    double y;
    bool sound;
};

namespace detail {
// Value k of line `line` (0 .. 6) of a wave-force record: the front end keeps the seven lines in
// 28 slots, the programs the values one after the other.
template <class Wave>
double wave_value(const Wave& w, int line, int k) {
    if constexpr (std::tuple_size_v<Wave> == pair_layout::kWaveValues) {
        int at = k;
        for (int l = 0; l < line; ++l) at += pair_layout::kWaveLineCount[l];
        return w[static_cast<std::size_t>(at)];
    } else {
        return w[static_cast<std::size_t>(pair_layout::kWaveLineStart[line] + k)];
    }
}

// The caption of value k of a condition-file line.
std::string condition_caption(int line, int k);
// The name of the page's box that shows value k of a condition-file line; empty for none.
std::string condition_box(int line, int k);

// The parts of the spans within [low, high]; none there: [low, high] itself, which holds no
// sound value where low > high.
std::vector<field_domains::BodySpan> spans_within(const std::vector<field_domains::BodySpan>& spans,
                                                  double low, double high);
}  // namespace detail

template <class Record>
PlacedPoint check_point(const Record& d, const field_domains::BodyExtent& body, int t, int c) {
    const int line = pair_layout::kBodyReactionFirstLine +
                     (t * pair_layout::kLoadCases + c) * pair_layout::kBodyReactionValues;
    // The page stores its harbour-side point into cases 0 and 2, its sea-side one into 1 and 3;
    // the records of tide level 0, cases 0 and 1, are the ones its boxes show.
    const int shown =
        pair_layout::kBodyReactionFirstLine + c % 2 * pair_layout::kBodyReactionValues;
    const auto& r = d.BodyReactions[t][c];
    const double x = static_cast<double>(r[0]), y = static_cast<double>(r[1]);
    return {detail::condition_caption(line, 0),
            detail::condition_caption(line + 1, 0),
            detail::condition_box(shown, 0),
            detail::condition_box(shown + 1, 0),
            line,
            x,
            y,
            body.holds(x, y)};
}

// The acting points of the forces a studied case enters, where a force is given, on the blocks
// that carry it: the wave pressure acts on the body's face at a level where a block stands,
// between the base and the crest, the uplift and the vertical component of the wave on its base
// (the spans of x under the blocks that stand on what is beneath: the improved body, or a mound
// carrying the body), the dynamic water pressure on its face under the water, at a level where
// a block stands between the base and the tide level.
template <class Record, class Sink>
void visit_acting_point_rules(const Record& d, const field_domains::BodyExtent& body, Sink&& sink) {
    if (!body.any) return;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.TideSkip[t] != 0 || d.CaseSkip[t][c] != 0) continue;
            const auto& w = d.WaveForces[t][c];
            const int first =
                pair_layout::kWaveForceFirstLine + (t * 4 + c) * pair_layout::kWaveLines;
            // (force line, force value, position line, position value, the blocks' spans, low,
            // high, the words for the whole of [low, high] and for the parts where blocks stand)
            const auto bound = [&](int fl, int fk, int pl, int pk,
                                   const std::vector<field_domains::BodySpan>& blocks, double low,
                                   double high, const char* one, const char* several,
                                   double slack = kArithmeticNoise) {
                if (detail::wave_value(w, fl, fk) == 0) return;
                std::vector<field_domains::BodySpan> spans =
                    detail::spans_within(blocks, low, high);
                const double lowest = spans.front().low, highest = spans.back().high;
                sink(PlacedValue{
                    detail::condition_caption(first + pl, pk), first + pl,
                    detail::wave_value(w, pl, pk), lowest, highest,
                    spans.size() == 1 && lowest == low && highest == high ? one : several,
                    std::move(spans), slack});
            };
            if (c < 2) {
                bound(0, 0, 3, 0, body.levels, body.base, body.crest,
                      "壁体の底面から天端までの標高 ", "壁体のブロックがある標高 ");
                // The base is where the body stands on what is beneath, spans and all; its ends
                // are held as the blocks' outlines are, to the thousandth.
                const double left = body.bases.front().low, right = body.bases.back().high;
                const double held = kHalfThousandth + kArithmeticNoise;
                bound(1, 0, 4, 0, body.bases, left, right, "壁体の底面の範囲 X ",
                      "壁体の底面の範囲 X ", held);
                bound(6, 0, 6, 1, body.bases, left, right, "壁体の底面の範囲 X ",
                      "壁体の底面の範囲 X ", held);
            } else {
                bound(2, 0, 5, 0, body.levels, body.base, d.TideLevelValue[t],
                      "壁体の底面から水位までの標高 ", "壁体のブロックがある水面下の標高 ");
            }
        }
    }
}

// The named external force i of group g (0 the wave cases, 1 the seismic ones) at its acting
// point (X, Y): sound on or inside one of the blocks that carry it, of the wall body or of the
// improved body under it (a surcharge on the improved top beside the wall).
template <class Record>
PlacedPoint named_force_point(const Record& d, const field_domains::BodyExtent& body, int g,
                              int i) {
    const int line = pair_layout::kExternalForceFirstLine +
                     (g * pair_layout::kForcesPerGroup + i) * pair_layout::kForceLines + 3;
    const auto& f = d.ExternalForces[g][i];
    const double x = static_cast<double>(f.X), y = static_cast<double>(f.Y);
    return {detail::condition_caption(line, 0),
            detail::condition_caption(line + 1, 0),
            detail::condition_box(line, 0),
            detail::condition_box(line + 1, 0),
            line,
            x,
            y,
            body.carries(x, y)};
}

// The named external forces the programs add to a studied case (the first ones of its group,
// as many as the group's count), where a force is given: each acts at a point of the blocks
// that carry it, on or inside one of them (the point itself, not its line of action).
template <class Record, class Sink>
void visit_named_force_rules(const Record& d, const field_domains::BodyExtent& body, Sink&& sink) {
    if (!body.any) return;
    for (int g = 0; g < 2; ++g) {
        bool studied = false;
        for (int t = 0; t < 4; ++t) {
            for (int c = 2 * g; c < 2 * g + 2; ++c)
                studied = studied || (d.TideSkip[t] == 0 && d.CaseSkip[t][c] == 0);
        }
        if (!studied) continue;
        const int count = static_cast<int>(g == 0 ? d.PageOption1 : d.PageOption2);
        for (int i = 0; i < std::min(count, pair_layout::kForcesPerGroup); ++i) {
            const auto& f = d.ExternalForces[g][i];
            if (f.VerticalForce == 0 && f.HorizontalForce == 0) continue;
            sink(named_force_point(d, body, g, i));
        }
    }
}

// The check points of the studied cases. Under the |e| rule q1 may stand at the heel, whose band
// the opposite case's check point locates: where that case is studied its point is bound here,
// where it is not the shear check of the case that uses it cannot be computed (INWORK).
template <class Record, class Sink>
void visit_check_point_rules(const Record& d, const field_domains::BodyExtent& body, Sink&& sink) {
    if (!body.any) return;
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.TideSkip[t] != 0 || d.CaseSkip[t][c] != 0) continue;
            sink(check_point(d, body, t, c));
        }
    }
}

// A design whose wall body has no block: the loads act on no body and earn no verdict.
inline constexpr const char* kNoWallBody = "上部工: 壁体のブロックがありません";

// The highest tide level of a tide a run studies (a case of it studied); -inf for none.
template <class Record>
double studied_water(const Record& d) {
    double water = -std::numeric_limits<double>::infinity();
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.TideSkip[t] == 0 && d.CaseSkip[t][c] == 0)
                water = std::max(water, static_cast<double>(d.TideLevelValue[t]));
        }
    }
    return water;
}

// "<caption> (<value>) は <span><low> 以上 <high> 以下 でなければなりません", the spans joined by
// "または".
std::string placed_message(const PlacedValue& v);
// The spans as the front end names them: "<span><low>～<high>", joined by ", ".
std::string placed_spans(const PlacedValue& v);

// "<caption X> (<x>)、Y (<y>) は 壁体のブロックの内側か外形線上の点 でなければなりません".
std::string point_message(const PlacedPoint& p);
// Why a check point is refused, as the front end says it.
inline constexpr const char* kPointOffBody = "壁体のどのブロックの内側にも外形線上にもない";
// "<caption X> (<x>)、Y (<y>) は 壁体か改良体のブロックの内側か外形線上の点 でなければなりません".
std::string force_point_message(const PlacedPoint& p);
// Why a named force's acting point is refused, as the front end says it.
inline constexpr const char* kForceOffBlocks =
    "壁体と改良体のどのブロックの内側にも外形線上にもない";

// The message of the console readers: "<caption> (<value>) は <range> でなければなりません".
std::string rule_message(std::string_view caption, double value, const Rule& rule);

// The wall type's derived figures against their sources (field_domains::derived_bs_holds,
// derived_dl_holds), each figure as the file writes it: what a reader of the pair says of a Bs
// or a Dl that does not agree.
std::string derived_bs_message(double bs, double b, double bl1, double bl2);
std::string derived_dl_message(double dl, double layers_height, double ds);

}  // namespace kostra::design_rules
