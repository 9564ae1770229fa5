// The shear checks and the spread load through the whole chain where the issue of each lies in
// the geometry: q1 on the heel loading the band beside the heel, a spread line meeting the top
// beyond the body's edge (no band to shear off), a spread wider than the body.
#include <functional>

#include "chain_support.h"
#include "common/cp932.h"
#include "common/no_shear_band.h"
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

// Under the |e| rule a surcharge on the crest of the block type puts the triangle on the heel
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
            d.ExternalForces[0][0] = {"上載荷重", k.load, 0.0, 0.5, 3.0};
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
