#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/no_shear_band.h"
#include "stability/common/check_print.h"
#include "stability/inwork/shear_plane.h"
#include "stability/inwork/tests/inwork_fixture.h"
#include "workcommon/rounding.h"

namespace kostra {
namespace {

using testing::Bench;
using testing::has_line;
using testing::InworkDesign;

// The body of the fixture: 10 x 10 rectangle from (0, -10), γ' 8, top at 0; check point (6, 2),
// dispersion angle 30° as typed; q1 194.005, q2 97.995 over 10 m; Fp = -10 (load case 0).
//   a = 10 - 6 = 4, b = 2 - 0 = 2, d = 4 - tan 30° × 2 = 2.845, H = 0 - (-10) = 10,
//   qd = (10 - 2.845) × (194.005 - 97.995) / 10 + 97.995 = 166.690,
//   R = (166.690 + 194.005) / 2 × 2.845 = 513.089, W = 2.845 × 10 × 8 = 227.600,
//   τ = (513.089 - 227.600 + 10) / 10 = 29.549.
TEST(ShearStress, BlockTypeOnTheFixtureBody) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
    const auto& s = b.run->shear;
    EXPECT_DOUBLE_EQ(s.BandWidth, 2.845);
    EXPECT_DOUBLE_EQ(s.PlaneHeight, 10);
    EXPECT_DOUBLE_EQ(s.EdgeReaction, 166.690);
    EXPECT_DOUBLE_EQ(s.BandReaction, 513.089);
    EXPECT_DOUBLE_EQ(s.BandWeight, 227.600);
    EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][0][1], 29.549);
    EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemShearStress], 29.549);
    EXPECT_EQ(b.run->judge.required[0][0][kRequiredShearStress], 50);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStress], 0);

    auto lines = b.lines("DB007SEN.PDT");
    const std::vector<std::string> head = {
        "せん断応力[H.W.L.  ]波圧時,波の山",
        "   6   1   2   3   4   5           TEST",
        "$1  JJ_SEN01.PFM    JJ_SEN01.PZK",
        "$1  QVX_BW00.PFM",
        "00  せん断面から端趾まで（幅 d）の有効重量 W",
        "$0  QVX_BW01.PFM",
        "00  BODY",
        "01      ",
        "02   2.845",
        "03  10.000",
        "04   8.000",
        "06    227.600",
        "$0  QVX_BW02.PFM",
        "00     227.600",
        "$0  JJ_SEN02.PFM",
        "00   4.000",
        "01   2.000",
        "02  30.000",
        "03     2.845",
    };
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
    for (const char* l :
         {"10   166.690", "14    513.089", "30    10.000", "21    29.549", "22  ＜ ", "24  Ｏ.Ｋ."})
        EXPECT_TRUE(has_line(lines, l)) << l;
}

// The ground reaction over the band of width d beside the toe, body B0 = 10.
// q1 at the toe (falls to q2 at B from the toe):
//   trapezoid 194.005 / 97.995, d 2.845: qd = 97.995 + 96.010 × 7.155 / 10 = 166.690,
//     R = (194.005 + 166.690) / 2 × 2.845 = 513.089
//   d 12 > B 10: qd = q2, R = (194.005 + 97.995) / 2 × 10 = 1460.000, the whole reaction
// q1 at the heel (falls to q2 at B from the heel, 0 beyond it): l = min(d, B0) − (B0 − B),
// qd = q2 + (q1 − q2) l / B, R = (q2 + qd) / 2 × l × share
//   trapezoid 251.558 / 40.442 over B 10, d 2.845: l = 2.845,
//     qd = 40.442 + 211.116 × 0.2845 = 100.505, R = 140.947 / 2 × 2.845 = 200.497;
//     with the long-wall share 0.5: 100.249 (from 100.2486)
//   trapezoid, d 12 > B0: l = 10, qd = q1, R = (40.442 + 251.558) / 2 × 10 = 1460.000
//   triangle q1 300 over B 6 from the heel (nothing over the 4 m beside the toe):
//     d 2.845: l = 2.845 − 4 = −1.155, no reaction under the band: qd = 0, R = 0
//     d 4:     l = 0, R = 0
//     d 5.8:   l = 1.8, qd = 300 × 1.8 / 6 = 90, R = 90 / 2 × 1.8 = 81.000; share 0.75: 60.750
//     d 8 > B: l = 4, qd = 200, R = 200 / 2 × 4 = 400.000
//     d 11 > B0: l = 6, qd = q1, R = 300 / 2 × 6 = 900.000, the whole triangle
TEST(ShearPlane, GroundReactionOverTheBandFromEitherEdge) {
    struct Case {
        bool heel;
        double q1, q2, width, d, share;
        double edge, length, resultant;
    } cases[] = {
        {false, 194.005, 97.995, 10, 2.845, 1, 166.690, 0, 513.089},
        {false, 194.005, 97.995, 10, 12, 1, 97.995, 0, 1460.000},
        {true, 251.558, 40.442, 10, 2.845, 1, 100.505, 2.845, 200.497},
        {true, 251.558, 40.442, 10, 2.845, 0.5, 100.505, 2.845, 100.249},
        {true, 251.558, 40.442, 10, 12, 1, 251.558, 10, 1460.000},
        {true, 300, 0, 6, 2.845, 1, 0, -1.155, 0},
        {true, 300, 0, 6, 4, 1, 0, 0, 0},
        {true, 300, 0, 6, 5.8, 1, 90, 1.8, 81.000},
        {true, 300, 0, 6, 5.8, 0.75, 90, 1.8, 60.750},
        {true, 300, 0, 6, 8, 1, 200, 4, 400.000},
        {true, 300, 0, 6, 11, 1, 300, 6, 900.000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.heel ? "heel" : "toe") << ", B " << k.width
                                          << ", d " << k.d << ", share " << k.share);
        const BandReactionFigures f = band_reaction(k.q1, k.q2, k.width, 10, k.d, k.share, k.heel);
        EXPECT_NEAR(f.edge, k.edge, 1e-9);
        EXPECT_NEAR(f.resultant, k.resultant, 1e-9);
        if (k.heel) {
            EXPECT_NEAR(f.length, k.length, 1e-9);
        }
    }
}

// Under the |e| rule the fixture's forces with ΔMr 2560 put the resultant at x = 9060 / 1460
// = 6.205 from the toe, e = −1.205: the trapezoid stands with q1 on the heel, OUTWORK's
// q1 = 146 × (1 + 6 × 1.205 / 10) = 251.558, q2 = 146 × 0.277 = 40.442 over B = 10. The band
// beside the toe (d 2.845) takes the low end: qd = 100.505, R = 200.497 (block type),
// τ = (200.497 − 227.600 + 10) / 10 = −1.710; the wall type's long walls take half,
// R = 100.249, τ1 = (100.249 − 147.940 + 10) / 10 = −3.769. Under the signed rule e ≦ 0 is
// uniform and the toe's formula stays: qd = 40.442 + 211.116 × 0.7155 = 191.495,
// R = (251.558 + 191.495) / 2 × 2.845 = 630.243.
// With q1 on the heel the band beside the heel is checked too, located as the trough (load
// case 1) locates its band beside its toe, the body's edge at x = 0: a = 6 − 0 = 6, b = 2,
// d = 6 − 2 tan 30° = 4.845, H = 10; q1 at its outer edge:
//   qd = 40.442 + 211.116 × (10 − 4.845) / 10 = 149.272 (from 149.2723),
//   R = (251.558 + 149.272) / 2 × 4.845 = 971.011 (from 971.0107);
//   block W = 4.845 × 10 × 8 = 387.600; the heel side's adhesion, which the trough holds as its
//   passive side's (−20) whether it is studied or not, taken upward on the band:
//   τ' = (971.011 − 387.600 + 20) / 10 = 60.341 > 50, governing (|−1.710| smaller): OUT;
//   long walls: R = 971.0107 × 0.5 = 485.505, W = 193.800 + 4.845 × 3 × 8 × 0.5 = 251.940,
//   τ1' = (485.505 − 251.940 + 20) / 10 = 25.3565 → 25.356 (half to even), governing, passes.
TEST(ShearStress, Q1OnTheHeelFallsTowardsTheToe) {
    struct Case {
        int type, rule;
        bool trough_studied;
        double reaction, tau;
        int fails;
        std::vector<const char*> lines;
        std::vector<const char*> absent;
    } cases[] = {
        {kImprovementBlock,
         1,
         false,
         200.497,
         60.341,
         1,
         {"31  踵側",
          "32  10.000",
          "33  10.000",
          "34   2.845",
          "35    40.442",
          "36   251.558",
          "10   100.505",
          "14    200.497",
          "21    -1.710",
          "37     1.710",
          "$0  JJ_SEH02.PFM",
          "39  水平",
          "00   6.000",
          "03     4.845",
          "10   149.272",
          "13   4.845",
          "14    971.011",
          "15    387.600",
          "30    20.000",
          "21    60.341",
          "$0  JJ_SEH09.PFM",
          "01  -1.710 kN/㎡",
          "03  60.341 kN/㎡",
          "04  踵側",
          "05    60.341",
          "06  ＞ ",
          "08  ＯＵＴ",
          "44  F$Sp$Z = -20.000 kN/m（踵側の側面が受働側となる逆方向のケース [H.W.L.]波圧時,波の"
          "谷 の値）"},
         {"04   251.558\n11   251.558"}},
        {kImprovementBlock,
         1,
         true,
         200.497,
         60.341,
         1,
         {"30    20.000", "21    60.341", "05    60.341",
          "44  F$Sp$Z = -20.000 kN/m（踵側の側面が受働側となる逆方向のケース [H.W.L.]波圧時,波の"
          "谷 の値）"},
         {}},
        {kImprovementWall,
         1,
         false,
         100.249,
         25.356,
         0,
         {"31  踵側", "34   2.845", "35    40.442", "36   251.558", "10   100.505", "14   100.249",
          "29   0.500", "25    -3.769", "$0  JJ_SEH12.PFM", "14   485.505", "15   251.940",
          "25    25.356", "04  踵側", "08  Ｏ.Ｋ."},
         {}},
        {kImprovementBlock,
         0,
         false,
         630.243,
         round3((630.243 - 227.600 + 10) / 10),
         0,
         {"04   251.558", "10   191.495", "11   251.558", "14    630.243"},
         {"31  踵側", "$0  JJ_SEH02.PFM", "$0  JJ_SEH09.PFM"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << k.type << ", rule " << k.rule
                                          << (k.trough_studied ? ", trough studied" : ""));
        InworkDesign d;
        d.cond.ImprovementType = k.type;
        d.cond.NegEccentricRule = k.rule;
        if (k.type == kImprovementWall) {
            d.with_short_walls();
            d.result->CaseForces[0][0][1] = 1500;  // the long walls' weight
        }
        d.result->CaseForces[0][0][16] += 2560;
        d.result->ExternalCheckRecord[0][0][2] = 251.558;
        d.result->ExternalCheckRecord[0][0][3] = 40.442;
        // SEGWORK stores each side's adhesion into every case, studied or not.
        d.result->CaseForces[0][1][15] = -20;
        if (k.trough_studied) d.cond.CaseSkip[0][1] = 0;
        Bench b(d);
        b.run->set_pair(0, 0);
        ASSERT_EQ(k.type == kImprovementWall ? check_shear_stress_wall(*b.run)
                                             : check_shear_stress(*b.run),
                  0)
            << b.boxes.str();
        EXPECT_EQ(b.run->shear.ReactionAtHeel, k.rule == 1);
        EXPECT_DOUBLE_EQ(b.run->shear.BandReaction, k.reaction);
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemShearStress], k.tau);
        EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][0][1], k.tau);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStress], k.fails);
        const auto lines = b.lines("DB007SEN.PDT");
        for (const char* l : k.lines) EXPECT_TRUE(has_line(lines, l)) << l;
        for (const char* l : k.absent) EXPECT_FALSE(has_line(lines, l)) << l;
        if (k.type == kImprovementWall) {
            // The short walls take the band beside the toe's overburden, not the heel's.
            EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, 2.845);
        }
    }
}

