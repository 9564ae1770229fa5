// The shear checks and the spread load through the whole chain where the issue of each lies in
// the geometry: q1 on the heel loading the band beside the heel, a spread line meeting the top
// beyond the body's edge (no band to shear off), a spread wider than the body.
#include <functional>

#include "chain_support.h"
#include "common/cp932.h"
#include "common/no_shear_band.h"
#include "frontend/pages/edit/run_checks.h"
#include "stability/common/judgement_table.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;
namespace slot = design::BodyReactionSlot;

struct Run {
    testing::TempFolder dir;
    JudgementTable table;
};

std::unique_ptr<Run> run_design(const char* example,
                                const std::function<void(design::DesignData&)>& edit) {
    auto d = build_example(example);
    edit(*d);
    auto r = std::make_unique<Run>();
    prepare_design_folder(*d, r->dir.path());
    if (::testing::Test::HasFatalFailure()) return nullptr;
    run_chain(r->dir.path());
    if (::testing::Test::HasFatalFailure()) return nullptr;
    std::string error;
    EXPECT_TRUE(parse_judgement_text(file_bytes(r->dir / "CAL_ANZ.DAT"), r->table, error)) << error;
    return r;
}

// Under the |e| rule a surcharge on the improved top at x 0.5 of the block type puts the triangle
// on the heel
// (q1 = 772.922, nothing over the 1.289 m beside the toe); on the wall type the trapezoid
// (q1 = 871.156 at the heel). The band beside the toe takes the low end and passes; the band
// beside the heel, q1 at its outer edge, is over a τa of 100 (150): the pair is OUT, its page
// shows both bands and names the heel's.
TEST(ShearBandsThroughTheChain, Q1OnTheHeelChecksTheBandBesideTheHeel) {
    const struct {
        const char* example;
        double load, allowable;
        const char* heel_form;
    } designs[] = {{"block_type", 3500, 100, "$0  JJ_SEH02.PFM"},
                   {"wall_type", 3000, 150, "$0  JJ_SEH12.PFM"}};
    for (const auto& k : designs) {
        SCOPED_TRACE(k.example);
        auto r = run_design(k.example, [&](design::DesignData& d) {
            d.NegEccentricRule = 1;
            d.ExternalForces[0][0] = {"上載荷重", k.load, 0.0, 0.5, -10.0};
            d.AllowShearStress[0] = k.allowable;
            d.PageOption1 = 1;  // one other force in the wave cases
        });
        ASSERT_TRUE(r);
        const double tau = r->table.computed[0][0][kItemShearStress];
        EXPECT_GT(tau, k.allowable);
        EXPECT_EQ(r->table.out_flag[0][0][kFlagShearStress], 1);
        const std::string page = utf8_file(r->dir / "DB007SEN.PDT");
        for (const std::string& want :
             {std::string("31  踵側"), std::string(k.heel_form), std::string("$0  JJ_SEH09.PFM"),
              std::string("04  踵側"), std::string("08  ＯＵＴ")})
            EXPECT_NE(page.find(want), std::string::npos) << want << "\n" << page;
        // The governing τ is the heel band's, as the judgement table holds it.
        char governing[32];
        std::snprintf(governing, sizeof governing, "05  %8.3f", tau);
        EXPECT_NE(page.find(governing), std::string::npos) << governing << "\n" << page;
    }
}

// The chain up to OUTWORK, then INWORK with its boxes.
struct Judged {
    testing::TempFolder dir;
    JudgementTable table;
    std::string boxes;
};

std::unique_ptr<Judged> judge_design(const char* example,
                                     const std::function<void(design::DesignData&)>& edit) {
    auto d = build_example(example);
    edit(*d);
    EXPECT_TRUE(pages::FindImpossibleInput(*d).empty())
        << ::testing::PrintToString(pages::FindImpossibleInput(*d));
    auto r = std::make_unique<Judged>();
    prepare_design_folder(*d, r->dir.path());
    if (::testing::Test::HasFatalFailure()) return nullptr;
    for (auto* work : {segwork_main_work, loadwork_main_work, outwork_main_work}) {
        EXPECT_EQ(testing::run_in(r->dir.path(), work).exit_code, 0);
    }
    const auto in = testing::run_in(r->dir.path(), inwork_main_work);
    EXPECT_EQ(in.exit_code, 0) << in.boxes;
    r->boxes = in.boxes;
    std::string error;
    EXPECT_TRUE(parse_judgement_text(file_bytes(r->dir / "CAL_ANZ.DAT"), r->table, error)) << error;
    return r;
}

