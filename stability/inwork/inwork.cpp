#include "stability/inwork/inwork.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

#include "common/cp932.h"
#include "common/no_shear_band.h"
#include "common/not_computed.h"
#include "common/print_data.h"
#include "common/pull_out_not_driven.h"
#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "workcommon/rounding.h"

namespace kostra {

std::string InworkRun::pair_label() const {
    return "[" + cp932_to_utf8_lenient(tide_level_name(pair.TideLevel)) + "]" +
           cp932_to_utf8_lenient(load_case_name(pair.LoadCase));
}

void read_result_file_in(InworkRun& run) {
    int fault = 0;
    switch (
        read_result_file(run.ctx.file("CAL_ANS.DAT"), ResultStage::kOutwork, run.result, &fault)) {
        case ResultReadStatus::kOk:
            break;
        case ResultReadStatus::kMissing:
            run.ctx.stop_unreadable("計算結果ファイル (CAL_ANS.DAT) が見つかりません。",
                                    "計算結果ファイル (CAL_ANS.DAT)", "CAL_ANS.DAT", fault);
        case ResultReadStatus::kWrongSize:
            run.ctx.stop(
                "計算結果ファイル (CAL_ANS.DAT) の大きさが外部安定計算の結果と合いません。");
    }
    const int n_passive = run.result.PassiveRowCount;
    if (n_passive < 1 || n_passive > kWorkLayerRows) {
        run.ctx.stop("計算結果ファイル (CAL_ANS.DAT) の受働側の層数が正しくありません。");
    }
}

void write_result_file_in(const InworkRun& run) {
    int error = 0;
    if (!write_result_file(run.ctx.file("CAL_ANS.DAT"), run.result, ResultStage::kInwork, &error)) {
        run.ctx.stop_not_written("計算結果ファイル (CAL_ANS.DAT) に書き込めません。", "CAL_ANS.DAT",
                                 error);
    }
}

namespace {

int studied_pair_count(const ConditionInput& cond) {
    int n = 0;
    for (int t = 0; t < kTideLevels; ++t)
        for (int c = 0; c < kLoadCases; ++c)
            if (studied(cond, t, c)) ++n;
    return n;
}

// Opens DAT_ANS.DAT. The pull-out check of the wall type reads one record per studied pair in
// loop order, so the file must hold exactly that many.
void open_earth_pressure_file(InworkRun& run) {
    const WorkContext& ctx = run.ctx;
    int fault = 0;
    auto bytes = read_file(ctx.file("DAT_ANS.DAT"), &fault, kWorkFileLimit);
    if (!bytes) {
        ctx.stop_unreadable("土圧計算ファイル (DAT_ANS.DAT) が見つかりません。",
                            "土圧計算ファイル (DAT_ANS.DAT)", "DAT_ANS.DAT", fault);
    }
    if (ctx.cond.ImprovementType == kImprovementWall) {
        EarthPressureReader counter(*bytes);
        EarthPressureRecord rec;
        int records = 0;
        while (!counter.at_end()) {
            if (!counter.next(rec)) ctx.stop(counter.error());
            ++records;
        }
        if (records != studied_pair_count(ctx.cond)) {
            ctx.stop(
                format("土圧計算ファイル (DAT_ANS.DAT) のレコード数 (%d) が検討ケース数 (%d) "
                       "と合いません。",
                       records, studied_pair_count(ctx.cond)));
        }
    }
    run.pressures.emplace(std::move(*bytes));
}

// Every internal check of the pair's type starts not computed and failed.
void mark_checks_not_computed(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase, s = run.pair.SeismicCase;
    JudgementTable& j = run.judge;
    const int type = cond.ImprovementType;
    if (type == kImprovementBlock || type == kImprovementWall) {
        mark_not_computed(j, t, c, kToePressureCheck, cond.AllowCompStress[s]);
        mark_not_computed(j, t, c, kShearCheck, cond.AllowShearStress[s]);
    }
    if (type == kImprovementWall) {
        mark_not_computed(j, t, c, kShortWallShearCheck, cond.AllowShearStress[s]);
        mark_not_computed(j, t, c, kPullOutCheck, cond.SafetyFactor[kPullOutFactor][s]);
    }
    if (type == kImprovementTangentCircle) {
        mark_not_computed(j, t, c, kInternalStressCheck, cond.DesignStrength[s]);
    }
}

}  // namespace

void inwork_main_work(WorkContext& ctx) {
    InworkRun run(ctx);
    read_condition_files(ctx);
    // The loads act on the wall body, whose check points locate the bands: no verdict without it.
    read_block_file(ctx, {.body_required = true, .check_points = true});
    read_result_file_in(run);
    run.result.preset_internal_checks();
    read_judgement_file(ctx, run.judge);

    ctx.stamp_date_time();
    const int type = ctx.cond.ImprovementType;
    if (type == kImprovementBlock || type == kImprovementWall ||
        type == kImprovementTangentCircle) {
        require_improved_levels(ctx);
    } else {
        derive_improved_levels(ctx.blocks, ctx.cond);
    }

    open_earth_pressure_file(run);
    for (int t = 0; t < kTideLevels; ++t) {
        for (int c = 0; c < kLoadCases; ++c) {
            if (!studied(ctx.cond, t, c)) continue;
            run.set_pair(t, c);
            mark_checks_not_computed(run);
            switch (type) {
                case kImprovementBlock:
                    check_toe_pressure(run);
                    check_shear_stress(run);
                    break;
                case kImprovementWall:
                    check_toe_pressure(run);
                    check_shear_stress_wall(run);
                    check_pull_out(run);
                    break;
                case kImprovementTangentCircle:
                    check_internal_stress(run);
                    break;
                default:
                    break;
            }
        }
    }
    run.pressures.reset();

    write_stability_summary(run);
    write_result_file_in(run);
    write_judgement_file(ctx, run.judge);
    write_eccentric_load_file(run);
}

// ---- DBMCALAS.PDT ----

namespace {

// One row of the summary form: where its values come from and which fields they fill in
// column A and column B.
struct SummaryRow {
    struct Value {
        CheckItem computed;
        int field_a, field_b;
    };
    struct Required {
        RequiredValue index;
        int field_a, field_b;
        const char* format;
    };
    // The fields of a verdict in column A and in column B.
    struct Fields {
        int a, b;
    };
    struct Verdict {
        OutFlag flag;
        Fields out;    // "OUT" when the flag is 1
        Fields sign;   // the relation mark
        Passing rule;  // which way the value passes against the required or allowable one
    };
    std::vector<Value> values;  // in print order
    Required required;
    Verdict verdict;
};

// A check of one value as the summary prints it: its value, required value, format of the
// required value, flag and which way it passes.
struct SummaryCheck {
    CheckItem computed;
    RequiredValue required;
    const char* format;
    OutFlag flag;
    Passing rule;
};
constexpr SummaryCheck kSlidingRow{kItemSliding, kRequiredSliding, "%4.1lf", kFlagSliding,
                                   Passing::kLeftAtLeast};
constexpr SummaryCheck kOverturningRow{kItemOverturning, kRequiredOverturning, "%4.1lf",
                                       kFlagOverturning, Passing::kLeftAtLeast};
constexpr SummaryCheck kBearingRow{kItemGroundReaction, kRequiredBearing, "%8.3lf", kFlagBearing,
                                   Passing::kLeftAtMost};
constexpr SummaryCheck kToePressureRow{kItemToePressure, kRequiredToePressure, "%5.0lf",
                                       kFlagToePressure, Passing::kLeftAtMost};
constexpr SummaryCheck kShearRow{kItemShearStress, kRequiredShearStress, "%5.0lf", kFlagShearStress,
                                 Passing::kLeftAtMost};
constexpr SummaryCheck kShearWall2Row{kItemShearStressWall2, kRequiredShearStress, "%5.0lf",
                                      kFlagShearStressWall2, Passing::kLeftAtMost};
constexpr SummaryCheck kInternalStressRow{kItemInternalStress, kRequiredInternalStress, "%5.0lf",
                                          kFlagInternalStress, Passing::kLeftAtMost};

// Row n of a form: value, required value and OUT in fields 3n to 3n + 2 of column A and
// 23 + 3n to 25 + 3n of column B; its sign in the form's sign fields from `signs` on.
SummaryRow summary_row(int n, const SummaryCheck& k, SummaryRow::Fields signs) {
    return {{{k.computed, 3 * n, 23 + 3 * n}},
            {k.required, 3 * n + 1, 24 + 3 * n, k.format},
            {.flag = k.flag,
             .out = {3 * n + 2, 25 + 3 * n},
             .sign = {signs.a + n, signs.b + n},
             .rule = k.rule}};
}

std::vector<SummaryRow> summary_form(std::initializer_list<SummaryCheck> checks,
                                     SummaryRow::Fields signs) {
    std::vector<SummaryRow> rows;
    for (const SummaryCheck& k : checks) {
        rows.push_back(summary_row(static_cast<int>(rows.size()), k, signs));
    }
    return rows;
}

std::vector<SummaryRow> wall_summary_form() {
    std::vector<SummaryRow> rows = summary_form(
        {kSlidingRow, kOverturningRow, kBearingRow, kToePressureRow, kShearRow, kShearWall2Row},
        {50, 57});
    // Pull-out: the upper and lower level of the governing slice, then its factor.
    rows.push_back(
        {{{kItemPullOutTop, 19, 42}, {kItemPullOutBottom, 20, 43}, {kItemPullOut, 18, 41}},
         {kRequiredPullOut, 21, 44, "%4.1lf"},
         {.flag = kFlagPullOut, .out = {22, 45}, .sign = {56, 63}, .rule = Passing::kLeftAtLeast}});
    return rows;
}

const std::vector<SummaryRow>& summary_rows(int type) {
    static const std::vector<SummaryRow> block = summary_form(
        {kSlidingRow, kOverturningRow, kBearingRow, kToePressureRow, kShearRow}, {40, 45});
    static const std::vector<SummaryRow> wall = wall_summary_form();
    static const std::vector<SummaryRow> circle =
        summary_form({kSlidingRow, kOverturningRow, kBearingRow, kInternalStressRow}, {40, 45});
    return type == kImprovementBlock ? block : type == kImprovementWall ? wall : circle;
}

// A pull-out that nothing drives passes without a factor: the row reads "生じない".
bool unpushed_pull_out(const JudgementTable& j, int t, int c) {
    return pull_out_not_driven(j.computed[t][c][kItemPullOut]) &&
           j.out_flag[t][c][kFlagPullOut] == 0;
}

void summary_case_fields(TextWriter& w, const JudgementTable& j, int t, int c, int type,
                         const std::string& note) {
    const bool column_a = c == 0 || c == 2;
    const auto& rows = summary_rows(type);
    const auto& comp = j.computed[t][c];
    const auto& req = j.required[t][c];
    const auto& flag = j.out_flag[t][c];
    // A value the checks did not compute reads "計算不能", and its row has no relation sign:
    // there is nothing to compare; the row is OUT by its flag.
    // A shear check with no band outside the spread passes without a value.
    auto value = [](const char* fmt, double v) {
        if (no_shear_band(v)) return to_cp932("なし");
        return not_computed(v) ? not_computed_mark() : format(fmt, v);
    };
    // A required value is an input: the digits it has, the row's format the least.
    auto required_text = [](const char* fmt, double v) {
        int width = 0, least = 0;
        if (not_computed(v) || std::sscanf(fmt, "%%%d.%dlf", &width, &least) != 2)
            return not_computed(v) ? not_computed_mark() : format(fmt, v);
        return input_figure(v, width, least);
    };
    // The judged value is the last of the row's values (the pull-out factor after the levels of
    // its slice).
    auto judged = [&](const SummaryRow& row) { return comp[row.values.back().computed]; };
    auto compared = [&](const SummaryRow& row) {
        return !not_computed(judged(row)) && !no_shear_band(judged(row)) &&
               !not_computed(req[row.required.index]);
    };
    const bool unpushed = type == kImprovementWall && unpushed_pull_out(j, t, c);
    auto no_factor = [&](const SummaryRow& row) {
        return unpushed && row.values.back().computed == kItemPullOut;
    };
    for (const auto& row : rows) {
        for (const auto& v : row.values) {
            const int field = column_a ? v.field_a : v.field_b;
            if (no_factor(row) && v.computed != kItemPullOutTop) {
                // Nothing drives the pull-out: no factor, no governing slice.
                w.line(format("%02d  ", field) +
                       (v.computed == kItemPullOut ? to_cp932("生じない") : std::string()));
                continue;
            }
            if (&v != &row.values.back() && not_computed(judged(row))) {
                // No factor, no governing slice: its levels are left empty.
                w.line(format("%02d  ", field));
                continue;
            }
            w.line(format("%02d  ", field) + value("%8.3lf", comp[v.computed]));
        }
        const auto& r = row.required;
        w.line(format("%02d  ", column_a ? r.field_a : r.field_b) +
               required_text(r.format, req[r.index]));
    }
    for (const auto& row : rows) {
        const auto& v = row.verdict;
        w.line(format("%02d  ", column_a ? v.out.a : v.out.b) + (flag[v.flag] == 1 ? "OUT" : ""));
    }
    for (const auto& row : rows) {
        const auto& v = row.verdict;
        const int field = column_a ? v.sign.a : v.sign.b;
        if (!compared(row) || no_factor(row)) {
            w.line(format("%02d  ", field));
            continue;
        }
        // The mark true of the value and the required value as the row prints them.
        const std::string mark = relation_mark(
            value("%8.3lf", judged(row)),
            required_text(row.required.format, req[row.required.index]), flag[v.flag] == 0, v.rule);
        w.line(format("%02d   ", field) + to_cp932(mark));
    }
    // Why a row reads without a figure, on three lines under the table: all three sent, so the
    // viewer can tell a whole note from a cut one.
    if (note.empty()) return;
    std::size_t from = 0;
    for (int line = 0; line < 3; ++line) {
        std::string text;
        if (from != std::string::npos) {
            const auto cut = note.find('\n', from);
            text = note.substr(from, cut - from);
            from = cut == std::string::npos ? cut : cut + 1;
        }
        w.line(format("%02d  ", (column_a ? 80 : 83) + line) + to_cp932(text));
    }
}

}  // namespace

std::string stability_summary_text(const InworkRun& run) {
    const int type = run.cond().ImprovementType;
    if (type != kImprovementBlock && type != kImprovementWall && type != kImprovementTangentCircle)
        return {};
    const char* form = type == kImprovementBlock  ? "$0  CAL_ANS1.PFM"
                       : type == kImprovementWall ? "$0  CAL_ANS2.PFM"
                                                  : "$0  CAL_ANS3.PFM";
    const int page_field = type == kImprovementWall ? 70 : 50;

    TextWriter w;
    w.line(to_cp932("安定計算結果") + std::string(12, ' '));
    w.line(check_header_line(run.cond()));
    for (int t = 0; t < kTideLevels; ++t) {
        bool wave_page = false, seismic_page = false;
        for (int c = 0; c < kLoadCases; ++c) {
            if (!studied(run.cond(), t, c)) continue;
            bool& started = c < 2 ? wave_page : seismic_page;
            if (!started) {
                started = true;
                const int first = c < 2 ? 0 : 2;
                w.line(form);
                w.line(format("%02d  %s", page_field, tide_level_name(t).c_str()));
                w.line(format("%02d  %s", page_field + 1, load_case_name(first).c_str()));
                w.line(format("%02d  %s", page_field + 2, load_case_name(first + 1).c_str()));
            }
            summary_case_fields(w, run.judge, t, c, type, run.pull_out_note[t][c]);
        }
    }
    return w.content();
}

void write_stability_summary(const InworkRun& run) {
    std::string text = stability_summary_text(run);
    if (text.empty()) return;
    int error = 0;
    if (!save_report(run.ctx.file("DBMCALAS.PDT"), text, &error)) {
        run.ctx.stop_not_written("印刷データファイル (DBMCALAS.PDT) を作成できません。",
                                 "DBMCALAS.PDT", error);
    }
}

}  // namespace kostra
