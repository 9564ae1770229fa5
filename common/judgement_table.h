#pragma once
// The judgement table: computed value, required (allowable) value and OUT flag of every stability
// check per tide level and load case; on disk the text file CAL_ANZ.DAT (16 blocks of 8 lines),
// written by OUTWORK and INWORK and read by INWORK and the front end's result windows.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kostra {

// Index of a computed value.
enum class CheckItem : int {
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
using enum CheckItem;

// Index of a required (allowable) value.
enum class RequiredValue : int {
    kRequiredSliding = 0,         // required sliding safety factor
    kRequiredOverturning = 1,     // required overturning safety factor
    kRequiredBearing = 2,         // allowable bearing capacity
    kRequiredToePressure = 3,     // allowable compressive stress
    kRequiredShearStress = 4,     // allowable shear stress, also of the wall type's second one
    kRequiredPullOut = 5,         // required pull-out safety factor
    kRequiredInternalStress = 6,  // allowable value of the internal-stress check
};
using enum RequiredValue;

// Index of an OUT flag, one per line of a block.
enum class OutFlag : int {
    kFlagSliding = 0,
    kFlagOverturning = 1,
    kFlagBearing = 2,
    kFlagToePressure = 3,
    kFlagShearStress = 4,
    kFlagShearStressWall2 = 5,
    kFlagPullOut = 6,
    kFlagInternalStress = 7,
};
using enum OutFlag;

inline constexpr int kCheckItems = 10;
inline constexpr int kRequiredValues = 7;
inline constexpr int kOutFlags = 8;

// The slots of one pair, indexed only by their own kind: a required value's or a flag's index on
// the computed values does not compile.
template <class Slot, class T, int N>
struct Slots {
    std::array<T, N> values{};

    constexpr T& operator[](Slot s) { return values[static_cast<std::size_t>(s)]; }
    constexpr const T& operator[](Slot s) const { return values[static_cast<std::size_t>(s)]; }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }
    bool operator==(const Slots&) const = default;
};

using ComputedSlots = Slots<CheckItem, double, kCheckItems>;
using RequiredSlots = Slots<RequiredValue, double, kRequiredValues>;
using FlagSlots = Slots<OutFlag, int, kOutFlags>;

// The value, required value and flag of one check.
struct CheckSlots {
    CheckItem item;
    RequiredValue required;
    OutFlag flag;

    bool operator==(const CheckSlots&) const = default;
};

inline constexpr CheckSlots kSlidingCheck{kItemSliding, kRequiredSliding, kFlagSliding};
inline constexpr CheckSlots kOverturningCheck{kItemOverturning, kRequiredOverturning,
                                              kFlagOverturning};
inline constexpr CheckSlots kBearingCheck{kItemGroundReaction, kRequiredBearing, kFlagBearing};
inline constexpr CheckSlots kToePressureCheck{kItemToePressure, kRequiredToePressure,
                                              kFlagToePressure};
// The block type's shear check and the wall type's long walls.
inline constexpr CheckSlots kShearCheck{kItemShearStress, kRequiredShearStress, kFlagShearStress};
// The wall type's short walls: the allowable value of the long walls.
inline constexpr CheckSlots kShortWallShearCheck{kItemShearStressWall2, kRequiredShearStress,
                                                 kFlagShearStressWall2};
// The value is the safety factor; the pull forces at the top and the bottom stand beside it.
inline constexpr CheckSlots kPullOutCheck{kItemPullOut, kRequiredPullOut, kFlagPullOut};
inline constexpr CheckSlots kInternalStressCheck{kItemInternalStress, kRequiredInternalStress,
                                                 kFlagInternalStress};

// Lines 1 to 5 of a block: one check each, value, required value and flag.
inline constexpr std::array<CheckSlots, 5> kSingleLineChecks{
    kSlidingCheck, kOverturningCheck, kBearingCheck, kToePressureCheck, kShearCheck};

struct JudgementTable {
    std::array<std::array<ComputedSlots, 4>, 4> computed{};
    std::array<std::array<RequiredSlots, 4>, 4> required{};
    std::array<std::array<FlagSlots, 4>, 4> out_flag{};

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

// What the listing of the table needs of the design: its improvement type and the tide levels
// and load cases it studies.
struct StudiedCases {
    int improvement_type = 0;
    std::array<std::array<bool, 4>, 4> studied{};  // [tide level][load case]
};

// The lines that open the listing of a run that stopped (the program named by its record, ""
// where not known).
std::string judgement_stop_lines(std::string_view stopped_at);

// The table as the console lists it (UTF-8): every studied tide level and load case with the
// checks of its improvement type, the computed value, the required value as entered (the
// allowable bearing capacity, which is computed, to the thousandth) and the verdict. A shear check
// with no band reads "なし", a pull-out nothing drives "生じない", a figure not computed
// "計算不能"; after a stop (stopped_at) a check the run did not make reads "OUT (not made)".
std::string judgement_listing(const JudgementTable& table, const StudiedCases& cases,
                              const std::optional<std::string>& stopped_at);

}  // namespace kostra
