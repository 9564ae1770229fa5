#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "outwork_fixture.h"

namespace kostra {
namespace {

using outwork_test::field;
using outwork_test::OutworkFolder;

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A check not computed still has its page: the not-computed form, the reason in field 30 and
// OUT in field 35. The reason is returned ("" when the page is not such a page).
std::string not_computed_reason(const OutworkFolder& f, const std::string& name,
                                const std::string& form) {
    if (!f.exists(name)) {
        ADD_FAILURE() << "no page " << name;
        return "";
    }
    const auto lines = f.lines(name);
    EXPECT_EQ(lines.at(2), "$1  " + form) << name;
    EXPECT_EQ(field(lines, "35"), "35  ＯＵＴ") << name;
    const std::string reason = field(lines, "30");
    return reason.size() > 4 ? reason.substr(4) : "";
}

// Checks that cannot be computed are never passed and never write inf or nan.
TEST(OutworkFaults, ZeroHorizontalSumOrOverturningMoment) {
    {
        OutworkFolder f;
        f.result->CaseForces[0][0][6] = 0;
        f.result->CaseForces[0][0][8] = 0;
        auto run = f.run();
        ASSERT_EQ(run.exit_code, 0);
        EXPECT_EQ(count(run.boxes, "BOX ok 滑動:"), 1u) << run.boxes;
        EXPECT_EQ(not_computed_reason(f, "DB002KAT.PDT", "JJ_KAT99.PFM"),
                  "水平力の合計が 0 のため安全率を計算できません。");
        EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][0], kNotComputed);
        auto lines = split_lines(*read_file(f.dir / "CAL_ANZ.DAT"));
        EXPECT_EQ(lines[0], "-9999.990000,1.200000,1");
        EXPECT_TRUE(f.exists("DB003TEN.PDT"));  // the other checks go on
    }
    {
        OutworkFolder f;
        f.result->CaseForces[0][0][24] = 0;
        f.result->CaseForces[0][0][22] = 0;
        auto run = f.run();
        ASSERT_EQ(run.exit_code, 0);
        EXPECT_EQ(count(run.boxes, "BOX ok 転倒:"), 1u) << run.boxes;
        EXPECT_EQ(not_computed_reason(f, "DB003TEN.PDT", "JJ_TEN99.PFM"),
                  "転倒モーメントが 0 のため安全率を計算できません。");
        EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][1], kNotComputed);
        auto j = f.read_judgement();
        EXPECT_EQ(j.computed[0][0][kItemOverturning], kNotComputed);
        EXPECT_EQ(j.out_flag[0][0][kFlagOverturning], 1);
    }
}

// No ground reaction (zero vertical force, resultant outside the base, no base width): q1 and q2
// stay -9999.99, the loaded width 0, and the bearing check is not computed and failed.
TEST(OutworkFaults, GroundReactionThatCannotBeComputed) {
    struct Case {
        const char* what;
        int slot;
        double value;
    };
    const Case cases[] = {
        {"V = 1460 - 1460 = 0", 0, 40},
        {"V = 0.0004, printed 0.000", 0, 40.0004},
        {"x = (2200 - 2700) / 1460 < 0", 16, 2000},
        {"x = 14600 / 1460 = 10 = B", 16, 23600},
        {"x = 16060 / 1460 = 11 > B", 16, 25060},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (int rule : {0, 1}) {
            OutworkFolder f;
            f.cond.NegEccentricRule = rule;
            f.result->CaseForces[0][0][k.slot] = k.value;
            auto run = f.run();
            ASSERT_EQ(run.exit_code, 0) << run.boxes;
            EXPECT_EQ(count(run.boxes, "BOX ok 地盤反力:"), 1u) << run.boxes;
            EXPECT_EQ(count(run.boxes, "BOX ok 許容支持力:"), 1u) << run.boxes;
            EXPECT_EQ(count(run.boxes, "waring"), 0u);
            // The reason with its figure: ΣV = 40 - 50 + 20 - 10 = 0, or x = -0.342 = -500 / 1460.
            const std::string reason = not_computed_reason(f, "DB004HAN.PDT", "JJ_HAN99.PFM");
            if (k.slot == 0) {
                EXPECT_EQ(reason, "ΣV = 0.000 kN/m ≦ 0");
            } else {
                EXPECT_EQ(reason.rfind("x = ", 0), 0u) << reason;
                EXPECT_TRUE(reason.ends_with(" m ≦ 0") || reason.ends_with(" m ≧ B = 10.000 m"))
                    << reason;
            }
            if (k.value == 2000) {
                EXPECT_NE(reason.find("x = -0.342 m"), std::string::npos) << reason;
            }
            EXPECT_EQ(not_computed_reason(f, "DB005SIJ.PDT", "JJ_SIJ99.PFM"),
                      "地盤反力が求められていないため支持力を判定できません。");
            ResultFile r = f.read_result();
            EXPECT_EQ(r.ExternalCheckRecord[0][0][2], kNotComputed);
            EXPECT_EQ(r.ExternalCheckRecord[0][0][3], kNotComputed);
            EXPECT_EQ(r.ExternalCheckRecord[0][0][4], kNotComputed);
            EXPECT_EQ(r.LoadedWidth[0][0], 0.0);
            auto lines = split_lines(*read_file(f.dir / "CAL_ANZ.DAT"));
            EXPECT_EQ(lines[2], "-9999.990000,-9999.990000,1");
            auto anz = *read_file(f.dir / "CAL_ANZ.DAT");
            EXPECT_EQ(anz.find("inf"), std::string::npos);
            EXPECT_EQ(anz.find("nan"), std::string::npos);
        }
    }
    // With a zero bearing safety factor there is no allowable capacity either: said once, the
    // line not computed and failed.
    OutworkFolder f;
    f.result->CaseForces[0][0][0] = 40;
    f.cond.SafetyFactor[2] = {0, 0};
    auto run = f.run();
    EXPECT_EQ(count(run.boxes, "BOX ok 許容支持力:"), 1u);
    EXPECT_EQ(count(run.boxes, "支持力の安全率 (0.000) が 0 以下"), 1u) << run.boxes;
    EXPECT_EQ(split_lines(*read_file(f.dir / "CAL_ANZ.DAT"))[2], "-9999.990000,-9999.990000,1");
}