// Only the H.W.L. wave crest of the block example studied, under the |e| rule: the sea-side
// check point belongs to the trough, which nobody studies, and is not bound up front (the page's
// box left at X 0). It is used where q1 lands at the heel, whose band it locates: there the
// crest's shear cannot be computed, and its page and box name the box, its values and its line.
// Where q1 stays at the toe (no surcharge) the point is not used and the shear is the one with
// the point on its corner, 42.643 (as with the rule off).
TEST(ShearBandsThroughTheChain, AnUnstudiedCasesCheckPointCountsWhereItLocatesTheHeelBand) {
    const auto crest_only = [](design::DesignData& d, double sea_x, bool surcharge) {
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < 4; ++c) d.CaseSkip[t][c] = t == 0 && c == 0 ? 0 : 1;
        d.NegEccentricRule = 1;
        for (auto& tide : d.BodyReactions) {
            tide[1][slot::CheckPointX] = sea_x;
            tide[3][slot::CheckPointX] = sea_x;
        }
        if (surcharge) {
            d.ExternalForces[0][0] = {"上載荷重", 3500, 0.0, 0.5, -10.0};
            d.AllowShearStress[0] = 100;
            d.PageOption1 = 1;
        }
    };
    for (double sea_x : {0.0, 5.0}) {
        SCOPED_TRACE(sea_x);
        auto r =
            judge_design("block_type", [&](design::DesignData& d) { crest_only(d, sea_x, false); });
        ASSERT_TRUE(r);
        EXPECT_EQ(r->table.computed[0][0][kItemShearStress], 42.643);
        EXPECT_EQ(r->table.out_flag[0][0][kFlagShearStress], 0);
    }
    // On its corner the point locates the heel band, which is computed.
    auto on_corner =
        judge_design("block_type", [&](design::DesignData& d) { crest_only(d, 5.0, true); });
    ASSERT_TRUE(on_corner);
    EXPECT_NE(on_corner->table.computed[0][0][kItemShearStress], kNotComputed);
    EXPECT_NE(utf8_file(on_corner->dir / "DB007SEN.PDT").find("$0  JJ_SEH02.PFM"),
              std::string::npos);

    auto r = judge_design("block_type", [&](design::DesignData& d) { crest_only(d, 0.0, true); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->table.computed[0][0][kItemShearStress], kNotComputed);
    EXPECT_EQ(r->table.out_flag[0][0][kFlagShearStress], 1);
    const std::string page = utf8_file(r->dir / "DB007SEN.PDT");
    for (const std::string& want :
         {std::string("$1  JJ_FUNO.PFM"),
          std::string("上部工: 上部工の検討点 港外 Ｘ 0.000 Ｙ -10.000"),
          std::string("上部工: 検討点 X 潮位 1 ケース 2・Y、390 行目"),
          std::string("壁体のどのブロックの内側にも外形線上にもないため"),
          std::string("踵側のせん断面の位置を求められません。"), std::string("ＯＵＴ")})
        EXPECT_NE(page.find(want), std::string::npos) << want << "\n" << page;
    EXPECT_NE(r->boxes.find("上部工: 上部工の検討点 港外 Ｘ 0.000 Ｙ -10.000"), std::string::npos)
        << r->boxes;

    // The wall type's long walls the same (q1 = 871.156 at the heel under a surcharge of 3000);
    // the short walls take no band and are computed (AnUnstudiedPointLeavesTheShortWallsComputed).
    auto wall = judge_design("wall_type", [&](design::DesignData& d) {
        crest_only(d, 0.0, false);
        d.ExternalForces[0][0] = {"上載荷重", 3000, 0.0, 0.5, -10.0};
        d.AllowShearStress[0] = 150;
        d.PageOption1 = 1;
    });
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->table.computed[0][0][kItemShearStress], kNotComputed);
    EXPECT_EQ(wall->table.out_flag[0][0][kFlagShearStress], 1);
    const std::string wall_page = utf8_file(wall->dir / "DB007SEN.PDT");
    EXPECT_NE(wall_page.find("長壁のせん断応力度の検討"), std::string::npos) << wall_page;
    EXPECT_NE(wall_page.find("上部工: 上部工の検討点 港外 Ｘ 0.000 Ｙ -10.000"), std::string::npos)
        << wall_page;
    EXPECT_EQ(wall->table.computed[0][0][kItemShearStressWall2], 62.0);
}

