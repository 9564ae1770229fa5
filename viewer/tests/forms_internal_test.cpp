// The internal-stability check pages laid out with our fixed forms: toe pressure, shear stress,
// pull-out and internal stress with their sketches, on the three examples and on variants that
// reach the sloping top of the improved body, the pages without the backfill's vertical forces,
// the toe pressure without side confinement and a pull-out slice without active pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "common/custom_data.h"
#include "common/judgement_table.h"
#include "common/text_file.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using kostra::testing::TempFolder;
using testing::audit_fixed_forms;
using testing::fixed3;
using testing::FolderUses;
using testing::FormUse;
using testing::kInstalledForms;
using testing::laid_out;
using testing::run_example;
using testing::run_variant;

// Every fixed form and drawing the internal checks name.
const std::set<std::string> kInternalNames = {
    "JJ_TAN01.PFM", "JJ_TAN02.PFM", "JJ_SEN01.PFM", "JJ_SE01E.PFM", "JJ_SEN02.PFM", "JJ_SE02E.PFM",
    "JJ_SEN03.PFM", "JJ_SE03E.PFM", "JJ_SEN11.PFM", "JJ_SE11E.PFM", "JJ_SEN12.PFM", "JJ_SE12E.PFM",
    "JJ_SEN13.PFM", "QVX_BW00.PFM", "QVX_BW01.PFM", "QVX_BW02.PFM", "JJ_NUK01.PFM", "JJ_NUK11.PFM",
    "JJ_NUK33.PFM", "JJ_NUK13.PFM", "JJ_NUK03.PFM", "JJ_NUK04.PFM", "JJ_NUK14.PFM", "JJ_NUK06.PFM",
    "JJ_NUK07.PFM", "JJ_NUK16.PFM", "JJ_NUK17.PFM", "JJ_NUK08.PFM", "JJ_ORK01.PFM", "JJ_SEN01.PZK",
    "JJ_SEN11.PZK", "JJ_SEN13.PZK", "JJ_NUK01.PZK"};

bool internal_name(const std::string& name) {
    return kInternalNames.count(form_key(name)) > 0;
}

// The print data of the internal checks: DB<t><c>6TAN, 7SEN, 8NUK and 6ORK.
bool internal_print_data(const std::string& name) {
    static const std::regex re("DB[0-3][0-3](6TAN|7SEN|8NUK|6ORK)\\.PDT");
    return std::regex_match(name, re);
}

// The installed VUZ_DAT.CST with the two switches of the internal checks turned off: no side
// confinement at the toe, no vertical forces of the backfill.
void write_options_off(const fs::path& dir) {
    auto k = read_custom_data_file(example_chain::kSource / "data" / "VUZ_DAT.CST");
    ASSERT_TRUE(k);
    k->ToeSideConfinement = 1;
    k->BackfillVerticalForce = 1;
    ASSERT_TRUE(write_custom_data_file(dir / "VUZ_DAT.CST", *k));
}

// The block type's upper improved layer entered with its top sloping up from -10.5 m on the
// sea side to -10.0 m on the harbour side, as the layer dialog stores it.
void slope_upper_layer(design::DesignData& d) {
    const geometry::ImprovedBodyFrame frame{d.PlacementRef, d.BodyDim2, d.BodyWidth, d.BodyBottom};
    geometry::StoreImprovedLayer(d, 2, {"改良土上層", -10.5, -10.0, 18.0, 18.0, 8.0}, frame, {});
    pages::DeriveImprovedBodyValues(d);
}

// The wall type's clayey backfill with a cohesion of 24 kN/m2 at every depth and the clay's
// active pressure taken as Σγh − 2c without the consolidation bound (the conditions page's second
// clay option): in the wave cases the active pressure stays below zero down to about -17.8 m, so
// the first slice of the pull-out study has nothing pushing it and the next one is pushed only
// below the depth where its pressure turns positive.
void stiff_clay_backfill(design::DesignData& d) {
    for (auto& side : d.SoilRows) {
        for (int i = 0; i < 2; ++i) {
            side[i].Cohesion = 24.0;
            side[i].CohesionGrad = 0.0;
        }
    }
    d.ClayFormulaNormal = 1;
}

