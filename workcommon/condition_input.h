#pragma once
// VELQJKN.CAL (the calculation copy of the condition file) and VUZ_DAT.CST (custom settings) as
// the console programs hold them. Texts are CP932 bytes, at most 254 a line.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/block_types.h"
#include "common/custom_data.h"
#include "common/line_cursor.h"
#include "common/pair_layout.h"
#include "common/verdict.h"

namespace kostra {

// The condition file as the messages name it.
inline constexpr const char* kConditionLabel = "条件設定ファイル (VELQJKN.CAL)";

struct WorkContext;

// Backfill soil layer; Kind is the SoilKind (0 sandy, otherwise clayey).
struct SoilLayerRow {
    double TopLevel = 0;
    double BottomLevel = 0;
    double UnitWeightAir = 0;
    double UnitWeightSubmerged = 0;
    int Kind = 0;
    double FrictionAngle = 0;
    double Cohesion = 0;      // at the reference level
    double CohesionGrad = 0;  // per metre of depth

    bool operator==(const SoilLayerRow&) const = default;
};

// Named external force of a load-case group.
struct ExternalForce {
    std::string Name;  // CP932
    double VerticalForce = 0;
    double HorizontalForce = 0;
    double X = 0;
    double Y = 0;

    bool operator==(const ExternalForce&) const = default;
};

// Check point, distribution width, dispersion angle (entered - 30), ground reaction, spare.
using BodyReactionRecord = std::array<double, pair_layout::kBodyReactionValues>;
// Positions in a BodyReactionRecord.
enum BodyReactionSlot : int {
    kReactionCheckPointX = 0,  // check point on the superstructure
    kReactionCheckPointY = 1,
    kReactionWidth = 2,        // distribution width
    kReactionSpreadAngle = 3,  // stored as the entered angle minus 30
    kReactionGround = 4,       // ground reaction
};
// The 24 wave values in file order (see the slot mapping of the condition file).
using WaveForceRecord = std::array<double, pair_layout::kWaveValues>;

// The only condition-file version the front end writes.
inline constexpr int kConditionFileVersion = pair_layout::kConditionVersion;

struct ConditionInput {
    int FileVersion = 0;
    std::string DataTitle;
    std::array<int, 3> DateWords{};  // year (two digits), month, day
    std::array<int, 3> TimeWords{};  // hour, minute, second
    std::string ProjectName;
    std::array<int, 4> TideSkip{};
    int WaveSkip = 0;
    int SeismicSkip = 0;
    int ImprovementType = kImprovementBlock;
    double ImprovementRatio = 0;
    std::array<std::array<int, 4>, 4> CaseSkip{};  // [TideLevel][LoadCase]
    std::array<double, 4> TideLevelValue{};
    double WaterUnitWeight = 0;
    double CohesionBaseLevel = 0;
    int ClayFormulaNormal = 0;
    int AtRestInWave = 0;
    std::array<std::array<double, 2>, 4> SafetyFactor{};  // [SafetyFactorRow][normal, seismic]
    std::array<double, 2> AllowCompStress{};
    std::array<double, 2> AllowShearStress{};
    std::array<double, 2> DesignStrength{};
    int SeismicCoefMode = 0;
    int ApparentSeismicMethod = 0;
    int SeismicOption3 = 0;
    int ClayFormulaSeismic = 0;
    int ClaySeismicMethod = 0;
    int CompareSeabedBand = 0;
    int CompareDeepLayers = 0;
    double DesignSeismicEarth = 0;
    double ApparentSeismicValue = 0;
    double DesignSeismicInertia = 0;
    std::array<double, 2> RegionalCoef{};
    std::array<double, 2> GroundClassCoef{};
    std::array<double, 2> ImportanceCoef{};
    int BodyLevelCode = 0;
    // Replaced by the toe point of the improved body per LoadCase (derive_improved_levels).
    std::array<double, 4> BodyTopLevels{};
    std::array<double, 4> BodyBottomLevels{};
    double BodyLevelValue = 0;
    int BodyLevelFlag = 0;
    double PlacementRef = 0;
    double BodyDim2 = 0;
    double BodyWidth = 0;
    double BodyBottom = 0;
    double ShortWallDs = 0;
    double ShortWallLs = 0;
    double BodyBs = 0;
    double LongWallDl = 0;
    double LongWallLl = 0;
    double LongWallBl1 = 0;
    double LongWallBl2 = 0;
    std::array<int, 4> LayerCountCopies{};
    int PageOption1 = 0;
    int PageOption2 = 0;
    int UsedBlockCount = 0;
    std::array<double, 2> SeabedSlope{};  // [0] harbour side, [1] sea side
    int BearingKind = 0;
    double BearingUnitWeight = 0;
    double BearingShapeFactor = 0;
    int BearingMeanN = 0;
    int PhiFormula = 0;
    double BearingPhi = 0;
    double BearingNr = 0;
    double BearingNq = 0;
    double BearingCohesion = 0;
    double BearingCohesionGrad = 0;
    int FrictionMode = 0;
    double FrictionCoef = 0;
    int BearingFormula = 0;
    double BearingNco = 0;
    int NegEccentricRule = 0;
    std::array<std::array<ExternalForce, 3>, 2> ExternalForces{};  // [wave, seismic group][force]
    std::array<std::array<SoilLayerRow, 15>, 2> SoilRows{};        // [SideIndex][row]
    std::array<int, 2> DimPointCount{};
    std::array<std::array<double, 50>, 2> DimPointX{};
    std::array<std::array<double, 50>, 2> DimPointY{};
    std::array<std::array<BodyReactionRecord, 4>, 4> BodyReactions{};  // [TideLevel][LoadCase]
    std::array<std::array<WaveForceRecord, 4>, 4> WaveForces{};        // [TideLevel][LoadCase]

    bool operator==(const ConditionInput&) const = default;
};

// The backfill layer counts: lines 69 to 72 of the file hold the counts of sides 0, 1, 0, 1
// (0 sea, 1 harbour) and land in LayerCountCopies[0], [1], [3], [2]: a side's first copy in
// [side], its second in [3 - side].
inline constexpr std::array<int, 4> kLayerCountSlotOfLine = {0, 1, 3, 2};
enum LayerCountCopy : int { kFirstCopy, kSecondCopy };

inline int layer_count(const ConditionInput& cond, int side, LayerCountCopy copy) {
    return cond.LayerCountCopies[copy == kFirstCopy ? side : 3 - side];
}

// The copies the stability checks read: the sea side's first, the harbour side's second.
inline int stability_layer_count(const ConditionInput& cond, int side) {
    return layer_count(cond, side, side == 1 ? kSecondCopy : kFirstCopy);
}

// The custom settings of VUZ_DAT.CST, read line by line as the options dialog writes them.
using CustomInput = CustomData;

// Reads the lines of VELQJKN.CAL into c, every number checked against its domain
// (common/field_domains.h) and the design rules; throws InputError. trace, when given, receives
// every number read.
void read_condition_lines(std::vector<std::string> lines, ConditionInput& c,
                          std::vector<NumberVisit>* trace = nullptr);
// The same for VUZ_DAT.CST.
CustomInput read_custom_lines(std::vector<std::string> lines,
                              std::vector<NumberVisit>* trace = nullptr);

// Reads VELQJKN.CAL into ctx.cond, then VUZ_DAT.CST into ctx.custom; stops the program with an
// "error" box when a file is missing, of another version, short or malformed.
void read_condition_files(WorkContext& ctx);

// A tide level and load case is computed when both its switches are 0 (studied).
bool studied(const ConditionInput& cond, int tide, int load_case);

}  // namespace kostra
