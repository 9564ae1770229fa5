// FIGSHT over small designs mapped by hand and over the examples. The base design: a level
// improved layer X 0 to 10, level -10 to -5, tide levels at 0: dx = dy = 10, scale 2500 / 10 =
// 250 (< 3000 / 10), origin x = trunc(10 x 0.5 x 250 + 2300) = 3550, origin y = trunc(10 x 0.5 x
// 250 + 3250) = 4500: plot x = 3550 - trunc((Y + 10) x 250), plot y = 4500 - trunc(X x 250).
#include "reports/figsht/figsht.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "reports/common/tests/figure_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using figure_testing::expect_finite;
using figure_testing::file_lines;
using figure_testing::has_line;

struct FigDesign : figure_testing::Design {
    FigDesign() { rectangle(0, 0, -10, 10, 5, 7); }
    SoilLayerRow& layer(int side, int row, double top) {
        SoilLayerRow& r = cond.SoilRows[side][row];
        r.TopLevel = top;
        r.UnitWeightAir = 18;
        r.UnitWeightSubmerged = 9;
        r.FrictionAngle = 30;
        return r;
    }
};

struct FigRun : figure_testing::ProgramRun {
    explicit FigRun(const figure_testing::Design& d) : ProgramRun(d, figsht_main_work) {}
    std::vector<std::string> figure() const { return lines("JY_KJKZ.PZK"); }
};

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

TEST(FigureExtents, PointListBodiesAndAllTideLevels) {
    struct Case {
        const char* name;
        void (*build)(FigDesign&);
        double max_x, max_y;
    } cases[] = {
        {"a type-5 body widens the figure by its absolute points",
         [](FigDesign& d) {
             InputBlock& b = d.slot(4);
             b.BlockType = 5;
             b.OriginX = 100;
             b.ShapeCount = 1;
             b.ShapeX[0] = 20;
             b.ShapeY[0] = 3;
             b.ShapeX[1] = 50;  // beyond its count
         },
         20, 3},
        {"the arbitrary tide level widens, studied or not",
         [](FigDesign& d) { d.cond.TideLevelValue[3] = 8; }, 10, 8},
    };
    for (const Case& c : cases) {
        FigDesign d;
        c.build(d);
        PlotMapping m;
        compute_figure_extents(m, d.cond, *d.blocks);
        EXPECT_DOUBLE_EQ(m.MinX, 0) << c.name;
        EXPECT_DOUBLE_EQ(m.MaxX, c.max_x) << c.name;
        EXPECT_DOUBLE_EQ(m.MinY, -10) << c.name;
        EXPECT_DOUBLE_EQ(m.MaxY, c.max_y) << c.name;
    }
}

TEST(SoilColumns, LayersBoundariesTextsAndSlopes) {
    // Sea side (b 4500, c 6100): tops -5, -7, -9 at plot x 2300, 2800, 3300, the structure's
    // bottom -10 at 3550; level texts at (h - 14, 6100 - 35); layer texts at w = 6100 - 175 - 600
    // = 5325, x at hm - 21 and hm + 63 with hm = 2550, 3050, trunc(3425.0). A sea-side slope of
    // 10 degrees: the level seabed line from b + 100 and the boundary's far end
    // trunc(tan 10 x 1600) = trunc(282.1) = 282 further toward lower levels.
    // Harbour side (b 4500 - 2500 = 2000, c 400): one clayey layer, top -6 at 2550, level texts
    // at 400 + 315 = 715, layer texts at 2000 - 175 = 1825 with hm = (2550 + 3550) / 2 = 3050;
    // its 10 degree slope turns the far end 282 toward higher levels.
    FigDesign d;
    d.layer(0, 0, -5);
    d.layer(0, 1, -7).FrictionAngle = 32.5;
    d.layer(0, 2, -9);
    SoilLayerRow& clay = d.layer(1, 0, -6);
    clay.Kind = 1;
    clay.CohesionGrad = 2.5;
    clay.Cohesion = -1.2;
    d.cond.LayerCountCopies = {3, 1, 1, 3};  // [0], [3] sea side, [1], [2] harbour side
    d.cond.SeabedSlope = {10, 10};           // [0] harbour side, [1] sea side
    // The rows after the last layers close them at the last acting points.
    d.cond.SoilRows[0][3].TopLevel = -12;
    d.cond.SoilRows[1][1].TopLevel = -12;
    FigRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    const auto lines = r.figure();
    const std::vector<std::string> sea = {
        "L 2300 4600 2300 6100 0 2",
        "L 2300 4500 2582 6100 0 2",
        "K 2286 6065   70   70   90 2",
        "  -5.000",
        "L 2800 4500 2800 6100 0 2",
        "K 2786 6065   70   70   90 2",
        "  -7.000",
        "K 2529 5325   70   70   90 2",
        to_cp932("γ=18.000、γ'=9.000"),
        "K 2613 5325   70   70   90 2",
        to_cp932("φ=30.0°"),
        "L 3300 4500 3300 6100 0 2",
        "K 3286 6065   70   70   90 2",
        "  -9.000",
        "K 3029 5325   70   70   90 2",
        to_cp932("γ=18.000、γ'=9.000"),
        "K 3113 5325   70   70   90 2",
        to_cp932("φ=32.5°"),
        "L 3550 4500 3550 6100 0 2",
        "K 3536 6065   70   70   90 2",
        " -10.000",
        "K 3404 5325   70   70   90 2",
        to_cp932("γ=18.000、γ'=9.000"),
        "K 3488 5325   70   70   90 2",
        to_cp932("φ=30.0°"),
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), sea.begin(), sea.end()), lines.end());
    const std::vector<std::string> harbour = {
        "L 2550 1900 2550  400 0 2",
        "L 2550 2000 2268  400 0 2",
        "K 2536  715   70   70   90 2",
        "  -6.000",
        "L 3550 2000 3550  400 0 2",
        "K 3536  715   70   70   90 2",
        " -10.000",
        "K 3029 1825   70   70   90 2",
        to_cp932("γ=18.000、γ'=9.000"),
        "K 3113 1825   70   70   90 2",
        to_cp932("Ｃ=2.500・Ｚ-1.200"),
    };
    EXPECT_NE(std::search(lines.begin(), lines.end(), harbour.begin(), harbour.end()), lines.end());
}

