#include "stability/common/reaction_base.h"
#include "stability/inwork/inwork.h"

namespace kostra {

namespace {

// The resultant of the pair as the ground reaction takes it.
ReactionPosition resultant(const InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const ReactionBase g =
        reaction_base(run.cond(), run.result.CaseForces[t][c], run.pair.ActiveSide,
                      run.result.ResultTail[kTailBodyWidth]);
    return reaction_position(g, run.cond().NegEccentricRule == 1);
}

}  // namespace

bool q1_at_heel(const InworkRun& run) {
    return resultant(run).heel;
}

std::string ground_reaction_cause(const InworkRun& run) {
    const ReactionPosition at = resultant(run);
    return at.stop.empty() ? std::string() : reaction_cause(at.stop);
}

}  // namespace kostra
