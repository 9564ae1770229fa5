#pragma once
// CAL_ANS.DAT, the result file handed along the chain, and its listing CAL_ANS.TXT. Each program
// reads everything the programs before it wrote and rewrites the whole file with one block more:
// SEGWORK 4,232 bytes, LOADWORK 7,840, OUTWORK 8,608, INWORK 12,320.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/not_computed.h"

namespace kostra {

inline constexpr int kCaseForceSlots = 31;
inline constexpr int kWorkLayerRows = 25;
inline constexpr int kExternalCheckValues = 5;
inline constexpr int kInternalCheckValues = 29;

// Slots of a CaseForceRecord: the forces (kN/m) of one tide level and load case, then their
// moments about the toe point of the improved body (kN·m/m).
enum CaseForceSlot : int {
    kForceWeight = 0,                    // ΣW effective weight (weight less buoyancy)
    kForceWeightWithoutUnimproved = 1,   // ΣW without the unimproved-soil part
    kForceWeightUnimprovedOnly = 2,      // ΣW of the unimproved-soil part only
    kForceInertia = 3,                   // ΣHK seismic inertia (seismic cases)
    kForceInertiaWithoutUnimproved = 4,  // ΣHK without the unimproved-soil part
    kForceInertiaUnimprovedOnly = 5,     // ΣHK of the unimproved-soil part only
    kForceActive = 6,                    // P_A active earth pressure, horizontal component
    kForcePassive = 7,                   // P_P passive earth pressure
    kForceWave = 8,              // P_h wave pressure (dynamic water pressure in seismic cases)
    kForceWaveVertical = 9,      // P_hV vertical component of the wave pressure
    kForceActiveVertical = 10,   // P_V vertical component of the active earth pressure
    kForceUplift = 11,           // P_u
    kForceOtherHorizontal = 12,  // P_SA other external forces, horizontal
    kForceOtherVertical = 13,    // P_SV other external forces, vertical
    kForceAdhesionActive = 14,   // P_AV side-face adhesion on the active side
    kForceAdhesionPassive = 15,  // P_PV side-face adhesion on the passive side (negative)
    kMomentWeight = 16,          // ΣW·x
    kMomentWeightWithoutUnimproved = 17,
    kMomentWeightUnimprovedOnly = 18,
    kMomentInertia = 19,  // ΣHK·y
    kMomentInertiaWithoutUnimproved = 20,
    kMomentInertiaUnimprovedOnly = 21,
    kMomentActive = 22,           // P_A·y
    kMomentPassive = 23,          // P_P·y
    kMomentWave = 24,             // P_h·y
    kMomentWaveVertical = 25,     // P_hV·x
    kMomentActiveVertical = 26,   // P_V·x
    kMomentUplift = 27,           // P_u·x
    kMomentOtherHorizontal = 28,  // P_SA·y
    kMomentOtherVertical = 29,    // P_SV·x
    kMomentAdhesionActive = 30,   // P_AV·x
};
using CaseForceRecord = std::array<double, kCaseForceSlots>;

// One boundary row of a working soil table (72 bytes in the file).
struct WorkLayerRow {
    double top_level = 0;
    double unit_weight_air = 0;
    double unit_weight_sub = 0;
    std::int32_t soil_kind = 0;
    double friction_angle = 0;  // degrees; 0 for a clayey row
    double cohesion_base = 0;
    double cohesion_gradient = 0;
    double cohesion_top = 0;
    double cohesion_bottom = 0;

