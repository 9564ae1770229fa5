#include <gtest/gtest.h>

#include "stability/inwork/tests/inwork_fixture.h"

namespace kostra {
namespace {

using testing::Bench;
using testing::has_line;
using testing::InworkDesign;

// q1 194.005 from OUTWORK; beside the toe (harbour side in load case 0) one layer γ' 9 over
// 2 m: Σγ'h = 18.000, K0·Σγ'h = 0.5 × 18 = 9.000, q = 194.005 − 9.000 = 185.005.
TEST(ToePressure, SideConfinementReducesTheGroundReaction) {
    struct Case {
        int switch_value;
        double q;
        const char* form;
    } cases[] = {{0, 185.005, "$1  JJ_TAN02.PFM"}, {1, 194.005, "$1  JJ_TAN01.PFM"}};
    for (const auto& k : cases) {
        InworkDesign d;
        d.custom.ToeSideConfinement = k.switch_value;
        Bench b(d);
        b.run->set_pair(0, 0);
        check_toe_pressure(*b.run);
        SCOPED_TRACE(k.switch_value);
        EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][0][0], k.q);
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemToePressure], k.q);
        EXPECT_EQ(b.run->judge.required[0][0][kRequiredToePressure], 200.0);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagToePressure], 0);
        auto lines = b.lines("DB006TAN.PDT");
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "端趾圧　　[H.W.L.  ]波圧時,波の山");
        EXPECT_EQ(lines[1], "   6   1   2   3   4   5           TEST");
        EXPECT_EQ(lines[2], k.form);
        EXPECT_EQ(lines[3], "00   194.005");
        EXPECT_EQ(has_line(lines, "30   9.000x 2.000 ＝   18.000kN/㎡"), k.switch_value == 0);
        EXPECT_EQ(has_line(lines, "12     9.000"), k.switch_value == 0);
        EXPECT_TRUE(has_line(lines, "01  ＜ "));
        EXPECT_TRUE(has_line(lines, "03  Ｏ.Ｋ."));
    }
}

TEST(ToePressure, VerdictAtAndAboveTheAllowableStress) {
    struct Case {
        double allowable;
        int flag;
        const char* relation;
        const char* verdict;
    } cases[] = {{185.005, 0, "01  ≦ ", "03  Ｏ.Ｋ."}, {185.004, 1, "01  ＞ ", "03  ＯＵＴ"}};
    for (const auto& k : cases) {
        InworkDesign d;
        d.cond.AllowCompStress = {k.allowable, 1000};
        Bench b(d);
        b.run->set_pair(0, 0);
        check_toe_pressure(*b.run);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagToePressure], k.flag);
        auto lines = b.lines("DB006TAN.PDT");
        EXPECT_TRUE(has_line(lines, k.relation));
        EXPECT_TRUE(has_line(lines, k.verdict));
    }
}

// Load case 1 pushes from the harbour side, so the sea-side rows lie beside the toe.
TEST(ToePressure, WaveTroughTakesTheSeaSideRows) {
    InworkDesign d;
    d.cond.SoilRows[0][0] = {0, -1, 18, 10, 0, 30, 0, 0};
    d.cond.SoilRows[0][1] = {-1, -3, 18, 9, 0, 30, 0, 0};
    d.cond.SoilRows[0][2].TopLevel = -3;
    d.cond.LayerCountCopies[0] = 2;
    d.result->ExternalCheckRecord[0][1][2] = 100.0;
    Bench b(d);
    b.run->set_pair(0, 1);
    check_toe_pressure(*b.run);
    // 10 × 1 + 9 × 2 = 28, K0 · 28 = 14.
    EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][1][0], 86.0);
    auto lines = b.lines("DB016TAN.PDT");
    EXPECT_TRUE(has_line(lines, "30  10.000x 1.000+ 9.000x 2.000 ＝   28.000kN/㎡"));
}

// A side without backfill layers (count -1): nothing confines the toe.
TEST(ToePressure, SideWithoutLayers) {
    InworkDesign d;
    d.cond.LayerCountCopies = {-1, -1, -1, -1};
    Bench b(d);
    b.run->set_pair(0, 0);
    check_toe_pressure(*b.run);
    EXPECT_DOUBLE_EQ(b.run->result.InternalCheckRecord[0][0][0], 194.005);
    EXPECT_TRUE(has_line(b.lines("DB006TAN.PDT"), "30   ＝    0.000kN/㎡"));
}

