/*
 * Tests the shared section-figure helpers on small designs built with the fixture. It covers which
 * outline points each block type gives the extents, the elevation scan, the numbered circle and
 * water-level mark records, clipping of world lines, and block outlines with point groups, letters
 * and short walls. It also covers the level column and the index check of VELQBLK.CAL. Drawing
 * tests set the mapping by hand with plain_mapping so the expected records can be worked out.
 * Records are compared, after the name and page-size lines, either exactly or by whether they are
 * present.
 */
#include "reports/common/section_figure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figure_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using figure_testing::Design;
using figure_testing::drawn;
using figure_testing::has_line;

// 100 units per metre, (0, 0) at plot (3600, 4000).
void plain_mapping(SectionFigure& fig) {
    // With MinX and MinY at 0, world (X, Y) maps to plot (3600 - 100 Y, 4000 - 100 X). For
    // example, (1, 2) maps to (3400, 3900). The fields are set directly, and no scale function
    // runs.
    fig.map.MinX = 0;
    fig.map.MinY = 0;
    fig.map.Scale = 100;
    fig.map.OriginX = 3600;
    fig.map.OriginY = 4000;
}

// Each case builds one design, and the settled extents show which points its block type lends to
// the fit.
TEST(DrawingExtents, PointsByBlockType) {
    struct Case {
        const char* name;
        void (*build)(Design&);
        double min_x, max_x, min_y, max_y;
    } cases[] = {
        {"type 1 takes points 10 to 13 as stored, without the origin",
         [](Design& d) { d.rectangle(0, 2, -3, 4, 5).OriginX = 100; }, 2, 6, -3, 2},
        {"type 0 adds the origin",
         [](Design& d) {
             // The vertices are relative to the origin (10, -5), so they widen X to 10 to 13 and Y
             // to -5 to -3. The maximum Y of 0 comes from the design's tide levels, which all
             // stand at 0.
             d.polygon(0, 10, -5, {{0, 0}, {0, 2}, {3, 2}, {3, 0}});
         },
         10, 13, -5, 0},
        {"types 2 and 3 are rounded to 0.001",
         [](Design& d) {
             InputBlock& b = d.slot(3);
             b.BlockType = 2;
             b.ShapeCount = 2;
             // Stored as floats, 1.2345678 and -2.0004 round at 0.001 to 1.235 and -2.
             b.ShapeX[0] = static_cast<float>(1.2345678);
             b.ShapeY[0] = static_cast<float>(-2.0004);
             b.ShapeX[1] = 3;
             b.ShapeY[1] = 1;
             b.ShapeX[2] = 50;  // beyond the part-outline count
         },
         1.235, 3, -2, 1},
        {"type 4 takes its corners",
         [](Design& d) {
             InputBlock& b = d.slot(0);
             b.BlockType = 4;
             b.CornerX = {1, 1, 5, 5};
             b.CornerY = {-1, 3, 3, -1};
         },
         1, 5, -1, 3},
        {"type 5 adds nothing, wherever it stands",
         [](Design& d) {
             // Type 5 has no point range, so its shape point at X 40 never reaches the extents.
             // Only the rectangle in slot 1 sets them.
             d.slot(0).BlockType = 5;
             d.slot(0).ShapeCount = 2;
             d.slot(0).ShapeX[0] = 40;
             d.rectangle(1, 2, -3, 4, 5);
         },
         2, 6, -3, 2},
        {"an emptied point of type 1 is skipped",
         [](Design& d) { d.rectangle(0, 2, -3, 4, 5).OutlineX[12] = 9999.0; }, 2, 6, -3, 2},
        {"tide levels 0 to 2 widen, the arbitrary one does not",
         [](Design& d) {
             d.rectangle(0, 2, -3, 4, 5);
             // Tide levels 0 to 2 widen Y to -4 and 2.5. The fourth value, 50, is the arbitrary
             // level and is not taken.
             d.cond.TideLevelValue = {2.5, -4, 1, 50};
         },
         2, 6, -4, 2.5},
    };
    for (const Case& c : cases) {
        Design d;
        c.build(d);
        PlotMapping m;
        compute_drawing_extents(m, d.cond, *d.blocks);
        EXPECT_DOUBLE_EQ(m.MinX, c.min_x) << c.name;
        EXPECT_DOUBLE_EQ(m.MaxX, c.max_x) << c.name;
        EXPECT_DOUBLE_EQ(m.MinY, c.min_y) << c.name;
        EXPECT_DOUBLE_EQ(m.MaxY, c.max_y) << c.name;
    }
}