class InternalForms : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* e : {"block_type", "wall_type", "tangent_circle"}) {
            run_example(add(e), e);
        }
        run_variant(add("block_sloped"), "block_type", slope_upper_layer);
        write_options_off(add("block_options_off"));
        run_variant(folder("block_options_off"), "block_type", [](design::DesignData&) {});
        write_options_off(add("block_sloped_options_off"));
        run_variant(folder("block_sloped_options_off"), "block_type", slope_upper_layer);
        write_options_off(add("wall_stiff_options_off"));
        run_variant(folder("wall_stiff_options_off"), "wall_type", stiff_clay_backfill);
    }
    static void TearDownTestSuite() { folders().clear(); }

    static std::map<std::string, std::unique_ptr<TempFolder>>& folders() {
        static std::map<std::string, std::unique_ptr<TempFolder>> f;
        return f;
    }
    static const fs::path& add(const std::string& name) {
        return (folders()[name] = std::make_unique<TempFolder>())->path();
    }
    static const fs::path& folder(const std::string& name) { return folders().at(name)->path(); }

    static std::vector<Page> pages(const std::string& fixture, const std::string& pdt) {
        return laid_out(folder(fixture), pdt);
    }
    static std::string text(const std::string& fixture, const std::string& pdt) {
        return testing::all_text(pages(fixture, pdt));
    }
    static JudgementTable judgement(const std::string& fixture) {
        JudgementTable j;
        std::string error;
        const auto bytes = read_file(folder(fixture) / "CAL_ANZ.DAT");
        EXPECT_TRUE(bytes && parse_judgement_text(*bytes, j, error)) << error;
        return j;
    }
};

TEST_F(InternalForms, EveryFormAndSketchHasItsDefinitionAndPlacesEachFieldOnce) {
    const FormLibrary library(kInstalledForms);
    std::set<std::string> reached;
    for (const auto& [name, dir] : folders()) {
        EXPECT_EQ(testing::joined_faults(audit_fixed_forms(dir->path(), internal_name, library)),
                  "")
            << name;
        const FolderUses uses = testing::fixed_uses(dir->path());
        for (const FormUse& u : uses.forms) reached.insert(form_key(u.form));
        for (const auto& [d, pdt] : uses.drawings) reached.insert(form_key(d));
    }
    // Every form and sketch of the family is reached by one of the fixtures.
    for (const std::string& n : kInternalNames) EXPECT_TRUE(reached.count(n)) << n;
}

TEST_F(InternalForms, PagesReadAsFormsWithinTheLine) {
    // The first print data of each check in each fixture: its pages hold no bracketed form name,
    // no missing sketch, and no text past the right margin.
    for (const auto& [name, dir] : folders()) {
        const auto names = list_print_data(dir->path());
        ASSERT_TRUE(names);
        FolderFormSource forms(dir->path(), kInstalledForms);
        std::set<std::string> kinds;
        for (const std::string& pdt : *names) {
            if (!internal_print_data(pdt) || !kinds.insert(pdt.substr(4)).second) continue;
            const std::vector<Page> ps = layout_file(dir->path(), pdt, forms);
            const std::string all = testing::all_text(ps);
            EXPECT_EQ(all.find("〔"), std::string::npos) << name << " " << pdt;
            EXPECT_EQ(all.find("図のファイルがありません"), std::string::npos)
                << name << " " << pdt;
            EXPECT_EQ(all.find("読み取れないファイル"), std::string::npos) << name << " " << pdt;
            for (const Page& p : ps) {
                for (const PageText& t : testing::record(p).texts) {
                    double w = 0;
                    for (const TextRun& r : t.runs) {
                        w += cell_width(r.text) * t.cell *
                             (r.shift == TextShift::Normal ? 1.0 : 0.7);
                    }
                    EXPECT_LE(t.x + w, p.width() - 99.0)
                        << name << " " << pdt << ": " << testing::joined(t);
                }
            }
        }
        EXPECT_FALSE(kinds.empty()) << name;
    }
}

