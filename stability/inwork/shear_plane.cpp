#include "stability/inwork/shear_plane.h"

#include <algorithm>
#include <cmath>

#include "common/cp932.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/reaction_edge.h"
#include "stability/inwork/inwork.h"
#include "stability/inwork/pull_out.h"
#include "workcommon/geometry.h"
#include "workcommon/improved_top.h"
#include "workcommon/level_band.h"
#include "workcommon/rounding.h"
#include "workcommon/section_geometry.h"
#include "workcommon/wall_shares.h"

namespace kostra {

namespace {

// The toe side of the improved body as it lies: the band reaches from its plane to here, however
// the body is stepped beneath its top.
double band_toe(const InworkRun& run) {
    const ImprovedBody body = improved_body(run.ctx.blocks);
    return body.empty() ? 0.0 : body.toe_edge(toe_on_right(run.pair));
}

// Inner edge of the band: the shear plane.
double inner_edge(const InworkRun& run) {
    const double l = band_toe(run);
    const double d = run.shear.BandWidth;
    return round3(toe_on_right(run.pair) ? l - d : l + d);
}

struct Outline {
    std::vector<double> x, y;
    std::size_t size() const { return x.size(); }
};

// The polygon of a type 0 or 6 slot clipped to the band. For the wall type the ends of the
// clipped segments on the inner edge are counted; one start and one end there give the height
// of the slot at the plane.
struct PolygonBand {
    Outline outline;
    int starts_on_edge = 0, ends_on_edge = 0;
    double start_level = 0, end_level = 0;
};

PolygonBand polygon_band(const InworkRun& run, const InputBlock& b) {
    PolygonBand band;
    const int n = b.PointCount;
    if (n <= 0) return band;
    const double edge = inner_edge(run);
    auto point = [&](int j) {
        j %= n;
        return Point2D{round3(b.OriginX + b.OutlineX[j]), round3(b.OriginY + b.OutlineY[j])};
    };
    Point2D prev = point(0);
    auto& o = band.outline;
    for (int j = 1; j <= n; ++j) {
        const Point2D cur = point(j);
        double x1 = prev.x, y1 = prev.y, x2 = cur.x, y2 = cur.y;
        if (clip_segment_to_shear_band(run, x1, y1, x2, y2) >= 0) {
            if (o.size() == 0 || o.x.back() != x1 || o.y.back() != y1) {
                o.x.push_back(x1);
                o.y.push_back(y1);
            }
            o.x.push_back(x2);
            o.y.push_back(y2);
            if (std::fabs(x1 - edge) < kSameLevel) {
                ++band.starts_on_edge;
                band.start_level = y1;
            }
            if (std::fabs(x2 - edge) < kSameLevel) {
                ++band.ends_on_edge;
                band.end_level = y2;
            }
        }
        prev = cur;
    }
    if (o.size() < 3) band.outline = {};
    return band;
}

bool polygon_term(const PolygonBand& band, const InputBlock& b, OverburdenTerm& term) {
    if (band.outline.size() < 3 || band.starts_on_edge != 1 || band.ends_on_edge != 1) return false;
    term = {b.SubmergedUnitWeight, std::fabs(band.start_level - band.end_level)};
    return true;
}

// A rectangle clipped to the band; moved_inner tells whether its side was moved onto the inner
// edge, i.e. the block reaches across the shear plane. With rounded bounds for the short-wall
// parts.
std::optional<Outline> rectangle_band(const InworkRun& run, double x0, double y0, double x1,
                                      double y1, bool rounded_bounds, bool* moved_inner) {
    const double l = band_toe(run);
    const double d = run.shear.BandWidth;
    double lo = l - d, hi = l;
    if (!toe_on_right(run.pair)) {
        lo = l;
        hi = l + d;
    }
    if (rounded_bounds) {
        lo = round3(lo);
        hi = round3(hi);
    }
    // Sides and bounds are compared as held, to the thousandth: a side on a bound touches it and
    // has nothing across it, whichever side of the body the band lies on.
    if (!(round3(lo) < round3(x1) && round3(x0) < round3(hi))) return std::nullopt;
    bool moved = false;
    if (toe_on_right(run.pair)) {
        if (x1 > hi) x1 = hi;
        if (x0 < lo) {
            moved = round3(x0) < round3(lo);
            x0 = lo;
        }
    } else {
        if (x0 < lo) x0 = lo;
        if (x1 > hi) {
            moved = round3(x1) > round3(hi);
            x1 = hi;
        }
    }
    if (!(x0 < x1)) return std::nullopt;
    if (moved_inner) *moved_inner = moved;
    return Outline{{x0, x0, x1, x1}, {y0, y1, y1, y0}};
}

void add_term(std::vector<OverburdenTerm>& terms, double& sum, OverburdenTerm t) {
    terms.push_back(t);
    sum += t.unit_weight * t.thickness;
}

// The sum of the printed terms rounded once, as the bearing page sums the same terms; `total`
// takes the rounded figure.
std::string one_line(const std::vector<OverburdenTerm>& terms, double& total) {
    total = round3(total);
    return format_overburden_sum(terms, total, OverburdenLayout::kOneLine)[0];
}

void divide_and_weigh(InworkRun& run, int slot, const Outline& o, BandWeightMode mode,
                      CheckPrintData& out) {
    BlockDivision division;
    require_block_division(run.ctx, o.x, o.y, division,
                           "ブロック " + std::to_string(slot + 1) + "「" +
                               cp932_to_utf8_lenient(run.ctx.blocks.InputBlocks[slot].Name) + "」");
    write_effective_weight_lines(run, slot, division, mode, out);
    run.shear.BandWeight += round3(run.shear.BlockBandWeight[slot]);
}

// Short-wall bottom level: the design's wall reference level, to the thousandth; none without
// a level layer.
std::optional<double> short_wall_bottom(const InworkRun& run) {
    return wall_reference_level_held(run.ctx.blocks, run.cond().ShortWallDs);
}

// The short walls reach down through a layer whose top stands above their bottom; without a
// bottom they reach through every layer.
bool above_short_wall_bottom(const std::optional<double>& bottom, double level) {
    return !bottom || level > *bottom;
}

// The short walls' part of a layer starts at its bottom or theirs, the higher.
double short_wall_start(const std::optional<double>& bottom, double layer_bottom) {
    return above_short_wall_bottom(bottom, layer_bottom) ? round3(layer_bottom) : round3(*bottom);
}

}  // namespace

double improved_top_level(const BlockInput& blocks) {
    const ImprovedBody body = improved_body(blocks);
    return body.empty() ? 0.0 : body.top_level;
}

DispersionAngle dispersion_angle(const InworkRun& run) {
    return {run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase][kReactionSpreadAngle]};
}

