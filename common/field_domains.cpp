#include "common/field_domains.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/block_types.h"
#include "common/custom_data.h"
#include "common/dispersion_angle.h"

namespace kostra::field_domains {
namespace {

namespace layout = pair_layout;

// ---- Domains ----

constexpr double kFar = kCoordinateLimit;
constexpr double kForceLimit = 1.0e6;  // kN/m

constexpr Domain codes(int low, int high) {
    return Domain{
        static_cast<double>(low), static_cast<double>(high), false, false, nullptr, "", true};
}
constexpr Domain codes(const layout::CountField& f) {
    return codes(f.low, f.high);
}

constexpr Domain kSwitch = codes(layout::kCaseSwitch);
// An integer the programs read and write back without using it.
constexpr Domain kKeptInteger = codes(-2147483647 - 1, 2147483647);
// A 16-bit word of a block record: any integer of the line, of which the programs keep the low
// 16 bits, as the system's records hold it.
constexpr Domain kWord = kKeptInteger;
constexpr Domain kCoordinate = kCoordinateDomain;
constexpr Domain kSize = kSizeDomain;
// A value read and not used by any program.
constexpr Domain kUnused{-1.0e9, 1.0e9};
constexpr Domain kUnitWeight{0.001, 100, false, false, "使われない", "kN/m3"};
constexpr Domain kSafetyFactor{0.1, 100, false, false, "与えられていない: 照査は計算されない"};
constexpr Domain kAllowableStress{
    0.01, 100000, false, false, "与えられていない: 照査は計算されない", "kN/m2"};
constexpr Domain kDesignStrength{
    0.01, 1000000, false, false, "与えられていない: 照査は計算されない", "kN/m2"};
constexpr Domain kRatio{0.1, 100, false, false, "与えられていない (接円式以外)", "%"};
constexpr Domain kSeismicCoefficient{0, 1};
constexpr Domain kSeismicFactor{0, 10};
constexpr Domain kSlope = kSlopeDomain;
constexpr Domain kFrictionAngle = kFrictionAngleDomain;
constexpr Domain kShapeFactor{0, 10};
constexpr Domain kMeanN = codes(0, 1000);
constexpr Domain kBearingFactor{0, 10000};
// At the reference level: below 0 where the layer lies deep enough for the gradient to make up.
constexpr Domain kCohesion{-10000, 10000, false, false, nullptr, "kN/m2"};
constexpr Domain kCohesionGradient{0, 1000, false, false, nullptr, "kN/m2/m"};
constexpr Domain kFrictionCoefficient{0, 2, true, false, "与えられていない (μ = tanφ のとき)"};
constexpr Domain kForce{-kForceLimit, kForceLimit, false, false, nullptr, "kN/m"};
constexpr Domain kPressureResultant{0, kForceLimit, false, false, nullptr, "kN/m"};
constexpr Domain kGroundReaction{0, kForceLimit, false, false, nullptr, "kN/m2"};
constexpr Domain kDistributionWidth{0.001, kFar, false, false, "与えられていない", "m"};
// Held as the entered angle minus 30: the entered angle lies in [0°, 90°]; at 90° the load
// spreads level and meets no shear plane (the check is not computed).
constexpr Domain kDispersionAngle{
    held_dispersion_angle(0), held_dispersion_angle(90), false, false, nullptr, "度 (入力値 - 30)"};
// The weight of a whole block (kN), not per metre.
constexpr Domain kWeight{0.001, kForceLimit, false, false, nullptr, "kN"};
constexpr Domain kVolume{0, 1.0e9, false, false, nullptr, "m3"};
// Sizes a body cannot lack (a height, a width, a length, an outer wall), and unit weights a
// weighed material cannot lack.
constexpr Domain kSolidSize{0, kFar, true, false, nullptr, "m"};
constexpr Domain kSolidVolume{0, 1.0e9, true, false, nullptr, "m3"};
constexpr Domain kSolidUnitWeight{0.001, 100, false, false, nullptr, "kN/m3"};
// The unit weight of a cellular body's fill row: any number in a row not in use.
constexpr Domain kFillUnitWeight = kUnused;
// Sideways shift of a four-corner block's top per metre of its height.
constexpr Domain kShift{-1000, 1000, false, false, nullptr, "m/m"};

// Options.
constexpr Domain kWallFriction{-45, 45, false, false, nullptr, "度"};
constexpr Domain kFailureAngle{0, 90, false, true, nullptr, "度"};
constexpr Domain kConsolidation{0, 10};
constexpr Domain kAtRest{0, 3};
constexpr Domain kPitch{kSmallestPullOutPitch, 1000, false, false, "土層ごとに検討する", "m"};

// ---- The condition file ----

constexpr int F = layout::kExternalForceFirstLine;
constexpr int S = layout::kSoilFirstLine;
constexpr int R = layout::kBodyReactionFirstLine;
constexpr int W = layout::kWaveForceFirstLine;
constexpr int kSoilRowCount = layout::kSoilSides * layout::kSoilRows;
constexpr int kCases = layout::kTideLevels * layout::kLoadCases;
constexpr int kForces = layout::kForceGroups * layout::kForcesPerGroup;

// The load cases whose values the load table shows: the wave group, the seismic group, the
// vertical component of the first case only.
constexpr unsigned kWaveCases = 0x3;
constexpr unsigned kSeismicCases = 0xC;
constexpr unsigned kFirstCase = 0x1;

constexpr Field kCondition[] = {
    // Every program writes its own date and time over these before it prints them.
    {3, 1, 1, 0, 3, "作成日 (使われない)", kKeptInteger},
    {4, 1, 1, 0, 3, "作成時刻 (使われない)", kKeptInteger},
    {6, 1, 1, 0, 4, layout::kCaseSwitch.what, kSwitch},
    {7, 1, 1, 0, 2, layout::kCaseSwitch.what, kSwitch},
    {8, 1, 1, 0, 1, layout::kImprovementType.what, codes(layout::kImprovementType)},
    shown_in({9, 1, 1, 0, 1, "設計条件: 改良率", kRatio},
             "設計条件 基本条件: 改良地盤の形状 改良率 (％)", "###0.0"),
    {10, 4, 1, 0, 4, layout::kCaseSwitch.what, kSwitch},
    shown_in({14, 1, 1, 0, 1, "設計条件: 潮位 Ｈ．Ｗ．Ｌ", kCoordinate},
             "設計条件 基本条件: 潮位(m) Ｈ．Ｗ．Ｌ", "###0.000"),
    shown_in({14, 1, 1, 1, 1, "設計条件: 潮位 Ｌ．Ｗ．Ｌ", kCoordinate},
             "設計条件 基本条件: 潮位(m) Ｌ．Ｗ．Ｌ", "###0.000"),
    shown_in({14, 1, 1, 2, 1, "設計条件: 潮位 Ｈ．Ｈ．Ｗ．Ｌ", kCoordinate},
             "設計条件 基本条件: 潮位(m) Ｈ．Ｈ．Ｗ．Ｌ", "###0.000"),
    shown_in({14, 1, 1, 3, 1, "設計条件: 潮位 任意潮位", kCoordinate},
             "設計条件 基本条件: 潮位(m) 任意潮位", "###0.000"),
    shown_in({15, 1, 1, 0, 1, "設計条件: 水の単位体積重量", kUnitWeight},
             "設計条件 基本条件: 水の単位体積重量 (kN/m3)", "###0.000"),
    shown_in({16, 1, 1, 0, 1, "設計条件: 粘着基準線の標高", kCoordinate},
             "設計条件 基本条件: 粘着基準線の標高 (m)", "###0.000"),
    {17, 1, 1, 0, 1, layout::kClayFormula.what, codes(layout::kClayFormula)},
    {18, 1, 1, 0, 1, layout::kAtRestInWave.what, codes(layout::kAtRestInWave)},
    shown_in({19, 1, 1, 0, 1, "設計条件: 安全率 滑り出し 常時", kSafetyFactor},
             "設計条件 基本条件: 安全率 滑り出し 常時", "###0.0"),
    shown_in({19, 1, 1, 1, 1, "設計条件: 安全率 滑り出し 地震時", kSafetyFactor},
             "設計条件 基本条件: 安全率 滑り出し 地震時", "###0.0"),
    shown_in({20, 1, 1, 0, 1, "設計条件: 安全率 転倒 常時", kSafetyFactor},
             "設計条件 基本条件: 安全率 転倒 常時", "###0.0"),
    shown_in({20, 1, 1, 1, 1, "設計条件: 安全率 転倒 地震時", kSafetyFactor},
             "設計条件 基本条件: 安全率 転倒 地震時", "###0.0"),
    shown_in({21, 1, 1, 0, 1, "設計条件: 安全率 支持力 常時", kSafetyFactor},
             "設計条件 基本条件: 安全率 支持力 常時", "###0.0"),
    shown_in({21, 1, 1, 1, 1, "設計条件: 安全率 支持力 地震時", kSafetyFactor},
             "設計条件 基本条件: 安全率 支持力 地震時", "###0.0"),
    shown_in({22, 1, 1, 0, 1, "設計条件: 安全率 抜け出し 常時", kSafetyFactor},
             "設計条件 基本条件: 安全率 抜け出し 常時", "###0.0"),
    shown_in({22, 1, 1, 1, 1, "設計条件: 安全率 抜け出し 地震時", kSafetyFactor},
             "設計条件 基本条件: 安全率 抜け出し 地震時", "###0.0"),
    shown_in({23, 1, 1, 0, 1, "設計条件: 許容圧縮応力度 常時", kAllowableStress},
             "設計条件 基本条件: 許容応力度（kN/m2） 許容圧縮応力度 常時", "###0.00"),
    shown_in({23, 1, 1, 1, 1, "設計条件: 許容圧縮応力度 地震時", kAllowableStress},
             "設計条件 基本条件: 許容応力度（kN/m2） 許容圧縮応力度 地震時", "###0.00"),
    shown_in({24, 1, 1, 0, 1, "設計条件: 許容せん断応力度 常時", kAllowableStress},
             "設計条件 基本条件: 許容応力度（kN/m2） 許容せん断応力度 常時", "###0.00"),
    shown_in({24, 1, 1, 1, 1, "設計条件: 許容せん断応力度 地震時", kAllowableStress},
             "設計条件 基本条件: 許容応力度（kN/m2） 許容せん断応力度 地震時", "###0.00"),
    shown_in({25, 1, 1, 0, 1, "設計条件: 設計基準強度 常時", kDesignStrength},
             "設計条件 基本条件: 設計基準強度（kN/m2） 設計基準強度 常時", "###0.00"),
    shown_in({25, 1, 1, 1, 1, "設計条件: 設計基準強度 地震時", kDesignStrength},
             "設計条件 基本条件: 設計基準強度（kN/m2） 設計基準強度 地震時", "###0.00"),
    {26, 1, 1, 0, 1, layout::kSeismicCoefMode.what, codes(layout::kSeismicCoefMode)},
    {27, 1, 1, 0, 1, layout::kApparentSeismicMethod.what, codes(layout::kApparentSeismicMethod)},
    {28, 1, 1, 0, 1, "設計震度: 予備の整数 (使われない)", kKeptInteger},
    {29, 1, 1, 0, 1, layout::kClayFormula.what, codes(layout::kClayFormula)},
    {30, 1, 1, 0, 1, layout::kClaySeismicMethod.what, codes(layout::kClaySeismicMethod)},
    {31, 1, 1, 0, 1, layout::kCompareSwitch.what, codes(layout::kCompareSwitch)},
    {32, 1, 1, 0, 1, layout::kCompareSwitch.what, codes(layout::kCompareSwitch)},
    shown_in({33, 1, 1, 0, 1, "設計震度: 設計震度 土圧", kSeismicCoefficient},
             "設計条件 地震時: 設計震度 設計震度 地震時土圧", "###0.00"),
    shown_in({34, 1, 1, 0, 1, "設計震度: 見かけの震度", kSeismicCoefficient},
             "設計条件 地震時: 見かけの震度 直接入力", "###0.00"),
    shown_in({35, 1, 1, 0, 1, "設計震度: 設計震度 慣性力", kSeismicCoefficient},
             "設計条件 地震時: 設計震度 設計震度 慣性力", "###0.00"),
    shown_in({36, 1, 1, 0, 2, "設計震度: 地域別震度", kSeismicFactor},
             "設計条件 地震時: 設計震度 地域別震度 {v:地震時土圧|慣性力}", "###0.00"),
    shown_in({37, 1, 1, 0, 2, "設計震度: 地盤種別係数", kSeismicFactor},
             "設計条件 地震時: 設計震度 地盤種別係数 {v:地震時土圧|慣性力}", "###0.0"),
    shown_in({38, 1, 1, 0, 2, "設計震度: 重要度係数", kSeismicFactor},
             "設計条件 地震時: 設計震度 重要度係数 {v:地震時土圧|慣性力}", "###0.0"),
    {39, 1, 1, 0, 1, "引継ぎ値: 標高コード (使われない)", kKeptInteger},
    {40, 1, 1, 0, 4, "引継ぎ値: 改良体上端", kCoordinate},
    {41, 1, 1, 0, 4, "引継ぎ値: 改良体下端", kCoordinate},
    {42, 1, 1, 0, 1, "引継ぎ値: 標高", kCoordinate},
    {43, 1, 1, 0, 1, "引継ぎ値: フラグ (使われない)", kKeptInteger},
    {44, 2, 7, 0, 1, layout::kActionPointCount.what, codes(layout::kActionPointCount)},
    {45, 2, 7, 0, 5, "土圧作用: 作用点 @ X", kCoordinate, Place::kPoint, 5, 45},
    {46, 2, 7, 0, 5, "土圧作用: 作用点 @ X", kCoordinate, Place::kPoint, 5, 45},
    {47, 2, 7, 0, 5, "土圧作用: 作用点 @ X", kCoordinate, Place::kPoint, 5, 45},
    {48, 2, 7, 0, 5, "土圧作用: 作用点 @ Y", kCoordinate, Place::kPoint, 5, 48},
    {49, 2, 7, 0, 5, "土圧作用: 作用点 @ Y", kCoordinate, Place::kPoint, 5, 48},
    {50, 2, 7, 0, 5, "土圧作用: 作用点 @ Y", kCoordinate, Place::kPoint, 5, 48},
    shown_in({58, 1, 1, 0, 1, "改良体: 配置基準点 X", kCoordinate}, "改良体: 配置基準点 Ｘ",
             "###0.000"),
    {59, 1, 1, 0, 1, "改良体: 配置基準点 Y", kCoordinate},
    shown_in({60, 1, 1, 0, 1, "改良体: 改良幅 Ｂ", kSize}, "改良体: 改良幅 Ｂ", "###0.000"),
    shown_in({61, 1, 1, 0, 1, "改良体: 改良下限標高", kCoordinate}, "改良体: 改良下限標高 Dh",
             "###0.000"),
    shown_in({62, 1, 1, 0, 1, "改良体: 壁式の諸元 短壁 Ｄｓ", kSize}, "改良体 壁式の諸元: Ｄｓ",
             "###0.000"),
    shown_in({63, 1, 1, 0, 1, "改良体: 壁式の諸元 短壁 Ｌｓ", kSize},
             "改良体 壁式の諸元: 短壁 Ｌｓ", "###0.000"),
    {64, 1, 1, 0, 1, "改良体: 壁式の諸元 Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２）", kSize},
    // Derived from the improved-soil layers when the page is stored: 0 for a design without
    // layers, which the wall type refuses by name before a run.
    {65, 1, 1, 0, 1, "改良体: 壁式の諸元 Ｄｌ＝改良高－Ｄｓ", kCoordinate},
    shown_in({66, 1, 1, 0, 1, "改良体: 壁式の諸元 長壁 Ｌｌ", kSize},
             "改良体 壁式の諸元: 長壁 Ｌｌ", "###0.000"),
    shown_in({67, 1, 1, 0, 1, "改良体: 壁式の諸元 長壁 Ｂｌ１", kSize}, "改良体 壁式の諸元: Ｂｌ１",
             "###0.000"),
    shown_in({68, 1, 1, 0, 1, "改良体: 壁式の諸元 長壁 Ｂｌ２", kSize}, "改良体 壁式の諸元: Ｂｌ２",
             "###0.000"),
    // The number of acting points less one: -1 and 0 where a side has no layer. Every program
    // reads them; loadwork stops below 1 when it computes a case ("1 から 14 の範囲で入力して
    // 下さい"), which the front end refuses before a run (design_rules.h: kStudiedLayerCount).
    {69, 4, 1, 0, 1, layout::kLayerCount.what, codes(layout::kLayerCount)},
    {73, 1, 1, 0, 1, "その他の外力の数 波圧時", codes(0, layout::kForcesPerGroup)},
    {74, 1, 1, 0, 1, "その他の外力の数 地震時", codes(0, layout::kForcesPerGroup)},
    {75, 1, 1, 0, 1, "使用ブロック数", codes(0, layout::kBlockSlots)},
    shown_in({76, 1, 1, 0, 1, "海底面: 港内側傾斜角", kSlope}, "海底面: 傾斜角（度） 港内側傾斜角",
             "###0.0"),
    shown_in({77, 1, 1, 0, 1, "海底面: 港外側傾斜角", kSlope}, "海底面: 傾斜角（度） 港外側傾斜角",
             "###0.0"),
    {78, 1, 1, 0, 1, layout::kBearingKind.what, codes(layout::kBearingKind)},
    shown_in({79, 1, 1, 0, 1, "支持層: 単位体積重量 水中", kUnitWeight},
             "支持層: {bearing} 単位体積重量 （kN/m3） 水中", "###0.000"),
    shown_in({80, 1, 1, 0, 1, "支持層: 形状係数", kShapeFactor}, "支持層: 砂質土地盤 形状係数 β",
             "###0.000"),
    {81, 1, 1, 0, 1, "支持層: 平均Ｎ値", kMeanN},
    {82, 1, 1, 0, 1, layout::kPhiFormula.what, codes(layout::kPhiFormula)},
    shown_in({83, 1, 1, 0, 1, "支持層: φ", kFrictionAngle}, "支持層: 砂質土地盤 φ", "###0.000"),
    shown_in({84, 1, 1, 0, 1, "支持層: Ｎｒ", kBearingFactor}, "支持層: 砂質土地盤 支持力係数 Ｎｒ",
             "###0.000"),
    shown_in({85, 1, 1, 0, 1, "支持層: Ｎｑ", kBearingFactor}, "支持層: 砂質土地盤 Ｎｑ",
             "###0.000"),
    shown_in({86, 1, 1, 0, 1, "支持層: 基準面での粘着力", kCohesion},
             "支持層: 粘性土地盤 基準面での粘着力 Ｃｏ", "###0.000"),
    shown_in({87, 1, 1, 0, 1, "支持層: 粘着勾配", kCohesionGradient},
             "支持層: 粘性土地盤 粘着勾配 Ｋ", "###0.000"),
    {88, 1, 1, 0, 1, layout::kFrictionMode.what, codes(layout::kFrictionMode)},
    shown_in({89, 1, 1, 0, 1, "支持層: 摩擦係数", kFrictionCoefficient},
             "支持層: 滑動検討において 摩擦係数 μ", "###0.000"),
    {90, 1, 1, 0, 1, layout::kBearingFormula.what, codes(layout::kBearingFormula)},
    shown_in({91, 1, 1, 0, 1, "支持層: Ｎｃｏ", kBearingFactor},
             "支持層: 支持力の検討において Ｎco", "###0.000"),
    {92, 1, 1, 0, 1, layout::kNegEccentricRule.what, codes(layout::kNegEccentricRule)},
    shown_in({F + 1, kForces, 5, 0, 1, "外力: 鉛直力", kForce, Place::kForce},
             "設計条件 外力: {group} {n} 鉛直力(kN/m)", "###0.000"),
    shown_in({F + 2, kForces, 5, 0, 1, "外力: 水平力", kForce, Place::kForce},
             "設計条件 外力: {group} {n} 水平力(kN/m)", "###0.000"),
    shown_in({F + 3, kForces, 5, 0, 1, "外力: 作用位置 X", kCoordinate, Place::kForce},
             "設計条件 外力: {group} {n} X座標 (m)", "###0.000"),
    shown_in({F + 4, kForces, 5, 0, 1, "外力: 作用位置 Y", kCoordinate, Place::kForce},
             "設計条件 外力: {group} {n} Y座標 (m)", "###0.000"),
    {S, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 上限", kCoordinate, Place::kSoilRow},
    {S + 1, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 下限", kCoordinate, Place::kSoilRow},
    shown_in({S + 2, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 単位体積重量 空中", kUnitWeight,
              Place::kSoilRow},
             "土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 空中 {side} 層 {layer}", "###0.000"),
    shown_in({S + 3, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 単位体積重量 水中", kUnitWeight,
              Place::kSoilRow},
             "土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 水中 {side} 層 {layer}", "###0.000"),
    {S + 4, kSoilRowCount, 8, 0, 1, layout::kSoilKind.what, codes(layout::kSoilKind)},
    shown_in({S + 5, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 内部摩擦角", kFrictionAngle,
              Place::kSoilRow},
             "土圧作用 背面土層: 土質 内部摩擦角 （度） {side} 層 {layer}", "###0.00"),
    shown_in(
        {S + 6, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 粘着力", kCohesion, Place::kSoilRow},
        "土圧作用 背面土層: 土質 基準面での粘着力 （kN/m2） {side} 層 {layer}", "###0.000"),
    shown_in({S + 7, kSoilRowCount, 8, 0, 1, "土圧作用: 背面土層 粘着勾配", kCohesionGradient,
              Place::kSoilRow},
             "土圧作用 背面土層: 土質 粘着勾配 {side} 層 {layer}", "###0.000"),
    {layout::kDimPointFirstLine, 1, 1, 0, 2, layout::kDimPointCount.what,
     codes(layout::kDimPointCount)},
    {364, 5, 1, 0, 10, "寸法線: 港外 変化点 X", kCoordinate, Place::kPoint, 10, 364},
    {369, 5, 1, 0, 10, "寸法線: 港内 変化点 X", kCoordinate, Place::kPoint, 10, 369},
    {374, 5, 1, 0, 10, "寸法線: 港外 変化点 Y", kCoordinate, Place::kPoint, 10, 374},
    {379, 5, 1, 0, 10, "寸法線: 港内 変化点 Y", kCoordinate, Place::kPoint, 10, 379},
    shown_in({R, kCases, 6, 0, 1, "上部工: 検討点 X", kCoordinate, Place::kTideCase},
             "上部工: 上部工の検討点 {r:港内|港外} Ｘ", "###0.000"),
    shown_in({R + 1, kCases, 6, 0, 1, "上部工: 検討点 Y", kCoordinate, Place::kTideCase},
             "上部工: 上部工の検討点 {r:港内|港外} Ｙ", "###0.000"),
    shown_in({R + 2, kCases, 6, 0, 1, "上部工: 分布幅", kDistributionWidth, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 本体工の地盤反力 分布幅(m) {case}", "###0.000"),
    shown_in({R + 3, kCases, 6, 0, 1, "上部工: 分散角", kDispersionAngle, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 本体工の地盤反力 分散角(°) {case}", "###0.000",
             entered_dispersion_angle),
    shown_in(
        {R + 4, kCases, 6, 0, 1, "上部工: 本体工の地盤反力", kGroundReaction, Place::kTideCase},
        "設計条件 外力 {tide} {group}: 本体工の地盤反力 地盤反力(kN/m) {case}", "###0.000"),
    {R + 5, kCases, 6, 0, 1, "上部工: 予備の値 (使われない)", kUnused, Place::kTideCase},
    shown_in({W, kCases, 7, 0, 1, "波力: 波圧合力", kForce, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 波浪 波圧合力(kN/m) {case}", "###0.000", nullptr,
             kWaveCases),
    {W, kCases, 7, 1, 7, "波力: 分割波圧 (使われない)", kForce, Place::kTideCase},
    shown_in({W + 1, kCases, 7, 0, 1, "波力: 揚圧合力", kPressureResultant, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 波浪 揚圧合力(kN/m) {case}", "###0.000", nullptr,
             kWaveCases),
    shown_in({W + 2, kCases, 7, 0, 1, "地震時: 動水圧合力", kPressureResultant, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 動水圧 動水圧合力(kN/m) {case}", "###0.000", nullptr,
             kSeismicCases),
    {W + 2, kCases, 7, 1, 1, "地震時: 第 2 の動水圧 (使われない)", kPressureResultant,
     Place::kTideCase},
    shown_in({W + 3, kCases, 7, 0, 8, "波力: 作用位置", kCoordinate, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 波浪 波圧合力(kN/m) {v:作用位置(m)} {case}", "###0.000",
             nullptr, kWaveCases),
    shown_in({W + 4, kCases, 7, 0, 1, "波力: 揚圧力の作用位置", kCoordinate, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 波浪 揚圧合力(kN/m) 作用位置(m) {case}", "###0.000",
             nullptr, kWaveCases),
    shown_in({W + 5, kCases, 7, 0, 2, "地震時: 動水圧の作用位置", kCoordinate, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 動水圧 {v:作用位置(m)} {case}", "###0.000", nullptr,
             kSeismicCases),
    shown_in({W + 6, kCases, 7, 0, 1, "波力: 鉛直成分", kForce, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 波浪 波圧合力(kN/m) （鉛直成分）", "###0.000", nullptr,
             kFirstCase),
    shown_in({W + 6, kCases, 7, 1, 1, "波力: 鉛直成分の作用位置", kCoordinate, Place::kTideCase},
             "設計条件 外力 {tide} {group}: 波浪 波圧合力(kN/m) 作用位置(m) （鉛直成分）",
             "###0.000", nullptr, kFirstCase),
};

constexpr Field kCustom[] = {
    in_box({1, 1, 1, 0, 1, "壁面摩擦角 δ(度)", kWallFriction}, "txt_gm1_2"),
    in_box({2, 1, 1, 0, 1, "粘性土崩壊角 ζ(度) 常時", kFailureAngle}, "txt_gm1_3"),
    in_box({2, 1, 1, 1, 1, "粘性土崩壊角 ζ(度) 地震時", kFailureAngle}, "txt_gm1_4"),
    in_box({3, 1, 1, 0, 1, "圧密平衡係数 Kc", kConsolidation}, "txt_gm1_6"),
    in_box({4, 1, 1, 0, 1, "静止土圧係数 K0", kAtRest}, "txt_gm1_7"),
    {5, 1, 1, 0, 1, "ルート内がマイナス値の場合", codes(0, 3)},
    {6, 1, 1, 0, 1, "端趾圧の側方拘束圧", kSwitch},
    {7, 1, 1, 0, 1, "設計震度、見かけの震度の丸め方法", kSwitch},
    {8, 1, 1, 0, 1, "港内側水位位置", kSwitch},
    {9, 1, 1, 0, 1, "港外側水位位置", kSwitch},
    in_box({10, 1, 1, 0, 1, "抜け出しの検討ピッチ（ｍ）", kPitch}, "txt_gm1_0"),
    {11, 1, 1, 0, 1, "背面土の鉛直力", kSwitch},
};

// ---- The block file ----

constexpr Field kBlockFileHead[] = {
    {1, 1, 1, 0, 1, "先頭の予備の値 (使われない)", kWord},
    {2, 1, 1, 0, 1, "使用ブロック数", codes(0, layout::kBlockSlots)},
};

constexpr Field kRecordHead[] = {
    {1, 1, 1, 0, 1, layout::kBlockType.what, codes(layout::kBlockType)},
    {2, 1, 1, 0, 1, "形状の種別", kWord},
    {3, 1, 1, 0, 1, "予備の値 (使われない)", kWord},
    {5, 1, 1, 0, 1, "原点 X", kCoordinate},
    {6, 1, 1, 0, 1, "原点 Y", kCoordinate},
    {7, 1, 1, 0, 1, "補助の値 (使われない)", kCoordinate},
    {8, 1, 1, 0, 1, "単位体積重量 湿潤", kUnitWeight},
    {8, 1, 1, 1, 1, "単位体積重量 水中", kUnitWeight},
    {8, 1, 1, 2, 1, "単位体積重量 飽和", kUnitWeight},
    {8, 1, 1, 3, 3, "単位体積重量 予備 (使われない)", kUnused},
    {9, 1, 1, 0, 2, "名称の位置", kCoordinate},
    {10, 1, 1, 0, 2, "図心", kCoordinate},
};

// The heads of the blocks the front end carries from a file but does not edit: what each type
// weighs with. Lines 1, 3, 5, 6, 9 and 10 as above.
constexpr Field kCaissonHead[] = {
    {1, 1, 1, 0, 1, layout::kBlockType.what, codes(layout::kBlockType)},
    {2, 1, 1, 0, 1, "フーチングの種別", codes(kFootingBothSides, kFootingHarbourSideFullHaunch)},
    {3, 1, 1, 0, 1, "予備の値 (使われない)", kWord},
    {5, 1, 1, 0, 1, "原点 X", kCoordinate},
    {6, 1, 1, 0, 1, "原点 Y", kCoordinate},
    {7, 1, 1, 0, 1, "補助の値 (使われない)", kCoordinate},
    // Every part of a caisson weighs with its unit weight in air; it floats by its outline.
    {8, 1, 1, 0, 1, "単位体積重量 湿潤", kSolidUnitWeight},
    {8, 1, 1, 1, 2, "単位体積重量 (使われない)", kUnitWeight},
    {8, 1, 1, 3, 3, "単位体積重量 予備 (使われない)", kUnused},
    {9, 1, 1, 0, 2, "名称の位置", kCoordinate},
    {10, 1, 1, 0, 2, "図心", kCoordinate},
};
// Its parts lose their unit weight under water down to the submerged one.
constexpr Field kOpenCellsHead[] = {
    {1, 1, 1, 0, 1, layout::kBlockType.what, codes(layout::kBlockType)},
    {2, 1, 1, 0, 1, "フーチングの種別", codes(kFootingBothSides, kFootingHarbourSideFullHaunch)},
    {3, 1, 1, 0, 1, "予備の値 (使われない)", kWord},
    {5, 1, 1, 0, 1, "原点 X", kCoordinate},
    {6, 1, 1, 0, 1, "原点 Y", kCoordinate},
    {7, 1, 1, 0, 1, "補助の値 (使われない)", kCoordinate},
    {8, 1, 1, 0, 1, "単位体積重量 湿潤", kSolidUnitWeight},
    {8, 1, 1, 1, 1, "単位体積重量 水中", kSolidUnitWeight},
    {8, 1, 1, 2, 1, "単位体積重量 飽和 (使われない)", kUnitWeight},
    {8, 1, 1, 3, 3, "単位体積重量 予備 (使われない)", kUnused},
    {9, 1, 1, 0, 2, "名称の位置", kCoordinate},
    {10, 1, 1, 0, 2, "図心", kCoordinate},
};
// Weighed by its given weight; its unit weights are worked out from it and from the volume it
// displaces under water, Vd (checked against the block's volume by the reader).
constexpr Field kFourCornerHead[] = {
    {1, 1, 1, 0, 1, layout::kBlockType.what, codes(layout::kBlockType)},
    {2, 1, 1, 0, 1, "形状の種別 (使われない)", kWord},
    {3, 1, 1, 0, 1, "予備の値 (使われない)", kWord},
    {5, 1, 1, 0, 1, "原点 X", kCoordinate},
    {6, 1, 1, 0, 1, "原点 Y", kCoordinate},
    {7, 1, 1, 0, 1, "排除体積 Vd", kVolume},
    {8, 1, 1, 0, 3, "単位体積重量 (重量から求める: 使われない)", kUnitWeight},
    {8, 1, 1, 3, 3, "単位体積重量 予備 (使われない)", kUnused},
    {9, 1, 1, 0, 2, "名称の位置", kCoordinate},
    {10, 1, 1, 0, 2, "図心", kCoordinate},
};
// Drawn only: no weight, no buoyancy.
constexpr Field kPointListHead[] = {
    {1, 1, 1, 0, 1, layout::kBlockType.what, codes(layout::kBlockType)},
    {2, 1, 1, 0, 1, "形状の種別", kWord},
    {3, 1, 1, 0, 1, "予備の値 (使われない)", kWord},
    {5, 1, 1, 0, 1, "原点 X", kCoordinate},
    {6, 1, 1, 0, 1, "原点 Y", kCoordinate},
    {7, 1, 1, 0, 1, "補助の値 (使われない)", kCoordinate},
    {8, 1, 1, 0, 3, "単位体積重量 (使われない)", kUnitWeight},
    {8, 1, 1, 3, 3, "単位体積重量 予備 (使われない)", kUnused},
    {9, 1, 1, 0, 2, "名称の位置", kCoordinate},
    {10, 1, 1, 0, 2, "図心", kCoordinate},
};
// Weighed by its unit weight in air and its group's volume; it floats by the water's.
constexpr Field kPointGroupHead[] = {
    {1, 1, 1, 0, 1, layout::kBlockType.what, codes(layout::kBlockType)},
    {2, 1, 1, 0, 1, "形状の種別 (使われない)", kWord},
    {3, 1, 1, 0, 1, "予備の値 (使われない)", kWord},
    {5, 1, 1, 0, 1, "原点 X", kCoordinate},
    {6, 1, 1, 0, 1, "原点 Y", kCoordinate},
    {7, 1, 1, 0, 1, "補助の値 (使われない)", kCoordinate},
    {8, 1, 1, 0, 1, "単位体積重量 湿潤", kSolidUnitWeight},
    {8, 1, 1, 1, 2, "単位体積重量 (使われない)", kUnitWeight},
    {8, 1, 1, 3, 3, "単位体積重量 予備 (使われない)", kUnused},
    {9, 1, 1, 0, 2, "名称の位置", kCoordinate},
    {10, 1, 1, 0, 2, "図心", kCoordinate},
};

constexpr int kOutlineLists =
    (layout::kOutlinePoints + layout::kListLineValues - 1) / layout::kListLineValues;
constexpr Field kOutline[] = {
    {11, 1, 1, 0, 1, layout::kOutlinePointCount.what, codes(layout::kOutlinePointCount)},
    {12, 1, 1, 0, 1, "外形のフラグ", kWord},
    // Relative to the origin; 9999 marks a point not in use.
    {13, kOutlineLists, 1, 0, 10, "頂点 @ X", kCoordinate, Place::kPoint, 10, 13},
    {13 + kOutlineLists, kOutlineLists, 1, 0, 10, "頂点 @ Y", kCoordinate, Place::kPoint, 10,
     13 + kOutlineLists},
    {13 + 2 * kOutlineLists, 1, 1, 0, layout::kOutlineTailCodes, "末尾の値 (使われない)", kWord},
};

constexpr int kCellWidthLine = 13 + layout::kBodyDimLines;
constexpr int kPartCountLine = kCellWidthLine + layout::kCellWidthLines;
constexpr int kPartDimLine = kPartCountLine + 1 + layout::kMaxParts;
constexpr int kShapeCountLine = kPartDimLine + layout::kPartDimLines;
constexpr int kCellularLists =
    (layout::kShapeValues + layout::kListLineValues - 1) / layout::kListLineValues;
constexpr int kPointListLists =
    (layout::kPointListValues + layout::kListLineValues - 1) / layout::kListLineValues;
constexpr int kParts = layout::kPartDimsPerLine;

// Types 2 and 3: a box of cells with walls both ways, haunches and footings, filled in layers.
// The cells and fill layers in use (by the counts) are checked above 0 by the reader.
constexpr Field kCellular[] = {
    {11, 1, 1, 0, 1, "セル数 横断方向", codes(layout::kCellCount)},
    {12, 1, 1, 0, 1, "セル数 縦断方向", codes(layout::kCellCount)},
    {13, 1, 1, 0, 1, "本体寸法 高さ H", kSolidSize},
    {13, 1, 1, 1, 1, "本体寸法 底版厚 ts", kSize},
    {13, 1, 1, 2, 1, "本体寸法 フーチング厚 tf", kSize},
    {13, 1, 1, 3, 1, "本体寸法 予備 (使われない)", kUnused},
    {14, 1, 1, 0, 1, "本体寸法 幅 B", kSolidSize},
    {14, 1, 1, 1, 1, "本体寸法 フーチング幅 bf", kSize},
    {14, 1, 1, 2, 1, "本体寸法 側壁厚 縦断側 tw", kSolidSize},
    {14, 1, 1, 3, 1, "本体寸法 隔壁厚 縦断側 tp", kSize},
    {15, 1, 1, 0, 1, "本体寸法 長さ L", kSolidSize},
    {15, 1, 1, 1, 1, "本体寸法 側壁厚 横断側 tw2", kSolidSize},
    {15, 1, 1, 2, 1, "本体寸法 隔壁厚 横断側 tp2", kSize},
    {15, 1, 1, 3, 1, "本体寸法 予備 (使われない)", kUnused},
    {16, 1, 1, 0, 1, "本体寸法 垂直ハンチ hv", kSize},
    {16, 1, 1, 1, 1, "本体寸法 水平ハンチ hh", kSize},
    {16, 1, 1, 2, 1, "本体寸法 フーチングハンチ hf", kSize},
    {16, 1, 1, 3, 1, "本体寸法 予備 (使われない)", kUnused},
    {kCellWidthLine, 1, 1, 0, layout::kCellWidthsPerLine, "セル幅 横断方向", kSize, Place::kPoint,
     layout::kCellWidthsPerLine, kCellWidthLine},
    {kCellWidthLine + 1, 1, 1, 0, layout::kCellWidthsPerLine, "セル長 縦断方向", kSize,
     Place::kPoint, layout::kCellWidthsPerLine, kCellWidthLine + 1},
    {kPartCountLine, 1, 1, 0, 1, "中詰め層の数", codes(layout::kPartCount)},
    {kPartDimLine, 1, 1, 0, kParts, "中詰め @ 層厚", kSize, Place::kPoint, kParts, kPartDimLine},
    // Type 2: the fill's unit weight; type 3: below the water level, then above it and submerged.
    // A row not in use may hold anything (the front end's 9999); one in use is checked by the
    // reader.
    {kPartDimLine + 1, 1, 1, 0, kParts, "中詰め @ 単位体積重量", kFillUnitWeight, Place::kPoint,
     kParts, kPartDimLine + 1},
    {kPartDimLine + 2, 1, 1, 0, kParts, "中詰め @ 単位体積重量 水面上", kFillUnitWeight,
     Place::kPoint, kParts, kPartDimLine + 2},
    {kPartDimLine + 3, 1, 1, 0, kParts, "中詰め @ 単位体積重量 水中", kFillUnitWeight,
     Place::kPoint, kParts, kPartDimLine + 3},
    {kShapeCountLine, 1, 1, 0, 1, layout::kShapeCountWhat, codes(0, layout::kShapeValues)},
    {kShapeCountLine + 1, kCellularLists, 1, 0, 10, "形状 X", kCoordinate, Place::kPoint, 10,
     kShapeCountLine + 1},
    {kShapeCountLine + 1 + kCellularLists, kCellularLists, 1, 0, 10, "形状 Y", kCoordinate,
     Place::kPoint, 10, kShapeCountLine + 1 + kCellularLists},
    {kShapeCountLine + 1 + 2 * kCellularLists, 1, 1, 0, 1, "末尾の値 (使われない)", kWord},
};

// Type 5: a drawn outline from the sizes of a wall behind a footing; the cells and fills of
// types 2 and 3 have no use here.
constexpr Field kPointListTail[] = {
    {11, 1, 1, 0, 1, "点数", kWord},
    {12, 1, 1, 0, 1, "点のフラグ", kWord},
    {13, layout::kBodyDimLines, 1, 0, layout::kBodyDimsPerLine, "本体寸法", kSize},
    {kCellWidthLine, layout::kCellWidthLines, 1, 0, layout::kCellWidthsPerLine,
     "セル幅 (使われない)", kUnused},
    {kPartCountLine, 1, 1, 0, 1, layout::kPartCount.what, codes(layout::kPartCount)},
    {kPartDimLine, layout::kPartDimLines, 1, 0, layout::kPartDimsPerLine, "部材寸法 (使われない)",
     kUnused},
    {kShapeCountLine, 1, 1, 0, 1, layout::kShapeCountWhat, codes(0, layout::kPointListValues)},
    {kShapeCountLine + 1, kPointListLists, 1, 0, 10, "形状 X", kCoordinate, Place::kPoint, 10,
     kShapeCountLine + 1},
    {kShapeCountLine + 1 + kPointListLists, kPointListLists, 1, 0, 10, "形状 Y", kCoordinate,
     Place::kPoint, 10, kShapeCountLine + 1 + kPointListLists},
    {kShapeCountLine + 1 + 2 * kPointListLists, 1, 1, 0, 1, "末尾の値 (使われない)", kWord},
};

constexpr int kValueTableLines =
    (layout::kValueTable + layout::kListLineValues - 1) / layout::kListLineValues;
// Type 4: weight, volume and centroid given; a box B x H x L whose top leans.
constexpr Field kFourCorner[] = {
    {11, 1, 1, 0, 1, "重量", kWeight},
    {12, 1, 1, 0, 1, "外接矩形 幅", kSolidSize},
    {13, 1, 1, 0, 1, "外接矩形 高さ", kSolidSize},
    {14, 1, 1, 0, 1, "外接矩形 奥行", kSolidSize},
    {15, 1, 1, 0, layout::kCorners, "隅角 X", kCoordinate},
    {16, 1, 1, 0, layout::kCorners, "隅角 Y", kCoordinate},
    {17, 1, 1, 0, 1, "上端の横ずれ (高さ 1 m あたり)", kShift},
    {18, kValueTableLines, 1, 0, 10, "値の表 (読み捨て)", kUnused},
    {18 + kValueTableLines, 1, 1, 0, layout::kCornerTailCodes, "末尾の値 (使われない)", kWord},
};

// Type 8: the group's shape placed at the origin, mirrored within the width when asked.
constexpr Field kPointGroupTail[] = {
    // A group block is weighed by its unit weights and its group's volume.
    {11, 1, 1, 0, 1, "重量 (使われない)", Domain{0, kForceLimit, false, false, nullptr, "kN"}},
    {12, 1, 1, 0, 1, "外接矩形 幅", kSize},
    {13, 1, 1, 0, 1, "外接矩形 高さ (使われない)", kSize},
    {14, 1, 1, 0, 1, "外接矩形 奥行 (使われない)", kSize},
    {15, 1, 1, 0, layout::kCorners, "隅角 X", kCoordinate},
    {16, 1, 1, 0, layout::kCorners, "隅角 Y", kCoordinate},
    {17, 1, 1, 0, 1, "追加の値 (使われない)", kCoordinate},
    {18, 1, 1, 0, 1, layout::kPointGroupIndex.what, codes(layout::kPointGroupIndex)},
    {19, 1, 1, 0, 1, "反転", kSwitch},
    {20, kValueTableLines, 1, 0, 10, "値の表 (読み捨て)", kUnused},
    {20 + kValueTableLines, 1, 1, 0, layout::kGroupTailCodes, "末尾の値 (使われない)", kWord},
};

// The order of an empty slot is kept; a used slot's is 0 to 19 (checked by the reader).
constexpr Field kOrder[] = {
    {1, 1, 1, 0, layout::kBlockSlots, "ブロックの順番", kWord},
};
constexpr Field kGroupCount[] = {
    {1, 1, 1, 0, 1, layout::kPointGroupCount.what, codes(layout::kPointGroupCount)},
};
// G3 in file order: width, height, length, volume, offset x, offset y; then G4.
constexpr Field kGroupHead[] = {
    {1, 1, 1, 0, 1, "形状グループ 幅", kSolidSize},
    {1, 1, 1, 1, 1, "形状グループ 高さ", kSolidSize},
    {1, 1, 1, 2, 1, "形状グループ 奥行", kSolidSize},
    {1, 1, 1, 3, 1, "形状グループ 体積", kSolidVolume},
    {1, 1, 1, 4, 2, "形状グループ 図心の位置", kCoordinate},
    {2, 1, 1, 0, 1, layout::kGroupVertexCount.what, codes(layout::kGroupVertexCount)},
};
constexpr Field kGroupVertices[] = {
    // A depth below the group's bottom level and the volume under water at that depth.
    {1, layout::kMaxGroupVertices, 1, 0, 1, "形状グループ 水深", kSize, Place::kRow},
    {1, layout::kMaxGroupVertices, 1, 1, 1, "形状グループ 予備 (使われない)", kCoordinate,
     Place::kRow},
    {1, layout::kMaxGroupVertices, 1, 2, 1, "形状グループ 水中体積", kVolume, Place::kRow},
};
constexpr Field kGroupPairCount[] = {
    {1, 1, 1, 0, 1, layout::kGroupPairCount.what, codes(layout::kGroupPairCount)},
};
constexpr Field kGroupPairs[] = {
    {1, layout::kMaxGroupPairs, 1, 0, 2, "形状グループ 点", kCoordinate, Place::kRow},
};
constexpr Field kGroupLinkCount[] = {
    {1, 1, 1, 0, 1, layout::kGroupLinkCount.what, codes(layout::kGroupLinkCount)},
};
constexpr Field kGroupLinks[] = {
    // Point numbers from 1: the figure draws line k from point a to point b of the group's points
    // (no more than its point count, checked by the reader).
    {1, layout::kMaxGroupPairs, 1, 0, 2, "形状グループ 線の端点", codes(1, layout::kMaxGroupPairs),
     Place::kRow},
};

// A bound as the table gives it: plain decimals.
std::string bound_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

std::string describe(const Domain& d) {
    std::string s;
    if (d.zero) s = "0 (" + std::string(d.zero) + ") または ";
    s += bound_text(d.low) + (d.low_open ? " より大きく " : " 以上 ") + bound_text(d.high) +
         (d.high_open ? " 未満" : " 以下");
    if (*d.unit) s += " (" + std::string(d.unit) + ")";
    return s;
}

std::string figure(double v) {
    if (v != v) return "nan";
    if (v == 0) return "0";
    char buf[400];
    // Ten significant digits drop the noise of the arithmetic (14.681999999999999 is 14.682);
    // figures too small for them are written out in full.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    if (std::string(buf).find('e') == std::string::npos || std::fabs(v) >= 1e15) return buf;
    std::snprintf(buf, sizeof buf, "%.20f", v);
    std::string t = buf;
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t;
}

std::string refusal(const std::string& caption, double value, const Domain& d) {
    return refusal(caption, figure(value), d);
}

std::string refusal(const std::string& caption, const std::string& text, const Domain& d) {
    if (d.integer) {
        return caption + " (" + text + ") が範囲 " + bound_text(d.low) + "～" + bound_text(d.high) +
               " を外れています";
    }
    return caption + " (" + text + ") は " + describe(d) + " でなければなりません";
}

const Field* find(const Section& s, int line, int value) {
    for (const Field& f : s.fields) {
        const int k = line - f.line;
        if (k < 0 || k % f.stride != 0 || k / f.stride >= f.repeats) continue;
        if (value >= f.first && value < f.first + f.values) return &f;
    }
    return nullptr;
}

const Field* bound_to(const Section& s, std::string_view object) {
    for (const Field& f : s.fields) {
        if (f.object && object == f.object) return &f;
    }
    return nullptr;
}

std::string caption(const Field& f, int line, int value) {
    const int r = (line - f.line) / f.stride;
    static const char* const sides[2] = {"港外", "港内"};
    std::string c = f.name;
    switch (f.place) {
        case Place::kNone:
            break;
        case Place::kSoilRow: {
            // After the page and the table: "土圧作用: 背面土層 港外 層 1 内部摩擦角".
            const std::string row = " " + std::string(sides[r / layout::kSoilRows]) + " 層 " +
                                    std::to_string(r % layout::kSoilRows + 1);
            const std::size_t table = c.find("背面土層");
            const std::size_t at =
                table == std::string::npos ? c.size() : table + std::string("背面土層").size();
            c.insert(at, row);
            break;
        }
        case Place::kTideCase:
            c += " 潮位 " + std::to_string(r / layout::kLoadCases + 1) + " ケース " +
                 std::to_string(r % layout::kLoadCases + 1);
            break;
        case Place::kForce:
            c += std::string(r / layout::kForcesPerGroup == 0 ? " 波圧時" : " 地震時") + " 外力 " +
                 std::to_string(r % layout::kForcesPerGroup + 1);
            break;
        case Place::kSide:
            c += " " + std::string(sides[(r + value) % 2]);
            break;
        case Place::kPoint: {
            // Action points repeat per side, seven lines apart.
            const int list_line = f.list_line + (f.stride > 1 ? r * f.stride : 0);
            if (f.stride > 1) c += " " + std::string(sides[r % 2]);
            // The point's number in place of "@", or after the name.
            const std::string n = std::to_string((line - list_line) * f.per_line + value + 1);
            const std::size_t at = c.find('@');
            if (at == std::string::npos) {
                c += " " + n;
            } else {
                c.replace(at, 1, n);
            }
            break;
        }
        case Place::kRow:
            c += " " + std::to_string(r + 1);
            break;
    }
    return c;
}

int condition_line(const std::string& name) {
    for (const Field& f : kCondition) {
        for (int r = 0; r < f.repeats; ++r) {
            const int line = f.line + r * f.stride;
            for (int k = f.first; k < f.first + f.values; ++k) {
                if (caption(f, line, k) == name) return line;
            }
        }
    }
    return 0;
}

std::string box_name(const Field& f, int line, int value) {
    if (!f.box) return "";
    const int r = (line - f.line) / f.stride;
    std::string name = f.box;
    const auto put = [&name](const std::string& token, const std::string& text) {
        for (std::size_t at = name.find(token); at != std::string::npos;
             at = name.find(token, at + text.size())) {
            name.replace(at, token.size(), text);
        }
    };
    // {v:a|b}: the caption of value 0, 1, ... of a line, {r:a|b} of repeat 0, 1, ...; none where
    // it gives none.
    for (const auto& [token, k] : {std::pair{"{v:", value - f.first}, std::pair{"{r:", r}}) {
        const std::size_t at = name.find(token);
        if (at == std::string::npos) continue;
        const std::size_t end = name.find('}', at);
        std::string_view choices(name.data() + at + 3, end - at - 3);
        for (int i = 0; i < k && !choices.empty(); ++i) {
            const std::size_t bar = choices.find('|');
            choices = bar == std::string_view::npos ? std::string_view() : choices.substr(bar + 1);
        }
        const std::string choice(choices.substr(0, choices.find('|')));
        if (choice.empty()) return "";
        name.replace(at, end + 1 - at, choice);
    }
    static const char* const sides[2] = {"港外", "港内"};
    static const char* const groups[2] = {"波圧時", "地震時"};
    switch (f.place) {
        case Place::kTideCase: {
            static const char* const tides[4] = {"H.W.L", "L.W.L", "H.H.W.L", "任意潮位"};
            static const char* const cases[4] = {"波山", "波谷", "港外", "港内"};
            const int c = r % layout::kLoadCases;
            if (!((f.shown_cases >> c) & 1u)) return "";
            put("{tide}", tides[r / layout::kLoadCases]);
            put("{group}", groups[c / 2]);
            put("{case}", cases[c]);
            break;
        }
        case Place::kForce:
            put("{group}", groups[r / layout::kForcesPerGroup]);
            put("{n}", std::to_string(r % layout::kForcesPerGroup + 1));
            break;
        case Place::kSoilRow:
            put("{side}", sides[r / layout::kSoilRows]);
            put("{layer}", std::to_string(r % layout::kSoilRows + 1));
            break;
        case Place::kPoint: {
            const int list_line = f.list_line + (f.stride > 1 ? r * f.stride : 0);
            if (f.stride > 1) put("{side}", sides[r % 2]);
            put("{n}", std::to_string((line - list_line) * f.per_line + value + 1));
            break;
        }
        case Place::kSide:
            put("{side}", sides[(r + value) % 2]);
            break;
        case Place::kRow:
            put("{n}", std::to_string(r + 1));
            break;
        case Place::kNone:
            break;
    }
    return name;
}

std::vector<Outside> find_outside(const Section& s, const std::vector<std::string>& lines,
                                  std::size_t first, std::size_t count, int next_line) {
    std::vector<Outside> out;
    for (std::size_t i = first; i < first + count && i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const int line = next_line + static_cast<int>(i - first);
        std::size_t start = 0;
        for (int k = 0;; ++k) {
            std::size_t end = l.find(',', start);
            if (end == std::string::npos) end = l.size();
            const char* b = l.data() + start;
            const char* e = l.data() + end;
            while (b < e && *b == ' ') ++b;
            while (e > b && (e[-1] == ' ' || e[-1] == '\r')) --e;
            double v = 0;
            const auto r = std::from_chars(b, e, v);
            if (b != e && r.ec == std::errc() && r.ptr == e) {
                const Field* f = find(s, line, k);
                if (f && !f->domain.sound(v)) {
                    out.push_back({static_cast<int>(i + 1), k, caption(*f, line, k),
                                   std::string(b, e), describe(f->domain)});
                }
            }
            if (end == l.size()) break;
            start = end + 1;
        }
    }
    return out;
}

const Domain& safety_factor() {
    static constexpr Domain d{kSafetyFactor.low, kSafetyFactor.high};
    return d;
}

const Domain& unit_weight_in_use() {
    static constexpr Domain d{kUnitWeight.low, kUnitWeight.high, false,
                              false,           nullptr,          kUnitWeight.unit};
    return d;
}

const Domain& block_size() {
    static constexpr Domain d{0, kCoordinateLimit, true, false, nullptr, "m"};
    return d;
}

const Section& condition_file() {
    static const Section s{"VELQJKN.CAL", kCondition};
    return s;
}

const Section& custom_file() {
    static const Section s{"VUZ_DAT.CST", kCustom};
    return s;
}

const Section& block_file(BlockSection which) {
    static const Section sections[] = {
        {"VELQBLK.CAL", kBlockFileHead},  {"VELQBLK.CAL", kRecordHead},
        {"VELQBLK.CAL", kOutline},        {"VELQBLK.CAL", kCellular},
        {"VELQBLK.CAL", kPointListTail},  {"VELQBLK.CAL", kFourCorner},
        {"VELQBLK.CAL", kPointGroupTail}, {"VELQBLK.CAL", kOrder},
        {"VELQBLK.CAL", kGroupCount},     {"VELQBLK.CAL", kGroupHead},
        {"VELQBLK.CAL", kGroupVertices},  {"VELQBLK.CAL", kGroupPairCount},
        {"VELQBLK.CAL", kGroupPairs},     {"VELQBLK.CAL", kGroupLinkCount},
        {"VELQBLK.CAL", kGroupLinks},     {"VELQBLK.CAL", kCaissonHead},
        {"VELQBLK.CAL", kOpenCellsHead},  {"VELQBLK.CAL", kFourCornerHead},
        {"VELQBLK.CAL", kPointListHead},  {"VELQBLK.CAL", kPointGroupHead},
    };
    return sections[static_cast<int>(which)];
}

BlockSection record_head(int type) {
    switch (type) {
        case kBlockCaisson:
            return BlockSection::kCaissonHead;
        case kBlockOpenCells:
            return BlockSection::kOpenCellsHead;
        case kBlockFourCorner:
            return BlockSection::kFourCornerHead;
        case kBlockPointList:
            return BlockSection::kPointListHead;
        case kBlockPointGroup:
            return BlockSection::kPointGroupHead;
        default:
            return BlockSection::kRecordHead;
    }
}

BlockSection record_tail(int type) {
    switch (type) {
        case kBlockCaisson:
        case kBlockOpenCells:
            return BlockSection::kCellular;
        case kBlockFourCorner:
            return BlockSection::kFourCorner;
        case kBlockPointList:
            return BlockSection::kPointList;
        case kBlockPointGroup:
            return BlockSection::kPointGroup;
        default:
            return BlockSection::kOutline;
    }
}

int record_lines(int type) {
    switch (record_tail(type)) {
        case BlockSection::kCellular:
            return kShapeCountLine + 1 + 2 * kCellularLists;
        case BlockSection::kPointList:
            return kShapeCountLine + 1 + 2 * kPointListLists;
        case BlockSection::kFourCorner:
            return 18 + kValueTableLines;
        case BlockSection::kPointGroup:
            return 20 + kValueTableLines;
        default:
            return 13 + 2 * kOutlineLists;
    }
}

namespace {

// Item `index` of a line as written, and its value; false when it is no number.
bool item(const std::string& line, int index, std::string& text, double& v) {
    std::size_t start = 0;
    for (int k = 0; k < index; ++k) {
        start = line.find(',', start);
        if (start == std::string::npos) return false;
        ++start;
    }
    std::size_t end = line.find(',', start);
    if (end == std::string::npos) end = line.size();
    const char* b = line.data() + start;
    const char* e = line.data() + end;
    while (b < e && *b == ' ') ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\r')) --e;
    const auto r = std::from_chars(b, e, v);
    text.assign(b, e);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

// Sums of sizes the files write to the millimetre fit their box within half of it.
constexpr double kFitSlack = kHalfThousandth + kArithmeticNoise;

// Reads values of a record by their record line (1-based) and index.
class RecordValues {
  public:
    RecordValues(const std::vector<std::string>& lines, std::size_t first)
        : lines_(lines), first_(first) {}
    bool get(int line, int index, double& v, std::string& text) const {
        const std::size_t i = first_ + static_cast<std::size_t>(line - 1);
        return i < lines_.size() && item(lines_[i], index, text, v);
    }
    double value(int line, int index) const {
        double v = 0;
        std::string t;
        return get(line, index, v, t) ? v : 0;
    }
    int count(int line, int high) const {
        const double v = value(line, 0);
        return v < 0 ? 0 : v > high ? high : static_cast<int>(v);
    }
    // Refuses the value unless sound(v); caption names it, words say what a sound value is.
    template <class Sound>
    void require(std::vector<Outside>& out, int line, int index, const std::string& caption,
                 const std::string& words, Sound sound) const {
        double v = 0;
        std::string text;
        if (!get(line, index, v, text) || sound(v)) return;
        out.push_back({static_cast<int>(first_) + line, index, caption, text, words, true});
    }

  private:
    const std::vector<std::string>& lines_;
    std::size_t first_;
};

}  // namespace

std::vector<Outside> find_record_faults(const std::vector<std::string>& lines, std::size_t first) {
    std::vector<Outside> out;
    const RecordValues r(lines, first);
    const int type = static_cast<int>(r.value(1, 0));
    auto positive = [](double v) { return v > 0; };
    if (is_cellular_body(type)) {
        const int cells[2] = {r.count(11, layout::kMaxCells), r.count(12, layout::kMaxCells)};
        static const char* const ways[2] = {"セル幅 横断方向 ", "セル長 縦断方向 "};
        for (int w = 0; w < 2; ++w) {
            for (int k = 0; k < cells[w]; ++k) {
                r.require(out, kCellWidthLine + w, k, ways[w] + std::to_string(k + 1),
                          "0 より大きい値 (使うセル)", positive);
            }
        }
        // Type 2 fills with one unit weight; type 3 with one below, one above the water level
        // and a submerged one.
        const int weights = type == kBlockCaisson ? 1 : 3;
        static const char* const what[4] = {" 層厚", " 単位体積重量", " 単位体積重量 水面上",
                                            " 単位体積重量 水中"};
        const int fills = r.count(kPartCountLine, layout::kMaxParts);
        for (int j = 0; j < fills; ++j) {
            for (int k = 0; k <= weights; ++k) {
                const Domain& d = k == 0 ? kSolidSize : kSolidUnitWeight;
                r.require(out, kPartDimLine + k, j, "中詰め " + std::to_string(j + 1) + what[k],
                          describe(d) + " (使う中詰め層)", [&d](double v) { return d.sound(v); });
            }
        }
        // The walls stand on the bottom slab.
        const double H = r.value(13, 0);
        const double ts = type == kBlockCaisson ? r.value(13, 1) : 0.0;
        if (type == kBlockCaisson) {
            r.require(out, 13, 0, "本体寸法 高さ H", "底版厚 ts (" + figure(ts) + ") より大きい値",
                      [ts](double h) { return h > ts; });
        }
        // The fills lie one on the other inside the walls, on the bottom slab.
        double filled = 0;
        for (int j = 0; j < fills; ++j) {
            filled += r.value(kPartDimLine, j);
            const std::string inner = type == kBlockCaisson
                                          ? "内空の高さ H － ts = " + figure(H) + " － " +
                                                figure(ts) + " = " + figure(H - ts)
                                          : "内空の高さ H = " + figure(H);
            if (filled <= H - ts + kFitSlack) continue;
            r.require(out, kPartDimLine, j, "中詰め " + std::to_string(j + 1) + " 層厚",
                      "中詰め 1～" + std::to_string(j + 1) + " の層厚の和 (" + figure(filled) +
                          ") が " + inner + " 以下となる値",
                      [](double) { return false; });
            break;
        }
        // The side walls close the box both ways, the cells and partitions fill what lies
        // between them.
        struct Way {
            int line, size, wall, partition, cells;
            const char *size_name, *wall_name, *cell_name;
        };
        const Way ways_of_box[2] = {
            {14, 0, 2, 3, cells[0], "幅 B", "側壁厚 縦断側 tw", "セル幅 横断方向"},
            {15, 0, 1, 2, cells[1], "長さ L", "側壁厚 横断側 tw2", "セル長 縦断方向"},
        };
        for (int w = 0; w < 2; ++w) {
            const Way& way = ways_of_box[w];
            const double size = r.value(way.line, way.size);
            const double wall = r.value(way.line, way.wall);
            r.require(out, way.line, way.wall, std::string("本体寸法 ") + way.wall_name,
                      std::string("本体寸法 ") + way.size_name + " (" + figure(size) +
                          ") の半分未満 (両側の壁の間に内空が残る値)",
                      [size](double t) { return 2 * t < size; });
            const double partitions = (way.cells - 1) * r.value(way.line, way.partition);
            const double inside = size - 2 * wall - partitions;
            double taken = 0;
            for (int k = 0; k < way.cells; ++k) {
                taken += r.value(kCellWidthLine + w, k);
                if (taken <= inside + kFitSlack) continue;
                r.require(out, kCellWidthLine + w, k,
                          std::string(way.cell_name) + " " + std::to_string(k + 1),
                          std::string(way.cell_name) + " 1～" + std::to_string(k + 1) + " の和 (" +
                              figure(taken) + ") が 内空 " + way.size_name + " － 2 × " +
                              figure(wall) + " － " + figure(partitions) +
                              " (隔壁) = " + figure(inside) + " 以下となる値",
                          [](double) { return false; });
                break;
            }
        }
    } else if (type == kBlockFourCorner) {
        const double box = r.value(12, 0) * r.value(13, 0) * r.value(14, 0);
        r.require(out, 7, 0, "排除体積 Vd",
                  "外接矩形の体積 " + figure(box) + " 以下 (m3: 幅×高さ×奥行)",
                  [box](double vd) { return vd <= box; });
        // The weight over the box is the least unit weight the block can have.
        const double most = kSolidUnitWeight.high;
        r.require(out, 11, 0, "重量",
                  "外接矩形の体積 " + figure(box) + " m3 × " + figure(most) +
                      " kN/m3 = " + figure(box * most) + " 以下 (単位体積重量 " + figure(most) +
                      " kN/m3 以下となる重量)",
                  [box, most](double w) { return w <= box * most * (1 + kArithmeticNoise); });
    }
    return out;
}

std::vector<Outside> find_group_faults(const std::vector<std::string>& lines, std::size_t first,
                                       int group) {
    std::vector<Outside> out;
    const RecordValues r(lines, first);
    const std::string name = "形状グループ " + std::to_string(group + 1) + " ";
    // File order: width, height, length, volume.
    const double box = r.value(1, 0) * r.value(1, 1) * r.value(1, 2);
    const double volume = r.value(1, 3);
    r.require(out, 1, 3, name + "体積",
              "外接矩形の体積 " + figure(box) + " 以下 (m3: 幅×高さ×奥行)",
              [box](double v) { return v <= box * (1 + kArithmeticNoise); });
    // Each row: a water depth above the group's bottom and the volume it submerges.
    const int rows = r.count(2, layout::kMaxGroupVertices);
    for (int k = 0; k < rows; ++k) {
        const double depth = r.value(3 + k, 0);
        const std::string row = name + "水中体積 " + std::to_string(k + 1);
        if (depth > 0) {
            r.require(out, 3 + k, 2, row,
                      "0 より大きい値 (水深 " + figure(depth) + " では水中にある部分がある)",
                      [](double v) { return v > 0; });
        }
        r.require(out, 3 + k, 2, row, "形状グループの体積 " + figure(volume) + " 以下",
                  [volume](double v) { return v <= volume * (1 + kArithmeticNoise); });
    }
    // Each line joins two of the group's points.
    const int pairs = r.count(3 + rows, layout::kMaxGroupPairs);
    const int links = r.count(4 + rows + pairs, layout::kMaxGroupPairs);
    for (int k = 0; k < links; ++k) {
        for (int e = 0; e < 2; ++e) {
            r.require(out, 5 + rows + pairs + k, e,
                      name + "線 " + std::to_string(k + 1) + " の端点",
                      "形状グループの点の番号 1～" + std::to_string(pairs),
                      [pairs](double v) { return v >= 1 && v <= pairs; });
        }
    }
    return out;
}

namespace {

// The spans merged where they overlap or meet (to the thousandth), in order.
std::vector<BodySpan> merged(std::vector<BodySpan> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const BodySpan& a, const BodySpan& b) { return a.low < b.low; });
    std::vector<BodySpan> out;
    for (const BodySpan& s : spans) {
        if (!out.empty() && s.low <= out.back().high + kHalfThousandth) {
            out.back().high = std::max(out.back().high, s.high);
        } else {
            out.push_back(s);
        }
    }
    return out;
}

std::vector<BodyPoint> box_outline(double x0, double x1, double y0, double y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

// Twice the signed area of an outline: 0 for one that encloses nothing.
double twice_area(const std::vector<BodyPoint>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const BodyPoint& q = p[(i + 1) % p.size()];
        a += p[i].x * q.y - q.x * p[i].y;
    }
    return a;
}

// The sides of a closed outline.
std::vector<BodyEdge> closed_edges(const std::vector<BodyPoint>& p) {
    std::vector<BodyEdge> edges;
    for (std::size_t i = 0; i < p.size(); ++i) edges.push_back({p[i], p[(i + 1) % p.size()]});
    return edges;
}

// The distance from (x, y) to the segment a-b.
double distance_to_segment(double x, double y, const BodyPoint& a, const BodyPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// On one of the lines, or inside what they enclose (even-odd: a point a ray from it crosses
// the lines an odd number of times).
bool within_outline(const std::vector<BodyEdge>& edges, double x, double y) {
    bool inside = false;
    for (const BodyEdge& e : edges) {
        if (distance_to_segment(x, y, e.a, e.b) <= kHalfThousandth + kArithmeticNoise) return true;
        if ((e.b.y > y) != (e.a.y > y) &&
            x < (e.a.x - e.b.x) * (y - e.b.y) / (e.a.y - e.b.y) + e.b.x)
            inside = !inside;
    }
    return inside;
}

// What a point group of the library draws, relative to the block's origin: its width (about
// whose middle a mirrored block turns it), its points (numbered from 1) and its lines.
struct GroupShape {
    double width = 0;
    std::vector<BodyPoint> points;
    std::vector<std::pair<int, int>> lines;
};

// The point-group library after the slot records (at: the order line).
std::vector<GroupShape> group_shapes(const std::vector<std::string>& lines, std::size_t at) {
    auto value = [&](std::size_t i, int index) {
        double v = 0;
        std::string t;
        return i < lines.size() && item(lines[i], index, t, v) ? v : 0.0;
    };
    auto count = [&](std::size_t i, int high) {
        return std::clamp(static_cast<int>(value(i, 0)), 0, high);
    };
    std::vector<GroupShape> out;
    ++at;
    if (at >= lines.size()) return out;
    const int groups = count(at, layout::kMaxPointGroups);
    ++at;
    for (int g = 0; g < groups && at + 3 < lines.size(); ++g) {
        at += 2;  // name and note
        GroupShape shape;
        shape.width = value(at, 0);
        at += 2 + static_cast<std::size_t>(count(at + 1, layout::kMaxGroupVertices));
        const int points = count(at, layout::kMaxGroupPairs);
        for (int k = 0; k < points; ++k)
            shape.points.push_back({value(at + 1 + k, 0), value(at + 1 + k, 1)});
        at += 1 + static_cast<std::size_t>(points);
        const int links = count(at, layout::kMaxGroupPairs);
        for (int k = 0; k < links; ++k) {
            shape.lines.push_back(
                {static_cast<int>(value(at + 1 + k, 0)), static_cast<int>(value(at + 1 + k, 1))});
        }
        at += 1 + static_cast<std::size_t>(links);
        out.push_back(std::move(shape));
    }
    return out;
}

// The line after the slot records: the order line.
std::size_t after_records(const std::vector<std::string>& lines) {
    std::size_t at = 2;
    for (int i = 0; i < layout::kBlockSlots && at < lines.size(); ++i) {
        const RecordValues r(lines, at);
        at += static_cast<std::size_t>(record_lines(static_cast<int>(r.value(1, 0))));
    }
    return at;
}

// One block of the body: its box and its outline.
struct BodyBlock {
    double x0, x1, y0, y1;
    std::vector<BodyEdge> outline;
};

// ---- Reading the blocks ----

BodyBlock box_block(double x0, double x1, double y0, double y1, std::vector<BodyEdge> outline) {
    return {x0, x1, y0, y1, std::move(outline)};
}

// A block by its points: its box, and its outline the lines given, or else its sides.
BodyBlock points_block(const std::vector<BodyPoint>& points, std::vector<BodyEdge> outline) {
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const BodyPoint& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return box_block(x0, x1, y0, y1, outline.empty() ? closed_edges(points) : std::move(outline));
}

// The vertices of an outline record (a polygon block, a sloped layer), placed at its origin.
std::vector<BodyPoint> record_outline(const RecordValues& r) {
    const double ox = r.value(5, 0), oy = r.value(6, 0);
    std::vector<BodyPoint> outline;
    const int n = r.count(11, layout::kOutlinePoints);
    for (int j = 0; j < n; ++j) {
        outline.push_back(
            {ox + r.value(13 + j / 10, j % 10), oy + r.value(13 + kOutlineLists + j / 10, j % 10)});
    }
    return outline;
}

// The rectangle of a rectangle record (a rectangular block, a level layer): origin, width, height.
std::vector<BodyPoint> record_rectangle(const RecordValues& r) {
    const double ox = r.value(5, 0), oy = r.value(6, 0);
    return box_outline(ox, ox + r.value(13, 0), oy, oy + r.value(13 + kOutlineLists, 0));
}

BodyBlock rectangle_block(const RecordValues& r) {
    const std::vector<BodyPoint> box = record_rectangle(r);
    return box_block(box[0].x, box[2].x, box[0].y, box[2].y, closed_edges(box));
}

// A cellular body (types 2 and 3): its outer shape, the first of its shape table; its box
// widened by the footings on the sides its kind names.
BodyBlock cellular_block(const RecordValues& r) {
    const double ox = r.value(5, 0), oy = r.value(6, 0);
    const int kind = static_cast<int>(r.value(2, 0));
    const int footings = kind == kFootingBothSides || kind == kFootingBothSidesFullHaunch ? 2
                         : kind == kFootingNone                                           ? 0
                                                                                          : 1;
    const double x1 = ox + r.value(14, 0) + footings * r.value(14, 1);
    const double y1 = oy + r.value(13, 0);
    std::vector<BodyPoint> shape;
    const int n = r.count(kShapeCountLine, layout::kShapeValues);
    for (int j = 0; j < n; ++j) {
        shape.push_back({r.value(kShapeCountLine + 1 + j / 10, j % 10),
                         r.value(kShapeCountLine + 1 + kCellularLists + j / 10, j % 10)});
    }
    return box_block(ox, x1, oy, y1,
                     closed_edges(twice_area(shape) != 0 ? shape : box_outline(ox, x1, oy, y1)));
}

// A four-corner block: its corners, or its box where they enclose nothing.
BodyBlock four_corner_block(const RecordValues& r) {
    const double ox = r.value(5, 0), oy = r.value(6, 0);
    const double x1 = ox + r.value(12, 0), y1 = oy + r.value(13, 0);
    std::vector<BodyPoint> corners;
    for (int j = 0; j < layout::kCorners; ++j) corners.push_back({r.value(15, j), r.value(16, j)});
    return box_block(
        ox, x1, oy, y1,
        closed_edges(twice_area(corners) != 0 ? corners : box_outline(ox, x1, oy, y1)));
}

// A point-group block: the lines its group draws between its points, placed at the origin and
// mirrored within the group's width when asked; a group that draws nothing is its corner record.
BodyBlock group_block(const RecordValues& r, const std::vector<GroupShape>& groups) {
    const int g = static_cast<int>(r.value(18, 0));
    if (g < 0 || g >= static_cast<int>(groups.size())) return four_corner_block(r);
    const GroupShape& s = groups[static_cast<std::size_t>(g)];
    const double ox = r.value(5, 0), oy = r.value(6, 0);
    const bool mirrored = r.value(19, 0) != 0;
    const int points = static_cast<int>(s.points.size());
    auto placed = [&](int k) {
        const BodyPoint& p = s.points[static_cast<std::size_t>(k - 1)];
        return BodyPoint{mirrored ? ox + s.width - p.x : ox + p.x, oy + p.y};
    };
    std::vector<BodyPoint> drawn;
    std::vector<BodyEdge> edges;
    for (const auto& [a, b] : s.lines) {
        if (a < 1 || a > points || b < 1 || b > points) continue;
        edges.push_back({placed(a), placed(b)});
        drawn.push_back(edges.back().a);
        drawn.push_back(edges.back().b);
    }
    if (edges.empty()) return four_corner_block(r);
    return points_block(drawn, std::move(edges));
}

// The blocks of a block file in slot order: those that weigh (the wall body) and the
// improved-soil layers' outlines.
struct FileBlocks {
    std::vector<BodyBlock> body;
    std::vector<std::vector<BodyEdge>> improved;
};

FileBlocks read_blocks(const std::vector<std::string>& lines) {
    FileBlocks out;
    const std::vector<GroupShape> groups = group_shapes(lines, after_records(lines));
    std::size_t at = 2;
    for (int i = 0; i < layout::kBlockSlots && at < lines.size(); ++i) {
        const RecordValues r(lines, at);
        const int type = static_cast<int>(r.value(1, 0));
        switch (type) {
            case kBlockPolygon: {
                const std::vector<BodyPoint> outline = record_outline(r);
                if (!outline.empty()) out.body.push_back(points_block(outline, {}));
                break;
            }
            case kBlockRectangle:
                out.body.push_back(rectangle_block(r));
                break;
            case kBlockCaisson:
            case kBlockOpenCells:
                out.body.push_back(cellular_block(r));
                break;
            case kBlockPointGroup:
                out.body.push_back(group_block(r, groups));
                break;
            case kBlockFourCorner:
                out.body.push_back(four_corner_block(r));
                break;
            case kBlockSlopedLayer: {
                const std::vector<BodyPoint> outline = record_outline(r);
                if (!outline.empty()) out.improved.push_back(closed_edges(outline));
                break;
            }
            case kBlockLevelLayer:
                out.improved.push_back(closed_edges(record_rectangle(r)));
                break;
            default:  // empty slots and drawn point lists
                break;
        }
        at += static_cast<std::size_t>(record_lines(type));
    }
    return out;
}

// ---- The base ----

// Whether block a stands on block b: their spans of x overlap, a's bottom lies above b's and
// not above b's top, and b holds a's bottom there.
bool stands_on(const BodyBlock& a, const BodyBlock& b) {
    const double lo = std::max(a.x0, b.x0), hi = std::min(a.x1, b.x1);
    if (hi - lo <= kHalfThousandth) return false;
    if (!(a.y0 > b.y0 + kHalfThousandth && a.y0 <= b.y1 + kHalfThousandth)) return false;
    for (const double x : {lo + kHalfThousandth, (lo + hi) / 2, hi - kHalfThousandth})
        if (within_outline(b.outline, x, a.y0)) return true;
    return false;
}

// The top of the blocks standing on block j and of those standing on them in turn.
double top_carried(const std::vector<BodyBlock>& blocks, std::size_t j) {
    std::vector<bool> on(blocks.size(), false);
    std::vector<std::size_t> next{j};
    double top = blocks[j].y1;
    while (!next.empty()) {
        const std::size_t b = next.back();
        next.pop_back();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (on[i] || i == j || !stands_on(blocks[i], blocks[b])) continue;
            on[i] = true;
            top = std::max(top, blocks[i].y1);
            next.push_back(i);
        }
    }
    return top;
}

// The mounds among the blocks: a mound carries the blocks standing on it, reaches out beyond
// them further than it is high (a berm, where a caisson's lower step lies within the spread of
// the load through it) and is lower than the body it carries. A mound is beneath the body, not
// of it.
std::vector<bool> find_mounds(const std::vector<BodyBlock>& blocks) {
    const std::size_t n = blocks.size();
    std::vector<bool> mound(n, false);
    for (std::size_t j = 0; j < n; ++j) {
        const BodyBlock& b = blocks[j];
        bool carries = false;
        double x0 = 0, x1 = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (i == j || !stands_on(blocks[i], b)) continue;
            const BodyBlock& a = blocks[i];
            x0 = carries ? std::min(x0, a.x0) : a.x0;
            x1 = carries ? std::max(x1, a.x1) : a.x1;
            carries = true;
        }
        if (!carries) continue;
        const double height = b.y1 - b.y0, reach = height + kHalfThousandth;
        mound[j] =
            (b.x0 < x0 - reach || b.x1 > x1 + reach) && height < top_carried(blocks, j) - b.y1;
    }
    return mound;
}

// Whether block k is a key under block a: thinner than a and within its span (a shear key, a
// slab under a crown). Beside its keys a block stands on what is beneath.
bool key_under(const BodyBlock& k, const BodyBlock& a) {
    return k.x0 >= a.x0 - kHalfThousandth && k.x1 <= a.x1 + kHalfThousandth &&
           k.y1 - k.y0 < a.y1 - a.y0;
}

// The blocks of the body carried by others: each stands on a block of the body that is no key
// under it (a crown on its caissons, a caisson's upper step on its lower one). A carried
// block's bottom is no base, over a gap between what carries it or beyond their ends alike.
std::vector<bool> find_carried(const std::vector<BodyBlock>& blocks,
                               const std::vector<bool>& mound) {
    const std::size_t n = blocks.size();
    std::vector<bool> carried(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (mound[i]) continue;
        for (std::size_t j = 0; j < n && !carried[i]; ++j) {
            carried[i] = j != i && !mound[j] && stands_on(blocks[i], blocks[j]) &&
                         !key_under(blocks[j], blocks[i]);
        }
    }
    return carried;
}

// The lowest of a block's lines that the vertical through x crosses (its bottom there); null
// where none does. Vertical lines have no bottom.
const BodyEdge* bottom_edge(const BodyBlock& b, double x) {
    const BodyEdge* lowest = nullptr;
    double level = 0;
    for (const BodyEdge& e : b.outline) {
        if (e.a.x == e.b.x || x < std::min(e.a.x, e.b.x) || x > std::max(e.a.x, e.b.x)) continue;
        const double y = e.a.y + (x - e.a.x) / (e.b.x - e.a.x) * (e.b.y - e.a.y);
        if (!lowest || y < level) {
            lowest = &e;
            level = y;
        }
    }
    return lowest;
}

double level_on(const BodyEdge& e, double x) {
    return e.a.y + (x - e.a.x) / (e.b.x - e.a.x) * (e.b.y - e.a.y);
}

// The wall body's underside strip by strip: between every two neighbouring vertices of the
// body's blocks (mounds left out), the bottom of the lowest block there, where that block is
// not carried by another.
std::vector<BodyStrip> underside(const std::vector<BodyBlock>& blocks) {
    const std::vector<bool> mound = find_mounds(blocks);
    const std::vector<bool> carried = find_carried(blocks, mound);
    std::vector<double> xs;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (mound[i]) continue;
        for (const BodyEdge& e : blocks[i].outline) xs.insert(xs.end(), {e.a.x, e.b.x});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<BodyStrip> strips;
    for (std::size_t s = 1; s < xs.size(); ++s) {
        const double low = xs[s - 1], high = xs[s], middle = (low + high) / 2;
        const BodyEdge* bottom = nullptr;
        std::size_t lowest = 0;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (mound[i]) continue;
            const BodyEdge* e = bottom_edge(blocks[i], middle);
            if (e && (!bottom || level_on(*e, middle) < level_on(*bottom, middle))) {
                bottom = e;
                lowest = i;
            }
        }
        if (bottom && !carried[lowest])
            strips.push_back({low, high, level_on(*bottom, low), level_on(*bottom, high)});
    }
    return strips;
}

// ---- The extent ----

// The box around the blocks.
void take_box(BodyExtent& body, const std::vector<BodyBlock>& blocks) {
    for (const BodyBlock& b : blocks) {
        if (!body.any) {
            body.any = true;
            body.left = b.x0;
            body.right = b.x1;
            body.base = b.y0;
            body.crest = b.y1;
            continue;
        }
        body.left = std::min(body.left, b.x0);
        body.right = std::max(body.right, b.x1);
        body.base = std::min(body.base, b.y0);
        body.crest = std::max(body.crest, b.y1);
    }
}

// The spans of x and of levels some block covers.
void take_spans(BodyExtent& body, const std::vector<BodyBlock>& blocks) {
    std::vector<BodySpan> widths, levels;
    for (const BodyBlock& b : blocks) {
        widths.push_back({b.x0, b.x1});
        levels.push_back({b.y0, b.y1});
    }
    body.widths = merged(std::move(widths));
    body.levels = merged(std::move(levels));
}

}  // namespace

bool BodyExtent::holds(double x, double y) const {
    return std::any_of(outlines.begin(), outlines.end(),
                       [x, y](const auto& p) { return within_outline(p, x, y); });
}

bool BodyExtent::carries(double x, double y) const {
    return holds(x, y) || std::any_of(improved.begin(), improved.end(),
                                      [x, y](const auto& p) { return within_outline(p, x, y); });
}

BodyExtent wall_body_extent(const std::vector<std::string>& lines) {
    FileBlocks blocks = read_blocks(lines);
    BodyExtent body;
    take_box(body, blocks.body);
    for (const BodyBlock& b : blocks.body) body.outlines.push_back(b.outline);
    take_spans(body, blocks.body);
    body.underside = underside(blocks.body);
    std::vector<BodySpan> bases;
    for (const BodyStrip& s : body.underside) bases.push_back({s.low, s.high});
    // Blocks of no width have no underside: their spans stand for it.
    body.bases = bases.empty() ? body.widths : merged(std::move(bases));
    body.improved = std::move(blocks.improved);
    return body;
}

std::vector<BlockOutside> find_water_faults(const std::vector<std::string>& lines, double water) {
    std::vector<BlockOutside> out;
    std::size_t at = 2;
    for (int i = 0; i < layout::kBlockSlots && at < lines.size(); ++i) {
        const RecordValues r(lines, at);
        const int type = static_cast<int>(r.value(1, 0));
        // A four-corner block whose bottom lies below the water displaces some of it.
        if (type == kBlockFourCorner && r.value(6, 0) < water) {
            std::vector<Outside> found;
            r.require(found, 7, 0, "排除体積 Vd",
                      "0 より大きい値 (底面 " + figure(r.value(6, 0)) + " が水位 " + figure(water) +
                          " より下にある)",
                      [](double vd) { return vd > 0; });
            for (const Outside& o : found) out.push_back({i, o});
        }
        at += static_cast<std::size_t>(record_lines(type));
    }
    return out;
}

std::vector<BlockOutside> find_block_file_outside(const std::vector<std::string>& lines) {
    std::vector<BlockOutside> out;
    auto take = [&](int slot, const std::vector<Outside>& found) {
        for (const Outside& o : found) out.push_back({slot, o});
    };
    auto number = [&](std::size_t i, int index) {
        double v = 0;
        std::string t;
        return i < lines.size() && item(lines[i], index, t, v) ? static_cast<int>(v) : 0;
    };
    std::size_t at = 2;
    for (int i = 0; i < layout::kBlockSlots && at < lines.size(); ++i) {
        const int type = number(at, 0);
        take(i, find_outside(block_file(record_head(type)), lines, at, 10));
        take(i, find_outside(block_file(record_tail(type)), lines, at + 10,
                             static_cast<std::size_t>(record_lines(type) - 10), 11));
        take(i, find_record_faults(lines, at));
        at += static_cast<std::size_t>(record_lines(type));
    }
    // The order line, then the point-group library.
    ++at;
    if (at >= lines.size()) return out;
    const int groups = std::clamp(number(at, 0), 0, layout::kMaxPointGroups);
    ++at;
    for (int g = 0; g < groups && at + 3 < lines.size(); ++g) {
        at += 2;  // name and note
        take(-1, find_outside(block_file(BlockSection::kGroupHead), lines, at, 2));
        take(-1, find_group_faults(lines, at, g));
        const int vertices = std::clamp(number(at + 1, 0), 0, layout::kMaxGroupVertices);
        at += 2;
        take(-1, find_outside(block_file(BlockSection::kGroupVertices), lines, at,
                              static_cast<std::size_t>(vertices)));
        at += static_cast<std::size_t>(vertices);
        const int pairs = std::clamp(number(at, 0), 0, layout::kMaxGroupPairs);
        take(-1, find_outside(block_file(BlockSection::kGroupPairs), lines, at + 1,
                              static_cast<std::size_t>(pairs)));
        at += 1 + static_cast<std::size_t>(pairs);
        const int links = std::clamp(number(at, 0), 0, layout::kMaxGroupPairs);
        take(-1, find_outside(block_file(BlockSection::kGroupLinks), lines, at + 1,
                              static_cast<std::size_t>(links)));
        at += 1 + static_cast<std::size_t>(links);
    }
    return out;
}

}  // namespace kostra::field_domains