TEST(SoilColumns, SidesWithoutLayersGetTheBottomOnly) {
    for (int side = 0; side < 2; ++side) {
        for (int count : {0, -1}) {
            FigDesign d;
            d.layer(side, 0, -5);
            d.cond.LayerCountCopies[side == 0 ? 3 : 2] = count;
            d.cond.LayerCountCopies[side] = count;
            FigRun r(d);
            ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
            const auto lines = r.figure();
            const std::string bottom =
                side == 0 ? "L 3550 4500 3550 6100 0 2" : "L 3550 2000 3550  400 0 2";
            EXPECT_TRUE(has_line(lines, bottom)) << side << " " << count;
            EXPECT_FALSE(has_line(
                lines, side == 0 ? "L 2300 4500 2300 6100 0 2" : "L 2300 2000 2300  400 0 2"));
            // Neither layer texts nor a level text other than the bottom's on that side.
            EXPECT_EQ(count_prefix(lines, side == 0 ? "K 3404 5325" : "K 3404 1825"), 0);
            int levels = 0;
            for (const auto& l : lines) {
                levels += l.rfind("K ", 0) == 0 && l.find(side == 0 ? " 6065 " : "  715 ") == 6;
            }
            EXPECT_EQ(levels, 1) << side << " " << count;
        }
    }
}

TEST(FigshtProgram, PrintDataOfThreeLinesAndTheFigureHead) {
    FigDesign d;
    FigRun r(d);
    ASSERT_EQ(r.result.exit_code, 0);
    const auto pdt = file_lines(r.dir / "DB0000JZ.PDT");
    const std::vector<std::string> want = {
        to_cp932("検討条件図") + std::string(22, ' '),
        "   6   1   2   3   4   5        " + to_cp932("試験断面"),
        "$1                  JY_KJKZ.PZK",
    };
    EXPECT_EQ(pdt, want);
    const auto fig = r.figure();
    EXPECT_EQ(figure_testing::first_lines(fig, 9),
              figure_testing::drawing_head("JY_KJKZ.PZK", to_cp932("《 検 討 条 件 図 》")));
}

TEST(FigshtProgram, DegenerateDesignsAreDrawn) {
    struct Case {
        const char* name;
        void (*build)(FigDesign&);
    } cases[] = {
        {"no block", [](FigDesign& d) { d.slot(0).BlockType = -1; }},
        {"one block of zero width, four equal tide levels",
         [](FigDesign& d) {
             d.slot(0).BlockType = -1;
             d.rectangle(1, 5, -3, 0, 4);
             d.cond.TideLevelValue = {2, 2, 2, 2};
             d.cond.TideSkip = {0, 0, 0, 0};
         }},
        // Steeper than any real seabed (its far end 9.2e9 plot units out); 90 degrees itself is
        // refused on reading.
        {"a seabed slope of 89.99999 degrees",
         [](FigDesign& d) {
             d.layer(0, 0, -5);
             d.layer(1, 0, -5);
             d.cond.SoilRows[0][1].TopLevel = d.cond.SoilRows[1][1].TopLevel = -12;
             d.cond.LayerCountCopies = {1, 1, 1, 1};
             d.cond.SeabedSlope = {89.99999, 89.99999};
         }},
    };
    for (const Case& c : cases) {
        FigDesign d;
        c.build(d);
        FigRun r(d);
        EXPECT_EQ(r.result.exit_code, 0) << c.name << r.result.boxes;
        const auto lines = r.figure();
        EXPECT_GT(lines.size(), 9u) << c.name;
        expect_finite(lines, c.name);
    }
    // The near-vertical seabeds run along the page: clipped at its edge x = 4000.
    FigDesign d;
    cases[2].build(d);
    FigRun r(d);
    const auto lines = r.figure();
    EXPECT_TRUE(has_line(lines, "L 2300 4500 4000 4500 0 2"));
    // (toward smaller x the far end is a hair short of 2000 and is cut toward zero).
    EXPECT_TRUE(has_line(lines, "L 2300 2000  100 1999 0 2"));
}

