// A tangent-circle design whose resultant stands beyond the middle of the base towards the heel
// (e < 0, taken as |e|) with a vertical wave component PhV = 20 kN/m under the L.W.L. wave crest,
// and a job name of 127 characters: the internal-stress page names the edge its ground reaction
// stands at, the eccentric study says truly what the ground-reaction check counts of PhV, and the
// input check list keeps the long name within the page. A block-type design whose heel triangle
// leaves the toe unloaded: the shear band beside the toe takes only the triangle's low end, and
// the ground-reaction page derives the triangle's arm from the heel, x' = B − x.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/judgement_table.h"
#include "common/text_file.h"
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

constexpr double kPhV = 20.0;

// 127 characters, 254 bytes: the longest job name the design files hold.
std::string long_job_name() {
    const std::string part = "西防波堤（第二工区）接円式改良";  // 15 characters
    std::string name;
    for (int i = 0; i < 8; ++i) name += part;
    return name + "設計業務委託報告書";  // 120 + 9 = 129: cut to 127 below
}

std::string first_chars(const std::string& utf8, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < utf8.size(); ++k) {
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
    return utf8.substr(0, i);
}

const std::string kJobName = first_chars(long_job_name(), 127);

// The vertical wave component at L.W.L. under the wave crest, where the resultant of the
// tangent-circle example stands 12.139 m from the toe of a 24 m base.
void heel_side_with_vertical_wave(design::DesignData& d, double phv) {
    d.ProjectName = kJobName;
    d.WaveForces[1][0][design::WaveForceSlot::VerticalComponent] = phv;
    d.WaveForces[1][0][design::WaveForceSlot::VerticalComponentPosition] = 10.0;
}

class HeelSide : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (int k = 0; k < 2; ++k) {
            dirs_[k] = std::make_unique<kostra::testing::TempFolder>();
            const double phv = k == 0 ? kPhV : 0.0;
            testing::run_variant(dirs_[k]->path(), "tangent_circle", [&](design::DesignData& d) {
                heel_side_with_vertical_wave(d, phv);
            });
            ASSERT_FALSE(HasFatalFailure());
        }
        // The eccentric study of the sandy bearing layer, confirmed as it opens.
        testing::confirm_chart_study(dir(), "tangent_circle", [](design::DesignData& d) {
            heel_side_with_vertical_wave(d, kPhV);
        });
    }
    static void TearDownTestSuite() {
        for (auto& d : dirs_) d.reset();
    }
    // The design with PhV, and the same design without it.
    static const fs::path& dir(int k = 0) { return dirs_[k]->path(); }
    static std::vector<std::string> lines(const std::string& pdt, int k = 0) {
        EXPECT_TRUE(fs::exists(dir(k) / pdt)) << pdt;
        return printed_lines(laid_out(dir(k), pdt));
    }

    static inline std::unique_ptr<kostra::testing::TempFolder> dirs_[2];
};

// The result of the formula chain that opens with the given symbols ("x = (M").
double result_of(const std::vector<std::string>& lines, const std::string& opening) {
    for (const std::string& chain : testing::formula_chains(lines)) {
        const auto b = chain.find_first_not_of(' ');
        if (b == std::string::npos || chain.compare(b, opening.size(), opening) != 0) continue;
        const auto v = testing::figure_sides(chain);
        if (!v.empty()) return v.back();
    }
    ADD_FAILURE() << "no " << opening << "\n" << listed(lines);
    return NAN;
}

// The figures of "e = B / 2 − x = 24.000 / 2 − 12.089": B and x.
std::pair<double, double> base_and_point(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        const auto p = l.find("e = B / 2 − x = ");
        if (p == std::string::npos) continue;
        double b = NAN, x = NAN;
        if (std::sscanf(l.c_str() + p + std::string("e = B / 2 − x = ").size(), "%lf / 2 − %lf", &b,
                        &x) == 2)
            return {b, x};
    }
    ADD_FAILURE() << "no e = B / 2 − x\n" << listed(lines);
    return {NAN, NAN};
}

