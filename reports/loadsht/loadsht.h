#pragma once
// LOADSHT: the load report of every studied tide level and load case, DB<t><c>1DAT.PDT with its
// generated table forms and the earth-pressure diagram DOATU_<t><c>.PZK, from the calculation
// input and the case files LOADWORK left in the work folder.
#include <string>
#include <string_view>

#include "common/print_data.h"
#include "common/tolerances.h"
#include "workcommon/case_names.h"
#include "workcommon/frame.h"
#include "workcommon/load_files.h"

namespace kostra {

// State of one run: the pair being reported and its case data.
struct LoadReport {
    explicit LoadReport(WorkContext& c) : ctx(c) {}

    WorkContext& ctx;
    int tide = 0;
    int load_case = 0;
    bool seismic = false;  // load cases 2 and 3
    CaseWorkData work;     // DAT_PR of the pair

    const ConditionInput& cond() const { return ctx.cond; }
    const CustomInput& custom() const { return ctx.custom; }
    // W, the level of the pair's tide level.
    double water_level() const { return ctx.cond.TideLevelValue[tide]; }
    // Layer rows of the strength and force tables: first .. count - 2 (none when first is the
    // lowest boundary).
    int active_first() const { return work.active_seabed_row; }
    int active_end() const { return work.active_row_count - 1; }
    int passive_first() const { return work.passive_seabed_row; }
    int passive_end() const { return work.passive_row_count - 1; }
    // S, the seabed level of the active side.
    double seabed_level() const { return work.active_work[active_first()].top_level; }
};

// The program's work (main_work of LOADSHT).
void loadsht_main_work(WorkContext& ctx);

// The case files of the pair: a missing file stops with the system's message, a damaged one
// with an "error" box naming the file and what is wrong.
void read_pr_file(LoadReport& r);
ForceRowFile read_force_file(const LoadReport& r, const char* prefix, const char* shown_name);

// Saves a print file, table form or drawing; a file that cannot be written stops the program.
void save_print_file(const LoadReport& r, const std::string& name, const std::string& content);

// A blank cell of n box-drawing dashes.
std::string dashes(int n);

// The report of one pair and its sections, in the order write_load_report calls them.
void write_load_report(LoadReport& r);
void write_apparent_seismic(const LoadReport& r, PrintDataWriter& pdt);
void write_active_coefficients(const LoadReport& r, PrintDataWriter& pdt);
void write_interpolation_tables(const LoadReport& r, PrintDataWriter& pdt, int n);
void write_passive_coefficients(const LoadReport& r, PrintDataWriter& pdt);
void write_soil_data(const LoadReport& r, PrintDataWriter& pdt);
void write_pressure_strengths(const LoadReport& r, PrintDataWriter& pdt);
void write_pressure_coefficient_tables(const LoadReport& r, PrintDataWriter& pdt);
void write_seabed_strengths(const LoadReport& r, PrintDataWriter& pdt, int m, int position);
void write_pressure_diagram_pages(const LoadReport& r, PrintDataWriter& pdt);
void write_pressure_strengths_2(const LoadReport& r, PrintDataWriter& pdt);
void write_passive_strengths(const LoadReport& r, PrintDataWriter& pdt);
void write_pressure_diagram(const LoadReport& r, PrintDataWriter& pdt);
void write_force_tables(const LoadReport& r, PrintDataWriter& pdt);

// The box of the last label of a diagram group (diagram frame, y down): a new label of len
// characters (0.5 x len x 60 wide, 90 a line high) whose x range meets the box's and which
// starts above its lower edge moves down to start at that edge. Cleared to x 0 to 0 for each
// group.
struct LabelBox {
    double left = 0;
    double right = 0;
    double lower = 0;
    // The label's y (its first line's base) after the move; the box becomes the label's.
    double place(double x, double y, int len, bool two);
};

// A row whose thickness prints as 0.000 comes only from two equal levels that floating-point
// arithmetic set apart (a boundary 10 m below the seabed on the body's bottom): it is no layer,
// and the soil and coefficient tables leave it out.
inline bool printed_layer(double thickness) {
    return thickness >= kHalfThousandth || thickness <= -kHalfThousandth;
}

// The apparent seismic coefficient a point's pressure is computed with, as LOADWORK takes it: a
// coefficient of the layer rule (marker 2) found by a formula is re-rounded by the switch; one
// entered directly is used as entered.
double marked_coefficient(const LoadReport& r, double k, int marker);
// Whether the seismic strength at the top (p = 0) or bottom (p = 1) of a listed row uses the
// row's apparent seismic coefficient and its angle θ; the tables that list k' and θ mark them not
// used ("───") where it does not. Clay 10 m or more below the seabed takes the normal-time
// formulas; clay whose strength is interpolated in the band below the seabed (the bottom under
// methods 0 and 2, the top under method 2) takes its values from the interpolation; passive clay
// (pp = Σγh + w + 2c) and every strength the at-rest option replaces use no angle.
bool active_point_uses_angle(const LoadReport& r, int i, int p);
bool passive_point_uses_angle(const LoadReport& r, int i);
// Whether the seismic strength of a clayey active point that uses θ takes θ = 0 instead: the root
// of the failure-angle formula is negative there and the rule chosen for that case sets θ to 0
// (and, under the rule that also drops it, the cohesion term).
bool active_point_angle_zeroed(const LoadReport& r, int i, int p);
// The θ in degrees the strength of a listed active point takes.
double active_point_angle(const LoadReport& r, int i, int p);
// The line under a row listing θ where the strength takes θ = 0 ("" elsewhere), e.g.
// "上端 θ = 0.0°：崩壊角の式の√内が負のため θ = 0 とする（k' = 0.32 の θ = 17.7° は用いない）",
// or for a narrow table "上端 θ = 0.0°（崩壊角の√内が負：θ = 17.7° は用いない）".
std::string angle_zeroed_note(const LoadReport& r, int i, int p, bool narrow = false);
// The k' of a listed point (p = 0 top, 1 bottom) before the seismic rounding to steps of 0.05,
// NaN where that rounding is off or did not make the k' the point's strength takes.
double active_coefficient_before_rounding(const LoadReport& r, int i, int p);
double passive_coefficient_before_rounding(const LoadReport& r, int i, int p);
// Fields field (top), field + 1 (bottom) or field + 2 (both alike) of a row that lists k': the
// value before the rounding of each k' shown whose figure the rounding changed
// ("k' = 0.274 → 0.25（0.05 単位）").
void rounding_fields(PrintDataWriter& pdt, int field, const double before[2], const double shown[2],
                     const bool visible[2]);
// An angle in radians printed in degrees to 1 decimal; atan of a coefficient likewise.
double degrees_1(double radians);
double seismic_angle_degrees(double k);

}  // namespace kostra
