/*
 * Draws the cross-section figure of the blocks into a plot file. SectionFigure holds the condition
 * and block inputs, the PlotMapping and the output, and sends world lines through the checked cut,
 * falling back to clipping on the page. Block points are read through get_block_point_range and
 * get_block_point, which feed both the extent scan (compute_drawing_extents,
 * scan_block_elevations) and the outlines, so the mapping has to be settled and scaled before
 * draw_block_outlines and draw_water_levels place anything. check_block_indexes stops the run with
 * a message when a block's part or link indexes fall outside its tables.
 */
#include "reports/common/section_figure.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/block_points.h"
#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "workcommon/frame.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/rounding.h"

namespace kostra {

SectionFigure::SectionFigure(const ConditionInput& c, const BlockInput& b,
                             std::string_view file_name)
    : cond(c), blocks(b), out(file_name, 46, 65) {}

void SectionFigure::line(int x1, int y1, int x2, int y2, int kind, int pen) {
    out.straight_line(x1, y1, x2, y2, kind, pen);
}

void SectionFigure::world_line(double x1, double y1, double x2, double y2, int kind, int pen) {
    auto a = map.plot(x1, y1);
    auto b = map.plot(x2, y2);
    if (a && b) {
        line(a->x, a->y, b->x, b->y, kind, pen);
        return;
    }
    // When either end cannot be cut, both uncut positions go to segment, which clips the line to
    // the page so that a line running far off the page still shows the part that lies on it.
    segment(map.position(x1, y1), map.position(x2, y2), kind, pen);
}

void SectionFigure::segment(PlotPosition a, PlotPosition b, int kind, int pen) {
    auto ax = plot_cut(a.x), ay = plot_cut(a.y), bx = plot_cut(b.x), by = plot_cut(b.y);
    // Clipping runs only when a cut fails; a segment whose ends can already be cut is drawn as it
    // is, even where it passes beyond the page frame.
    if (!(ax && ay && bx && by)) {
        if (!clip_to_page(a, b)) return;
        ax = plot_cut(a.x), ay = plot_cut(a.y), bx = plot_cut(b.x), by = plot_cut(b.y);
        if (!(ax && ay && bx && by)) return;
    }
    line(*ax, *ay, *bx, *by, kind, pen);
}

void SectionFigure::text(int x, int y, int size, std::string_view t) {
    out.text(x, y, size, size, 90, 2, t);
}

void write_drawing_head(SectionFigure& fig, std::string_view title) {
    fig.line(100, 300, 4000, 300, 0, 3);
    fig.line(4000, 300, 4000, 6200, 0, 3);
    fig.line(4000, 6200, 100, 6200, 0, 3);
    fig.line(100, 6200, 100, 300, 0, 3);
    fig.line(400, 300, 400, 6200, 0, 3);
    fig.text(325, 6000, 150, title);
}

double round_figure(double v) {
    // Non-finite values skip the rounding and pass through unchanged, to be refused later by the
    // plot cut and by the extent widening.
    return std::isfinite(v) ? round_to_unit(v, 0.001, kRoundNearest) : v;
}

namespace {

bool emptied(double x, double y) {
    return x == kEmptiedCoordinate || y == kEmptiedCoordinate;
}

}  // namespace

void get_block_point_range(const BlockInput& blocks, int slot, int& first, int& end) {
    const InputBlock& b = blocks.InputBlocks[slot];
    const BlockPoints p = block_points(b.BlockType);
    first = end = 0;
    switch (p.table) {
        case PointTable::kOutline:
            first = p.first;
            // kByCount takes the block's own point count, clamped to 0..kOutlinePoints so that the
            // callers' loops stay within the outline table.
            end = p.end == kByCount ? std::clamp<int>(b.PointCount, 0, kOutlinePoints) : p.end;
            break;
        case PointTable::kShape:
            end = std::clamp<int>(b.ShapeCount, 0, kShapeValues);
            break;
        case PointTable::kCorners:
            first = p.first;
            end = p.end;
            break;
        case PointTable::kPointList:  // drawn apart, with no part in the section's extent
        case PointTable::kNone:
            break;
    }
}

bool get_block_point(const BlockInput& blocks, int slot, int j, double& x, double& y) {
    const InputBlock& b = blocks.InputBlocks[slot];
    const BlockPoints p = block_points(b.BlockType);
    switch (p.table) {
        case PointTable::kOutline:
            // An outline point with either coordinate equal to kEmptiedCoordinate is skipped by
            // both callers: it widens no extent and joins no outline.
            if (emptied(b.OutlineX[j], b.OutlineY[j])) return false;
            x = p.relative ? b.OutlineX[j] + b.OriginX : b.OutlineX[j];
            y = p.relative ? b.OutlineY[j] + b.OriginY : b.OutlineY[j];
            return true;
        case PointTable::kShape:
            // Shape values are rounded here for the extent scan and outline_points, while
            // part_built_body reads the stored values directly.
            x = round_figure(b.ShapeX[j]);
            y = round_figure(b.ShapeY[j]);
            return true;
        case PointTable::kCorners:
            x = b.CornerX[j];
            y = b.CornerY[j];
            return true;
        case PointTable::kPointList:
        case PointTable::kNone:
            return false;
    }
    return false;
}

namespace {

// Calls f(x, y) for every drawable outline point of every used slot.
template <class F>
void for_each_outline_point(const BlockInput& blocks, F f) {
    for (int i = 0; i < kBlockSlots; ++i) {
        if (!is_used_block(blocks.InputBlocks[i].BlockType)) continue;
        int first = 0, end = 0;
        get_block_point_range(blocks, i, first, end);
        for (int j = first; j < end; ++j) {
            double x = 0, y = 0;
            if (get_block_point(blocks, i, j, x, y)) f(x, y);
        }
    }
}

}  // namespace

void add_block_extents(PlotMapping& map, const BlockInput& blocks) {
    for_each_outline_point(blocks, [&](double x, double y) {
        map.widen_x(x);
        map.widen_y(y);
    });
}

void compute_drawing_extents(PlotMapping& map, const ConditionInput& cond,
                             const BlockInput& blocks) {
    map.reset_extents();
    add_block_extents(map, blocks);
    // H.W.L., L.W.L. and H.H.W.L., studied or not; the arbitrary tide level does not widen.
    for (int t = 0; t < 3; ++t) map.widen_y(cond.TideLevelValue[t]);
    map.settle_extents();
}

void scan_block_elevations(PlotMapping& map, const BlockInput& blocks) {
    // Starting from the opposite extremes lets the first point replace both values. With no
    // drawable point they stay as set, with Top below Bottom. A NaN elevation never compares
    // greater or smaller, so it changes neither.
    map.TopElevation = -999.999;
    map.BottomElevation = 999.999;
    for_each_outline_point(blocks, [&](double, double y) {
        if (y > map.TopElevation) map.TopElevation = y;
        if (y < map.BottomElevation) map.BottomElevation = y;
    });
}

void plot_line(SectionFigure& fig, double x1, double y1, double x2, double y2, int kind) {
    fig.world_line(x1, y1, x2, y2, kind, 1);
}

void draw_numbered_circle(SectionFigure& fig, double x, double y, int n, bool no_circle) {
    const std::string text = format("%d", n);
    auto p = fig.map.plot(x, y);
    if (!p) return;
    const int size = fig.map.CircleSize;
    if (!no_circle) fig.out.circle(p->x, p->y, (size * 3) / 4, 1);
    // Example with CircleSize 50 and n = 12: the number is written at x + 25 and y + 2 x 50 / 4 =
    // y + 25 from the plotted point. A point that cannot be cut draws nothing.
    const int px = p->x + size / 2;
    const int py = p->y + (static_cast<int>(text.size()) * size) / 4;
    fig.text(px, py, size, text);
}

void draw_water_level_mark(SectionFigure& fig, int a, int b) {
    // Offsets along and across the water line, turned a quarter onto the page about (a, b).
    static const double kOffsets[6][4] = {
        {0, 0, -25, -50},  {-25, -50, 25, -50}, {25, -50, 0, 0},
        {-75, 10, 75, 10}, {-50, 20, 50, 20},   {-25, 30, 25, 30},
    };
    // Each row of kOffsets holds the two ends of one line; the ends are truncated to int only
    // after the transform.
    for (const auto& o : kOffsets) {
        double x1, y1, x2, y2;
        transform_point(o[0], o[1], 0, 0, 0, 1, 1, a, b, x1, y1);
        transform_point(o[2], o[3], 0, 0, 0, 1, 1, a, b, x2, y2);
        fig.line(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                 static_cast<int>(y2), 0, 2);
    }
}

namespace {

// Lines from each point to the next and the closing line back to the first.
void closed_outline(SectionFigure& fig, const OutlinePoints& p) {
    const size_t n = p.size();
    for (size_t j = 1; j < n; ++j) fig.world_line(p[j - 1][0], p[j - 1][1], p[j][0], p[j][1], 0, 3);
    if (n > 0) fig.world_line(p[n - 1][0], p[n - 1][1], p[0][0], p[0][1], 0, 3);
}

// The part tables of types 2 and 3 as stored (single precision values, world coordinates).
void shape_line(SectionFigure& fig, const InputBlock& b, int from, int to, int kind) {
    // An index outside the shape table skips the line without a message; check_block_indexes is
    // what reports such indexes.
    if (from < 0 || to < 0 || from >= kShapeValues || to >= kShapeValues) return;
    fig.world_line(b.ShapeX[from], b.ShapeY[from], b.ShapeX[to], b.ShapeY[to], kind, 3);
}

void part_built_body(SectionFigure& fig, const InputBlock& b) {
    const int m = std::clamp<int>(b.ShapeCount, 0, kShapeValues);
    const int k = b.PointCount;
    const int e = b.ShapeTail;
    OutlinePoints outline;
    for (int j = 0; j < m; ++j) outline.push_back({b.ShapeX[j], b.ShapeY[j]});
    closed_outline(fig, outline);
    const bool slab =
        b.BlockType == kBlockCaisson;  // parts of six points (with the bottom slab) or four
    for (int i = 0; i < k; ++i) {
        if (slab) {
            for (int q = 1; q < 6; ++q) shape_line(fig, b, m + 6 * i + q - 1, m + 6 * i + q, 0);
        } else {
            shape_line(fig, b, m + 4 * i, m + 4 * i + 1, 0);
            shape_line(fig, b, m + 4 * i + 2, m + 4 * i + 3, 0);
        }
    }
    // max(k, 0) keeps a negative part count from moving the start of the dashed pairs back into
    // the outline values.
    for (int j = m + (slab ? 6 : 4) * std::max(k, 0); j < e && j + 1 < kShapeValues; j += 2) {
        shape_line(fig, b, j, j + 1, 1);
    }
}

void point_group_block(SectionFigure& fig, const InputBlock& b) {
    if (b.PointGroupIndex < 0 || b.PointGroupIndex >= kMaxPointGroups) return;
    const PointGroup& g = fig.blocks.PointGroups[b.PointGroupIndex];
    auto point = [&](int a, double& x, double& y) {
        // Link ends are numbered from 1; a link with an end outside 1..PairCount is left out.
        if (a < 1 || a > g.PairCount) return false;
        // A mirrored block takes its x as GroupValues[0] minus the stored value, before the block
        // origin is added.
        x = (b.MirrorFlag != 0 ? g.GroupValues[0] - g.PairA[a] : g.PairA[a]) + b.OriginX;
        y = g.PairB[a] + b.OriginY;
        return true;
    };
    for (int l = 1; l <= std::min(g.LinkCount, kMaxGroupPairs); ++l) {
        double x1, y1, x2, y2;
        if (point(g.LinkA[l], x1, y1) && point(g.LinkB[l], x2, y2)) {
            fig.world_line(x1, y1, x2, y2, 0, 3);
        }
    }
}

// The short walls of the wall type inside a level layer: the rectangle A-B-C-D below its top.
void short_wall_lines(SectionFigure& fig, const InputBlock& b) {
    const ConditionInput& c = fig.cond;
    // A and B are the layer's top corners moved inward by LongWallBl1 and LongWallBl2; C and D lie
    // ShortWallDs below them.
    const double ax = b.OutlineX[kCornerTopLeft] + c.LongWallBl1, ay = b.OutlineY[kCornerTopLeft];
    const double bx = b.OutlineX[kCornerTopRight] - c.LongWallBl2, by = b.OutlineY[kCornerTopRight];
    const double cx = bx, cy = by - c.ShortWallDs;
    const double dx = ax, dy = ay - c.ShortWallDs;
    fig.world_line(ax, ay, bx, by, 1, 3);
    fig.world_line(bx, by, cx, cy, 1, 3);
    fig.world_line(dx, dy, cx, cy, 1, 3);
    fig.world_line(ax, ay, dx, dy, 1, 3);
}

void block_letter(SectionFigure& fig, int slot) {
    const InputBlock& b = fig.blocks.InputBlocks[slot];
    auto p = fig.map.plot(b.LabelX, b.LabelY);
    if (!p) return;
    const int t = fig.map.TextHeight;
    // The letter follows the print order, not the slot, and wraps after Z: print order 27 gives
    // 'B'.
    const char letter = static_cast<char>('A' + fig.blocks.PrintOrder[slot] % 26);
    fig.text(p->x + t / 2, p->y + (1 * t) / 4, t, format("%c", letter));
}

}  // namespace

void draw_block_outlines(SectionFigure& fig) {
    bool wall_lines_drawn = false;
    for (int i = 0; i < kBlockSlots; ++i) {
        const InputBlock& b = fig.blocks.InputBlocks[i];
        if (!is_used_block(b.BlockType)) continue;
        switch (b.BlockType) {
            case kBlockPolygon:
            case kBlockSlopedLayer:
            case kBlockRectangle:
            case kBlockLevelLayer:
            case kBlockFourCorner:
                closed_outline(fig, outline_points(fig.blocks, i));
                break;
            case kBlockCaisson:
            case kBlockOpenCells:
                part_built_body(fig, b);
                break;
            case kBlockPointGroup:
                point_group_block(fig, b);
                break;
            default:
                break;
        }
        // The first level layer sets the flag even when the improvement is not a wall, so short
        // walls are drawn at most once, and only ever on that first layer.
        if (b.BlockType == kBlockLevelLayer && !wall_lines_drawn) {
            wall_lines_drawn = true;
            if (fig.cond.ImprovementType == kImprovementWall) short_wall_lines(fig, b);
        }
        block_letter(fig, i);
    }
}

void draw_water_levels(SectionFigure& fig, const LevelColumnStyle& style) {
    struct Entry {
        double level;
        int kind;  // 1 water level, 2 structure top or bottom
        const char* label;
    };
    static const char* const kTideLabels[4] = {"H.W.L", "L.W.L", "H.H.W.L", "     "};
    std::vector<Entry> column;
    // All four tide entries may appear here, the arbitrary level too with its blank label,
    // although compute_drawing_extents widened only the first three. A level that cannot be cut is
    // skipped below.
    for (int t = 0; t < 4; ++t) {
        if (fig.cond.TideSkip[t] == 0)
            column.push_back({fig.cond.TideLevelValue[t], 1, kTideLabels[t]});
    }
    column.push_back({fig.map.TopElevation, 2, "     "});
    if (style.with_bottom) column.push_back({fig.map.BottomElevation, 2, "     "});
    // Highest first; entries of equal level are exchanged too.
    for (size_t i = 0; i + 1 < column.size(); ++i) {
        for (size_t j = i + 1; j < column.size(); ++j) {
            if (column[i].level <= column[j].level) std::swap(column[i], column[j]);
        }
    }
    const int t = fig.map.TextHeight;
    const int spacing = static_cast<int>(t * 1.6);
    const int y0 = fig.map.OriginY + style.leader_offset;
    const int y1 = y0 + t / 2, y2 = y0 + t;
    int prev = 0;
    for (const Entry& e : column) {
        auto mapped = fig.map.plot_x(e.level);
        if (!mapped) continue;
        const int px = *mapped;
        // Labels keep at least 1.6 text heights apart. With t = 70 the spacing is 112, so leaders
        // at px 1000 and 1050 get labels at 1000 and 1112. prev starts at 0, so a first px below
        // 112 is pushed as well. The long long keeps the subtraction from overflowing.
        const int pl = static_cast<long long>(px) - prev < spacing ? prev + spacing : px;
        prev = pl;
        // With t = 70 a water level's leader ends 745 units past y2, leaving room for its mark,
        // while a structure level's leader ends 385 units past y2.
        const int y3 = e.kind == 1 ? y2 + (t / 2) * 17 + 150 : y2 + (t / 2) * 11;
        // An unshifted label gets one straight leader. A shifted one gets a jog: along half a text
        // height, across to the label's x, then on to y3.
        if (pl == px) {
            fig.line(px, y0, pl, y3, 0, 2);
        } else {
            fig.line(px, y0, px, y1, 0, 2);
            fig.line(px, y1, pl, y2, 0, 2);
            fig.line(pl, y2, pl, y3, 0, 2);
        }
        // A tide level is an input: as the run takes it ("%+8.3f" unless entered finer).
        std::string level = format("%+8.3f", e.level);
        if (e.kind == 1) {
            // A tide level whose sign bit is clear gets a leading '+', and the text is
            // right-aligned to 8 characters like the default format.
            level = (std::signbit(e.level) ? "" : "+") + input_figure(e.level, 1, 3);
            if (level.size() < 8) level.insert(0, 8 - level.size(), ' ');
        }
        fig.text(pl - static_cast<int>(t * 0.2), y2 + (t / 2) * 15, t, e.label + level);
        if (e.kind == 1) draw_water_level_mark(fig, pl, y3 - t / 2 - 75);
    }
}

// Unlike for_each_outline_point, this reads the slot whether or not it is used. Emptied points are
// left out, so the result may hold fewer points than the range.
OutlinePoints outline_points(const BlockInput& blocks, int slot) {
    OutlinePoints p;
    int first = 0, end = 0;
    get_block_point_range(blocks, slot, first, end);
    for (int j = first; j < end; ++j) {
        double x, y;
        if (get_block_point(blocks, slot, j, x, y)) p.push_back({x, y});
    }
    return p;
}

void stop_not_saved(const WorkContext& ctx, std::string_view file_name, int error) {
    ctx.stop_not_written(cp932_to_utf8_lenient(file_name) + " を作成できません。", file_name,
                         error);
}

namespace {

// Declared noreturn, so the stop call ends the run and check_block_indexes reports only the first
// bad index it meets.
[[noreturn]] void bad_index(const WorkContext& ctx, int slot, const std::string& what) {
    ctx.stop("初期条件設定ファイル (VELQBLK.CAL) のブロック " + std::to_string(slot + 1) + " で、" +
             what + "。");
}

}  // namespace

void check_block_indexes(const WorkContext& ctx) {
    for (int i = 0; i < kBlockSlots; ++i) {
        const InputBlock& b = ctx.blocks.InputBlocks[i];
        if (b.BlockType == kBlockCaisson || b.BlockType == kBlockOpenCells) {
            const int m = b.ShapeCount, k = b.PointCount, e = b.ShapeTail;
            // base is the first shape value after the parts, the same index that part_built_body
            // starts its dashed pairs from.
            const int base = m + (b.BlockType == kBlockCaisson ? 6 : 4) * k;
            if (k > 0 && base - 1 >= kShapeValues) {
                bad_index(ctx, i,
                          "部材の点番号 (" + std::to_string(base - 1) + ") が形状点の表 (" +
                              std::to_string(kShapeValues) + " 点) を外れています");
            }
            if (e > base) {
                // last is the second end of the last dashed pair drawn. With base = 20 and
                // ShapeTail = 25 the pairs start at 20, 22 and 24, so last = 20 + 2 x 2 + 1 = 25.
                const int last = base + 2 * ((e - 1 - base) / 2) + 1;
                if (last >= kShapeValues) {
                    bad_index(ctx, i,
                              "線の点番号 (" + std::to_string(last) + ") が形状点の表 (" +
                                  std::to_string(kShapeValues) + " 点) を外れています");
                }
            }
        } else if (b.BlockType == kBlockPointGroup) {
            const PointGroup& g = ctx.blocks.PointGroups[b.PointGroupIndex];
            // Every link up to LinkCount is checked, with both ends required within 1..PairCount,
            // as point_group_block reads them.
            for (int l = 1; l <= g.LinkCount; ++l) {
                for (int a : {g.LinkA[l], g.LinkB[l]}) {
                    if (a < 1 || a > g.PairCount) {
                        bad_index(ctx, i,
                                  "形状グループ " + std::to_string(b.PointGroupIndex + 1) +
                                      " の線 " + std::to_string(l) + " の点番号 (" +
                                      std::to_string(a) + ") が点 1～" +
                                      std::to_string(g.PairCount) + " を外れています");
                    }
                }
            }
        }
    }
}

}  // namespace kostra
