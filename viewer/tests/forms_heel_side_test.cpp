// A tangent-circle design whose resultant stands beyond the middle of the base towards the heel
// (e < 0, taken as |e|) with a vertical wave component PhV = 20 kN/m under the L.W.L. wave crest,
// and a job name of 127 characters: the internal-stress page names the edge its ground reaction
// stands at, the eccentric study says truly what the ground-reaction check counts of PhV, and the
// input check list keeps the long name within the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

TEST_F(HeelSide, PagesToLookAt) {
    testing::save_pages(laid_out(dir(), "DB106ORK.PDT"), "forms_heel_internal_stress", 1);
    testing::save_pages(laid_out(dir(), "DB105SHK.PDT"), "forms_heel_eccentric", 1);
    testing::save_pages(laid_out(dir(), "DB0000CK.PDT"), "forms_heel_check_list", 1);
}

}  // namespace
}  // namespace kostra::viewer
