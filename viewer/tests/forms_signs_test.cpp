// Formula lines with negative quantities, followed with a calculator: a block-type design with
// clayey backfill on both sides (side adhesion, the passive one negative), an upward and
// seaward other external force and a wave with a vertical component PhV. Every formula line
// written in symbols and then in figures keeps the operators of its symbols, each figure
// standing with its own sign, and its figures give its result; the eccentric study names the
// PhV it leaves out.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/judgement_table.h"
#include "common/text_file.h"
#include "viewer/form_library.h"
#include "viewer/tests/chart_study_run.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using testing::has_line;
using testing::laid_out;
using testing::listed;
using testing::printed_lines;

// The block-type example with clayey backfill on both sides (cohesion 15 kN/m² on the sea
// side, 20 kN/m² on the harbour side, at every depth), a bollard pull of 12 kN/m toward the
// sea lifting 5 kN/m (in the wave and the seismic group) and, at H.W.L. under the wave crest, a
// vertical wave component PhV = 20 kN/m at x = 10 m.
void signed_loads(design::DesignData& d) {
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < 2; ++i) {
            design::SoilLayerRow& r = d.SoilRows[s][i];
            r.Kind = 1;
            r.FrictionAngle = 0.0;
            r.Cohesion = s == 0 ? 15.0 : 20.0;
            r.CohesionGrad = 0.0;
        }
    }
    for (int g = 0; g < 2; ++g) d.ExternalForces[g][0] = {"係船柱けん引力", -5.0, -12.0, 12.0, 4.0};
    d.PageOption1 = 1;
    d.PageOption2 = 1;
    d.WaveForces[0][0][design::WaveForceSlot::VerticalComponent] = 20.0;
    d.WaveForces[0][0][design::WaveForceSlot::VerticalComponentPosition] = 10.0;
}

class SignedFormulas : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<kostra::testing::TempFolder>();
        testing::run_variant(dir(), "block_type", signed_loads);
        ASSERT_FALSE(HasFatalFailure());
        // The eccentric study of the sandy bearing layer, confirmed as it opens.
        testing::confirm_chart_study(dir(), "block_type", signed_loads);
    }
    static void TearDownTestSuite() { dir_.reset(); }
    static const fs::path& dir() { return dir_->path(); }
    static std::vector<std::string> lines(const std::string& pdt) {
        EXPECT_TRUE(fs::exists(dir() / pdt)) << pdt;
        return printed_lines(laid_out(dir(), pdt));
    }

    static inline std::unique_ptr<kostra::testing::TempFolder> dir_;
};

// The figure a page prints after a text, e.g. the value after "τ = (R − W − Fp) / H = (".
double figure_after(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines) {
        const auto p = l.find(text);
        if (p != std::string::npos) return std::stod(l.substr(p + text.size()));
    }
    ADD_FAILURE() << "no " << text << "\n" << listed(lines);
    return NAN;
}

// The shear page of H.W.L., wave crest: the toe is on the harbour side, whose clay holds the
// body back with an upward adhesion Fp < 0. The figures stand where the symbols stand,
// "R − W − Fp = … − … − (−…)", and give the τ the check judged.
TEST_F(SignedFormulas, ShearPageSubtractsTheNegativeAdhesionAsWritten) {
    const auto shear = lines("DB007SEN.PDT");
    std::string tau_line;
    for (const std::string& l : testing::formula_chains(shear)) {
        if (l.find("τ = (R − W − Fp) / H = (") != std::string::npos) tau_line = l;
    }
    ASSERT_FALSE(tau_line.empty()) << listed(shear);
    // "(R − W − (−Fp)) / H": the adhesion in brackets with its minus.
    const auto open = tau_line.find("/ H = (") + 7;
    double R = 0, W = 0, Fp = 0, H = 0;
    char after[64] = {};
    ASSERT_EQ(std::sscanf(tau_line.c_str() + open, "%lf − %lf − (−%lf)) / %lf %63s", &R, &W, &Fp,
                          &H, after),
              5)
        << tau_line;
    EXPECT_GT(Fp, 0.0) << "the passive adhesion is negative: " << tau_line;
    JudgementTable j;
    std::string error;
    const auto bytes = read_file(dir() / "CAL_ANZ.DAT");
    ASSERT_TRUE(bytes && parse_judgement_text(*bytes, j, error)) << error;
    const double judged = j.computed[0][0][kItemShearStress];
    EXPECT_NEAR((R - W + Fp) / H, judged, 0.0006) << tau_line;
    EXPECT_NE(tau_line.find("= " +
                            [&] {
                                char b[32];
                                std::snprintf(b, sizeof b, "%.3f", judged);
                                return std::string(b);
                            }() +
                            " kN/m²"),
              std::string::npos)
        << tau_line;
    // The method text and the legend say why Fp is negative and what its subtraction does.
    EXPECT_TRUE(
        has_line(shear, "F p は受働側の土が改良体を押し上げる向きに働くため負の値であり、") ||
        has_line(shear, "Fp は受働側の土が改良体を押し上げる向きに働くため負の値であり、"))
        << listed(shear);
    EXPECT_TRUE(has_line(shear, "Fp：受働側の側面付着力（上向きに働くため負の値")) << listed(shear);
}

