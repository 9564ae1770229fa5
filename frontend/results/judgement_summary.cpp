#include "frontend/results/judgement_summary.h"

#include <cmath>
#include <string>

#include "common/file_problem.h"
#include "common/no_shear_band.h"
#include "common/pull_out_not_driven.h"
#include "common/run_stop.h"
#include "common/text_file.h"
#include "common/verdict.h"
#include "frontend/data/design_data.h"
#include "frontend/data/number_text.h"
#include "frontend/results/study_input.h"

namespace kostra::results {
namespace {

constexpr const char* kNotApplicable = "－";
constexpr const char* kNoResult = "***";

CheckResult check(const JudgementTable& t, int tide, int c, const CheckSlots& k) {
    return {t.computed[tide][c][k.item], t.required[tide][c][k.required],
            t.out_flag[tide][c][k.flag]};
}

bool all_zero(const CaseJudgement& j) {
    for (const CheckResult* r : {&j.Sliding, &j.Overturning, &j.Bearing, &j.ToePressure,
                                 &j.ShearLong, &j.ShearShort, &j.PullOut, &j.InternalStress}) {
        if (r->Value != 0 || r->Limit != 0 || r->Flag != 0) return false;
    }
    return j.PullOutExtra[0] == 0 && j.PullOutExtra[1] == 0;
}

// The value, the mark true of the two figures as shown (the pages' rule: a tie reads as the
// verdict), then the limit; a check whose value or limit was not computed is no comparison and
// no pass. A shear stress is judged by its size, the plane shearing either way: as on the pages,
// its size |τ| stands against τa (by_size).
SummaryRow shown(const CheckResult& r, Passing rule, bool by_size = false) {
    if (not_computed(r.Value) || not_computed(r.Limit)) return {kNotComputedText, "×"};
    const double size = by_size ? std::fabs(r.Value) : r.Value;
    // A value that failed against a limit it ties at the thousandth shows the decimals that
    // decide, so that no tie shown reads as a failure.
    const int places = deciding_places(size, std::round(r.Limit * 1000) / 1000, r.Flag == 0);
    const std::string value =
        design::format_number(size, "###0." + std::string(static_cast<std::size_t>(places), '0'));
    const std::string limit = design::format_number(r.Limit, "###0.000");
    return {value + " " + relation_mark(value, limit, r.Flag == 0, rule) + " " + limit,
            JudgementMark(r.Flag)};
}

// A pull-out that no active pressure drives passes without a factor: INWORK leaves the value it
// starts from, kPullOutNotDriven, with flag 0.
SummaryRow pull_out_shown(const CheckResult& r) {
    if (pull_out_not_driven(r.Value) && r.Flag == 0 && !not_computed(r.Limit))
        return {"生じない（主働土圧なし）", JudgementMark(0)};
    return shown(r, Passing::kLeftAtLeast);
}

// A shear check whose spread line meets the top beyond the body's edge has no band to shear
// off: INWORK passes it without a value.
SummaryRow shear_shown(const CheckResult& r) {
    if (no_shear_band(r.Value) && r.Flag == 0 && !not_computed(r.Limit))
        return {"せん断面なし（d ≦ 0）", JudgementMark(0)};
    return shown(r, Passing::kLeftAtMost, true);
}

}  // namespace

JudgementGrid judgements_of(const JudgementTable& t) {
    JudgementGrid g{};
    for (int tide = 0; tide < 4; ++tide) {
        for (int c = 0; c < 4; ++c) {
            CaseJudgement& j = g[tide][c];
            j.Sliding = check(t, tide, c, kSlidingCheck);
            j.Overturning = check(t, tide, c, kOverturningCheck);
            j.Bearing = check(t, tide, c, kBearingCheck);
            j.ToePressure = check(t, tide, c, kToePressureCheck);
            j.ShearLong = check(t, tide, c, kShearCheck);
            j.ShearShort = check(t, tide, c, kShortWallShearCheck);
            j.PullOut = check(t, tide, c, kPullOutCheck);
            j.PullOutExtra = {t.computed[tide][c][kItemPullOutTop],
                              t.computed[tide][c][kItemPullOutBottom]};
            j.InternalStress = check(t, tide, c, kInternalStressCheck);
        }
    }
    return g;
}

std::string JudgementMark(int flag) {
    return flag == 0 ? "○" : "×";
}

std::string case_caption(int load_case) {
    static const char* const captions[] = {"波圧時・波の山", "波圧時・波の谷", "地震時・港外側",
                                           "地震時・港内側"};
    return load_case >= 0 && load_case < 4 ? captions[load_case] : "";
}

std::string JudgementSummary::load(const std::filesystem::path& work_dir) {
    judgements_ = {};
    has_result_ = {};
    internal_done_ = std::filesystem::exists(work_dir / "CAL_HEN.DAT");
    stopped_at_ = read_run_stop(work_dir);
    int fault = 0;
    auto bytes = read_file(work_dir / "CAL_ANZ.DAT", &fault, kWorkFileLimit);
    JudgementTable table;
    std::string error, line_fault;
    const int blocks = bytes ? read_judgement_blocks(*bytes, table, error, &line_fault) : 0;
    judgements_ = judgements_of(table);
    for (int b = 0; b < blocks; ++b) {
        has_result_[b / 4][b % 4] = !all_zero(judgements_[b / 4][b % 4]);
    }
    const std::string message = "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。";
    if (!bytes) return with_file_problem(message, work_dir / "CAL_ANZ.DAT", fault);
    if (blocks < kJudgementBlocks) {
        return message + "\n" + (work_dir / "CAL_ANZ.DAT").string() + ": " + line_fault;
    }
    return {};
}

std::array<SummaryRow, kSummaryRows> JudgementSummary::rows(int tide, int c, int type) const {
    const CaseJudgement& j = judgements_[tide][c];
    std::array<SummaryRow, kSummaryRows> r{
        shown(j.Sliding, Passing::kLeftAtLeast),
        shown(j.Overturning, Passing::kLeftAtLeast),
        shown(j.Bearing, Passing::kLeftAtMost),
        shown(type == kImprovementTangentCircle ? j.InternalStress : j.ToePressure,
              Passing::kLeftAtMost),
        shear_shown(j.ShearLong),
        shown(j.ShearShort, Passing::kLeftAtMost, true),
        pull_out_shown(j.PullOut),
    };
    // Rows 3 to 6 are INWORK's; without its hand-over file the run stopped before them.
    for (int k = 0; k < kSummaryRows; ++k) {
        if (!has_result_[tide][c] || (k >= 3 && !internal_done_)) r[k] = {kNoResult, "×"};
    }
    // A run that stopped made no line after its stop: what the table holds there is older.
    const OutFlag lines[kSummaryRows] = {
        kFlagSliding,
        kFlagOverturning,
        kFlagBearing,
        type == kImprovementTangentCircle ? kFlagInternalStress : kFlagToePressure,
        kFlagShearStress,
        kFlagShearStressWall2,
        kFlagPullOut};
    for (int k = 0; k < kSummaryRows; ++k) {
        if (stopped_at_ && !judgement_line_made(*stopped_at_, lines[k])) r[k] = {kNotMadeText, "×"};
    }
    const int first_unused = type == kImprovementBlock           ? 5
                             : type == kImprovementTangentCircle ? 4
                                                                 : kSummaryRows;
    for (int k = first_unused; k < kSummaryRows; ++k) r[k] = {kNotApplicable, kNotApplicable};
    return r;
}

std::array<std::string, kSummaryRows> JudgementSummary::headings(int type) {
    std::array<std::string, kSummaryRows> h{"滑 動",       "転 倒",       "支持力",  "端趾圧",
                                            "せん断 長壁", "せん断 短壁", "抜け出し"};
    if (type == kImprovementBlock) {
        h[4] = "せん断";
        h[5] = h[6] = kNotApplicable;
    } else if (type == kImprovementTangentCircle) {
        h[3] = "内部応力";
        h[4] = h[5] = h[6] = kNotApplicable;
    }
    return h;
}

}  // namespace kostra::results