// The heel band is this pair's: its load spreads at this pair's angle from the heel-side check
// point (the trough's, which the front end stores for every case), and its side force is the
// heel side's adhesion whatever the trough's angle and whether the trough is studied. The
// fixture of Q1OnTheHeelFallsTowardsTheToe (block type, |e| rule), τa 60:
//   trough's check point (6, 2): a = 6, d = 6 − 2 tan 30° = 4.845, τ' = 60.341 > 60: OUT,
//     studied or not, its angle typed 30° or 50° (at 50° its own line would give d = 3.617);
//   trough's check point (5, 2): a = 5, d = 5 − 2 tan 30° = 3.845,
//     qd = 40.442 + 211.116 × 6.155 / 10 = 170.384, R = (251.558 + 170.384) / 2 × 3.845
//     = 811.183, W = 3.845 × 10 × 8 = 307.600, τ' = (811.183 − 307.600 + 20) / 10 = 52.358: ○.
TEST(ShearStress, TheHeelBandIsThePairsOwnWhateverTheOppositePair) {
    struct Case {
        bool trough_studied;
        double trough_angle_held;  // typed − 30
        double trough_x;
        double width, tau;
        int fails;
    } cases[] = {
        {false, 0, 6, 4.845, 60.341, 1},  {true, 0, 6, 4.845, 60.341, 1},
        {false, 20, 6, 4.845, 60.341, 1}, {true, 20, 6, 4.845, 60.341, 1},
        {false, 0, 5, 3.845, 52.358, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.trough_studied ? "trough studied" : "trough off")
                                          << ", trough's angle held " << k.trough_angle_held
                                          << ", trough's x " << k.trough_x);
        InworkDesign d;
        d.cond.ImprovementType = kImprovementBlock;
        d.cond.NegEccentricRule = 1;
        d.cond.AllowShearStress = {60, 75};
        d.result->CaseForces[0][0][16] += 2560;
        d.result->ExternalCheckRecord[0][0][2] = 251.558;
        d.result->ExternalCheckRecord[0][0][3] = 40.442;
        d.result->CaseForces[0][1][15] = -20;
        if (k.trough_studied) d.cond.CaseSkip[0][1] = 0;
        d.cond.BodyReactions[0][1][kReactionSpreadAngle] = k.trough_angle_held;
        d.cond.BodyReactions[0][1][kReactionCheckPointX] = k.trough_x;
        Bench b(d);
        b.run->set_pair(0, 0);
        ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemShearStress], k.tau);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStress], k.fails);
        const auto lines = b.lines("DB007SEN.PDT");
        // The heel band's page: its d, the angle it was spread at (this pair's 30°) and its τ'.
        const auto heel = std::find(lines.begin(), lines.end(), "$0  JJ_SEH02.PFM");
        ASSERT_NE(heel, lines.end());
        const std::vector<std::string> page(heel, lines.end());
        EXPECT_TRUE(has_line(page, "02  30.000"));
        EXPECT_TRUE(has_line(page, format("03  %8.3lf", k.width)));
        EXPECT_TRUE(has_line(page, "30    20.000"));
        EXPECT_TRUE(has_line(page, format("21  %8.3lf", k.tau)));
    }
}

// A shear stress is judged by its size: the fixture's band with γ' 40, W = 2.845 × 10 × 40
// = 1138.000, τ = (513.089 − 1138.000 + 10) / 10 = −61.491, is over τa = 50 and fails.
TEST(ShearStress, ANegativeStressIsJudgedByItsSize) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    d.blocks->InputBlocks[0].SubmergedUnitWeight = 40;
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
    EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemShearStress], -61.491);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStress], 1);
    const auto lines = b.lines("DB007SEN.PDT");
    for (const char* l : {"21   -61.491", "37    61.491", "22  ＞ ", "24  ＯＵＴ"})
        EXPECT_TRUE(has_line(lines, l)) << l;
}

// b 5, q 200, yP 2, top 0, angle 30° typed: B' = 2 tan 30° × 2 + 5 = 7.309,
// q' = 5 / 7.309 × 200 = 136.818.
TEST(ShearPlane, LoadSpreadingToTheTopOfTheBody) {
    InworkDesign d;
    Bench b(d);
    b.run->set_pair(0, 0);
    EXPECT_DOUBLE_EQ(spread_body_reaction(*b.run), 7.309);
    EXPECT_DOUBLE_EQ(b.run->shear.SpreadReaction, 136.818);
}

// Wall type, Ds 3 (short walls down to -3); the band 2.845 wide, 10 high, γ' 8.
// Ll = Ls = 2 (rl = rs = 0.5), Dl 0:
//   H = 10 × 0.5 + 10 × 0.5 = 10; W = 227.600 × 0.5 + 2.845 × 3 × 8 × 0.5 = 113.800 + 34.140;
//   R = 513.089 / 2 = 256.544 (from 513.0886); τ1 = (256.544 - 147.940 + 10) / 10 = 11.860.
//   Short walls: S = 0, S2 = 8 × 3 = 24, τ2 = (136.818 + 0 + 24) × 2 / (2 × 3) = 53.606.
// Unequal walls, Ll 3 and Ls 1 (rl 0.750, rs 0.250), the short walls Dl 1 shorter:
//   H = 10 × 0.75 + (10 - 1) × 0.25 = 9.750; W = 227.600 × 0.75 + 68.280 × 0.25 = 170.700 + 17.070;
//   R = 513.0886 × 0.75 = 384.816; τ1 = (384.816 - 187.770 + 10) / 9.75 = 21.235.
//   Short walls over their length Ls: τ2 = (136.818 + 0 + 24) × 1 / (2 × 3) = 26.803.
TEST(ShearStress, WallTypeLongAndShortWalls) {
    struct Case {
        double Ll, Ls, Dl;
        double height, weight, reaction, tau1, tau2;
        int fails2;  // above 50
        std::vector<const char*> lines;
    } cases[] = {
        {2,
         2,
         0,
         10,
         147.940,
         256.544,
         11.860,
         53.606,
         1,
         {"$1  JJ_SEN11.PFM    JJ_SEN11.PZK", "01  × 壁割合", "05  × 0.500", "06     34.140",
          "$1  JJ_SEN13.PFM    JJ_SEN13.PZK", "30   ＝    0.000kN/㎡",
          "31   8.000x 3.000 ＝   24.000kN/㎡", "05    53.606", "06  ＞ ", "08  ＯＵＴ",
          "13     7.309", "25    11.860"}},
        {3,
         1,
         1,
         9.750,
         187.770,
         384.816,
         21.235,
         26.803,
         0,
         {"05  × 0.750", "06    170.700", "05  × 0.250", "06     17.070", "17   0.750",
          "19   0.250", "29   0.750", "20     9.750", "05    26.803"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Ll " << c.Ll << ", Ls " << c.Ls);
        InworkDesign d;
        d.with_short_walls();
        d.cond.LongWallLl = c.Ll;
        d.cond.ShortWallLs = c.Ls;
        d.cond.LongWallDl = c.Dl;
        Bench b(d);
        b.run->set_pair(0, 0);
        ASSERT_EQ(check_shear_stress_wall(*b.run), 0) << b.boxes.str();
        const auto& s = b.run->shear;
        EXPECT_DOUBLE_EQ(s.PlaneHeight, c.height);
        EXPECT_DOUBLE_EQ(s.BandWeight, c.weight);
        EXPECT_DOUBLE_EQ(s.BandReaction, c.reaction);
        EXPECT_DOUBLE_EQ(s.ShortWallOverburden, 24);
        const auto& rec = b.run->result.InternalCheckRecord[0][0];
        EXPECT_DOUBLE_EQ(rec[1], c.tau1);
        EXPECT_DOUBLE_EQ(rec[2], c.tau2);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStress], 0);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStressWall2], c.fails2);
        auto lines = b.lines("DB007SEN.PDT");
        for (const char* l : c.lines) EXPECT_TRUE(has_line(lines, l)) << l;
    }
}

// The fixture's wall body (0..10, top 0, γ' 8, Ds 3, rl = rs = 0.5) with a caisson (γ' 10, 4 m
// high) and its crown (γ' 12.4, 1.5 m) standing from x = 0.7, 4.4 wide, so that their toe-side
// face 0.7 + 4.4 lies at 5.1 (as a double a little beyond it); the wave crest (toe at x = 10)
// with the check point at (px, 0), the spread at 30°, q1 194.005 and q2 97.995 over B = 10,
// τa 80. mirror: the design mirrored about x = 0 (body -10..0, caisson and crown from -5.1, their
// face typed as the origin), judged under the wave trough (toe at x = -10), the point at (-px, 0).
InworkDesign caisson_on_wall(bool mirror, double px) {
    InworkDesign d;
    d.with_short_walls();
    d.cond.AllowShearStress = {80, 75};
    d.cond.CaseSkip[0][1] = 0;
    for (int c : {0, 1}) {
        d.result->CaseForces[0][c] = d.result->CaseForces[0][0];
        d.result->ExternalCheckRecord[0][c] = d.result->ExternalCheckRecord[0][0];
        d.result->LoadedWidth[0][c] = 10;
    }
    d.pressures.push_back(d.pressures[0]);
    const int c = mirror ? 1 : 0;
    d.cond.BodyReactions[0][c] = {mirror ? -px : px, 0, 5, 0, 200, 0};
    if (mirror) d.blocks->InputBlocks[0].OriginX = -10;
    auto rectangle = [&](int slot, const char* name, double gamma, double y, double h) {
        InputBlock& b = d.blocks->InputBlocks[slot];
        b = InputBlock{};
        b.BlockType = kBlockRectangle;
        b.Name = name;
        b.SubmergedUnitWeight = gamma;
        b.OriginX = mirror ? -5.1 : 0.7;
        b.OriginY = y;
        b.PointCount = 1;
        b.OutlineX[0] = 4.4;
        b.OutlineY[0] = h;
    };
    rectangle(1, "CAISSON", 10, 0, 4);
    rectangle(2, "CROWN", 12.4, 4, 1.5);
    return d;
}