// Under the |e| rule a resultant beyond the middle towards the heel puts q1 on the heel, whose
// own confinement is taken: the sea side, which has no layer here. Block type, V 1460, Mo 2700,
// Mr 9200 + ΔMr over B 10:
//   ΔMr 0:    x = 6500 / 1460 = 4.452, e = 0.548, q1 at the toe: q = 194.005 − 9.000 = 185.005;
//   ΔMr 2560: x = 9060 / 1460 = 6.205, e = −1.205: under the |e| rule q1 stands on the heel,
//             q = 194.005 − 0 = 194.005 > σca 190 (OUT); under the signed rule e ≦ 0 gives a
//             uniform reaction and the toe's soil stays.
TEST(ToePressure, Q1OnTheHeelTakesTheHeelsConfinement) {
    struct Case {
        int rule;
        double more_mr;
        double q;
        int fails;
        bool heel;
    } cases[] = {
        {1, 0, 185.005, 0, false}, {1, 2560, 194.005, 1, true}, {0, 2560, 185.005, 0, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "rule " << k.rule << ", ΔMr " << k.more_mr);
        InworkDesign d;
        d.cond.ImprovementType = kImprovementBlock;
        d.cond.NegEccentricRule = k.rule;
        d.cond.AllowCompStress = {190, 300};
        d.result->CaseForces[0][0][16] += k.more_mr;
        Bench b(d);
        b.run->set_pair(0, 0);
        EXPECT_EQ(q1_at_heel(*b.run), k.heel);
        check_toe_pressure(*b.run);
        EXPECT_DOUBLE_EQ(b.run->judge.computed[0][0][kItemToePressure], k.q);
        EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagToePressure], k.fails);
        const auto lines = b.lines("DB006TAN.PDT");
        EXPECT_EQ(has_line(lines, "14  踵側"), k.heel);
        EXPECT_EQ(has_line(lines, "30   9.000x 2.000 ＝   18.000kN/㎡"), !k.heel);
    }
}

// The wall type's resultant takes the unimproved soil between the short walls (W2) as the
// ground-reaction page does: ΣVl = 1200 + 20 − 10 − 50 = 1160, W2 = 300, V = 1460.
//   ΔMr 600: x = 7100 / 1460 = 4.863, e = 0.137: q1 at the toe (7100 / 1160 = 6.121 would
//            put it on the heel);
//   ΔMr 900: x = 7400 / 1460 = 5.068, e = −0.068: q1 on the heel.
// The toe pressure takes the confinement of the edge the ground-reaction page names.
TEST(ToePressure, TheWallTypesQ1EdgeTakesTheSoilBetweenTheShortWalls) {
    for (const auto& [more_mr, heel] : {std::pair{600.0, false}, std::pair{900.0, true}}) {
        SCOPED_TRACE(more_mr);
        InworkDesign d;
        d.cond.NegEccentricRule = 1;
        d.result->CaseForces[0][0][1] = 1200;
        d.result->CaseForces[0][0][2] = 300;
        d.result->CaseForces[0][0][16] += more_mr;
        Bench b(d);
        b.run->set_pair(0, 0);
        EXPECT_EQ(q1_at_heel(*b.run), heel);
        check_toe_pressure(*b.run);
        EXPECT_EQ(has_line(b.lines("DB006TAN.PDT"), "14  踵側"), heel);
    }
}

TEST(ToePressure, GroundReactionNotComputedFailsWithANotice) {
    InworkDesign d;
    d.result->ExternalCheckRecord[0][0][2] = kNotComputed;
    Bench b(d);
    b.run->set_pair(0, 0);
    check_toe_pressure(*b.run);
    EXPECT_EQ(b.run->result.InternalCheckRecord[0][0][0], kNotComputed);
    EXPECT_EQ(b.run->judge.computed[0][0][kItemToePressure], kNotComputed);
    EXPECT_EQ(b.run->judge.out_flag[0][0][kFlagToePressure], 1);
    EXPECT_NE(b.boxes.str().find("BOX ok 端趾圧: "), std::string::npos);
    // The page says why, with what the check had.
    const auto lines = b.lines("DB006TAN.PDT");
    EXPECT_TRUE(has_line(lines, "$1  JJ_FUNO.PFM"));
    EXPECT_TRUE(has_line(lines, "10  地盤反力 P = q1：計算不能"));
    EXPECT_TRUE(has_line(lines,
                         "20  地盤反力 q1 が計算されていない（地盤反力が計算不能）"
                         "ため、端趾圧を計算できません。"));
    EXPECT_TRUE(has_line(lines, "32  ＯＵＴ"));
}

}  // namespace
}  // namespace kostra