// A required safety factor of 0 or below gives no measure: the hand-checked pair's sliding
// factor 1.949 (= (50 + 1022.3) / 550) would pass 0, its overturning 3.407 (= 9200 / 2700)
// would pass 0. Each such check is not computed, failed, said, and its page says why; the other
// checks of the pair judge as with the given factors.
TEST(OutworkFaults, ARequiredSafetyFactorOfZeroOrBelowIsNotComputed) {
    struct Case {
        const char* what;
        int factor;  // SafetyFactor row: 0 sliding, 1 overturning, 2 bearing
        double value;
        int line;  // of the pair's block in CAL_ANZ.DAT
        const char* caption;
        const char* page;
        const char* form;
    };
    const Case cases[] = {
        // (Below 0 a factor lies outside its domain: the reader refuses the pair.)
        {"sliding 0", 0, 0, 0, "BOX ok 滑動:", "DB002KAT.PDT", "JJ_KAT99.PFM"},
        {"overturning 0", 1, 0, 1, "BOX ok 転倒:", "DB003TEN.PDT", "JJ_TEN99.PFM"},
        {"bearing 0", 2, 0, 2, "BOX ok 許容支持力:", "DB005SIJ.PDT", "JJ_SIJ99.PFM"},
    };
    OutworkFolder intact;
    ASSERT_EQ(intact.run().exit_code, 0);
    const auto given = intact.read_judgement();
    EXPECT_EQ(given.computed[0][0][kItemSliding], 1.949);
    EXPECT_EQ(given.computed[0][0][kItemOverturning], 3.407);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutworkFolder f;
        f.cond.SafetyFactor[c.factor][0] = c.value;
        auto run = f.run();
        ASSERT_EQ(run.exit_code, 0) << run.boxes;
        EXPECT_EQ(count(run.boxes, c.caption), 1u) << run.boxes;
        EXPECT_EQ(count(run.boxes, "が 0 以下のため判定できません"), 1u) << run.boxes;
        EXPECT_NE(not_computed_reason(f, c.page, c.form).find("が 0 以下のため判定できません"),
                  std::string::npos);
        const auto j = f.read_judgement();
        const CheckSlots& k = kSingleLineChecks[c.line];
        EXPECT_EQ(j.out_flag[0][0][k.flag], 1);
        EXPECT_TRUE(j.computed[0][0][k.item] == kNotComputed ||
                    j.required[0][0][k.required] == kNotComputed);
        for (int other = 0; other < 3; ++other) {
            if (other == c.line) continue;
            const CheckSlots& o = kSingleLineChecks[other];
            EXPECT_EQ(j.out_flag[0][0][o.flag], given.out_flag[0][0][o.flag]) << other;
            EXPECT_EQ(j.computed[0][0][o.item], given.computed[0][0][o.item]) << other;
            EXPECT_EQ(j.required[0][0][o.required], given.required[0][0][o.required]) << other;
        }
    }
}