// A block on the shear plane lies on one side of it by one rule, whichever side of the body the
// toe is on: compared as held, to the millimetre, a block whose face lies on the plane touches
// it and has nothing beyond it, and enters the short walls' overburden S only when the plane
// cuts it. b = 0 (the point on the top): B' = b = 5, q' = 5 / 5 × 200 = 200; S2 = 8 × 3 = 24.
//   P on the caisson's corner (5.1, 0): a = d = 4.9, the plane on the caisson's face: S = 0,
//     τ2 = (200 + 0 + 24) × 2 / (2 × 3) = 74.667 ≤ 80 (the face 5e-16 beyond the plane once
//     gave S = 10 × 4 + 12.4 × 1.5 = 58.6 and 94.200 OUT under the crest alone);
//     the long walls: W = 4.9 × 10 × 8 × 0.5 + 4.9 × 3 × 8 × 0.5 = 196.000 + 58.800 = 254.800,
//     nothing of the caisson; qd = 97.995 + 96.010 × 5.1 / 10 = 146.960,
//     R = (146.960 + 194.005) / 2 × 4.9 × 0.5 = 417.682, τ1 = (417.682 − 254.8 + 10) / 10
//     = 17.288;
//   P at 5.099, a millimetre inside the face: the plane cuts both blocks, S = 58.6,
//     τ2 = (200 + 58.6 + 24) × 2 / 6 = 94.200 > 80;
//   P at 5.0: the plane 0.1 m inside the face, S = 58.6, τ2 = 94.200.
TEST(ShearStress, ABlockOnThePlaneLiesOnOneSideOfItEitherWay) {
    const struct {
        double px;
        double s, tau2;
        int fails2;
    } cases[] = {{5.1, 0, 74.667, 0}, {5.099, 58.6, 94.2, 1}, {5.0, 58.6, 94.2, 1}};
    for (const auto& k : cases) {
        double tau1[2] = {};
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "P at " << k.px << (mirror ? ", mirror" : ""));
            const int c = mirror ? 1 : 0;
            Bench b(caisson_on_wall(mirror, k.px));
            b.run->set_pair(0, c);
            ASSERT_EQ(check_shear_stress_wall(*b.run), 0) << b.boxes.str();
            const auto& s = b.run->shear;
            EXPECT_DOUBLE_EQ(s.SpreadReaction, 200);
            EXPECT_NEAR(s.OverburdenSum, k.s, 1e-9);
            EXPECT_DOUBLE_EQ(s.ShortWallOverburden, 24);
            const auto& judge = b.run->judge;
            EXPECT_DOUBLE_EQ(judge.computed[0][c][kItemShearStressWall2], k.tau2);
            EXPECT_EQ(judge.out_flag[0][c][kFlagShearStressWall2], k.fails2);
            tau1[c] = judge.computed[0][c][kItemShearStress];
            const auto lines = b.lines(mirror ? "DB017SEN.PDT" : "DB007SEN.PDT");
            EXPECT_TRUE(has_line(lines, format("10  %8.3lf", k.s)));
            EXPECT_TRUE(has_line(lines, format("05  %8.3lf", k.tau2)));
            // The blocks lie in the band's weight only where the plane cuts them.
            EXPECT_EQ(has_line(lines, "00  CAISSON"), k.s > 0);
            if (k.px == 5.1) {
                EXPECT_DOUBLE_EQ(s.BandWidth, 4.9);
                EXPECT_DOUBLE_EQ(s.BandWeight, 254.8);
                EXPECT_DOUBLE_EQ(s.BandReaction, 417.682);
                EXPECT_DOUBLE_EQ(tau1[c], 17.288);
                EXPECT_TRUE(has_line(lines, "30   ＝    0.000kN/㎡"));
            } else {
                EXPECT_TRUE(has_line(lines, "30  10.000x 4.000+12.400x 1.500 ＝   58.600kN/㎡"));
            }
        }
        EXPECT_EQ(tau1[0], tau1[1]);
    }
}

// The heel band loads the long walls alone. The wall fixture of Q1OnTheHeelFallsTowardsTheToe
// (|e| rule, q1 251.558 on the heel), τa 60, with the trough's check point, which locates the
// band beside the heel, at (20, 2), off every block: τ1 cannot be computed, with its reason in
// one box and on its page; the short walls take no band and are computed as without it:
// τ2 = (136.818 + 0 + 24) × 2 / (2 × 3) = 53.606 ≤ 60.
TEST(ShearStress, AHeelBandThatCannotBeLocatedStopsTheLongWallsAlone) {
    InworkDesign d;
    d.with_short_walls();
    d.cond.NegEccentricRule = 1;
    d.cond.AllowShearStress = {60, 75};
    d.result->CaseForces[0][0][1] = 1500;
    d.result->CaseForces[0][0][16] += 2560;
    d.result->ExternalCheckRecord[0][0][2] = 251.558;
    d.result->ExternalCheckRecord[0][0][3] = 40.442;
    d.cond.BodyReactions[0][1][kReactionCheckPointX] = 20;
    Bench b(d);
    b.run->set_pair(0, 0);
    EXPECT_EQ(check_shear_stress_wall(*b.run), 0);
    const auto& judge = b.run->judge;
    EXPECT_EQ(judge.computed[0][0][kItemShearStress], kNotComputed);
    EXPECT_EQ(judge.out_flag[0][0][kFlagShearStress], 1);
    EXPECT_DOUBLE_EQ(judge.computed[0][0][kItemShearStressWall2], 53.606);
    EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][0][kInternalShearStressWall2], 53.606);
    EXPECT_EQ(judge.out_flag[0][0][kFlagShearStressWall2], 0);
    const std::string boxes = b.boxes.str();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << boxes;
    EXPECT_NE(boxes.find("踵側のせん断面の位置を求められません。"), std::string::npos) << boxes;
    const auto lines = b.lines("DB007SEN.PDT");
    const auto funo = std::find(lines.begin(), lines.end(), "$0  JJ_FUNO.PFM");
    const auto short_walls =
        std::find(lines.begin(), lines.end(), "$1  JJ_SEN13.PFM    JJ_SEN13.PZK");
    ASSERT_NE(funo, lines.end());
    ASSERT_NE(short_walls, lines.end());
    EXPECT_LT(funo, short_walls);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "$0  JJ_FUNO.PFM") +
                  std::count(lines.begin(), lines.end(), "$1  JJ_FUNO.PFM"),
              1);
    EXPECT_EQ(*(funo + 1), "00  長壁のせん断応力度の検討（壁式改良）");
    EXPECT_TRUE(has_line(lines, "22  踵側のせん断面の位置を求められません。"));
    for (const char* l : {"05    53.606", "06  ＜ ", "08  Ｏ.Ｋ."})
        EXPECT_TRUE(std::find(short_walls, lines.end(), l) != lines.end()) << l;
}

// P1 = 194.005 (line 3 of CAL_ANZ.DAT) against P'1 = S + q' = 0 + 136.818; ratio 50:
// σ = 194.005 / 0.5 = 388.010.
TEST(InternalStress, TangentCircleType) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementTangentCircle;
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_internal_stress(*b.run), 0);
    EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][0][28], 388.010);
    EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemInternalStress], 388.010);
    EXPECT_EQ(b.run->judge.required[0][0][kRequiredInternalStress], 400);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagInternalStress], 0);
    auto lines = b.lines("DB006ORK.PDT");
    for (const char* l : {"内部応力　[H.W.L.  ]波圧時,波の山", "$1  JJ_ORK01.PFM", "16   136.818",
                          "17   194.005", "26  ＜", "25  Ｐ$S1$Z", "00   194.005", "01   50.0",
                          "06  0.500", "02   388.010", "04  ＜ ", "05  Ｏ.Ｋ."})
        EXPECT_TRUE(has_line(lines, l)) << l;
}

// With the check point beyond the spread reach the band has no width: no overburden term from
// an inverted band.
TEST(InternalStress, NoBandMeansNoOverburden) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementTangentCircle;
    // A superstructure block over the toe edge that an inverted band would cut.
    InputBlock& cap = d.blocks->InputBlocks[1];
    cap.BlockType = 1;
    cap.OriginX = 8;
    cap.OriginY = 0;
    cap.OutlineX[0] = 4;
    cap.OutlineY[0] = 2;
    cap.SubmergedUnitWeight = 20;
    for (auto& tide : d.cond.BodyReactions) tide.fill({9.5, 2, 5, 0, 200, 0});
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_internal_stress(*b.run), 0);
    EXPECT_LE(b.run->shear.BandWidth, 0);
    EXPECT_EQ(b.run->shear.OverburdenSum, 0);
    EXPECT_TRUE(has_line(b.lines("DB006ORK.PDT"), "30   ＝    0.000kN/㎡"));
}

// No shear plane inside the body (d ≤ 0): nothing lies outside the spread and nothing is sheared
// off. The system's message, then on a line of its own that the check passes; the page says why
// with d, the judgement table holds the no-band marker with flag 0. The wall type's short walls
// take no band and are checked all the same (Ds 3: τ2 = (136.818 + 0 + 24) × 2 / 6 = 53.606).
//   a = 10 - 9.5 = 0.5, b = 2, d = 0.5 - 2 tan 30° = -0.655.
TEST(ShearStress, NoBandOutsideTheSpreadPasses) {
    for (int type : {kImprovementBlock, kImprovementWall}) {
        SCOPED_TRACE(type);
        const bool wall = type == kImprovementWall;
        InworkDesign d;
        d.cond.ImprovementType = type;
        if (wall) d.with_short_walls();
        for (auto& tide : d.cond.BodyReactions) tide.fill({9.5, 2, 5, 0, 200, 0});
        Bench b(d);
        b.run->set_pair(0, 0);
        EXPECT_EQ(wall ? check_shear_stress_wall(*b.run) : check_shear_stress(*b.run), 0);
        EXPECT_EQ(b.boxes.str(),
                  std::string("BOX ok せん断応力度: 改良体内部にせん断面がありません。\\n[H.W.L.]"
                              "波圧時,波の山 ") +
                      (wall ? "長壁のせん断応力度" : "せん断応力度") +
                      "：せん断面なし（d ≦ 0）、せん断で切り離される部分がないため Ｏ.Ｋ. とし"
                      "ます。\n");
        const auto lines = b.lines("DB007SEN.PDT");
        for (const char* l :
             {"$0  JJ_SEN00.PFM", "16  水平", "17  端趾", "10   0.500", "11   2.000", "12  30.000",
              "13    -0.655", "04    50.000", "05  Ｏ.Ｋ."})
            EXPECT_TRUE(has_line(lines, l)) << l;
        EXPECT_FALSE(has_line(lines, "$1  JJ_FUNO.PFM"));
        EXPECT_EQ(b.run->result.InternalCheckRecord[0][0][1], kNotComputed);
        const auto& judge = b.run->judge;
        EXPECT_EQ(judge.computed[0][0][kItemShearStress], kNoShearBand);
        EXPECT_EQ(judge.out_flag[0][0][kFlagShearStress], 0);
        EXPECT_EQ(judge.required[0][0][kRequiredShearStress], 50);
        EXPECT_EQ(judge.computed[0][0][kItemShearStressWall2], wall ? 53.606 : 0.0);
        EXPECT_EQ(judge.out_flag[0][0][kFlagShearStressWall2], wall ? 1 : 0);
        if (wall) {
            EXPECT_TRUE(has_line(lines, "05    53.606"));
            EXPECT_TRUE(has_line(lines, "10     0.000"));  // S: no band, nothing over it
        }
    }
}

