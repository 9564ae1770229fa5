// The external-stability check pages (sliding, overturning, ground reaction, bearing capacity)
// laid out with our fixed forms: every form OUTWORK can name has its definition and places each
// field once, in the examples and in variant designs that reach the other forms; the block-type
// example's H.W.L. wave-crest pages followed by hand; pictures of each check of each type.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/custom_data.h"
#include "frontend/data/number_text.h"
#include "frontend/pages/edit/bearing_layer_rules.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/edit/external_forces_rules.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using testing::all_text;
using testing::audit_fixed_forms;
using testing::joined_faults;
using testing::laid_out;

// Every fixed form OUTWORK can name.
const std::vector<std::string> kExternalForms = {
    // sliding
    "JY_KAT01.PFM", "JY_KAT1e.PFM", "JY_KA01M.PFM", "JY_KA1eM.PFM", "JS_KAT01.PFM", "JS_KAT1e.PFM",
    "JS_KA01M.PFM", "JS_KA1eM.PFM", "JY_KAT11.PFM", "JY_KAT4e.PFM", "JY_KA11M.PFM", "JY_KA4eM.PFM",
    "JS_KAT11.PFM", "JS_KAT4e.PFM", "JS_KA11M.PFM", "JS_KA4eM.PFM", "JY_KAT02.PFM", "JS_KAT02.PFM",
    // overturning
    "JY_TEN01.PFM", "JY_TEN1e.PFM", "JS_TEN01.PFM", "JS_TEN1e.PFM",
    // ground reaction: first pages, value pages, distributions
    "JY_HAN01.PFM", "JY_HAN_1.PFM", "JS_HAN01.PFM", "JS_HAN_1.PFM", "JY_HAN11.PFM", "JY_HA_11.PFM",
    "JY_H_11e.PFM", "JY_HA11e.PFM", "JS_HAN11.PFM", "JS_HA_11.PFM", "JS_H_11e.PFM", "JS_HA11e.PFM",
    "JY_HAN02.PFM", "JY_HA02e.PFM", "JS_HAN02.PFM", "JS_HA02e.PFM", "JY_HAN12.PFM", "JY_HA12e.PFM",
    "JS_HAN12.PFM", "JS_HA12e.PFM", "JY_HAN03.PFM", "JY_HAN04.PFM", "JY_HAN05.PFM", "JY_HAN13.PFM",
    "JY_HAN14.PFM", "JY_HAN15.PFM", "JS_HAN03.PFM", "JS_HAN04.PFM", "JS_HAN05.PFM", "JS_HAN13.PFM",
    "JS_HAN14.PFM", "JS_HAN15.PFM",
    // bearing capacity
    "JJ_SIJ01.PFM", "JJ_SIJ02.PFM", "JJ_SIJ03.PFM", "JJ_SIJ12.PFM", "JJ_SIJ13.PFM", "JJ_SIJ14.PFM"};

bool external_form(const std::string& name) {
    const std::string key = form_key(name);
    for (const std::string& n : kExternalForms)
        if (form_key(n) == key) return true;
    return false;
}

using testing::has_line;
using testing::listed;
using testing::printed_lines;

// ---------------------------------------------------------------------------------------------
// Variant designs: the example designs changed as the pages and the options dialog change them.

const fs::path kData = example_chain::kSource / "data";

void only_cases(design::DesignData& d, const std::map<int, std::vector<int>>& cases) {
    for (auto& tide : d.CaseSkip) tide = {1, 1, 1, 1};
    for (const auto& [t, list] : cases)
        for (int c : list) d.CaseSkip[t][c] = 0;
    pages::derive_case_skips(d);
}

// One box of the load table of tide level t and group g typed and stored.
void type_load_box(design::DesignData& d, int t, int g, int box, double value) {
    pages::ExternalForcesValues v;
    pages::FillLoadTable(d, v, t, g);
    v.load_texts[box] = design::format_number(value, "###0.000");
    pages::StoreLoadTable(v, d, t, g);
}
constexpr int kCrestPressure = 6;  // wave group: the crest's horizontal wave force
constexpr int kSeaQuakeWater = 6;  // seismic group: dynamic water, sea side pushing

