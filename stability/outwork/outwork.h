#pragma once
// OUTWORK: external stability of the improved body for every studied tide level and load case:
// sliding, overturning, ground reaction and allowable bearing capacity. Appends the check block
// to CAL_ANS.DAT, rewrites CAL_ANS.TXT and writes CAL_ANZ.DAT and one print-data file per check.
#include <string>

#include "stability/common/check_case.h"
#include "stability/common/judgement_table.h"
#include "workcommon/frame.h"
#include "workcommon/result_file.h"

namespace kostra {

// The run state of one OUTWORK run, shared by the checks.
struct OutworkRun {
    WorkContext& ctx;
    ResultFile& result;
    JudgementTable& judgement;
    CheckCase pair{};
    // The ground reaction of the current pair was computed (its q1 and loaded width hold).
    bool reaction_computed = false;
    // Why it was not, for the bearing page of the pair.
    std::string reaction_reason;
    // q1 stands at the heel: under the |e| rule the resultant lay beyond the middle towards it.
    bool q1_at_heel = false;

    const CaseForceRecord& forces() const {
        return result.CaseForces[pair.TideLevel][pair.LoadCase];
    }
    std::array<double, kExternalCheckValues>& external() {
        return result.ExternalCheckRecord[pair.TideLevel][pair.LoadCase];
    }
    double& loaded_width() { return result.LoadedWidth[pair.TideLevel][pair.LoadCase]; }

    // The record of a check of the current pair in the judgement table.
    void record(const CheckSlots& check, double value, double measure, bool passes) {
        record_check(judgement, pair.TideLevel, pair.LoadCase, check, value, measure, passes);
    }
    // The value alone: the ground reaction's q1, on which the bearing check is judged.
    void record_value(const CheckSlots& check, double value) {
        judgement.computed[pair.TideLevel][pair.LoadCase][check.item] = value;
    }
    void record_verdict(const CheckSlots& check, double measure, bool passes) {
        kostra::record_verdict(judgement, pair.TideLevel, pair.LoadCase, check, measure, passes);
    }
    void mark_not_computed(const CheckSlots& check, double measure) {
        kostra::mark_not_computed(judgement, pair.TideLevel, pair.LoadCase, check, measure);
    }
};

void outwork_main_work(WorkContext& ctx);

// CAL_ANS.DAT as LOADWORK left it (7,840 bytes; the first 7,840 bytes of a later stage); stops
// with an "error" box when it is missing or of another size.
void read_result_file_out(const WorkContext& ctx, ResultFile& result);
// CAL_ANS.DAT with the external-check block (8,608 bytes) and CAL_ANS.TXT.
void write_result_file_out(const WorkContext& ctx, const ResultFile& result);

// The checks of the current pair, in the order main_work calls them.
void check_sliding(OutworkRun& run);
void check_sliding_wall(OutworkRun& run);
void check_overturning(OutworkRun& run);
void check_ground_reaction(OutworkRun& run);
void check_ground_reaction_wall(OutworkRun& run);
void check_bearing_capacity(OutworkRun& run);
void check_bearing_capacity_wall(OutworkRun& run);

}  // namespace kostra
