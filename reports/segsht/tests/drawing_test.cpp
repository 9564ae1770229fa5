// The drawings of small designs, mapped by hand (see segsht_fixture.h: plot x = 3600 -
// trunc((Y + 10) x 260), plot y = 4195 - trunc(X x 260)).
#include <cmath>

#include "common/print_data_reader.h"
#include "segsht_fixture.h"

namespace kostra::segsht_testing {
namespace {

int count_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
}

// The records that follow the drawing's nine head lines.
std::vector<std::string> body(const std::vector<std::string>& lines) {
    return lines.size() > 9 ? std::vector<std::string>(lines.begin() + 9, lines.end())
                            : std::vector<std::string>{};
}

TEST(DivisionLines, WaterCutInTheTwoDivisionDrawings) {
    // The square X 2 to 6, Y -4 to 0 with H.W.L. -2 (plot x 1520). Its upper part has its
    // centroid at (4, -1): (3600 - 2340, 4195 - 1040) = (1260, 3155), its number 1 placed 25 and
    // 50 / 4 = 12 further; the lower part's at (4, -3): (1780, 3155).
    struct Case {
        const char* name;
        double saturated;
        const char* file;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"block division: the upper part, then the lower, lines on the water line drawn",
         20,
         "M_BLKDV.PZK",
         {"K 1285 3167   50   50   90 2", "K 1805 3167   50   50   90 2",
          "L 1520 3675 1520 2635 1 1"},
         {"L 1520 4195 1520 1595 3 1"}},
        {"buoyancy part: the lower part alone, the water line instead of the lines on it",
         20,
         "M_FRKDV0.PZK",
         {"K 1805 3167   50   50   90 2", "L 1520 2635 2040 2635 1 1", "L 1520 4195 1520 1595 3 1"},
         {"K 1285 3167   50   50   90 2", "L 1520 3675 1520 2635 1 1"}},
        {"equal wet and saturated weights: one whole piece at (4, -2) in the block division",
         18,
         "M_BLKDV.PZK",
         {"K 1545 3167   50   50   90 2"},
         {"K 1285 3167   50   50   90 2", "K 1805 3167   50   50   90 2", "2"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        d.square().SaturatedUnitWeight = c.saturated;
        d.cond.TideSkip[0] = 0;
        d.cond.TideLevelValue[0] = -2;
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
        const auto lines = r.lines(c.file);
        for (const auto& l : c.present) EXPECT_TRUE(has_line(lines, l)) << c.name << ": " << l;
        for (const auto& l : c.absent) EXPECT_FALSE(has_line(lines, l)) << c.name << ": " << l;
    }
}

TEST(DivisionLines, BlocksAboveTheWaterHaveNoBuoyancyPart) {
    SegDesign d;
    d.square();
    d.cond.TideSkip[1] = 0;
    d.cond.TideLevelValue[1] = -5;  // below the square
    SegRun r(d);
    const auto lines = r.lines("M_FRKDV1.PZK");
    // Three texts of the level column and the two letters: no piece numbers.
    EXPECT_EQ(count_prefix(body(lines), "K "), 3 + 2);
    EXPECT_EQ(count_prefix(lines, "L 2300 4195 2300 1595 3 1"), 1);  // the water line at -5
}

TEST(ShearDivision, CutAndDimensionOnTheSpreadingSide) {
    // Level top -5, check point (4, -3), 30 degrees: xE = 4 +- tan 30 x 2 = 4 +- 1.1547.
    // Load case 0: xE = 5.1547 -> plot y 4195 - trunc(1340.2) = 2855; the cut through the square
    // from Y 0 (plot x 1000) to -4 (2040); the dimension 1 m above the check point (x 1520) from
    // the edge X = 10 (1595) to the cut, 10 - 5.1547 = 4.845, its text at 75 + (1595 + 2855) / 2.
    // Load case 1: xE = 2.8453 -> 4195 - trunc(739.8) = 3456; the dimension from X = 0 (4195),
    // its text at trunc(75 + (4195 + 3456) / 2) = 3900.
    struct Case {
        int load_case;
        std::vector<std::string> present;
    } cases[] = {
        {0,
         {"L 1780 3155 2300 2855 2 1", "L 2300 2855 3600 2855 1 1", "L 1000 2855 2040 2855 2 1",
          "L 1508 1595 1532 1595 0 2", "L 1508 2855 1532 2855 0 2",
          "Y 1520 1595 1520 2855   40   20 2", "K 1496 2300   60   60   90 2", "4.845",
          // cut levels on the harbour side: base 4195 - 2600 - 100 = 1495, leader to 1040
          "L 1000 1495 1000 1040 0 2", "K  986 1355   70   70   90 2", "  +0.000",
          "L 2040 1495 2040 1040 0 2", "  -4.000"}},
        {1,
         {"L 1780 3155 2300 3456 2 1", "L 1000 3456 2040 3456 2 1",
          "Y 1520 4195 1520 3456   40   20 2", "K 1496 3900   60   60   90 2", "2.845",
          // cut levels on the sea side: base 4295, leader to 4750, text at 4715
          "L 1000 4295 1000 4750 0 2", "K  986 4715   70   70   90 2",
          "L 2040 4295 2040 4750 0 2"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        d.square();
        d.study(0, c.load_case, 4, -3);
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
        const auto lines = r.lines(format("M_FRKD0%d.PZK", c.load_case));
        for (const auto& l : c.present) {
            EXPECT_TRUE(has_line(lines, l)) << "load case " << c.load_case << ": " << l;
        }
    }
}

TEST(ShearDivision, NoCrossingLeavesTheCutOutAndDrawsTheRest) {
    struct Case {
        const char* name;
        void (*build)(SegDesign&);
        bool dispersion_drawn;
    } cases[] = {
        {"no improved-soil layer",
         [](SegDesign& d) {
             d.slot(0).BlockType = -1;
             d.study(0, 1, 3, -2);
         },
         false},
        {"dispersion angle of 90 degrees (stored 60)",
         [](SegDesign& d) { d.study(0, 1, 3, -2, 60); }, true},
    };
    for (const Case& c : cases) {
        SegDesign d;
        d.square();
        c.build(d);
        SegRun r(d);
        EXPECT_EQ(r.result.exit_code, 0) << c.name << r.result.boxes;
        const auto lines = r.lines("M_FRKD01.PZK");
        EXPECT_EQ(count_prefix(lines, "Y "), 0) << c.name;
        int kind2 = 0;
        for (const auto& l : lines) kind2 += l.rfind("L ", 0) == 0 && l.ends_with(" 2 1");
        EXPECT_EQ(kind2, c.dispersion_drawn ? 1 : 0) << c.name;
        // The frame, the title strip and the square's outline at least; the level column.
        int outline = 0;
        for (const auto& l : lines) outline += l.rfind("L ", 0) == 0 && l.ends_with(" 0 3");
        EXPECT_GE(outline, 5 + 4) << c.name;
        EXPECT_GE(count_prefix(body(lines), "K "), 2) << c.name;
        figure_testing::expect_finite(lines, c.name);
    }
    // The 90 degree line from the check point (3, -2) at (1520, 3415) runs off the page toward
    // smaller X: clipped at the frame's edge 6200.
    SegDesign d;
    d.square();
    d.study(0, 1, 3, -2, 60);
    SegRun r(d);
    EXPECT_TRUE(has_line(r.lines("M_FRKD01.PZK"), "L 1520 3415 1520 6200 2 1"));

    // A sloped top parallel to the dispersion line, which stands 5 m above it: top from (0, -10)
    // up to (5, -5) at 45 degrees, load case 1 spreading down-left at 30 + 15 = 45 degrees from
    // (3, -2). The line runs above the top up to its toe-side corner: no band, the cut at that
    // corner, the line drawn to where it passes it, (0, -5), and no distance: nothing is
    // sheared off.
    SegDesign p;
    p.square();
    p.polygon(0, 0, -15, {{0, 0}, {0, 5}, {5, 10}, {5, 0}}, 6);
    p.study(0, 1, 3, -2, 15);
    SegRun rp(p);
    ASSERT_EQ(rp.result.exit_code, 0) << rp.result.boxes;
    const auto parallel = rp.lines("M_FRKD01.PZK");
    EXPECT_EQ(count_prefix(parallel, "Y "), 0);
    EXPECT_FALSE(has_line(parallel, "0.000"));
    figure_testing::expect_finite(parallel, "parallel");
}

TEST(ShearDivision, TheCutFollowsTheTopTheShearCheckTakes) {
    // The layer's top as it lies, load case 0 (spreading towards larger X): the drawn spread line
    // ends where the shear check's d puts the plane, and the printed distance to the edge X = 10,
    // the toe-side corner, is that d.
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> layer;  // from (0, -10)
        double x0, y0, stored_angle;
        std::vector<std::string> present;
    } cases[] = {
        // Broken top (0, -5), (5, -5.5), (10, -7.5); check point (7, -4) above it, 30 degrees:
        // -4 - 1.7320508 (x - 7) = -3.5 - 0.4 x on the second segment, x = 11.6243557 /
        // 1.3320508 = 8.726661, y = -6.990664; d = 10 - x = 1.273 (the chord to (10, -7.5)
        // would give x 8.855554, d 1.144). The cut stands on the plane d from the corner, at
        // 8.727. Check point (2040, 2375), E (3600 - trunc(782.43), 4195 - trunc(2269.02)) =
        // (2818, 1926).
        {"broken top, a check point above it",
         {{0, 0}, {0, 5}, {5, 4.5}, {10, 2.5}, {10, 0}},
         7,
         -4,
         0,
         {"L 2040 2375 2818 1927 2 1", "L 2818 1927 3600 1927 1 1", "1.273"}},
        // The same top, the check point (3.01, -5.601) 0.3 m into the ground below its first
        // segment (-5.301 there): the spread line falls more steeply than the top and stays
        // below it up to the corner, so the plane stands at the point, E (3.01, -5.301); d =
        // 10 - 3.01 = 6.990 (the crossing behind it gave 7.174). Check point (3600 -
        // trunc(1143.74), 4195 - trunc(782.6)) = (2457, 3413), E (3600 - trunc(1221.74), 3413)
        // = (2379, 3413).
        {"a check point set into a sloping top",
         {{0, 0}, {0, 5}, {5, 4.5}, {10, 2.5}, {10, 0}},
         3.01,
         -5.601,
         0,
         {"L 2457 3413 2379 3413 2 1", "L 2379 3413 3600 3413 1 1", "6.990"}},
        // Top (0, -5) to (10, -10) falling 0.5 per metre, 80 degrees (stored 50): the spread line
        // from (2, -4) falls tan 10 = 0.176327 per metre, meets the top only behind the point,
        // and passes over the toe-side corner at -4 - 8 x 0.176327 = -5.410616: no band, and no
        // distance drawn. Check point (2040, 3675), E (3600 - trunc(1193.24), 1595) = (2407,
        // 1595).
        {"the top in front falling more steeply than the spread line",
         {{0, 0}, {0, 5}, {10, 0}},
         2,
         -4,
         50,
         {"L 2040 3675 2407 1595 2 1", "L 2407 1595 3600 1595 1 1"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        d.polygon(0, 0, -10, c.layer, 6);
        d.study(0, 0, c.x0, c.y0, c.stored_angle);
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << c.name << r.result.boxes;
        const auto lines = r.lines("M_FRKD00.PZK");
        for (const auto& l : c.present) EXPECT_TRUE(has_line(lines, l)) << c.name << ": " << l;
    }
}

TEST(ShearDivision, TheDistanceIsTheBandTheShearPageGives) {
    // The band's width d runs from the cut to the improved body's toe-side edge, not to the
    // drawing's edge, and reads as the shear page reads it. A mound X -1 to 11, Y -5 to -4 over
    // the body X 0 to 10 (top -5): check point 1 m above the top, 30 degrees, a = 3, b = 1,
    // d = 3 - tan 30 = 2.42265 -> 2.423 (the drawing's edge would give 3.423). The mapping:
    // X -1 to 11, Y -10 to 0: scale 260, origin y 6100 - (5700 - 3120 - 710) / 2 - 710 = 4455.
    // Load case 0: edge 10 at 4455 - 2860 = 1595, the cut on the plane 10 - 2.423 = 7.577 at
    // 4455 - trunc(8.577 x 260) = 2225; the dimension 1 m above the check point at x 3600 -
    // 1820 = 1780, its text at (1756, trunc(1910 + 75)). Load case 1: edge 0 at 4195, the plane
    // 2.423 at 4455 - trunc(889.98) = 3566, the text at trunc(3880.5 + 75) = 3955.
    struct Case {
        const char* name;
        double edge;  // of the body
        int load_case;
        double x0, y0;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"a mound beyond the body, towards larger X",
         10,
         0,
         7,
         -4,
         {"Y 1780 1595 1780 2225   40   20 2", "K 1756 1985   60   60   90 2", "2.423",
          "L 2040 2375 2300 2225 2 1"},
         {"3.423"}},
        {"a mound beyond the body, towards smaller X",
         10,
         1,
         3,
         -4,
         {"Y 1780 4195 1780 3566   40   20 2", "K 1756 3955   60   60   90 2", "2.423"},
         {"3.423"}},
        // The shear page takes the edge and the check point as they lie and rounds the distance:
        // d = 24.7185 - 21.9075 = 2.8110 -> 2.811, as the drawing (the edge rounded first,
        // 24.718, would give 2.810).
        {"the edge and the check point as the page takes them",
         24.7185,
         0,
         21.9075,
         -5,
         {"2.811"},
         {"2.810"}},
        // The spread line meets the top's level beyond the edge (d = -1.5 - 0.577 < 0): no band,
        // nothing is sheared off, no distance.
        {"no band", 10, 0, 11.5, -4, {}, {"-0.000", "0.000"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        InputBlock& layer = d.rectangle(0, 0, -10, c.edge, 5, 7);
        layer.WetUnitWeight = layer.SaturatedUnitWeight = 18;
        d.polygon(1, -1, -5, {{0, 0}, {0, 1}, {c.edge + 2, 1}, {c.edge + 2, 0}});
        d.study(0, c.load_case, c.x0, c.y0);
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << c.name << r.result.boxes;
        const auto lines = r.lines(format("M_FRKD0%d.PZK", c.load_case));
        for (const auto& l : c.present) EXPECT_TRUE(has_line(lines, l)) << c.name << ": " << l;
        for (const auto& l : c.absent) EXPECT_FALSE(has_line(lines, l)) << c.name << ": " << l;
        EXPECT_EQ(count_prefix(lines, "Y "), c.present.empty() ? 0 : 1) << c.name;
    }
}

TEST(DimensionChain, TicksSegmentsLanesAndTheOverallDimension) {
    // The chain above stands at plot x 1000 - 150 = 850 (the top of the square at 0), ticks
    // from 838 to 862; points 0, 4, 4.1, 4.2, 4.3, 10 map to plot y 4195, 3155, 3129, 3103, 3077,
    // 1595. Lanes start at 4345. 4.000: 1040 > 120 units, an arrowed line, text at
    // 75 + 3675 = 3750 on the inner lane (x 826), lane A 3600; 0.100 (26 units, plain line) at
    // 75 + 3142 = 3217 < 3570 inner, lane A 3067; the next at 3191 >= 3037 goes to the outer
    // lane (x 934), lane B 3041; the next at 3165 fits neither and is stacked at 3037 on the
    // inner lane, lane A 2887; 5.700 at 75 + 2336 = 2411. Overall at x 700: 10.000 at
    // 90 + 2895 = 2985.
    SegDesign d;
    d.square();
    d.cond.DimPointCount[0] = 6;
    d.cond.DimPointX[0] = {0, 4, 4.1, 4.2, 4.3, 10};
    SegRun r(d);
    const auto lines = r.lines("M_BLKDV.PZK");
    const std::vector<std::string> chain = {
        "L  838 4195  862 4195 0 2",
        "L  838 3155  862 3155 0 2",
        "Y  850 4195  850 3155   40   20 2",
        "K  826 3750   60   60   90 2",
        "4.000",
        "L  838 3129  862 3129 0 2",
        "L  850 3155  850 3129 0 2",
        "K  826 3217   60   60   90 2",
        "0.100",
        "L  838 3103  862 3103 0 2",
        "L  850 3129  850 3103 0 2",
        "K  934 3191   60   60   90 2",
        "0.100",
        "L  838 3077  862 3077 0 2",
        "L  850 3103  850 3077 0 2",
        "K  826 3037   60   60   90 2",
        "0.100",
        "L  838 1595  862 1595 0 2",
        "Y  850 3077  850 1595   40   20 2",
        "K  826 2411   60   60   90 2",
        "5.700",
        "L  688 4195  712 4195 0 2",
        "L  688 1595  712 1595 0 2",
        "Y  700 4195  700 1595   40   20 2",
        "K  676 2985   60   60   90 2",
        "10.000",
    };
    auto at = std::search(lines.begin(), lines.end(), chain.begin(), chain.end());
    EXPECT_NE(at, lines.end()) << "the chain's records in order";
}

TEST(DimensionChain, ShortOrNeverIncreasingLists) {
    struct Case {
        const char* name;
        int list;
        std::vector<double> x;
        std::vector<std::string> chain;  // every record at the chain's x (838 to 862, 850, 826)
    } cases[] = {
        {"one point", 0, {5}, {}},
        {"never increasing: the first tick only", 0, {5, 5, 3}, {"L  838 2895  862 2895 0 2"}},
        {"repeated first point: the chain starts at the second, one segment, no overall",
         0,
         {3, 3, 5},
         {"L  838 3415  862 3415 0 2", "L  838 2895  862 2895 0 2",
          "Y  850 3415  850 2895   40   20 2", "K  826 3230   60   60   90 2"}},
        // Below the structure: bottom -10 -> 3600 + 150.
        {"the chain below",
         1,
         {0, 2},
         {"L 3738 4195 3762 4195 0 2", "L 3738 3675 3762 3675 0 2",
          "Y 3750 4195 3750 3675   40   20 2", "K 3726 4010   60   60   90 2"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        d.square();
        d.cond.DimPointCount[c.list] = static_cast<int>(c.x.size());
        std::copy(c.x.begin(), c.x.end(), d.cond.DimPointX[c.list].begin());
        SegRun r(d);
        std::vector<std::string> chain;
        const auto lines = r.lines("M_BLKDV.PZK");
        for (size_t k = 0; k < lines.size(); ++k) {
            for (const char* p : {"L  838", "L 3738", "Y  850", "Y 3750", "K  826", "K 3726"}) {
                if (lines[k].rfind(p, 0) == 0) chain.push_back(lines[k]);
            }
        }
        EXPECT_EQ(chain, c.chain) << c.name;
    }
}

TEST(LevelLabels, LayersOfBothSidesAndTheShortWalls) {
    // Sea side (base 4295, leader to 4750, text at 4715): tops -5, -7, -9 at plot x 2300, 2820,
    // 3340. Harbour side (base 1495, to 1040, text at 1355): -6 at 2560. Wall type with Ds 3
    // below the body top -5: -8 at 3080 on both sides.
    SegDesign d;
    d.square();
    d.cond.LayerCountCopies = {3, 1, 1, 3};
    d.cond.SoilRows[0][0].TopLevel = -5;
    d.cond.SoilRows[0][1].TopLevel = -7;
    d.cond.SoilRows[0][2].TopLevel = -9;
    d.cond.SoilRows[1][0].TopLevel = -6;
    // Sandy layers the readers take for possible, each closed by the row after it.
    d.cond.SoilRows[0][3].TopLevel = d.cond.SoilRows[1][1].TopLevel = -12;
    for (auto& side : d.cond.SoilRows) {
        for (auto& row : side) {
            row.UnitWeightAir = 18;
            row.UnitWeightSubmerged = 9;
            row.FrictionAngle = 30;
        }
    }
    d.cond.ImprovementType = 1;
    d.cond.ShortWallDs = 3;
    d.cond.ShortWallLs = 1;
    SegRun r(d);
    const auto lines = r.lines("M_BLKDV.PZK");
    for (const char* l : {"L 2300 4295 2300 4750 0 2", "K 2286 4715   70   70   90 2", "  -5.000",
                          "L 2820 4295 2820 4750 0 2", "L 3340 4295 3340 4750 0 2",
                          "L 2560 1495 2560 1040 0 2", "K 2546 1355   70   70   90 2", "  -6.000",
                          "L 3080 4295 3080 4750 0 2", "L 3080 1495 3080 1040 0 2", "  -8.000"}) {
        EXPECT_TRUE(has_line(lines, l)) << l;
    }
    EXPECT_EQ(count_prefix(lines, "L 2560 4295"), 0) << "no harbour-side layer on the sea side";
}

TEST(ShearDivision, ANearlyParallelLineFromInsideTheTopCutsAtThePoint) {
    // The 45 degree top from (0, -10) up to (5, -5), the check point (3, -7.3) set 0.3 m into it
    // (0.3 cos 45° = 0.212 m from its line) and the spread 0.01 degree off parallel either way:
    // the dispersion line would meet the top's line about 0.212 / sin 0.01° = 1215 m away, behind
    // the point or ahead. Followed towards the toe it stays below the top up to the corner 3 m
    // on, so the plane stands at the point, (3, -7): the cut there, drawn within the layer and
    // within the square X 2 to 6 (two kind-2 lines beside the dispersion line), and its distance
    // 3.000. Every record is on the page and the viewer's reader takes the drawing whole.
    const struct {
        double stored;
        int dispersion_lines;
        int distances;
    } cases[] = {{14.99, 3, 1}, {15.01, 3, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        SegDesign d;
        d.square();
        d.polygon(0, 0, -15, {{0, 0}, {0, 5}, {5, 10}, {5, 0}}, 6);
        d.study(0, 1, 3, -7.3, k.stored);
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
        const auto bytes = read_file(r.dir.path() / "M_FRKD01.PZK").value_or("");
        const auto read = parse_drawing("M_FRKD01.PZK", bytes);
        const auto* drawing = std::get_if<Drawing>(&read);
        ASSERT_NE(drawing, nullptr)
            << std::get<PrintReadError>(read).line << " " << std::get<PrintReadError>(read).reason;
        int dispersion = 0;
        for (const DrawRecord& rec : drawing->records) {
            const auto* l = std::get_if<DrawLine>(&rec);
            if (!l) continue;
            for (const int x : {l->x1, l->x2}) EXPECT_TRUE(x >= 100 && x <= 4000);
            for (const int y : {l->y1, l->y2}) EXPECT_TRUE(y >= 300 && y <= 6200);
            dispersion += l->style == 2;
        }
        EXPECT_EQ(dispersion, k.dispersion_lines);
        EXPECT_EQ(count_prefix(r.lines("M_FRKD01.PZK"), "Y "), k.distances);
    }
}

TEST(DegenerateDesigns, DrawnWithoutStopping) {
    struct Case {
        const char* name;
        void (*build)(SegDesign&);
        std::vector<std::string> present;
    } cases[] = {
        {"no block at all", [](SegDesign& d) { d.slot(0).BlockType = -1; }, {}},
        {"one block of zero width",
         [](SegDesign& d) {
             d.slot(0).BlockType = -1;
             d.rectangle(2, 5, -3, 0, 4);
         },
         {}},
        // The emptied corner of a rectangle changes nothing of the fit: still X 0 to 10.
        {"an emptied corner of a rectangle",
         [](SegDesign& d) {
             d.rectangle(2, 2, -8, 2, 2).OutlineX[12] = 9999.0;
             d.slot(2).OutlineY[12] = 9999.0;
         },
         {"L 3600 4195 2300 4195 0 3"}},
        // A square at X 150: the water line -2 still cuts it into its two parts (centroids at
        // Y -1 and -3, numbers 1 and 2).
        {"a block at X = 150",
         [](SegDesign& d) {
             d.square(1, 150);
             d.cond.TideLevelValue[0] = -2;
         },
         {"1", "2"}},
    };
    for (const Case& c : cases) {
        SegDesign d;
        d.cond.CaseSkip[0][0] = 0;
        d.cond.TideSkip[0] = 0;
        c.build(d);
        SegRun r(d);
        EXPECT_EQ(r.result.exit_code, 0) << c.name << r.result.boxes;
        for (const char* f : {"M_BLKDV.PZK", "M_FRKDV0.PZK", "M_FRKD00.PZK"}) {
            const auto lines = r.lines(f);
            EXPECT_GT(lines.size(), 9u) << c.name << " " << f;
            figure_testing::expect_finite(lines, c.name);
        }
        const auto lines = r.lines("M_BLKDV.PZK");
        for (const auto& l : c.present) EXPECT_TRUE(has_line(lines, l)) << c.name << ": " << l;
    }
}

TEST(DivisionLines, ACounterClockwisePolygonIsReadTurnedAndDivided) {
    // Counter-clockwise in the file, where the division would find no strip: the block reader
    // turns it round its first vertex, and the square is divided as one rectangle.
    SegDesign d;
    d.polygon(1, 2, -4, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    SegRun r(d);
    EXPECT_EQ(r.result.exit_code, 0);
    EXPECT_EQ(r.result.boxes.find("ERROR:ブロック分割"), std::string::npos) << r.result.boxes;
    const auto lines = r.lines("M_BLKDV.PZK");
    EXPECT_TRUE(has_line(lines, "L 2040 2635 2040 3675 0 3")) << "its outline, turned";
    int division_lines = 0;
    for (const auto& l : lines) division_lines += l.ends_with(" 1 1");
    EXPECT_EQ(division_lines, 3) << "the rectangle's three division lines";
    EXPECT_TRUE(has_line(lines, "L 1000 2635 2040 2635 1 1"));
}

}  // namespace
}  // namespace kostra::segsht_testing