TEST(BlockElevations, HighestAndLowestOutlinePoint) {
    Design d;
    // The type-5 slot's elevation of 80 must not count. The polygon sets the top of 4, and the
    // rectangle sets the bottom of -3.
    d.slot(0).BlockType = 5;
    d.slot(0).ShapeCount = 1;
    d.slot(0).ShapeY[0] = 80;
    d.rectangle(1, 2, -3, 4, 5);
    d.polygon(2, 0, 0, {{0, 1}, {0, 4}, {1, 1}});
    PlotMapping m;
    scan_block_elevations(m, *d.blocks);
    EXPECT_DOUBLE_EQ(m.TopElevation, 4);
    EXPECT_DOUBLE_EQ(m.BottomElevation, -3);
    // The same mapping is scanned again with no used slot and gets the seeds back. So the scan
    // restarts from -999.999 and 999.999 instead of keeping the earlier results.
    Design empty;
    scan_block_elevations(m, *empty.blocks);
    EXPECT_DOUBLE_EQ(m.TopElevation, -999.999);
    EXPECT_DOUBLE_EQ(m.BottomElevation, 999.999);
}

TEST(Primitives, NumberedCircleAndWaterLevelMark) {
    Design d;
    SectionFigure fig(d.cond, *d.blocks, "T.PZK");
    plain_mapping(fig);
    // (1, 2) maps to (3600 - 200, 4000 - 100); three digits of size 50 start 50 / 2 = 25 to the
    // larger x and 3 x 50 / 4 = 37 to the larger y; the circle's radius is 50 x 3 / 4 = 37.
    draw_numbered_circle(fig, 1, 2, 123, false);
    // With no_circle set, only the text record is written. One digit lifts the text by 50 / 4 = 12
    // instead of 37, which gives y 3912.
    draw_numbered_circle(fig, 1, 2, 7, true);
    // The mark's apex on the water line, the triangle toward smaller x, bars of 150, 100, 50.
    draw_water_level_mark(fig, 1000, 2000);
    const std::vector<std::string> want = {
        "A 3400 3900   37 1",
        "K 3425 3937   50   50   90 2",
        "123",
        "K 3425 3912   50   50   90 2",
        "7",
        "L 1000 2000  950 2025 0 2",
        "L  950 2025  950 1975 0 2",
        "L  950 1975 1000 2000 0 2",
        "L 1010 2075 1010 1925 0 2",
        "L 1020 2050 1020 1950 0 2",
        "L 1030 2025 1030 1975 0 2",
    };
    EXPECT_EQ(drawn(fig), want);
}

TEST(Primitives, LineToAPointBeyondTheCutIsClippedOrLeftOut) {
    Design d;
    SectionFigure fig(d.cond, *d.blocks, "T.PZK");
    plain_mapping(fig);
    fig.world_line(1, 2, 1, 1e12, 2, 1);          // runs off toward smaller x: clipped at x = 100
    fig.world_line(1, 2, std::nan(""), 0, 2, 1);  // not a number: left out
    fig.world_line(1e12, 0, 2e12, 0, 2, 1);       // wholly off the page: left out
    // Only the first line leaves a record, carrying the kind 2 and pen 1 it was given.
    EXPECT_EQ(drawn(fig), (std::vector<std::string>{"L 3400 3900  100 3900 2 1"}));
}

// A group 4 m wide of the points (0, 0), (1, 0), (1, 2) joined 1-2 and 2-3, placed at X 10.
InputBlock& small_group_block(Design& d) {
    // Pair entries 1 to 3 hold the points, with PairA as x and PairB as y, and entry 0 is unused.
    // Links 1 and 2 join points 1 to 2 and 2 to 3, also counting from index 1.
    PointGroup& g = d.blocks->PointGroups[0];
    g.GroupValues[0] = 4;
    g.PairCount = 3;
    g.PairA = {0, 0, 1, 1};
    g.PairB = {0, 0, 0, 2};
    g.LinkCount = 2;
    g.LinkA[1] = 1, g.LinkB[1] = 2, g.LinkA[2] = 2, g.LinkB[2] = 3;
    InputBlock& b = d.slot(0);
    b.BlockType = 8;
    b.OriginX = 10;
    return b;
}