void seismic_coefficient(design::DesignData& d, double k) {
    d.SeismicCoefMode = 0;
    d.DesignSeismicEarth = k;
    d.DesignSeismicInertia = k;
}

// The wall type on a sandy bearing layer (the bearing-layer page with N = 30).
void sandy_wall(design::DesignData& d) {
    d.BearingKind = 0;
    d.BearingUnitWeight = 10.0;
    d.BearingShapeFactor = 0.5;
    d.BearingMeanN = 30;
    d.PhiFormula = 0;
    pages::DeriveBearingPhi(d, kData.string());
}

// The options dialog with "背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を考慮する" off.
void without_backfill_vertical(const fs::path& dir) {
    auto k = read_custom_data_file(kData / "VUZ_DAT.CST");
    ASSERT_TRUE(k);
    k->BackfillVerticalForce = 1;
    ASSERT_TRUE(write_custom_data_file(dir / "VUZ_DAT.CST", *k));
}

struct Fixture {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const std::vector<Fixture>& fixtures() {
    static const std::vector<Fixture> all = {
        {"block_type", [](const fs::path& dir) { testing::run_example(dir, "block_type"); }},
        {"wall_type", [](const fs::path& dir) { testing::run_example(dir, "wall_type"); }},
        {"tangent_circle",
         [](const fs::path& dir) { testing::run_example(dir, "tangent_circle"); }},
        // Block type without the backfill's vertical forces, a weak quake (uniform seismic
        // reaction); at L.W.L. a strong wave and strong dynamic water (triangles).
        {"block_e_tan",
         [](const fs::path& dir) {
             without_backfill_vertical(dir);
             testing::run_variant(dir, "block_type", [](design::DesignData& d) {
                 seismic_coefficient(d, 0.03);
                 type_load_box(d, 1, pages::kWaveGroup, kCrestPressure, 2000.0);
                 type_load_box(d, 1, pages::kSeismicGroup, kSeaQuakeWater, 1800.0);
                 only_cases(d, {{0, {0, 1, 2, 3}}, {1, {0, 2}}});
             });
         }},
        // Block type without the backfill's vertical forces, a given friction coefficient.
        {"block_e_mu",
         [](const fs::path& dir) {
             without_backfill_vertical(dir);
             testing::run_variant(dir, "block_type", [](design::DesignData& d) {
                 d.FrictionMode = 0;
                 d.FrictionCoef = 0.6;
                 only_cases(d, {{0, {0, 2}}});
             });
         }},
        // Wall type on sand, μ = tanΦ, short long walls (n >= 3), a weak quake; at H.H.W.L. a
        // strong wave and strong dynamic water.
        {"wall_sand_tan",
         [](const fs::path& dir) {
             testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
                 sandy_wall(d);
                 d.LongWallLl = 1.0;
                 seismic_coefficient(d, 0.03);
                 type_load_box(d, 2, pages::kWaveGroup, kCrestPressure, 2200.0);
                 type_load_box(d, 2, pages::kSeismicGroup, kSeaQuakeWater, 1500.0);
                 only_cases(d, {{0, {0, 1, 2, 3}}, {2, {0, 2}}});
             });
         }},
        // Wall type on sand, a given μ, without the backfill's vertical forces, a negative
        // eccentricity taken as its absolute value.
        {"wall_sand_mu_e_abs",
         [](const fs::path& dir) {
             without_backfill_vertical(dir);
             testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
                 sandy_wall(d);
                 d.FrictionMode = 0;
                 d.FrictionCoef = 0.6;
                 d.NegEccentricRule = 1;
                 only_cases(d, {{0, {0, 1, 2}}});
             });
         }},
        // Wall type on sand, a given μ, a negative eccentricity taken as its absolute value.
        {"wall_sand_mu_abs",
         [](const fs::path& dir) {
             testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
                 sandy_wall(d);
                 d.FrictionMode = 0;
                 d.FrictionCoef = 0.6;
                 d.NegEccentricRule = 1;
                 only_cases(d, {{0, {0, 2}}});
             });
         }},
        // Wall type on sand, μ = tanΦ, without the backfill's vertical forces.
        {"wall_sand_tan_e",
         [](const fs::path& dir) {
             without_backfill_vertical(dir);
             testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
                 sandy_wall(d);
                 only_cases(d, {{0, {0, 2}}});
             });
         }},
        // The clayey bearing layer with a given bearing factor Nco.
        {"wall_clay_nco",
         [](const fs::path& dir) {
             testing::run_variant(dir, "wall_type", [](design::DesignData& d) {
                 d.BearingFormula = 1;
                 d.BearingNco = 5.3;
                 only_cases(d, {{0, {0}}});
             });
         }},
    };
    return all;
}

