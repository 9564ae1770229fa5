// The shear pages of designs whose figure lines take the rule's other branches: a band wider
// than the loaded width (d > B: qd = q2, R over B), and q1 on the heel with the band beside the
// heel checked too. Every "figures = result" line of every shear page of every pair works out
// from the figures the page prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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

struct Design {
    const char* what;
    const char* example;
    design::ExternalForce force;     // the one other force of the wave cases
    int rule;                        // NegEccentricRule
    std::vector<const char*> lines;  // of the H.W.L. wave crest's page
};

// Block type, 1050 kN/m pushing towards the toe on the crown's face, 27 m above the toe: x = 0.783,
// the triangle over B = 2.349 < d = 3.000, q1 = 3176.732: qd = q2 = 0, R = (3176.732 + 0) / 2
// × 2.349 = 3731.072 (= ΣV), τ = (3731.072 − 144 − 135 − 0) / 12 = 287.673. Wall type, 1150 kN/m: B
// = 2.892 < d = 5.000, q1 = 3717.375, rl = 0.667: R = 3717.375 / 2 × 2.892 × 0.667 = 3585.341. The
// heel designs of the chain test: block type 3500 kN/m and wall type 3000 kN/m on the improved top
// at x 0.5 under the |e| rule, q1 on the heel; the heel band's figures follow the toe's formula.
const std::vector<Design>& designs() {
    static const std::vector<Design> all = {
        {"block type, d > B",
         "block_type",
         {"水平力", 0, 1050, 5, 5},
         0,
         {"      d > B'：qd = q2 = 0.000 kN/m²",
          "      R = (q1 + q2) / 2・B' = (3176.732 + 0.000) / 2 × 2.349 = 3731.072 kN/m"}},
        {"wall type, d > B",
         "wall_type",
         {"水平力", 0, 1150, 5, 5},
         0,
         {"      d > B'：qd = q2 = 0.000 kN/m²", "      R = (q1 + q2) / 2・B'・rl",
          "        = (3717.375 + 0.000) / 2 × 2.892 × 0.667 = 3585.341 kN/m"}},
        {"block type, q1 on the heel", "block_type", {"上載荷重", 3500, 0, 0.5, -10}, 1, {}},
        {"wall type, q1 on the heel", "wall_type", {"上載荷重", 3000, 0, 0.5, -10}, 1, {}},
    };
    return all;
}

TEST(ShearBandLines, EveryFigureLineOfEveryShearPageWorksOut) {
    const FormLibrary library(testing::kInstalledForms);
    for (const Design& k : designs()) {
        SCOPED_TRACE(k.what);
        kostra::testing::TempFolder dir;
        testing::run_variant(dir.path(), k.example, [&](design::DesignData& d) {
            d.NegEccentricRule = k.rule;
            d.ExternalForces[0][0] = k.force;
            d.PageOption1 = 1;
        });
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(testing::joined_faults(testing::audit_fixed_forms(
                      dir.path(), [](const std::string&) { return true; }, library)),
                  "");
        int pages = 0, checked = 0, compared = 0, negatives = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with("7SEN.PDT")) continue;
            SCOPED_TRACE(name);
            ++pages;
            const auto lines = printed_lines(laid_out(dir.path(), name));
            EXPECT_EQ(listed(testing::unfollowed_chains(lines, checked)), "");
            EXPECT_EQ(listed(testing::unmatched_operators(lines, compared, negatives)), "");
            // The figures of the linear fall never stand where the band is wider than B.
            if (name == "DB007SEN.PDT") {
                for (const char* want : k.lines)
                    EXPECT_TRUE(has_line(lines, want)) << want << "\n" << listed(lines);
                if (!k.lines.empty()) {
                    for (const std::string& l : lines)
                        EXPECT_EQ(l.find("(B' − d) / B'"), std::string::npos) << l;
                }
                if (k.rule == 1) {
                    testing::save_pages(laid_out(dir.path(), name),
                                        std::string("shear_heel_band_") + k.example, 4);
                    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
                        return l.find("の帯が支配する") != std::string::npos;
                    })) << listed(lines);
                }
            }
        }
        EXPECT_GT(pages, 0);
        EXPECT_GE(checked, pages * 2);
    }
}

// The check point of H.W.L.'s wave crest moved up to the wall body's crest, y = 5: the spread
// line meets the top beyond the body, nothing is sheared off. The printed summary's row says so,
// with no relation sign and no OUT; the trough (column B) keeps its figure.
TEST(ShearBandLines, TheSummaryRowOfABandOutsideTheSpreadSaysSo) {
    kostra::testing::TempFolder dir;
    testing::run_variant(dir.path(), "block_type", [](design::DesignData& d) {
        d.BodyReactions[0][0][design::BodyReactionSlot::CheckPointY] = 5;
    });
    ASSERT_FALSE(HasFatalFailure());
    const auto rows = testing::text_rows(laid_out(dir.path(), "DBMCALAS.PDT"));
    const std::string want = "せん断 せん断応力度 / 許容応力度 kN/m² なし 300 47.731 ＜ 300";
    EXPECT_NE(std::find(rows.begin(), rows.end(), want), rows.end()) << listed(rows);
    testing::save_pages(laid_out(dir.path(), "DBMCALAS.PDT"), "shear_no_band_summary", 1);
    testing::save_pages(laid_out(dir.path(), "DB007SEN.PDT"), "shear_no_band_page", 2);
}

}  // namespace
}  // namespace kostra::viewer