TEST(BlockOutlines, PointGroupsLettersAndShortWalls) {
    struct Case {
        const char* name;
        void (*build)(Design&);
        std::vector<std::string> present, absent;
    } cases[] = {
        {"a point group, mirrored about its middle",
         [](Design& d) { small_group_block(d).MirrorFlag = 1; },
         // (4 - 0 + 10, 0) = (14, 0) -> (3600, 2600); (13, 0) -> (3600, 2700); (13, 2).
         {"L 3600 2600 3600 2700 0 3", "L 3600 2700 3400 2700 0 3"},
         {}},
        {"the same group unmirrored",
         [](Design& d) { small_group_block(d); },
         {"L 3600 3000 3600 2900 0 3", "L 3600 2900 3400 2900 0 3"},
         {}},
        {"letters of print order 0, 27 and 25",
         [](Design& d) {
             d.rectangle(0, 0, 0, 2, 2);
             d.rectangle(1, 4, 0, 2, 2);
             d.rectangle(2, 8, 0, 2, 2);
             // The three slots carry print orders 0, 27 and 25, and the case expects the letters
             // A, B and Z at their label points.
             d.blocks->PrintOrder = {0, 27, 25};
         },
         // label (1, 1) -> (3500, 3900) + (35, 17)
         {"K 3535 3917   70   70   90 2", "A", "B", "Z"},
         {}},
        {"the short walls once, inside the first of two level layers",
         [](Design& d) {
             // ImprovementType 1 turns on the short-wall lines. The case expects them drawn once,
             // for the first of the two type-7 slots, with kind 1 and pen 3.
             d.cond.ImprovementType = 1;
             d.cond.ShortWallDs = 2, d.cond.LongWallBl1 = 1, d.cond.LongWallBl2 = 1;
             d.rectangle(0, 0, -10, 10, 5, 7);
             d.rectangle(1, 0, -20, 10, 10, 7);
         },
         // A (1, -5) B (9, -5) C (9, -7) D (1, -7): x 4100 and 4300, y 3900 and 3100.
         {"L 4100 3900 4100 3100 1 3", "L 4100 3100 4300 3100 1 3", "L 4300 3900 4300 3100 1 3",
          "L 4100 3900 4300 3900 1 3"},
         {"L 5100 3900 5100 3100 1 3"}},
    };
    // Unmirrored, group point (0, 0) plus origin X 10 is (10, 0), which maps to (3600, 3000).
    // Mirrored about the 4 m width it becomes (4 - 0 + 10, 0), which maps to (3600, 2600).
    for (const Case& c : cases) {
        Design d;
        c.build(d);
        SectionFigure fig(d.cond, *d.blocks, "T.PZK");
        plain_mapping(fig);
        draw_block_outlines(fig);
        const auto lines = drawn(fig);
        for (const auto& l : c.present) EXPECT_TRUE(has_line(lines, l)) << c.name << ": " << l;
        for (const auto& l : c.absent) EXPECT_FALSE(has_line(lines, l)) << c.name << ": " << l;
        // Counts the records ending in kind 1 and pen 3. Only the short-wall case expects any,
        // exactly its four lines, since the outlines here carry kind 0.
        int short_walls = 0;
        for (const auto& l : lines) short_walls += l.size() > 4 && l.ends_with(" 1 3");
        EXPECT_EQ(short_walls, d.cond.ImprovementType == 1 ? 4 : 0) << c.name;
    }
}

TEST(LevelColumn, SortedFromTheTopAndPushedApart) {
    // H.W.L. and L.W.L. both at +5, the arbitrary tide level at +2, top +8, bottom 0. The exchange
    // sort that swaps equal levels gives +8, L.W.L, H.W.L, +2, 0. Plot x: 2800, 3100, 3100 (pushed
    // to 3100 + 112 = 3212), 3400, 3600. Leaders from y0 = 4100: water levels end at
    // y2 + 35 x 17 + 150 = 4170 + 745 = 4915, the structure's at 4170 + 385 = 4555; texts at
    // (pl - 14, 4170 + 525 = 4695); marks at (pl, 4915 - 35 - 75 = 4805).
    Design d;
    // A TideSkip of 0 marks a level as studied. H.W.L., L.W.L. and the arbitrary level at +2 are
    // drawn, and the third level, 9, is left out.
    d.cond.TideSkip = {0, 0, 1, 0};
    d.cond.TideLevelValue = {5, 5, 9, 2};
    SectionFigure fig(d.cond, *d.blocks, "T.PZK");
    plain_mapping(fig);
    // The design has no blocks, so the structure's top and bottom come only from these two fields.
    fig.map.TopElevation = 8;
    fig.map.BottomElevation = 0;
    draw_water_levels(fig);
    const auto lines = drawn(fig);
    const std::vector<std::string> head = {
        "L 2800 4100 2800 4555 0 2", "K 2786 4695   70   70   90 2", "       +8.000",
        "L 3100 4100 3100 4915 0 2", "K 3086 4695   70   70   90 2", "L.W.L  +5.000",
        "L 3100 4805 3050 4830 0 2",
    };
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    for (const char* l : {"L 3100 4100 3100 4135 0 2", "L 3100 4135 3212 4170 0 2",
                          "L 3212 4170 3212 4915 0 2", "K 3198 4695   70   70   90 2",
                          "H.W.L  +5.000", "L 3212 4805 3162 4830 0 2", "L 3400 4100 3400 4915 0 2",
                          "       +2.000", "L 3600 4100 3600 4555 0 2", "       +0.000"}) {
        EXPECT_TRUE(has_line(lines, l)) << l;
    }
    // The figure's column: no bottom entry, leaders from the origin's y.
    SectionFigure fig2(d.cond, *d.blocks, "T.PZK");
    plain_mapping(fig2);
    fig2.map.TopElevation = 8;
    fig2.map.BottomElevation = 0;
    // With offset 0, each leader starts at the origin's y of 4000, so the top leader runs from
    // 4000 to 4455, 100 lower than in the first column.
    draw_water_levels(fig2, {false, 0});
    const auto lines2 = drawn(fig2);
    EXPECT_EQ(lines2[0], "L 2800 4000 2800 4455 0 2");
    EXPECT_FALSE(has_line(lines2, "       +0.000"));
}

