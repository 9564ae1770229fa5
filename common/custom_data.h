#pragma once
// VUZ_DAT.CST: the eleven calculation options of the work folder, one line each, written by the
// front end's options dialog and read by it and by every console program.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "common/line_cursor.h"

namespace kostra {

struct CustomData {
    double WallFrictionAngle = 0;              // δ, degrees
    std::array<double, 2> ClayFailureAngle{};  // ζ normal, seismic, degrees
    double ConsolidationCoef = 0;              // Kc
    double AtRestCoef = 0;                     // K0
    int ClayNegativeRootRule = 0;              // 0..3
    int ToeSideConfinement = 0;                // option switches: 0 checked / first option
    int SeismicRounding = 0;
    int HarbourWaterPosition = 0;
    int SeaWaterPosition = 0;
    double PullOutPitch = 0;  // m
    int BackfillVerticalForce = 0;

    bool operator==(const CustomData&) const = default;
};

inline constexpr const char* kCustomDataFile = "VUZ_DAT.CST";

// The pull-out study cuts its soil block into slices at every pitch below the wall reference
// level; a pitch below kNoPullOutPitch in magnitude cuts at the soil layers only. The pitch's
// domain (common/field_domains.h), which the options dialog holds its box to, takes 0 and no
// finer pitch than kSmallestPullOutPitch: each slice adds about 600 bytes to
// the pull-out report, which a report of at most 4 MiB holds for a block over 300 m deep, while
// 1 mm made 5 MB for a 9 m block.
inline constexpr double kNoPullOutPitch = 0.0001;
inline constexpr double kSmallestPullOutPitch = 0.05;

// Reads the eleven lines, each with its own values ("%lf", "%lf,%lf", "%d"); a missing line or
// a line that does not hold exactly its values is an InputError naming that line.
CustomData read_custom_data(LineCursor& in);

// Reads the file whole; nullopt when it cannot be read or any line fails. why, when given,
// receives the line telling what failed: the path and the reason, or the line's fault.
std::optional<CustomData> read_custom_data_file(const std::filesystem::path& path,
                                                std::string* why = nullptr);

// A number as the file holds it: plain decimals, at most 15 significant digits, no exponent, no
// trailing zeros, no point for a whole value; -0 and a value that is not finite give "0".
std::string plain_decimal(double v);

// The eleven lines, each ended by CR LF.
std::string custom_data_text(const CustomData& k);

// Writes the file through a temporary file beside it, renamed when complete; on a failure the
// old file stays as it was and the result is false, with the errno in *error when given. A
// write-protected file is not replaced.
bool write_custom_data_file(const std::filesystem::path& path, const CustomData& k,
                            int* error = nullptr);

}  // namespace kostra