void set_shear_angle(InworkRun& run) {
    const auto& rec = run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase];
    run.shear.CheckPointX = rec[kReactionCheckPointX];
    run.shear.CheckPointY = rec[kReactionCheckPointY];
    run.shear.SpreadAngle = dispersion_angle(run).held_radians();
    run.shear.Spread = dispersion_angle(run);
}

double spread_body_reaction(InworkRun& run) {
    set_shear_angle(run);
    const auto& rec = run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase];
    const double b = rec[kReactionWidth], q = rec[kReactionGround], yp = rec[kReactionCheckPointY];
    const double top = improved_top_level(run.ctx.blocks);
    // Where the spread adds nothing at the printed precision, B' is b as entered: q' stays q.
    const double widen = dispersion_angle(run).widening() * (yp - top);
    const double spread = round3(widen) == 0 ? b : round3(widen + b);
    // The load spreads no wider than the body that carries it.
    const double body = run.result.ResultTail[kTailBodyWidth];
    auto& s = run.shear;
    s.SpreadTaken = spread > body ? body : spread;
    s.SpreadReaction = s.SpreadTaken > 0 ? round3(b / s.SpreadTaken * q) : 0.0;
    return spread;
}

std::string angle_fault(const InworkRun& run) {
    const DispersionAngle a = dispersion_angle(run);
    if (a.spreads_down()) return {};
    return "分散角 α = " + format("%.3f", a.typed()) + "° が 90° 以上で荷重が下方に分散しないため";
}

std::string spread_fault(const InworkRun& run, double spread) {
    if (auto angle = angle_fault(run); !angle.empty()) return angle;
    const auto& rec = run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase];
    if (!(rec[kReactionWidth] > 0))
        return "本体工の地盤反力の分布幅 b が " + format("%.3f", rec[kReactionWidth]) +
               "（与えられていない）のため";
    if (!(spread > 0)) return "分散幅 B' = " + format("%.3f", spread) + " m が 0 以下のため";
    const double body = run.result.ResultTail[kTailBodyWidth];
    if (!(body > 0)) return "改良体の幅 B = " + format("%.3f", body) + " m が 0 以下のため";
    return {};
}

