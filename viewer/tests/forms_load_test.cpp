// The load report's fixed forms and sketches: the seismic coefficient sections, the soil data and
// formula pages, the strength and coefficient tables and the diagram pages, laid out on the print
// data of the three examples and of wall-type variants that reach every seismic method, clay
// treatment and option.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/custom_data.h"
#include "common/text_file.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/edit/earth_pressure_rules.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "loadwork/loadwork.h"
#include "reports/loadsht/loadsht.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/load_files.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using kostra::testing::TempFolder;
using testing::all_text;
using testing::audit_fixed_forms;
using testing::joined_faults;
using testing::kInstalledForms;
using testing::laid_out;

// Every fixed form and drawing the load report names (GAI_TITL belongs to the title family).
const std::set<std::string>& load_family() {
    static const std::set<std::string> names = {
        "MIKAKE1A.PFM", "MIKAKE2.PFM",  "MIKAKE3.PFM",  "MIKAKE4.PFM",  "SHINDO1.PFM",
        "SHINDO2.PFM",  "SHINDO3.PFM",  "SND_MSG1.PFM", "SND_MSG2.PFM", "SND_MSG3.PFM",
        "SND_MSG4.PFM", "ARAYOKO1.PFM", "ARAYOKO2.PFM", "ARAYOKO3.PFM", "ARAYOKOH.PFM",
        "HYOJN1.PFM",   "HYOJN2.PFM",   "HYOJN_HD.PFM", "NIKEN1.PFM",   "NIKEN2.PFM",
        "NIKEN_HD.PFM", "HOKAN01.PFM",  "HOKAN02.PFM",  "HOKAN11.PFM",  "HOKAN12.PFM",
        "HOKAN21.PFM",  "HOKAN22.PFM",  "HOKAN31.PFM",  "HOKAN32.PFM",  "JO_DTS1.PFM",
        "JO_DTS2.PFM",  "JO_DTS3.PFM",  "JS_DTS1.PFM",  "JS_DTS2.PFM",  "JS_DTS3.PFM",
        "JS_DTS4.PFM",  "JS_DTS5.PFM",  "JS_DTS6.PFM",  "JS_DTS7.PFM",  "JS_DTS8.PFM",
        "JS_DTS9.PFM",  "JS_DTS10.PFM", "JS_DTS11.PFM", "JS_DTS12.PFM", "JS_DTS13.PFM",
        "JS_DTS14.PFM", "JS_DTS15.PFM", "JS_DTS16.PFM", "JS_DTSDS.PFM", "JS_DTSM1.PFM",
        "JS_DTSM2.PFM", "JS_DTSM3.PFM", "JS_10MSG.PFM", "JS_DLMSG.PFM", "JS_HKMSG.PFM",
        "JO_DTT1.PFM",  "JO_DTT2.PFM",  "JO_DTTHD.PFM", "JS_DTT1.PFM",  "JS_DTT2.PFM",
        "JS_DTTHD.PFM", "JO_DTK1.PFM",  "JO_DTK11.PFM", "JO_DTK2.PFM",  "JO_DTK21.PFM",
        "JO_DTKHD.PFM", "JO_DTHD1.PFM", "JO_DTKM.PFM",  "JS_DTK1.PFM",  "JS_DTK11.PFM",
        "JS_DTK2.PFM",  "JS_DTK21.PFM", "JS_DTKHD.PFM", "JS_DTHD1.PFM", "JS_TOK1.PFM",
        "JS_TOK2.PFM",  "JS_TOK4.PFM",  "JS_TOK5.PFM",  "JU_DTP1.PFM",  "JU_DTP2.PFM",
        "JU_DTPHD.PFM", "JO_DTJ.PFM",   "JS_DTJ.PFM",   "JO_DTS1.PZK",  "JS_DTS1.PZK",
        "JS_DTS2.PZK",  "JS_DTS3.PZK",  "JS_DTS16.PZK", "JO_DTJ.PZK",   "JS_DTJ.PZK",
    };
    return names;
}

bool in_family(const std::string& name) {
    return load_family().count(form_key(name)) > 0;
}

// The seismic tab and the case grid of the conditions page, as a user sets them: H.W.L. with the
// wave crest and the seismic case toward the sea studied, then the edit, then the page stored.
void on_conditions_page(design::DesignData& d,
                        const std::function<void(pages::ConditionsPageValues&)>& edit) {
    pages::ConditionsPageValues v;
    pages::FillConditionsPage(d, v);
    for (int i = 0; i < pages::kCaseBoxes; ++i) v.case_checks[i] = i == 0 || i == 2;
    edit(v);
    pages::StoreConditionsPage(v, d);
}

// The options dialog's file with a few options changed.
void write_options(const fs::path& dir, const std::function<void(CustomData&)>& change) {
    auto k = read_custom_data_file(example_chain::kSource / "data" / kCustomDataFile);
    ASSERT_TRUE(k);
    change(*k);
    ASSERT_TRUE(write_custom_data_file(dir / kCustomDataFile, *k));
}

// Options buttons of the seismic tab: 見かけの震度 2 to 5 (methods 0 to 3); 土圧強度式 10, 11;
// the clay method between the seabed and 10 m below it 12, 13, 6, 7 (methods 0 to 3).
struct Variant {
    const char* name;
    int apparent;  // opt_gm2(2..5)
    int clay_method;
    bool compare_band;
    bool compare_deep;
    bool first_formula_only;  // opt_gm1(3) and opt_gm2(11)
    bool at_rest;             // chk_gm1(16)
    int negative_root_rule;   // VUZ_DAT.CST line 5
    int backfill_switch;      // line 11
    int harbour_water;        // line 8
};

// The wall type's clayey ground lies in the band from the seabed to 10 m below it, so every
// clay rule shows there.
const Variant kVariants[] = {
    // Direct input, both coefficients used in the band, first formula only, at-rest pressure,
    // the normal-time formula for a negative root, the back-fill's vertical force left out.
    {"direct", 2, 13, false, true, true, true, 1, 1, 0},
    // Second bureau's proposal, strengths interpolated, Okabe's formula, the harbour-side water
    // at the seabed.
    {"niken", 4, 6, true, false, false, false, 2, 0, 1},
    // Arai-Yokoi proposal, strengths interpolated, the overburden alone for a negative root.
    {"arai_yokoi", 5, 6, true, true, false, false, 3, 0, 0},
    // General formula, coefficients interpolated, compared with the seabed strength.
    {"k_interpolated", 3, 7, true, true, false, false, 0, 0, 0},
    // General formula, strengths interpolated.
    {"general", 3, 6, false, true, false, false, 0, 0, 0},
};

const char* const kExamples[] = {"block_type", "wall_type", "tangent_circle"};

// Designs made for the pages that print a seabed slope or an apparent seismic coefficient.
// - sloped_seabed: the block type with its seabed sloping on both sides, 5° on the harbour side
//   and 8° on the sea side (sandy layers φ 30° and 35° on both sides, δ 15°).
// - direct_rounded: the wall type (clayey backfill from the seabed at -10 m) with k' = 0.07
//   entered directly, the coefficient interpolated in the band 10 m below the seabed and the
//   seismic rounding to steps of 0.05, which a coefficient entered directly does not take.
// - slopes_differ: the block type with the harbour side's seabed falling 6° toward the harbour
//   and the sea side's rising 10° (β −6° and −10°), k = 0.13 and the seismic rounding to steps of
//   0.05 (k' = 19 / 9 × 0.13 = 0.274 and 20 / 10 × 0.13 = 0.260, both 0.25).
// - general_rounded: the wall type with the general formula (k = 0.12), its clay strengths
//   interpolated in the band below the seabed and the seismic rounding to steps of 0.05.
// - at_rest_sloped: the block type sloping 5° and 8° with the at-rest option (K0 0.5).
// - seabed_1cm_low: the block type with the seabed at -10.01 and the body bottom at -20.01, where
//   -10.01 - 10 = -20.009999999999998 lies a hair above -20.01.
// - surcharge_sloped, surcharge_at_rest, surcharge_clay: slopes_differ, at_rest_sloped and the
//   wall type with a surcharge w on the ground (see with_surcharge).
// - negative_root_1, negative_root_3: the wall type's clay with a cohesion of 2 kN/m² throughout,
//   each point of the band using its own k' (clay method 1), so that the failure angle's root is
//   negative below the seabed (1 − tanθ・Σγh／2c < 0), under the rule that sets θ to 0 and the one
//   that also drops the cohesion term.
// - seabed_taken: the wall type with the clay's cohesion growing 6 kN/m² per metre, clay method 3
//   with the seabed comparison and the first formula only: below the seabed a point's own (式-1)
//   falls under the seabed's, which the strength then takes.
void run_design(const fs::path& dir, const std::string& name);

// The chain never loads the ground surface (its surcharge w stays 0). The designs with one have
// each case computed again by LOADWORK's own steps with w = 10 kN/m² put on every row of both
// sides before the strengths (its case files written anew), and the load report written again.
void with_surcharge(const fs::path& dir, double w) {
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!fs::exists(dir / case_file_name("DAT_PR", t, c))) continue;
            const auto run = kostra::testing::run_in(dir, [&](WorkContext& ctx) {
                read_condition_files(ctx);
                read_block_file(ctx);
                auto lw = std::make_unique<LoadWork>(ctx);
                // The file has come the whole chain's way since.
                int error = 0;
                ASSERT_EQ(read_result_file(ctx.file("CAL_ANS.DAT"), ResultStage::kInwork,
                                           lw->result, &error),
                          ResultReadStatus::kOk);
                lw->tide = t;
                lw->load_case = c;
                reset_case_indices(*lw);
                clear_case_arrays(*lw);
                prepare_soil_profile(*lw);
                lw->seismic_case = c > 1 ? 1 : 0;
                clear_seismic_layers(*lw);
                for (int i = lw->active_seabed_row; i + 1 < lw->active_count; ++i)
                    lw->work.active_work[i].surcharge = {w, w};
                for (int i = lw->passive_seabed_row; i + 1 < lw->passive_count; ++i)
                    lw->work.passive_work[i].surcharge = {w, w};
                prepare_seismic_layers(*lw);
                compute_active_pressure(*lw);
                compute_passive_pressure(*lw);
                finish_case_files(*lw);
            });
            ASSERT_EQ(run.exit_code, 0) << run.boxes;
        }
    }
    const auto report = kostra::testing::run_in(dir, loadsht_main_work);
    ASSERT_EQ(report.exit_code, 0) << report.boxes;
}

