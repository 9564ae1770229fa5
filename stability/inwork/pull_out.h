#pragma once
// The slices of the pull-out study: the soil layers below the wall reference level, cut again at
// a fixed pitch, with the earth pressures and cohesion at their ends.
#include <optional>
#include <vector>

#include "workcommon/block_input.h"
#include "workcommon/earth_pressure_file.h"

namespace kostra {

struct PullOutSlice {
    double top = 0, bottom = 0;                  // levels (m)
    double active_top = 0, active_bottom = 0;    // kN/m2
    double passive_top = 0, passive_bottom = 0;  // kN/m2
    double cohesion_top = 0, cohesion_bottom = 0;
    double k = 0, c0 = 0;  // cohesion gradient and cohesion at the reference level
};

// Saturated unit weight of the type-7 layer whose limits enclose the level; 0 when none does.
double find_layer_unit_weight(const BlockInput& blocks, double level);

// Slices of the active rows from the reference level down, matched with the passive rows;
// nullopt when the passive layers do not line up with the active ones there. Above it, where the
// row spanning it is cut, the sides may be cut differently: the rows shown there are then cut at
// either side's boundaries, each side's pressure as its own layer gives it (cut_by_both set).
std::optional<std::vector<PullOutSlice>> build_pull_out_slices(const EarthPressureRecord& rec,
                                                               double lr, double cohesion_level,
                                                               bool* cut_by_both = nullptr);

// The layer boundaries below the reference level that only one side has: those of the active
// rows, then those of the passive rows (levels rounded, from the top down).
struct LayerMismatch {
    std::vector<double> active_only, passive_only;
};
LayerMismatch layer_mismatch(const EarthPressureRecord& rec, double lr);

// Adds the pitch boundaries below the reference level.
void add_pitch_boundaries(std::vector<PullOutSlice>& slices, double lr, double pitch,
                          double cohesion_level);

// Active force of a slice of height h and length w: the compressive part of the pressure only.
// z0 receives the loaded height.
double slice_active_force(const PullOutSlice& s, double w, double& z0);

}  // namespace kostra
