// The markers as the programs write them and the windows read them back.
#include "common/not_computed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/judgement_table.h"
#include "common/pull_out_not_driven.h"

namespace kostra {
namespace {

TEST(NotComputed, TheMarkerReadBackFromATextAtTheThousandth) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", kNotComputed);
    EXPECT_STREQ(text, "-9999.990");
    EXPECT_TRUE(not_computed(std::strtod(text, nullptr)));
    EXPECT_TRUE(not_computed(kNotComputed));
    // A computed value, however large, is no marker: a neighbour at the thousandth, the values
    // a check may well give, and the unset point of an outline.
    for (const double v : {-9999.989, -9999.991, -9999.0, 0.0, 9999.99, 9999.0}) {
        EXPECT_FALSE(not_computed(v)) << v;
    }
}

// The pull-out that nothing drives: INWORK's marker comes back from CAL_ANZ.DAT as the marker, and
// a factor a thousandth beside it, or the not-computed marker, does not.
TEST(PullOutNotDriven, TheMarkerReadBackFromTheJudgementTable) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", kPullOutNotDriven);
    EXPECT_STREQ(text, "9999.999");
    const double values[] = {kPullOutNotDriven, 9999.998, 9999.99, kNotComputed, 1.2};
    JudgementTable t;
    for (int c = 0; c < 4; ++c) t.computed[0][c][kItemPullOut] = values[c];
    t.computed[1][0][kItemPullOut] = values[4];
    JudgementTable back;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(judgement_text(t), back, error)) << error;
    EXPECT_TRUE(pull_out_not_driven(back.computed[0][0][kItemPullOut]));
    for (int c = 1; c < 4; ++c)
        EXPECT_FALSE(pull_out_not_driven(back.computed[0][c][kItemPullOut])) << c;
    EXPECT_FALSE(pull_out_not_driven(back.computed[1][0][kItemPullOut]));
}

}  // namespace
}  // namespace kostra