// Every check page of H.W.L. in the four load cases: sliding, overturning, ground reaction and
// shear. Each formula side in symbols has, in its figures, the same operators in the same order,
// and every chain of figures works out; negative figures appear (the passive adhesion, the
// other force), each in brackets, and no bracketed or signed zero is left over.
TEST_F(SignedFormulas, CheckPagesKeepTheOperatorsOfTheirSymbols) {
    int compared = 0, negatives = 0, checked = 0;
    for (int c = 0; c < 4; ++c) {
        for (const char* kind : {"2KAT", "3TEN", "4HAN", "7SEN"}) {
            const std::string pdt = "DB0" + std::to_string(c) + kind + ".PDT";
            SCOPED_TRACE(pdt);
            const auto l = lines(pdt);
            EXPECT_EQ(listed(testing::unmatched_operators(l, compared, negatives)), "");
            EXPECT_EQ(listed(testing::unfollowed_chains(l, checked)), "");
            for (const std::string& s : l) {
                for (const char* artefact :
                     {"(0.000)", "(−0.000)", "(-0.000)", "+ -", "- -", "+-", "--", "+ (0", "− (0"})
                    EXPECT_EQ(s.find(artefact), std::string::npos) << artefact << ": " << s;
            }
        }
    }
    // Sliding, overturning and ground reaction of four cases and the shear of the two cases whose
    // toe it studies at least.
    EXPECT_GE(compared, 4 * 8);
    EXPECT_GE(negatives, 8);
    EXPECT_GE(checked, 4 * 8);
}

// The seismic sliding page toward the harbour reads its horizontal sum as the factor uses it:
// the seaward other force PSA stands with its own sign after the "+" of its symbol.
TEST_F(SignedFormulas, SeismicSlidingSumsTheSeawardForceWithItsSign) {
    bool seen = false;
    std::string all;
    for (const char* pdt : {"DB022KAT.PDT", "DB032KAT.PDT"}) {
        const auto l = lines(pdt);
        all += listed(l);
        for (const std::string& chain : testing::formula_chains(l)) {
            if (chain.find("F = (PP + R) / (PA + PSA + Pdw + HK)") == std::string::npos) continue;
            seen |= chain.find(" + (−12.000) + ") != std::string::npos ||
                    chain.find(" + 12.000 + ") != std::string::npos;
            EXPECT_EQ(chain.find(" -"), std::string::npos) << chain;
        }
    }
    EXPECT_TRUE(seen) << all;
}

