#include "frontend/geometry/section_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/block_types.h"
#include "frontend/data/number_text.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/picking.h"
#include "frontend/geometry/view_transform.h"

namespace kostra::geometry {

using design::BlockRecord;
using design::DesignData;
using design::kUnsetPoint;

namespace {

// Palette numbers of the drawing.
constexpr int kLightBlue = 9;
constexpr int kLightGreen = 10;
constexpr int kLightCyan = 11;
constexpr int kLightRed = 12;
constexpr int kLightMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

struct Twips {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

Twips screen(const SectionViewState& s, double x, double y) {
    return {ToScreenX(s, x), ToScreenY(s, y)};
}

Twips shifted(Twips p, std::int32_t dx, std::int32_t dy) {
    return {AddTwips(p.x, dx), AddTwips(p.y, dy)};
}

void line(Canvas& c, Twips a, Twips b) {
    c.Line(a.x, a.y, b.x, b.y);
}

void text(Canvas& c, Twips p, std::string_view t) {
    c.Text(p.x, p.y, t);
}

bool emptied(double x, double y) {
    return x == kUnsetPoint || y == kUnsetPoint;
}

// A count from the store held within the room of its array.
int within(int count, int room) {
    return std::clamp(count, 0, room);
}

// Closed polygon: a line from each point to the next and from the last back to the first.
void closed_polygon(Canvas& c, const std::vector<Twips>& p) {
    if (p.empty()) return;
    for (std::size_t k = 1; k < p.size(); ++k) line(c, p[k - 1], p[k]);
    line(c, p.back(), p.front());
}

template <std::size_t N>
std::vector<Twips> points(const SectionViewState& s, const std::array<double, N>& x,
                          const std::array<double, N>& y, int first, int end) {
    std::vector<Twips> p;
    for (int k = first; k < end; ++k) p.push_back(screen(s, x[k], y[k]));
    return p;
}

// Three horizontal lines 30 twips long, 15 apart, centred on p.
void three_bars(Canvas& c, Twips p) {
    for (int dy : {-15, 0, 15}) line(c, shifted(p, -15, dy), shifted(p, 15, dy));
}

// The section a slot's reference and label points live in, by its type.
const design::SectionHead& head_of(const BlockRecord& b) {
    switch (b.BlockType) {
        case kBlockCaisson:
        case kBlockOpenCells:
            return b.Body;
        case kBlockFourCorner:
            return b.Corner;
        case kBlockPointList:
            return b.PointList;
        case kBlockPointGroup:
            return b.Group;
        default:
            return b.Outline;
    }
}

// Types 0 and 6: the vertices about the origin; an emptied vertex 0 leaves the outline out,
// later emptied vertices are passed over.
void outline_polygon(Canvas& c, const SectionViewState& s, const design::OutlineSection& o) {
    const int n = within(o.PointCount, kOutlineRoom);
    if (n == 0 || emptied(o.OutlineX[0], o.OutlineY[0])) return;
    std::vector<Twips> p;
    for (int k = 0; k < n; ++k)
        if (!emptied(o.OutlineX[k], o.OutlineY[k]))
            p.push_back(screen(s, o.OriginX + o.OutlineX[k], o.OriginY + o.OutlineY[k]));
    closed_polygon(c, p);
}

// Types 1 and 7: the corners 10 to 13, absolute, with the same emptied-point rule.
void outline_rectangle(Canvas& c, const SectionViewState& s, const design::OutlineSection& o) {
    if (emptied(o.OutlineX[10], o.OutlineY[10])) return;
    std::vector<Twips> p;
    for (int k = 10; k <= 13; ++k)
        if (!emptied(o.OutlineX[k], o.OutlineY[k]))
            p.push_back(screen(s, o.OutlineX[k], o.OutlineY[k]));
    closed_polygon(c, p);
}

// Types 2 and 3: the outline, the groups of part points (a polyline of six points for a body
// with a bottom slab, two lines of four points without), then dotted lines between the
// remaining pairs of points.
void outline_part_body(Canvas& c, const SectionViewState& s, const design::BodySection& b,
                       bool with_slab) {
    constexpr int room = kPartRoom;
    const int m = within(b.ShapeCount, room);
    const int groups = std::max<int>(b.PointCount, 0);
    const int used = within(b.ShapeTail, room);
    const int size = with_slab ? 6 : 4;
    closed_polygon(c, points(s, b.ShapeX, b.ShapeY, 0, m));
    for (int g = 0; g < groups && m + size * g + size <= room; ++g) {
        const int first = m + size * g;
        const auto p = points(s, b.ShapeX, b.ShapeY, first, first + size);
        if (with_slab) {
            for (int k = 1; k < size; ++k) line(c, p[k - 1], p[k]);
        } else {
            line(c, p[0], p[1]);
            line(c, p[2], p[3]);
        }
    }
    c.SetLineStyle(LineStyle::Dotted);
    for (int k = m + size * groups; k + 1 < used; k += 2)
        line(c, screen(s, b.ShapeX[k], b.ShapeY[k]), screen(s, b.ShapeX[k + 1], b.ShapeY[k + 1]));
}

// Type 5: the outline of ListCount points and the inner lines of its variant.
void outline_point_list(Canvas& c, const SectionViewState& s, const design::PointListSection& b) {
    constexpr int room = kListRoom;
    const int n = within(b.ShapeCount, room);
    const auto p = points(s, b.ShapeX, b.ShapeY, 0, n);
    closed_polygon(c, p);
    auto at = [&](int k) { return screen(s, b.ShapeX[k], b.ShapeY[k]); };
    if (b.SubKind == kListLeaningFace) {
        line(c, at(3), at(9));
        c.LineTo(at(10).x, at(10).y);
        c.LineTo(at(7).x, at(7).y);
        line(c, at(4), at(10));
        line(c, at(6), at(9));
    } else if (n + 5 < room) {
        line(c, at(n), at(n + 1));
        c.LineTo(at(n + 2).x, at(n + 2).y);
        c.LineTo(at(n + 3).x, at(n + 3).y);
        line(c, at(n + 4), at(n + 5));
    }
}

// Type 8: the edges of its library shape placed at the origin, mirrored about the shape's
// width when the block says so; an edge with an end outside the shape is passed over.
void outline_point_group(Canvas& c, const DesignData& d, const SectionViewState& s, int slot) {
    const design::PointGroup* g = BlockShapeGroup(d, d.Blocks[slot]);
    if (g == nullptr) return;
    const int shape_points = ShapePointCount(*g);
    const int edges = within(g->LinkCount, kShapeRoom - 1);
    auto at = [&](int j) {
        double x = 0, y = 0;
        GetBlockVertex(d, slot, j, x, y);
        return screen(s, x, y);
    };
    for (int e = 1; e <= edges; ++e) {
        const int from = g->LinkA[e];
        const int to = g->LinkB[e];
        if (from < 1 || from > shape_points || to < 1 || to > shape_points) continue;
        line(c, at(from), at(to));
    }
}

}  // namespace

void DrawBlock(Canvas& c, const DesignData& d, const SectionViewState& s, int i, int highlight) {
    if (i < 0 || i >= design::kDesignBlockSlots) return;
    const BlockRecord& b = d.Blocks[i];
    if (!is_used_block(b.BlockType)) return;

    c.SetLineStyle(LineStyle::Solid);
    c.SetColor(highlight == 0 ? kLightRed : kYellow);
    const design::SectionHead& h = head_of(b);
    const Twips ref = screen(s, h.OriginX, h.OriginY);
    line(c, shifted(ref, -15, 0), shifted(ref, 15, 0));
    line(c, shifted(ref, 0, -15), shifted(ref, 0, 15));

    DrawBlockLabel(c, d, s, i, highlight);

    c.SetLineStyle(LineStyle::Solid);
    c.SetColor(highlight == 0 ? kWhite : kYellow);
    switch (b.BlockType) {
        case kBlockRectangle:
        case kBlockLevelLayer:
            outline_rectangle(c, s, b.Outline);
            break;
        case kBlockPolygon:
        case kBlockSlopedLayer:
            outline_polygon(c, s, b.Outline);
            break;
        case kBlockCaisson:
        case kBlockOpenCells:
            outline_part_body(c, s, b.Body, b.BlockType == kBlockCaisson);
            break;
        case kBlockFourCorner:
            closed_polygon(c, points(s, b.Corner.CornerX, b.Corner.CornerY, 0, 4));
            break;
        case kBlockPointList:
            outline_point_list(c, s, b.PointList);
            break;
        case kBlockPointGroup:
            outline_point_group(c, d, s, i);
            break;
        default:
            break;
    }
}

void DrawBlockLabel(Canvas& c, const DesignData& d, const SectionViewState& s, int i,
                    int highlight) {
    if (i < 0 || i >= design::kDesignBlockSlots) return;
    const BlockRecord& b = d.Blocks[i];
    if (!is_used_block(b.BlockType)) return;
    // The remainder keeps the sign of the order: an order of -1 gives "@".
    const char letter = static_cast<char>(65 + d.BlockOrder[i] % 26);
    const design::SectionHead& h = head_of(b);
    if (highlight != 0)
        c.SetColor(kYellow);
    else
        c.SetColor(b.BlockType == kBlockSlopedLayer || b.BlockType == kBlockLevelLayer
                       ? kLightGreen
                       : kLightMagenta);
    text(c, shifted(screen(s, h.LabelX, h.LabelY), -70, -75), std::string(1, letter));
}

void DrawCasePoints(Canvas& c, const DesignData& d, const SectionViewState& s) {
    if (design::used_block_count(d) == 0) return;
    for (int t = 0; t < 4; ++t)
        for (int lc = 0; lc < 4; ++lc) {
            if (d.CaseSkip[t][lc] != 0) continue;
            const auto& r = d.BodyReactions[t][lc];
            const Twips p = screen(s, r[0], r[1]);
            c.SetColor(lc == 0 || lc == 2 ? kLightMagenta : kYellow);
            const Twips a = shifted(p, -25, -25), b = shifted(p, 25, 25);
            c.Box(a.x, a.y, b.x, b.y);
        }
}

void DrawRefMarker(Canvas& c, const DesignData&, const SectionViewState& s) {
    c.SetColor(kLightBlue);
    three_bars(c, screen(s, s.MarkerPoint.X, s.MarkerPoint.Y));
}

void DrawActionPoints(Canvas& c, const DesignData& d, const SectionViewState& s) {
    c.SetColor(kLightCyan);
    for (const design::ActionPointSet& side : d.ActionPoints) {
        const int n = within(side.n, design::kDesignMaxActionPoints);
        for (int j = 0; j < n; ++j) {
            if (side.X[j] == kUnsetPoint) continue;
            const Twips p = screen(s, side.X[j], side.Y[j]);
            const Twips a = shifted(p, -45, -45), b = shifted(p, 45, 45);
            c.Box(a.x, a.y, b.x, b.y);
            text(c, shifted(p, 100, -75), design::format_number(j + 1, "###0"));
        }
    }
}

void DrawLayerSpan(Canvas& c, const DesignData& d, const SectionViewState& s, int i) {
    if (s.SelectedSide != 0 && s.SelectedSide != 1) return;
    const design::ActionPointSet& side = d.ActionPoints[s.SelectedSide];
    const int n = within(side.n, design::kDesignMaxActionPoints);
    if (i < 0 || i + 1 >= n) return;
    c.SetColor(kLightCyan);
    line(c, screen(s, side.X[i], side.Y[i]), screen(s, side.X[i + 1], side.Y[i + 1]));
}

void DrawDimensionPoints(Canvas& c, const DesignData& d, const SectionViewState& s) {
    for (int m = 0; m < 2; ++m) {
        c.SetColor(m == 0 ? kLightCyan : kLightGreen);
        const int n = within(d.DimPointCount[m], design::kDesignMaxDimPoints);
        for (int j = 0; j < n; ++j) {
            const Twips p = screen(s, d.DimPointX[m][j], d.DimPointY[m][j]);
            three_bars(c, p);
            const int k = j + 1;
            text(c, shifted(p, k <= 9 ? -190 : -290, -75), " " + std::to_string(k));
        }
    }
}

LevelLabel TideLevelLabel(int t, double v) {
    // Each name padded so that the four labels line up; "任意" is two characters wide.
    static constexpr const char* kNames[4] = {"H.W.L.", "L.W.L.", "H.H.W.L.", "任意  "};
    const std::string name = kNames[std::clamp(t, 0, 3)];
    const double a = std::fabs(v);
    const int row = a >= 100 ? 0 : a >= 10 ? 1 : 2;
    static constexpr int kOffsets[3] = {1240, 1210, 1180};
    const std::string pad(static_cast<std::size_t>(row), ' ');
    LevelLabel out;
    out.offset = kOffsets[row];
    if (row == 2 && v == 0)
        out.text = name + "   0.000";
    else
        out.text = name + pad + (v > 0 ? "+" : "") + design::format_number(v, "###0.000");
    return out;
}

void DrawLevelLabels(Canvas& c, const DesignData& d, const SectionViewState& s) {
    if (design::used_block_count(d) == 0) return;
    const std::int32_t f = ToScreenX(s, s.BlockExtents.DataLeftX);
    struct Label {
        std::int32_t h;  // the level's line
        std::int32_t top;
        int offset, color;
        std::string text;
    };
    std::vector<Label> labels;
    int offset = 0;  // of the last tide level drawn; the crest and bottom labels line up with it
    auto add = [&](double level, int color, const std::string& t) {
        const std::int32_t h = ToScreenY(s, level);
        labels.push_back({h, AddTwips(h, -kLevelLabelFoot), offset, color, t});
    };
    for (int t = 0; t < 4; ++t) {
        if (d.TideSkip[t] != 0) continue;
        const LevelLabel l = TideLevelLabel(t, d.TideLevelValue[t]);
        offset = l.offset;
        add(d.TideLevelValue[t], kLightGreen, l.text);
    }
    add(s.BlockExtents.DataTopY, kLightCyan,
        "天端高 " + design::format_number(s.BlockExtents.DataTopY, "###0.000"));
    add(s.BlockExtents.DataBottomY, kLightCyan,
        "下限高 " + design::format_number(s.BlockExtents.DataBottomY, "###0.000"));
    // Levels closer on the screen than a line of text (the crest 0.27 m above H.W.L., four
    // tide levels within 3 m at a small scale): from the top down, labels that would meet are
    // gathered into runs a line apart, each run centred on the levels it writes, so that every
    // text stays as near its level as the others let it. A text off its level stands on its own
    // underline, which bends to its level at the structure.
    std::vector<Label*> downwards;
    for (Label& l : labels) downwards.push_back(&l);
    std::stable_sort(downwards.begin(), downwards.end(),
                     [](const Label* a, const Label* b) { return a->h < b->h; });
    // A run of texts a line apart from its top: the top that keeps the farthest text of the run
    // nearest its level.
    struct Run {
        std::size_t first, count;
        double top;
    };
    auto centred = [&](Run& r) {
        double low = 0, high = 0;
        for (std::size_t j = 0; j < r.count; ++j) {
            const double t = static_cast<double>(downwards[r.first + j]->top) -
                             static_cast<double>(j) * kLevelLabelLine;
            low = j == 0 ? t : std::min(low, t);
            high = j == 0 ? t : std::max(high, t);
        }
        r.top = (low + high) / 2;
    };
    std::vector<Run> runs;
    for (std::size_t k = 0; k < downwards.size(); ++k) {
        runs.push_back({k, 1, static_cast<double>(downwards[k]->top)});
        while (runs.size() > 1) {
            Run& above = runs[runs.size() - 2];
            const Run& below = runs.back();
            if (above.top + static_cast<double>(above.count) * kLevelLabelLine <= below.top) break;
            above.count += below.count;
            centred(above);
            runs.pop_back();
        }
    }
    // No text is pushed out over the picture's top edge while its level is in view.
    double next = downwards.empty() ? 0.0 : std::min(0, downwards.front()->top);
    for (const Run& r : runs) {
        for (std::size_t j = 0; j < r.count; ++j) {
            const double top =
                std::max(std::floor(r.top) + static_cast<double>(j) * kLevelLabelLine, next);
            downwards[r.first + j]->top = FixTwips(top);
            next = top + kLevelLabelLine;
        }
    }
    // Every text ends kLevelLabelClear left of the structure, clear of the bend of its leader
    // and of the marks of the points on the structure's face: where the type is
    // wider than the offsets allow, all texts move left together and keep their columns.
    std::int32_t shift = 0;
    for (const Label& l : labels) {
        const std::int32_t over = -l.offset - 45 + c.TextWidth(l.text) + kLevelLabelClear;
        shift = std::max(shift, over);
    }
    for (const Label& l : labels) {
        const std::int32_t left = -l.offset - shift;
        c.SetColor(l.color);
        c.Text(AddTwips(f, left - 45), l.top, l.text);
        c.SetColor(kLightRed);
        c.SetLineStyle(LineStyle::Solid);
        const std::int32_t foot = AddTwips(l.top, kLevelLabelFoot);
        if (foot == l.h) {
            c.Line(AddTwips(f, left - 60), l.h, AddTwips(f, -45), l.h);
        } else {
            c.Line(AddTwips(f, left - 60), foot, AddTwips(f, -45 - kLevelLabelBend), foot);
            c.LineTo(AddTwips(f, -45), l.h);
        }
    }
}

void PaintSection(Canvas& c, const DesignData& d, const SectionViewState& s) {
    c.Clear();
    for (int i = 0; i < design::kDesignBlockSlots; ++i)
        if (is_used_block(d.Blocks[i].BlockType)) DrawBlock(c, d, s, i, kDrawNormal);
    DrawCasePoints(c, d, s);
    DrawLevelLabels(c, d, s);
}

}  // namespace kostra::geometry