// Block type, H.W.L., wave crest (DB007SEN.PDT). The improved body spans x 0 to 20 m, top
// -10.0 m, toe -22.0 m; the toe of load case 0 is the harbour-side corner (20, -22). The
// superstructure's check point is (17.0, -10.0), the dispersion angle 30°.
//   a = 20 - 17 = 3.000, b = -10 - (-10) = 0.000, d = a - b tan 30° = 3.000, H = 12.000
//   q1 = 277.163 (the ground reaction OUTWORK judged), q2 = 95.945, loaded width B = 20.000
//   qd = q2 + (q1 - q2)(B - d) / B = 95.945 + 181.218 x 17 / 20 = 249.980
//   R = (q1 + qd) / 2 d = 527.143 x 1.5 = 790.714
//   W: the two improved layers in the band, 3 x 6 x 8.0 = 144.000 and 3 x 6 x 7.5 = 135.000,
//      W = 279.000; no side adhesion of the sandy backfill, Fp = 0
//   tau = (790.714 - 279.000 - 0) / 12 = 42.643 <= tau_a 300 (normal case)
TEST_F(InternalForms, BlockTypeShearPageFollowsTheHandCalculation) {
    const JudgementTable j = judgement("block_type");
    EXPECT_NEAR(j.computed[0][0][kItemGroundReaction], 277.163, 5e-4);
    const double tau = j.computed[0][0][kItemShearStress];
    EXPECT_NEAR(tau, (790.714 - 279.000) / 12.0, 5e-4);
    EXPECT_EQ(j.required[0][0][kRequiredShearStress], 300.0);
    EXPECT_EQ(j.out_flag[0][0][kFlagShearStress], 0);

    const std::string t = text("block_type", "DB007SEN.PDT");
    for (const std::string& s :
         {std::string("改良体のせん断応力度の検討（ブロック式改良）"), std::string("改良土上層"),
          std::string("144.000"), std::string("135.000"), std::string("279.000"),
          std::string("a = 3.000 m"), std::string("b = 0.000 m"),
          std::string("d = a − b・tan α = 3.000 − 0.000 × tan 30.000° = 3.000 m"),
          std::string("H = 12.000 m"),
          std::string("= 95.945 + (277.163 − 95.945) × (20.000 − 3.000) / 20.000 = 249.980 kN/m²"),
          std::string("(277.163 + 249.980) / 2 × 3.000 = 790.714 kN/m"),
          std::string(") / H = (790.714 − 279.000 − 0.000) / 12.000"),
          "= " + fixed3(tau) + " kN/m²  ＜ τ", std::string(" = 300.000 kN/m²    Ｏ.Ｋ.")}) {
        EXPECT_NE(t.find(s), std::string::npos) << s;
    }
}

// Block type, H.W.L., wave crest, toe pressure with the side confinement (DB006TAN.PDT): the
// ground reaction at the toe is OUTWORK's q1 = 277.163 kN/m²; the soil beside the toe, 5 m of
// γ' = 9 and 7 m of γ' = 10, gives Σγ'h = 45 + 70 = 115 kN/m², with K0 = 0.5 a confining
// pressure of 57.500 kN/m²; q = 277.163 − 57.500 = 219.663 kN/m² ≦ σca = 600 kN/m². Every
// pressure is a stress, kN/m².
TEST_F(InternalForms, BlockTypeToePressurePageFollowsTheHandCalculation) {
    const JudgementTable j = judgement("block_type");
    EXPECT_NEAR(j.computed[0][0][kItemToePressure], 277.163 - 0.5 * (9.0 * 5 + 10.0 * 7), 5e-4);
    const auto lines = testing::printed_lines(pages("block_type", "DB006TAN.PDT"));
    for (const char* want :
         {"改良体の端趾圧の検討（着底部における改良体端部の側方拘束圧を考慮する）",
          "P = 277.163 kN/m²", "K0・Σγ'・h = 0.5 × 115.000 = 57.500 kN/m²",
          "q = P − K0・Σγ'・h = 277.163 − 57.500 = 219.663 kN/m²  ＜ σca = 600.000 kN/m²    "
          "Ｏ.Ｋ."})
        EXPECT_TRUE(testing::has_line(lines, want)) << want << "\n" << testing::listed(lines);
    int checked = 0;
    EXPECT_EQ(testing::listed(testing::unfollowed_chains(lines, checked)), "");
    EXPECT_GE(checked, 2);
}