// The wall type with weak clay (see run_design) under a rule for the negative root.
void run_weak_clay(const fs::path& dir, int rule) {
    write_options(dir, [&](CustomData& k) { k.ClayNegativeRootRule = rule; });
    testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
        for (int s = 0; s < 2; ++s) {
            for (int l = 0; l < 2; ++l) {
                d.SoilRows[s][l].Cohesion = 2.0;
                d.SoilRows[s][l].CohesionGrad = 0.0;
            }
        }
        on_conditions_page(
            d, [&](pages::ConditionsPageValues& p) { pages::SelectSeismicOption(p, 13); });
    });
}

void run_design(const fs::path& dir, const std::string& name) {
    if (name == "surcharge_sloped") {
        run_design(dir, "slopes_differ");
        with_surcharge(dir, 10.0);
    } else if (name == "surcharge_at_rest") {
        run_design(dir, "at_rest_sloped");
        with_surcharge(dir, 10.0);
    } else if (name == "surcharge_clay") {
        testing::run_example(dir, "wall_type");
        with_surcharge(dir, 10.0);
    } else if (name == "negative_root_1") {
        run_weak_clay(dir, 1);
    } else if (name == "negative_root_3") {
        run_weak_clay(dir, 3);
    } else if (name == "seabed_taken") {
        testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
            for (int s = 0; s < 2; ++s) {
                for (int l = 0; l < 2; ++l) d.SoilRows[s][l].CohesionGrad = 6.0;
            }
            on_conditions_page(d, [&](pages::ConditionsPageValues& p) {
                pages::SelectSeismicOption(p, 7);
                pages::SelectSeismicOption(p, 11);
                pages::SelectConditionsOption(p, d, 3);
                p.seismic_checks[0] = true;
            });
        });
    } else if (name == "sloped_seabed") {
        testing::run_variant(dir, "block_type", [](design::DesignData& d) {
            d.SeabedSlope = {5.0, 8.0};
        });
    } else if (name == "direct_rounded") {
        write_options(dir, [](CustomData& k) { k.SeismicRounding = 1; });
        testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
            on_conditions_page(d, [&](pages::ConditionsPageValues& p) {
                pages::SelectSeismicOption(p, 2);
                p.seismic_texts[5] = "0.07";
                pages::SelectSeismicOption(p, 7);
            });
        });
    } else if (name == "slopes_differ") {
        write_options(dir, [](CustomData& k) { k.SeismicRounding = 1; });
        testing::run_variant(dir, "block_type", [](design::DesignData& d) {
            d.SeabedSlope = {-6.0, 10.0};
            d.RegionalCoef[0] = 0.13;
            d.DesignSeismicEarth = 0.13;
        });
    } else if (name == "general_rounded") {
        write_options(dir, [](CustomData& k) { k.SeismicRounding = 1; });
        testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
            on_conditions_page(d, [&](pages::ConditionsPageValues& p) {
                pages::SelectSeismicOption(p, 3);
                pages::SelectSeismicOption(p, 6);
            });
        });
    } else if (name == "at_rest_sloped") {
        testing::run_variant(dir, "block_type", [](design::DesignData& d) {
            d.SeabedSlope = {5.0, 8.0};
            d.AtRestInWave = 1;
        });
    } else if (name == "seabed_1cm_low") {
        testing::run_variant(dir, "block_type", [](design::DesignData& d) {
            // The improvement lower limit Dh changed and the deepest layer registered again, as
            // the improved-body page and the layer dialog do.
            d.BodyBottom = -20.01;
            const geometry::ImprovedBodyFrame frame{d.PlacementRef, d.BodyDim2, d.BodyWidth,
                                                    d.BodyBottom};
            geometry::StoreImprovedLayer(d, 3, {"改良土下層", -16.0, -16.0, 17.5, 17.5, 7.5}, frame,
                                         {});
            pages::DeriveImprovedBodyValues(d);
            for (auto& side : d.ActionPoints) {
                side.Y[0] = -10.01;
                side.Y[side.n - 1] = -20.01;
            }
            pages::StoreEarthPressurePage(d);
        });
    }
}

// The work folder of an example or a variant, run through the chain when first asked for.
fs::path folder(const std::string& name) {
    static TempFolder root;
    static std::set<std::string> ready;
    const fs::path dir = root.path() / name;
    if (ready.count(name)) return dir;
    ready.insert(name);
    fs::create_directories(dir);
    for (const char* e : kExamples) {
        if (name == e) testing::run_example(dir, e);
    }
    run_design(dir, name);
    for (const Variant& v : kVariants) {
        if (name != v.name) continue;
        write_options(dir, [&](CustomData& k) {
            k.ClayNegativeRootRule = v.negative_root_rule;
            k.BackfillVerticalForce = v.backfill_switch;
            k.HarbourWaterPosition = v.harbour_water;
        });
        testing::run_variant(dir, "wall_type", [&](design::DesignData& d) {
            on_conditions_page(d, [&](pages::ConditionsPageValues& p) {
                pages::SelectSeismicOption(p, v.apparent);
                p.seismic_texts[5] = "0.20";
                pages::SelectSeismicOption(p, v.clay_method);
                pages::SelectSeismicOption(p, v.first_formula_only ? 11 : 10);
                pages::SelectConditionsOption(p, d, v.first_formula_only ? 3 : 2);
                p.seismic_checks[0] = v.compare_band;
                p.seismic_checks[1] = v.compare_deep;
                p.case_checks[pages::kAtRestBox] = v.at_rest;
            });
        });
    }
    return dir;
}

std::vector<std::string> folders() {
    std::vector<std::string> out(std::begin(kExamples), std::end(kExamples));
    for (const Variant& v : kVariants) out.push_back(v.name);
    for (const char* d : {"slopes_differ", "at_rest_sloped", "general_rounded", "surcharge_sloped",
                          "surcharge_at_rest", "surcharge_clay", "negative_root_1",
                          "negative_root_3", "seabed_taken"})
        out.push_back(d);
    return out;
}

// Each print data is laid out once.
const std::vector<Page>& pages_of(const std::string& dir, const std::string& pdt) {
    static std::map<std::string, std::vector<Page>> cache;
    const std::string key = dir + "/" + pdt;
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, laid_out(folder(dir), pdt)).first;
    return it->second;
}

std::string text_of(const std::string& dir, const std::string& pdt) {
    return all_text(pages_of(dir, pdt));
}

// Consecutive texts of the laid-out pages, one per line (a table row's cells in order).
std::string cells(std::initializer_list<const char*> texts) {
    std::string s;
    // A negative figure prints with the page's minus sign.
    for (const char* t : texts) s += minus_signs(t) + "\n";
    return s;
}

TEST(LoadReportForms, EveryFormAndSketchDefinedAndEveryFieldPlacedOnce) {
    const FormLibrary library(kInstalledForms);
    std::set<std::string> seen;
    for (const std::string& dir : folders()) {
        SCOPED_TRACE(dir);
        EXPECT_EQ(joined_faults(audit_fixed_forms(folder(dir), in_family, library)), "");
        const auto uses = testing::fixed_uses(folder(dir));
        for (const auto& u : uses.forms) {
            if (in_family(u.form)) seen.insert(form_key(u.form));
        }
        for (const auto& [d, pdt] : uses.drawings) {
            if (in_family(d)) seen.insert(form_key(d));
        }
        // Laid out, the load reports of H.W.L., wave crest and seismic toward the sea, show no
        // bracketed form of the family and no empty frame (the other pairs name the same forms).
        for (const char* n : {"DB001DAT.PDT", "DB021DAT.PDT"}) {
            const std::string text = text_of(dir, n);
            EXPECT_EQ(text.find("図のファイルがありません"), std::string::npos) << n;
            for (const std::string& f : load_family()) {
                EXPECT_EQ(text.find("〔" + f + "〕"), std::string::npos) << n << " " << f;
            }
        }
    }
    // Every name of the family is reached by the fixtures.
    std::vector<std::string> unreached;
    for (const std::string& f : load_family()) {
        if (!seen.count(f)) unreached.push_back(f);
    }
    EXPECT_TRUE(unreached.empty()) << joined_faults(unreached);
}