// A shear check that stops with q1 on the heel (the fixture's forces with ΔMr 2560 under the
// |e| rule) says on its page which edge the q1 it lists stands at; at the toe nothing is added.
TEST(ShearStress, StoppedPageNamesTheEdgeOfQ1) {
    for (int rule : {1, 0}) {
        SCOPED_TRACE(rule);
        InworkDesign d;
        d.cond.ImprovementType = kImprovementBlock;
        d.cond.NegEccentricRule = rule;
        d.result->CaseForces[0][0][16] += 2560;
        d.cond.AllowShearStress = {0, 0};  // not given: the check stops
        Bench b(d);
        b.run->set_pair(0, 0);
        EXPECT_EQ(check_shear_stress(*b.run), 1);
        const auto lines = b.lines("DB007SEN.PDT");
        bool listed = false, named = false;
        for (const auto& l : lines) {
            if (l.find("地盤反力 q1 = 194.005  q2 = 97.995 kN/㎡  分布幅 B = 10.000 m") ==
                std::string::npos)
                continue;
            listed = true;
            named = l.ends_with("m（q1 は踵側）");
        }
        EXPECT_TRUE(listed);
        EXPECT_EQ(named, rule == 1);
    }
}

// OUTWORK could not compute the ground reaction: the checks built on it fail, each with its
// page saying why. The short walls take no ground reaction and are checked all the same:
// τ2 = (136.818 + 0 + 24) × 2 / (2 × 3) = 53.606 as on the fixture's short walls.
TEST(ShearStress, WithoutGroundReactionTheChecksFail) {
    struct Case {
        int type;
        const char* file;
        int result;
    } cases[] = {{kImprovementBlock, "DB007SEN.PDT", 1},
                 {kImprovementWall, "DB007SEN.PDT", 0},
                 {kImprovementTangentCircle, "DB006ORK.PDT", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        InworkDesign d;
        d.cond.ImprovementType = k.type;
        d.with_short_walls();
        d.result->ExternalCheckRecord[0][0][2] = kNotComputed;
        d.result->ExternalCheckRecord[0][0][3] = kNotComputed;
        d.result->LoadedWidth[0][0] = 0;
        Bench b(d);
        b.run->set_pair(0, 0);
        const auto& judge = b.run->judge;
        if (k.type == kImprovementTangentCircle) {
            EXPECT_EQ(check_internal_stress(*b.run), k.result);
            EXPECT_EQ(judge.out_flag[0][0][kFlagInternalStress], 1);
            EXPECT_EQ(judge.computed[0][0][kItemInternalStress], kNotComputed);
        } else {
            EXPECT_EQ(k.type == kImprovementBlock ? check_shear_stress(*b.run)
                                                  : check_shear_stress_wall(*b.run),
                      k.result);
            EXPECT_EQ(judge.out_flag[0][0][kFlagShearStress], 1);
            EXPECT_EQ(judge.computed[0][0][kItemShearStress], kNotComputed);
            if (k.type == kImprovementWall) {
                EXPECT_DOUBLE_EQ(judge.computed[0][0][kItemShearStressWall2], 53.606);
                EXPECT_EQ(judge.out_flag[0][0][kFlagShearStressWall2], 1);
                EXPECT_TRUE(has_line(b.lines(k.file), "05    53.606"));
            } else {
                EXPECT_EQ(judge.out_flag[0][0][kFlagShearStressWall2], 0);
            }
        }
        const auto lines = b.lines(k.file);
        EXPECT_TRUE(has_line(lines, "10  地盤反力 q1, q2：計算不能") ||
                    has_line(lines, "13  改良体底面の地盤反力 P1 = q1：計算不能"))
            << b.boxes.str();
        bool reason = false;
        for (const auto& l : lines)
            reason |= l.starts_with("20  地盤反力 q1") && l.find("計算されていない") != l.npos;
        EXPECT_TRUE(reason);
        EXPECT_NE(b.boxes.str().find("BOX ok "), std::string::npos);
    }
}

// When the superstructure's reaction cannot be spread onto the body (b 5, q 200, yP 2, top 0,
// body 10 m wide unless said): 2 tan 30° × 2 = 2.309;
//   b 9: B' = 2.309 + 9 = 11.309 > 10 (spread over the body alone); yP -10:
//   B' = 2 tan 30° × (-10) + 5 = -6.547.
TEST(ShearPlane, LoadsThatCannotBeSpread) {
    struct Case {
        const char* what;
        std::array<double, 6> rec;
        double spread;
        std::string fault;
    } cases[] = {
        {"spread on the body", {6, 2, 5, 0, 200, 0}, 7.309, ""},
        {"90°",
         {6, 2, 5, 60, 200, 0},
         -1,
         "分散角 α = 90.000° が 90° 以上で荷重が下方に分散しないため"},
        {"width not given",
         {6, 2, 0, 0, 200, 0},
         2.309,
         "本体工の地盤反力の分布幅 b が 0.000（与えられていない）のため"},
        {"check point far below the top",
         {6, -10, 5, 0, 200, 0},
         -6.547,
         "分散幅 B' = -6.547 m が 0 以下のため"},
        // A load spreads no wider than the body: B' = B = 10 is taken, q' = 9 / 10 × 200 = 180.
        {"wider than the body", {6, 2, 9, 0, 200, 0}, 11.309, ""},
        // Where the spread adds nothing at the printed precision (the check point on the top, or
        // 0.2 mm above it: 2 tan 30° × 0.0002 = 0.00023), B' is b as entered, 5.0004, and q'
        // stays q, 200 (B' rounded, 5.000, would give q' = 200.016).
        {"on the top", {6, 0, 5.0004, 0, 200, 0}, 5.0004, ""},
        {"0.2 mm above the top", {6, 0.0002, 5.0004, 0, 200, 0}, 5.0004, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        InworkDesign d;
        for (auto& tide : d.cond.BodyReactions) tide.fill(k.rec);
        Bench b(d);
        b.run->set_pair(0, 0);
        const double spread = spread_body_reaction(*b.run);
        // At 90° the width has no meaning and is not compared.
        if (k.rec[3] < 60) {
            EXPECT_DOUBLE_EQ(spread, k.spread);
        }
        EXPECT_EQ(spread_fault(*b.run, spread), k.fault);
        if (k.rec[2] == 9) {
            EXPECT_DOUBLE_EQ(b.run->shear.SpreadTaken, 10);
            EXPECT_DOUBLE_EQ(b.run->shear.SpreadReaction, 180);
        }
        if (k.rec[2] == 5.0004) {
            EXPECT_DOUBLE_EQ(b.run->shear.SpreadTaken, 5.0004);
            EXPECT_DOUBLE_EQ(b.run->shear.SpreadReaction, 200);
        }
    }
}

// Band of load case 0 on the fixture: x from 7.155 to 10.
TEST(ShearPlane, ClippingASegmentToTheBand) {
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        int result;
        double cx1, cy1, cx2, cy2;
    } cases[] = {
        {"inside", 8, 0, 9, -1, 0, 8, 0, 9, -1},
        {"crossing the inner bound", 6, 0, 8, 0, 1, 7.155, 0, 8, 0},
        {"crossing the toe bound", 9, -2, 11, -2, 2, 9, -2, 10, -2},
        {"across the band, left to right", 5, 1, 12, 1, 3, 7.155, 1, 10, 1},
        {"across the band, right to left", 12, 1, 5, 1, 3, 10, 1, 7.155, 1},
        {"on a bound", 10, 0, 10, -5, -1, 10, 0, 10, -5},
        {"outside", 0, 0, 5, 0, -1, 0, 0, 5, 0},
    };
    InworkDesign d;
    Bench b(d);
    b.run->set_pair(0, 0);
    b.run->shear.BandWidth = 2.845;
    for (const auto& k : cases) {
        double x1 = k.x1, y1 = k.y1, x2 = k.x2, y2 = k.y2;
        EXPECT_EQ(clip_segment_to_shear_band(*b.run, x1, y1, x2, y2), k.result) << k.what;
        EXPECT_DOUBLE_EQ(x1, k.cx1) << k.what;
        EXPECT_DOUBLE_EQ(y1, k.cy1) << k.what;
        EXPECT_DOUBLE_EQ(x2, k.cx2) << k.what;
        EXPECT_DOUBLE_EQ(y2, k.cy2) << k.what;
    }
}

// A sloping top (type 6 from (0,-10) up to (0,0), (10,1), (10,-10)): the spread line from
// (6, 2) at 30° meets the top y = x / 10 where x = 6 + tan 30° (2 - y), so
// x = (6 + 2 tan 30°) / (1 + tan 30° / 10) = 7.1547 / 1.0577 = 6.764, y = 0.676;
// d = 10 - 6.764 = 3.236, H = 0.676 + 10 = 10.676.
TEST(ShearPlane, SlopingTopTakesTheCrossing) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    InputBlock& body = d.blocks->InputBlocks[0];
    body.BlockType = 6;
    body.PointCount = 4;
    body.OutlineX = {};
    body.OutlineY = {};
    const double xs[] = {0, 0, 10, 10}, ys[] = {0, 10, 11, 0};
    for (int i = 0; i < 4; ++i) {
        body.OutlineX[i] = xs[i];
        body.OutlineY[i] = ys[i];
    }
    Bench b(d);
    b.run->set_pair(0, 0);
    set_shear_angle(*b.run);
    double x = 0, y = 0;
    ASSERT_EQ(locate_shear_plane_sloped(*b.run, x, y), 0);
    const double t = std::tan(3.141592653589793 / 6);
    const double xi = (6 + 2 * t) / (1 + t / 10);
    EXPECT_NEAR(x, xi, 1e-9);
    EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, round_to_unit(10 - xi, 0.001, 0));
    EXPECT_DOUBLE_EQ(b.run->shear.PlaneHeight, round_to_unit(xi / 10 + 10, 0.001, 0));
    EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, 3.236);
    EXPECT_DOUBLE_EQ(b.run->shear.PlaneHeight, 10.676);
    ASSERT_EQ(check_shear_stress(*b.run), 0);
    EXPECT_TRUE(has_line(b.lines("DB007SEN.PDT"), "$0  JJ_SEN03.PFM"));
}

