#pragma once
// VELQBLK.CAL (the calculation copy of the block file) as the console programs hold it: 20 block
// slots, the print order and the point-group library.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/block_types.h"
#include "common/line_cursor.h"
#include "common/pair_layout.h"
#include "workcommon/design_checks.h"

namespace kostra {

struct WorkContext;
struct ConditionInput;

// Rooms of the block file's fixed lists.
inline constexpr int kBlockSlots = pair_layout::kBlockSlots;
inline constexpr int kOutlinePoints = pair_layout::kOutlinePoints;
inline constexpr int kShapeValues = pair_layout::kShapeValues;
inline constexpr int kPointListValues = pair_layout::kPointListValues;
inline constexpr int kMaxCells = pair_layout::kMaxCells;
inline constexpr int kMaxParts = pair_layout::kMaxParts;
inline constexpr int kMaxPointGroups = pair_layout::kMaxPointGroups;
inline constexpr int kMaxGroupVertices = pair_layout::kMaxGroupVertices;
inline constexpr int kMaxGroupPairs = pair_layout::kMaxGroupPairs;

// A coordinate of this value marks an emptied point of an outline (types 0, 1, 6, 7).
inline constexpr double kEmptiedCoordinate = 9999.0;

// One block slot; codes and counts are 16-bit as in the system's records. Only the fields of the
// slot's own BlockType are filled.
struct InputBlock {
    std::int16_t BlockType = kBlockPolygon;  // -1 empty, 0..8; the reader refuses any other code
    std::int16_t SubKind = 0;
    std::int16_t SpareCode = 0;
    std::string Name;  // CP932
    double OriginX = 0;
    double OriginY = 0;
    double AuxValue = 0;
    double WetUnitWeight = 0;
    double SubmergedUnitWeight = 0;
    double SaturatedUnitWeight = 0;
    std::array<double, 3> SpareValues{};
    double LabelX = 0;
    double LabelY = 0;
    double CentroidX = 0;
    double CentroidY = 0;

    // Outline types (-1, 0, 1, 6, 7), and types 2, 3, 5 (cell counts).
    std::int16_t PointCount = 0;
    std::int16_t PointFlag = 0;
    std::array<double, kOutlinePoints> OutlineX{};  // relative to OriginX
    std::array<double, kOutlinePoints> OutlineY{};  // relative to OriginY
    std::array<std::int16_t, pair_layout::kCornerTailCodes> TailCodes{};

    // Types 2, 3 and 5.
    std::array<double, pair_layout::kBodyDimValues> BodyDims{};  // [8] is the body length
    std::array<double, pair_layout::kCellWidthValues> CellWidths{};
    std::int16_t PartCount = 0;
    std::array<std::string, kMaxParts> PartNames{};
    std::array<double, pair_layout::kPartDimValues> PartDims{};
    std::int16_t ShapeCount = 0;
    // Types 2 and 3 hold single-precision values here (148); type 5 doubles (74).
    std::array<double, kShapeValues> ShapeX{};
    std::array<double, kShapeValues> ShapeY{};
    std::int16_t ShapeTail = 0;

    // Types 4 and 8.
    double Weight = 0;
    double BoxWidth = 0;
    double BoxHeight = 0;
    double BoxLength = 0;
    std::array<double, pair_layout::kCorners> CornerX{};
    std::array<double, pair_layout::kCorners> CornerY{};
    double ExtraValue = 0;
    std::array<double, pair_layout::kValueTable> ValueTable{};
    std::int16_t PointGroupIndex = 0;  // type 8
    std::int16_t MirrorFlag = 0;       // type 8

    bool operator==(const InputBlock&) const = default;
};

// One library shape, read for type 8 blocks.
struct PointGroup {
    std::string GroupName;
    std::string GroupNote;
    // width, length, height, centroid x offset, centroid y offset, volume
    std::array<double, 6> GroupValues{};
    int VertexCount = 0;
    std::array<double, kMaxGroupVertices> VertexX{};  // depth
    std::array<double, kMaxGroupVertices> VertexY{};
    std::array<double, kMaxGroupVertices> VertexZ{};  // submerged volume at that depth
    int PairCount = 0;
    std::array<double, kMaxGroupPairs + 1> PairA{};  // 1..K
    std::array<double, kMaxGroupPairs + 1> PairB{};
    int LinkCount = 0;
    std::array<int, kMaxGroupPairs + 1> LinkA{};  // 1..P
    std::array<int, kMaxGroupPairs + 1> LinkB{};

    bool operator==(const PointGroup&) const = default;
};

struct BlockInput {
    std::array<int, 2> BlockFileHead{};
    std::array<InputBlock, kBlockSlots> InputBlocks{};
    std::array<int, kBlockSlots> PrintOrder{};
    int PointGroupCount = 0;
    std::array<PointGroup, kMaxPointGroups> PointGroups{};

    bool operator==(const BlockInput&) const = default;
};

// Reads the lines of VELQBLK.CAL into input, every number checked against its domain
// (common/field_domains.h); throws InputError. trace, when given, receives every number read.
void read_block_lines(std::vector<std::string> lines, BlockInput& input,
                      std::vector<NumberVisit>* trace = nullptr);

// Reads VELQBLK.CAL into ctx.blocks; stops with an "error" box when it is missing, short,
// malformed or holds a count beyond its room, or breaks the body rules asked for.
void read_block_file(WorkContext& ctx, BodyRules rules = {});

// Toe points of the improved body (improved_body, workcommon/section_geometry.h): its
// bottom-right corner into BodyTopLevels/BodyBottomLevels [0] and [2] (x, level), the bottom-left
// into [1] and [3]. Returns false without an improved-soil layer (sentinels left in place).
bool derive_improved_levels(const BlockInput& blocks, ConditionInput& cond);

// derive_improved_levels for the programs that need the toe points: stops with an "error" box
// when the design has no improved-soil layer.
void require_improved_levels(WorkContext& ctx);

}  // namespace kostra
