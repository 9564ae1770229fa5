// The internal checks of the examples through the whole chain, with the values of the
// superstructure's reaction and the soil layers that give a check nothing to compute with: a
// dispersion angle of 90° (or just below it), a distribution width not given (0), an active side
// that pushes nothing below the wall's reference level, two sides cut at different levels, a
// ground reaction that is not computed. No check passes that the design does not earn: each is
// not computed with its reason on its page (and passes only where nothing drives it), and the
// checks that need nothing missing are still computed.
#include <functional>

#include "chain_support.h"
#include "common/cp932.h"
#include "frontend/pages/edit/earth_pressure_rules.h"
#include "stability/common/judgement_table.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;
namespace slot = design::BodyReactionSlot;

// Every pair of the design's reaction records gets the same value in the slot.
std::function<void(design::DesignData&)> every_pair(int s, double v) {
    return [s, v](design::DesignData& d) {
        for (auto& tide : d.BodyReactions)
            for (auto& rec : tide) rec[s] = v;
    };
}

struct Expect {
    CheckSlots check;  // the check's slots in the judgement table
    bool computed;     // a figure, or the not-computed marker
    int flag;          // 0 passed, 1 OUT
    const char* page;  // print data of tide level 0, load case 0
    std::string text;  // what the page says (UTF-8), or ""
};

struct Case {
    const char* what;
    const char* design;
    std::function<void(design::DesignData&)> edit;
    std::vector<Expect> expect;
    std::string summary;  // what the printed summary says (UTF-8), or ""
};

const char* const kAngle90 = "分散角 α = 90.000° が 90° 以上で荷重が下方に分散しないため";