// The wave trough of a block body whose top rises from (0, 10) to (10, 20), 45° from the level
// (toe at x = 0), check point (6, 25), the dispersion angle typed.
InworkDesign sloping_top_trough(double typed) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    d.cond.CaseSkip[0][1] = 0;
    d.result->CaseForces[0][1] = d.result->CaseForces[0][0];
    d.result->ExternalCheckRecord[0][1] = d.result->ExternalCheckRecord[0][0];
    d.result->LoadedWidth[0][1] = 10;
    InputBlock& body = d.blocks->InputBlocks[0];
    body.BlockType = 6;
    body.PointCount = 4;
    body.OutlineX = {};
    body.OutlineY = {};
    const double xs[] = {0, 0, 10, 10}, ys[] = {0, 10, 20, 0};
    for (int i = 0; i < 4; ++i) {
        body.OutlineX[i] = xs[i];
        body.OutlineY[i] = ys[i];
    }
    for (auto& tide : d.cond.BodyReactions) tide.fill({6, 25, 5, typed - 30, 200, 0});
    return d;
}

// A spread line parallel to a sloping top and above it runs above the top up to its toe-side
// corner: the whole top in front lies within the spread and nothing is sheared off; the page
// gives the two falls, equal. The wave trough (toe at x = 0): the top rises from (0, 10) to
// (10, 20), 45° from the level; α 45° typed spreads down to the left along it, 9 m above it.
TEST(ShearStress, AParallelSpreadLineAboveTheTopLeavesNoBand) {
    InworkDesign d = sloping_top_trough(45);
    Bench b(d);
    b.run->set_pair(0, 1);
    ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
    EXPECT_EQ(b.run->judge.computed[0][1][kItemShearStress], kNoShearBand);
    EXPECT_EQ(b.run->judge.out_flag[0][1][kFlagShearStress], 0);
    const auto lines = b.lines("DB017SEN.PDT");
    for (const char* l :
         {"$0  JJ_SEN00.PFM", "16  傾斜、分散線は天端と平行に近く照査点より前では交わらない",
          "10  45.000", "11  45.000", "13     0.000"})
        EXPECT_TRUE(has_line(lines, l)) << l;
}

// A block body whose top falls towards the sea at 30° (8.083 m over 14 m, 30.0003°, from
// (0, -10) to (14, -1.917), bottom -20), the wave trough (toe at x = 0), check point (10, 0).
InworkDesign thirty_degree_top(double typed) {
    InworkDesign d = sloping_top_trough(typed);
    d.result->ResultTail[kTailBodyWidth] = 14;
    d.result->LoadedWidth[0][1] = 14;
    InputBlock& body = d.blocks->InputBlocks[0];
    body.OriginY = -20;
    const double xs[] = {0, 14, 14, 0}, ys[] = {10, 18.083, 0, 0};
    for (int i = 0; i < 4; ++i) {
        body.OutlineX[i] = xs[i];
        body.OutlineY[i] = ys[i];
    }
    for (auto& tide : d.cond.BodyReactions) tide.fill({10, 0, 5, typed - 30, 200, 0});
    return d;
}

// A band with no plane is told with figures that lie on the section, never a far crossing.
// A spread line falling less steeply than the sloping top meets it only behind its check point:
// the whole top in front lies within the spread; the page gives the two falls. One falling more
// steeply but meeting the top's line only beyond its toe-side corner passes over the corner: the
// page gives the corner and the level the spread line passes it at.
// The trough's body of the parallel case, top y = x falling 45° towards the toe at x = 0 (corner
// (0, 0)), check point (6, 25):
//   α 46° typed: the line y = 25 − (6 − x) tan 44° falls 44°, it meets the top at
//     x = (25 − 6 t) / (1 − t) ≈ 560 (t = tan 44°), behind P: falls 45.000 and 44.000;
//   α 44° typed: the line falls 46°, it meets the top's line at x = (6 t − 25) / (t − 1) ≈ −529,
//     t = tan 46°, beyond the corner; it passes x = 0 at 25 − 6 tan 46° = 18.787 (from 18.7868).
// The 30° top (thirty_degree_top), check point (10, 0):
//   α 60° typed: the line falls 30.000°, the top 30.0003°: both print 30.000, the top is only a
//     little steeper, the line meets it behind P; the page says the falls agree as printed;
//   α 59.999° typed: the line falls 30.001°, meets the top's line at x ≈ −257736 (y ≈ −148816);
//     it passes the corner (0, −10) at 0 − 10 tan 30.001° = −5.774 (from −5.77374).
TEST(ShearStress, ANoBandPageGivesFiguresOnTheSection) {
    struct Case {
        const char* what;
        InworkDesign (*design)(double);
        double typed;
        int r;
        double x, y;
        std::vector<const char*> lines;
    } cases[] = {
        {"45° top, α 46°",
         sloping_top_trough,
         46,
         kSpreadMissesTop,
         45,
         44,
         {"16  傾斜、分散線は照査点より前では天端と交わらない", "10  45.000", "11  44.000",
          "13     0.000"}},
        {"45° top, α 44°",
         sloping_top_trough,
         44,
         kSpreadPassesCorner,
         0,
         25 - 6 * std::tan(46 * kPi / 180),
         {"16  傾斜、分散線は天端の角の外を通る", "10   0.000", "11  18.787", "14   0.000",
          "13     0.000"}},
        {"30° top, α 60°",
         thirty_degree_top,
         60,
         kSpreadMissesTop,
         std::atan(8.083 / 14) * 180 / kPi,
         30,
         {"16  傾斜、分散線は天端と平行に近く照査点より前では交わらない", "10  30.000",
          "11  30.000", "13     0.000"}},
        {"30° top, α 59.999°",
         thirty_degree_top,
         59.999,
         kSpreadPassesCorner,
         0,
         -10 * std::tan(30.001 * kPi / 180),
         {"16  傾斜、分散線は天端の角の外を通る", "10   0.000", "11  -5.774", "14  -10.000",
          "13     0.000"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        InworkDesign d = k.design(k.typed);
        Bench b(d);
        b.run->set_pair(0, 1);
        set_shear_angle(*b.run);
        double x = 0, y = 0;
        ASSERT_EQ(locate_shear_plane_sloped(*b.run, x, y), k.r);
        EXPECT_NEAR(x, k.x, 1e-6);
        EXPECT_NEAR(y, k.y, 1e-6);
        EXPECT_EQ(b.run->shear.BandWidth, 0);
        ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
        EXPECT_EQ(b.run->judge.computed[0][1][kItemShearStress], kNoShearBand);
        EXPECT_EQ(b.run->judge.out_flag[0][1][kFlagShearStress], 0);
        const auto lines = b.lines("DB017SEN.PDT");
        EXPECT_TRUE(has_line(lines, "$0  JJ_SEN00.PFM"));
        for (const char* l : k.lines) EXPECT_TRUE(has_line(lines, l)) << l;
        // Every figure of the page lies on the section.
        for (const auto& l : lines) {
            if (l.size() < 5 || !std::isdigit(static_cast<unsigned char>(l[0]))) continue;
            char* end = nullptr;
            const double v = std::strtod(l.c_str() + 4, &end);
            if (end != l.c_str() + 4 && *end == '\0') {
                EXPECT_LT(std::fabs(v), 100) << l;
            }
        }
    }
}

// A block design whose improved top falls 2.1 m over its 14 m width towards the harbour, from
// (0, -10) to (14, -12.1) (y = -10 - 0.15 x), bottom -20, γ' 8; a rubble wedge (γ' 10) fills
// the fall under a level caisson standing on -10 from x = 3 to 11; the check points are the
// caisson's bottom corners, (11, -10) under the wave crest (toe at x = 14) and (3, -10) under
// the trough (toe at x = 0), α 30°; q1 200 and q2 100 over B = 14, Fp -10 in both cases.
// mirror: the same design mirrored about x = 7, its top falling towards the sea.
InworkDesign falling_top(bool mirror) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    d.cond.CaseSkip[0][1] = 0;
    d.result->ResultTail[kTailBodyWidth] = 14;
    for (int c : {0, 1}) {
        d.result->CaseForces[0][c] = d.result->CaseForces[0][0];
        d.result->ExternalCheckRecord[0][c] = {1.949, 3.407, 200, 100, 598.0};
        d.result->LoadedWidth[0][c] = 14;
    }
    d.cond.BodyReactions[0][0] = {11, -10, 5, 0, 200, 0};
    d.cond.BodyReactions[0][1] = {3, -10, 5, 0, 200, 0};
    auto polygon = [&](int slot, const char* name, int type, double gamma, double ox, double oy,
                       std::vector<std::pair<double, double>> points) {
        InputBlock& b = d.blocks->InputBlocks[slot];
        b = InputBlock{};
        b.BlockType = static_cast<std::int16_t>(type);
        b.Name = name;
        b.SubmergedUnitWeight = gamma;
        b.OriginX = ox;
        b.OriginY = oy;
        b.PointCount = static_cast<std::int16_t>(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            b.OutlineX[i] = points[i].first;
            b.OutlineY[i] = points[i].second;
        }
    };
    // Clockwise, from the top's sea-side corner as the layer dialog stores them.
    if (mirror) {
        polygon(0, "BODY", kBlockSlopedLayer, 8, 0, -20, {{0, 7.9}, {14, 10}, {14, 0}, {0, 0}});
        polygon(1, "WEDGE", kBlockPolygon, 10, 0, -10, {{0, 0}, {14, 0}, {0, -2.1}});
    } else {
        polygon(0, "BODY", kBlockSlopedLayer, 8, 0, -20, {{0, 10}, {14, 7.9}, {14, 0}, {0, 0}});
        polygon(1, "WEDGE", kBlockPolygon, 10, 0, -10, {{0, 0}, {14, 0}, {14, -2.1}});
    }
    polygon(2, "CAISSON", kBlockRectangle, 10, 3, -10, {{8, 10}});
    return d;
}

// The top is followed as it falls, towards the harbour as towards the sea, and a mirrored design
// gives mirrored figures. falling_top, the spread line from P at 30° from the vertical,
// x = P.x ± t/2, y = -10 - t cos 30°, meeting the top y = -10 - 0.15 x (original):
//   wave crest, P (11, -10), the top falling towards the toe: t (cos 30° - 0.075) = 1.65,
//     t = 2.085900, crossing (12.043, -11.806) (from 12.04295, -11.80644); d = 14 - 12.04295
//     = 1.957, H = -11.80644 + 20 = 8.194 (the level top at its highest corner gave d = 3.000,
//     H = 10.000);
//     W over 12.043 to 14: body 1.957 × 7.9 × 8 = 123.682, 1/2 × 1.957 × 0.294 × 8 = 2.301
//     (the top at the inner edge -11.806, at the toe -12.1); wedge 1.957 × 1.806 × 10 = 35.343,
//     1/2 × 1.957 × 0.294 × 10 = 2.877; W = 164.203;
//     qd = 100 + 100 × (14 - 1.957) / 14 = 186.021, R = (200 + 186.021) / 2 × 1.957 = 377.722
//     (from 377.72155), τ = (377.722 - 164.203 + 10) / 8.194 = 27.278 (from 27.27837);
//   wave trough, P (3, -10), the top rising towards the toe: t (cos 30° + 0.075) = 0.45,
//     t = 0.478202, crossing (2.761, -10.414) (from 2.76090, -10.41413); d = 2.761, H = 9.586;
//     W over 0 to 2.761: body 2.761 × 9.586 × 8 = 211.736, 1/2 × 2.761 × 0.414 × 8 = 4.572;
//     wedge 1/2 × 2.761 × 0.414 × 10 = 5.715; W = 222.023;
//     qd = 100 + 100 × 11.239 / 14 = 180.279, R = (200 + 180.279) / 2 × 2.761 = 524.975
//     (from 524.97516), τ = (524.975 - 222.023 + 10) / 9.586 = 32.647 (from 32.64678).
// The mirror image (top from -12.1 at x = 0 to -10 at x = 14, P the same corners): the trough's
// band is the crest's band of the original and the other way round, the crossings at 14 - x.
TEST(ShearStress, ATopFallingEitherWayIsFollowedAsItFalls) {
    struct Case {
        bool mirror;
        int load_case;
        const char* x;
        const char* y;
        double d, h, w, qd, r, tau;
    } cases[] = {
        {false, 0, "00  12.043", "01  -11.806", 1.957, 8.194, 164.203, 186.021, 377.722, 27.278},
        {false, 1, "00   2.761", "01  -10.414", 2.761, 9.586, 222.023, 180.279, 524.975, 32.647},
        {true, 1, "00   1.957", "01  -11.806", 1.957, 8.194, 164.203, 186.021, 377.722, 27.278},
        {true, 0, "00  11.239", "01  -10.414", 2.761, 9.586, 222.023, 180.279, 524.975, 32.647},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.mirror ? "mirror" : "falling towards the harbour")
                                          << ", case " << k.load_case);
        InworkDesign d = falling_top(k.mirror);
        Bench b(d);
        b.run->set_pair(0, k.load_case);
        ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
        const auto& s = b.run->shear;
        EXPECT_DOUBLE_EQ(s.BandWidth, k.d);
        EXPECT_DOUBLE_EQ(s.PlaneHeight, k.h);
        EXPECT_NEAR(s.BandWeight, k.w, 1e-9);
        EXPECT_DOUBLE_EQ(s.EdgeReaction, k.qd);
        EXPECT_DOUBLE_EQ(s.BandReaction, k.r);
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][k.load_case][kItemShearStress], k.tau);
        const auto lines = b.lines(k.load_case == 0 ? "DB007SEN.PDT" : "DB017SEN.PDT");
        for (const std::string& l :
             {std::string("$0  JJ_SEN03.PFM"), std::string(k.x), std::string(k.y),
              format("03  %8.3lf", k.d), format("16  %6.3lf", k.h), format("21  %8.3lf", k.tau)})
            EXPECT_TRUE(has_line(lines, l)) << l;
        EXPECT_FALSE(has_line(lines, "$0  JJ_SEN02.PFM"));
    }
}