// The eccentric study leaves PhV out of V and e; its page says so with the value, so that
// its V and the ground reaction's ΣV can be reconciled: ΣV − V = PhV.
TEST_F(SignedFormulas, EccentricStudyNamesTheVerticalWaveItLeavesOut) {
    const auto study = lines("DB005SHK.PDT");
    EXPECT_TRUE(
        has_line(study, "V, e は波力の鉛直成分 PhV = 20.000 kN/m とそのモーメントを含まない"))
        << listed(study);
    const double V = figure_after(study, "V                     = ");
    const auto reaction = lines("DB004HAN.PDT");
    double sum_v = NAN;
    for (const std::string& chain : testing::formula_chains(reaction)) {
        if (chain.find_first_not_of(' ') != chain.find("ΣV = ")) continue;
        const auto v = testing::figure_sides(chain);
        if (!v.empty()) sum_v = v.back();
    }
    EXPECT_NEAR(sum_v - V, 20.0, 1e-6) << listed(study) << listed(reaction);
    // The trough has no vertical component: no note.
    const auto trough = lines("DB015SHK.PDT");
    EXPECT_FALSE(has_line(trough, "波力の鉛直成分")) << listed(trough);
}

// The earth-pressure diagram's notation sketch carries symbols only: no "pa=" or "pp=" without
// its value, no legend for numbers the sketch does not hold; the case's diagram carries the values.
TEST_F(SignedFormulas, DiagramSketchHasNoEmptyValueSlots) {
    for (const char* pdt : {"DB001DAT.PDT", "DB021DAT.PDT"}) {
        const auto l = lines(pdt);
        int values = 0;
        for (const std::string& s : l) {
            for (const char* slot : {"pa=", "pp="}) {
                for (auto p = s.find(slot); p != std::string::npos; p = s.find(slot, p + 1)) {
                    const auto v = s.find_first_not_of(' ', p + 3);
                    const bool figure =
                        v != std::string::npos &&
                        (std::isdigit(static_cast<unsigned char>(s[v])) || s[v] == '-');
                    EXPECT_TRUE(figure) << pdt << ": " << s;
                    values += figure;
                }
            }
            EXPECT_EQ(s.find("右端の数値"), std::string::npos) << pdt << ": " << s;
        }
        EXPECT_GE(values, 4) << pdt;  // the diagram's labels, with their values
        EXPECT_TRUE(has_line(l, "下の図は記号の説明図で値は記さない。")) << pdt;
    }
}

// The same reading on every check page of the three examples: wall type (adhesion of its clay on
// both sides, the long and short walls), tangent circle (other forces, the absolute
// eccentricity) and block type.
TEST(SignedExamples, EveryCheckPageKeepsTheOperatorsOfItsSymbols) {
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        kostra::testing::TempFolder dir;
        testing::run_example(dir.path(), example);
        ASSERT_FALSE(HasFatalFailure()) << example;
        const auto names = list_print_data(dir.path());
        ASSERT_TRUE(names);
        int pages = 0, compared = 0, negatives = 0, checked = 0;
        for (const std::string& pdt : *names) {
            if (pdt.size() != 12 || pdt.substr(4) == "0BLK.PDT" || pdt.substr(5) == "DAT.PDT")
                continue;
            SCOPED_TRACE(std::string(example) + " " + pdt);
            const auto l = printed_lines(laid_out(dir.path(), pdt));
            ++pages;
            EXPECT_EQ(listed(testing::unmatched_operators(l, compared, negatives)), "");
            EXPECT_EQ(listed(testing::unfollowed_chains(l, checked)), "");
        }
        EXPECT_GE(pages, 8) << example;
        EXPECT_GE(compared, 8 * 3) << example;
    }
}

// Pictures of the pages this design reaches, to look at as the engineer who signs them.
TEST_F(SignedFormulas, PagesToLookAt) {
    const struct {
        const char* pdt;
        const char* stem;
        std::size_t pages;
    } shots[] = {
        {"DB007SEN.PDT", "forms_signs_shear", 2},
        {"DB022KAT.PDT", "forms_signs_sliding_seismic", 1},
        {"DB002KAT.PDT", "forms_signs_sliding_wave", 1},
        {"DB003TEN.PDT", "forms_signs_overturning_wave", 1},
        {"DB023TEN.PDT", "forms_signs_overturning_seismic", 1},
        {"DB004HAN.PDT", "forms_signs_reaction_wave", 2},
        {"DB024HAN.PDT", "forms_signs_reaction_seismic", 2},
        {"DB005SHK.PDT", "forms_signs_eccentric", 1},
        {"DB001DAT.PDT", "forms_signs_load_report", 12},
    };
    for (const auto& s : shots) {
        const auto pages = laid_out(dir(), s.pdt);
        ASSERT_FALSE(pages.empty()) << s.pdt;
        testing::save_pages(pages, s.stem, s.pages);
    }
}