// Block type, H.W.L., wave crest: sandy layers of φ = 30° (γ' = 9) and 35° (γ' = 10) from the
// seabed at -10 m, the wall friction δ = 15°.
TEST(LoadReportForms, BlockTypeWaveCrestStrengthsFollowByHand) {
    const std::string text = text_of("block_type", "DB001DAT.PDT");
    CaseWorkData pr;
    std::string error;
    const auto bytes = read_file(folder("block_type") / "DAT_PR00.DAT");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(decode_case_work_data(*bytes, pr, error)) << error;
    const ActiveLayerWork& top = pr.active_work[pr.active_seabed_row];

    EXPECT_NE(text.find("壁面摩擦角 δ = 15.0°"), std::string::npos);
    // Strength table, first layer: T = -10, B = -15, H = 5, φ = 30.0, no cohesion, γ' = 9,
    // γ'H = 9 × 5 = 45.
    EXPECT_DOUBLE_EQ(top.top_level, -10.0);
    EXPECT_DOUBLE_EQ(top.thickness, 5.0);
    EXPECT_DOUBLE_EQ(top.unit_weight_sub, 9.0);
    EXPECT_NE(text.find(cells(
                  {"-10.000", "-15.000", "5.000", "30.0", "────", "────", "9.000", "45.000"})),
              std::string::npos);
    // Second and third layers: φ = 35.0, γ' = 10, γ'H = 50 and 20.
    EXPECT_NE(text.find(cells(
                  {"-15.000", "-20.000", "5.000", "35.0", "────", "────", "10.000", "50.000"})),
              std::string::npos);
    EXPECT_NE(text.find(cells(
                  {"-20.000", "-22.000", "2.000", "35.0", "────", "────", "10.000", "20.000"})),
              std::string::npos);

    // Coefficients, φ = 30°, δ = 15°, β = θ = 0:
    //   K = cos²30 / (cos15 (1 + √(sin45 sin30 / cos15))²) = 0.75 / (0.96593 × 2.57603) = 0.30142
    //   K cosδ = 0.2911, K sinδ = 0.0780; at -15 m: Σγh = 45, pa = 0.2911 × 45 = 13.100,
    //   pav = 0.0780 × 45 = 3.510.
    const double k30 =
        std::pow(std::cos(M_PI / 6), 2) /
        (std::cos(M_PI / 12) *
         std::pow(1 + std::sqrt(std::sin(M_PI / 4) * std::sin(M_PI / 6) / std::cos(M_PI / 12)), 2));
    EXPECT_NEAR(k30 * std::cos(M_PI / 12), 0.2911, 0.00005);
    EXPECT_NEAR(pr.active_strength[pr.active_seabed_row].ka_horizontal[0], 0.2911, 1e-9);
    EXPECT_NE(text.find(cells({"上端", "-10.000", "0.000", "0.2911", "0.0780", "────", "────",
                               "0.000", "0.000"})),
              std::string::npos);
    EXPECT_NE(text.find(cells({"下端", "-15.000", "45.000", "0.2911", "0.0780", "────", "────",
                               "13.100", "3.510"})),
              std::string::npos);
    // φ = 35°: K = cos²35 / (cos15 (1 + √(sin50 sin35 / cos15))²) = 0.24777, K cosδ = 0.2393;
    // at -15 m pa = 0.2393 × 45 = 10.768, at -20 m 0.2393 × 95 = 22.734.
    EXPECT_NE(text.find(cells({"上端", "-15.000", "45.000", "0.2393", "0.0641", "────", "────",
                               "10.768", "2.884"})),
              std::string::npos);
    EXPECT_NE(text.find(cells({"下端", "-20.000", "95.000", "0.2393", "0.0641", "────", "────",
                               "22.734", "6.090"})),
              std::string::npos);
    // The diagram labels the boundary at -15 m with both strengths, the lower layer's at the top.
    EXPECT_NE(text.find(" pa=13.100kN/m2 "), std::string::npos);
    EXPECT_NE(text.find(" pa=10.768kN/m2 "), std::string::npos);
    EXPECT_NE(text.find(" pa=27.520kN/m2 "), std::string::npos);  // 0.2393 × 115 at -22 m
}

// The passive coefficient as the soil-data page prints its formula, with the passive side's δ
// put in as the strength table prints it (negative):
//   Kp = cos²(φ − θ) / { cosθ・cos(θ − δ)・(1 − √Xp)² },  Xp = sin(φ − δ)・sin(φ + β − θ) /
//   (cos(θ − δ)・cosβ); the table shows Kp・cosδ (θ = 0 gives the normal case's formula).
double printed_passive(double phi, double beta, double theta, double delta) {
    const double x = std::sin(phi - delta) * std::sin(phi + beta - theta) /
                     (std::cos(theta - delta) * std::cos(beta));
    const double k = std::pow(std::cos(phi - theta), 2) /
                     (std::cos(theta) * std::cos(theta - delta) * std::pow(1 - std::sqrt(x), 2));
    return k * std::cos(delta);
}

// The textbook passive coefficient of a vertical wall (Coulomb, Mononobe-Okabe for θ > 0),
// written with the wall friction d as a positive angle: Kp = cos²(φ − θ) / [cosθ cos(d + θ)
// (1 − √(sin(φ + d) sin(φ + β − θ) / (cos(d + θ) cosβ)))²], horizontal part Kp cos d.
double textbook_passive(double phi, double beta, double theta, double d) {
    const double root = std::sqrt(std::sin(phi + d) * std::sin(phi + beta - theta) /
                                  (std::cos(d + theta) * std::cos(beta)));
    return std::pow(std::cos(phi - theta), 2) /
           (std::cos(theta) * std::cos(d + theta) * std::pow(1 - root, 2)) * std::cos(d);
}

TEST(LoadReportForms, PassiveFormulaAsPrintedGivesThePrintedCoefficient) {
    constexpr double deg = M_PI / 180;
    // Block type, H.W.L.: the passive table prints δ = -15.0 and, at φ 30°, Kp・cosδ = 4.8069.
    const std::string normal = text_of("block_type", "DB001DAT.PDT");
    EXPECT_NE(normal.find("壁面摩擦角 δ = −15.0°（受働側は負で示す）"), std::string::npos);
    EXPECT_NE(normal.find(" = sin(φ − δ)・sin(φ + β) / (cosδ・cosβ)"), std::string::npos);
    EXPECT_NE(normal.find("4.8069"), std::string::npos);
    const std::string seismic = text_of("block_type", "DB021DAT.PDT");
    EXPECT_NE(seismic.find(" = sin(φ − δ)・sin(φ + β − θ) / (cos(θ − δ)・cosβ)"),
              std::string::npos);
    EXPECT_NE(seismic.find("・cos(θ − δ)・(1 − √X"), std::string::npos);
    // By hand, φ 30°, β 0, θ 0, δ = -15°: Xp = sin45 sin30 / cos15 = 0.36603, √Xp = 0.60501,
    // Kp = 0.75 / (0.96593 × 0.15602) = 4.9766, Kp cosδ = 4.8069. The sign the page prints
    // matters: sin(φ + δ) would give sin15 sin30 / cos15 = 0.13397 and Kp cosδ = 1.866.
    EXPECT_NEAR(printed_passive(30 * deg, 0, 0, -15 * deg), 4.8069, 5e-5);

    // The seismic angle of the example's passive side (H.W.L., seismic toward the sea).
    CaseWorkData pr;
    std::string error;
    const auto bytes = read_file(folder("block_type") / "DAT_PR02.DAT");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(decode_case_work_data(*bytes, pr, error)) << error;
    const double example_theta = pr.passive_work[pr.passive_seabed_row].seismic_angle[0];
    EXPECT_GT(example_theta, 0.0);
    for (double phi : {30.0, 35.0}) {
        for (double beta : {0.0, -10.0}) {
            for (double theta : {0.0, example_theta}) {
                SCOPED_TRACE(::testing::Message()
                             << "φ " << phi << " β " << beta << " θ " << theta);
                const double printed = printed_passive(phi * deg, beta * deg, theta, -15 * deg);
                EXPECT_NEAR(printed, textbook_passive(phi * deg, beta * deg, theta, 15 * deg),
                            1e-12);
                // LOADWORK's coefficient, which the table prints, from the same values.
                kostra::testing::TempFolder dir;
                const auto r = kostra::testing::run_in(dir.path(), [&](WorkContext& ctx) {
                    LoadWork lw(ctx);
                    EXPECT_NEAR(
                        passive_earth_coefficient(lw, beta * deg, phi * deg, -15 * deg, 0, theta),
                        printed, 5e-5);
                });
                EXPECT_EQ(r.exit_code, 0) << r.boxes;
            }
        }
    }
}

// Tangent circle, H.W.L., seismic toward the sea: the Arai-Yokoi row of the second layer.
TEST(LoadReportForms, TangentCircleAraiYokoiRowFollowsByHand) {
    const std::string text = text_of("tangent_circle", "DB021DAT.PDT");
    CaseWorkData pr;
    std::string error;
    const auto bytes = read_file(folder("tangent_circle") / "DAT_PR02.DAT");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(decode_case_work_data(*bytes, pr, error)) << error;
    const ActiveLayerWork& a = pr.active_work[pr.active_seabed_row + 1];
    // k' = [2(a + b + w) + γsat H] / [2(a + c + w) + γ' H] × k
    //    = [2 × 95 + 20 × 5] / [2 × 45 + 10 × 5] × 0.18 = 290 / 140 × 0.18 = 0.373 → 0.37,
    // θ = atan 0.37 = 20.3°.
    const double k = (2 * (a.overburden_air_above + a.overburden_sat_above + a.surcharge[1]) +
                      a.unit_weight_sat * a.thickness) /
                     (2 * (a.overburden_air_above + a.overburden_sub_above + a.surcharge[1]) +
                      a.unit_weight_sub * a.thickness) *
                     0.18;
    EXPECT_NEAR(k, 0.373, 0.0005);
    EXPECT_DOUBLE_EQ(a.seismic_coef[1], 0.37);
    EXPECT_NE(text.find("設計震度 k = 0.18"), std::string::npos);
    EXPECT_NE(text.find(cells({"-16.000", "-21.000", "5.000", "20.000", "10.000", "95.000",
                               "45.000", "0.00", "0.37", "0.37", "20.3", "20.3"})),
              std::string::npos);
    EXPECT_NE(text.find("荒井・横井の提案式"), std::string::npos);
}

