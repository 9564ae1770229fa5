// The "no shear band" marker as INWORK writes it and the summaries read it back.
#include "common/no_shear_band.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "common/judgement_table.h"
#include "common/not_computed.h"

namespace kostra {
namespace {

TEST(NoShearBand, TheMarkerSurvivesTheJudgementFileAndIsNoOtherMarker) {
    JudgementTable t;
    t.computed[1][2][kItemShearStress] = kNoShearBand;
    JudgementTable back;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(judgement_text(t), back, error)) << error;
    EXPECT_TRUE(no_shear_band(back.computed[1][2][kItemShearStress]));
    EXPECT_FALSE(not_computed(kNoShearBand));
    // Shear stresses a check may give, the not-computed marker and the neighbours at the
    // thousandth are no marker.
    for (const double v : {8888.887, 8888.889, 888.888, -8888.888, 0.0, kNotComputed, 9999.999}) {
        EXPECT_FALSE(no_shear_band(v)) << v;
    }
}

}  // namespace
}  // namespace kostra
