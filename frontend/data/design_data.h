#pragma once
// The front end's design-data store: every input of one breakwater cross-section (conditions,
// loads, soil, improved body, wall-body blocks, point groups) and the working values that go
// with it. The screens read and write its fields directly; the project and calculation files
// are written from it and read into it.
//
// Texts are held as UTF-8 (the form the Qt screens use); the files carry them as CP932 and the
// file procedures convert at the file boundary. Int fields are 16-bit as in the files.
#include <array>
#include <cstdint>
#include <string>

#include "common/block_types.h"
#include "common/pair_layout.h"

namespace kostra::design {

using Int = std::int16_t;

// Marks an outline point or a part dimension that has not been set.
inline constexpr double kUnsetPoint = 9999.0;

inline constexpr int kDesignBlockSlots = pair_layout::kBlockSlots;
inline constexpr int kDesignOutlinePoints = pair_layout::kOutlinePoints;
inline constexpr int kDesignShapeValues = pair_layout::kShapeValues;          // types 2 and 3
inline constexpr int kDesignListShapeValues = pair_layout::kPointListValues;  // type 5
inline constexpr int kDesignMaxCells = pair_layout::kMaxCells;
inline constexpr int kDesignMaxParts = pair_layout::kMaxParts;
inline constexpr int kDesignMaxActionPoints = pair_layout::kActionPointCount.high;
inline constexpr int kDesignSoilRows = pair_layout::kSoilRows;
inline constexpr int kDesignMaxDimPoints = pair_layout::kDimPointCount.high;
inline constexpr int kDesignMaxPointGroups = pair_layout::kMaxPointGroups;
inline constexpr int kDesignMaxGroupVertices = pair_layout::kMaxGroupVertices;
inline constexpr int kDesignMaxGroupPairs = pair_layout::kMaxGroupPairs;

template <std::size_t N>
constexpr std::array<double, N> filled_array(double v) {
    std::array<double, N> a{};
    a.fill(v);
    return a;
}

// Earth-pressure action points of one side; backfill layer i spans points i and i + 1.
struct ActionPointSet {
    Int n = 0;
    std::array<double, kDesignMaxActionPoints> X{};
    std::array<double, kDesignMaxActionPoints> Y{};
    bool operator==(const ActionPointSet&) const = default;
};

struct SoilLayerRow {
    double TopLevel = 0;
    double BottomLevel = 0;
    double UnitWeightAir = 0;
    double UnitWeightSubmerged = 0;
    Int Kind = 0;  // SoilKind
    double FrictionAngle = 0;
    double Cohesion = 0;      // at the reference level
    double CohesionGrad = 0;  // per metre of depth
    bool operator==(const SoilLayerRow&) const = default;
};

struct ExternalForce {
    std::string Name;
    double VerticalForce = 0;
    double HorizontalForce = 0;
    double X = 0;
    double Y = 0;
    bool operator==(const ExternalForce&) const = default;
};

// Check point X, Y (tide level 0 only), distribution width, dispersion angle (entered - 30),
// ground reaction of the body, spare.
using BodyReactionRecord = std::array<double, pair_layout::kBodyReactionValues>;

// Slots of a BodyReactionRecord that the pages edit: the check point on the superstructure
// page, the rest in the load table.
namespace BodyReactionSlot {
inline constexpr int CheckPointX = 0;
inline constexpr int CheckPointY = 1;
inline constexpr int DistributionWidth = 2;
inline constexpr int DispersionAngle = 3;  // the angle in degrees less 30
inline constexpr int GroundReaction = 4;
}  // namespace BodyReactionSlot

// 28 slots: 0 wave resultant (1-7 partial pressures of old files), 9 uplift, 10 and 11 dynamic
// water pressures, 13-20 action levels of 0-7, 22 uplift position, 23 and 24 levels of 10 and
// 11, 26 vertical wave component and 27 its position. 8, 12, 21 and 25 are not used.
using WaveForceRecord = std::array<double, 28>;

// Slots of a WaveForceRecord that the load table edits (the first element of each array).
namespace WaveForceSlot {
inline constexpr int WavePressure = 0;
inline constexpr int Uplift = 9;
inline constexpr int DynamicPressure = 10;
inline constexpr int WavePressurePosition = 13;
inline constexpr int UpliftPosition = 22;
inline constexpr int DynamicPressurePosition = 23;
inline constexpr int VerticalComponent = 26;  // load case 0 only
inline constexpr int VerticalComponentPosition = 27;
}  // namespace WaveForceSlot

// One library shape for type-8 blocks.
struct PointGroup {
    std::string GroupName;
    std::string GroupNote;
    // width, length, height, centroid offset x, centroid offset y, volume
    std::array<double, 6> GroupValues{};
    double GroupUnitWeight = 22.6;
    Int VertexCount = 0;
    std::array<double, kDesignMaxGroupVertices> VertexX{};  // depth
    std::array<double, kDesignMaxGroupVertices> VertexY{};
    std::array<double, kDesignMaxGroupVertices> VertexZ{};  // submerged volume at that depth
    Int PairCount = 0;
    std::array<double, kDesignMaxGroupPairs + 1> PairA{};  // 1..PairCount
    std::array<double, kDesignMaxGroupPairs + 1> PairB{};
    Int LinkCount = 0;
    std::array<Int, kDesignMaxGroupPairs + 1> LinkA{};  // 1..LinkCount
    std::array<Int, kDesignMaxGroupPairs + 1> LinkB{};
    bool operator==(const PointGroup&) const = default;
};

// The head every section of a block record begins with.
struct SectionHead {
    std::string Name;
    double OriginX = 0;
    double OriginY = 0;
    double AuxValue = 0;  // type 4: displaced volume for the submerged weight
    double WetUnitWeight = 0;
    double SubmergedUnitWeight = 0;
    double SaturatedUnitWeight = 0;
    std::array<double, 3> SpareValues{};
    double LabelX = 0;  // absolute
    double LabelY = 0;
    double CentroidX = 0;  // absolute reference point (centroid of a type 4 block)
    double CentroidY = 0;
    bool operator==(const SectionHead&) const = default;
};

// Types -1, 0, 1, 6 and 7: outline points relative to the origin. Types 1 and 7 keep the width
// in OutlineX[0], the height in OutlineY[0] and the four corners in points 10 to 13.
struct OutlineSection : SectionHead {
    Int PointCount = 0;
    Int PointFlag = 0;
    std::array<double, kDesignOutlinePoints> OutlineX =
        filled_array<kDesignOutlinePoints>(kUnsetPoint);
    std::array<double, kDesignOutlinePoints> OutlineY =
        filled_array<kDesignOutlinePoints>(kUnsetPoint);
    bool operator==(const OutlineSection&) const = default;
};

// Bodies built from named parts: types 2 and 3 (148 shape values) and type 5 (74).
template <std::size_t ShapeRoom>
struct PartBodySection : SectionHead {
    Int PointCount = 0;
    Int PointFlag = 0;
    std::array<std::array<double, pair_layout::kBodyDimsPerLine>, pair_layout::kBodyDimLines>
        BodyDims{};
    std::array<std::array<double, pair_layout::kCellWidthsPerLine>, pair_layout::kCellWidthLines>
        CellWidths{};
    Int PartCount = 0;
    std::array<std::string, kDesignMaxParts> PartNames{};
    std::array<std::array<double, pair_layout::kPartDimsPerLine>, pair_layout::kPartDimLines>
        PartDims{filled_array<8>(kUnsetPoint), filled_array<8>(kUnsetPoint),
                 filled_array<8>(kUnsetPoint), filled_array<8>(kUnsetPoint)};
    Int ShapeCount = 0;
    std::array<double, ShapeRoom> ShapeX{};
    std::array<double, ShapeRoom> ShapeY{};
    Int ShapeTail = 0;
    bool operator==(const PartBodySection&) const = default;
};

using BodySection = PartBodySection<kDesignShapeValues>;

struct PointListSection : PartBodySection<kDesignListShapeValues> {
    Int SubKind = 0;  // written before the head
    bool operator==(const PointListSection&) const = default;
};

struct CornerSection : SectionHead {
    double Weight = 0;
    double BoxWidth = 0;
    double BoxHeight = 0;
    double BoxLength = 0;
    std::array<double, pair_layout::kCorners> CornerX{};
    std::array<double, pair_layout::kCorners> CornerY{};
    double ExtraValue = 0;
    bool operator==(const CornerSection&) const = default;
};

struct GroupSection : CornerSection {
    Int PointGroupIndex = 0;  // into PointGroups
    Int MirrorFlag = 0;       // nonzero: drawn mirrored about its width
    bool operator==(const GroupSection&) const = default;
};

// One block slot; only the section of its own BlockType is written and read.
struct BlockRecord {
    Int BlockType = kBlockEmpty;  // -1 empty, 0..8
    Int SubKind = 1;              // shape variant of a type 2 or 3 body
    BodySection Body;
    OutlineSection Outline;
    CornerSection Corner;
    PointListSection PointList;
    GroupSection Group;
    bool operator==(const BlockRecord&) const = default;
};

struct DesignData {
    // Working fields: in no file, not touched by ResetDesignData.
    std::string WorkDir;       // program folder = work folder of every calculation file
    std::string DataFileName;  // project file with extension
    std::string DataFilePath;  // DataFileName without its extension
    Int FileVersion = 0;       // condition-file version last read
    std::string SysVersion;

