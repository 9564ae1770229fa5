// What the section view draws, checked on the recording canvas.
#include "frontend/geometry/section_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/tests/drawing_fixture.h"
#include "frontend/geometry/view_transform.h"

namespace kostra::geometry {
namespace {

using Kind = DrawItem::Kind;
using testing::add_rectangle;
using testing::fresh_design;

DrawItem line(int x1, int y1, int x2, int y2, int color, LineStyle style = LineStyle::Solid) {
    return {Kind::Line, x1, y1, x2, y2, color, style, {}};
}

DrawItem box(int x1, int y1, int x2, int y2, int color, LineStyle style = LineStyle::Solid) {
    return {Kind::Box, x1, y1, x2, y2, color, style, {}};
}

DrawItem text(int x, int y, const std::string& t, int color) {
    return {Kind::Text, x, y, x, y, color, LineStyle::Solid, t};
}

// Positions only: the texts' line style is whatever the canvas had.
bool same(const DrawItem& a, const DrawItem& b) {
    if (a.kind == Kind::Text)
        return b.kind == Kind::Text && a.x1 == b.x1 && a.y1 == b.y1 && a.text == b.text &&
               a.color == b.color;
    return a == b;
}

// Each expected item occurs in the trace, in this order (other items may come between).
void expect_in_order(const std::vector<DrawItem>& trace, const std::vector<DrawItem>& expected) {
    std::size_t at = 0;
    for (const DrawItem& e : expected) {
        while (at < trace.size() && !same(trace[at], e)) ++at;
        ASSERT_LT(at, trace.size()) << "missing or out of order: kind " << static_cast<int>(e.kind)
                                    << " (" << e.x1 << ", " << e.y1 << ")-(" << e.x2 << ", " << e.y2
                                    << ") colour " << e.color << " '" << e.text << "'";
        ++at;
    }
}

// 100 twips per metre with the top left at (0, 10): (X, Y) lies at (100 X, 100 (10 - Y)).
SectionViewState simple_view() {
    SectionViewState s = testing::start_view();
    s.ViewLeftX = 0;
    s.ViewTopY = 10;
    s.ViewScale = 100;
    return s;
}

TEST(SectionDrawing, BlockTypeExampleTrace) {
    auto d = testing::example_design("block_type");
    SectionViewState s = testing::start_view();
    FitViewToBlocks(s, *d);
    RecordingCanvas c;
    PaintSection(c, *d, s);
    ASSERT_FALSE(c.items.empty());
    EXPECT_EQ(c.items.front().kind, Kind::Clear);
    // Scale 193.297, left -9.914, top 7.7 (see the fit test). The caisson's foot (5, -10) is at
    // (14.914 x 193.297, 17.7 x 193.297) = (2882, 3421); its label point (11, -3.5) at
    // (4042, 2164), the letter 70 left and 75 above; top +3 at 4.7 x 193.297 = 908, right
    // side 17 at 26.914 x 193.297 = 5202.
    expect_in_order(c.items, {line(2867, 3421, 2897, 3421, 12), line(2882, 3406, 2882, 3436, 12),
                              text(3972, 2089, "A", 13), line(2882, 3421, 2882, 908, 15),
                              line(2882, 908, 5202, 908, 15), line(5202, 908, 5202, 3421, 15),
                              line(5202, 3421, 2882, 3421, 15)});
    // The two improved-soil layers are lettered in light green; the crown is "B".
    std::vector<std::string> letters;
    for (const DrawItem& t : c.Texts())
        if (t.text.size() == 1) letters.push_back(t.text + std::to_string(t.color));
    EXPECT_EQ(letters, (std::vector<std::string>{"A13", "B13", "C10", "D10"}));
    // Two tide levels of four load cases: harbour-side points (17, -10) for cases 0 and 2 in
    // magenta, sea-side (5, -10) for 1 and 3 in yellow, 25 twips round.
    const std::vector<DrawItem> boxes = c.Boxes();
    ASSERT_EQ(boxes.size(), 8u);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (k % 2 == 0)
            EXPECT_EQ(boxes[k], box(5177, 3396, 5227, 3446, 13)) << k;
        else
            EXPECT_EQ(boxes[k], box(2857, 3396, 2907, 3446, 14)) << k;
    }
    // Labels from the leftmost point 0 at f = 9.914 x 193.297 = 1916, offset 1180: text at
    // f - 1225, 170 above the level; the widest texts, 14 characters of 80 twips (1120), would
    // end at f - 105, so all move 105 left to end 210 left of f: text at 586. +1.5 at
    // 6.2 x 193.297 = 1198, 0 at 1488, crest +5 at 521, bottom -22 at 5740; leader from
    // f - 1240 - 105 = 571 to f - 45.
    expect_in_order(c.items,
                    {text(586, 1028, "H.W.L.  +1.500", 10), line(571, 1198, 1871, 1198, 12),
                     text(586, 1318, "L.W.L.   0.000", 10), line(571, 1488, 1871, 1488, 12),
                     text(586, 351, "天端高 5.000", 11), line(571, 521, 1871, 521, 12),
                     text(586, 5570, "下限高 -22.000", 11), line(571, 5740, 1871, 5740, 12)});
    EXPECT_EQ(c.items.back(), line(571, 5740, 1871, 5740, 12));
}

// Outline segments of one block as pairs of point indexes; point k of the test bodies lies at
// (k, 0), i.e. (100 k, 1000) on the simple view.
struct PairCase {
    const char* name;
    int type;
    int outline, groups, used;  // ShapeCount, PointCount, ShapeTail
    std::vector<std::pair<int, int>> solid;
    std::vector<std::pair<int, int>> dotted;
};

std::vector<std::pair<int, int>> closed(int n) {
    std::vector<std::pair<int, int>> p;
    for (int k = 1; k < n; ++k) p.push_back({k - 1, k});
    if (n > 0) p.push_back({n - 1, 0});
    return p;
}

std::vector<std::pair<int, int>> plus(std::vector<std::pair<int, int>> a,
                                      const std::vector<std::pair<int, int>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::pair<int, int>> pairs_from(int first, int end) {
    std::vector<std::pair<int, int>> p;
    for (int k = first; k + 1 < end; k += 2) p.push_back({k, k + 1});
    return p;
}

std::vector<DrawItem> outline_lines(const RecordingCanvas& c) {
    // The cross's two lines come first; the rest is the outline.
    std::vector<DrawItem> lines = c.Lines();
    lines.erase(lines.begin(), lines.begin() + 2);
    return lines;
}

TEST(DrawBlock, PartBodiesOutlineGroupsAndDottedPairs) {
    const PairCase cases[] = {
        {"type 2, 8/1/18",
         2,
         8,
         1,
         18,
         plus(closed(8), {{8, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}}),
         {{14, 15}, {16, 17}}},
        {"type 3, 8/1/18",
         3,
         8,
         1,
         18,
         plus(closed(8), {{8, 9}, {10, 11}}),
         {{12, 13}, {14, 15}, {16, 17}}},
        // An odd count: the last point has no partner past the used ones.
        {"type 2, odd count",
         2,
         8,
         1,
         17,
         plus(closed(8), {{8, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}}),
         {{14, 15}}},
        // Counts no reader checks: the count past the room reads up to element 147 only.
        {"type 2, count 500", 2, 8, 1, 500,
         plus(closed(8), {{8, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}}), pairs_from(14, 148)},
        {"type 3, 40 groups",
         3,
         4,
         40,
         148,
         [] {
             std::vector<std::pair<int, int>> p = closed(4);
             for (int g = 0; g < 36; ++g)
                 p = plus(p, {{4 + 4 * g, 5 + 4 * g}, {6 + 4 * g, 7 + 4 * g}});
             return p;
         }(),
         {}},
        {"type 2, outline 500", 2, 500, 3, 500, closed(148), {}},
        {"type 3, negative counts", 3, -4, -2, -9, {}, {}},
    };
    const SectionViewState s = simple_view();
    for (const PairCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        auto d = fresh_design();
        auto& b = d->Blocks[0];
        b.BlockType = static_cast<design::Int>(pc.type);
        b.Body.ShapeCount = static_cast<design::Int>(pc.outline);
        b.Body.PointCount = static_cast<design::Int>(pc.groups);
        b.Body.ShapeTail = static_cast<design::Int>(pc.used);
        for (int k = 0; k < design::kDesignShapeValues; ++k) b.Body.ShapeX[k] = k;
        RecordingCanvas c;
        DrawBlock(c, *d, s, 0, kDrawNormal);
        std::vector<DrawItem> expected;
        for (auto [a, e] : pc.solid) expected.push_back(line(100 * a, 1000, 100 * e, 1000, 15));
        for (auto [a, e] : pc.dotted)
            expected.push_back(line(100 * a, 1000, 100 * e, 1000, 15, LineStyle::Dotted));
        EXPECT_EQ(outline_lines(c), expected);
        // The dotted style stays set for what follows.
        EXPECT_EQ(c.Style(), LineStyle::Dotted);
    }
}

// Bodies as the outline builder stores them (x0 = 0, y0 = -10, B 8, L 1.5, H 6, two cells):
// the drawing reads the builder's groups of six (with a bottom slab) or four part points and
// its dotted haunch lines, the first at x = L + S + a = 2.3 from the top -4 down to -9 (type 2,
// above the slab 1 m thick) or -10 (type 3). Type 5 variant 1: eight outline points, then the
// inner polyline from the top of the inner face (2.5, -4) down and across to (9, -9).
TEST(DrawBlock, BodiesAsTheBuilderStoresThem) {
    struct Case {
        const char* name;
        int type;
        std::size_t outline, solid_parts, dotted;
        DrawItem first_part;
    };
    const Case cases[] = {
        // 2.3 x 100 is 229.99999999999997 in binary: truncated to 229.
        {"type 2", 2, 12, 10, 6, line(229, 1400, 229, 1900, 15, LineStyle::Dotted)},
        {"type 3", 3, 12, 4, 4, line(229, 1400, 229, 2000, 15, LineStyle::Dotted)},
        {"type 5", 5, 8, 4, 0, line(250, 1400, 250, 1870, 15)},
    };
    const SectionViewState s = simple_view();
    for (const Case& pc : cases) {
        SCOPED_TRACE(pc.name);
        auto d = fresh_design();
        if (pc.type == 5)
            testdata::set_point_list(*d, 0, 1, {0, -10}, {6, 1, 0.5, 0}, {8, 1.5, 1.5, 1},
                                     {0.3, 0.3});
        else
            testdata::set_cell_body(*d, 0, pc.type, 1);
        ASSERT_TRUE(BuildBlockOutline(*d, 0));
        RecordingCanvas c;
        DrawBlock(c, *d, s, 0, kDrawNormal);
        const std::vector<DrawItem> lines = outline_lines(c);
        ASSERT_EQ(lines.size(), pc.outline + pc.solid_parts + pc.dotted);
        for (std::size_t k = 0; k < lines.size(); ++k)
            EXPECT_EQ(lines[k].style,
                      k < pc.outline + pc.solid_parts ? LineStyle::Solid : LineStyle::Dotted)
                << k;
        // The outline closes on its first point, the foot of the sea-side wall (0, -10).
        EXPECT_EQ(lines[pc.outline - 1].x2, 0);
        EXPECT_EQ(lines[pc.outline - 1].y2, 2000);
        const DrawItem& first =
            pc.dotted > 0 ? lines[pc.outline + pc.solid_parts] : lines[pc.outline];
        EXPECT_EQ(first, pc.first_part);
    }
}

TEST(DrawBlock, PointListVariants) {
    struct Case {
        const char* name;
        int variant, count;
        std::vector<std::pair<int, int>> lines;
    };
    const Case cases[] = {
        {"variant 1", 1, 4, plus(closed(4), {{4, 5}, {5, 6}, {6, 7}, {8, 9}})},
        {"variant 3", 3, 8, plus(closed(8), {{3, 9}, {9, 10}, {10, 7}, {4, 10}, {6, 9}})},
        {"68 points, inner lines in the room", 2, 68,
         plus(closed(68), {{68, 69}, {69, 70}, {70, 71}, {72, 73}})},
        {"69 points, inner lines past the room", 2, 69, closed(69)},
        {"count 500", 1, 500, closed(74)},
    };
    const SectionViewState s = simple_view();
    for (const Case& pc : cases) {
        SCOPED_TRACE(pc.name);
        auto d = fresh_design();
        auto& b = d->Blocks[2];
        b.BlockType = 5;
        b.PointList.SubKind = static_cast<design::Int>(pc.variant);
        b.PointList.ShapeCount = static_cast<design::Int>(pc.count);
        b.PointList.OriginX = 0.5;  // the cross stands at the reference point
        b.PointList.OriginY = 9;
        for (int k = 0; k < design::kDesignListShapeValues; ++k) b.PointList.ShapeX[k] = k;
        RecordingCanvas c;
        DrawBlock(c, *d, s, 2, kDrawNormal);
        ASSERT_GE(c.Lines().size(), 2u);
        EXPECT_EQ(c.Lines()[0], line(35, 100, 65, 100, 12));
        std::vector<DrawItem> expected;
        for (auto [a, e] : pc.lines) expected.push_back(line(100 * a, 1000, 100 * e, 1000, 15));
        EXPECT_EQ(outline_lines(c), expected);
    }
}

// A four-point shape (0, 0) (1, 2) (3, 2) (3, 0), 3 m wide, in library entry 1, placed at
// (2, 0): unmirrored X = 2 + x, mirrored X = 2 + 3 - x.
TEST(DrawBlock, PointGroupShapesAndDamagedEdges) {
    struct Case {
        const char* name;
        int mirror, group_index, group_count, link_count;
        std::vector<std::pair<int, int>> links;  // edges 1.. of the shape
        std::vector<DrawItem> lines;
    };
    const std::vector<std::pair<int, int>> square = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
    const Case cases[] = {
        {"plain",
         0,
         1,
         2,
         4,
         square,
         {line(200, 1000, 300, 800, 15), line(300, 800, 500, 800, 15),
          line(500, 800, 500, 1000, 15), line(500, 1000, 200, 1000, 15)}},
        {"mirrored",
         1,
         1,
         2,
         4,
         square,
         {line(500, 1000, 400, 800, 15), line(400, 800, 200, 800, 15),
          line(200, 800, 200, 1000, 15), line(200, 1000, 500, 1000, 15)}},
        {"ends outside the shape",
         0,
         1,
         2,
         4,
         {{0, 2}, {2, 5}, {2, 3}, {-1, 1}},
         {line(300, 800, 500, 800, 15)}},
        {"edge count 500", 0, 1, 2, 500, {{2, 3}}, {line(300, 800, 500, 800, 15)}},
        {"entry past the library", 0, 19, 2, 4, square, {}},
        {"negative entry", 0, -1, 2, 4, square, {}},
    };
    const SectionViewState s = simple_view();
    for (const Case& pc : cases) {
        SCOPED_TRACE(pc.name);
        auto d = fresh_design();
        d->PointGroupCount = static_cast<design::Int>(pc.group_count);
        for (auto& g : d->PointGroups) {
            g.GroupValues[0] = 3;
            g.PairCount = 4;
            const double xs[5] = {0, 0, 1, 3, 3}, ys[5] = {0, 0, 2, 2, 0};
            for (int j = 1; j <= 4; ++j) {
                g.PairA[j] = xs[j];
                g.PairB[j] = ys[j];
            }
            g.LinkCount = static_cast<design::Int>(pc.link_count);
            for (std::size_t e = 0; e < pc.links.size(); ++e) {
                g.LinkA[e + 1] = static_cast<design::Int>(pc.links[e].first);
                g.LinkB[e + 1] = static_cast<design::Int>(pc.links[e].second);
            }
        }
        auto& b = d->Blocks[7];
        b.BlockType = 8;
        b.Group.OriginX = 2;
        b.Group.PointGroupIndex = static_cast<design::Int>(pc.group_index);
        b.Group.MirrorFlag = static_cast<design::Int>(pc.mirror);
        RecordingCanvas c;
        DrawBlock(c, *d, s, 7, kDrawNormal);
        EXPECT_EQ(outline_lines(c), pc.lines);
    }
}

// Polygons and rectangles with emptied points, the four-corner block, and the slots that draw
// nothing.
TEST(DrawBlock, EmptiedPointsCornersAndEmptySlots) {
    const SectionViewState s = simple_view();
    auto d = fresh_design();
    // Type 0 about (1, 1): (0, 0) (0, 2) emptied (2, 0); the triangle 0-1-3.
    auto& p = d->Blocks[0];
    p.BlockType = 0;
    p.Outline.OriginX = 1;
    p.Outline.OriginY = 1;
    p.Outline.PointCount = 4;
    const double px[4] = {0, 0, 9999.0, 2}, py[4] = {0, 2, 3, 0};
    for (int k = 0; k < 4; ++k) {
        p.Outline.OutlineX[k] = px[k];
        p.Outline.OutlineY[k] = py[k];
    }
    // Type 1 (1, 1)-(3, 2) with corner 12 emptied: the triangle 10-11-13.
    add_rectangle(*d, 1, 1, 1, 3, 2);
    d->Blocks[1].Outline.OutlineY[12] = 9999.0;
    // Type 4 leaning: (0, 0) (1, 2) (3, 2) (2, 0).
    auto& q = d->Blocks[2];
    q.BlockType = 4;
    q.Corner.CornerX = {0, 1, 3, 2};
    q.Corner.CornerY = {0, 2, 2, 0};

    struct Case {
        const char* name;
        int slot;
        std::vector<DrawItem> outline;
    };
    const std::vector<Case> cases = {
        {"polygon, vertex 2 emptied",
         0,
         {line(100, 900, 100, 700, 15), line(100, 700, 300, 900, 15),
          line(300, 900, 100, 900, 15)}},
        {"rectangle, corner 12 emptied",
         1,
         {line(100, 900, 100, 800, 15), line(100, 800, 300, 900, 15),
          line(300, 900, 100, 900, 15)}},
        {"four corners",
         2,
         {line(0, 1000, 100, 800, 15), line(100, 800, 300, 800, 15), line(300, 800, 200, 1000, 15),
          line(200, 1000, 0, 1000, 15)}},
    };
    for (const Case& pc : cases) {
        SCOPED_TRACE(pc.name);
        RecordingCanvas c;
        DrawBlock(c, *d, s, pc.slot, kDrawNormal);
        EXPECT_EQ(outline_lines(c), pc.outline);
    }

    // Vertex 0 emptied: only the cross and the letter. Type 6 draws like type 0 but for the
    // letter's colour.
    p.Outline.OutlineX[0] = 9999.0;
    p.BlockType = 6;
    p.Outline.LabelX = 2;
    p.Outline.LabelY = 2;
    RecordingCanvas c;
    DrawBlock(c, *d, s, 0, kDrawNormal);
    EXPECT_EQ(c.items,
              (std::vector<DrawItem>{line(85, 900, 115, 900, 12), line(100, 885, 100, 915, 12),
                                     text(130, 725, "A", 10)}));

    // An empty slot, slots outside 0 to 19: nothing.
    RecordingCanvas none;
    for (int slot : {5, -1, 20, 32767}) DrawBlock(none, *d, s, slot, kDrawNormal);
    EXPECT_TRUE(none.items.empty());

    // A code no reader knows: cross and letter at the points of its stored section, no outline.
    d->Blocks[3].BlockType = 9;
    d->Blocks[3].Outline.PointCount = 3;
    RecordingCanvas unknown;
    DrawBlock(unknown, *d, s, 3, kDrawNormal);
    EXPECT_EQ(unknown.Lines().size(), 2u);
    EXPECT_EQ(unknown.Texts().size(), 1u);
}

TEST(DrawBlock, LettersColoursAndHighlight) {
    struct Case {
        int type, order, highlight;
        const char* letter;
        int letter_color, cross_color, outline_color;
    };
    // 65 + order mod 26, the remainder keeping the order's sign.
    const Case cases[] = {
        {1, 0, 0, "A", 13, 12, 15},  {1, 2, 0, "C", 13, 12, 15},  {1, 27, 0, "B", 13, 12, 15},
        {1, 25, 0, "Z", 13, 12, 15}, {1, -1, 0, "@", 13, 12, 15}, {1, -25, 0, "(", 13, 12, 15},
        {7, 3, 0, "D", 10, 12, 15},  {7, 3, 1, "D", 14, 14, 14},  {1, 0, 1, "A", 14, 14, 14},
    };
    const SectionViewState s = simple_view();
    for (const Case& pc : cases) {
        SCOPED_TRACE(std::string(pc.letter) + " type " + std::to_string(pc.type));
        auto d = fresh_design();
        add_rectangle(*d, 4, 1, 1, 3, 2);  // label point (2, 1.5) at (200, 850)
        d->Blocks[4].BlockType = static_cast<design::Int>(pc.type);
        d->BlockOrder[4] = static_cast<design::Int>(pc.order);
        RecordingCanvas c;
        DrawBlock(c, *d, s, 4, pc.highlight);
        ASSERT_EQ(c.Texts().size(), 1u);
        EXPECT_EQ(c.Texts()[0], text(130, 775, pc.letter, pc.letter_color));
        const auto lines = c.Lines();
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[0].color, pc.cross_color);
        EXPECT_EQ(lines[1].color, pc.cross_color);
        for (std::size_t k = 2; k < lines.size(); ++k) EXPECT_EQ(lines[k].color, pc.outline_color);
    }
}

TEST(DrawCasePoints, StudiedPairsAfterTheBlocks) {
    const SectionViewState s = simple_view();
    auto d = fresh_design();
    d->CaseSkip[0] = {0, 1, 1, 0};
    d->CaseSkip[2] = {1, 1, 0, 1};
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c) {
            d->BodyReactions[t][c][0] = t;
            d->BodyReactions[t][c][1] = c;
        }
    // No used block: no boxes although pairs are studied.
    RecordingCanvas none;
    DrawCasePoints(none, *d, s);
    EXPECT_TRUE(none.items.empty());

