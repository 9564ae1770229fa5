#pragma once
// LOADWORK: earth pressures and the resultants of all loads on the wall body and the improved
// body, for every studied tide level and load case.
#include <array>
#include <fstream>
#include <memory>
#include <string>

#include "common/sides.h"
#include "workcommon/earth_pressure_file.h"
#include "workcommon/frame.h"
#include "workcommon/load_files.h"
#include "workcommon/pressure_shapes.h"
#include "workcommon/result_file.h"

namespace kostra {

// State of one run: CAL_ANS.DAT as read and extended, and the working records of the case.
struct LoadWork {
    explicit LoadWork(WorkContext& c) : ctx(c) {}

    WorkContext& ctx;
    ResultFile result;

    int tide = 0;
    int load_case = 0;
    int seismic_case = 0;  // 1 in load cases 2 and 3

    // Working soil tables: the side that pushes (active) and the side that resists (passive).
    std::array<WorkLayerRow, kWorkLayerRows> active_table{};
    std::array<WorkLayerRow, kWorkLayerRows> passive_table{};
    int active_count = 0;
    int passive_count = 0;
    int active_seabed_row = -1;
    int passive_seabed_row = -1;
    double body_width = 0;  // of the improved body

    CaseWorkData work;    // per-row work records, strengths and other forces of the case
    ForceRowFile forces;  // pieces of the integration being done

    std::ofstream earth_pressure_file;  // DAT_ANS.DAT, open during the case loop

    const ConditionInput& cond() const { return ctx.cond; }
    const CustomInput& custom() const { return ctx.custom; }
    CaseForceRecord& case_forces() { return result.CaseForces[tide][load_case]; }
    // SideIndex of the active side: the sea side in load cases 0 and 2.
    int active_side() const { return (load_case == 0 || load_case == 2) ? kSeaSide : kHarbourSide; }
    int passive_side() const { return other_side(active_side()); }
    double active_seabed_level() const;
    double passive_seabed_level() const;

    // A value that cannot be computed stops the program with an "error" box; divide_note, when
    // set, names the layer being computed on a line of its own.
    double divide(double num, double den, const char* what) const;
    std::string divide_note;
};

// The input layer of a side whose rows hold the level `top`, its unit weights and friction
// angle with their lines in the condition file, on a line of its own.
std::string layer_values_note(const LoadWork& lw, int side, double top);

// The program's work (main_work of LOADWORK).
void loadwork_main_work(WorkContext& ctx);

// Driver.
void reset_case_indices(LoadWork& lw);
void clear_case_arrays(LoadWork& lw);
int compute_case_loads(LoadWork& lw);
// The soil-profile stages of a case: checks, both tables, the seabed rows and the work records.
void prepare_soil_profile(LoadWork& lw);
void read_result_file_load(LoadWork& lw);
void check_layer_counts(LoadWork& lw);
void write_result_file_load(LoadWork& lw);
// Force integration of the case, the case's earth pressures and other external forces in
// CaseForces with their moments, and the files DAT_SD, DAT_JD, DAT_ET and DAT_PR.
void finish_case_files(LoadWork& lw);
// Force integration: one force row per piece of a row's distribution; the arm is measured from
// `base`, or fixed.
void add_pressure_rows(LoadWork& lw, const RowPressurePieces& row, double base);
void add_pressure_rows_fixed_arm(LoadWork& lw, const RowPressurePieces& row, double arm);
void sum_active_horizontal(LoadWork& lw);
void sum_passive(LoadWork& lw);
void sum_active_vertical(LoadWork& lw);
void finish_case_totals(LoadWork& lw);
// Wave pressure, uplift and dynamic water pressure of the case into CaseForces.
void assemble_input_forces(LoadWork& lw);
// DBMATOME.PDT with one table form per studied case.
void write_load_summary(LoadWork& lw);
void write_load_summary_split(LoadWork& lw);
// The value cell of a summary row ("%12s " of " ───── " for 0, else " %11.3lf"), CP932.
// `input`: a sum of inputs (the other forces), printed with every digit they were entered with.
std::string summary_value_text(double v, bool input = false);

// Soil profile.
int check_layer_order(LoadWork& lw);
int setup_layers_land(LoadWork& lw);
int setup_layers_sea(LoadWork& lw);
int find_improved_body_extent(LoadWork& lw);
int check_layer_cohesion(LoadWork& lw);
int find_layer_boundaries_land(LoadWork& lw, double level, int code);
int find_layer_boundaries_sea(LoadWork& lw, double level, int code);
int layer_index_at_level_land(const LoadWork& lw, double level);
int layer_index_at_level_sea(const LoadWork& lw, double level);
int clay_cohesion_at_seabed(LoadWork& lw);

// Seismic coefficients and failure angles (angles in radians).
double apparent_seismic_hyojn(const LoadWork& lw, double r);
double apparent_seismic_niken(const LoadWork& lw, double a, double b, double c, double r,
                              int mode = 0);
double apparent_seismic_arayoko(const LoadWork& lw, double a, double b, double c, double d,
                                double e, double f, double g);
void angle_from_coefficient(double value, double& out, int flag);
double round_angle(double angle, int flag);
int seabed_zone_coefficient(LoadWork& lw, int row, Pair& k, double w_top, double w_bottom,
                            int flag);
void layer_seismic_coefficients(LoadWork& lw, int row, int flag);
double sandy_active_failure_angle(const LoadWork& lw, double beta, double phi, double delta,
                                  double psi, double theta);
double failure_angle(const LoadWork& lw, double s, double w, double c, double theta, int mode);
void average_failure_angle(const LoadWork& lw, double top, double bottom, double& mean, int& code);
void layer_failure_angles(LoadWork& lw, int row);
void passive_seismic_coefficients(LoadWork& lw);
void clear_seismic_layers(LoadWork& lw);
void prepare_seismic_layers(LoadWork& lw);

// Earth-pressure strengths.
double active_earth_coefficient(const LoadWork& lw, double beta, double phi, double delta,
                                double psi, double theta);
double active_earth_coefficient_2(const LoadWork& lw, double beta, double phi, double delta,
                                  double psi, double theta);
double passive_earth_coefficient(const LoadWork& lw, double beta, double phi, double delta,
                                 double psi, double theta);
// Whether the at-rest pressure replaces the sandy strength when AtRestInWave is 1: for the
// horizontal and passive strengths, never for the vertical component.
enum class AtRestRule { kMayApply, kNever };
double sandy_strength(const LoadWork& lw, double k, double s, double w, double delta, double psi,
                      double beta, AtRestRule at_rest);
// The second clayey formula's value (S + W)·Kc where the design takes the first alone: kept in
// the case's record, below every pressure the first can give, so that it is never the larger.
inline constexpr double kNoSecondClayPressure = -99999.9;
double clay_seismic_active_pressure(const LoadWork& lw, int seismic, double z, double s, double w,
                                    double c, double zeta, double theta, int position, double m,
                                    double& f1, double& f2);
double passive_clay_strength(const LoadWork& lw, double s, double w, double c);
void adjust_clay_seismic_strength(const LoadWork& lw, double top, double h, Pair& p, double psb);
void compute_active_pressure(LoadWork& lw);
void compute_passive_pressure(LoadWork& lw);

}  // namespace kostra