// The band beside the heel follows the top as it falls too. falling_top under the trough with
// 6000 kN·m/m more resisting moment under the |e| rule: the resultant stands beyond the middle
// towards the heel (x = 14), q1 = 200 at the heel, q2 = 100 at the toe over B = 14.
//   The band beside the toe (0 to 2.761): l = 2.761, qd = 100 + 100 × 2.761 / 14 = 119.721,
//     R = (100 + 119.721) / 2 × 2.761 = 303.325 (from 303.32484),
//     τ = (303.325 - 222.023 + 10) / 9.586 = 9.525 (from 9.52451);
//   the band beside the heel, located from the crest's check point (11, -10) by the trough's
//     30°, is the crest's band beside its toe: d = 1.957, H = 8.194, W = 164.203, loaded with q1
//     at its outer edge: qd = 186.021, R = 377.722; the heel face's adhesion -10 (the crest's):
//     τ' = (377.722 - 164.203 + 10) / 8.194 = 27.278, governing.
// The mirror under the crest (heel at x = 0) gives the same figures.
TEST(ShearStress, TheHeelBandFollowsATopFallingEitherWay) {
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirror, wave crest" : "falling towards the harbour, wave trough");
        const int c = mirror ? 0 : 1;
        InworkDesign d = falling_top(mirror);
        d.cond.NegEccentricRule = 1;
        d.result->CaseForces[0][c][kMomentWeight] += 6000;
        Bench b(d);
        b.run->set_pair(0, c);
        ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
        EXPECT_TRUE(b.run->shear.ReactionAtHeel);
        EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, 2.761);
        EXPECT_DOUBLE_EQ(b.run->shear.BandReaction, 303.325);
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][c][kItemShearStress], 27.278);
        const auto lines = b.lines(c == 0 ? "DB007SEN.PDT" : "DB017SEN.PDT");
        const auto heel = std::find(lines.begin(), lines.end(), "$0  JJ_SEH02.PFM");
        ASSERT_NE(heel, lines.end());
        const std::vector<std::string> page(heel, lines.end());
        for (const char* l :
             {"39  傾斜", "00  12.043", "01  -11.806", "03     1.957", "16   8.194", "10   186.021",
              "14    377.722", "15    164.203", "21    27.278", "04  踵側"}) {
            std::string want = l;
            if (mirror && want == "00  12.043") want = "00   1.957";
            EXPECT_TRUE(has_line(page, want)) << want;
        }
        EXPECT_TRUE(has_line(lines, "21     9.525"));
    }
}

// A check point on the sloping top or set into it, the spread line falling more steeply than the
// top and staying below it up to the corner, takes its plane at the point itself: the load
// enters the body there. falling_top under the crest (toe x = 14), the top y = -10 - 0.15 x,
// check points at x = 10 where the top is at -11.5, α 30°:
//   on the top (10, -11.5), 0.5 mm below and 0.3 m into the ground: the plane (10, -11.5),
//     d = 14 - 10 = 4.000, H = -11.5 + 20 = 8.500;
//     W over 10 to 14: body 4 × 7.9 × 8 + 1/2 × 4 × 0.6 × 8 = 262.4, wedge (the fall over the
//     band, 7.2 m2) × 10 = 72, caisson 1 × 10 × 10 = 100: 434.4;
//     qd = 100 + 100 × 10 / 14 = 171.429, R = (171.429 + 200) / 2 × 4 = 742.858,
//     τ = (742.858 - 434.4 + 10) / 8.5 = 37.466 (from 37.4656);
//   (the crossing behind the point 0.3 m into the ground gave d 4.190 and τ 37.070, and 0.5 mm
//   below, by the 1 mm switch, the crossing 0.3 mm behind).
TEST(ShearStress, ACheckPointOnOrBelowASlopingTopTakesItsBand) {
    for (double y : {-11.5, -11.5005, -11.8}) {
        SCOPED_TRACE(y);
        InworkDesign d = falling_top(false);
        d.cond.BodyReactions[0][0] = {10, y, 5, 0, 200, 0};
        Bench b(d);
        b.run->set_pair(0, 0);
        set_shear_angle(*b.run);
        double x = 0, cy = 0;
        ASSERT_EQ(locate_shear_plane_sloped(*b.run, x, cy), 0);
        EXPECT_NEAR(x, 10, 1e-9);
        EXPECT_NEAR(cy, -11.5, 1e-9);
        ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
        const auto& s = b.run->shear;
        EXPECT_DOUBLE_EQ(s.BandWidth, 4);
        EXPECT_DOUBLE_EQ(s.PlaneHeight, 8.5);
        EXPECT_NEAR(s.BandWeight, 434.4, 1e-9);
        EXPECT_DOUBLE_EQ(s.BandReaction, 742.858);
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemShearStress], 37.466);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagShearStress], 0);
    }
}

// A stepped body is weighed between its band's plane and its toe side as it lies. A level layer
// 5 to 19 (-20 to -12) under a layer 6 to 18 (-12 up to -10), γ' 8 both, q1 200 and q2 100 over
// B = 14, Fp -10, the check point (16, -10) under the crest, α 30°:
//   the upper top level: a = 19 - 16 = 3, b = 0, d = 3.000, H = 10.000; W = 2 × 2 × 8 +
//     3 × 8 × 8 = 224, qd = 100 + 100 × 11 / 14 = 178.571, R = 378.571 / 2 × 3 = 567.8565 (a
//     rounding tie: 567.856 or 567.857), τ = (567.8565 - 224 + 10) / 10 = 35.386;
//   the upper top falling 2 mm, (6, -10) to (18, -10.002): the line meets it at 16.000962
//     (y -10.001667), d = 19 - 16.000962 = 2.999, H = 9.998; W over 16.001 to 19: upper
//     1.999 × 1.998 × 8 = 31.952, lower 2.999 × 8 × 8 = 191.936, 223.888; qd = 100 + 100 ×
//     11.001 / 14 = 178.579, R = 378.579 / 2 × 2.999 = 567.679, τ = (567.679 - 223.888 + 10) /
//     9.998 = 35.386 (from 35.38618) (weighed from the top's corner, 17.001 to 19, it gave
//     d 1.999 and τ 25.167).
// Mirrored about x = 12 under the trough, the same.
TEST(ShearStress, ASteppedBodyIsWeighedWhereItsPlaneIs) {
    struct Case {
        double fall;
        double d, h, w, r, tau;
    } cases[] = {{0, 3, 10, 224, 567.857, 35.386}, {0.002, 2.999, 9.998, 223.888, 567.679, 35.386}};
    for (const Case& k : cases) {
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(::testing::Message() << k.fall << (mirror ? ", mirror" : ""));
            InworkDesign d = falling_top(false);
            d.blocks->InputBlocks[1].BlockType = -1;
            d.blocks->InputBlocks[2].BlockType = -1;
            InputBlock& upper = d.blocks->InputBlocks[0];
            upper.OriginX = upper.OriginY = 0;
            upper.OutlineX = {};
            upper.OutlineY = {};
            const double left = mirror ? -10 - k.fall : -10, right = mirror ? -10 : -10 - k.fall;
            const double xs[] = {6, 18, 18, 6}, ys[] = {left, right, -12, -12};
            for (int i = 0; i < 4; ++i) {
                upper.OutlineX[i] = xs[i];
                upper.OutlineY[i] = ys[i];
            }
            InputBlock& lower = d.blocks->InputBlocks[3];
            lower = InputBlock{};
            lower.BlockType = kBlockLevelLayer;
            lower.Name = "LOWER";
            lower.SubmergedUnitWeight = 8;
            lower.OriginX = 5;
            lower.OriginY = -20;
            lower.OutlineX[0] = 14;
            lower.OutlineY[0] = 8;
            d.cond.BodyReactions[0][0] = {16, -10, 5, 0, 200, 0};
            d.cond.BodyReactions[0][1] = {8, -10, 5, 0, 200, 0};
            Bench b(d);
            const int c = mirror ? 1 : 0;
            b.run->set_pair(0, c);
            ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
            const auto& s = b.run->shear;
            EXPECT_DOUBLE_EQ(s.BandWidth, k.d);
            EXPECT_DOUBLE_EQ(s.PlaneHeight, k.h);
            EXPECT_NEAR(s.BandWeight, k.w, 1e-9);
            EXPECT_NEAR(s.BandReaction, k.r, 0.0011);
            EXPECT_DOUBLE_EQ(b.run->judge.computed[0][c][kItemShearStress], k.tau);
        }
    }
}