    // Identification and case switches.
    std::string DataTitle;
    std::array<Int, 3> DateWords{};
    std::array<Int, 3> TimeWords{};
    std::string ProjectName;
    std::array<Int, 4> TideSkip{1, 1, 1, 1};
    Int WaveSkip = 1;
    Int SeismicSkip = 1;
    std::array<std::array<Int, 4>, 4> CaseSkip{
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}};
    Int ImprovementType = kImprovementBlock;
    double ImprovementRatio = 100.0;  // percent

    // Basic conditions.
    std::array<double, 4> TideLevelValue{};
    double WaterUnitWeight = 10.1;
    double CohesionBaseLevel = 0;
    Int ClayFormulaNormal = 0;
    Int AtRestInWave = 0;
    // [sliding, overturning, bearing, pull-out][normal, seismic]
    std::array<std::array<double, 2>, 4> SafetyFactor{
        {{1.2, 1.0}, {1.2, 1.1}, {2.5, 1.5}, {1.2, 1.0}}};
    std::array<double, 2> AllowCompStress{600, 900};
    std::array<double, 2> AllowShearStress{300, 450};
    std::array<double, 2> DesignStrength{};

    // Seismic conditions.
    Int SeismicCoefMode = 0;
    Int ApparentSeismicMethod = 0;
    Int SeismicOption3 = 0;
    Int ClayFormulaSeismic = 0;
    Int ClaySeismicMethod = 0;
    Int CompareSeabedBand = 1;
    Int CompareDeepLayers = 1;
    double DesignSeismicEarth = 0;
    double ApparentSeismicValue = 0;
    double DesignSeismicInertia = 0;
    std::array<double, 2> RegionalCoef{};  // [earth pressure, inertia]
    std::array<double, 2> GroundClassCoef{};
    std::array<double, 2> ImportanceCoef{};