// An allowable shear stress of 0 is one not given: the sliding resistance R = min(V・μ, τa・B)
// cannot be formed, so the sliding (1.949 with the given τa) is not computed, failed and said, and
// its page says why; the other checks of the pair keep their values.
TEST(OutworkFaults, AnAllowableShearStressOfZeroLeavesTheSlidingNotComputed) {
    OutworkFolder intact;
    ASSERT_EQ(intact.run().exit_code, 0);
    const auto given = intact.read_judgement();
    OutworkFolder f;
    f.cond.AllowShearStress[0] = 0;
    auto run = f.run();
    ASSERT_EQ(run.exit_code, 0) << run.boxes;
    EXPECT_EQ(count(run.boxes, "許容せん断応力度 (0.000) が 0 以下のため"), 1u) << run.boxes;
    EXPECT_EQ(
        not_computed_reason(f, "DB002KAT.PDT", "JJ_KAT99.PFM"),
        "許容せん断応力度 (0.000) が 0 以下のため改良体のせん断抵抗 τa・B を求められません。");
    const auto j = f.read_judgement();
    EXPECT_EQ(j.computed[0][0][kItemSliding], kNotComputed);
    EXPECT_EQ(j.out_flag[0][0][kFlagSliding], 1);
    for (const CheckSlots& o : {kOverturningCheck, kBearingCheck}) {
        EXPECT_EQ(j.out_flag[0][0][o.flag], given.out_flag[0][0][o.flag]);
        EXPECT_EQ(j.computed[0][0][o.item], given.computed[0][0][o.item]);
    }
}

// Negative eccentricity taken as |e|: the triangle stands on the other edge, at B - x from it.
// Mr - Mo = 11300.4, x = 7.740, e = -2.740 -> 2.740 > 1.667; x' = 10 - 7.74 = 2.26;
// q1 = 2 x 1460 / (3 x 2.26) = 2920 / 6.78 = 430.678 over 6.780 (not 2920 / 23.22 = 125.754
// over 23.22, wider than the base).
TEST(OutworkFaults, NegativeEccentricityTriangleUsesTheOtherEdge) {
    OutworkFolder f;
    f.cond.NegEccentricRule = 1;
    f.result->CaseForces[0][0][16] = 13800.4;
    auto run = f.run();
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(count(run.boxes, "BOX ok waring: 地盤反力の算出において偏心量がマイナス値に"), 1u)
        << run.boxes;
    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 430.678);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][3], 0.0);
    EXPECT_EQ(r.LoadedWidth[0][0], 6.78);
    auto gr = f.lines("DB004HAN.PDT");
    EXPECT_EQ(gr[2], "$1  JY_HAN_1.PFM");
    EXPECT_EQ(field(gr, "11"), "11     7.740");  // distance from the moment centre
    EXPECT_EQ(field(gr, "14"), "14    -2.740");  // e with its sign
    EXPECT_EQ(field(gr, "15"), "15     2.740");  // |e|, which the triangle takes
    EXPECT_EQ(field(gr, "04"), "04     6.780");
    EXPECT_NE(field(gr, "18").find("かかと側"), std::string::npos);  // the edge of q1

    // Without the rule the negative e stands: uniform 146 over B, no notice.
    f.cond.NegEccentricRule = 0;
    run = f.run();
    EXPECT_EQ(run.boxes, "");
    EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][2], 146.0);
}