// The captions and values the options put on the pages.
TEST(LoadReportForms, OptionsShowTheirCaptionsAndValues) {
    struct Case {
        const char* dir;
        const char* pdt;
        const char* text;
    };
    const Case cases[] = {
        {"direct", "DB021DAT.PDT", "見かけの震度  k' = 0.20"},
        {"direct", "DB021DAT.PDT", "上・下共に見かけの震度を用いて土圧を計算する"},
        {"direct", "DB021DAT.PDT", "常時の土圧式で計算する"},
        {"direct", "DB001DAT.PDT", "（式-1）のみで土圧を計算する。"},
        {"direct", "DB001DAT.PDT", "静止土圧を用いる"},
        {"direct", "DB001DAT.PDT",
         "背面土の鉛直力（側面付着力・主働土圧の鉛直成分）は考慮しない。"},
        {"niken", "DB021DAT.PDT", "港内側は海底面位置からの深さ。港外側は実水位位置からの深さ。"},
        {"niken", "DB021DAT.PDT", "岡部の式で計算する"},
        {"niken", "DB021DAT.PDT", "土圧強度を直線補間して上・下限値を求める"},
        {"arai_yokoi", "DB021DAT.PDT", "Σγｈ＋ｗで計算する"},
        {"k_interpolated", "DB021DAT.PDT", "見かけの震度を直線補間して上・下限値を求める"},
        {"k_interpolated", "DB021DAT.PDT", "(海底面位置での土圧強度)"},
        {"wall_type", "DB021DAT.PDT", "カスタマイズで指定した崩壊角を用いて計算する　　ζ = 45.0°"},
        {"wall_type", "DB021DAT.PDT", "Kc = 0.5（圧密平衡係数）"},
        {"wall_type", "DB021DAT.PDT", "(海底面下－１０ｍ位置での土圧強度)"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(text_of(c.dir, c.pdt).find(c.text), std::string::npos) << c.dir << " " << c.text;
    }
}

// The laid-out texts of a report, one per line, and reading numbers from them.
std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto eol = text.find('\n', at);
        std::string line = text.substr(at, eol - at);
        // A figure's minus sign "−" read as the ASCII sign strtod takes.
        const std::string minus = "−";
        for (std::size_t k = line.find(minus); k != std::string::npos; k = line.find(minus, k)) {
            const std::size_t next = k + minus.size();
            if (next < line.size() &&
                (std::isdigit(static_cast<unsigned char>(line[next])) || line[next] == '.')) {
                line.replace(k, minus.size(), "-");
                ++k;
            } else {
                k = next;
            }
        }
        out.push_back(line);
        at = eol == std::string::npos ? text.size() : eol + 1;
    }
    return out;
}

std::optional<double> number_in(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str() + b, &end);
    if (end == s.c_str() + b || s.find_first_not_of(' ', end - s.c_str()) != std::string::npos)
        return std::nullopt;
    return v;
}

// A number printed with exactly `decimals` decimals.
bool has_decimals(const std::string& s, int decimals) {
    const auto dot = s.find('.');
    return number_in(s) && dot != std::string::npos &&
           s.find_last_not_of(' ') - dot == static_cast<std::size_t>(decimals);
}

std::size_t line_starting(const std::vector<std::string>& lines, const std::string& head,
                          std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        const auto b = lines[i].find_first_not_of(' ');
        if (b != std::string::npos && lines[i].compare(b, head.size(), head) == 0) return i;
    }
    return lines.size();
}

// One layer of a strength table as printed: levels, φ (0 for clay), the cohesion and the
// angles θ of the seismic table at the top and bottom.
struct PrintedLayer {
    double T, B, phi;
    double c[2] = {0, 0};
    double gamma = 0;
    double k[2] = {-1, -1};  // k' of a seismic table, -1 where marked not used
    double theta[2] = {0, 0};
    std::string note;                // the line under the row that gives k' before its rounding
    std::vector<std::string> notes;  // lines under the row on the θ a strength takes
};

// A line under a row on the θ or the strength a point takes.
bool is_point_note(const std::string& s) {
    for (const char* head : {"上端 θ = ", "下端 θ = ", "上端の土圧強度は", "下端の土圧強度は"})
        if (s.rfind(head, 0) == 0) return true;
    return false;
}

// A line under a table row that gives a k' before the rounding to steps of 0.05.
bool is_rounding_note(const std::string& s) {
    return s.find("k' = ") != std::string::npos && s.find("（0.05 単位）") != std::string::npos;
}

// The strength table of a side ("主働側" or "受働側"): the β its heading gives for the case
// (the text between "β = " and "°（<case>："), δ, and its layers.
struct PrintedSoil {
    double beta = 0, delta = 0;
    std::vector<PrintedLayer> layers;
};

std::optional<PrintedSoil> printed_soil(const std::vector<std::string>& lines,
                                        const std::string& side, const std::string& case_name,
                                        bool seismic) {
    const std::size_t head = line_starting(lines, "土層の諸元（" + side + "）");
    if (head + 1 >= lines.size()) return std::nullopt;
    PrintedSoil out;
    const std::string& h = lines[head];
    const auto d = h.find("δ = ");
    if (d == std::string::npos) return std::nullopt;
    out.delta = std::strtod(h.c_str() + d + std::string("δ = ").size(), nullptr);
    const std::string& b = lines[head + 1];
    const auto key = b.find("°（" + case_name + "：");
    const auto eq = b.rfind("β = ", key);
    if (key == std::string::npos || eq == std::string::npos) return std::nullopt;
    std::string v =
        b.substr(eq + std::string("β = ").size(), key - eq - std::string("β = ").size());
    const std::string minus = "−(";
    if (v.rfind(minus, 0) == 0 && v.back() == ')') {
        out.beta = -std::strtod(v.c_str() + minus.size(), nullptr);
    } else if (auto n = number_in(v)) {
        out.beta = *n;
    } else {
        return std::nullopt;
    }
    // The rows after the heads: 8 cells, 12 in a seismic table (its mark column stays empty).
    const std::size_t cells = seismic ? 12 : 8;
    std::size_t at = line_starting(lines, "T (m)", head) + cells;
    while (at + cells <= lines.size() && has_decimals(lines[at], 3)) {
        PrintedLayer l;
        l.T = *number_in(lines[at]);
        l.B = *number_in(lines[at + 1]);
        l.phi = number_in(lines[at + 3]).value_or(0.0);
        if (l.phi == 0.0) {
            l.c[0] = number_in(lines[at + 4]).value_or(0.0);
            l.c[1] = number_in(lines[at + 5]).value_or(0.0);
        }
        l.gamma = number_in(lines[at + 6]).value_or(0.0);
        if (seismic) {
            l.k[0] = number_in(lines[at + 8]).value_or(-1.0);
            l.k[1] = number_in(lines[at + 9]).value_or(-1.0);
            l.theta[0] = number_in(lines[at + 10]).value_or(-1.0);
            l.theta[1] = number_in(lines[at + 11]).value_or(-1.0);
        }
        at += cells;
        if (seismic && at < lines.size() && lines[at] == "※") ++at;
        if (at < lines.size() && is_rounding_note(lines[at])) l.note = lines[at++];
        while (at < lines.size() && is_point_note(lines[at])) l.notes.push_back(lines[at++]);
        out.layers.push_back(l);
    }
    return out;
}

// The rows of a coefficient table (from the line starting with `title`): each "上端" or "下端"
// cell followed by its texts up to the next one.
std::vector<std::vector<std::string>> printed_rows(const std::vector<std::string>& lines,
                                                   const std::string& title) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = line_starting(lines, title); i < lines.size(); ++i) {
        if (lines[i] == "上端" || lines[i] == "下端") {
            rows.emplace_back();
        } else if (!rows.empty()) {
            if (lines[i].find("土圧") != std::string::npos) break;
            rows.back().push_back(lines[i]);
        }
    }
    return rows;
}

std::string case_key(int load_case) {
    const char* const names[] = {"波の山", "波の谷", "地震時,港外側", "地震時,港内側"};
    return names[load_case];
}

// The coefficients as the soil-data pages print their formulas (Ka・cosδ and Kp・cosδ, δ as the
// strength table prints it: negative on the passive side).
double printed_active(double phi, double beta, double theta, double delta) {
    const double x = std::sin(phi + delta) * std::sin(phi - beta - theta) /
                     (std::cos(delta + theta) * std::cos(beta));
    const double k = std::pow(std::cos(phi - theta), 2) /
                     (std::cos(theta) * std::cos(delta + theta) * std::pow(1 + std::sqrt(x), 2));
    return k * std::cos(delta);
}

// Every strength table of a design laid out, both tide levels, all four load cases, both sides:
// the β each gives for its case, put with the printed φ, δ and θ into the printed formula, gives
// every printed coefficient. The input is one slope per side, rising toward the harbour: the
// calculation takes β = −input on the sea side and +input on the harbour side, whichever side is
// active.
void expect_beta_gives_the_coefficients(const std::string& design, double harbour,
                                        double sea_slope) {
    constexpr double deg = M_PI / 180;
    for (int t = 0; t < 2; ++t) {
        for (int c = 0; c < 4; ++c) {
            const std::string pdt = format("DB%d%d1DAT.PDT", t, c);
            SCOPED_TRACE(design + " " + pdt);
            const auto lines = text_lines(text_of(design, pdt));
            const bool seismic = c > 1;
            const bool sea_active = c == 0 || c == 2;
            for (const bool active : {true, false}) {
                SCOPED_TRACE(active ? "active" : "passive");
                const auto soil =
                    printed_soil(lines, active ? "主働側" : "受働側", case_key(c), seismic);
                ASSERT_TRUE(soil);
                const bool sea = active == sea_active;
                EXPECT_DOUBLE_EQ(soil->beta, sea ? -sea_slope : harbour);
                EXPECT_DOUBLE_EQ(soil->delta, active ? 15.0 : -15.0);
                const std::string title = active ? (seismic ? "主働土圧係数と主働土圧強度（地震時）"
                                                            : "主働土圧係数と主働土圧強度（常時）")
                                                 : "受働土圧係数と受働土圧強度";
                const auto rows = printed_rows(lines, title);
                ASSERT_EQ(rows.size(), 2 * soil->layers.size());
                ASSERT_FALSE(soil->layers.empty());
                for (std::size_t i = 0; i < rows.size(); ++i) {
                    const PrintedLayer& l = soil->layers[i / 2];
                    const int end = static_cast<int>(i % 2);
                    SCOPED_TRACE(rows[i].front());
                    EXPECT_DOUBLE_EQ(*number_in(rows[i].front()), end == 0 ? l.T : l.B);
                    // The first figure of four decimals is Ka・cosδ or Kp・cosδ.
                    const auto k =
                        std::find_if(rows[i].begin(), rows[i].end(),
                                     [](const std::string& x) { return has_decimals(x, 4); });
                    ASSERT_NE(k, rows[i].end());
                    const double phi = l.phi * deg, beta = soil->beta * deg;
                    const double theta = l.theta[end] * deg, delta = soil->delta * deg;
                    const double expected = active ? printed_active(phi, beta, theta, delta)
                                                   : textbook_passive(phi, beta, theta, -delta);
                    EXPECT_NEAR(*number_in(*k), expected, 6e-5)
                        << "φ " << l.phi << " θ " << l.theta[end];
                }
            }
        }
    }
}