// Every fixed form of the external checks has its definition and places each field sent
// exactly once; every form is reached by a fixture; no page shows a form as its bracketed name,
// and no text runs past the right margin (each sequence of forms laid out once).
TEST(ExternalCheckForms, EveryFormOfTheFixturesIsLaidOutFromItsDefinition) {
    const FormLibrary library(testing::kInstalledForms);
    std::set<std::string> reached;
    std::set<std::vector<std::string>> laid;
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        kostra::testing::TempFolder dir;
        f.make(dir.path());
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(joined_faults(audit_fixed_forms(dir.path(), external_form, library)), "");
        std::map<std::string, std::vector<std::string>> forms_of;
        for (const auto& u : testing::fixed_uses(dir.path()).forms) {
            if (!external_form(u.form)) continue;
            reached.insert(form_key(u.form));
            forms_of[u.pdt].push_back(form_key(u.form));
        }
        FolderFormSource source(dir.path(), testing::kInstalledForms);
        for (const auto& [pdt, forms] : forms_of) {
            if (!laid.insert(forms).second) continue;
            const auto pages = layout_file(dir.path(), pdt, source);
            const std::string text = all_text(pages);
            EXPECT_EQ(text.find("〔"), std::string::npos) << pdt << "\n" << text;
            for (const Page& p : pages) {
                for (const PageText& t : testing::record(p).texts) {
                    const std::string s = testing::joined(t);
                    EXPECT_LE(t.x + cell_width(s) * t.cell, p.width() - 100.0 + 1e-6)
                        << pdt << ": " << s;
                }
            }
        }
    }
    std::string missing;
    for (const std::string& n : kExternalForms)
        if (!reached.count(form_key(n))) missing += n + " ";
    EXPECT_EQ(missing, "") << "forms no fixture reaches";
}