    // Pairs (0, 0), (0, 3), (2, 2) in that order; a body with part lines in the last used slot
    // leaves the dotted style, a rectangle after it the solid one.
    add_rectangle(*d, 0, 1, 1, 3, 2);
    d->Blocks[6].BlockType = 2;
    for (const bool body_last : {true, false}) {
        if (!body_last) add_rectangle(*d, 9, 1, 1, 3, 2);
        const LineStyle style = body_last ? LineStyle::Dotted : LineStyle::Solid;
        RecordingCanvas c;
        PaintSection(c, *d, s);
        EXPECT_EQ(c.Boxes(), (std::vector<DrawItem>{box(-25, 975, 25, 1025, 13, style),
                                                    box(-25, 675, 25, 725, 14, style),
                                                    box(175, 775, 225, 825, 13, style)}));
    }
}

TEST(PointOverlays, MarkersNumbersAndSpans) {
    SectionViewState s = simple_view();
    auto d = fresh_design();
    // Side 0: four points, the second emptied; side 1: two points; numbering restarts.
    d->ActionPoints[0].n = 4;
    d->ActionPoints[0].X = {1, 9999.0, 3, 4};
    d->ActionPoints[0].Y = {1, 1, 1, 1};
    d->ActionPoints[1].n = 2;
    d->ActionPoints[1].X = {5, 6};
    d->ActionPoints[1].Y = {2, 2};
    RecordingCanvas a;
    DrawActionPoints(a, *d, s);
    EXPECT_EQ(a.items,
              (std::vector<DrawItem>{box(55, 855, 145, 945, 11), text(200, 825, "1", 11),
                                     box(255, 855, 345, 945, 11), text(400, 825, "3", 11),
                                     box(355, 855, 445, 945, 11), text(500, 825, "4", 11),
                                     box(455, 755, 545, 845, 11), text(600, 725, "1", 11),
                                     box(555, 755, 645, 845, 11), text(700, 725, "2", 11)}));

    // Layer 1 of side 0 spans points 1 and 2 (no emptied-point test); the last point starts no
    // layer; another side, a negative layer and a count past the room draw nothing.
    struct Span {
        int side, layer, count;
        std::vector<DrawItem> lines;
    };
    const Span spans[] = {
        {0, 1, 4, {line(999900, 900, 300, 900, 11)}},
        {1, 0, 2, {line(500, 800, 600, 800, 11)}},
        {1, 1, 2, {}},
        {2, 0, 2, {}},
        {-1, 0, 2, {}},
        {0, -1, 4, {}},
        {0, 13, 40, {line(0, 1000, 0, 1000, 11)}},  // a count of 40 holds 15 points
        {0, 14, 40, {}},
    };
    for (const Span& sp : spans) {
        SCOPED_TRACE("side " + std::to_string(sp.side) + " layer " + std::to_string(sp.layer));
        s.SelectedSide = sp.side;
        if (sp.side == 0 || sp.side == 1)
            d->ActionPoints[sp.side].n = static_cast<design::Int>(sp.count);
        RecordingCanvas c;
        DrawLayerSpan(c, *d, s, sp.layer);
        EXPECT_EQ(c.items, sp.lines);
    }

    // Reference marker: three bars 30 twips long, 15 apart, light blue.
    s.MarkerPoint = {2, 3};
    RecordingCanvas m;
    DrawRefMarker(m, *d, s);
    EXPECT_EQ(m.items,
              (std::vector<DrawItem>{line(185, 685, 215, 685, 9), line(185, 700, 215, 700, 9),
                                     line(185, 715, 215, 715, 9)}));
}

