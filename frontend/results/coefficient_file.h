#pragma once
// KS_AB.CSV, the installed tables of the coefficients a and b of the bearing-factor method, by
// eccentricity-ratio step i, tanθ step j and Bk/Co step k.
#include <array>
#include <filesystem>
#include <string_view>

namespace kostra::results {

inline constexpr int kEccentricitySteps = 5;
inline constexpr int kTanThetaSteps = 6;
inline constexpr int kBkCoSteps = 11;
inline constexpr int kCoefficientNumbers =
    kEccentricitySteps + kTanThetaSteps + kBkCoSteps +
    2 * kEccentricitySteps * kTanThetaSteps * kBkCoSteps;  // 682

inline constexpr std::string_view kCoefficientFileMessage =
    "係数ﾌｧｲﾙ(KS_AB.CSV)が読み込み出来ません。";

struct CoefficientTables {
    std::array<double, kEccentricitySteps> EccentricitySteps{};
    std::array<double, kTanThetaSteps> TanThetaSteps{};
    std::array<double, kBkCoSteps> BkCoSteps{};
    using Table =
        std::array<std::array<std::array<double, kBkCoSteps>, kTanThetaSteps>, kEccentricitySteps>;
    Table CoefficientA{};  // [i][j][k]
    Table CoefficientB{};
};

// The 682 numbers in file order: the three step lists, then for each i (outer) and k (inner) a
// over the six tanθ steps and b over the same. Separated by commas or line ends; each must be a
// plain decimal number. Any other count or a word leaves every table at 0 and returns false;
// fault, when given, then says which line and what ("5 行目: 数値として読めない値「abc」があり
// ます。", "数値が 681 個です（682 個のはずです）。").
bool parse_coefficient_text(std::string_view text, CoefficientTables& tables,
                            std::string* fault = nullptr);
// Reads work_dir/KS_AB.CSV; false (tables all 0) when it is missing or not as above. error, when
// given, receives the errno value (common/file_problem.h) of a file that cannot be read, else 0;
// fault the fault of its content, as parse_coefficient_text.
bool ReadCoefficientFile(const std::filesystem::path& work_dir, CoefficientTables& tables,
                         int* error = nullptr, std::string* fault = nullptr);

}  // namespace kostra::results
