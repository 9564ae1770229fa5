#include "stability/common/reaction_edge.h"

#include <gtest/gtest.h>

namespace kostra {
namespace {

// A wall-type pair whose q1 edge W2 decides: Mr − Mo = 4950 over a base of 10.
//   with W2: V = ΣVl + W2 = 900 + 100 = 1000, x = 4.950, e = 0.050: the toe;
//   without it V = 900 would give x = 5.500, e = −0.500: the heel.
// The block type takes the whole body's weight, 1000 here too.
CaseForceRecord wall_forces(double moment) {
    CaseForceRecord f{};
    f[kForceWeight] = 1000;
    f[kForceWeightWithoutUnimproved] = 900;
    f[kForceWeightUnimprovedOnly] = 100;
    f[kMomentWeight] = moment;
    return f;
}

TEST(ReactionEdge, TheWallTypesResultantTakesTheSoilBetweenTheShortWalls) {
    struct Case {
        int type, rule;
        double moment;
        double V, N, x, e;
        BaseEdge q1;
    } cases[] = {
        {kImprovementWall, 1, 4950, 1000, 900, 4.950, 0.050, BaseEdge::kToe},
        {kImprovementWall, 1, 5100, 1000, 900, 5.100, -0.100, BaseEdge::kHeel},
        // The signed rule keeps q1 at the toe wherever the resultant stands.
        {kImprovementWall, 0, 5100, 1000, 900, 5.100, -0.100, BaseEdge::kToe},
        {kImprovementBlock, 1, 4950, 1000, 1000, 4.950, 0.050, BaseEdge::kToe},
        {kImprovementBlock, 1, 5100, 1000, 1000, 5.100, -0.100, BaseEdge::kHeel},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << k.type << ", rule " << k.rule << ", Mr " << k.moment);
        ConditionInput cond;
        cond.ImprovementType = k.type;
        cond.NegEccentricRule = k.rule;
        const ReactionResultant r =
            reaction_resultant(cond, wall_forces(k.moment), check_case(0, 0), 10);
        EXPECT_DOUBLE_EQ(r.V, k.V);
        EXPECT_DOUBLE_EQ(r.N, k.N);
        EXPECT_DOUBLE_EQ(r.x, k.x);
        EXPECT_DOUBLE_EQ(r.e, k.e);
        EXPECT_EQ(r.q1, k.q1);
    }
}

TEST(ReactionEdge, AVerticalForcePrintedZeroPressesNothing) {
    EXPECT_FALSE(presses_base(0.0004));
    EXPECT_FALSE(presses_base(0.0));
    EXPECT_FALSE(presses_base(-0.001));
    EXPECT_TRUE(presses_base(0.0006));
    EXPECT_TRUE(presses_base(0.001));
    // No resultant for a body the water lifts: q1 stays where nothing is said of it.
    ConditionInput cond;
    cond.NegEccentricRule = 1;
    CaseForceRecord f{};
    f[kForceWeight] = 0.0004;
    f[kMomentWeight] = 1;
    const ReactionResultant r = reaction_resultant(cond, f, check_case(0, 0), 10);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.q1, BaseEdge::kToe);
}

TEST(ReactionEdge, TheHeelStandsOnThePushingSide) {
    // Sea side (0) pushes in the wave crest and the sea-side seismic case.
    EXPECT_EQ(heel_side(check_case(0, 0)), 0);
    EXPECT_EQ(toe_side(check_case(0, 0)), 1);
    EXPECT_EQ(heel_side(check_case(2, 3)), 1);
    EXPECT_EQ(toe_side(check_case(2, 3)), 0);
    // The section has the sea on the left: the toe on the right when the sea side pushes.
    EXPECT_TRUE(toe_on_right(check_case(0, 0)));
    EXPECT_TRUE(toe_on_right(check_case(1, 2)));
    EXPECT_FALSE(toe_on_right(check_case(0, 1)));
    EXPECT_FALSE(toe_on_right(check_case(3, 3)));
}

// The reason a ground reaction cannot be found cites the sum that fails with its own figure: the
// wall type's ΣV = ΣVl + W2 under the name ΣV, the long walls' ΣVl under its own.
TEST(ReactionEdge, TheStopCitesTheFigureOfTheSumThatFails) {
    struct Case {
        int type;
        double W1, W2;
        const char* cited;
    } cases[] = {
        // ΣVl = -150, W2 = 100: ΣV = -50 lifts the body.
        {kImprovementWall, -150, 100, "ΣV = -50.000 kN/m ≦ 0"},
        // ΣVl = -50, W2 = 100: ΣV = 50 presses, the long walls do not.
        {kImprovementWall, -50, 100, "ΣVl = -50.000 kN/m ≦ 0"},
        {kImprovementWall, -150, 0, "ΣV = -150.000 kN/m ≦ 0"},
        // The block type's own ΣV: W = -50 + 100 - 200.
        {kImprovementBlock, -50, 100, "ΣV = -150.000 kN/m ≦ 0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cited);
        ConditionInput cond;
        cond.ImprovementType = k.type;
        cond.LongWallLl = 2;
        cond.ShortWallLs = 2;
        CaseForceRecord f{};
        f[kForceWeightWithoutUnimproved] = k.W1;
        f[kForceWeightUnimprovedOnly] = k.W2;
        f[kForceWeight] = k.W1 + k.W2 - 200;  // the block type's own weight
        const ReactionStop stop =
            reaction_stop(cond, reaction_resultant(cond, f, check_case(0, 0), 10));
        EXPECT_EQ(stop.reason.substr(0, stop.reason.find("：")), k.cited);
        EXPECT_FALSE(stop.x_found);
        EXPECT_EQ(reaction_cause(stop.reason), std::string("（地盤反力の検討：") + k.cited + "）");
    }
}

}  // namespace
}  // namespace kostra