// Wall type, pull-out, H.W.L. (DB008NUK.PDT wave crest, DB028NUK.PDT seismic toward the sea
// side). Lr = top of the upper improved layer -10.0 less Ds 6.0 = -16.000; B = 22.000 (improved
// width), Ls = 2.000; the pitch of 1 m cuts the clay below Lr into slices 1 to 9 (-16 to -25).
// Cohesion c = 20 + 2 x (-10 - z): c(-16) = 32, c(-17) = 34, ... c(-25) = 50. The pressures at the
// slice ends are LOADWORK's as the slice table shows them: active 18.000 at -16 rising 3.25 per
// metre to 47.250, passive 100.000 rising 10.5 per metre to 194.500.
// Slice 1 (-16 to -17), normal:
//   F1 = Ls c(Lr) = 2 x 32 = 64.000; S = h (c_top + c_bot) = 1 x 66 = 66.000; F2 = 2 x 34 = 68.000
//   R = (64 + 66 + 68) x 22 = 4356.000
//   PP = (100 + 110.5) / 2 x 1 x 2 = 210.500; PA = (18 + 21.25) / 2 x 1 x 2 = 39.250
//   Fs = (4356 + 210.5) / 39.25 = 116.343 (rounded down) > 1.2
// Slice 9 (down to -25), which governs:
//   S = sum of (c_top + c_bot) = 2 x (32 + 34 + ... + 50) - 32 - 50 = 738.000; F2 = 2 x 50 = 100
//   R = (64 + 738 + 100) x 22 = 19844.000
//   PP = 2 x (100 + 110.5 + ... + 194.5) - 100 - 194.5 = 2650.500 (the halves and Ls = 2 cancel)
//   PA = 2 x (18 + 21.25 + ... + 47.25) - 18 - 47.25 = 587.250
//   Fs = (19844 + 2650.5) / 587.25 = 38.3048 -> 38.304, the least factor: CAL_ANZ.DAT's
//   computed[6] with the study from Lr = -16 to -25.
// Slice 1, seismic: W = gamma h B Ls = 16.5 x 1 x 22 x 2 = 726.000 (the lower improved layer's
//   saturated unit weight), H = kh W = 0.12 x 726 = 87.120,
//   Fs = (4356 + 210.5) / (39.25 + 87.12) = 36.135 (rounded down) > 1.0
TEST_F(InternalForms, WallTypePullOutPagesFollowTheHandCalculation) {
    const JudgementTable j = judgement("wall_type");
    EXPECT_NEAR(j.computed[0][0][kItemPullOut], 38.304, 1e-9);
    EXPECT_NEAR(j.computed[0][0][kItemPullOutTop], -16.0, 1e-9);
    EXPECT_NEAR(j.computed[0][0][kItemPullOutBottom], -25.0, 1e-9);
    EXPECT_EQ(j.required[0][0][kRequiredPullOut], 1.2);
    EXPECT_EQ(j.out_flag[0][0][kFlagPullOut], 0);
    EXPECT_EQ(std::floor((4356.0 + 210.5) / 39.25 * 1000) / 1000, 116.343);
    EXPECT_EQ(std::floor((19844.0 + 2650.5) / 587.25 * 1000) / 1000, 38.304);

    const std::string normal = text("wall_type", "DB008NUK.PDT");
    for (const char* s :
         {"B = 22.000 m（改良体の幅）", "● 区分 1 の下端までの土塊（−16.000 m 〜 −17.000 m）",
          " = 2.000 × 32.000 = 64.000 kN/m", " = 1.000 × (32.000 + 34.000) = 66.000 kN/m",
          " = 68.000 kN/m", " = (64.000 + 66.000 + 68.000) × 22.000 = 4356.000 kN",
          "= (100.000 + 110.500) / 2 × 1.000 × 2.000 = 210.500 kN",
          "= (18.000 + 21.250) / 2 × 1.000 × 2.000 = 39.250 kN", " = (4356.000 + 210.500) / 39.250",
          "= 116.343  ＞ 1.2（所要安全率）    Ｏ.Ｋ.",
          "● 区分 9 の下端までの土塊（−16.000 m 〜 −25.000 m）",
          " = 640.000 + 1.000 × (48.000 + 50.000) = 738.000 kN/m",
          " = (64.000 + 738.000 + 100.000) × 22.000 = 19844.000 kN",
          "= 2272.000 + (184.000 + 194.500) / 2 × 1.000 × 2.000 = 2650.500 kN",
          "= 496.000 + (44.000 + 47.250) / 2 × 1.000 × 2.000 = 587.250 kN",
          " = (19844.000 + 2650.500) / 587.250", "= 38.304  ＞ 1.2（所要安全率）    Ｏ.Ｋ."}) {
        EXPECT_NE(normal.find(s), std::string::npos) << s;
    }

    EXPECT_EQ(std::floor((4356.0 + 210.5) / (39.25 + 87.12) * 1000) / 1000, 36.135);
    const std::string seismic = text("wall_type", "DB028NUK.PDT");
    for (const char* s :
         {"改良体の抜け出しの検討（壁式改良・地震時）",
          " = 16.500 × 1.000 × 22.000 × 2.000 = 726.000 kN", " = 0.12 × 726.000 = 87.120 kN",
          " = (4356.000 + 210.500) / (39.250 + 87.120)",
          "= 36.135  ＞ 1.0（所要安全率）    Ｏ.Ｋ."}) {
        EXPECT_NE(seismic.find(s), std::string::npos) << s;
    }
}