// Only the H.W.L. wave trough of the wall example studied, under the |e| rule, the harbour-side
// check point left at (0, 0): q1 lands at the heel, whose band that point locates, and the long
// walls' τ1 is not computed, with its reason in one box and on its page. The short walls take
// no band and are computed as with the point on the body: the sea-side point on the caisson's
// corner (5, -10) on the level top -10, b = 0: B' = 12, q' = 12 / 12 × 330 = 330; the plane on
// the caisson's face (a = d = 5), nothing beyond it: S = 0; Ysw = -10 - 6 = -16, S2 = 7 × 6 = 42;
// τ2 = (330 + 0 + 42) × 2 / (2 × 6) = 62.000.
TEST(ShearBandsThroughTheChain, AnUnstudiedPointLeavesTheShortWallsComputed) {
    auto r = judge_design("wall_type", [](design::DesignData& d) {
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < 4; ++c) d.CaseSkip[t][c] = t == 0 && c == 1 ? 0 : 1;
        d.NegEccentricRule = 1;
        for (auto& tide : d.BodyReactions)
            for (int c : {0, 2}) {
                tide[c][slot::CheckPointX] = 0;
                tide[c][slot::CheckPointY] = 0;
            }
    });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->table.computed[0][1][kItemShearStress], kNotComputed);
    EXPECT_EQ(r->table.out_flag[0][1][kFlagShearStress], 1);
    EXPECT_EQ(r->table.computed[0][1][kItemShearStressWall2], 62.0);
    EXPECT_EQ(r->table.out_flag[0][1][kFlagShearStressWall2], 0);
    const std::string reason = "踵側のせん断面の位置を求められません。";
    std::size_t shown = 0;
    for (auto at = r->boxes.find(reason); at != std::string::npos;
         at = r->boxes.find(reason, at + 1))
        ++shown;
    EXPECT_EQ(shown, 1u) << r->boxes;
    const std::string page = utf8_file(r->dir / "DB017SEN.PDT");
    const std::size_t long_walls = page.find("JJ_FUNO.PFM");
    const std::size_t short_walls = page.find("$1  JJ_SEN13.PFM");
    ASSERT_NE(long_walls, std::string::npos) << page;
    ASSERT_NE(short_walls, std::string::npos) << page;
    EXPECT_LT(long_walls, short_walls);
    EXPECT_EQ(page.find("JJ_FUNO.PFM", long_walls + 1), std::string::npos) << page;
    for (const char* want : {"上部工: 上部工の検討点 港内 Ｘ 0.000 Ｙ 0.000", reason.c_str()})
        EXPECT_NE(page.find(want), std::string::npos) << want << "\n" << page;
    for (const char* want : {"10     0.000", "02    42.000", "05    62.000", "08  Ｏ.Ｋ."})
        EXPECT_NE(page.find(want, short_walls), std::string::npos) << want << "\n" << page;
}

// Only the H.W.L. wave trough of the block example studied, under the |e| rule, the
// harbour-side point 10 m up the caisson's face at (17, 0): q1 lands at the heel, whose band
// that point locates. The spread line from 10 m above the improved top at 30° meets it
// 10 tan 30° = 5.774 m out, past the heel edge 3 m away: d = 3 - 5.774 < 0, no heel band. The
// pair is judged by the band beside the toe, and the box says the heel band has none, as the
// toe's does when it alone has none. With the point on the caisson's corner the heel band
// exists and governs, with no such box.
TEST(ShearBandsThroughTheChain, AVanishedHeelBandIsNamed) {
    const std::string notice =
        "（踵側の帯）：せん断面なし（d ≦ 0）、せん断で切り離される部分がないため、"
        "端趾側の帯で判定します。";
    // Y 0: no heel band, the toe band's τ; on its corner (Y -10) the heel band governs.
    for (const auto& [y, tau] : {std::pair{0.0, 8.095}, {-10.0, 55.591}}) {
        SCOPED_TRACE(y);
        auto r = judge_design("block_type", [y = y](design::DesignData& d) {
            for (int t = 0; t < 4; ++t)
                for (int c = 0; c < 4; ++c) d.CaseSkip[t][c] = t == 0 && c == 1 ? 0 : 1;
            d.NegEccentricRule = 1;
            for (auto& tide : d.BodyReactions) {
                tide[0][slot::CheckPointY] = y;
                tide[2][slot::CheckPointY] = y;
            }
        });
        ASSERT_TRUE(r);
        EXPECT_EQ(r->table.computed[0][1][kItemShearStress], tau);
        const std::string page = utf8_file(r->dir / "DB017SEN.PDT");
        EXPECT_NE(page.find("31  踵側"), std::string::npos) << page;
        const std::size_t none = page.find("$0  JJ_SEN00.PFM");
        if (y == 0) {
            ASSERT_NE(none, std::string::npos) << page;
            EXPECT_NE(page.find("13    -2.774", none), std::string::npos) << page;
            EXPECT_NE(r->boxes.find(notice), std::string::npos) << r->boxes;
        } else {
            EXPECT_EQ(none, std::string::npos) << page;
            EXPECT_NE(page.find("$0  JJ_SEH02.PFM"), std::string::npos) << page;
            EXPECT_EQ(r->boxes.find(notice), std::string::npos) << r->boxes;
        }
    }
}

