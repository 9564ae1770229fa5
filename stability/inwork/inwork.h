#pragma once
// INWORK: the internal stability checks of the improved body for every studied tide level and
// load case, the stability summary DBMCALAS.PDT, CAL_ANS.DAT with the internal-check block,
// the completed CAL_ANZ.DAT and the eccentric-load file CAL_HEN.DAT.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/eccentric_load_file.h"
#include "stability/common/check_case.h"
#include "stability/common/judgement_table.h"
#include "stability/common/overburden_text.h"
#include "stability/common/reaction_edge.h"
#include "stability/inwork/shear_plane.h"
#include "workcommon/earth_pressure_file.h"
#include "workcommon/frame.h"
#include "workcommon/result_file.h"

namespace kostra {

// The state of one INWORK run: the records read at the start, the pair being checked and the
// earth-pressure records of DAT_ANS.DAT read in loop order.
struct InworkRun {
    explicit InworkRun(WorkContext& c) : ctx(c) {}

    WorkContext& ctx;
    ResultFile result;
    JudgementTable judge;
    std::optional<EarthPressureReader> pressures;
    CheckCase pair;
    ShearWork shear;
    // A pull-out row whose figures cannot tell why it reads so (no factor): the summary's note
    // for the pair (UTF-8).
    std::array<std::array<std::string, kLoadCases>, kTideLevels> pull_out_note;

    const ConditionInput& cond() const { return ctx.cond; }
    // Sets the tide level and load case and the switches derived from them.
    void set_pair(int tide, int load_case) { pair = check_case(tide, load_case); }
    // Pair names for notices (UTF-8).
    std::string pair_label() const;
};

void inwork_main_work(WorkContext& ctx);

// Reads CAL_ANS.DAT as OUTWORK left it; stops when it is missing or of another size.
void read_result_file_in(InworkRun& run);
// Rewrites CAL_ANS.DAT with the internal-check block; stops when it cannot be written.
void write_result_file_in(const InworkRun& run);

// Toe pressure of the block and wall types (DB<t><c>6TAN.PDT).
void check_toe_pressure(InworkRun& run);
// Pull-out of the wall type (DB<t><c>8NUK.PDT); consumes the pair's earth-pressure record.
// Returns 0, or -1 when the study could not be made.
int check_pull_out(InworkRun& run);
// Shear stress on the shear plane of the block type (DB<t><c>7SEN.PDT); 1 when there is no
// plane or it cannot be computed.
int check_shear_stress(InworkRun& run);
// Long-wall and short-wall shear stresses of the wall type (DB<t><c>7SEN.PDT).
int check_shear_stress_wall(InworkRun& run);
// Internal stress of the tangent-circle type (DB<t><c>6ORK.PDT).
int check_internal_stress(InworkRun& run);

// DBMCALAS.PDT of the improvement type (CP932 text); empty for a type without a summary.
std::string stability_summary_text(const InworkRun& run);
void write_stability_summary(const InworkRun& run);

// CAL_HEN.DAT, the hand-over of the eccentric inclined-load study.
EccentricLoadRecord eccentric_load_record(const InworkRun& run);
std::string eccentric_load_text(const InworkRun& run);
void write_eccentric_load_file(const InworkRun& run);

// Overburden of the soil beside the body on one side (0 sea side, 1 harbour side; toe_side or
// heel_side of the pair): the rows of that side, each term γ'·h rounded.
struct ToeOverburden {
    std::vector<OverburdenTerm> terms;
    double total = 0;
};
ToeOverburden side_overburden(const ConditionInput& cond, int side);

// The pair's ground reaction q1 as OUTWORK recorded it in CAL_ANS.DAT (the not-computed marker
// when it could not be computed): the one source of q1 for the checks built on it.
double reaction_q1(const InworkRun& run);

// Under the |e| rule a resultant beyond the middle of the base towards the heel puts q1, the
// reaction at the edge nearer the resultant, on the heel (the pushing side's edge).
bool q1_at_heel(const InworkRun& run);

// Why OUTWORK could not compute the pair's ground reaction, its first cause with the figure as
// the pages built on the reaction cite it ("（地盤反力の検討：ΣV = -2348.928 kN/m ≦ 0）", UTF-8);
// empty when it was computed.
std::string ground_reaction_cause(const InworkRun& run);

}  // namespace kostra
