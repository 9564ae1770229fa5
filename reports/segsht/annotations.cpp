// Level labels of the backfill layers, the short walls and the cut, and the dimension chains.
#include <algorithm>
#include <cmath>
#include <optional>

#include "common/text_file.h"
#include "common/tolerances.h"
#include "reports/segsht/segsht.h"

namespace kostra {

namespace {

// A level label on one side of the section: a leader from the side's base and the value.
struct SideLabels {
    SectionFigure& fig;
    bool harbour;  // the max-X side
    // Plot y where the leaders start: m0 for the sea side, m1 for the harbour side.
    int base;

    // Levels that plot_x cannot place get no label. With TextHeight 70 the leader runs 70 + 35 x
    // 11 = 455 outward from base, to larger plot y on the sea side (4295 to 4750) and smaller on
    // the harbour side (1495 to 1040). The text sits 14 left of the leader, at 4750 - 35 = 4715 or
    // 1040 + 315 = 1355.
    void label(double level) {
        const auto px = fig.map.plot_x(level);
        if (!px) return;
        const int t = fig.map.TextHeight;
        const int v = harbour ? base - t - (t / 2) * 11 : base + t + (t / 2) * 11;
        fig.line(*px, base, *px, v, 0, 2);
        fig.text(*px - static_cast<int>(t * 0.2), harbour ? v + (t / 2) * 9 : v - t / 2, t,
                 format("%+8.3f", level));
    }
};

// Highest top of the improved-soil layers (the wall type's short walls hang from it); none
// without an improved-soil layer.
std::optional<double> improved_body_top(const BlockInput& blocks) {
    std::optional<double> h;
    // h stays empty until the first layer top, then keeps the largest.
    auto take = [&](double y) { h = h ? std::max(*h, y) : y; };
    for (int i = 0; i < kBlockSlots; ++i) {
        const InputBlock& b = blocks.InputBlocks[i];
        if (b.BlockType == kBlockSlopedLayer) {
            for (const auto& q : outline_points(blocks, i)) take(q[1]);
        } else if (b.BlockType == kBlockLevelLayer && b.OutlineY[0] != kEmptiedCoordinate) {
            take(b.OutlineY[0] + b.OriginY);
        }
    }
    return h;
}

// The levels where the cut meets the superstructure blocks, on the spreading side.
void cut_levels(SegSheet& s, SectionFigure& fig, SideLabels& side, int m0, int m1) {
    // Without a cut there are no cut levels to label.
    const auto cut = find_dispersion_cut(s);
    if (!cut) return;
    const double xe = round_figure(cut->ex);
    const PlotMapping& map = fig.map;
    for (int i = 0; i < kBlockSlots; ++i) {
        const InputBlock& b = s.ctx.blocks.InputBlocks[i];
        if (b.BlockType == kBlockPolygon) {
            OutlinePoints outline = outline_points(s.ctx.blocks, i);
            // The outline is rounded like xe so its crossings with the cut line fall exactly on
            // it.
            for (auto& p : outline) p = {round_figure(p[0]), round_figure(p[1])};
            OutlinePoints crossings;
            clip_outline_at_x(outline, xe, true, &crossings);
            for (const auto& c : crossings) side.label(round_figure(c[1]));
        } else if (b.BlockType == kBlockRectangle && b.OriginX < xe &&
                   xe < b.OriginX + b.OutlineX[0]) {
            const double bottom = b.OriginY, top = b.OriginY + b.OutlineY[0];
            side.label(round_figure(bottom));
            side.label(round_figure(top));
            // along is the plotted distance from xe to the spreading side's edge. Both branches
            // give yc as OriginY - span + along or OriginY - along, the cut's plot y, so the line
            // lies on the cut between the two levels.
            const auto along = plot_cut(s.spread_sign() > 0 ? (map.MaxX - xe) * map.Scale
                                                            : (xe - map.MinX) * map.Scale);
            const auto x1 = map.plot_x(bottom), x2 = map.plot_x(top);
            if (!along || !x1 || !x2) continue;
            const int yc = s.spread_sign() > 0 ? m1 + *along + 100 : m0 - 100 - *along;
            fig.line(*x1, yc, *x2, yc, 1, 1);
        }
    }
}

}  // namespace

int draw_level_labels(SegSheet& s, SectionFigure& fig, int mode) {
    const ConditionInput& c = s.cond();
    // span is the plotted X range. When it cannot be plotted, nothing is drawn.
    const auto span = plot_cut((fig.map.MaxX - fig.map.MinX) * fig.map.Scale);
    if (!span) return 0;
    // m0 lies 100 beyond OriginY and m1 100 beyond the far edge, so the labels stand outside the
    // section.
    const int m0 = fig.map.OriginY + 100;
    const int m1 = fig.map.OriginY - *span - 100;
    SideLabels sea{fig, false, m0}, harbour{fig, true, m1};
    const std::optional<double> h = improved_body_top(s.ctx.blocks);
    // Short-wall levels need the wall type and an improved-soil layer. With a body top of -5 and
    // Ds 3, -8 is labelled on both sides.
    const bool short_walls = c.ImprovementType == kImprovementWall && h.has_value();
    const int sea_layers = std::clamp(layer_count(c, 0, kSecondCopy), 0, 15);
    const int harbour_layers = std::clamp(layer_count(c, 1, kSecondCopy), 0, 15);
    for (int i = 0; i < sea_layers; ++i) sea.label(c.SoilRows[0][i].TopLevel);
    if (short_walls) sea.label(*h - c.ShortWallDs);
    for (int i = 0; i < harbour_layers; ++i) harbour.label(c.SoilRows[1][i].TopLevel);
    if (short_walls) harbour.label(*h - c.ShortWallDs);
    // The cut levels go on the side the load spreads toward: harbour for +1, sea for -1.
    if (mode == 2) cut_levels(s, fig, s.spread_sign() > 0 ? harbour : sea, m0, m1);
    return 0;
}

int draw_dimension_chain(SegSheet& s, SectionFigure& fig, int list) {
    const int n = std::clamp(s.cond().DimPointCount[list], 0, 50);
    const auto& x = s.cond().DimPointX[list];
    // A list of fewer than two points has no segment.
    if (n < 2) return -1;
    const int q = 60;
    const int tick = static_cast<int>(q * 0.2);
    const int inner = static_cast<int>(q * 0.4), outer = static_cast<int>(q * 1.4);
    // k0 is the first point followed by a rise of at least kSameValue. If there is none, it stays
    // 0 and only the first tick is drawn.
    int k0 = 0;
    for (int r = 0; r + 1 < n; ++r) {
        if (x[r + 1] - x[r] >= kSameValue) {
            k0 = r;
            break;
        }
    }
    const auto edge = fig.map.plot_x(list == 0 ? fig.map.TopElevation : fig.map.BottomElevation);
    if (!edge) return 0;
    // The chain stands 150 plot units outside the top (list 0) or bottom (list 1) of the
    // structure.
    const int xs = list == 0 ? *edge - 150 : *edge + 150;

    // A dimension from plot y ya to yb on the line at x: an arrowed line when long enough.
    // (GCC 12 at -O2 takes the optional the callers unwrap into ya for uninitialised: they call
    // only with a value in it.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    auto dimension_line = [&](int at, int ya, int yb) {
        // The difference is taken in long long so it cannot overflow. With 1040 units the line is
        // arrowed; with 26 it is plain.
        if (120 < static_cast<long long>(ya) - yb) {
            fig.out.dimension(at, ya, at, yb, 40, 20, 2);
        } else {
            fig.line(at, ya, at, yb, 0, 2);
        }
    };
#pragma GCC diagnostic pop
    std::optional<int> ya = fig.map.plot_y(x[k0]);
    if (ya) fig.line(xs - tick, *ya, xs + tick, *ya, 0, 2);
    // Text lanes start 150 past the first point. Texts are placed toward smaller plot y from
    // there.
    long long lane_a = ya ? *ya + 150LL : 0, lane_b = lane_a;
    int segments = 0, last = k0;
    for (int r = k0 + 1; r < n; ++r) {
        if (!(x[r] - x[r - 1] >= kSameValue)) continue;  // repeated or decreasing points
        const auto yb = fig.map.plot_y(x[r]);
        if (!yb) {
            // An unplottable point breaks the chain. The next plottable point starts a new run
            // without a segment, and its lanes are reset at 160.
            ya.reset();
            continue;
        }
        fig.line(xs - tick, *yb, xs + tick, *yb, 0, 2);
        if (ya) {
            dimension_line(xs, *ya, *yb);
            const std::string label = format("%1.3f", x[r] - x[r - 1]);
            const long long w = (static_cast<long long>(label.size()) * q) / 4;
            // w is a quarter of the label length times q. For "4.000": 75, so ty = 75 + 3675 =
            // 3750.
            long long ty = w + (static_cast<long long>(*ya) + *yb) / 2;
            int tx = xs - inner;
            // A text goes on the inner lane when it ends q/2 short of lane_a, otherwise on the
            // outer lane if it fits there. Failing both, it is stacked at lane_a - q/2 on the
            // inner lane. Each placement moves that lane on by 2w.
            if (ty < lane_a - q / 2) {
                lane_a = ty - 2 * w;
            } else if (ty < lane_b - q / 2) {
                tx = xs + outer;
                lane_b = ty - 2 * w;
            } else {
                ty = lane_a - q / 2;
                lane_a = ty - 2 * w;
            }
            fig.out.text(tx, static_cast<int>(ty), q, q, 90, 2, label);
            ++segments;
            last = r;
        } else {
            lane_a = lane_b = *yb + 150LL;
        }
        ya = yb;
    }
    // The overall dimension, from x[k0] to the last measured point, stands 150 further out. It is
    // drawn only when there are at least two segments.
    if (segments > 1) {
        const int xs2 = list == 0 ? xs - 150 : xs + 150;
        const auto y1 = fig.map.plot_y(x[k0]), y2 = fig.map.plot_y(x[last]);
        if (y1 && y2) {
            fig.line(xs2 - tick, *y1, xs2 + tick, *y1, 0, 2);
            fig.line(xs2 - tick, *y2, xs2 + tick, *y2, 0, 2);
            dimension_line(xs2, *y1, *y2);
            const std::string label = format("%1.3f", x[last] - x[k0]);
            const long long w = (static_cast<long long>(label.size()) * q) / 4;
            fig.out.text(xs2 - inner, static_cast<int>(w + (static_cast<long long>(*y1) + *y2) / 2),
                         q, q, 90, 2, label);
        }
    }
    return 0;
}

}  // namespace kostra
