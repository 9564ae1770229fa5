// The load report's fixed forms and sketches: the seismic coefficient sections, the soil data and
// formula pages, the strength and coefficient tables and the diagram pages, laid out on the print
// data of the three examples and of wall-type variants that reach every seismic method, clay
// treatment and option.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/custom_data.h"
#include "common/text_file.h"
#include "frontend/pages/edit/conditions_page.h"
#include "loadwork/loadwork.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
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
    for (const char* t : texts) s += std::string(t) + "\n";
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
    EXPECT_NE(normal.find("壁面摩擦角 δ = -15.0°（受働側は負で示す）"), std::string::npos);
    EXPECT_NE(normal.find(" = sin(φ - δ)・sin(φ + β) / (cosδ・cosβ)"), std::string::npos);
    EXPECT_NE(normal.find("4.8069"), std::string::npos);
    const std::string seismic = text_of("block_type", "DB021DAT.PDT");
    EXPECT_NE(seismic.find(" = sin(φ - δ)・sin(φ + β - θ) / (cos(θ - δ)・cosβ)"),
              std::string::npos);
    EXPECT_NE(seismic.find("・cos(θ - δ)・(1 - √X"), std::string::npos);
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
        {"block_type", "DB001DAT.PDT", 3},     {"block_type", "DB021DAT.PDT", 5},
        {"tangent_circle", "DB021DAT.PDT", 1}, {"wall_type", "DB021DAT.PDT", 4},
        {"direct", "DB001DAT.PDT", 2},         {"direct", "DB021DAT.PDT", 2},
        {"niken", "DB021DAT.PDT", 4},          {"arai_yokoi", "DB021DAT.PDT", 1},
        {"k_interpolated", "DB021DAT.PDT", 1}, {"general", "DB021DAT.PDT", 1},
    };
    for (const Shot& s : shots) {
        const auto& pages = pages_of(s.dir, s.pdt);
        ASSERT_GE(pages.size(), s.pages) << s.dir << " " << s.pdt;
        testing::save_pages(pages, std::string("forms_load_") + s.dir + "_" + s.pdt, s.pages);
    }
}

}  // namespace
}  // namespace kostra::viewer
