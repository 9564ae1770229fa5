#pragma once
// Line layout of the calculation pair: the condition file (VELQJKN.CAL, a project's .KQD) and the
// block file (VELQBLK.CAL, a project's .KVD). A line holds one field or a comma-separated list of
// "%d" or "%lf" values; a text field is a whole line. The front end's reader and writer and the
// console programs' readers take their line counts, list lengths and count bounds from here;
// each side keeps its own records.
namespace kostra::pair_layout {

inline constexpr const char* kConditionFileName = "VELQJKN.CAL";
inline constexpr const char* kBlockFileName = "VELQBLK.CAL";

// A count field and the values it may take; `what` names it in messages (UTF-8).
struct CountField {
    int low;
    int high;
    const char* what;
};

// Long lists go ten values a line, the last line holding the rest.
inline constexpr int kListLineValues = 10;
constexpr int list_line_values(int done, int count) {
    return count - done < kListLineValues ? count - done : kListLineValues;
}

// ---- Condition file ----

// Line 1 is "*" and the version in six digits ("*000010"); a file without it is version 0.
inline constexpr int kConditionVersion = 10;
inline constexpr int kVersionDigits = 6;

// First version holding a line: older files lack it and the front end supplies a default.
inline constexpr int kImprovementRatioSince = 2;
inline constexpr int kFullShapeListSince = 3;  // block file: types 2 and 3 hold kShapeValues
inline constexpr int kDesignStrengthSince = 4;
inline constexpr int kVerticalWaveSince = 5;  // the last line of a wave-force record
inline constexpr int kBlockOrderSince = 5;    // block file: order line and point groups
inline constexpr int kFrictionSince = 6;
inline constexpr int kCompareLinesSince = 7;
inline constexpr int kAtRestInWaveSince = 8;
inline constexpr int kBearingFormulaSince = 9;
inline constexpr int kNegEccentricSince = 10;

// The longest text line the work programs take (their line buffer, less the line end): the
// title, the project name, the external-force and block names, counted in CP932 bytes.
inline constexpr int kTextLineBytes = 254;

// Option codes and switches of the condition file and the values each may take. A code outside
// its values has no meaning to either side, so every reader refuses it.
inline constexpr CountField kCaseSwitch{0, 1, "検討の有無"};
inline constexpr CountField kImprovementType{0, 2, "改良形式"};
inline constexpr CountField kClayFormula{0, 1, "粘性土土圧強度式"};
inline constexpr CountField kAtRestInWave{0, 1, "静止土圧の使用"};
inline constexpr CountField kSeismicCoefMode{0, 1, "設計震度の求め方"};
inline constexpr CountField kApparentSeismicMethod{0, 3, "見かけの震度の求め方"};
inline constexpr CountField kClaySeismicMethod{0, 3, "粘性土土圧計算方法"};
inline constexpr CountField kCompareSwitch{0, 1, "土圧強度の比較"};
inline constexpr CountField kPhiFormula{-1, 5, "Φを求める式"};  // -1: none chosen
inline constexpr CountField kFrictionMode{0, 1, "摩擦係数の求め方"};
inline constexpr CountField kBearingFormula{0, 1, "支持力計算式"};
inline constexpr CountField kNegEccentricRule{0, 1, "負の偏心量の扱い"};
// SoilKind of the bearing layer and of every backfill row: 0 sandy, 1 clayey. Every program reads
// the code one way only through this range (a 2 would be clayey to one check, sandy to another).
inline constexpr CountField kBearingKind{0, 1, "支持層タイプ"};
inline constexpr CountField kSoilKind{0, 1, "土質"};

// Blanks written for an empty text line.
inline constexpr int kProjectNameBlanks = 64;
inline constexpr int kForceNameBlanks = 5;

// Tide levels x load cases: the case-skip rows, body reactions and wave forces.
inline constexpr int kTideLevels = 4;
inline constexpr int kLoadCases = 4;

// Lines 1 to 43: version, title, date, time, project name, tide skips, wave and seismic skips,
// improvement type and ratio, case-skip rows, tide levels, and the general conditions a field or
// a list a line. The sections below follow in this order.
inline constexpr int kActionPointFirstLine = 44;
inline constexpr int kBodyDimensionFirstLine = 58;
inline constexpr int kBodyDimensionLines = 11;  // one value each
inline constexpr int kLayerCountFirstLine = 69;
inline constexpr int kBearingFirstLine = 73;  // page options to the negative-eccentricity rule
inline constexpr int kExternalForceFirstLine = 93;
inline constexpr int kSoilFirstLine = 123;
inline constexpr int kDimPointFirstLine = 363;
inline constexpr int kBodyReactionFirstLine = 384;
inline constexpr int kWaveForceFirstLine = 480;
inline constexpr int kConditionLines = 591;  // at kConditionVersion

// Earth-pressure action points, per side: a count line, then X and Y on three lines of five.
inline constexpr int kActionPointSides = 2;
inline constexpr int kActionPointsPerLine = 5;
inline constexpr int kActionPointListLines = 3;
inline constexpr int kActionPointLines = 1 + 2 * kActionPointListLines;
inline constexpr CountField kActionPointCount{0, kActionPointsPerLine* kActionPointListLines,
                                              "土圧作用点の数"};

// Backfill layer counts: four lines, the copies of sides 0, 1, 0, 1.
inline constexpr int kLayerCountLines = 4;
inline constexpr int kLayerCountSide[kLayerCountLines] = {0, 1, 0, 1};
inline constexpr CountField kLayerCount{-1, 14, "土層数"};

// External forces [wave, seismic][force]: a name line, then vertical, horizontal, x, y lines.
inline constexpr int kForceGroups = 2;
inline constexpr int kForcesPerGroup = 3;
// Soil rows [side][row]: eight lines each.
inline constexpr int kSoilSides = 2;
inline constexpr int kSoilRows = 15;

// Dimension points: one line with both counts, then X of both sides and Y of both sides.
inline constexpr int kDimPointSides = 2;
inline constexpr CountField kDimPointCount{0, 50, "寸法変化点の数"};

// A body-reaction record: six lines of one value.
inline constexpr int kBodyReactionValues = 6;
// A wave-force record: seven lines; their first slot in the front end's 28-slot record and count.
inline constexpr int kWaveLines = 7;
inline constexpr int kWaveLineStart[kWaveLines] = {0, 9, 10, 13, 22, 23, 26};
inline constexpr int kWaveLineCount[kWaveLines] = {8, 1, 2, 8, 1, 2, 2};
inline constexpr int kWaveValues = 24;  // the seven lines' values

inline constexpr int kForceLines = 5;
inline constexpr int kSoilRowLines = 8;
static_assert(kBodyDimensionFirstLine ==
              kActionPointFirstLine + kActionPointSides * kActionPointLines);
static_assert(kLayerCountFirstLine == kBodyDimensionFirstLine + kBodyDimensionLines);
static_assert(kBearingFirstLine == kLayerCountFirstLine + kLayerCountLines);
static_assert(kSoilFirstLine ==
              kExternalForceFirstLine + kForceGroups * kForcesPerGroup * kForceLines);
static_assert(kDimPointFirstLine == kSoilFirstLine + kSoilSides * kSoilRows * kSoilRowLines);
static_assert(kBodyReactionFirstLine ==
              kDimPointFirstLine + 1 +
                  2 * kDimPointSides * (kDimPointCount.high / kListLineValues));
static_assert(kWaveForceFirstLine ==
              kBodyReactionFirstLine + kTideLevels * kLoadCases * kBodyReactionValues);
static_assert(kConditionLines == kWaveForceFirstLine + kTideLevels * kLoadCases * kWaveLines - 1);

// ---- Block file ----
// Two head lines (a spare 0, the used-block count), kBlockSlots block records, then (from
// kBlockOrderSince) the order line of kBlockSlots values and the point-group library.

inline constexpr int kBlockSlots = 20;
// -1 an empty slot, 0 to 8 the block kinds; any other code is refused.
inline constexpr CountField kBlockType{-1, 8, "ブロックの種類"};

// Record head after the type, sub-kind and spare lines: name; origin x, y and an auxiliary value
// a line each; six unit weights (wet, submerged, saturated, three spare); label x, y; centroid x,
// y.
inline constexpr int kBlockNameBlanks = 16;
inline constexpr int kHeadWeights = 6;

// Outline record (types -1, 0, 1, 6, 7): count and flag lines, X and Y lists, three tail codes.
inline constexpr int kOutlinePoints = 118;
inline constexpr CountField kOutlinePointCount{0, kOutlinePoints, "外形の点数"};
inline constexpr int kOutlineTailCodes = 3;

// Part-body record (types 2, 3 cellular; 5 point list): count and flag lines, body dimensions,
// cell widths, the part count, part names, part dimensions, shape count, X and Y lists, a tail.
inline constexpr int kShapeValues = 148;     // types 2 and 3
inline constexpr int kPointListValues = 74;  // type 5, and types 2 and 3 of older files
inline constexpr int kMaxCells = 8;
inline constexpr int kMaxParts = 8;
inline constexpr CountField kCellCount{1, kMaxCells, "セル数"};
inline constexpr CountField kPartCount{0, kMaxParts, "部材数"};
inline constexpr const char* kShapeCountWhat = "形状値の数";  // 0 to the list's length
inline constexpr int kBodyDimLines = 4;
inline constexpr int kBodyDimsPerLine = 4;
inline constexpr int kCellWidthLines = 2;
inline constexpr int kCellWidthsPerLine = 8;
inline constexpr int kPartDimLines = 4;
inline constexpr int kPartDimsPerLine = 8;
inline constexpr int kBodyDimValues = kBodyDimLines * kBodyDimsPerLine;
inline constexpr int kCellWidthValues = kCellWidthLines * kCellWidthsPerLine;
inline constexpr int kPartDimValues = kPartDimLines * kPartDimsPerLine;
inline constexpr int kPartNameBlanks = 24;

// Corner record (types 4, 8): weight, box width, height, length a line each, four corner x,
// four corner y, an extra value; type 8 then its group index and mirror flag; a value table of
// zeros and tail codes (five for type 4, three for type 8).
inline constexpr int kCorners = 4;
inline constexpr int kValueTable = 223;
inline constexpr int kCornerTailCodes = 5;
inline constexpr int kGroupTailCodes = 3;

// Point-group library: its count, then per group a name, a note, six values, the vertices
// (three values a line), the pairs (two a line) and the links (two a line), each after its count.
inline constexpr int kMaxPointGroups = 20;
inline constexpr int kMaxGroupVertices = 50;
inline constexpr int kMaxGroupPairs = 100;
inline constexpr CountField kPointGroupIndex{0, kMaxPointGroups - 1, "形状グループの番号"};
inline constexpr CountField kPointGroupCount{0, kMaxPointGroups, "形状グループの数"};
inline constexpr CountField kGroupVertexCount{0, kMaxGroupVertices, "形状グループの頂点数"};
inline constexpr CountField kGroupPairCount{0, kMaxGroupPairs, "形状グループの点数"};
inline constexpr CountField kGroupLinkCount{0, kMaxGroupPairs, "形状グループの線数"};
// File order of the six values: width, height, length, volume, offset x, offset y.
inline constexpr int kGroupValues = 6;
inline constexpr int kGroupValueSlot[kGroupValues] = {0, 2, 1, 5, 3, 4};

}  // namespace kostra::pair_layout
