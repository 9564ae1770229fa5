// Block outlines with the load-dispersion line, the division of the polygon blocks, and the
// division of the shear study at the cut.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/dispersion_angle.h"
#include "common/numbers.h"
#include "common/tolerances.h"
#include "reports/segsht/segsht.h"
#include "workcommon/block_division.h"
#include "workcommon/geometry.h"
#include "workcommon/improved_top.h"
#include "workcommon/level_band.h"
#include "workcommon/rounding.h"
#include "workcommon/section_geometry.h"

namespace kostra {

namespace {

bool is_polygon_block(const InputBlock& b) {
    return b.BlockType == kBlockPolygon || b.BlockType == kBlockSlopedLayer;
}

}  // namespace

std::optional<DispersionCut> find_dispersion_cut(const SegSheet& s) {
    // The top of the improved body as the stability check takes it.
    const ImprovedBody body = improved_body(s.ctx.blocks);
    const std::vector<Point2D>& top = body.top;
    if (top.empty()) return std::nullopt;

    const BodyReactionRecord& r = s.cond().BodyReactions[s.tide][s.load_case];
    DispersionCut cut;
    cut.x0 = r[kReactionCheckPointX];
    cut.y0 = r[kReactionCheckPointY];
    const int sign = s.spread_sign();
    const bool toe_right = sign > 0;
    const double from_vertical = entered_dispersion_radians(r[kReactionSpreadAngle] * kPi / 180);
    // The wall type's plane stands on the highest level of the top, as on a level top.
    if (s.cond().ImprovementType == kImprovementWall || is_level_top(top)) {
        const LevelBand l =
            locate_level_band(s.ctx.blocks, {cut.x0, cut.y0}, from_vertical, toe_right);
        cut.ey = l.top;
        if (l.band > 0) {
            cut.band = l.band;
            cut.edge = l.edge;
            cut.ex = l.plane_x();
        } else {
            cut.ex = cut.x0 + sign * std::tan(from_vertical) * (cut.y0 - l.top);
        }
    } else {
        // The shear check's plane, by the spread line's path over the top; without a band the
        // cut stands at the toe-side corner, where the spread line passes over it.
        const TopCrossing c = cross_spread_line(top, {cut.x0, cut.y0}, from_vertical, toe_right,
                                                s.cond().BodyBottomLevels[s.load_case]);
        cut.ex = c.x;
        cut.ey = c.y;
        // The band reaches from its plane to the body's toe side as it lies, as the shear page
        // measures it.
        if (c.kind == TopCrossing::kCrossed) {
            const double edge = body.toe_edge(toe_right);
            const double band = round3(toe_right ? edge - c.x : c.x - edge);
            if (band > 0) {
                cut.band = band;
                cut.edge = edge;
            }
        }
    }
    if (!std::isfinite(cut.ex) || !std::isfinite(cut.ey)) return std::nullopt;
    return cut;
}

namespace {

bool on_page(const PlotPosition& p) {
    return p.x >= kPageLeft && p.x <= kPageRight && p.y >= kPageBottom && p.y <= kPageTop;
}

// A line of the shear study that may run beyond the section: the dispersion line meets a top
// nearly parallel to it far away. What lies beyond the page frame is not drawn.
void plot_line_on_page(SectionFigure& fig, double x1, double y1, double x2, double y2, int kind) {
    PlotPosition a = fig.map.position(x1, y1), b = fig.map.position(x2, y2);
    if (on_page(a) && on_page(b)) {
        plot_line(fig, x1, y1, x2, y2, kind);
        return;
    }
    if (clip_to_page(a, b)) fig.segment(a, b, kind, 1);
}

}  // namespace

int draw_block_outlines(SegSheet& s, SectionFigure& fig, int mode) {
    draw_block_outlines(fig);
    if (mode != 2) return 0;
    const auto cut = find_dispersion_cut(s);
    if (!cut) return 0;
    plot_line_on_page(fig, cut->x0, cut->y0, cut->ex, cut->ey, 2);
    // Straight down from E to the lowest level of the drawing.
    plot_line_on_page(fig, cut->ex, cut->ey, cut->ex, fig.map.MinY, 1);
    return 0;
}

namespace {

// Divides one part of a block; a part that cannot be divided is reported and left without
// pieces (never drawn half divided).
std::optional<BlockDivision> divide_part(const SegSheet& s, const OutlinePoints& part) {
    if (part.empty()) return std::nullopt;
    std::vector<double> x, y;
    for (const auto& p : part) {
        x.push_back(p[0]);
        y.push_back(p[1]);
    }
    BlockDivision d;
    if (divide_block_polygon(x, y, d) != DivisionStatus::Done) {
        s.ctx.notice("error", " ERROR:ブロック分割 ");
        return std::nullopt;
    }
    return d;
}

void number_pieces(SectionFigure& fig, const std::vector<std::optional<BlockDivision>>& parts) {
    int n = 0;
    for (const auto& d : parts) {
        if (!d) continue;
        for (int k = 0; k < d->PieceCount(); ++k) {
            draw_numbered_circle(fig, d->PieceCentroidX[k], d->PieceCentroidY[k], ++n, true);
        }
    }
}

}  // namespace

int draw_division_lines(SegSheet& s, SectionFigure& fig, int mode) {
    const double w = s.water_level();
    for (int i = 0; i < kBlockSlots; ++i) {
        const InputBlock& b = s.ctx.blocks.InputBlocks[i];
        if (!is_polygon_block(b)) continue;
        const OutlinePoints outline = outline_points(s.ctx.blocks, i);
        std::vector<std::optional<BlockDivision>> parts;
        if (mode == 0 && b.WetUnitWeight == b.SaturatedUnitWeight) {
            parts.push_back(divide_part(s, outline));
        } else {
            if (mode == 0) parts.push_back(divide_part(s, clip_outline(outline, w, true)));
            parts.push_back(divide_part(s, clip_outline(outline, w, false)));
        }
        number_pieces(fig, parts);
        for (const auto& d : parts) {
            if (!d) continue;
            for (int k = 0; k < d->LineCount(); ++k) {
                // The buoyancy part's lines on the water line are drawn by the water line.
                if (mode == 1 && std::fabs(d->LineY1[k] - w) < kSameValue &&
                    std::fabs(d->LineY2[k] - w) < kSameValue) {
                    continue;
                }
                plot_line(fig, d->LineX1[k], d->LineY1[k], d->LineX2[k], d->LineY2[k], 1);
            }
        }
    }
    if (mode == 1) plot_line(fig, fig.map.MinX, w, fig.map.MaxX, w, 3);
    return 0;
}

int draw_shear_division(SegSheet& s, SectionFigure& fig) {
    const auto cut = find_dispersion_cut(s);
    if (!cut) return -1;
    const int sign = s.spread_sign();
    for (int i = 0; i < kBlockSlots; ++i) {
        if (!is_polygon_block(s.ctx.blocks.InputBlocks[i])) continue;
        OutlinePoints crossings;
        const OutlinePoints part =
            clip_outline_at_x(outline_points(s.ctx.blocks, i), cut->ex, sign > 0, &crossings);
        // The cut line inside the block, between successive crossings.
        for (size_t k = 1; k < crossings.size(); ++k) {
            plot_line(fig, crossings[k - 1][0], crossings[k - 1][1], crossings[k][0],
                      crossings[k][1], 2);
        }
        const auto d = divide_part(s, part);
        number_pieces(fig, {d});
        if (!d) continue;
        for (int k = 0; k < d->LineCount(); ++k) {
            plot_line(fig, d->LineX1[k], d->LineY1[k], d->LineX2[k], d->LineY2[k], 1);
        }
    }

    // The band's width d, from the cut to the body's toe-side edge, 1 m above the check point;
    // text size 60. Without a band nothing is sheared off: no distance.
    if (!cut->band) return 0;
    const int q = 60;
    const auto xd = fig.map.plot_x(cut->y0 + 1.0);
    const auto ye = fig.map.plot_y(cut->edge);
    const auto yc = fig.map.plot_y(cut->ex);
    if (!xd || !ye || !yc) return 0;
    // A cut beyond the page has no distance to show on it.
    if (*yc < kPageBottom || *yc > kPageTop) return 0;
    const int tick = static_cast<int>(q * 0.2);
    fig.line(*xd - tick, *ye, *xd + tick, *ye, 0, 2);
    fig.line(*xd - tick, *yc, *xd + tick, *yc, 0, 2);
    fig.out.dimension(*xd, *ye, *xd, *yc, 40, 20, 2);
    const std::string label = format("%1.3f", *cut->band);
    const int w = (static_cast<int>(label.size()) * q) / 4;
    fig.out.text(*xd - static_cast<int>(q * 0.4),
                 static_cast<int>((static_cast<double>(*ye) + *yc) / 2 + w), q, q, 90, 2, label);
    return 0;
}

}  // namespace kostra