namespace {

// The check point's offsets from the toe-side edge (a) and from the top (b) of the improved
// soil, and the width of the band the spread load leaves beside the shear plane; gives the top.
double locate_band(InworkRun& run, double& a, double& b) {
    auto& s = run.shear;
    const LevelBand band = locate_level_band(run.ctx.blocks, {s.CheckPointX, s.CheckPointY},
                                             s.Spread.from_vertical(), toe_on_right(run.pair));
    a = band.a;
    b = band.b;
    s.BandWidth = band.band;
    return band.top;
}

}  // namespace

void locate_shear_plane(InworkRun& run, double& a, double& b) {
    const double top = locate_band(run, a, b);
    auto& s = run.shear;
    s.PlaneHeight = round3(top - run.cond().BodyBottomLevels[run.pair.LoadCase]);
}

double locate_shear_plane_wall(InworkRun& run, double& a, double& b) {
    const double top = locate_band(run, a, b);
    auto& s = run.shear;
    double rl = 0, rs = 0;
    wall_shares(run.cond(), rl, rs);
    const double depth = top - run.cond().BodyBottomLevels[run.pair.LoadCase];
    // The long walls reach the toe level, the short walls stop LongWallDl higher.
    s.WallDepth = depth;
    s.PlaneHeight = round3(depth * rl + (depth - run.cond().LongWallDl) * rs);
    return top;
}

int locate_shear_plane_sloped(InworkRun& run, double& x, double& y, double* corner_level) {
    const std::vector<Point2D> top = improved_top_outline(run.ctx.blocks);
    if (is_level_top(top)) return -1;
    auto& s = run.shear;
    const int load_case = run.pair.LoadCase;
    const TopCrossing c =
        cross_spread_line(top, {s.CheckPointX, s.CheckPointY}, s.Spread.from_vertical(),
                          toe_on_right(run.pair), run.cond().BodyBottomLevels[load_case]);
    switch (c.kind) {
        case TopCrossing::kMissesTop:
            s.BandWidth = 0;
            s.PlaneHeight = 0;
            x = c.top_fall;
            y = c.spread_fall;
            return kSpreadMissesTop;
        case TopCrossing::kPassesCorner:
            s.BandWidth = 0;
            s.PlaneHeight = 0;
            x = c.x;
            y = c.y;
            if (corner_level) *corner_level = c.toe_corner.y;
            return kSpreadPassesCorner;
        case TopCrossing::kCrossed:
            break;
    }
    x = c.x;
    y = c.y;
    // The band reaches from its plane to the toe side of the body as it lies, which a body
    // stepped under its top's corner lies beyond: it is weighed there and loaded there.
    const double toe = band_toe(run);
    s.BandWidth = round3(toe_on_right(run.pair) ? toe - c.x : c.x - toe);
    s.PlaneHeight = round3(c.y - run.cond().BodyBottomLevels[load_case]);
    return 0;
}

int clip_segment_to_shear_band(const InworkRun& run, double& x1, double& y1, double& x2,
                               double& y2) {
    const double l = band_toe(run);
    const double lb = run.cond().BodyBottomLevels[run.pair.LoadCase];
    const double d = run.shear.BandWidth;
    const double xa = round3(toe_on_right(run.pair) ? l - d : l);
    const double xb = round3(toe_on_right(run.pair) ? l : l + d);
    // The band reaches without limit above and below the body's bottom (m).
    constexpr double kBandReach = 100000;
    const double ya = round3(lb - kBandReach), yb = round3(lb + kBandReach);
    auto outside = [&](double x, double y) { return x >= xb || x <= xa || y >= yb || y <= ya; };
    const bool out1 = outside(x1, y1), out2 = outside(x2, y2);
    if (!out1 && !out2) return 0;

    std::vector<Point2D> hits;
    double xi, yi;
    if (intersect_segments({x1, y1}, {x2, y2}, {xa, ya}, {xa, yb}, xi, yi) == 0)
        hits.push_back({xi, yi});
    if (intersect_segments({x1, y1}, {x2, y2}, {xb, yb}, {xb, ya}, xi, yi) == 0)
        hits.push_back({xi, yi});
    if (hits.empty()) return -1;
    if (hits.size() == 2 && out1 && out2) {
        const Point2D first = x1 <= x2 ? hits[0] : hits[1];
        const Point2D second = x1 <= x2 ? hits[1] : hits[0];
        x1 = round3(first.x);
        y1 = round3(first.y);
        x2 = round3(second.x);
        y2 = round3(second.y);
        return 3;
    }
    if (hits.size() == 1 && out1 && out2) return -1;
    if (out1) {
        x1 = round3(hits[0].x);
        y1 = round3(hits[0].y);
        return 1;
    }
    x2 = round3(hits[0].x);
    y2 = round3(hits[0].y);
    return 2;
}

