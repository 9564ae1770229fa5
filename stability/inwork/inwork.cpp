#include "stability/inwork/inwork.h"

#include "common/cp932.h"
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
            run.ctx.stop("計算結果ファイル (CAL_ANS.DAT) が見つかりません。\n" +
                         run.ctx.file_problem("CAL_ANS.DAT", fault));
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
        ctx.stop("土圧計算ファイル (DAT_ANS.DAT) が見つかりません。\n" +
                 ctx.file_problem("DAT_ANS.DAT", fault));
    }
    if (ctx.cond.ImprovementType == kWallType) {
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

}  // namespace

void inwork_main_work(WorkContext& ctx) {
    InworkRun run(ctx);
    read_condition_files(ctx);
    read_block_file(ctx);
    read_result_file_in(run);
    run.result.preset_internal_checks();
    read_judgement_file(ctx, run.judge);

    ctx.stamp_date_time();
    const int type = ctx.cond.ImprovementType;
    if (type == kBlockType || type == kWallType || type == kCircleType) {
        require_improved_levels(ctx);
    } else {
        derive_improved_levels(ctx.blocks, ctx.cond);
    }

    open_earth_pressure_file(run);
    for (int t = 0; t < kTideLevels; ++t) {
        for (int c = 0; c < kLoadCases; ++c) {
            if (!studied(ctx.cond, t, c)) continue;
            run.set_pair(t, c);
            switch (type) {
                case kBlockType:
                    check_toe_pressure(run);
                    check_shear_stress(run);
                    break;
                case kWallType:
                    check_toe_pressure(run);
                    check_shear_stress_wall(run);
                    check_pull_out(run);
                    break;
                case kCircleType:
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
    struct Verdict {
        OutFlag flag;
        int out_a, out_b;
        int sign_a, sign_b;
        const char* sign_fail;  // flag 1
        const char* sign_pass;  // flag 0
    };
    std::vector<Value> values;  // in print order
    Required required;
    Verdict verdict;
};

const std::vector<SummaryRow>& summary_rows(int type) {
    static const std::vector<SummaryRow> block = {
        {{{kItemSliding, 0, 23}},
         {kRequiredSliding, 1, 24, "%4.1lf"},
         {kFlagSliding, 2, 25, 40, 45, "＜", "≧"}},
        {{{kItemOverturning, 3, 26}},
         {kRequiredOverturning, 4, 27, "%4.1lf"},
         {kFlagOverturning, 5, 28, 41, 46, "＜", "≧"}},
        {{{kItemGroundReaction, 6, 29}},
         {kRequiredBearing, 7, 30, "%8.3lf"},
         {kFlagBearing, 8, 31, 42, 47, "≧", "＜"}},
        {{{kItemToePressure, 9, 32}},
         {kRequiredToePressure, 10, 33, "%5.0lf"},
         {kFlagToePressure, 11, 34, 43, 48, "≧", "＜"}},
        {{{kItemShearStress, 12, 35}},
         {kRequiredShearStress, 13, 36, "%5.0lf"},
         {kFlagShearStress, 14, 37, 44, 49, "≧", "＜"}},
    };
    static const std::vector<SummaryRow> wall = {
        {{{kItemSliding, 0, 23}},
         {kRequiredSliding, 1, 24, "%4.1lf"},
         {kFlagSliding, 2, 25, 50, 57, "＜", "≧"}},
        {{{kItemOverturning, 3, 26}},
         {kRequiredOverturning, 4, 27, "%4.1lf"},
         {kFlagOverturning, 5, 28, 51, 58, "＜", "≧"}},
        {{{kItemGroundReaction, 6, 29}},
         {kRequiredBearing, 7, 30, "%8.3lf"},
         {kFlagBearing, 8, 31, 52, 59, "≧", "＜"}},
        {{{kItemToePressure, 9, 32}},
         {kRequiredToePressure, 10, 33, "%5.0lf"},
         {kFlagToePressure, 11, 34, 53, 60, "≧", "＜"}},
        {{{kItemShearStress, 12, 35}},
         {kRequiredShearStress, 13, 36, "%5.0lf"},
         {kFlagShearStress, 14, 37, 54, 61, "≧", "＜"}},
        {{{kItemShearStressWall2, 15, 38}},
         {kRequiredShearStress, 16, 39, "%5.0lf"},
         {kFlagShearStressWall2, 17, 40, 55, 62, "≧", "＜"}},
        // Pull-out: the upper and lower level of the governing slice, then its factor.
        {{{kItemPullOutTop, 19, 42}, {kItemPullOutBottom, 20, 43}, {kItemPullOut, 18, 41}},
         {kRequiredPullOut, 21, 44, "%4.1lf"},
         {kFlagPullOut, 22, 45, 56, 63, "＜", "≧"}},
    };
    static const std::vector<SummaryRow> circle = {
        {{{kItemSliding, 0, 23}},
         {kRequiredSliding, 1, 24, "%4.1lf"},
         {kFlagSliding, 2, 25, 40, 45, "＜", "≧"}},
        {{{kItemOverturning, 3, 26}},
         {kRequiredOverturning, 4, 27, "%4.1lf"},
         {kFlagOverturning, 5, 28, 41, 46, "＜", "≧"}},
        {{{kItemGroundReaction, 6, 29}},
         {kRequiredBearing, 7, 30, "%8.3lf"},
         {kFlagBearing, 8, 31, 42, 47, "≧", "＜"}},
        {{{kItemInternalStress, 9, 32}},
         {kRequiredInternalStress, 10, 33, "%5.0lf"},
         {kFlagInternalStress, 11, 34, 43, 48, "＞", "≦"}},
    };
    return type == kBlockType ? block : type == kWallType ? wall : circle;
}

void summary_case_fields(TextWriter& w, const JudgementTable& j, int t, int c, int type) {
    const bool column_a = c == 0 || c == 2;
    const auto& rows = summary_rows(type);
    const auto& comp = j.computed[t][c];
    const auto& req = j.required[t][c];
    const auto& flag = j.out_flag[t][c];
    for (const auto& row : rows) {
        for (const auto& v : row.values) {
            w.line(format("%02d  %8.3lf", column_a ? v.field_a : v.field_b, comp[v.computed]));
        }
        const auto& r = row.required;
        w.line(format("%02d  ", column_a ? r.field_a : r.field_b) + format(r.format, req[r.index]));
    }
    for (const auto& row : rows) {
        const auto& v = row.verdict;
        w.line(format("%02d  ", column_a ? v.out_a : v.out_b) + (flag[v.flag] == 1 ? "OUT" : ""));
    }
    for (const auto& row : rows) {
        const auto& v = row.verdict;
        w.line(format("%02d   ", column_a ? v.sign_a : v.sign_b) +
               sj(flag[v.flag] == 1 ? v.sign_fail : v.sign_pass));
    }
}

}  // namespace

std::string stability_summary_text(const InworkRun& run) {
    const int type = run.cond().ImprovementType;
    if (type != kBlockType && type != kWallType && type != kCircleType) return {};
    const char* form = type == kBlockType  ? "$0  CAL_ANS1.PFM"
                       : type == kWallType ? "$0  CAL_ANS2.PFM"
                                           : "$0  CAL_ANS3.PFM";
    const int page_field = type == kWallType ? 70 : 50;

    TextWriter w;
    w.line(sj("安定計算結果") + std::string(12, ' '));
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
            summary_case_fields(w, run.judge, t, c, type);
        }
    }
    return w.content();
}

void write_stability_summary(const InworkRun& run) {
    std::string text = stability_summary_text(run);
    if (text.empty()) return;
    int error = 0;
    if (!write_file(run.ctx.file("DBMCALAS.PDT"), text, &error)) {
        run.ctx.stop_not_written("印刷データファイル (DBMCALAS.PDT) を作成できません。",
                                 "DBMCALAS.PDT", error);
    }
}

}  // namespace kostra