// A body that the water lifts (ΣV ≤ 0) is not pressed on its base: the sliding has no
// resistance to judge, on sand (friction ΣV・μ) or on clay. Fixture: ΣV = W − 50 + 20 − 10,
// the long walls' ΣVl = W1 − 50 + 20 − 10 (no P_hV), W2 = 300.
TEST(OutworkFaults, ABodyTheWaterLiftsHasNoSlidingResistance) {
    struct Case {
        const char* what;
        int type, bearing;
        int slot;  // the weight changed
        double weight;
        const char* page;
        const char* reason;  // its start
        const char* sum;     // the page's last line of the vertical sum
    };
    const Case cases[] = {
        {"block on sand", 0, 0, 0, -500, "DB002KAT.PDT", "ΣV = -540.000 kN/m ≦ 0：",
         "12  = -540.000 kN/m"},
        {"block on clay", 0, 1, 0, -500, "DB002KAT.PDT", "ΣV = -540.000 kN/m ≦ 0：",
         "12  = -540.000 kN/m"},
        {"just 0 on sand", 0, 0, 0, 40, "DB002KAT.PDT", "ΣV = 0.000 kN/m ≦ 0：",
         "12  = 0.000 kN/m"},
        // 0.0004 prints 0.000: as printed it presses the base no more than 0 does.
        {"printed 0 on sand", 0, 0, 0, 40.0004, "DB002KAT.PDT", "ΣV = 0.000 kN/m ≦ 0：",
         "12  = 0.000 kN/m"},
        {"wall on sand", 1, 0, 1, -1000, "DB002KAT.PDT", "ΣVl = -1040.000 kN/m ≦ 0：",
         "12  = -1040.000 kN/m"},
        // On clay the unimproved soil between the short walls presses the base too.
        {"wall on clay", 1, 1, 1, -1000, "DB003KAT.PDT", "ΣV = ΣVl + W2 = -740.000 kN/m ≦ 0：",
         "15  = -740.000 kN/m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutworkFolder f;
        f.cond.ImprovementType = c.type;
        f.cond.BearingKind = c.bearing;
        for (auto& tide : f.result->CaseForces)
            for (auto& forces : tide) forces[c.slot] = c.weight;
        auto run = f.run();
        ASSERT_EQ(run.exit_code, 0) << run.boxes;
        EXPECT_EQ(count(run.boxes, "BOX ok 滑動: " + std::string(c.reason)), 1u) << run.boxes;
        // On the page the figure stands on a line of its own, the explanation under it.
        std::string figure_part = c.reason;
        figure_part.resize(figure_part.size() - std::string("：").size());
        EXPECT_EQ(not_computed_reason(f, c.page, "JJ_KAT99.PFM"), figure_part);
        EXPECT_EQ(
            field(f.lines(c.page), "31"),
            "31  鉛直力が改良体を支持層に押し付けないため、底面の滑動抵抗力を求められません。");
        const auto page = f.lines(c.page);
        EXPECT_NE(std::find(page.begin(), page.end(), c.sum), page.end()) << c.sum;
        const auto j = f.read_judgement();
        EXPECT_EQ(j.computed[0][0][kItemSliding], kNotComputed);
        EXPECT_EQ(j.out_flag[0][0][kFlagSliding], 1);
        EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][0], kNotComputed);
        // Nor does it stand on its toe: no overturning about it.
        EXPECT_EQ(not_computed_reason(f, "DB003TEN.PDT", "JJ_TEN99.PFM").rfind("ΣV = ", 0), 0u);
        EXPECT_EQ(j.computed[0][0][kItemOverturning], kNotComputed);
        EXPECT_EQ(j.out_flag[0][0][kFlagOverturning], 1);
    }
    // The block on sand: the figures of the vertical sum, each with its own sign, the uplift
    // subtracted as the sea side pushes.
    OutworkFolder f;
    f.result->CaseForces[0][0][0] = -500;
    f.run();
    const auto page = f.lines("DB002KAT.PDT");
    EXPECT_EQ(field(page, "10"),
              "10  ΣV = W + P$SV$Z + P$SAV$Z + P$SPV$Z + P$SSV$Z - P$Su$Z + P$ShV$Z");
    EXPECT_EQ(field(page, "11"),
              "11  = (-500.000) + 0.000 + 20.000 + (-10.000) + 0.000 - 50.000 + 0.000");
    EXPECT_EQ(field(page, "14"), "14  = 300.000 + 0.000 + 250.000 + 0.000");
    EXPECT_EQ(field(page, "16"), "16  P$SP$Z = 50.000 kN/m");
}