// The block-type example at H.W.L., wave crest, followed by hand through its four pages, against
// CAL_ANZ.DAT (block 1: sliding, overturning, ground reaction with the bearing capacity).
//  Sliding: ΣV = 4106.400 + 44.672 + 0 + 0 + 0 - 420.000 + 0 = 3731.072 kN/m;
//    R1 = ΣV tan34° = 3731.072 x 0.674509 = 2516.640 < R2 = τa B = 300 x 20 = 6000, R = R1;
//    F = (PP + R) / (PA + PSA + Ph) = (4086.359 + 2516.640) / (166.759 + 0 + 980.000)
//      = 6602.999 / 1146.759 = 5.7579, cut to 5.757 >= 1.200.
//  Overturning: Mr = 38817.600 + 893.440 + 15287.021 + 0 + 0 - 4620.000 = 50378.061 kN・m/m,
//    Mo = 18424.000 + 684.482 + 0 = 19108.482, F = 2.6364, cut to 2.636 >= 1.200.
//  Ground reaction: x = (50378.061 - 19108.482) / 3731.072 = 8.381 m, e = 20 / 2 - 8.381
//    = 1.619 <= B/6 = 3.333 (trapezoid); q1 = 3731.072 / 20 x (1 + 6 x 1.619 / 20)
//    = 186.554 x 1.4857 = 277.163 kN/m², q2 = 186.554 x 0.5143 = 95.945 kN/m².
//  Bearing: q' = 9 x 5 + 10 x 7 = 115 kN/m²; qa = (0.5 x 10 x 20 x 37.98 + 115 x 36.5) / 2.5
//    + 115 = (3798 + 4197.5) / 2.5 + 115 = 3313.200 kN/m² >= q1 = 277.163.
TEST(ExternalCheckForms, BlockTypeHwlWaveCrestByHand) {
    kostra::testing::TempFolder dir;
    testing::run_example(dir.path(), "block_type");
    if (HasFatalFailure()) return;
    const auto anz = split_lines(example_chain::file_bytes(dir / "CAL_ANZ.DAT"));
    ASSERT_GE(anz.size(), 3u);
    EXPECT_EQ(anz[0], "5.757000,1.200000,0");
    EXPECT_EQ(anz[1], "2.636000,1.200000,0");
    EXPECT_EQ(anz[2], "277.163000,3313.200000,0");
    const double tan34 = std::tan(34.0 * 3.141592653589793 / 180.0);
    auto cut3 = [](double v) { return std::floor(v * 1000.0 + 1e-9) / 1000.0; };
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };

    const auto sliding = printed_lines(laid_out(dir.path(), "DB002KAT.PDT"));
    for (const char* want :
         {"滑動に対する検討（波圧時）", "所要安全率  Fs = 1.2",
          "R1 = ΣV・tanΦ = (W + PV + PAV + PPV + PSV ∓ Pu + PhV)・tanΦ",
          "= (4106.400 + 44.672 + 0.000 + 0.000 + 0.000 − 420.000 + 0.000) × tan34.00°",
          "= 2516.640 kN/m", "R2 = τa・B = 300.000 × 20.000 = 6000.000 kN/m",
          "R1 ＜ R2 より  R = R1", "F = (PP + R) / (PA + PSA + Ph)",
          "= (4086.359 + 2516.640) / (166.759 + 0.000 + 980.000)",
          "= 5.757  ＞  Fs = 1.200    Ｏ.Ｋ."})
        EXPECT_TRUE(has_line(sliding, want)) << want << "\n" << listed(sliding);
    const double V = 4106.400 + 44.672 + 0.000 + 0.000 + 0.000 - 420.000 + 0.000;
    EXPECT_NEAR(V, 3731.072, 1e-9);
    EXPECT_DOUBLE_EQ(round3(V * tan34), 2516.640);
    EXPECT_DOUBLE_EQ(cut3((4086.359 + 2516.640) / (166.759 + 0.0 + 980.000)), 5.757);

    const auto overturning = printed_lines(laid_out(dir.path(), "DB003TEN.PDT"));
    for (const char* want :
         {"転倒に対する検討（波圧時）",
          "= 38817.600 + 893.440 + 15287.021 + 0.000 + 0.000 − 4620.000", "= 50378.061 kN・m/m",
          "Mo = Ph・y + PA・y + PSA・y = 18424.000 + 684.482 + 0.000", "= 19108.482 kN・m/m",
          "F = Mr / Mo = 50378.061 / 19108.482", "= 2.636  ＞  Fs = 1.200    Ｏ.Ｋ."})
        EXPECT_TRUE(has_line(overturning, want)) << want << "\n" << listed(overturning);
    const double Mr = 38817.600 + 893.440 + 15287.021 + 0.0 + 0.0 - 4620.000;
    const double Mo = 18424.000 + 684.482 + 0.0;
    EXPECT_NEAR(Mr, 50378.061, 1e-9);
    EXPECT_DOUBLE_EQ(cut3(Mr / Mo), 2.636);

    const auto reaction = printed_lines(laid_out(dir.path(), "DB004HAN.PDT"));
    for (const char* want :
         {"地盤反力の検討", "= 4106.400 + 44.672 + 0.000 + 0.000 + 0.000 − 420.000 + 0.000",
          "= 3731.072 kN/m", "x = (Mr − Mo) / ΣV = (50378.061 − 19108.482) / 3731.072", "= 8.381 m",
          "e = B / 2 − x = 20.000 / 2 − 8.381 = 1.619 m", "地盤反力（台形分布）",
          "0 < e ≦ B / 6 = 20.000 / 6 = 3.333 m",
          "q1 = ΣV / B・(1 + 6e / B) = 3731.072 / 20.000 × (1 + 6 × 1.619 / 20.000)",
          "= 277.163 kN/m²",
          "q2 = ΣV / B・(1 − 6e / B) = 3731.072 / 20.000 × (1 − 6 × 1.619 / 20.000)",
          "= 95.945 kN/m²"})
        EXPECT_TRUE(has_line(reaction, want)) << want << "\n" << listed(reaction);
    const double x = round3((Mr - Mo) / V);
    const double e = round3(20.0 / 2 - x);
    EXPECT_DOUBLE_EQ(x, 8.381);
    EXPECT_DOUBLE_EQ(e, 1.619);
    EXPECT_DOUBLE_EQ(round3(V / 20.0 * (1 + 6 * e / 20.0)), 277.163);
    EXPECT_DOUBLE_EQ(round3(V / 20.0 * (1 - 6 * e / 20.0)), 95.945);

    const auto bearing = printed_lines(laid_out(dir.path(), "DB005SIJ.PDT"));
    for (const char* want :
         {"許容支持力の検討（砂質土の支持層）",
          "q' = Σγ'・h = 9.000 × 5.000 + 10.000 × 7.000 ＝  115.000kN/㎡",
          "qa = (β・γ1・B'・Nr + q'・Nq) / F + q'",
          "= (0.50 × 10.000 × 20.000 × 37.980 + 115.000 × 36.500) / 2.50 + 115.000",
          "= 3313.200 kN/m²  ＞  q1 = 277.163 kN/m²（地盤反力）    Ｏ.Ｋ."})
        EXPECT_TRUE(has_line(bearing, want)) << want << "\n" << listed(bearing);
    const double q = 9.0 * 5.0 + 10.0 * 7.0;
    EXPECT_DOUBLE_EQ(round3((0.5 * 10.0 * 20.0 * 37.98 + q * 36.5) / 2.5 + q), 3313.2);

    // Seismic case toward the sea, sliding: R1 = (4106.400 + 85.442) × tan34° = 4191.842 ×
    // 0.674509 = 2827.433; the improved body's allowable shear stress in a seismic case is 1.5 ×
    // 300 = 450 kN/m² over its width B = 20 m: R2 = 450 × 20 = 9000 > R1, so R = R1;
    // F = (3117.110 + 2827.433) / (318.914 + 0 + 116.900 + 1182.960) = 5944.543 / 1618.774
    // = 3.6722, cut to 3.672 >= 1.0. τa and B each stand at their own symbol and unit.
    const auto seismic = printed_lines(laid_out(dir.path(), "DB022KAT.PDT"));
    for (const char* want :
         {"滑動に対する検討（地震時）", "所要安全率  Fs = 1.0",
          "= (4106.400 + 85.442 + 0.000 + 0.000 + 0.000) × tan34.00°", "= 2827.433 kN/m",
          "R2 = τa・B = 450.000 × 20.000 = 9000.000 kN/m", "R1 ＜ R2 より  R = R1",
          "= (3117.110 + 2827.433) / (318.914 + 0.000 + 116.900 + 1182.960)",
          "= 3.672  ＞  Fs = 1.000    Ｏ.Ｋ.",
          "τa：改良体の許容せん断応力度（kN/m²）  B：改良体の幅（m）"})
        EXPECT_TRUE(has_line(seismic, want)) << want << "\n" << listed(seismic);
    EXPECT_DOUBLE_EQ(round3((4106.400 + 85.442) * tan34), 2827.433);
    EXPECT_DOUBLE_EQ(cut3((3117.110 + 2827.433) / (318.914 + 116.900 + 1182.960)), 3.672);
    int checked = 0;
    EXPECT_EQ(listed(testing::unfollowed_chains(seismic, checked)), "");
    EXPECT_GE(checked, 2);
}

