/*
 * Reads the ground reaction for the run's tide level and load case: the stored q1 figure, whether
 * the resultant puts q1 at the heel, and the printed cause when the reaction check stops.
 */
#include "stability/common/reaction_edge.h"

#include "stability/inwork/inwork.h"

namespace kostra {

namespace {

// The pair's resultant as the ground reaction takes it.
ReactionResultant resultant(const InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    return reaction_resultant(run.cond(), run.result.CaseForces[t][c], run.pair,
                              run.result.ResultTail[kTailBodyWidth]);
}

}  // namespace

double reaction_q1(const InworkRun& run) {
    return run.result
        .ExternalCheckRecord[run.pair.TideLevel][run.pair.LoadCase][kExternalReactionQ1];
}

bool q1_at_heel(const InworkRun& run) {
    return resultant(run).q1 == BaseEdge::kHeel;
}

std::string ground_reaction_cause(const InworkRun& run) {
    const ReactionStop stop = reaction_stop(run.cond(), resultant(run));
    // An empty stop reason yields an empty cause instead of being passed to reaction_cause.
    return stop.reason.empty() ? std::string() : reaction_cause(stop.reason);
}

}  // namespace kostra