// Where the spread line meets the top's line exactly at its toe-side corner, d = 0: no band, the
// line passes the corner. falling_top under the crest, α 45°: from (10, -8.1) the line
// y = -8.1 - (x - 10) reaches x = 14 at -12.1, the corner.
TEST(ShearPlane, ASpreadLineThroughTheToeCornerLeavesNoBand) {
    InworkDesign d = falling_top(false);
    d.cond.BodyReactions[0][0] = {10, -8.1, 5, 15, 200, 0};
    Bench b(d);
    b.run->set_pair(0, 0);
    set_shear_angle(*b.run);
    double x = 0, y = 0, corner = 0;
    ASSERT_EQ(locate_shear_plane_sloped(*b.run, x, y, &corner), kSpreadPassesCorner);
    EXPECT_EQ(b.run->shear.BandWidth, 0);
    EXPECT_EQ(x, 14);
    EXPECT_NEAR(y, -12.1, 1e-9);
    EXPECT_EQ(corner, -12.1);
    ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
    EXPECT_EQ(b.run->judge.computed[0][0][kItemShearStress], kNoShearBand);
}

// The top is the layer's upper boundary point by point: a top corner 1 mm inside the bottom
// corner, (13.999, -12.1) above (14, -20), is the top's corner, and the 1 mm face below it is no
// part of the slope. falling_top under the crest, P (11, -10), α 30°: the spread line meets the
// top y = -10 - 2.1 x / 13.999 at t (cos 30° - 0.0750054) = 1.650116, t = 2.086063, crossing
// (12.043032, -11.806584): d = 14 - 12.043032 = 1.957, H = 8.193 (8.194 with the corner at 14);
// W and R as with the corner at 14 within the sliver: τ = (377.722 - 164.2 + 10) / 8.193 ≈ 27.28.
// Before, the corners were compared in whole centimetres and the top taken down the face.
TEST(ShearStress, ATopCornerJustInsideItsBottomCornerIsTheTops) {
    InworkDesign d = falling_top(false);
    d.blocks->InputBlocks[0].OutlineX[1] = 13.999;
    Bench b(d);
    b.run->set_pair(0, 0);
    set_shear_angle(*b.run);
    double x = 0, y = 0;
    ASSERT_EQ(locate_shear_plane_sloped(*b.run, x, y), 0);
    EXPECT_NEAR(x, 12.043032, 1e-6);
    EXPECT_NEAR(y, -11.806584, 1e-6);
    ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
    EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, 1.957);
    EXPECT_DOUBLE_EQ(b.run->shear.PlaneHeight, 8.193);
    EXPECT_NEAR(b.run->judge.computed[0][0][kItemShearStress], 27.28, 0.01);
}

// A body of γ' 8 whose top runs through the given points (x, level), bottom -21, 14 m wide from
// x = 5; q1 200 and q2 100 over B = 14, Fp -10; the check point under the crest at (16, -10),
// α 30°; clockwise from the top's first point. mirror: mirrored about x = 12, the check point
// (8, -10) under the trough.
InworkDesign broken_top(std::vector<std::pair<double, double>> top, bool mirror) {
    InworkDesign d = falling_top(false);
    for (int slot : {1, 2}) d.blocks->InputBlocks[slot].BlockType = -1;
    if (mirror) {
        // Clockwise still, from the top's left end.
        std::reverse(top.begin(), top.end());
        for (auto& p : top) p.first = 24 - p.first;
    }
    std::vector<std::pair<double, double>> outline = top;
    outline.push_back({19, -21});
    outline.push_back({5, -21});
    InputBlock& body = d.blocks->InputBlocks[0];
    body.OriginX = body.OriginY = 0;
    body.OutlineX = {};
    body.OutlineY = {};
    body.PointCount = static_cast<std::int16_t>(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        body.OutlineX[i] = outline[i].first;
        body.OutlineY[i] = outline[i].second;
    }
    d.cond.BodyReactions[0][0] = {16, -10, 5, 0, 200, 0};
    d.cond.BodyReactions[0][1] = {8, -10, 5, 0, 200, 0};
    return d;
}

// A broken top is followed segment by segment, not along the chord between its ends. From
// P (16, -10) at 30° the spread line x = 16 + t/2, y = -10 - t cos 30° meets
//   the top (5, -10), (12, -10.5), (19, -13) on its last segment y = -10.5 - (x - 12) 2.5 / 7:
//     t = 2.805383, crossing (17.402691, -12.429533), d = 19 - 17.402691 = 1.597, H = 8.570
//     (the chord gave 1.447 and 8.310); W = 1.597 × 8 × 8 + 1/2 × 1.597 × 0.570 × 8 = 105.849,
//     qd = 100 + 100 × 12.403 / 14 = 188.593, R = 388.593 / 2 × 1.597 = 310.292,
//     τ = (310.292 - 105.849 + 10) / 8.570 = 25.023 (from 25.0225);
//   the ridge (5, -11), (12, -10), (19, -12) on y = -10 - (x - 12) 2 / 7: t = 1.580347,
//     crossing (16.790174, -11.368621), d = 2.210, H = 9.631 (the chord gave 1.925 and 9.137);
//     W = 2.21 × 9 × 8 + 1/2 × 2.21 × 0.631 × 8 = 164.698, qd = 100 + 100 × 11.79 / 14 = 184.214,
//     R = 384.214 / 2 × 2.21 = 424.556, τ = (424.556 - 164.698 + 10) / 9.631 = 28.020.
// The mirrored bodies under the trough give the same figures, the crossing at 24 - x.
TEST(ShearStress, ABrokenTopIsFollowedSegmentBySegment) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> top;
        double cx, cy, d, h, w, r, tau;
    } cases[] = {
        {"broken",
         {{5, -10}, {12, -10.5}, {19, -13}},
         17.402691,
         -12.429533,
         1.597,
         8.57,
         105.849,
         310.292,
         25.023},
        {"ridge",
         {{5, -11}, {12, -10}, {19, -12}},
         16.790174,
         -11.368621,
         2.21,
         9.631,
         164.698,
         424.556,
         28.020},
    };
    for (const Case& k : cases) {
        for (bool mirror : {false, true}) {
            SCOPED_TRACE(::testing::Message() << k.what << (mirror ? ", mirror" : ""));
            InworkDesign d = broken_top(k.top, mirror);
            Bench b(d);
            const int c = mirror ? 1 : 0;
            b.run->set_pair(0, c);
            set_shear_angle(*b.run);
            double x = 0, y = 0;
            ASSERT_EQ(locate_shear_plane_sloped(*b.run, x, y), 0);
            EXPECT_NEAR(x, mirror ? 24 - k.cx : k.cx, 1e-6);
            EXPECT_NEAR(y, k.cy, 1e-6);
            ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
            const auto& s = b.run->shear;
            EXPECT_DOUBLE_EQ(s.BandWidth, k.d);
            EXPECT_DOUBLE_EQ(s.PlaneHeight, k.h);
            EXPECT_NEAR(s.BandWeight, k.w, 0.002);
            EXPECT_DOUBLE_EQ(s.BandReaction, k.r);
            EXPECT_NEAR(b.run->judge.computed[0][c][kItemShearStress], k.tau, 0.0015);
        }
    }
}

// No band is located outside the body, and a millimetre above or below the top switches nothing.
// broken_top, q1 200 and q2 100 over B = 14 from x = 5, Fp -10, bottom -21, α 80° (the spread line
// falls tan 10° = 0.1763270 per metre), the check point at x 5.5 under the crest:
//   the straight top (5, -10) to (19, -12.1) falling 0.15 per metre, the point 2 m into it at
//     (5.5, -12.075): the line falls more steeply and stays below the top: the plane at the
//     point, d = 19 - 5.5 = 13.500 (the crossing behind gave 89.468 for a body 14 m wide),
//     H = -10.075 + 21 = 10.925; W = 13.5 × 8.9 × 8 + 1/2 × 13.5 × 2.025 × 8 = 961.2 + 109.35
//     = 1070.55, qd = 100 + 100 × 0.5 / 14 = 103.571, R = 303.571 / 2 × 13.5 = 2049.104,
//     τ = (2049.104 - 1070.55 + 10) / 10.925 = 90.485 (from 90.48549);
//   the valley (5, -10), (12, -12), (19, -10.5), the point 1.1 mm and 1.0 mm above the top
//     (-10.142857 there), on it and 0.5 mm below: the line rises above the falling side and
//     passes below the rising side at 13.823 to 13.819: d 5.177 to 5.181 (the 1 mm switch put
//     the plane at the point, d 13.5, from 1.0 mm above down).
TEST(ShearStress, NoPlaneOutsideTheBodyAndNoSwitchAtTheTop) {
    InworkDesign into = broken_top({{5, -10}, {19, -12.1}}, false);
    into.cond.BodyReactions[0][0] = {5.5, -12.075, 5, 50, 200, 0};
    Bench b(into);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
    EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, 13.5);
    EXPECT_DOUBLE_EQ(b.run->shear.PlaneHeight, 10.925);
    EXPECT_NEAR(b.run->shear.BandWeight, 1070.55, 0.002);
    EXPECT_DOUBLE_EQ(b.run->shear.BandReaction, 2049.104);
    EXPECT_NEAR(b.run->judge.computed[0][0][kItemShearStress], 90.485, 0.0015);

    const double valley_top = -10 - 1.0 / 7;
    for (double above : {0.0011, 0.001, 0.0, -0.0005}) {
        SCOPED_TRACE(above);
        InworkDesign d = broken_top({{5, -10}, {12, -12}, {19, -10.5}}, false);
        d.cond.BodyReactions[0][0] = {5.5, valley_top + above, 5, 50, 200, 0};
        Bench v(d);
        v.run->set_pair(0, 0);
        ASSERT_EQ(check_shear_stress(*v.run), 0) << v.boxes.str();
        EXPECT_GE(v.run->shear.BandWidth, 5.177);
        EXPECT_LE(v.run->shear.BandWidth, 5.181);
    }
}