void write_effective_weight_lines(InworkRun& run, int slot, const BlockDivision& division,
                                  BandWeightMode mode, CheckPrintData& out) {
    const InputBlock& b = run.ctx.blocks.InputBlocks[slot];
    const double gamma = b.SubmergedUnitWeight;
    double rl = 0, rs = 0;
    wall_shares(run.cond(), rl, rs);
    const bool wall = run.cond().ImprovementType == kImprovementWall;
    double& sum = run.shear.BlockBandWeight[slot];
    sum = 0;
    for (int k = 0; k < division.PieceCount(); ++k) {
        const double wk = division.PieceBase[k], hk = division.PieceHeight[k];
        out.form("QVX_BW01.PFM");
        if (k == 0 && mode != kShortWallShare) out.text(0, b.Name);
        double pk;
        if (division.PieceKind[k] == kPieceTriangle) {
            out.line("01  1/2x");
            pk = round3(wk * hk * 0.5 * gamma);
        } else {
            out.line("01      ");
            pk = round3(wk * hk * 1.0 * gamma);
        }
        out.text(2, input_figure(wk, 6, 3));
        out.text(3, input_figure(hk, 6, 3));
        out.text(4, input_figure(gamma, 6, 3));
        if (wall && mode != kWholeWeight) {
            const double share = mode == kLongWallShare ? rl : rs;
            pk = round3(pk * share);
            out.text(5, to_cp932("× ") + format("%5.3lf", share));
        }
        out.field(6, "%9.3lf", pk);
        sum += pk;
    }
}

void weigh_shear_band(InworkRun& run, CheckPrintData& out) {
    auto& s = run.shear;
    s.BandWeight = 0;
    s.BlockBandWeight.fill(0);
    for (int slot = 0; slot < kBlockSlots; ++slot) {
        const InputBlock& b = run.ctx.blocks.InputBlocks[slot];
        if (!is_used_block(b.BlockType)) continue;
        std::optional<Outline> o;
        if (b.BlockType == kBlockPolygon || b.BlockType == kBlockSlopedLayer) {
            Outline band = polygon_band(run, b).outline;
            if (band.size() >= 3 && band.x.back() == band.x.front() &&
                band.y.back() == band.y.front()) {
                band.x.pop_back();
                band.y.pop_back();
            }
            if (band.size() >= 3) o = band;
        } else if (b.BlockType == kBlockRectangle || b.BlockType == kBlockLevelLayer) {
            o = rectangle_band(run, b.OriginX, b.OriginY, b.OriginX + b.OutlineX[0],
                               b.OriginY + b.OutlineY[0], false, nullptr);
        }
        if (o) divide_and_weigh(run, slot, *o, kWholeWeight, out);
    }
}

void weigh_shear_band_wall(InworkRun& run, CheckPrintData& out) {
    auto& s = run.shear;
    s.BandWeight = 0;
    s.BlockBandWeight.fill(0);
    s.OverburdenSum = 0;
    s.OverburdenTerms.clear();
    const auto ysw = short_wall_bottom(run);
    for (int slot = 0; slot < kBlockSlots; ++slot) {
        const InputBlock& b = run.ctx.blocks.InputBlocks[slot];
        if (b.BlockType == kBlockPolygon) {
            PolygonBand band = polygon_band(run, b);
            OverburdenTerm term;
            if (polygon_term(band, b, term)) add_term(s.OverburdenTerms, s.OverburdenSum, term);
            if (band.outline.size() >= 3)
                divide_and_weigh(run, slot, band.outline, kWholeWeight, out);
        } else if (b.BlockType == kBlockRectangle) {
            bool moved = false;
            auto o = rectangle_band(run, b.OriginX, b.OriginY, b.OriginX + b.OutlineX[0],
                                    b.OriginY + b.OutlineY[0], false, &moved);
            if (!o) continue;
            if (moved)
                add_term(s.OverburdenTerms, s.OverburdenSum,
                         {b.SubmergedUnitWeight, b.OutlineY[0]});
            divide_and_weigh(run, slot, *o, kWholeWeight, out);
        } else if (b.BlockType == kBlockLevelLayer) {
            auto o = rectangle_band(run, b.OriginX, b.OriginY, b.OriginX + b.OutlineX[0],
                                    b.OriginY + b.OutlineY[0], false, nullptr);
            if (o) divide_and_weigh(run, slot, *o, kLongWallShare, out);
            if (above_short_wall_bottom(ysw, b.OriginY + b.OutlineY[0])) {
                const double x0 = round3(b.OriginX + run.cond().LongWallBl1);
                const double x1 = round3(b.OriginX + b.OutlineX[0] - run.cond().LongWallBl2);
                const double y0 = short_wall_start(ysw, b.OriginY);
                const double y1 = round3(b.OriginY + b.OutlineY[0]);
                auto sw = rectangle_band(run, x0, y0, x1, y1, true, nullptr);
                if (sw) divide_and_weigh(run, slot, *sw, kShortWallShare, out);
            }
        }
    }
    s.OverburdenText = one_line(s.OverburdenTerms, s.OverburdenSum);
}