TEST(FigshtProgram, FilesThatCannotBeWrittenStop) {
    for (const char* name : {"DB0000JZ.PDT", "JY_KJKZ.PZK"}) {
        FigDesign d;
        testing::TempFolder dir;
        ASSERT_TRUE(d.write(dir.path()));
        std::filesystem::create_directory(dir / name);
        const auto r = testing::run_in(dir.path(), figsht_main_work);
        EXPECT_EQ(r.exit_code, 1) << name;
        // The system's message, then the path and the reason on a line of their own.
        EXPECT_EQ(r.boxes, std::string("BOX ok error: ") + name + " を作成できません。\\n" +
                               (dir.path() / name).lexically_normal().string() +
                               ": フォルダです\n");
    }
}

TEST(FigshtProgram, Examples) {
    struct Case {
        const char* example;
        std::vector<std::string> records;
        int kind1_pen3;  // the wall-type lines (and no part lines in these examples)
    } cases[] = {
        // X 0 to 20, Y -22 to 5: scale 3000 / 27, origin (3800, 4361) (see the fit tests).
        // The caisson's edge (5, -10)-(5, 3): 3800 - trunc(12 x 111.1) = 2467, 3800 - 2777 =
        // 1023, 4361 - trunc(555.6) = 3806. The top +5 leader from 4361 to 4361 + 70 + 385; the
        // H.W.L. +1.5 at 3800 - trunc(2611.1) = 1189, to 4361 + 70 + 745 = 5176, its mark at
        // 5176 - 35 - 75 = 5066. Sea side from 4361 to 5961: the seabed -10 at 2467, the next
        // top -15 at 3023, texts at trunc((2467 + 3023) / 2) = 2745 - 21 and + 63; the bottom
        // -22 at 3800; the last layer's texts at 3411 - 21 and + 63. Harbour side from
        // 4361 - 2222 = 2139 to 539: levels at 539 + 315 = 854, layer texts at 2139 - 175.
        {"block_type",
         {"L 2467 3806 1023 3806 0 3",
          "K 1780 3156   70   70   90 2",
          "A",
          "L  800 4361  800 4816 0 2",
          "K  786 4956   70   70   90 2",
          "L 1189 4361 1189 5176 0 2",
          "K 1175 4956   70   70   90 2",
          "H.W.L  +1.500",
          "L 1189 5066 1139 5091 0 2",
          "L 2467 4361 2467 5961 0 2",
          "K 2453 5926   70   70   90 2",
          " -10.000",
          "K 2724 5186   70   70   90 2",
          to_cp932("γ=18.000、γ'=9.000"),
          "K 2808 5186   70   70   90 2",
          to_cp932("φ=30.0°"),
          "L 3800 4361 3800 5961 0 2",
          " -22.000",
          "K 3390 5186   70   70   90 2",
          "K 3474 5186   70   70   90 2",
          "L 2467 2139 2467  539 0 2",
          "K 2453  854   70   70   90 2",
          "K 2724 1964   70   70   90 2"},
         0},
        // X 0 to 22, Y -25 to 5.5: scale 3000 / 30.5 = 98.36, origin (3800, 4331). The short
        // walls below the upper layer's top -10 from X 4 to 18, 6 m deep: plot x 3800 -
        // trunc(15 x 98.36) = 2325 and 3800 - trunc(9 x 98.36) = 2915, plot y 4331 - 393 = 3938
        // and 4331 - 1770 = 2561.
        {"wall_type",
         {to_cp932("Ｃ=2.000・Ｚ+20.000"), "L 2325 3938 2325 2561 1 3", "L 2325 2561 2915 2561 1 3",
          "L 2915 3938 2915 2561 1 3", "L 2325 3938 2915 3938 1 3"},
         4},
        {"tangent_circle", {}, 0},
    };
    for (const Case& c : cases) {
        testing::TempFolder dir;
        figure_testing::prepare_example(dir.path(), c.example);
        const auto r = testing::run_in(dir.path(), figsht_main_work);
        ASSERT_EQ(r.exit_code, 0) << c.example << r.boxes;
        EXPECT_EQ(file_lines(dir / "DB0000JZ.PDT").size(), 3u) << c.example;
        const auto lines = file_lines(dir / "JY_KJKZ.PZK");
        expect_finite(lines, c.example);
        for (const auto& l : c.records) EXPECT_TRUE(has_line(lines, l)) << c.example << ": " << l;
        int kind1 = 0;
        for (const auto& l : lines) kind1 += l.rfind("L ", 0) == 0 && l.ends_with(" 1 3");
        EXPECT_EQ(kind1, c.kind1_pen3) << c.example;
        // The level column has no entry at the structure's bottom.
        EXPECT_EQ(count_prefix(lines, "      -2"), 0) << c.example;
    }
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(FigshtProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("figsht");
}

}  // namespace
}  // namespace kostra