// Under the |e| rule a resultant beyond the middle towards the heel puts q1 at the heel; the
// bearing check takes the smaller capacity of the overburden at the heel and at the toe.
// Fixture: B' = 6.78 (the triangle of NegativeEccentricityTriangleUsesTheOtherEdge, q1 =
// 430.678) or 10, qa = (0.5 × 10 × B' × 20 + q' × 25) / 2.5 + q':
//   B' 6.78, q' 18: (678 + 450) / 2.5 + 18 = 469.2;  q' 0: 678 / 2.5 = 271.2
//   B' 10,   q' 18: (1000 + 450) / 2.5 + 18 = 598.0
// The sea side (0) pushes: the heel is on the sea side, the toe on the harbour side.
TEST(OutworkFaults, WithQ1AtTheHeelTheBearingTakesTheSmallerCapacityOfBothEdges) {
    struct Case {
        const char* what;
        int type;  // 0 block, 1 wall
        int rule;
        double moment;      // [16]: 13800.4 puts the resultant towards the heel
        int sea, harbour;   // layer counts of the two sides
        double qa, q_dash;  // taken
        int flag;
        bool choice;       // the page says which edge it took
        const char* edge;  // the ground-reaction page's edge of q1 ("" none)
    };
    const Case cases[] = {
        {"heel bare: the heel governs", 0, 1, 13800.4, 0, 1, 271.2, 0.0, 1, true, "かかと側"},
        {"toe bare: the toe governs", 0, 1, 13800.4, 1, 0, 271.2, 0.0, 1, true, "かかと側"},
        {"both alike", 0, 1, 13800.4, 1, 1, 469.2, 18.0, 0, true, "かかと側"},
        // Without the rule the negative e stands: uniform, q1 at no edge, the toe's soil.
        {"no |e| rule", 0, 0, 13800.4, 0, 1, 598.0, 18.0, 0, false, ""},
        // A resultant towards the toe: q1 at the toe, its soil alone.
        {"resultant towards the toe", 0, 1, 9000, 0, 1, 598.0, 18.0, 0, false, "つま先側"},
        // The wall type on sand, rl = 2 / 4, n = 2: qq = q' × 25 / 2.5 + q' = 11 q', qL = 0.5 ×
        // 10 × 2 × 20 / 2.5 = 80, qB = 0.5 × 10 × 10 × 20 / 2.5 = 400, qI = (400 − 80) × 0.5 ×
        // (3 − 2) + 80 = 240: qa = 11 q' + 240, 240 with the bare heel, 438 with the toe's 18.
        {"wall type, heel bare", 1, 1, 13800.4, 0, 1, 240.0, 0.0, 1, true, "かかと側"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutworkFolder f;
        f.cond.ImprovementType = c.type;
        f.cond.NegEccentricRule = c.rule;
        f.cond.LayerCountCopies = {c.sea, c.harbour, c.harbour, c.sea};
        f.result->CaseForces[0][0][16] = c.moment;
        auto run = f.run();
        ASSERT_EQ(run.exit_code, 0) << run.boxes;
        EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][4], c.qa);
        const auto j = f.read_judgement();
        EXPECT_EQ(j.required[0][0][kRequiredBearing], c.qa);
        EXPECT_EQ(j.out_flag[0][0][kFlagBearing], c.flag);
        const auto page = f.lines("DB005SIJ.PDT");
        // q' and qa: fields 04 and 10 of the sandy page, 02 and 24 of the wall's.
        EXPECT_EQ(field(page, c.type == 0 ? "04" : "02"),
                  format(c.type == 0 ? "04  %8.3f" : "02  %8.3f", c.q_dash));
        EXPECT_EQ(field(page, c.type == 0 ? "10" : "24"),
                  format(c.type == 0 ? "10  %8.3f" : "24  %8.3f", c.qa));
        EXPECT_EQ(field(page, "34").empty(), !c.choice);
        if (c.choice) {
            EXPECT_NE(field(page, "34").find(c.sea == 0 ? " kN/㎡：かかと側" : " kN/㎡：つま先側"),
                      std::string::npos)
                << field(page, "34");
        }
        const std::string edge = field(f.lines("DB004HAN.PDT"), "18");
        if (*c.edge) {
            EXPECT_EQ(edge.find(c.edge), 4u) << edge;
        } else {
            EXPECT_EQ(edge, "");
        }
    }
}

// e at the rounded B/6: x = 4866.18 / 1460 = 3.333, e = 1.667 = round(10 / 6); the trapezoid
// gives q2 = 146 x (1 - 1.0002) = -0.029, held at 0; q1 = 146 x 2.0002 = 292.029.
TEST(OutworkFaults, TrapezoidAtTheMiddleThirdHasNoTension) {
    OutworkFolder f;
    f.result->CaseForces[0][0][16] = 7366.18;
    ASSERT_EQ(f.run().exit_code, 0);
    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 292.029);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][3], 0.0);
    EXPECT_FALSE(std::signbit(r.ExternalCheckRecord[0][0][3]));
    auto gr = f.lines("DB004HAN.PDT");
    EXPECT_EQ(gr.back(), "11     0.000");
}

// The practical clay formula: kB'/c = 4.0 is in range, 4.001 and c = 0 stop the program before
// CAL_ANS.DAT and CAL_ANZ.DAT are written.
TEST(OutworkFaults, PracticalFormulaRange) {
    struct Case {
        double c0;
        bool stops;
    };
    // c = c0 (level difference 0); kB'/c = 20 / c.
    for (Case k : {Case{5, false}, Case{4.999, true}, Case{0, true}, Case{-1, true}}) {
        SCOPED_TRACE(k.c0);
        OutworkFolder f;
        f.cond.BearingKind = 1;
        f.cond.BearingCohesion = k.c0;
        auto run = f.run();
        if (!k.stops) {
            EXPECT_EQ(run.exit_code, 0);
            // qa = (1.018 x 20 + 5.14 x 5) / 2.5 + 18 = 46.06 / 2.5 + 18 = 36.424.
            EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][4], 36.424);
            continue;
        }
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.boxes, "BOX ok error: 支持力：実用式の適用範囲を超えました \n");
        EXPECT_FALSE(f.exists("DB005SIJ.PDT"));
        EXPECT_FALSE(f.exists("CAL_ANZ.DAT"));
        EXPECT_EQ(std::filesystem::file_size(f.dir / "CAL_ANS.DAT"), 7840u);
    }
}