// The internal-stress page's P1 is the ground reaction q1 of the edge nearer the resultant, here
// the heel (x from the toe above B / 2), the larger of the two edge values; the page says so and
// does not call it the toe's.
TEST_F(HeelSide, InternalStressNamesTheEdgeItsGroundReactionStandsAt) {
    for (const char* pair : {"10", "01"}) {  // L.W.L. crest with PhV, H.W.L. trough without
        SCOPED_TRACE(pair);
        const auto reaction = lines(std::string("DB") + pair + "4HAN.PDT");
        const auto [B, x] = base_and_point(reaction);
        ASSERT_GT(x, B / 2) << listed(reaction);
        const double q1 = result_of(reaction, "q1 = ");
        const double q2 = result_of(reaction, "q2 = ");
        ASSERT_GT(q1, q2);

        const auto stress = lines(std::string("DB") + pair + "6ORK.PDT");
        char want[96];
        std::snprintf(want, sizeof want, "P1  = %.3f kN/m²（", q1);
        EXPECT_TRUE(has_line(stress, want)) << want << "\n" << listed(stress);
        EXPECT_TRUE(has_line(stress, "合力に近い側の端の値, 両端の大きい方）")) << listed(stress);
        EXPECT_FALSE(has_line(stress, "端趾")) << listed(stress);
    }
}

// The eccentric study leaves PhV and its moment out of V and e. The ground-reaction check
// divides by a ΣV that holds PhV, while its Mr does not hold PhV's moment: the same design
// without PhV has a ΣV smaller by PhV and the same Mr. The study's page says exactly that.
TEST_F(HeelSide, EccentricStudySaysWhatTheGroundReactionCountsOfThePhV) {
    const auto with = lines("DB104HAN.PDT", 0);
    const auto without = lines("DB104HAN.PDT", 1);
    const double sum_v = result_of(with, "ΣV = ");
    EXPECT_NEAR(sum_v - result_of(without, "ΣV = "), kPhV, 1e-6);
    double mr[2] = {NAN, NAN};
    for (int k = 0; k < 2; ++k) {
        for (const std::string& l : k == 0 ? with : without) {
            const auto p = l.find("x = (Mr − Mo) / ΣV = (");
            if (p != std::string::npos) mr[k] = std::stod(l.substr(p + 26));
        }
    }
    EXPECT_EQ(mr[0], mr[1]) << listed(with) << listed(without);

    const auto study = lines("DB105SHK.PDT");
    EXPECT_TRUE(
        has_line(study, "V, e は波力の鉛直成分 PhV = 20.000 kN/m とそのモーメントを含まない"))
        << listed(study);
    EXPECT_TRUE(has_line(
        study, "（地盤反力の検討では ΣV は PhV を含むが, そのモーメントは Mr に含まない）"))
        << listed(study);
    EXPECT_FALSE(has_line(study, "e は含む")) << listed(study);
    // The study's V is the ground reaction's ΣV less PhV.
    for (const std::string& l : study) {
        const auto p = l.find("V                     = ");
        if (p != std::string::npos && l.find("鉛直力") != std::string::npos) {
            EXPECT_NEAR(sum_v - std::stod(l.substr(p + 24)), kPhV, 1e-6) << l;
        }
    }
}

// The job name of 127 characters runs on under its label on the input check list, whole and
// within the right margin.
TEST_F(HeelSide, CheckListKeepsALongJobNameWithinThePage) {
    const auto pages = laid_out(dir(), "DB0000CK.PDT");
    std::string name;
    bool in_name = false;
    for (const Page& p : pages) {
        for (const PageText& t : testing::record(p).texts) {
            const std::string s = testing::joined(t);
            EXPECT_LE(t.x + cell_width(s) * t.cell, p.width() - 99.0) << s;
            if (s.starts_with("    業務名称：")) {
                in_name = true;
                name = s.substr(std::string("    業務名称：").size());
            } else if (in_name && s.starts_with(std::string(14, ' '))) {
                name += s.substr(14);
            } else {
                in_name = false;
            }
        }
    }
    EXPECT_EQ(name, kJobName);
}