// Each case runs check_block_indexes in-process after emptying every slot and then spoiling some.
// A rejected design must exit with code 1 and show a box that starts with the VELQBLK.CAL prefix
// and contains the case's text. An accepted design exits with code 0.
TEST(BlockIndexes, PartLinesAndGroupLinesStayInTheirTables) {
    struct Case {
        const char* name;
        void (*spoil)(BlockInput&);
        const char* box;  // nullptr: accepted
    } cases[] = {
        {"type 2 within the table",
         [](BlockInput& b) {
             b.InputBlocks[0].BlockType = 2, b.InputBlocks[0].ShapeCount = 10;
             b.InputBlocks[0].PointCount = 2, b.InputBlocks[0].ShapeTail = 30;
         },
         nullptr},
        {"type 2 with a line end of 500",
         [](BlockInput& b) {
             b.InputBlocks[0].BlockType = 2, b.InputBlocks[0].ShapeCount = 10;
             b.InputBlocks[0].PointCount = 2, b.InputBlocks[0].ShapeTail = 500;
         },
         "ブロック 1 で、線の点番号 (499) が形状点の表 (148 点) を外れています。"},
        {"type 3 parts to the last point, a line beyond",
         [](BlockInput& b) {
             b.InputBlocks[2].BlockType = 3, b.InputBlocks[2].ShapeCount = 140;
             b.InputBlocks[2].PointCount = 2, b.InputBlocks[2].ShapeTail = 149;
         },
         "ブロック 3 で、線の点番号 (149)"},
        {"type 2 parts beyond the table",
         [](BlockInput& b) {
             b.InputBlocks[0].BlockType = 2, b.InputBlocks[0].ShapeCount = 140;
             b.InputBlocks[0].PointCount = 2;
         },
         "部材の点番号 (151)"},
        {"a group line to a point beyond the group's points",
         [](BlockInput& b) {
             b.PointGroupCount = 1;
             b.PointGroups[0].PairCount = 3;
             b.PointGroups[0].LinkCount = 1;
             b.PointGroups[0].LinkA[1] = 1, b.PointGroups[0].LinkB[1] = 4;
             // The box numbers things from 1. Slot 5 appears as block 6, PointGroups[0] as group
             // 1, and link 1 points to 4 against the group's points 1 to 3.
             b.InputBlocks[5].BlockType = 8;
         },
         "ブロック 6 で、形状グループ 1 の線 1 の点番号 (4) が点 1～3 を外れています。"},
    };
    for (const Case& c : cases) {
        testing::TempFolder dir;
        auto r = testing::run_in(dir.path(), [&](WorkContext& ctx) {
            // Typing every slot -1 first leaves only the slots that the case sets in use.
            for (auto& b : ctx.blocks.InputBlocks) b.BlockType = -1;
            c.spoil(ctx.blocks);
            check_block_indexes(ctx);
        });
        EXPECT_EQ(r.exit_code, c.box ? 1 : 0) << c.name;
        if (c.box) {
            EXPECT_EQ(r.boxes.rfind("BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の", 0), 0u)
                << r.boxes;
            EXPECT_NE(r.boxes.find(c.box), std::string::npos) << c.name << ": " << r.boxes;
        }
    }
}

}  // namespace
}  // namespace kostra