// Row counts are checked before rows are read.
TEST(OutworkFaults, RowCountsOutOfRangeStop) {
    struct Case {
        const char* what;
        int active, passive, soil_rows;
        const char* message;
    };
    const Case cases[] = {
        {"passive 0", 3, 0, 1, "土層表の行数 (0)"},
        {"passive 26", 3, 26, 1, "土層表の行数 (26)"},
        {"active -1", -1, 3, 1, "土層表の行数 (-1)"},
        {"soil rows 15", 3, 3, 15, "土層数 (15)"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        OutworkFolder f;
        f.result->ActiveRowCount = k.active;
        f.result->PassiveRowCount = k.passive;
        f.cond.LayerCountCopies = {k.soil_rows, k.soil_rows, k.soil_rows, k.soil_rows};
        f.write();
        auto run = testing::run_in(f.dir.path(), outwork_main_work);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.boxes.find("BOX ok error:"), std::string::npos) << run.boxes;
        EXPECT_NE(run.boxes.find(k.message), std::string::npos) << run.boxes;
        EXPECT_FALSE(f.exists("DB002KAT.PDT"));
        EXPECT_FALSE(f.exists("CAL_ANZ.DAT"));
    }
    // With nothing studied the counts are not used (LOADWORK may leave 0 there).
    OutworkFolder f;
    f.cond.CaseSkip[0][0] = 1;
    f.result->ActiveRowCount = 0;
    f.result->PassiveRowCount = 0;
    EXPECT_EQ(f.run().exit_code, 0);
}

// A side without backfill layers (layer count -1, as the front end writes it) has no overburden:
// q' = 0, so on sand qa = (0.5 x 10 x 10 x 20 + 0 x 25) / 2.5 + 0 = 400.000.
TEST(OutworkFaults, SideWithoutBackfillLayersHasNoOverburden) {
    OutworkFolder f;
    f.cond.LayerCountCopies = {-1, -1, -1, -1};
    auto run = f.run();
    ASSERT_EQ(run.exit_code, 0) << run.boxes;
    EXPECT_EQ(run.boxes, "");
    auto lines = f.lines("DB005SIJ.PDT");
    EXPECT_EQ(field(lines, "30"), "30   ＝    0.000kN/㎡");
    EXPECT_EQ(field(lines, "04"), "04     0.000");
    EXPECT_EQ(field(lines, "10"), "10   400.000");
    EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][4], 400.0);
}

// The short-wall cohesion needs the second-to-last row.
TEST(OutworkFaults, WallSlidingWithOneRowOrNoWalls) {
    OutworkFolder f;
    f.cond.ImprovementType = 1;
    f.result->PassiveRowCount = 1;
    auto run = f.run();
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(count(run.boxes, "BOX ok 滑動:"), 1u);
    EXPECT_EQ(f.read_judgement().out_flag[0][0][kFlagSliding], 1);

    // Ll + Ls = 0: short walls of no length leave no wall type; the reader refuses the pair,
    // naming the line of Ls, before any check.
    OutworkFolder g;
    g.cond.ImprovementType = 1;
    g.cond.LongWallLl = 0;
    g.cond.ShortWallLs = 0;
    run = g.run();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.boxes.find("の 63 行目が正しくありません。\\n改良体: 壁式の諸元 短壁 Ｌｓ (0)"),
              std::string::npos)
        << run.boxes;
}

TEST(OutworkFaults, ResultFileMissingOrOfAnotherSize) {
    OutworkFolder f;
    f.write();
    std::filesystem::remove(f.dir / "CAL_ANS.DAT");
    auto run = testing::run_in(f.dir.path(), outwork_main_work);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.boxes, "BOX ok error: 計算結果ファイル (CAL_ANS.DAT) が見つかりません。\\n" +
                             (f.dir / "CAL_ANS.DAT").string() + ": ファイルがありません\n");

    const std::string load = encode_result_file(*f.result, ResultStage::kLoadwork);
    for (std::size_t size : {std::size_t{4232}, std::size_t{7839}, std::size_t{7841}}) {
        SCOPED_TRACE(size);
        std::string bytes = load;
        bytes.resize(size, '\0');
        ASSERT_TRUE(write_file(f.dir / "CAL_ANS.DAT", bytes));
        run = testing::run_in(f.dir.path(), outwork_main_work);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.boxes.find("CAL_ANS.DAT"), std::string::npos);
        EXPECT_FALSE(f.exists("DB002KAT.PDT"));
    }
    // A second run over its own output reads LOADWORK's part again and gives the same file.
    ASSERT_TRUE(write_file(f.dir / "CAL_ANS.DAT", load));
    ASSERT_EQ(testing::run_in(f.dir.path(), outwork_main_work).exit_code, 0);
    auto first = read_file(f.dir / "CAL_ANS.DAT");
    ASSERT_EQ(testing::run_in(f.dir.path(), outwork_main_work).exit_code, 0);
    EXPECT_EQ(read_file(f.dir / "CAL_ANS.DAT"), first);
}