// Block type with the seabed sloping 5° on the harbour side and 8° on the sea side. By hand,
// φ 30°, δ 15°, β = −8°: Xa = sin45 sin38 / (cos15 cos8) = 0.45514, Ka = 0.75 / (0.96593 ×
// 2.80429) = 0.27689, Ka cosδ = 0.2674 (with +8° it would be 0.3220).
TEST(LoadReportForms, SlopedSeabedBetaAsPrintedGivesThePrintedCoefficients) {
    constexpr double deg = M_PI / 180;
    EXPECT_NEAR(printed_active(30 * deg, -8 * deg, 0, 15 * deg), 0.2674, 5e-5);
    EXPECT_NEAR(printed_active(30 * deg, 8 * deg, 0, 15 * deg), 0.3220, 5e-5);
    expect_beta_gives_the_coefficients("sloped_seabed", 5.0, 8.0);
}

// The texts of each laid-out page of a report.
std::vector<std::string> page_texts(const std::string& dir, const std::string& pdt) {
    std::vector<std::string> out;
    for (const Page& p : pages_of(dir, pdt)) out.push_back(all_text({p}));
    return out;
}

// The rows of an apparent seismic coefficient table ("1) 主働側" or "2) 受働側") of the general
// formula: T, B, H, γsat, k' top and bottom, θ top and bottom (-1 where marked not used), and
// the line under the row that gives k' before its rounding.
struct ApparentRow {
    double T = 0, gamma_sat = 0;
    double k[2] = {-1, -1};
    double theta[2] = {-1, -1};
    std::string note;
    std::vector<std::string> notes;
};

std::vector<ApparentRow> apparent_rows(const std::vector<std::string>& lines,
                                       const std::string& side) {
    std::vector<ApparentRow> out;
    const std::size_t title = line_starting(lines, "見かけの震度　" + side);
    std::size_t at = line_starting(lines, "γsat (kN/m³)", title) + 5;
    while (at + 8 <= lines.size() && has_decimals(lines[at], 3)) {
        ApparentRow r;
        r.T = *number_in(lines[at]);
        r.gamma_sat = *number_in(lines[at + 3]);
        for (int p = 0; p < 2; ++p) {
            r.k[p] = number_in(lines[at + 4 + p]).value_or(-1.0);
            r.theta[p] = number_in(lines[at + 6 + p]).value_or(-1.0);
        }
        at += 8;
        if (at < lines.size() && is_rounding_note(lines[at])) r.note = lines[at++];
        while (at < lines.size() && is_point_note(lines[at])) r.notes.push_back(lines[at++]);
        out.push_back(r);
    }
    return out;
}

// The seismic rounding to steps of 0.05.
double round_05(double k) {
    return std::round(k * 20.0) / 20.0;
}

// The line the pages print under a k' the rounding changed, "" where it changed nothing.
std::string rounding_note(double before, double k) {
    if (std::fabs(std::round(before * 1000.0) / 1000.0 - k) < 0.0005) return "";
    return format("k' = %.3f → %.2f（0.05 単位）", before, k);
}

// Block type with the seabed falling 6° toward the harbour on the harbour side and rising 10°
// toward the harbour on the sea side (β −6° and −10°), k = 0.13, the seismic rounding to steps
// of 0.05. Every page gives exactly one β for each strength table on it, the one of its case and
// side, signed as a number, and that β gives the printed coefficients. By hand, the crest's active
// side (sea, β = −10°), φ 30°, δ 15°: Xa = sin45 sin40 / (cos15 cos10) = 0.47780, Ka = 0.75 /
// (0.96593 × 2.86029) = 0.27146, Ka cosδ = 0.2622; the trough's (harbour, β = −6°) 0.2729, which
// the crest would read with the other side's β.
// k' = γsat / (γsat − 10) × k: 19 / 9 × 0.13 = 0.274 → 0.25 and 20 / 10 × 0.13 = 0.260 → 0.25,
// each printed with its value before the rounding.
TEST(LoadReportForms, SlopesOfBothSidesDifferEachPageGivesItsOwnBetaAndKBeforeRounding) {
    constexpr double deg = M_PI / 180;
    EXPECT_NEAR(printed_active(30 * deg, -10 * deg, 0, 15 * deg), 0.2622, 5e-5);
    EXPECT_NEAR(printed_active(30 * deg, -6 * deg, 0, 15 * deg), 0.2729, 5e-5);
    expect_beta_gives_the_coefficients("slopes_differ", -6.0, 10.0);
    const std::regex beta_value("β = (-?[0-9]+\\.[0-9])°");
    const std::regex bracketed("β = [−-] ?\\(");
    for (int t = 0; t < 2; ++t) {
        for (int c = 0; c < 4; ++c) {
            const std::string pdt = format("DB%d%d1DAT.PDT", t, c);
            SCOPED_TRACE(pdt);
            const bool sea_active = c == 0 || c == 2;
            int tables = 0;
            for (const std::string& page : page_texts("slopes_differ", pdt)) {
                EXPECT_FALSE(std::regex_search(page, bracketed)) << page;
                int heads = 0, values = 0;
                const auto lines = text_lines(page);
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (lines[i].find("土層の諸元（") == std::string::npos) continue;
                    ++heads;
                    const bool active = lines[i].find("主働側") != std::string::npos;
                    const bool sea = active == sea_active;
                    // The β stands on the head line (a continuation) or the line below it.
                    std::smatch m;
                    const std::string where =
                        lines[i].find("β = ") != std::string::npos ? lines[i] : lines[i + 1];
                    ASSERT_TRUE(std::regex_search(where, m, beta_value)) << where;
                    EXPECT_DOUBLE_EQ(std::stod(m[1]), sea ? -10.0 : -6.0) << where;
                    EXPECT_NE(where.find(std::string("（") + case_key(c) + "：" +
                                         (active ? "主働側は" : "受働側は") +
                                         (sea ? "港外側）" : "港内側）")),
                              std::string::npos)
                        << where;
                }
                std::string read;  // the page as text_lines reads its figures
                for (const std::string& l : lines) read += l + "\n";
                for (auto it = std::sregex_iterator(read.begin(), read.end(), beta_value);
                     it != std::sregex_iterator(); ++it)
                    ++values;
                EXPECT_EQ(values, heads) << page;
                tables += heads;
            }
            EXPECT_GE(tables, 2);
            if (c < 2) continue;
            // Seismic: the coefficient tables and the strength tables of both sides.
            const auto lines = text_lines(text_of("slopes_differ", pdt));
            int notes = 0;
            for (const char* side : {"1) 主働側", "2) 受働側"}) {
                SCOPED_TRACE(side);
                const auto rows = apparent_rows(lines, side);
                ASSERT_EQ(rows.size(), 3u);
                for (const ApparentRow& r : rows) {
                    const double before = r.gamma_sat / (r.gamma_sat - 10.0) * 0.13;
                    EXPECT_DOUBLE_EQ(r.k[0], round_05(before)) << r.T;
                    EXPECT_DOUBLE_EQ(r.k[1], round_05(before)) << r.T;
                    EXPECT_EQ(r.note, rounding_note(before, round_05(before))) << r.T;
                    notes += !r.note.empty();
                }
            }
            for (const char* side : {"主働側", "受働側"}) {
                SCOPED_TRACE(side);
                const auto soil = printed_soil(lines, side, case_key(c), true);
                ASSERT_TRUE(soil);
                for (const PrintedLayer& l : soil->layers) {
                    const double before = (l.gamma + 10.0) / l.gamma * 0.13;
                    EXPECT_DOUBLE_EQ(l.k[0], round_05(before)) << l.T;
                    EXPECT_EQ(l.note, rounding_note(before, l.k[0])) << l.T;
                    notes += !l.note.empty();
                }
            }
            EXPECT_EQ(notes, 12);
            EXPECT_NE(text_of("slopes_differ", pdt).find("k' = 0.274 → 0.25（0.05 単位）"),
                      std::string::npos);
        }
    }
}

// The wall type's clay interpolated in the band below the seabed, k = 0.12, the seismic rounding
// to steps of 0.05: the interpolation table's k'sb at the seabed, 16 / 6 × 0.12 = 0.320 and
// 16.5 / 6.5 × 0.12 = 0.305, both 0.30, each printed with its value before the rounding; the
// layers' own k' are marked not used (the strengths are interpolated), so no other note.
TEST(LoadReportForms, SeabedCoefficientPrintedWithItsValueBeforeRounding) {
    const std::string text = text_of("general_rounded", "DB021DAT.PDT");
    EXPECT_NE(text.find("設計震度 k = 0.12"), std::string::npos);
    const std::regex note("= (0\\.[0-9]{3}) → (0\\.[0-9]{2})（0\\.05 単位）");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), note);
         it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str() + " " + (*it)[2].str());
    std::vector<std::string> expected;
    for (double gamma_sat : {16.0, 16.5}) {
        const double before = gamma_sat / (gamma_sat - 10.0) * 0.12;
        expected.push_back(format("%.3f %.2f", before, round_05(before)));
    }
    EXPECT_EQ(found, expected);
}