// A bearing page whose embedment carries no soil on the passive side says so before its total,
// rather than an empty term list before "＝ 0.000" (the sum of no term), on every bearing form.
TEST(ExternalCheckForms, BearingPageSaysWhenNoSoilLiesOnTheEmbedment) {
    kostra::testing::TempFolder dir;
    testing::run_example(dir.path(), "block_type");
    if (HasFatalFailure()) return;
    const std::string sound = example_chain::file_bytes(dir / "DB005SIJ.PDT");
    const std::string terms = to_cp932("30   9.000x 5.000+10.000x 7.000 ＝  115.000kN/㎡\r\n");
    ASSERT_NE(sound.find(terms), std::string::npos);
    for (const char* form : {"JJ_SIJ01", "JJ_SIJ02", "JJ_SIJ03", "JJ_SIJ13", "JJ_SIJ14"}) {
        SCOPED_TRACE(form);
        std::string bytes = sound;
        bytes.replace(bytes.find(terms), terms.size(), to_cp932("30   ＝    0.000kN/㎡\r\n"));
        bytes.replace(bytes.find("JJ_SIJ01"), 8, form);
        ASSERT_TRUE(write_file(dir / "DB005SIJ.PDT", bytes));
        const auto page = printed_lines(laid_out(dir.path(), "DB005SIJ.PDT"));
        EXPECT_TRUE(has_line(page, "q' = Σγ'・h：なし（土層はない）＝    0.000kN/㎡"))
            << listed(page);
        EXPECT_FALSE(has_line(page, "q' = Σγ'・h = ")) << listed(page);
    }
}

