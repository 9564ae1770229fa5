#include "stability/common/reaction_edge.h"

#include "stability/inwork/inwork.h"

namespace kostra {

bool q1_at_heel(const InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    return reaction_resultant(run.cond(), run.result.CaseForces[t][c], run.pair,
                              run.result.ResultTail[kTailBodyWidth])
               .q1 == BaseEdge::kHeel;
}

}  // namespace kostra