    // Taken over from the older file set.
    Int BodyLevelCode = -1;
    std::array<double, 4> BodyTopLevels{};
    std::array<double, 4> BodyBottomLevels{};
    double BodyLevelValue = 0;
    Int BodyLevelFlag = 0;

    std::array<ActionPointSet, 2> ActionPoints{};  // per SideIndex

    // Improved body.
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

    // Counts.
    std::array<Int, 4> LayerCountCopies{};
    Int PageOption1 = 0;
    Int PageOption2 = 0;
    Int UsedBlockCount = 0;
    Int BlockCountRead = 0;

    // Seabed and bearing layer.
    std::array<double, 2> SeabedSlope{};  // [harbour side, sea side]
    Int BearingKind = 0;
    double BearingUnitWeight = 0;
    double BearingShapeFactor = 0;
    Int BearingMeanN = 0;
    Int PhiFormula = 0;
    double BearingPhi = 0;
    double BearingNr = 0;
    double BearingNq = 0;
    double BearingOverburden = 0;  // in no file
    double BearingCohesion = 0;
    double BearingCohesionGrad = 0;
    Int FrictionMode = 1;
    double FrictionCoef = 0;
    Int BearingFormula = 0;
    double BearingNco = 0;
    Int NegEccentricRule = 0;

    // Loads, soil and dimension lines.
    std::array<std::array<ExternalForce, 3>, 2> ExternalForces{};  // [wave, seismic][force]
    std::array<std::array<SoilLayerRow, kDesignSoilRows>, 2> SoilRows{};
    std::array<Int, 2> DimPointCount{};
    std::array<std::array<double, kDesignMaxDimPoints>, 2> DimPointX{};
    std::array<std::array<double, kDesignMaxDimPoints>, 2> DimPointY{};
    std::array<std::array<BodyReactionRecord, 4>, 4> BodyReactions{};  // [TideLevel][LoadCase]
    std::array<std::array<WaveForceRecord, 4>, 4> WaveForces{};        // [TideLevel][LoadCase]

    // Blocks and point groups.
    std::array<BlockRecord, kDesignBlockSlots> Blocks{};
    std::array<Int, kDesignBlockSlots> BlockOrder{};
    Int PointGroupCount = 0;
    std::array<PointGroup, kDesignMaxPointGroups> PointGroups{};

    // Custom settings (VUZ_DAT.CST, kept by the options dialog; in neither file of a pair).
    double WallFrictionAngle = 0;
    std::array<double, 2> ClayFailureAngle{};
    double ConsolidationCoef = 0;
    double AtRestCoef = 0;
    Int ClayNegativeRootRule = 0;
    Int ToeSideConfinement = 0;
    Int SeismicRounding = 0;
    Int HarbourWaterPosition = 0;
    Int SeaWaterPosition = 0;
    double PullOutPitch = 0;
    Int BackfillVerticalForce = 0;

    bool operator==(const DesignData&) const = default;
};

// Gives the store its defaults; the working fields (WorkDir, DataFileName, DataFilePath,
// FileVersion, SysVersion) are kept. Every block slot becomes a fresh empty slot.
void ResetDesignData(DesignData& d);

// Number of block slots whose BlockType is not -1.
int used_block_count(const DesignData& d);

}  // namespace kostra::design