// The wall fixture mirrored about x = 5: its body stands where it stood, its check point (6, 2)
// under the crest becomes (4, 2) under the trough, and the trough takes the crest's forces,
// reactions and earth pressures. The level top's edge is searched from the first point either
// way: the trough of the mirror gives the crest's τ1 and τ2 (WallTypeLongAndShortWalls: 11.860
// and 53.606), and so does the block type's τ (29.549, BlockTypeOnTheFixtureBody).
TEST(ShearStress, AMirroredDesignGivesTheSameFigures) {
    for (int type : {kImprovementWall, kImprovementBlock}) {
        SCOPED_TRACE(type);
        const bool wall = type == kImprovementWall;
        InworkDesign d;
        d.cond.ImprovementType = type;
        if (wall) d.with_short_walls();
        InworkDesign m;
        m.cond = d.cond;
        m.pressures = d.pressures;
        m.cond.CaseSkip[0] = {1, 0, 1, 1};
        for (auto& tide : m.cond.BodyReactions) tide.fill({4, 2, 5, 0, 200, 0});
        m.result->CaseForces[0][1] = d.result->CaseForces[0][0];
        m.result->ExternalCheckRecord[0][1] = d.result->ExternalCheckRecord[0][0];
        m.result->LoadedWidth[0][1] = d.result->LoadedWidth[0][0];
        m.result->ResultTail = d.result->ResultTail;
        m.judge.computed[0][1] = d.judge.computed[0][0];
        m.judge.required[0][1] = d.judge.required[0][0];
        for (auto [design, c] : {std::pair{&d, 0}, std::pair{&m, 1}}) {
            Bench b(*design);
            b.run->set_pair(0, c);
            ASSERT_EQ(wall ? check_shear_stress_wall(*b.run) : check_shear_stress(*b.run), 0)
                << b.boxes.str();
            const auto& computed = b.run->judge.computed[0][c];
            EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, 2.845);
            EXPECT_DOUBLE_EQ(computed[kItemShearStress], wall ? 11.860 : 29.549);
            if (wall) {
                EXPECT_DOUBLE_EQ(computed[kItemShearStressWall2], 53.606);
            }
        }
    }
}

// Nineteen superstructure blocks standing across the band's inner edge give nineteen terms;
// the text keeps them all.
TEST(ShearPlane, LongOverburdenTextsGrow) {
    InworkDesign d;
    for (int slot = 1; slot < kBlockSlots; ++slot) {
        InputBlock& cap = d.blocks->InputBlocks[slot];
        cap.BlockType = 1;
        cap.OriginX = 6;
        cap.OriginY = slot - 1;
        cap.OutlineX[0] = 4;
        cap.OutlineY[0] = 1;
        cap.SubmergedUnitWeight = 10 + slot;
    }
    Bench b(d);
    b.run->set_pair(0, 0);
    b.run->shear.BandWidth = 2.845;
    sum_overburden_at_band_edge(*b.run);
    const auto& s = b.run->shear;
    ASSERT_EQ(s.OverburdenTerms.size(), 19u);
    // Σ (10 + i) for i = 1..19 = 190 + 190 = 380.
    EXPECT_DOUBLE_EQ(s.OverburdenSum, 380);
    const std::string text = cp932_to_utf8(s.OverburdenText);
    EXPECT_EQ(text.rfind("+29.000x 1.000 ＝  380.000kN/㎡"), text.size() - 33) << text;
}

// A block outline of 118 points, more than the band outline once held.
TEST(ShearPlane, OutlinesOfManyPointsAreWeighedWhole) {
    InworkDesign d;
    d.cond.ImprovementType = kImprovementBlock;
    InputBlock& cap = d.blocks->InputBlocks[1];
    cap.BlockType = 0;
    cap.Name = "CAP";
    cap.SubmergedUnitWeight = 10;
    cap.OriginX = 8;
    cap.OriginY = 0;
    // (0,0) up to (0,1), along the top in 115 steps to (1.5,1), down to (1.5,0): clockwise.
    int n = 0;
    cap.OutlineX[n] = 0;
    cap.OutlineY[n++] = 0;
    for (int i = 0; i <= 115; ++i) {
        cap.OutlineX[n] = 1.5 * i / 115;
        cap.OutlineY[n++] = 1;
    }
    cap.OutlineX[n] = 1.5;
    cap.OutlineY[n++] = 0;
    cap.PointCount = static_cast<std::int16_t>(n);
    ASSERT_EQ(n, 118);
    Bench b(d);
    b.run->set_pair(0, 0);
    ASSERT_EQ(check_shear_stress(*b.run), 0);
    // 227.600 of the body plus 1.5 × 1 × 10 of the cap.
    EXPECT_NEAR(b.run->shear.BandWeight, 242.6, 1e-9);
}

// The designs of the block division diagram's test (reports/segsht): the band the check takes is
// the one the diagram draws. A broken top (0, -5), (5, -5.5), (10, -7.5), α 30°: from (7, -4) above
// it the crossing x = 8.726661 on the second segment, d = 1.273; from (3.01, -5.601), 0.3 m into
// the first segment, the line stays below the top: the plane at the point, d = 10 - 3.01 = 6.990
// (the crossing behind it gave 7.174). A top (0, -5) to (10, -10),
// α 80°: from (2, -4) the top in front falls more steeply than the spread line, no band.
TEST(ShearPlane, TheBandsTheDivisionDiagramDraws) {
    struct Case {
        std::vector<std::pair<double, double>> layer;
        double x0, y0, angle;
        int r;
        double d;
    } cases[] = {
        {{{0, 0}, {0, 5}, {5, 4.5}, {10, 2.5}, {10, 0}}, 7, -4, 0, 0, 1.273},
        {{{0, 0}, {0, 5}, {5, 4.5}, {10, 2.5}, {10, 0}}, 3.01, -5.601, 0, 0, 6.99},
        {{{0, 0}, {0, 5}, {10, 0}}, 2, -4, 50, kSpreadMissesTop, 0},
    };
    for (const Case& k : cases) {
        InworkDesign d = falling_top(false);
        InputBlock& layer = d.blocks->InputBlocks[0];
        layer.OriginX = 0;
        layer.OriginY = -10;
        layer.PointCount = static_cast<std::int16_t>(k.layer.size());
        for (std::size_t i = 0; i < k.layer.size(); ++i) {
            layer.OutlineX[i] = k.layer[i].first;
            layer.OutlineY[i] = k.layer[i].second;
        }
        d.cond.BodyReactions[0][0] = {k.x0, k.y0, 5, k.angle, 200, 0};
        Bench b(d);
        b.run->set_pair(0, 0);
        set_shear_angle(*b.run);
        double x = 0, y = 0;
        EXPECT_EQ(locate_shear_plane_sloped(*b.run, x, y), k.r) << k.x0;
        EXPECT_DOUBLE_EQ(b.run->shear.BandWidth, k.d) << k.x0;
    }
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

using testing::Bench;
using testing::has_line;
using testing::InworkDesign;

// A verdict follows from the figures its page prints, on every internal page kind: a stress
// its printed figures give equal to the allowable passes, printed as the tie it is; one they
// give a little over it fails and prints the decimals that tell it from the allowable.
//  Short walls (Ds 3, Ls 2, S2 24): q = 200 gives q' = 136.818, τ2 = 160.818 × 2 / 6 = 53.606;
//    q = 200.002 gives q' = 5 / 7.309 × 200.002 = 136.819, τ2 = 160.819 / 3 = 53.60633.
//  Shear band: τ = (513.089 − 227.600 − Fp) / 10, Fp = −10.001: 29.549; Fp = −10.002: 29.5491.
//  Internal stress, ap 75: q1 194.004 gives σ = 194.004 / 0.75 = 258.672; q1 194.005 gives
//    258.67333.
TEST(ShearStress, ATieAtThePrintedFiguresPassesOnEveryPageKind) {
    enum Kind { kShortWall, kBand, kInternal };
    struct Case {
        const char* what;
        Kind kind;
        double given;  // q, Fp or q1
        double allowable;
        int flag;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"short walls, a tie",
         kShortWall,
         200,
         53.606,
         0,
         {"05    53.606", "06  ≦ ", "07    53.606", "08  Ｏ.Ｋ."}},
        {"short walls, over by 0.0003",
         kShortWall,
         200.002,
         53.606,
         1,
         {"01   136.819", "05   53.6063", "06  ＞ ", "08  ＯＵＴ"}},
        {"band, a tie",
         kBand,
         -10.001,
         29.549,
         0,
         {"21    29.549", "22  ≦ ", "23    29.549", "24  Ｏ.Ｋ."}},
        {"band, over by 0.0001",
         kBand,
         -10.002,
         29.549,
         1,
         {"21   29.5491", "22  ＞ ", "24  ＯＵＴ"}},
        {"internal stress, a tie",
         kInternal,
         194.004,
         258.672,
         0,
         {"02   258.672", "04  ≦ ", "05  Ｏ.Ｋ."}},
        {"internal stress, over by 0.0003",
         kInternal,
         194.005,
         258.673,
         1,
         {"02  258.6733", "04  ＞ ", "05  ＯＵＴ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InworkDesign d;
        OutFlag flag = kFlagShearStress;
        const char* file = "DB007SEN.PDT";
        switch (c.kind) {
            case kShortWall:
                d.with_short_walls();
                d.cond.LongWallLl = 2;
                d.cond.ShortWallLs = 2;
                d.cond.AllowShearStress[0] = c.allowable;
                d.cond.BodyReactions[0][0][kReactionGround] = c.given;
                flag = kFlagShearStressWall2;
                break;
            case kBand:
                d.cond.ImprovementType = kImprovementBlock;
                d.cond.AllowShearStress[0] = c.allowable;
                d.result->CaseForces[0][0][kForceAdhesionPassive] = c.given;
                break;
            case kInternal:
                d.cond.ImprovementType = kImprovementTangentCircle;
                d.cond.ImprovementRatio = 75;
                d.cond.DesignStrength[0] = c.allowable;
                d.result->ExternalCheckRecord[0][0][kExternalReactionQ1] = c.given;
                flag = kFlagInternalStress;
                file = "DB006ORK.PDT";
                break;
        }
        Bench b(d);
        b.run->set_pair(0, 0);
        if (c.kind == kShortWall) {
            ASSERT_EQ(check_shear_stress_wall(*b.run), 0) << b.boxes.str();
        } else if (c.kind == kBand) {
            ASSERT_EQ(check_shear_stress(*b.run), 0) << b.boxes.str();
        } else {
            ASSERT_EQ(check_internal_stress(*b.run), 0) << b.boxes.str();
        }
        EXPECT_EQ(b.run->judge.out_flag[0][0][flag], c.flag);
        const auto lines = b.lines(file);
        for (const char* l : c.lines) EXPECT_TRUE(has_line(lines, l)) << l;
    }
}

}  // namespace
}  // namespace kostra