// The pull-out pages followed with a calculator from what they print alone: every formula line
// whose sides are figures (h, L_s and B put in for their symbols) works out to the figure it
// gives, on every slice of the normal and the seismic study.
TEST_F(InternalForms, WallTypePullOutPagesWorkOutWithACalculator) {
    for (const char* pdt : {"DB008NUK.PDT", "DB028NUK.PDT"}) {
        const auto lines = testing::printed_lines(pages("wall_type", pdt));
        int checked = 0;
        EXPECT_EQ(testing::listed(testing::unfollowed_chains(lines, checked)), "") << pdt;
        // Per slice F1, S, R, ΣPP, ΣPA and Fs (and W, H when seismic), nine slices.
        EXPECT_GE(checked, 9 * 6) << pdt;
        // The symbols left are those of the formulas: no h, B or Ls among the figures.
        for (const std::string& l : lines) {
            if (l.find("= (") == std::string::npos) continue;
            const std::string figures = l.substr(l.find("= ("));
            EXPECT_EQ(figures.find("× h"), std::string::npos) << l;
            EXPECT_EQ(figures.find("× B"), std::string::npos) << l;
            EXPECT_EQ(figures.find("× L"), std::string::npos) << l;
        }
    }
}

TEST_F(InternalForms, OptionVariantsShowTheirWording) {
    // Without side confinement the toe pressure is the ground reaction itself.
    const JudgementTable j = judgement("block_options_off");
    const std::string toe = text("block_options_off", "DB006TAN.PDT");
    EXPECT_NE(toe.find("（着底部における改良体端部の側方拘束圧は考慮しない）"), std::string::npos);
    const std::string q = fixed3(j.computed[0][0][kItemToePressure]);
    EXPECT_NE(toe.find("P = " + q + " kN/m²"), std::string::npos) << q;
    EXPECT_NE(toe.find(" = " + q + " kN/m²  ＜ σ"), std::string::npos) << q;
    // Without the backfill's vertical forces the passive-side adhesion is 0.
    const std::string shear = text("block_options_off", "DB007SEN.PDT");
    EXPECT_NE(shear.find("背面土の鉛直力（側面付着力・主働土圧の鉛直成分）は考慮しない"),
              std::string::npos);
    EXPECT_NE(shear.find(" − 0.000) / 12.000"), std::string::npos);
    // Sloping top: the plane stands at the crossing of the spread line with the top.
    EXPECT_NE(text("block_sloped", "DB007SEN.PDT").find("（改良体の天端が傾斜）"),
              std::string::npos);
    // A slice without active pressure has no factor.
    bool short_block = false;
    for (const char* pdt : {"DB008NUK.PDT", "DB028NUK.PDT"}) {
        short_block |= text("wall_stiff_options_off", pdt)
                           .find("主働土圧による押し出す力が作用しないため、安全率は求めない。") !=
                       std::string::npos;
    }
    EXPECT_TRUE(short_block);
}