TEST(PointOverlays, DimensionPointsNumberedLeftOfTheMarker) {
    const SectionViewState s = simple_view();
    auto d = fresh_design();
    d->DimPointCount = {10, 51};  // the lower list's count past its room of 50
    for (int m = 0; m < 2; ++m)
        for (int j = 0; j < 50; ++j) {
            d->DimPointX[m][j] = 10 + j;
            d->DimPointY[m][j] = m;
        }
    RecordingCanvas c;
    DrawDimensionPoints(c, *d, s);
    const auto texts = c.Texts();
    ASSERT_EQ(texts.size(), 60u);
    ASSERT_EQ(c.Lines().size(), 180u);
    // Numbers 1 to 9 stand 190 twips left of the marker, 10 and on 290; list 0 first.
    EXPECT_EQ(texts[0], text(1000 - 190, 925, " 1", 11));
    EXPECT_EQ(texts[8], text(1800 - 190, 925, " 9", 11));
    EXPECT_EQ(texts[9], text(1900 - 290, 925, " 10", 11));
    EXPECT_EQ(texts[10], text(1000 - 190, 825, " 1", 10));
    EXPECT_EQ(texts[59], text(5900 - 290, 825, " 50", 10));
    EXPECT_EQ(c.Lines()[0], line(985, 985, 1015, 985, 11));
}

