#pragma once
// CAL_ANS.DAT, the result file handed along the chain, and its listing CAL_ANS.TXT. Each program
// reads everything the programs before it wrote and rewrites the whole file with one block more:
// SEGWORK 4,232 bytes, LOADWORK 7,840, OUTWORK 8,608, INWORK 12,320.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kostra {

// Marker of a value not computed.
inline constexpr double kNotComputed = -9999.99;

inline constexpr int kCaseForceSlots = 31;
inline constexpr int kWorkLayerRows = 25;
inline constexpr int kExternalCheckValues = 5;
inline constexpr int kInternalCheckValues = 29;

// Forces (kN/m) and moments about the toe point of the improved body (kN·m/m) of one tide level
// and load case:
//  0 ΣW effective weight, 1 without and 2 of the unimproved-soil part,
//  3 ΣHK seismic inertia, 4 without and 5 of the unimproved-soil part,
//  6 P_A active earth pressure (horizontal), 7 P_P passive, 8 P_h wave pressure (dynamic water
//  pressure in seismic cases), 9 P_hV vertical wave component, 10 P_V active vertical component,
//  11 P_u uplift, 12 P_SA / 13 P_SV other external forces, 14 P_AV side-face adhesion on the
//  active side, 15 P_PV on the passive side (negative),
//  16-21 moments of 0-5, 22 P_A·y, 23 P_P·y, 24 P_h·y, 25 P_hV·x, 26 P_V·x, 27 P_u·x,
//  28 P_SA·y, 29 P_SV·x, 30 P_AV·x.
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

struct ResultFile {
    // [6] ΣW, [7] ΣW·x, [8] ΣH, [9] ΣH·y, [10] ΣB, [11] ΣB·x of the last case SEGWORK computed.
    std::array<double, 16> ResultHead{};
    CaseTable<CaseForceRecord> CaseForces{};
    // [0] width over the improved-soil layers (LOADWORK); [1 + 4t + c] type 0 weight-pass sums.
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
bool write_result_file(const std::filesystem::path& path, const ResultFile& r, ResultStage stage);

// CAL_ANS.TXT: the force and moment listing of the four load cases of tide level 0 (CP932, CR LF).
std::string result_listing_text(const ResultFile& r);

}  // namespace kostra