TEST(InternalChecksThroughTheChain, NoCheckPassesThatTheDesignDoesNotEarn) {
    const Case cases[] = {
        // 90° typed, held as 60: the load spreads level, B' would be 1.6e16 m.
        {"tangent circle, dispersion angle 90°",
         "tangent_circle",
         every_pair(slot::DispersionAngle, 60),
         {{kInternalStressCheck, false, 1, "DB006ORK.PDT",
           std::string(kAngle90) + "、内部応力を計算できません。"}},
         ""},
        // 89.999°: B' = (tan 89.999° + tan(-29.999°)) × 1 + 12 = 57307.202 m, wider than the
        // 24 m body: the load spreads over the body alone, B' = 24 is taken and the check is
        // computed (σ = 259.204 against σa = 1000).
        {"tangent circle, dispersion angle 89.999°",
         "tangent_circle",
         every_pair(slot::DispersionAngle, 59.999),
         {{kInternalStressCheck, true, 0, "DB006ORK.PDT", "19    24.000"}},
         ""},
        {"block type, dispersion angle 90°",
         "block_type",
         every_pair(slot::DispersionAngle, 60),
         {{kShearCheck, false, 1, "DB007SEN.PDT", kAngle90},
          {kToePressureCheck, true, 0, "DB006TAN.PDT", ""}},
         ""},
        {"wall type, dispersion angle 90°",
         "wall_type",
         every_pair(slot::DispersionAngle, 60),
         {{kShearCheck, false, 1, "DB007SEN.PDT", kAngle90},
          {kShortWallShearCheck, false, 1, "DB007SEN.PDT", "短壁のせん断応力度の検討"}},
         ""},
        // A distribution width of 0 is one not given, never no load.
        {"tangent circle, distribution width 0",
         "tangent_circle",
         every_pair(slot::DistributionWidth, 0),
         {{kInternalStressCheck, false, 1, "DB006ORK.PDT",
           "本体工の地盤反力の分布幅 b が 0.000（与えられていない）のため、内部応力を計算できま"
           "せん。"}},
         ""},
        // Check point 1 m above the improved top: B' = 2 tan 30° = 1.155 m > 0, and q' was 0.
        {"wall type, distribution width 0, check point above the top",
         "wall_type",
         [](design::DesignData& d) {
             every_pair(slot::DistributionWidth, 0)(d);
             every_pair(slot::CheckPointY, -9)(d);
         },
         {{kShortWallShearCheck, false, 1, "DB007SEN.PDT",
           "本体工の地盤反力の分布幅 b が 0.000（与えられていない）のため、短壁のせん断応力度を"
           "計算できません。"},
          {kShearCheck, true, 0, "DB007SEN.PDT", "$0  JJ_SEN12.PFM"}},
         ""},
        // The check point at the top: B' = b = 0. The long walls take no distribution width.
        {"wall type, distribution width 0, check point at the top",
         "wall_type",
         every_pair(slot::DistributionWidth, 0),
         {{kShortWallShearCheck, false, 1, "DB007SEN.PDT", "分布幅 b が 0.000（与えられていない）"},
          {kShearCheck, true, 0, "DB007SEN.PDT", ""}},
         ""},
        // Clay of cohesion 2395 kN/m2 on both sides taken by Σγh - 2c alone (not compared with
        // Kc·Σγh): its active pressure is a tension at every depth, nothing pushes the block out.
        {"wall type, no active thrust below the reference level",
         "wall_type",
         [](design::DesignData& d) {
             d.ClayFormulaNormal = d.ClayFormulaSeismic = 1;
             for (auto& side : d.SoilRows)
                 for (auto& row : side) row.Cohesion = 2395;
         },
         {{kPullOutCheck, true, 0, "DB008NUK.PDT", "$0  JJ_NUK09.PFM"}},
         "主働土圧が働かないため抜け出しは生じない（Lr = -16.000 ～"},
        // The harbour side cut at -18 m, the sea side at -16 m: below Lr = -16 m the passive
        // side of the wave crest has a boundary the active side has not.
        {"wall type, the sides cut at different levels",
         "wall_type",
         [](design::DesignData& d) {
             d.ActionPoints[1].Y[1] = -18;
             pages::StoreEarthPressurePage(d);
         },
         {{kPullOutCheck, false, 1, "DB008NUK.PDT", "受働側（港内側）だけの境界 -18.000 m"}},
         "両側の土層を同じ高さで区切ってください"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto d = build_example(k.design);
        k.edit(*d);
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        run_chain(dir.path());
        if (HasFatalFailure()) return;

        JudgementTable table;
        std::string error;
        ASSERT_TRUE(parse_judgement_text(file_bytes(dir / "CAL_ANZ.DAT"), table, error)) << error;
        for (const Expect& e : k.expect) {
            SCOPED_TRACE(e.page);
            const double value = table.computed[0][0][e.check.item];
            if (e.computed)
                EXPECT_NE(value, kNotComputed);
            else
                EXPECT_EQ(value, kNotComputed);
            EXPECT_EQ(table.out_flag[0][0][e.check.flag], e.flag);
            const std::string page = utf8_file(dir / e.page);
            ASSERT_FALSE(page.empty());
            EXPECT_NE(page.find(e.text), std::string::npos) << page;
            // The page of a check not computed: the form that prints 計算不能 and ＯＵＴ.
            if (!e.computed) {
                EXPECT_NE(page.find("JJ_FUNO.PFM"), std::string::npos) << page;
                EXPECT_NE(page.find("32  ＯＵＴ"), std::string::npos) << page;
            }
        }
        const std::string summary = utf8_file(dir / "DBMCALAS.PDT");
        EXPECT_NE(summary.find(k.summary), std::string::npos) << summary;
    }
}

// The wall type with both sides cut above Lr = −16 m, each at its own level: the sea side at
// −12.25 m, the harbour side at −14.574 m, both from −10 m down to −25 m. The slice table of the
// wave crest shows the rows above Lr from the top, −10 m, cut at both sides' boundaries, then the
// study from Lr down in the option's 1 m pitch.
TEST(InternalChecksThroughTheChain, PullOutTableStartsAtTheTopWhenBothSidesAreCutAboveLr) {
    auto d = build_example("wall_type");
    const double split[2] = {-12.25, -14.574};
    for (int s = 0; s < 2; ++s) {
        design::ActionPointSet& points = d->ActionPoints[s];
        const double x = points.X[0];
        points.n = 4;
        const double levels[4] = {-10, split[s], -16, -25};
        for (int k = 0; k < 4; ++k) {
            points.X[k] = x;
            points.Y[k] = levels[k];
        }
        d->SoilRows[s][2] = d->SoilRows[s][1];
        d->SoilRows[s][1] = d->SoilRows[s][0];
    }
    pages::StoreEarthPressurePage(*d);
    testing::TempFolder dir;
    prepare_design_folder(*d, dir.path());
    ASSERT_FALSE(HasFatalFailure());
    run_chain(dir.path());
    ASSERT_FALSE(HasFatalFailure());
    const std::string page = utf8_file(dir / "DB008NUK.PDT");
    std::vector<std::string> tops;
    for (auto at = page.find("JJ_NUK04.PFM"); at != std::string::npos;
         at = page.find("JJ_NUK04.PFM", at + 1)) {
        const auto field = page.find("\n00  ", at);
        ASSERT_NE(field, std::string::npos);
        tops.push_back(page.substr(field + 5, page.find_first_of("\r\n", field + 5) - field - 5));
    }
    ASSERT_GE(tops.size(), 5u) << page;
    EXPECT_EQ(std::vector<std::string>(tops.begin(), tops.begin() + 5),
              (std::vector<std::string>{"-10.000", "-12.250", "-14.574", "-16.000", "-17.000"}))
        << page;
    EXPECT_NE(page.find("10  -16.000 m"), std::string::npos) << page;  // the heading's note
}

}  // namespace
}  // namespace kostra::example_chain
