#pragma once
// The judgement table: computed value, required (allowable) value and OUT flag of every stability
// check per tide level and load case; on disk the text file CAL_ANZ.DAT (16 blocks of 8 lines).
#include <array>
#include <string>
#include <string_view>

namespace kostra {

struct WorkContext;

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

struct JudgementTable {
    std::array<std::array<std::array<double, 10>, 4>, 4> computed{};
    std::array<std::array<std::array<double, 7>, 4>, 4> required{};
    std::array<std::array<std::array<int, 8>, 4>, 4> out_flag{};

    bool operator==(const JudgementTable&) const = default;
};

inline constexpr int kJudgementLines = 128;

// CAL_ANZ.DAT text ("%lf" and "%d", comma-separated, CR LF).
std::string judgement_text(const JudgementTable& table);
// Parses CAL_ANZ.DAT; false with a message (UTF-8) naming the line when it is short or malformed.
bool parse_judgement_text(std::string_view text, JudgementTable& table, std::string& error);

// Writes CAL_ANZ.DAT into the work folder; stops with an "error" box when it cannot be written.
void write_judgement_file(const WorkContext& ctx, const JudgementTable& table);
// Reads CAL_ANZ.DAT; stops with an "error" box when it is missing, short or malformed.
void read_judgement_file(const WorkContext& ctx, JudgementTable& table);

}  // namespace kostra