// The block-type and wall-type examples under the |e| rule with a load on the improved body's top
// 0.5 m from the heel (the base from x = 0, the toe under the wave crest at its other end). At
// H.W.L., wave crest:
// Block type, 3500 kN/m more:
//   ΣV = 3731.072 + 3500 = 7231.072, Mr = 50378.061 + 3500 × 19.5 = 118628.061, Mo = 19108.482
//   x = 99519.579 / 7231.072 = 13.763 from the toe, e = 10 − 13.763 = −3.763: |e| > B/6 = 3.333,
//   the triangle on the heel over B' = 3 × (20 − 13.763) = 18.711, q1 = 2 × 7231.072 / 18.711
//   = 772.922, nothing over the 1.289 m beside the toe. The shear band beside the toe, d = 3.000,
//   reaches l = 1.711 m into the triangle's low end:
//   qd = 772.922 × 1.711 / 18.711 = 70.679, R = (0 + 70.679) / 2 × 1.711 = 60.466,
//   τ = (60.466 − 279.000 − 0) / 12 = −18.211 (from q1 at the toe it was
//   R = (772.922 + 648.996) / 2 × 3 = 2132.877, τ = 154.490).
// Block type, 5000 kN/m more: x = (147878.061 − 19108.482) / 8731.072 = 14.748, the triangle
//   over B' = 3 × 5.252 = 15.756, q1 = 2 × 8731.072 / 15.756 = 1108.285; nothing over the
//   4.244 m beside the toe, wider than the band: l = 3 − 4.244 = −1.244, R = 0,
//   τ = (0 − 279) / 12 = −23.250 (from q1 at the toe R = (1108.285 + 897.263) / 2 × 3 = 3008.322).
// Wall type, 3000 kN/m more, rl = 4 / 6 = 0.667:
//   x = (126913.416 − 23937.880) / (6585.341 + 540.459) = 14.451, e = 11 − 14.451 = −3.451,
//   |e| ≦ B/6 = 3.667: the trapezoid, q1 = 6585.341 / (22 × 0.667) × (1 + 6 × 3.451 / 22)
//   = 871.156 at the heel, q2 = 26.396 at the toe. The band d = 5.000 = l:
//   qd = 26.396 + 844.760 × 5 / 22 = 218.387, R = (26.396 + 218.387) / 2 × 5 × 0.667 = 408.176,
//   τ1 = (408.176 − 349.154 + 350.175) / 12.003 = 34.091 (from q1 at the toe R = 2585.160).
// The band beside the heel is checked too (q1 on it), as the trough locates its band beside its
// toe (the check point 5 m from the body's left edge, on the top: d = 5.000, H = 12), q1 at its
// outer edge:
//   block 3500: qd = 772.922 × (18.711 − 5) / 18.711 = 566.380, R = (772.922 + 566.380) / 2 × 5
//     = 3348.255, W = 5 × 6 × 8 + 5 × 6 × 7.5 = 465.000, Fp = 0:
//     τ' = (3348.255 − 465) / 12 = 240.271, governs, passes 300;
//   block 5000: qd = 1108.285 × 10.756 / 15.756 = 756.582, R = 1864.867 / 2 × 5 = 4662.168,
//     τ' = (4662.168 − 465) / 12 = 349.764 > 300: OUT (the toe band alone had passed);
//   wall 3000: qd = 26.396 + 844.760 × 17 / 22 = 679.165, R = 1550.321 / 2 × 5 × 0.667
//     = 2585.160, W = 349.154 as beside the toe, the trough's Fp = −350.175 on the heel's face:
//     τ1' = (2585.160 − 349.154 + 350.175) / 12.003 = 215.461, governs, passes.
TEST(HeelSideShear, TheBandBesideTheToeTakesTheLowEndOfTheHeelReaction) {
    const struct {
        const char* example;
        double load;
        double q1;
        double tau;  // the pair's: τ of the block type, τ1 of the long walls, the larger band's
        int fails;
        std::vector<const char*> lines;
        std::vector<const char*> reaction = {};  // the ground-reaction page
    } designs[] = {
        {"block_type",
         3500.0,
         772.922,
         240.271,
         0,
         {"(2) せん断面から端趾までの地盤反力（q1 は踵側）",
          "      l = d − (B − B') = 3.000 − (20.000 − 18.711) = 1.711 m",
          "      qd = q2 + (q1 − q2)・l / B",
          "         = 0.000 + (772.922 − 0.000) × 1.711 / 18.711 = 70.679 kN/m²",
          "      R = (q2 + qd) / 2・l = (0.000 + 70.679) / 2 × 1.711 = 60.466 kN/m",
          "        = −18.211 kN/m²    |τ| = 18.211 kN/m²  ＜ τa = 300.000 kN/m²    Ｏ.Ｋ.",
          "         = 0.000 + (772.922 − 0.000) × (18.711 − 5.000) / 18.711 = 566.380 kN/m²",
          "      R = (q1 + qd) / 2・d = (772.922 + 566.380) / 2 × 5.000 = 3348.255 kN/m",
          "      踵側の帯    τ' = 240.271 kN/㎡"},
         // The triangle on the heel: x' = 20 − 13.763 = 6.237, q1 = 2 × 7231.072 / 18.711.
         {"      x' = B − x = 20.000 − 13.763 = 6.237 m",
          "      q1 = 2ΣV / (3x') = 2 × 7231.072 / (3 × 6.237)",
          "      載荷幅  B' = 3x' = 18.711 m",
          "  x：つま先から合力の作用位置までの距離  x'：q1 側の端（かかと）から合力の作用位置までの"
          "距離（m）"}},
        {"block_type",
         5000.0,
         1108.285,
         349.764,
         1,
         {"(2) せん断面から端趾までの地盤反力（q1 は踵側、せん断面から端趾までは載荷幅の外）",
          "      l = d − (B − B') = 3.000 − (20.000 − 15.756) = −1.244 m",
          "      l ≦ 0：せん断面から端趾までに地盤反力は働かない    qd = 0.000 kN/m²    R = 0.000 "
          "kN/m",
          "      τ = (R − W − Fp) / H = (0.000 − 279.000 − 0.000) / 12.000",
          "      R = (q1 + qd) / 2・d = (1108.285 + 756.582) / 2 × 5.000 = 4662.168 kN/m",
          "      τ' = (R − W − Fp) / H = (4662.168 − 465.000 − 0.000) / 12.000"},
         // x' = 20 − 14.748 = 5.252, q1 = 2 × 8731.072 / 15.756 = 1108.285.
         {"      x' = B − x = 20.000 − 14.748 = 5.252 m",
          "      q1 = 2ΣV / (3x') = 2 × 8731.072 / (3 × 5.252)",
          "      載荷幅  B' = 3x' = 15.756 m"}},
        {"wall_type",
         3000.0,
         871.156,
         215.461,
         0,
         {"(2) せん断面から端趾までの地盤反力（長壁の割合、q1 は踵側）",
          "      l = d − (B − B') = 5.000 − (22.000 − 22.000) = 5.000 m",
          "         = 26.396 + (871.156 − 26.396) × 5.000 / 22.000 = 218.387 kN/m²",
          "      R = (q2 + qd) / 2・l・rl",
          "        = (26.396 + 218.387) / 2 × 5.000 × 0.667 = 408.176 kN/m",
          "         = 34.091 kN/m²  ＜ τa = 300.000 kN/m²    Ｏ.Ｋ.",
          "        = (871.156 + 679.165) / 2 × 5.000 × 0.667 = 2585.160 kN/m",
          "      τ1' = (R − W − Fp) / H = (2585.160 − 349.154 − (−350.175)) / 12.003",
          "         = 215.461 kN/m²  ＜ τa = 300.000 kN/m²    Ｏ.Ｋ."}},
    };
    const FormLibrary library(testing::kInstalledForms);
    for (const auto& k : designs) {
        SCOPED_TRACE(k.example);
        kostra::testing::TempFolder dir;
        testing::run_variant(dir.path(), k.example, [&](design::DesignData& d) {
            d.NegEccentricRule = 1;
            d.ExternalForces[0][0] = {"上載荷重", k.load, 0.0, 0.5, -10.0};
            d.PageOption1 = 1;
        });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(testing::joined_faults(testing::audit_fixed_forms(
                      dir.path(), [](const std::string&) { return true; }, library)),
                  "");
        const auto reaction_pages = laid_out(dir.path(), "DB004HAN.PDT");
        testing::save_pages(reaction_pages, std::string("forms_heel_reaction_") + k.example, 2);
        const auto reaction = printed_lines(reaction_pages);
        const auto [B, x] = base_and_point(reaction);
        EXPECT_GT(x, B / 2) << listed(reaction);
        EXPECT_NEAR(result_of(reaction, "q1 = "), k.q1, 1e-9) << listed(reaction);
        for (const char* want : k.reaction)
            EXPECT_TRUE(has_line(reaction, want)) << want << "\n" << listed(reaction);
        int worked = 0;
        EXPECT_EQ(listed(testing::unfollowed_chains(reaction, worked)), "");

        const auto shear_pages = laid_out(dir.path(), "DB007SEN.PDT");
        testing::save_pages(shear_pages, std::string("forms_heel_shear_") + k.example, 2);
        // The sketch draws q1 on the heel too.
        const auto shear_data = read_file(dir.path() / "DB007SEN.PDT");
        ASSERT_TRUE(shear_data);
        EXPECT_NE(shear_data->find(std::string(k.example) == "wall_type" ? "JJ_SEH11.PZK"
                                                                         : "JJ_SEH01.PZK"),
                  std::string::npos);
        const auto shear = printed_lines(shear_pages);
        for (const char* want : k.lines)
            EXPECT_TRUE(has_line(shear, want)) << want << "\n" << listed(shear);
        EXPECT_TRUE(has_line(shear,
                             "  q1, q2：合力に近い側の端, 他端の地盤反力  qd：せん断面位置の"
                             "地盤反力（以上 kN/m²）"))
            << listed(shear);
        // The band beside the toe never takes the toe's formula; the band beside the heel does,
        // q1 standing at its outer edge.
        for (const std::string& l : shear) {
            if (l.find("踵側の帯（q1 が踵側にあるため") != std::string::npos) break;
            EXPECT_EQ(l.find("(B' − d)"), std::string::npos) << "the toe's formula: " << l;
        }
        int checked = 0, compared = 0, negatives = 0;
        EXPECT_EQ(listed(testing::unfollowed_chains(shear, checked)), "");
        EXPECT_EQ(listed(testing::unmatched_operators(shear, compared, negatives)), "");
        EXPECT_GE(checked, 2);

        // The toe-pressure page takes the same q1, named alike.
        const auto toe = printed_lines(laid_out(dir.path(), "DB006TAN.PDT"));
        char p[48];
        std::snprintf(p, sizeof p, "      P = %.3f kN/m²", k.q1);
        EXPECT_TRUE(has_line(toe, p)) << p << "\n" << listed(toe);
        EXPECT_TRUE(
            has_line(toe, "(1) 改良体底面の地盤反力（q1：合力に近い側の端の値, 両端の大きい方）"))
            << listed(toe);

        const auto anz = read_file(dir.path() / "CAL_ANZ.DAT");
        ASSERT_TRUE(anz);
        JudgementTable j;
        std::string error;
        ASSERT_TRUE(parse_judgement_text(*anz, j, error)) << error;
        EXPECT_DOUBLE_EQ(j.computed[0][0][kItemShearStress], k.tau);
        EXPECT_EQ(j.out_flag[0][0][kFlagShearStress], k.fails);
    }
}

TEST_F(HeelSide, PagesToLookAt) {
    testing::save_pages(laid_out(dir(), "DB106ORK.PDT"), "forms_heel_internal_stress", 1);
    testing::save_pages(laid_out(dir(), "DB105SHK.PDT"), "forms_heel_eccentric", 1);
    testing::save_pages(laid_out(dir(), "DB0000CK.PDT"), "forms_heel_check_list", 1);
}

}  // namespace
}  // namespace kostra::viewer
