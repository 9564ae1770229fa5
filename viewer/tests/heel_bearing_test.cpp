// The tangent-circle example under the |e| rule: at L.W.L. under the wave crest its resultant
// lies beyond the middle towards the heel (the sea side, which pushes), so q1 stands at the heel,
// and its two sides are embedded unequally. The ground-reaction page names the heel as the edge of
// q1; the bearing page works out the capacity with the overburden of each edge, by hand from the
// soil rows of the design, and takes the smaller, as CAL_ANZ.DAT records it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/judgement_table.h"
#include "common/text_file.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/hand_calculator.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/condition_input.h"
#include "workcommon/result_file.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

using testing::fixed3;
using testing::has_line;
using testing::laid_out;
using testing::listed;
using testing::printed_lines;

double thousandth(double v) {
    return std::round(v * 1000) / 1000;
}

// q' = Σ γ'·h over the layers of one side, each term to the thousandth.
double overburden(const ConditionInput& c, int side) {
    double q = 0;
    const int n = stability_layer_count(c, side);
    for (int i = 0; i < n; ++i) {
        const auto& r = c.SoilRows[side];
        q += thousandth(r[i].UnitWeightSubmerged * (r[i].TopLevel - r[i + 1].TopLevel));
    }
    return q;
}

TEST(HeelBearing, TheBearingTakesTheSmallerCapacityOfTheHeelAndTheToe) {
    kostra::testing::TempFolder dir;
    testing::run_example(dir.path(), "tangent_circle");
    if (HasFatalFailure()) return;
    ConditionInput c;
    kostra::testing::run_in(dir.path(), [&c](WorkContext& ctx) {
        read_condition_files(ctx);
        c = ctx.cond;
    });
    ASSERT_EQ(c.NegEccentricRule, 1);
    ASSERT_EQ(c.BearingKind, 0);
    ResultFile r;
    ASSERT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kInwork, r),
              ResultReadStatus::kOk);

    // L.W.L., wave crest: the sea side (0) pushes; the heel is on the sea side.
    const auto reaction = printed_lines(laid_out(dir.path(), "DB104HAN.PDT"));
    EXPECT_TRUE(has_line(reaction, "|e|")) << listed(reaction);
    EXPECT_TRUE(has_line(reaction, "q1 の端：かかと側（主働側、合力に近い側）"))
        << listed(reaction);

    const double heel = overburden(c, 0), toe = overburden(c, 1);
    ASSERT_NE(heel, toe) << "the example's two sides are embedded alike";
    const double Bd = r.LoadedWidth[1][0], Fr = c.SafetyFactor[2][0];
    auto qa = [&](double q) {
        return thousandth(
            (c.BearingShapeFactor * c.BearingUnitWeight * Bd * c.BearingNr + q * c.BearingNq) / Fr +
            q);
    };
    const double taken = std::min(qa(heel), qa(toe));
    const bool heel_taken = qa(heel) < qa(toe);

    const auto bearing_pages = laid_out(dir.path(), "DB105SIJ.PDT");
    const auto bearing = printed_lines(bearing_pages);
    // Nothing runs past the right margin.
    for (const Page& p : bearing_pages) {
        for (const PageText& run : testing::record(p).texts) {
            const std::string s = testing::joined(run);
            EXPECT_LE(run.x + cell_width(s) * run.cell, p.width() - 100.0 + 1e-6) << s;
        }
    }
    const std::string both = "かかと側 q' = " + fixed3(heel) + " → qa = " + fixed3(qa(heel)) +
                             "，つま先側 q' = " + fixed3(toe) + " → qa = " + fixed3(qa(toe)) +
                             " kN/㎡：" + (heel_taken ? "かかと側" : "つま先側");
    EXPECT_TRUE(has_line(bearing, both)) << both << "\n" << listed(bearing);
    EXPECT_TRUE(has_line(bearing, "= " + fixed3(taken) + " kN/m²")) << listed(bearing);
    int checked = 0;
    EXPECT_EQ(listed(testing::unfollowed_chains(bearing, checked)), "");
    EXPECT_GE(checked, 1);

    JudgementTable j;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(read_file(dir / "CAL_ANZ.DAT").value_or(""), j, error));
    EXPECT_NEAR(j.required[1][0][kRequiredBearing], taken, 1e-6);
    EXPECT_EQ(j.out_flag[1][0][kFlagBearing], taken < j.computed[1][0][kItemGroundReaction]);
    testing::save_pages(laid_out(dir.path(), "DB105SIJ.PDT"), "heel_bearing", 1);
    testing::save_pages(laid_out(dir.path(), "DB104HAN.PDT"), "heel_reaction", 2);
}

}  // namespace
}  // namespace kostra::viewer