namespace {

void reaction_over_band(InworkRun& run, double share) {
    const auto& ext = run.result.ExternalCheckRecord[run.pair.TideLevel][run.pair.LoadCase];
    auto& s = run.shear;
    s.ReactionAtHeel = q1_at_heel(run);
    const BandReactionFigures f =
        band_reaction(ext[kExternalReactionQ1], ext[kExternalReactionQ2],
                      run.result.LoadedWidth[run.pair.TideLevel][run.pair.LoadCase],
                      run.result.ResultTail[kTailBodyWidth], s.BandWidth, share, s.ReactionAtHeel);
    s.EdgeReaction = f.edge;
    s.LoadedLength = f.length;
    s.BandReaction = f.resultant;
}

}  // namespace

BandReactionFigures band_reaction(double q1, double q2, double loaded_width, double body_width,
                                  double d, double share, bool heel) {
    BandReactionFigures f;
    const double width = loaded_width;
    if (!heel) {
        // The reaction falls linearly from q1 at the toe to q2 at the end of the loaded width.
        f.edge = d > width ? round3(q2) : round3((width - d) * (q1 - q2) / width + q2);
        f.resultant = round3((f.edge + q1) * 0.5 * (d > width ? width : d) * share);
        return f;
    }
    // From the toe: nothing over B0 - B (the triangle), then rising from q2 to q1 at the heel.
    f.length = round3(std::min(d, body_width) - (body_width - width));
    if (!(f.length > 0)) {
        f.edge = round3(q2);
        f.resultant = 0;
        return f;
    }
    f.edge = round3(q2 + (q1 - q2) * f.length / width);
    f.resultant = round3((q2 + f.edge) * 0.5 * f.length * share);
    return f;
}

void band_reaction_resultant(InworkRun& run) {
    reaction_over_band(run, 1.0);
}

void band_reaction_resultant_wall(InworkRun& run) {
    double rl = 0, rs = 0;
    wall_shares(run.cond(), rl, rs);
    reaction_over_band(run, rl);
}

void sum_overburden_at_band_edge(InworkRun& run) {
    auto& s = run.shear;
    s.OverburdenSum = 0;
    s.OverburdenTerms.clear();
    for (const auto& b : run.ctx.blocks.InputBlocks) {
        OverburdenTerm term;
        if (b.BlockType == kBlockPolygon) {
            if (polygon_term(polygon_band(run, b), b, term))
                add_term(s.OverburdenTerms, s.OverburdenSum, term);
        } else if (b.BlockType == kBlockRectangle) {
            bool moved = false;
            if (rectangle_band(run, b.OriginX, b.OriginY, b.OriginX + b.OutlineX[0],
                               b.OriginY + b.OutlineY[0], false, &moved) &&
                moved)
                add_term(s.OverburdenTerms, s.OverburdenSum,
                         {b.SubmergedUnitWeight, b.OutlineY[0]});
        }
    }
    s.OverburdenText = one_line(s.OverburdenTerms, s.OverburdenSum);
}

void sum_short_wall_overburden(InworkRun& run) {
    auto& s = run.shear;
    s.ShortWallOverburden = 0;
    s.ShortWallTerms.clear();
    const auto ysw = short_wall_bottom(run);
    for (const auto& b : run.ctx.blocks.InputBlocks) {
        if (b.BlockType != kBlockLevelLayer) continue;
        const double ytop = round3(b.OriginY + b.OutlineY[0]);
        if (!above_short_wall_bottom(ysw, ytop)) continue;
        const double ybot = short_wall_start(ysw, b.OriginY);
        add_term(s.ShortWallTerms, s.ShortWallOverburden, {b.SubmergedUnitWeight, ytop - ybot});
    }
    s.ShortWallText = one_line(s.ShortWallTerms, s.ShortWallOverburden);
}

}  // namespace kostra