TEST(OutworkFaults, PrintFileThatCannotBeCreatedStops) {
    OutworkFolder f;
    std::filesystem::create_directory(f.dir / "DB003TEN.PDT");
    auto run = f.run();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.boxes.find("BOX ok error:"), std::string::npos);
    EXPECT_NE(run.boxes.find("DB003TEN.PDT"), std::string::npos);
    EXPECT_FALSE(f.exists("CAL_ANZ.DAT"));
}

// Only (tide level 2, load case 3) studied.
TEST(OutworkEdges, SinglePairAndOtherTypes) {
    OutworkFolder f;
    f.cond.CaseSkip[0][0] = 1;
    f.cond.CaseSkip[2][3] = 0;
    ASSERT_EQ(f.run().exit_code, 0);
    for (const char* name : {"DB232KAT.PDT", "DB233TEN.PDT", "DB234HAN.PDT", "DB235SIJ.PDT"})
        EXPECT_TRUE(f.exists(name)) << name;
    EXPECT_FALSE(f.exists("DB002KAT.PDT"));
    EXPECT_EQ(f.lines("DB233TEN.PDT")[0], "転倒      [H.H.W.L.]地震時,港内側");
    EXPECT_EQ(std::filesystem::file_size(f.dir / "CAL_ANS.DAT"), 8608u);
    ResultFile r = f.read_result();
    int unset = 0;
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 4; ++c) {
            if (t == 2 && c == 3) continue;
            unset += r.ExternalCheckRecord[t][c] ==
                         std::array<double, 5>{kNotComputed, kNotComputed, kNotComputed,
                                               kNotComputed, kNotComputed} &&
                     r.LoadedWidth[t][c] == 0.0;
        }
    EXPECT_EQ(unset, 15);
    // CAL_ANS.TXT lists tide level 0 although it was not studied.
    EXPECT_EQ(read_file(f.dir / "CAL_ANS.TXT"), result_listing_text(*f.result));

    // A case switch of 2 and ImprovementType 3 lie outside their values: the reader stops
    // before any check, naming the line.
    OutworkFolder g;
    g.cond.CaseSkip[0][0] = 2;
    auto run_g = g.run();
    EXPECT_EQ(run_g.exit_code, 1);
    EXPECT_NE(run_g.boxes.find("(VELQJKN.CAL) の 10 行目"), std::string::npos) << run_g.boxes;
    EXPECT_FALSE(g.exists("DB002KAT.PDT"));
    OutworkFolder h;
    h.cond.ImprovementType = 3;
    auto run_h = h.run();
    EXPECT_EQ(run_h.exit_code, 1);
    EXPECT_NE(run_h.boxes.find("改良形式 (3) が範囲 0～2 を外れています"), std::string::npos)
        << run_h.boxes;
    EXPECT_FALSE(h.exists("DB002KAT.PDT"));
}

// A zero required bearing factor leaves no allowable capacity: the check is said, not computed
// and failed, its page says why; the ground reaction is still computed.
TEST(OutworkEdges, ZeroBearingFactorIsNotComputedAndOut) {
    OutworkFolder f;
    f.cond.SafetyFactor[2] = {0, 0};
    auto run = f.run();
    ASSERT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.boxes,
              "BOX ok 許容支持力: 支持力の安全率 (0.000) が 0 以下のため判定できません。\\n"
              "[H.W.L.]波圧時,波の山 は計算できないため ＯＵＴ とします。\n");
    EXPECT_EQ(not_computed_reason(f, "DB005SIJ.PDT", "JJ_SIJ99.PFM"),
              "支持力の安全率 (0.000) が 0 以下のため判定できません。");
    // The loads it had: the ground reaction and the loaded width.
    EXPECT_EQ(field(f.lines("DB005SIJ.PDT"), "10"), "10  q$S1$Z = 194.005 kN/㎡（地盤反力）");
    EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][4], kNotComputed);
    auto j = f.read_judgement();
    EXPECT_EQ(j.computed[0][0][kItemGroundReaction], 194.005);
    EXPECT_EQ(j.required[0][0][kRequiredBearing], kNotComputed);
    EXPECT_EQ(j.out_flag[0][0][kFlagBearing], 1);
}