// Block type sloping 5° and 8° with the at-rest option: K0 (0.5) replaces the sandy strengths in
// every case and Ka・cosδ / Kp・cosδ leave the tables. Every strength row's printed coefficient
// times its printed Σγh + w gives its printed strength (pa = K0 × Σγh, pp likewise), the active
// vertical component stays Ka・sinδ × Σγh, and the pages say what they use.
TEST(LoadReportForms, AtRestOptionPagesPrintTheCoefficientTheyUse) {
    const auto options = read_custom_data_file(folder("at_rest_sloped") / kCustomDataFile);
    ASSERT_TRUE(options);
    const double k0 = options->AtRestCoef;
    EXPECT_DOUBLE_EQ(k0, 0.5);
    for (int t = 0; t < 2; ++t) {
        for (int c = 0; c < 4; ++c) {
            const std::string pdt = format("DB%d%d1DAT.PDT", t, c);
            SCOPED_TRACE(pdt);
            const bool seismic = c > 1;
            const std::string text = text_of("at_rest_sloped", pdt);
            const auto lines = text_lines(text);
            // No column of a coefficient the strengths do not use.
            for (const char* head : {"Ka・cosδ", "Kp・cosδ"})
                EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(head)), 0) << head;
            EXPECT_NE(text.find(" = 0.500（静止土圧係数"), std::string::npos);
            // The diagram page's note.
            EXPECT_NE(text.find(seismic ? "pp と砂質土の pa は p = K" : "pa と pp は p = K"),
                      std::string::npos);
            if (seismic) {
                EXPECT_NE(text.find("静止土圧を用いる設定では地震時も用いる"), std::string::npos);
                EXPECT_NE(
                    text.find("静止土圧を用いる設定では、地震時も受働土圧強度に静止土圧を用いる"),
                    std::string::npos);
            }
            struct Table {
                const char* title;
                std::size_t coef, vertical, strength, vertical_strength;
            };
            const Table tables[] = {
                {seismic ? "主働土圧係数と主働土圧強度（地震時）"
                         : "主働土圧係数と主働土圧強度（常時）",
                 seismic ? 3u : 2u, seismic ? 4u : 3u, seismic ? 7u : 6u, seismic ? 8u : 7u},
                {"受働土圧係数と受働土圧強度", 2, 0, 3, 0},
            };
            for (const Table& tb : tables) {
                SCOPED_TRACE(tb.title);
                const auto rows = printed_rows(lines, tb.title);
                ASSERT_EQ(rows.size(), 6u);
                for (const auto& row : rows) {
                    SCOPED_TRACE(row.front());
                    ASSERT_GT(row.size(), tb.strength);
                    const double sum = *number_in(row[1]);
                    EXPECT_EQ(row[tb.coef], "0.500");
                    EXPECT_NEAR(*number_in(row[tb.strength]), k0 * sum, 0.0005);
                    if (tb.vertical == 0) continue;
                    const double kv = *number_in(row[tb.vertical]);
                    EXPECT_GT(kv, 0.0);
                    EXPECT_NEAR(*number_in(row[tb.vertical_strength]), kv * sum, 0.0006);
                }
            }
            if (!seismic) continue;
            // The passive strengths use neither k' nor θ: marked not used on both tables.
            const auto soil = printed_soil(lines, "受働側", case_key(c), true);
            ASSERT_TRUE(soil);
            for (const PrintedLayer& l : soil->layers) {
                EXPECT_EQ(l.k[0], -1.0);
                EXPECT_EQ(l.theta[1], -1.0);
            }
            for (const ApparentRow& r : apparent_rows(lines, "2) 受働側")) {
                EXPECT_EQ(r.k[0], -1.0);
                EXPECT_EQ(r.theta[0], -1.0);
            }
        }
    }
}

// The wall type (clay on both sides, the active clay from the seabed down past 10 m below it),
// seismic toward the sea: the apparent seismic coefficient table and the strength table mark
// k' and θ alike at every point, and passive clay (pp = Σγh + w + 2c) uses neither.
TEST(LoadReportForms, ThetaAndKMarkedAlikeOnEveryPage) {
    for (const char* design : {"wall_type", "general", "k_interpolated"}) {
        SCOPED_TRACE(design);
        const auto lines = text_lines(text_of(design, "DB021DAT.PDT"));
        for (const bool active : {true, false}) {
            SCOPED_TRACE(active ? "active" : "passive");
            const auto rows = apparent_rows(lines, active ? "1) 主働側" : "2) 受働側");
            const auto soil = printed_soil(lines, active ? "主働側" : "受働側", case_key(2), true);
            ASSERT_TRUE(soil);
            ASSERT_EQ(rows.size(), soil->layers.size());
            int used = 0, unused = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const PrintedLayer& l = soil->layers[i];
                SCOPED_TRACE(l.T);
                for (int p = 0; p < 2; ++p) {
                    EXPECT_EQ(rows[i].k[p], l.k[p]);
                    EXPECT_EQ(rows[i].theta[p], l.theta[p]);
                    // k' and θ go together.
                    EXPECT_EQ(l.k[p] < 0, l.theta[p] < 0);
                    if (!active && l.phi == 0.0) {
                        EXPECT_EQ(l.theta[p], -1.0);
                    }
                    (l.theta[p] < 0 ? unused : used) += 1;
                }
            }
            // The general variant interpolates every clay strength in the band.
            if (active && std::string(design) != "general") {
                EXPECT_GT(used, 0);
            }
            EXPECT_GT(unused, 0);
        }
    }
}

// Wall type, clayey backfill, k' = 0.07 entered directly and interpolated below the seabed,
// rounding switch at steps of 0.05 (which a coefficient entered directly does not take): every
// clayey point of the seismic active table, put with the printed Σγh + w, c, ζ and the θ the
// strength table prints, into (式-1) p = (Σγh + w)・sin(ζ + θ) / (cosθ・sinζ) − c / (cosζ・sinζ)
// gives the printed (式-1). By hand at -16 m: Σγh + w = 36, c = 32, ζ = 44.8°, k' = 0.07 × 4 / 10
// = 0.028 → 0.03, θ = 1.7°: p = 36 × 0.72537 / (0.99956 × 0.70463) − 32 / 0.49998 = −26.93;
// with k' re-rounded to 0.05 (θ 2.9°) it would be −25.99.
TEST(LoadReportForms, SeismicClayPressureFollowsFromThePrintedAngle) {
    constexpr double deg = M_PI / 180;
    auto formula_1 = [&](double s, double c, double zeta, double theta) {
        return s * std::sin((zeta + theta) * deg) / (std::cos(theta * deg) * std::sin(zeta * deg)) -
               c / (std::cos(zeta * deg) * std::sin(zeta * deg));
    };
    EXPECT_NEAR(formula_1(36, 32, 44.8, 1.7), -26.93, 0.005);
    // The wall type and its variants with clay in the band below the seabed: the same for every
    // (式-1) the table prints (a point interpolated in the band prints none).
    for (const char* design :
         {"direct_rounded", "wall_type", "k_interpolated", "general", "niken", "arai_yokoi"}) {
        SCOPED_TRACE(design);
        const auto lines = text_lines(text_of(design, "DB021DAT.PDT"));
        const auto soil = printed_soil(lines, "主働側", case_key(2), true);
        ASSERT_TRUE(soil);
        const auto rows = printed_rows(lines, "主働土圧係数と主働土圧強度（地震時）");
        ASSERT_EQ(rows.size(), 2 * soil->layers.size());
        int checked = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const PrintedLayer& l = soil->layers[i / 2];
            const int end = static_cast<int>(i % 2);
            if (l.phi != 0.0) continue;
            SCOPED_TRACE(rows[i].front());
            // Level, Σγh + w, ζ, the two sandy coefficients' dashes, (式-1).
            ASSERT_GE(rows[i].size(), 6u);
            const auto f1 = number_in(rows[i][5]);
            if (!f1) continue;
            const double s = *number_in(rows[i][1]);
            const double zeta = *number_in(rows[i][2]);
            // A point whose θ is marked not used takes the normal-time (式-1) Σγh + w − 2c.
            const double expected =
                l.theta[end] < 0 ? s - 2 * l.c[end] : formula_1(s, l.c[end], zeta, l.theta[end]);
            EXPECT_NEAR(*f1, expected, 0.0015) << "θ " << l.theta[end];
            ++checked;
        }
        EXPECT_GE(checked, 2);
        if (std::string(design) == "direct_rounded") {
            EXPECT_GE(checked, 4);
            // The entered coefficient at the seabed and its angle, as the pressure takes them.
            EXPECT_DOUBLE_EQ(soil->layers.front().theta[0], 4.0);
        }
    }
}

// The terms a note under a table row gives, "<lead> = 上端 X，下端 Y（w = W，β = B°）": X, Y, W and
// B (0 where the note gives no β); nothing where the row's texts hold no such note.
struct NoteTerms {
    double top = 0, bottom = 0, w = 0, beta = 0;
};

std::optional<NoteTerms> note_terms(const std::vector<std::string>& texts,
                                    const std::string& lead) {
    std::string escaped;
    for (char ch : lead) {
        if (ch == '+' || ch == '(' || ch == ')') escaped += '\\';
        escaped += ch;
    }
    const std::regex note(
        escaped + " = 上端 ([0-9.]+)，下端 ([0-9.]+)（w = ([0-9.]+)(，β = (-?[0-9.]+)°)?）");
    // A note may run on to the next line of text (a narrow table).
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string t = texts[i] + (i + 1 < texts.size() ? texts[i + 1] : "");
        std::smatch m;
        if (!std::regex_search(t, m, note)) continue;
        NoteTerms n{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), 0};
        if (m[5].matched) n.beta = std::stod(m[5]);
        return n;
    }
    return std::nullopt;
}

