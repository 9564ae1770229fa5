#pragma once
// LOADWORK's per-case record files: DAT_PR (CaseWorkData, 26,652 bytes) with the working records
// of both soil tables, and DAT_SD / DAT_JD / DAT_ET (ForceRowFile, 3,220 bytes) with the force
// pieces of the active horizontal, passive and active vertical earth pressure. Little-endian,
// written field by field, pad bytes zero. Read by the load report and the stability checks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "workcommon/result_file.h"

namespace kostra {

using Pair = std::array<double, 2>;  // value at the top and at the bottom of a row

inline constexpr int kForceRows = 50;
inline constexpr int kOtherForceRows = 5;
inline constexpr std::size_t kCaseWorkDataSize = 26652;
inline constexpr std::size_t kForceRowFileSize = 3220;

// Working values of one active row (672 bytes). Angles in radians, pressures in kN/m2.
struct ActiveLayerWork {
    double top_level = 0;
    double thickness = 0;
    double unit_weight_sub = 0;  // γ'
    double unit_weight_sat = 0;  // γ' + 10
    double surface_slope = 0;    // β
    double friction_angle = 0;   // φ (0 for clay)
    double wall_friction = 0;    // δ
    double wall_slope = 0;       // ψ
    Pair failure_angles{};       // ζ
    double mean_failure_angle = 0;
    std::int32_t mean_failure_code = 0;
    Pair seismic_angle{};  // θ
    Pair seabed_seismic_angle{};
    double overburden_air_above = 0;
    double overburden_sat_above = 0;
    double seabed_overburden_sat = 0;
    double overburden_sub_above = 0;
    double seabed_overburden_sub = 0;
    Pair overburden{};  // Σγ'h
    Pair zone_overburden{};
    Pair water_depth{};
    Pair seismic_coef{};  // apparent seismic coefficient k'
    Pair seabed_seismic_coef{};
    std::array<std::int32_t, 2> seismic_coef_source{};
    Pair cohesion{};
    Pair zone_cohesion{};
    Pair surcharge{};
    std::int32_t zone_flag = 0;

    bool operator==(const ActiveLayerWork&) const = default;
};

// Working values of one passive row (216 bytes).
struct PassiveLayerWork {
    double top_level = 0;
    double thickness = 0;
    double unit_weight_sub = 0;
    double unit_weight_sat = 0;
    double surface_slope = 0;
    double friction_angle = 0;
    double wall_friction = 0;
    double wall_slope = 0;
    Pair seismic_angle{};
    double overburden_air_above = 0;
    double overburden_sat_above = 0;
    double overburden_sub_above = 0;
    Pair overburden{};
    Pair water_depth{};
    Pair seismic_coef{};
    Pair surcharge{};
    Pair cohesion{};
    std::int32_t start_flag = 1;  // 1 from the start of a case

    bool operator==(const PassiveLayerWork&) const = default;
};

// Coefficients and strengths of one active row (136 bytes).
struct ActiveStrengthRow {
    Pair ka_horizontal{};  // K cos δ
    Pair ka_vertical{};    // K sin δ
    Pair clay_formula_1{};
    Pair clay_formula_2{};
    Pair strength_horizontal{};
    Pair strength_vertical{};
    double seabed_formula_1 = 0;
    double seabed_formula_2 = 0;
    double seabed_strength = 0;

    bool operator==(const ActiveStrengthRow&) const = default;
};

// Coefficient and strength of one passive row (32 bytes).
struct PassiveStrengthRow {
    Pair kp{};  // Kp cos δ
    Pair strength{};

    bool operator==(const PassiveStrengthRow&) const = default;
};

// Sums of a case (72 bytes).
struct OtherForceTotals {
    double reserved = 0;
    double resultant = 0;  // of the last integration
    double moment = 0;
    double horizontal_total = 0;  // other external forces
    double horizontal_moment = 0;
    double vertical_arm = 0;  // of the last other force
    double vertical_total = 0;
    double vertical_moment = 0;
    double horizontal_arm = 0;  // of the last other force

    bool operator==(const OtherForceTotals&) const = default;
};

// One other external force (32 bytes).
struct OtherForceRow {
    double horizontal_moment = 0;  // H x vertical arm
    double vertical_moment = 0;    // V x horizontal arm
    double vertical_arm = 0;
    double horizontal_arm = 0;

    bool operator==(const OtherForceRow&) const = default;
};

// DAT_PRtc.DAT.
struct CaseWorkData {
    std::int32_t active_seabed_row = -1;
    std::int32_t passive_seabed_row = -1;
    std::int32_t active_row_count = 0;
    std::int32_t passive_row_count = 0;
    std::array<ActiveLayerWork, kWorkLayerRows> active_work{};
    std::array<PassiveLayerWork, kWorkLayerRows> passive_work{};
    std::array<ActiveStrengthRow, kWorkLayerRows> active_strength{};
    std::array<PassiveStrengthRow, kWorkLayerRows> passive_strength{};
    OtherForceTotals totals{};
    std::array<OtherForceRow, kOtherForceRows> other_forces{};

    bool operator==(const CaseWorkData&) const = default;
};

// One piece of a pressure distribution (64 bytes).
struct ForceRow {
    std::int32_t shape = 0;  // 1 rectangle, 0 triangle
    double centroid_pressure = 0;
    double centroid_level = 0;
    double lever_arm = 0;
    double width = 0;   // pressure extent (kN/m2)
    double height = 0;  // m
    double force = 0;
    double moment = 0;

    bool operator==(const ForceRow&) const = default;
};

// DAT_SDtc.DAT, DAT_JDtc.DAT, DAT_ETtc.DAT.
struct ForceRowFile {
    std::array<ForceRow, kForceRows> rows{};
    double resultant = 0;
    double moment = 0;
    std::int32_t row_count = 0;

    bool operator==(const ForceRowFile&) const = default;
};

std::string encode_case_work_data(const CaseWorkData& d);
// False (with a UTF-8 reason) unless the bytes are exactly one record with counts in range.
bool decode_case_work_data(std::string_view bytes, CaseWorkData& d, std::string& error);

std::string encode_force_row_file(const ForceRowFile& f);
bool decode_force_row_file(std::string_view bytes, ForceRowFile& f, std::string& error);

// File names of a tide level and load case counted from 0: "DAT_PR%1d%1d.DAT" and so on.
std::string case_file_name(const char* prefix, int tide, int load_case);

}  // namespace kostra