// Equal values pass: Fs = Fr and qa = q1, and their pages print the tie as it passes, "≧".
TEST(OutworkEdges, EqualValuesPass) {
    OutworkFolder f;
    f.cond.SafetyFactor[0] = {1.949, 1.0};
    f.cond.SafetyFactor[1] = {3.407, 1.0};
    ASSERT_EQ(f.run().exit_code, 0);
    auto j = f.read_judgement();
    EXPECT_EQ(j.out_flag[0][0][kFlagSliding], 0);
    EXPECT_EQ(j.out_flag[0][0][kFlagOverturning], 0);
    EXPECT_EQ(field(f.lines("DB002KAT.PDT"), "15"), "15  ≧ ");
    EXPECT_EQ(field(f.lines("DB002KAT.PDT"), "17"), "17  Ｏ.Ｋ.");
    EXPECT_EQ(field(f.lines("DB003TEN.PDT"), "11"), "11  ≧ ");
    f.cond.SafetyFactor[0] = {1.95, 1.0};
    ASSERT_EQ(f.run().exit_code, 0);
    EXPECT_EQ(f.read_judgement().out_flag[0][0][kFlagSliding], 1);
    EXPECT_EQ(field(f.lines("DB002KAT.PDT"), "15"), "15  ＜ ");

    // The bearing capacity on a clayey layer with a given Nco, q1 = 194.005 (c = 40, q' = 18):
    // qa = c / Fr x Nco + q' = 40 / 2.5 x 11.0003125 + 18 = 194.005 = q1 passes; Nco 11 gives
    // qa = 194.000 < q1 and fails. The flag and the page say the same.
    struct Bearing {
        double nco;
        double qa;
        int flag;
        const char* relation;
        const char* verdict;
        const char* qa_text;
    };
    // Nco 11.0003 gives qa = 16 x 11.0003 + 18 = 194.0048, which the thousandth would print as
    // the tie 194.005: the page prints the decimals that decide, 194.0048 < 194.005, and fails.
    for (const Bearing& b :
         {Bearing{11.0003125, 194.005, 0, "17  ≧ ", "20  Ｏ.Ｋ.", "16   194.005"},
          Bearing{11.0, 194.0, 1, "17  ＜ ", "20  ＯＵＴ", "16   194.000"},
          Bearing{11.0003, 194.0048, 1, "17  ＜ ", "20  ＯＵＴ", "16  194.0048"}}) {
        SCOPED_TRACE(b.nco);
        OutworkFolder g;
        g.cond.BearingKind = 1;
        g.cond.BearingFormula = 1;
        g.cond.BearingNco = b.nco;
        ASSERT_EQ(g.run().exit_code, 0);
        const auto jb = g.read_judgement();
        EXPECT_EQ(jb.computed[0][0][kItemGroundReaction], 194.005);
        EXPECT_EQ(jb.required[0][0][kRequiredBearing], b.qa);
        EXPECT_EQ(jb.out_flag[0][0][kFlagBearing], b.flag);
        const auto page = g.lines("DB005SIJ.PDT");
        EXPECT_EQ(field(page, "19"), "19   194.005");
        EXPECT_EQ(field(page, "16"), b.qa_text);
        EXPECT_EQ(field(page, "17"), b.relation);
        EXPECT_EQ(field(page, "20"), b.verdict);
    }
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

// The vertical wave force [9] enters the block type's sums and the wall type's reaction, not
// the wall type's sliding; its moment [25] is printed apart on the overturning page (field 23):
// it does not enter Mr, so the formula of Mr leaves it out.
//  Block: V = 1560, Fs = (50 + 1560 tan35 = 1092.324) / 550 = 2.076; x = 6500 / 1560 = 4.167,
//  e = 0.833, q1 = 156 x (1 + 0.4998) = 233.969.
//  Wall: sliding Vl = 1160 as before (Fs 1.727); reaction Vl = 1260, V = 1560, x = 4.167,
//  q1 = 1260 / 5 x 1.4998 = 377.950.
TEST(OutworkEdges, VerticalWaveForceAndItsMoment) {
    OutworkFolder f;
    f.result->CaseForces[0][0][9] = 100;
    f.result->CaseForces[0][0][25] = 500;
    ASSERT_EQ(f.run().exit_code, 0);
    ResultFile r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][0], 2.076);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][1], 3.407);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 233.969);
    auto te = f.lines("DB003TEN.PDT");
    EXPECT_EQ(te[3], "01  9000.000+0.000+100.000+200.000+0.000-100.000");
    EXPECT_EQ(te[4], "23     500.000");
    EXPECT_EQ(field(te, "04"), "04    9200.000");

    f.cond.ImprovementType = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    r = f.read_result();
    EXPECT_EQ(r.ExternalCheckRecord[0][0][0], 1.727);
    EXPECT_EQ(r.ExternalCheckRecord[0][0][2], 377.95);
}

// Every program's case loop takes a tide level that is switched off as not studied.
TEST(OutworkEdges, TideLevelSwitchSkipsItsPairs) {
    OutworkFolder f;
    f.cond.TideSkip[0] = 1;
    ASSERT_EQ(f.run().exit_code, 0);
    EXPECT_FALSE(f.exists("DB002KAT.PDT"));
    EXPECT_EQ(f.read_result().ExternalCheckRecord[0][0][0], kNotComputed);
}

}  // namespace
}  // namespace kostra