// The sloped designs with a surcharge w = 10 kN/m² (both sides, every case): every strength row's
// printed coefficient times its printed terms gives its printed strength. Sandy strengths take
// w／cosβ: the formula lines say so, and a line under each row gives Σγh + w／cosβ, which is the
// table's Σγh + w with w replaced by w／cosβ of the page's β. The passive table's Σγh leaves w
// out; the line under the row gives the term. By hand, the crest's active side (β = −10°), top of
// the first layer: Σγh + w = 10, Σγh + w／cosβ = 10／cos10° = 10.154, Ka・cosδ 0.2622, pa = 2.662.
TEST(LoadReportForms, SurchargeOnSlopedGroundEveryStrengthFollowsFromItsPrintedTerms) {
    constexpr double deg = M_PI / 180;
    EXPECT_NEAR(0.2622 * 10.0 / std::cos(10 * deg), 2.662, 0.0005);
    for (const char* design : {"surcharge_sloped", "surcharge_at_rest"}) {
        const bool at_rest = std::string(design) == "surcharge_at_rest";
        for (int t = 0; t < 2; ++t) {
            for (int c = 0; c < 4; ++c) {
                const std::string pdt = format("DB%d%d1DAT.PDT", t, c);
                SCOPED_TRACE(std::string(design) + " " + pdt);
                const bool seismic = c > 1;
                const std::string text = text_of(design, pdt);
                const auto lines = text_lines(text);
                if (!at_rest) {
                    EXPECT_NE(text.find("pa = Ka・cosδ・(Σγh + w／cosβ)"), std::string::npos);
                    EXPECT_NE(text.find("pp = Kp・cosδ・(Σγh + w／cosβ)"), std::string::npos);
                }
                EXPECT_NE(text.find("下表の Σγh は w を含まない"), std::string::npos);
                int checked = 0;
                for (const bool active : {true, false}) {
                    SCOPED_TRACE(active ? "active" : "passive");
                    const auto soil =
                        printed_soil(lines, active ? "主働側" : "受働側", case_key(c), seismic);
                    ASSERT_TRUE(soil);
                    const double beta = soil->beta * deg;
                    const std::string title =
                        active ? (seismic ? "主働土圧係数と主働土圧強度（地震時）"
                                          : "主働土圧係数と主働土圧強度（常時）")
                               : "受働土圧係数と受働土圧強度";
                    const auto rows = printed_rows(lines, title);
                    ASSERT_EQ(rows.size(), 2 * soil->layers.size());
                    for (std::size_t i = 0; i < rows.size(); ++i) {
                        SCOPED_TRACE(rows[i].front());
                        const int end = static_cast<int>(i % 2);
                        // A row's note stands under its bottom line.
                        const auto& below = rows[i - end + 1];
                        const double shown = *number_in(rows[i][1]);
                        // Active: level, Σγh + w, (ζ), Ka・cosδ or K0, Ka・sinδ, two clay
                        // cells, pa, pav. Passive: level, Σγh, Kp・cosδ or K0, pp.
                        const std::size_t k = active ? (seismic ? 3 : 2) : 2;
                        const double coef = *number_in(rows[i][k]);
                        const std::size_t p = active ? k + 4 : 3;
                        const double strength = *number_in(rows[i][p]);
                        double term;
                        if (active && at_rest) {
                            term = shown;  // K0 takes Σγh + w
                            const auto n = note_terms(below, "pav の Σγh + w／cosβ");
                            ASSERT_TRUE(n);
                            const double vertical = end == 0 ? n->top : n->bottom;
                            EXPECT_NEAR(vertical, shown - n->w + n->w / std::cos(beta), 0.0011);
                            EXPECT_NEAR(*number_in(rows[i][p + 1]),
                                        *number_in(rows[i][k + 1]) * vertical, 0.0011);
                        } else {
                            const auto n = note_terms(below, at_rest ? "Σγh + w" : "Σγh + w／cosβ");
                            ASSERT_TRUE(n);
                            EXPECT_DOUBLE_EQ(n->w, 10.0);
                            term = end == 0 ? n->top : n->bottom;
                            if (at_rest) {
                                EXPECT_NEAR(term, shown + n->w, 0.0011);
                            } else {
                                EXPECT_DOUBLE_EQ(n->beta, soil->beta);
                                const double sum = active ? shown - n->w : shown;
                                EXPECT_NEAR(term, sum + n->w / std::cos(beta), 0.0011);
                            }
                            if (active) {
                                EXPECT_NEAR(*number_in(rows[i][p + 1]),
                                            *number_in(rows[i][k + 1]) * term, 0.0011);
                            }
                        }
                        EXPECT_NEAR(strength, coef * term, coef * 0.0005 + 0.0006)
                            << coef << " × " << term;
                        ++checked;
                    }
                }
                EXPECT_EQ(checked, 12);
            }
        }
    }
}

// The wall type (clay on both sides) with the surcharge w = 10 kN/m², normal cases: the active
// clay rows' (式-1) = (Σγh + w) − 2c and (式-2) = Kc・(Σγh + w) from the table's Σγh + w and the
// soil table's c, pa the larger; the passive rows' pp = Σγh + w + 2c, their Σγh + w given under
// the row (the table's Σγh leaves w out). By hand at the seabed: Σγh + w = 10, c = 20:
// (式-1) = −30, (式-2) = 5, pa = 5; pp = 10 + 40 = 50.
TEST(LoadReportForms, SurchargeOnClayEveryStrengthFollowsFromItsPrintedTerms) {
    const auto options = read_custom_data_file(folder("surcharge_clay") / kCustomDataFile);
    ASSERT_TRUE(options);
    const double kc = options->ConsolidationCoef;
    for (int c = 0; c < 2; ++c) {
        const std::string pdt = format("DB0%d1DAT.PDT", c);
        SCOPED_TRACE(pdt);
        const auto lines = text_lines(text_of("surcharge_clay", pdt));
        int checked = 0;
        for (const bool active : {true, false}) {
            SCOPED_TRACE(active ? "active" : "passive");
            const auto soil = printed_soil(lines, active ? "主働側" : "受働側", case_key(c), false);
            ASSERT_TRUE(soil);
            const auto rows = printed_rows(lines, active ? "主働土圧係数と主働土圧強度（常時）"
                                                         : "受働土圧係数と受働土圧強度");
            ASSERT_EQ(rows.size(), 2 * soil->layers.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                SCOPED_TRACE(rows[i].front());
                const int end = static_cast<int>(i % 2);
                const PrintedLayer& l = soil->layers[i / 2];
                ASSERT_EQ(l.phi, 0.0);
                const double shown = *number_in(rows[i][1]);
                if (active) {
                    // Level, Σγh + w, two dashes, (式-1), (式-2), pa.
                    const double f1 = *number_in(rows[i][4]);
                    const double f2 = *number_in(rows[i][5]);
                    EXPECT_NEAR(f1, shown - 2 * l.c[end], 0.0006);
                    EXPECT_NEAR(f2, kc * shown, 0.0006);
                    EXPECT_DOUBLE_EQ(*number_in(rows[i][6]), std::max(f1, f2));
                    if (i == 0) {
                        EXPECT_EQ(rows[i][6], "5.000");
                    }
                } else {
                    const auto n = note_terms(rows[i - end + 1], "Σγh + w");
                    ASSERT_TRUE(n);
                    EXPECT_DOUBLE_EQ(n->w, 10.0);
                    const double term = end == 0 ? n->top : n->bottom;
                    EXPECT_NEAR(term, shown + 10.0, 0.0006);
                    EXPECT_NEAR(*number_in(rows[i][3]), term + 2 * l.c[end], 0.0006);
                    if (i == 0) {
                        EXPECT_EQ(rows[i][3], "50.000");
                    }
                }
                ++checked;
            }
        }
        EXPECT_GE(checked, 8);
    }
}

// The wall type's clay with c = 2 kN/m² below the seabed and each point of the band using its own
// k' = 16／6 × 0.12 = 0.32 (θ = 17.7°): where 1 − tanθ・(Σγh + 2w)／2c < 0 the rule sets θ to 0
// (rule 3 also drops the cohesion term). The strength table and the coefficient table print the
// θ the strength takes, 0.0, with a line that says why, and the printed (式-1) follows from it:
// with ζ = 45° and θ = 0, (Σγh + w) − 2c, or Σγh + w without the cohesion term. By hand at -16 m:
// Σγh = 36, 1 − 0.3191 × 36／4 = −1.87 < 0; (式-1) = 36 − 4 = 32 (rule 1) or 36 (rule 3).
TEST(LoadReportForms, NegativeRootPagesPrintTheAngleTheStrengthTakes) {
    constexpr double deg = M_PI / 180;
    EXPECT_LT(1 - std::tan(17.7 * deg) * 36 / 4, 0.0);
    for (const int rule : {1, 3}) {
        const std::string design = format("negative_root_%d", rule);
        SCOPED_TRACE(design);
        const auto lines = text_lines(text_of(design, "DB021DAT.PDT"));
        const auto soil = printed_soil(lines, "主働側", case_key(2), true);
        ASSERT_TRUE(soil);
        const auto coefficients = apparent_rows(lines, "1) 主働側");
        ASSERT_EQ(coefficients.size(), soil->layers.size());
        const auto rows = printed_rows(lines, "主働土圧係数と主働土圧強度（地震時）");
        ASSERT_EQ(rows.size(), 2 * soil->layers.size());
        int zeroed = 0, own = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const PrintedLayer& l = soil->layers[i / 2];
            const int end = static_cast<int>(i % 2);
            SCOPED_TRACE(rows[i].front());
            EXPECT_EQ(coefficients[i / 2].theta[end], l.theta[end]);
            if (l.theta[end] < 0) continue;  // not used
            const double s = *number_in(rows[i][1]);
            const double zeta = *number_in(rows[i][2]);
            const double f1 = *number_in(rows[i][5]);
            const double c_ = l.c[end];
            const double from_k = std::round(std::atan(l.k[end]) / deg * 10) / 10;
            const bool negative = 1 - std::tan(from_k * deg) * s / (2 * c_) < 0;
            const std::string head = end == 0 ? "上端" : "下端";
            const std::string note = format(
                "%s θ = 0.0°：崩壊角の式の√内が負のため θ = 0 とする"
                "（k' = %.2f の θ = %.1f° は用いない）",
                head.c_str(), l.k[end], from_k);
            auto has = [&](const std::vector<std::string>& v) {
                return std::find(v.begin(), v.end(), note) != v.end();
            };
            if (negative) {
                ++zeroed;
                EXPECT_EQ(l.theta[end], 0.0);
                EXPECT_TRUE(has(l.notes)) << note;
                // The coefficient table is narrow.
                const std::string narrow = format(
                    "%s θ = 0.0°（崩壊角の√内が負：θ = %.1f° は用いない）", head.c_str(), from_k);
                EXPECT_NE(std::find(coefficients[i / 2].notes.begin(),
                                    coefficients[i / 2].notes.end(), narrow),
                          coefficients[i / 2].notes.end())
                    << narrow;
                EXPECT_DOUBLE_EQ(zeta, 45.0);
                EXPECT_NEAR(f1, rule == 3 ? s : s - 2 * c_, 0.0015);
                const auto& below = rows[i - end + 1];
                const std::string why = head +
                                        " (式-1) = " + (rule == 3 ? "Σγh + w" : "Σγh + w − 2c") +
                                        "：崩壊角の√内が負のため ζ = 45.0°，θ = 0";
                EXPECT_TRUE(std::any_of(below.begin(), below.end(), [&](const std::string& x) {
                    return x.rfind(why, 0) == 0;
                })) << why;
            } else {
                ++own;
                EXPECT_EQ(l.theta[end], from_k);
                EXPECT_FALSE(has(l.notes));
                const double expected = s * std::sin((zeta + from_k) * deg) /
                                            (std::cos(from_k * deg) * std::sin(zeta * deg)) -
                                        c_ / (std::cos(zeta * deg) * std::sin(zeta * deg));
                EXPECT_NEAR(f1, expected, 0.0015);
            }
        }
        EXPECT_GE(zeroed, 2);
        EXPECT_GE(own, 1);
    }
}