    bool operator==(const WorkLayerRow&) const = default;
};

// How far along the chain the file is.
enum class ResultStage : std::size_t {
    kSegwork = 4232,
    kLoadwork = 7840,
    kOutwork = 8608,
    kInwork = 12320,
};

constexpr std::size_t result_file_size(ResultStage s) {
    return static_cast<std::size_t>(s);
}

template <class T>
using CaseTable = std::array<std::array<T, 4>, 4>;  // [TideLevel][LoadCase]

// Slots of ResultHead: the totals of the last case SEGWORK computed; the other ten stay 0.
enum ResultHeadSlot : int {
    kHeadWeight = 6,           // ΣW
    kHeadWeightMoment = 7,     // ΣW·x
    kHeadInertia = 8,          // ΣH
    kHeadInertiaMoment = 9,    // ΣH·y
    kHeadBuoyancy = 10,        // ΣB
    kHeadBuoyancyMoment = 11,  // ΣB·x
};

// Slots of ResultTail.
enum ResultTailSlot : int {
    kTailBodyWidth = 0,       // width over the improved-soil layers (LOADWORK)
    kTailWeightPassSums = 1,  // [1 + 4t + c]: type 0 weight-pass sums of each case
};

// Values of an ExternalCheckRecord.
enum ExternalCheckValue : int {
    kExternalSliding = 0,      // sliding safety factor
    kExternalOverturning = 1,  // overturning safety factor
    kExternalReactionQ1 = 2,   // ground reaction q1, the larger edge value (kN/m2)
    kExternalReactionQ2 = 3,   // ground reaction q2, the smaller edge value (kN/m2)
    kExternalBearing = 4,      // allowable bearing capacity qa (kN/m2)
};

// Slots of an InternalCheckRecord.
enum InternalCheckSlot : int {
    kInternalToePressure = 0,       // after the optional side-confinement reduction (kN/m2)
    kInternalShearStress = 1,       // shear stress in the improved body
    kInternalShearStressWall2 = 2,  // second shear stress of the wall type
    kInternalPullOut = 3,           // [3 + k]: pull-out safety factor of the k-th study slice
    kInternalStress = 28,           // internal stress of the tangent-circle type
};
inline constexpr int kPullOutSlots = 25;

struct ResultFile {
    std::array<double, 16> ResultHead{};
    CaseTable<CaseForceRecord> CaseForces{};
    std::array<double, 17> ResultTail{};

    // LOADWORK: the working soil tables of the last case it computed.
    std::int32_t ActiveRowCount = 0;
    std::int32_t PassiveRowCount = 0;
    std::array<WorkLayerRow, kWorkLayerRows> ActiveLayerTable{};
    std::array<WorkLayerRow, kWorkLayerRows> PassiveLayerTable{};

    // OUTWORK: sliding, overturning, q1, q2, qa per pair (unset -9999.99), and the loaded width.
    CaseTable<std::array<double, kExternalCheckValues>> ExternalCheckRecord{};
    CaseTable<double> LoadedWidth{};

    // INWORK: toe pressure, shear stress, second shear stress, 25 pull-out factors, internal
    // stress.
    CaseTable<std::array<double, kInternalCheckValues>> InternalCheckRecord{};

    bool operator==(const ResultFile&) const = default;

    // The OUTWORK and INWORK blocks preset to their unset values.
    void preset_external_checks();
    void preset_internal_checks();
};

// The file bytes up to and including the given stage.
std::string encode_result_file(const ResultFile& r, ResultStage stage);
// Fills the blocks up to the stage; false unless the bytes are exactly that stage's size.
bool decode_result_file(std::string_view bytes, ResultStage stage, ResultFile& r);

enum class ResultReadStatus { kOk, kMissing, kWrongSize };
// Reads CAL_ANS.DAT of the given stage from a file; error, when given, receives the errno value
// (common/file_problem.h) of a file that could not be read.
ResultReadStatus read_result_file(const std::filesystem::path& path, ResultStage stage,
                                  ResultFile& r, int* error = nullptr);
// Writes CAL_ANS.DAT up to the stage; false when it cannot be written.
bool write_result_file(const std::filesystem::path& path, const ResultFile& r, ResultStage stage,
                       int* error = nullptr);

// CAL_ANS.TXT: the force and moment listing of the four load cases of tide level 0 (CP932, CR LF).
std::string result_listing_text(const ResultFile& r);

}  // namespace kostra