// A dispersion angle of 80° (held 50) from check points 2 m above the improved top (−8 against
// −10): d = a − 2 tan 80° = a − 11.343 falls below 0 on both types (a = 3 and 5), the spread
// line meets the top beyond the edge. The shear passes without a value, with its reason on the
// page and in the printed summary; the wall type's short walls are computed (they take no
// band), with B′ = (tan 80° − tan 20°) × 2 + 12 = 22.615 wider than the 22 m body taken as the
// body's width, the page saying so.
TEST(ShearBandsThroughTheChain, NoBandOutsideTheSpreadPasses) {
    for (const char* example : {"block_type", "wall_type"}) {
        SCOPED_TRACE(example);
        auto r = run_design(example, [](design::DesignData& d) {
            for (auto& tide : d.BodyReactions)
                for (auto& rec : tide) {
                    rec[slot::DispersionAngle] = 50;
                    rec[slot::CheckPointY] = -8;
                }
        });
        ASSERT_TRUE(r);
        EXPECT_TRUE(no_shear_band(r->table.computed[0][0][kItemShearStress]));
        EXPECT_EQ(r->table.out_flag[0][0][kFlagShearStress], 0);
        const std::string page = utf8_file(r->dir / "DB007SEN.PDT");
        EXPECT_NE(page.find("$0  JJ_SEN00.PFM"), std::string::npos) << page;
        EXPECT_NE(page.find("05  Ｏ.Ｋ."), std::string::npos) << page;
        EXPECT_EQ(page.find("JJ_FUNO.PFM"), std::string::npos) << page;
        const std::string summary = utf8_file(r->dir / "DBMCALAS.PDT");
        EXPECT_NE(summary.find("12  なし"), std::string::npos) << summary;
        if (std::string(example) == "wall_type") {
            const double tau2 = r->table.computed[0][0][kItemShearStressWall2];
            EXPECT_NE(tau2, kNotComputed);
            EXPECT_NE(page.find("$1  JJ_SEN13.PFM"), std::string::npos) << page;
            EXPECT_NE(page.find("19    22.000"), std::string::npos) << page;  // B' = B
        }
    }
}

// 89.999° on the tangent circle: B′ = 57307.202 m over a body 24 m wide. The load spreads over
// the body alone: B′ = 24 is taken, q′ = b / 24 · q, and the internal stress is computed.
TEST(ShearBandsThroughTheChain, ASpreadWiderThanTheBodyTakesTheBodysWidth) {
    auto r = run_design("tangent_circle", [](design::DesignData& d) {
        for (auto& tide : d.BodyReactions)
            for (auto& rec : tide) rec[slot::DispersionAngle] = 59.999;
    });
    ASSERT_TRUE(r);
    EXPECT_NE(r->table.computed[0][0][kItemInternalStress], kNotComputed);
    const std::string page = utf8_file(r->dir / "DB006ORK.PDT");
    for (const char* want : {"$1  JJ_ORK01.PFM", "13  57307.202", "18    24.000", "19    24.000"})
        EXPECT_NE(page.find(want), std::string::npos) << want << "\n" << page;
}

}  // namespace
}  // namespace kostra::example_chain