TEST(LevelLabels, TextsAndOffsets) {
    struct Case {
        int tide;
        double v;
        const char* text;
        int offset;
    };
    const Case cases[] = {
        {0, 2.5, "H.W.L.  +2.500", 1180},    {1, 0.0, "L.W.L.   0.000", 1180},
        {0, -5.2, "H.W.L.  -5.200", 1180},   {0, 10.0, "H.W.L. +10.000", 1210},
        {0, 12.345, "H.W.L. +12.345", 1210}, {0, -10.0, "H.W.L. -10.000", 1210},
        {0, 100.0, "H.W.L.+100.000", 1240},  {0, -105.0, "H.W.L.-105.000", 1240},
        {2, 12.0, "H.H.W.L. +12.000", 1210}, {2, -0.5, "H.H.W.L.  -0.500", 1180},
        {3, 5.2, "任意    +5.200", 1180},    {3, 0.0, "任意     0.000", 1180},
        {3, -105.0, "任意  -105.000", 1240},
    };
    for (const Case& c : cases) {
        const LevelLabel l = TideLevelLabel(c.tide, c.v);
        EXPECT_EQ(l.text, c.text) << c.v;
        EXPECT_EQ(l.offset, c.offset) << c.v;
    }
}

TEST(LevelLabels, PlacedFromTheExtentsOfTheLastFit) {
    SectionViewState s = simple_view();
    s.BlockExtents = {2.0, 4.0, -1.0};  // f = 200; crest at 600, bottom at 1100
    auto d = fresh_design();
    d->TideLevelValue = {1.0, 0.0, 12.0, 0.5};

    // No used block: nothing, also with studied tide levels.
    d->TideSkip = {0, 0, 0, 0};
    RecordingCanvas none;
    DrawLevelLabels(none, *d, s);
    EXPECT_TRUE(none.items.empty());

    add_rectangle(*d, 0, 2, -1, 3, 4);
    // No tide level studied: d = 0, the texts would start 45 left of the point and run over the
    // structure; they end 210 left of it instead, the wider "下限高 -1.000" (3 x 160 + 7 x 80 =
    // 1040 twips) from f - 1250 = -1050, the leaders from 15 left of the texts.
    d->TideSkip = {1, 1, 1, 1};
    RecordingCanvas bare;
    DrawLevelLabels(bare, *d, s);
    EXPECT_EQ(bare.items,
              (std::vector<DrawItem>{
                  text(-1050, 430, "天端高 4.000", 11), line(-1065, 600, 155, 600, 12),
                  text(-1050, 930, "下限高 -1.000", 11), line(-1065, 1100, 155, 1100, 12)}));
    // Only H.H.W.L. at 12: its offset 1210 also places the crest and bottom labels; its 16
    // characters (1280 twips) from f - 1255 would end at f + 25, so all move 235 left.
    d->TideSkip = {1, 1, 0, 1};
    RecordingCanvas one;
    DrawLevelLabels(one, *d, s);
    EXPECT_EQ(one.items,
              (std::vector<DrawItem>{
                  text(-1290, -370, "H.H.W.L. +12.000", 10), line(-1305, -200, 155, -200, 12),
                  text(-1290, 430, "天端高 4.000", 11), line(-1305, 600, 155, 600, 12),
                  text(-1290, 930, "下限高 -1.000", 11), line(-1305, 1100, 155, 1100, 12)}));
    // H.W.L. at 3.8, 20 twips below the crest: the two texts would meet, so they stand a line
    // apart centred on their levels (tops 430 and 450 wanted: 340 and 540), each on its own
    // underline that bends to its level 90 twips left of the leader's end (65 to 155); the
    // bottom label stays at its level. Offset 1180: the 14 characters (1120 twips) would end
    // at f - 105, so the texts move 105 left, to end 210 left of f.
    d->TideSkip = {0, 1, 1, 1};
    d->TideLevelValue[0] = 3.8;
    RecordingCanvas close;
    DrawLevelLabels(close, *d, s);
    EXPECT_EQ(close.items,
              (std::vector<DrawItem>{
                  text(-1130, 540, "H.W.L.  +3.800", 10), line(-1145, 710, 65, 710, 12),
                  line(65, 710, 155, 620, 12), text(-1130, 340, "天端高 4.000", 11),
                  line(-1145, 510, 65, 510, 12), line(65, 510, 155, 600, 12),
                  text(-1130, 930, "下限高 -1.000", 11), line(-1145, 1100, 155, 1100, 12)}));
    // L.W.L. at 3.5 besides: three texts a line apart for tops 430, 450 and 480 wanted, from
    // (430 + 80) / 2 = 255 down, so that the farthest is 175 from where it would stand (feet
    // 425, 625, 825 for levels 600, 620, 650); the bottom's text (930) is clear of L.W.L.'s
    // (655 to 855).
    d->TideSkip = {0, 0, 1, 1};
    d->TideLevelValue[1] = 3.5;
    RecordingCanvas three;
    DrawLevelLabels(three, *d, s);
    EXPECT_EQ(three.items,
              (std::vector<DrawItem>{
                  text(-1130, 455, "H.W.L.  +3.800", 10), line(-1145, 625, 65, 625, 12),
                  line(65, 625, 155, 620, 12), text(-1130, 655, "L.W.L.  +3.500", 10),
                  line(-1145, 825, 65, 825, 12), line(65, 825, 155, 650, 12),
                  text(-1130, 255, "天端高 4.000", 11), line(-1145, 425, 65, 425, 12),
                  line(65, 425, 155, 600, 12), text(-1130, 930, "下限高 -1.000", 11),
                  line(-1145, 1100, 155, 1100, 12)}));
    // No leader strikes through a text, nor bends through its last characters: a line runs at
    // most along a text's foot; every text ends kLevelLabelClear left of the structure.
    for (const DrawItem& t : three.items) {
        if (t.kind != Kind::Text) continue;
        const int right = t.x1 + three.TextWidth(t.text);
        EXPECT_LE(right, 200 - kLevelLabelClear) << t.text;
        for (const DrawItem& l : three.items) {
            if (l.kind != Kind::Line) continue;
            for (int k = 0; k <= 100; ++k) {
                const double x = l.x1 + (l.x2 - l.x1) * k / 100.0;
                const double y = l.y1 + (l.y2 - l.y1) * k / 100.0;
                EXPECT_FALSE(x > t.x1 && x < right && y > t.y1 && y < t.y1 + kLevelLabelFoot)
                    << t.text << " crossed at " << x << "," << y;
            }
        }
    }
}