// Clay method 3 with the seabed comparison (k_interpolated): where a point's strength is the
// seabed strength, larger than its own (式-1), (式-2), the coefficient table says so under the row
// with the k'sb and θsb = tan⁻¹ k'sb that strength takes and the strength table says the same
// under the row whose own k' and θ it prints; the seabed table below gives the same strength.
TEST(LoadReportForms, SeabedComparisonSaysWhichStrengthAndAngleItTakes) {
    for (const char* design : {"seabed_taken", "k_interpolated"}) {
        SCOPED_TRACE(design);
        const auto lines = text_lines(text_of(design, "DB021DAT.PDT"));
        const auto soil = printed_soil(lines, "主働側", case_key(2), true);
        ASSERT_TRUE(soil);
        const auto rows = printed_rows(lines, "主働土圧係数と主働土圧強度（地震時）");
        ASSERT_EQ(rows.size(), 2 * soil->layers.size());
        const std::regex note(
            "^(上端|下端) pa = (-?[0-9.]+)：海底面位置の値（下表）を採る（k'sb = ([0-9.]+)，"
            "θsb = ([0-9.]+)°）$");
        int taken = 0, raised = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const PrintedLayer& l = soil->layers[i / 2];
            const int end = static_cast<int>(i % 2);
            if (l.phi != 0.0) continue;
            SCOPED_TRACE(rows[i].front());
            const auto f1 = number_in(rows[i][5]);
            const auto f2 = number_in(rows[i][6]);
            if (!f1) continue;
            const double pa = *number_in(rows[i][7]);
            const double mine = std::max(*f1, f2.value_or(*f1));
            const std::string head = end == 0 ? "上端" : "下端";
            std::optional<std::smatch> found;
            for (const std::string& x : rows[i - end + 1]) {
                std::smatch m;
                if (std::regex_match(x, m, note) && m[1] == head) found = m;
            }
            const std::string from_top =
                format("下端 pa = %.3f：上端の値を採る（下端の (式-1) による値より大きい）", pa);
            const auto& below = rows[i - end + 1];
            const bool top_note =
                end == 1 && std::find(below.begin(), below.end(), from_top) != below.end();
            if (pa - mine < 0.0005) {
                EXPECT_FALSE(found);
                EXPECT_FALSE(top_note);
                continue;
            }
            if (!found) {
                // The bottom of a row raised to its top's strength.
                ASSERT_EQ(end, 1);
                EXPECT_NEAR(pa, *number_in(rows[i - 1][7]), 0.0005);
                EXPECT_TRUE(top_note) << from_top;
                EXPECT_NE(std::find(l.notes.begin(), l.notes.end(),
                                    format("下端の土圧強度は上端の値（pa = %.3f）による", pa)),
                          l.notes.end());
                ++raised;
                continue;
            }
            ++taken;
            const std::smatch& m = *found;
            EXPECT_DOUBLE_EQ(std::stod(m[2]), pa);
            const double ksb = std::stod(m[3]);
            const double theta = std::round(std::atan(ksb) * 180 / M_PI * 10) / 10;
            EXPECT_DOUBLE_EQ(std::stod(m[4]), theta);
            EXPECT_NE(
                std::find(l.notes.begin(), l.notes.end(),
                          format("%sの土圧強度は海底面位置の値（k'sb = %.2f，θsb = %.1f°）による",
                                 head.c_str(), ksb, theta)),
                l.notes.end());
            // The seabed table's row: level, Σγh + w, c, (式-1), (式-2), the larger.
            const std::size_t at =
                line_starting(lines, "粘性土の土圧強度　(海底面位置での土圧強度)");
            ASSERT_LT(at, lines.size());
            bool listed = false;
            for (std::size_t j = at; j + 5 < lines.size(); ++j) {
                if (number_in(lines[j]) && std::fabs(*number_in(lines[j]) - l.T) < 0.0005 &&
                    has_decimals(lines[j], 3) && number_in(lines[j + 5]) &&
                    std::fabs(*number_in(lines[j + 5]) - pa) < 0.0005)
                    listed = true;
            }
            EXPECT_TRUE(listed);
        }
        // Under both formulas (k_interpolated) the point's (式-2) is never under the seabed's.
        if (std::string(design) == "seabed_taken") {
            EXPECT_GE(taken, 1);
            EXPECT_GE(raised, 1);
        } else {
            EXPECT_EQ(taken, 0);
        }
    }
}

// Seabed at -10.01, body bottom at -20.01: the boundary 10 m below the seabed falls on the
// body's bottom, and no soil or coefficient table prints the hair's-breadth row between them.
TEST(LoadReportForms, NoLayerOfZeroThicknessOnTheBodyBottom) {
    const auto lines = text_lines(text_of("seabed_1cm_low", "DB001DAT.PDT"));
    for (const char* side : {"主働側", "受働側"}) {
        SCOPED_TRACE(side);
        const auto soil = printed_soil(lines, side, case_key(0), false);
        ASSERT_TRUE(soil);
        ASSERT_FALSE(soil->layers.empty());
        for (const PrintedLayer& l : soil->layers) EXPECT_GT(l.T - l.B, 0.0005) << l.T;
        EXPECT_DOUBLE_EQ(soil->layers.back().B, -20.01);
    }
    for (const char* title : {"主働土圧係数と主働土圧強度（常時）", "受働土圧係数と受働土圧強度"}) {
        SCOPED_TRACE(title);
        const auto rows = printed_rows(lines, title);
        ASSERT_FALSE(rows.empty());
        for (std::size_t i = 0; i + 1 < rows.size(); i += 2)
            EXPECT_NE(rows[i].front(), rows[i + 1].front()) << "a layer from a level to itself";
    }
}

// Pages to look at: each section kind, normal and seismic, and each sketch.
TEST(LoadReportForms, PagesSavedForLooking) {
    struct Shot {
        const char* dir;
        const char* pdt;
        std::size_t pages;
    };
    // Normal: soil data with its sketch, the strength tables, the diagram page (block type);
    // first formula, at-rest pressure and no back-fill force (direct). Seismic: method pages and
    // coefficient tables of each method with the interpolation tables, the soil data with the
    // sand, clay and Okabe sketches, the strength and coefficient tables with the band's tables,
    // the diagram page.
    const Shot shots[] = {
        {"block_type", "DB001DAT.PDT", 3},
        {"block_type", "DB021DAT.PDT", 5},
        {"tangent_circle", "DB021DAT.PDT", 1},
        {"wall_type", "DB021DAT.PDT", 4},
        {"direct", "DB001DAT.PDT", 2},
        {"direct", "DB021DAT.PDT", 2},
        {"niken", "DB021DAT.PDT", 4},
        {"arai_yokoi", "DB021DAT.PDT", 1},
        {"k_interpolated", "DB021DAT.PDT", 1},
        {"general", "DB021DAT.PDT", 1},
        {"sloped_seabed", "DB001DAT.PDT", 3},
        {"sloped_seabed", "DB031DAT.PDT", 5},
        {"direct_rounded", "DB021DAT.PDT", 4},
        {"seabed_1cm_low", "DB001DAT.PDT", 3},
        {"slopes_differ", "DB021DAT.PDT", 4},
        {"at_rest_sloped", "DB001DAT.PDT", 2},
        {"at_rest_sloped", "DB021DAT.PDT", 5},
        {"surcharge_sloped", "DB001DAT.PDT", 3},
        {"surcharge_sloped", "DB031DAT.PDT", 5},
        {"surcharge_at_rest", "DB021DAT.PDT", 5},
        {"negative_root_3", "DB021DAT.PDT", 4},
        {"seabed_taken", "DB021DAT.PDT", 4},
    };
    for (const Shot& s : shots) {
        const auto& pages = pages_of(s.dir, s.pdt);
        ASSERT_GE(pages.size(), s.pages) << s.dir << " " << s.pdt;
        testing::save_pages(pages, std::string("forms_load_") + s.dir + "_" + s.pdt, s.pages);
    }
}

}  // namespace
}  // namespace kostra::viewer