// A sliding, an overturning, a ground-reaction and a bearing page of each type, as pictures
// under the build folder, each check followed from its formula to its verdict.
TEST(ExternalCheckForms, PicturesOfEachCheckOfEachType) {
    // The wave crest of H.W.L. and the seismic case pushed from the sea; the wall type on clay
    // writes its sliding pages as "3KAT".
    const std::map<std::string, std::vector<std::pair<const char*, const char*>>> pages_of = {
        {"block_type",
         {{"DB002KAT.PDT", "sliding"},
          {"DB022KAT.PDT", "sliding_seismic"},
          {"DB003TEN.PDT", "overturning"},
          {"DB004HAN.PDT", "reaction"},
          {"DB005SIJ.PDT", "bearing"}}},
        {"wall_type",
         {{"DB003KAT.PDT", "sliding"},
          {"DB023KAT.PDT", "sliding_seismic"},
          {"DB003TEN.PDT", "overturning"},
          {"DB004HAN.PDT", "reaction"},
          {"DB005SIJ.PDT", "bearing"}}},
        {"tangent_circle",
         {{"DB002KAT.PDT", "sliding"},
          {"DB022KAT.PDT", "sliding_seismic"},
          {"DB003TEN.PDT", "overturning"},
          {"DB004HAN.PDT", "reaction"},
          {"DB005SIJ.PDT", "bearing"}}},
    };
    for (const auto& [example, pdts] : pages_of) {
        kostra::testing::TempFolder dir;
        testing::run_example(dir.path(), example);
        if (HasFatalFailure()) return;
        for (const auto& [pdt, check] : pdts) {
            SCOPED_TRACE(example + " " + pdt);
            const auto pages = laid_out(dir.path(), pdt);
            ASSERT_FALSE(pages.empty());
            EXPECT_EQ(all_text(pages).find("〔"), std::string::npos);
            testing::save_pages(pages, "forms_external_" + example + "_" + check, 1);
        }
    }
}

}  // namespace
}  // namespace kostra::viewer