// The fixed pitch of the view's 8-point type: half-width characters (ASCII, half-width katakana)
// 80 twips, any other 160.
TEST(Canvas, TextWidthOfTheFixedPitchType) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},           {"H.W.L.  +1.500", 14 * 80},  {"下限高 -22.000", 3 * 160 + 8 * 80},
        {"ﾌﾞﾛｯｸ", 5 * 80}, {"任意  ", 2 * 160 + 2 * 80}, {"Ａ1", 160 + 80},
    };
    RecordingCanvas c;
    for (const auto& [text, width] : cases) EXPECT_EQ(c.TextWidth(text), width) << text;
}

TEST(Canvas, CurrentPositionColoursAndPalette) {
    RecordingCanvas c;
    c.SetColor(13);
    c.Line(1, 2, 3, 4);
    c.LineTo(5, 6);
    c.SetLineStyle(LineStyle::Dotted);
    c.Box(10, 10, 20, 30);
    c.LineTo(0, 0);
    c.Text(7, 8, "x");
    c.SetColor(2);
    c.LineTo(9, 9);
    EXPECT_EQ(c.items, (std::vector<DrawItem>{line(1, 2, 3, 4, 13),
                                              line(3, 4, 5, 6, 13),
                                              box(10, 10, 20, 30, 13, LineStyle::Dotted),
                                              line(20, 30, 0, 0, 13, LineStyle::Dotted),
                                              {Kind::Text, 7, 8, 7, 8, 13, LineStyle::Dotted, "x"},
                                              line(7, 8, 9, 9, 2, LineStyle::Dotted)}));
    EXPECT_EQ(PaletteColor(13), (Rgb{255, 0, 255}));
    EXPECT_EQ(PaletteColor(9), (Rgb{0, 0, 255}));
    EXPECT_EQ(PaletteColor(14), (Rgb{255, 255, 0}));
    EXPECT_EQ(PaletteColor(7), (Rgb{192, 192, 192}));
    EXPECT_EQ(PaletteColor(16), (Rgb{0, 0, 0}));
}

}  // namespace
}  // namespace kostra::geometry
