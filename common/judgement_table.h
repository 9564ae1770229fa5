#pragma once
// The judgement table: computed value, required (allowable) value and OUT flag of every stability
// check per tide level and load case; on disk the text file CAL_ANZ.DAT (16 blocks of 8 lines),
// written by OUTWORK and INWORK and read by INWORK and the front end's result windows.
#include <array>
#include <string>
#include <string_view>

namespace kostra {

// Index of a computed value.
enum CheckItem : int {
    kItemSliding = 0,
    kItemOverturning = 1,
    kItemGroundReaction = 2,
    kItemToePressure = 3,
    kItemShearStress = 4,
    kItemShearStressWall2 = 5,
    kItemPullOut = 6,
    kItemPullOutTop = 7,
    kItemPullOutBottom = 8,
    kItemInternalStress = 9,
};

// Index of a required (allowable) value.
enum RequiredValue : int {
    kRequiredSliding = 0,         // required sliding safety factor
    kRequiredOverturning = 1,     // required overturning safety factor
    kRequiredBearing = 2,         // allowable bearing capacity
    kRequiredToePressure = 3,     // allowable compressive stress
    kRequiredShearStress = 4,     // allowable shear stress, also of the wall type's second one
    kRequiredPullOut = 5,         // required pull-out safety factor
    kRequiredInternalStress = 6,  // allowable value of the internal-stress check
};

// Index of an OUT flag, one per line of a block.
enum OutFlag : int {
    kFlagSliding = 0,
    kFlagOverturning = 1,
    kFlagBearing = 2,
    kFlagToePressure = 3,
    kFlagShearStress = 4,
    kFlagShearStressWall2 = 5,
    kFlagPullOut = 6,
    kFlagInternalStress = 7,
};

inline constexpr int kCheckItems = 10;
inline constexpr int kRequiredValues = 7;
inline constexpr int kOutFlags = 8;

struct JudgementTable {
    std::array<std::array<std::array<double, kCheckItems>, 4>, 4> computed{};
    std::array<std::array<std::array<double, kRequiredValues>, 4>, 4> required{};
    std::array<std::array<std::array<int, kOutFlags>, 4>, 4> out_flag{};

    bool operator==(const JudgementTable&) const = default;
};

inline constexpr int kJudgementLines = 128;
inline constexpr int kJudgementBlocks = 16;

// CAL_ANZ.DAT text ("%lf" and "%d", comma-separated, CR LF).
std::string judgement_text(const JudgementTable& table);
// Parses CAL_ANZ.DAT; false with a message (UTF-8) naming the line when it is short or malformed.
bool parse_judgement_text(std::string_view text, JudgementTable& table, std::string& error,
                          std::string* line_fault = nullptr);
// Reads the blocks of CAL_ANZ.DAT in file order (tide level outer, load case inner) up to the
// first line that is missing or malformed; returns the number of blocks read whole, which hold
// their values (a block cut short may hold part of its lines). Below 16, error says why.
// line_fault, when given, receives the fault as "<line> 行目: <what>。" for a message that names
// the file's path itself.
int read_judgement_blocks(std::string_view text, JudgementTable& table, std::string& error,
                          std::string* line_fault = nullptr);

}  // namespace kostra