// Every formula line of the shear, pull-out and internal-stress pages of the three examples
// shows the figures that give its result (F2 = Ls・c下, q' = b / B'・q, P'1 = q' + S, d and σ
// among them), keeps the operators of its symbols, and works out with a calculator.
TEST_F(InternalForms, ResultLinesShowTheirFigures) {
    const struct {
        const char* fixture;
        const char* pdt;
        const char* line;  // a line that had its result without figures
    } pages_of[] = {
        {"wall_type", "DB008NUK.PDT", "F2 = Ls・c下 = 2.000 × 34.000 = 68.000 kN/m"},
        {"wall_type", "DB028NUK.PDT", "F2 = Ls・c下 = 2.000 × 34.000 = 68.000 kN/m"},
        {"wall_type", "DB007SEN.PDT", "q' = b / B'・q = "},
        {"tangent_circle", "DB006ORK.PDT", "q' = b / B'・q = "},
        {"tangent_circle", "DB006ORK.PDT", "P'1 = q' + S = "},
        {"block_type", "DB007SEN.PDT", "d = a − b・tan α = 3.000 − 0.000 × tan 30.000° = 3.000 m"},
    };
    for (const auto& p : pages_of) {
        SCOPED_TRACE(std::string(p.fixture) + " " + p.pdt);
        const auto lines = testing::printed_lines(pages(p.fixture, p.pdt));
        EXPECT_TRUE(testing::has_line(lines, p.line)) << p.line << "\n" << testing::listed(lines);
        int checked = 0, compared = 0, negatives = 0;
        EXPECT_EQ(testing::listed(testing::unfollowed_chains(lines, checked)), "");
        EXPECT_EQ(testing::listed(testing::unmatched_operators(lines, compared, negatives)), "");
        EXPECT_GE(checked, 3);
        EXPECT_GE(compared, 3);
        // q' and P'1 work out from the figures the line gives.
        for (const std::string& l : testing::formula_chains(lines)) {
            if (l.find("q' = b / B'・q = ") == std::string::npos &&
                l.find("P'1 = q' + S = ") == std::string::npos)
                continue;
            EXPECT_EQ(testing::figure_sides(l).size(), 2u) << l;
        }
    }
}

// An overburden sum with no term (nothing above the shear plane, no superstructure over the
// spread line's crossing, no soil beside the toe) says that nothing lies there instead of an
// empty list before "＝ 0.000"; a sum with terms lists them. In the wall-type example nothing
// of the superstructure lies above the short walls' shear plane: S = 0.
TEST_F(InternalForms, OverburdenSumsSayWhenNothingLiesAbove) {
    for (const auto& [name, dir] : folders()) {
        const auto names = list_print_data(dir->path());
        ASSERT_TRUE(names);
        for (const std::string& pdt : *names) {
            if (!internal_print_data(pdt) || pdt.find("NUK") != std::string::npos) continue;
            for (const std::string& l : testing::printed_lines(pages(name, pdt))) {
                const auto at = l.find("Σγ'・h：");
                if (at == std::string::npos) continue;
                const std::string rest = l.substr(at + std::string("Σγ'・h：").size());
                EXPECT_TRUE(rest.find("×") != std::string::npos || rest.starts_with("なし（"))
                    << name << " " << pdt << ": " << l;
            }
        }
    }
    const auto short_walls = testing::printed_lines(pages("wall_type", "DB007SEN.PDT"));
    EXPECT_TRUE(testing::has_line(short_walls, "Σγ'・h：なし（せん断面位置の上に上部工はない）"))
        << testing::listed(short_walls);
    EXPECT_TRUE(
        testing::has_line(short_walls, "= (330.000 + 0.000 + 42.000) × 2.000 / (2 × 6.000)"))
        << testing::listed(short_walls);
}

TEST_F(InternalForms, PagesToLookAt) {
    testing::save_pages(pages("block_type", "DB006TAN.PDT"), "forms_internal_toe_pressure", 1);
    // Shear: the block type's method page with its sketch, then the values of a level and of a
    // sloping top; the wall type's method page and sketch, the long walls, the short walls and
    // their sketch.
    testing::save_pages(pages("block_type", "DB007SEN.PDT"), "forms_internal_shear_block", 2);
    testing::save_pages({pages("block_sloped", "DB007SEN.PDT").at(1)},
                        "forms_internal_shear_sloped");
    testing::save_pages(pages("wall_type", "DB007SEN.PDT"), "forms_internal_shear_wall", 3);
    // Pull-out: the method page with its sketch and the slice table, the study of the slices.
    testing::save_pages(pages("wall_type", "DB008NUK.PDT"), "forms_internal_pull_out", 2);
    testing::save_pages(pages("tangent_circle", "DB006ORK.PDT"), "forms_internal_stress", 1);
}

}  // namespace
}  // namespace kostra::viewer