// A value as a term of a formula line: its own sign or the opposite one, a negative figure in
// brackets with the minus of the formulas, a zero without a sign, an operator written after the
// figure kept after it, anything else as it is.
TEST(SignedTerm, FigureWithItsSign) {
    struct Case {
        const char* value;
        SlotSign sign;
        const char* shown;
    };
    const Case cases[] = {
        {"-   288.000", SlotSign::Own, "(−288.000)"},
        {"+    12.000", SlotSign::Own, "12.000"},
        {"  -3.400", SlotSign::Own, "(−3.400)"},
        {" 300.000", SlotSign::Opposite, "(−300.000)"},
        {"-300.000", SlotSign::Opposite, "300.000"},
        {"  -0.000", SlotSign::Opposite, "0.000"},
        {"-0.000", SlotSign::Own, "0.000"},
        {"+   0.000", SlotSign::Opposite, "0.000"},
        {"   5.000-", SlotSign::Own, "5.000 −"},
        {"  -5.000+", SlotSign::Own, "(−5.000) +"},
        {"-5.000", SlotSign::AsIs, "-5.000"},
        {"ＯＵＴ", SlotSign::Own, "ＯＵＴ"},
        {"1.2e3", SlotSign::Own, "1.2e3"},
        {"", SlotSign::Own, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(signed_term(k.value, k.sign), k.shown) << k.value;
}

// A formula text the print data compose, written as the formula lines of the seismic pages.
TEST(SignedTerm, ComposedFormulaInTheStyleOfTheFormulaLines) {
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {
        {"4106.400+44.672+(-30.000)-420.000+0.000)xtan34.00ﾟ",
         "4106.400 + 44.672 + (−30.000) − 420.000 + 0.000) × tan34.00°"},
        {"38817.600+893.440-4620.000", "38817.600 + 893.440 − 4620.000"},
        {"100.000+(-3.400))x0.60", "100.000 + (−3.400)) × 0.60"},
        {" 9.000x 5.000+10.000x 7.000 ＝  115.000kN/㎡",
         " 9.000 × 5.000 + 10.000 × 7.000 ＝  115.000kN/㎡"},
        {"-5.000+1.000", "-5.000 + 1.000"},
        {"1/2x", "1/2 ×"},
        // Operators between symbols; a result's own sign after "=" stays as the fields print it.
        {"x = (M$Sr$Z - M$So$Z) / ΣV", "x = (M$Sr$Z − M$So$Z) / ΣV"},
        {"ΣV = W + P$SSV$Z - P$Su$Z = -5.000", "ΣV = W + P$SSV$Z − P$Su$Z = -5.000"},
        {"= 4015.341 + (-350.175) + 0.000 - 70.000", "= 4015.341 + (−350.175) + 0.000 − 70.000"},
        {" 5.000x   ", " 5.000 ×"},
        {"なし", "なし"},
    };
    for (const auto& c : cases) EXPECT_EQ(formula_style(c.value), c.shown) << c.value;
    EXPECT_EQ(signed_term("1.000-2.000", SlotSign::Formula), "1.000 − 2.000");
}

TEST(SignedTerm, SlotsReadAndLaidOut) {
    const auto def = parse_form_definition("t.form",
                                           "form T_SIGN.PFM\nfields 01 02\n---\n"
                                           "x = {01} − {02:∓} + {=01:±}  {01:∓x}\n");
    const auto* d = std::get_if<FormDefinition>(&def);
    ASSERT_TRUE(d);
    const FormText& t = d->lines.at(0).text;
    std::vector<SlotSign> signs;
    for (const FormPiece& p : t)
        if (p.field >= 0) signs.push_back(p.sign);
    // "{01:∓x}" is no slot: it stays as literal text.
    EXPECT_EQ(signs, (std::vector<SlotSign>{SlotSign::AsIs, SlotSign::Opposite, SlotSign::Own}));
}

}  // namespace
}  // namespace kostra::viewer
