#pragma once
// The judgement summary of the last run: CAL_ANZ.DAT read into one CaseJudgement per tide level
// and load case, and the texts of the seven check rows, their marks and headings by improvement
// type. Plain C++; JudgementSummaryWindow shows what this gives.
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "common/block_types.h"
#include "common/judgement_table.h"

namespace kostra::results {

struct CheckResult {
    double Value = 0;  // computed value
    double Limit = 0;  // required or allowable value
    int Flag = 0;      // 0 passes, anything else fails
};

// The eight lines of one block of CAL_ANZ.DAT, in file order.
struct CaseJudgement {
    CheckResult Sliding, Overturning, Bearing, ToePressure, ShearLong, ShearShort, PullOut,
        InternalStress;
    std::array<double, 2> PullOutExtra{};  // stored, never shown
};

using JudgementGrid = std::array<std::array<CaseJudgement, 4>, 4>;
JudgementGrid judgements_of(const JudgementTable& table);

// The rows of the window, top to bottom.
inline constexpr int kSummaryRows = 7;
// What one row shows: "1.500 ≧ 1.200" and "○", "－" where the row does not apply, "***" and "×"
// where the file holds no result for it, "未計算（中断）" and "×" where the run stopped before it.
struct SummaryRow {
    std::string text;
    std::string mark;
};

// "○" when the flag is 0, "×" otherwise.
std::string JudgementMark(int flag);
// Caption of the load case: "波圧時・波の山" ...
std::string case_caption(int load_case);

class JudgementSummary {
  public:
    // Reads CAL_ANZ.DAT from the work folder and notes whether INWORK finished (CAL_HEN.DAT is
    // there) and where a run that stopped stopped (CAL_STOP.DAT). Returns the message to show
    // (UTF-8) when the file is missing or damaged; the blocks read whole before the damage are
    // kept.
    std::string load(const std::filesystem::path& work_dir);
    // The program the last run stopped at ("" where is not known); nullopt after a whole run.
    const std::optional<std::string>& stopped_at() const { return stopped_at_; }

    // The seven rows of a pair for the improvement type (0 block, 1 wall, 2 tangent circle).
    std::array<SummaryRow, kSummaryRows> rows(int tide, int load_case, int improvement_type) const;
    // The row headings Label3 to Label9 for the improvement type.
    static std::array<std::string, kSummaryRows> headings(int improvement_type);

  private:
    JudgementGrid judgements_{};
    // A block read whole that holds a result (not only the zeros of a pair not studied).
    std::array<std::array<bool, 4>, 4> has_result_{};
    bool internal_done_ = false;
    std::optional<std::string> stopped_at_;
};

}  // namespace kostra::results
