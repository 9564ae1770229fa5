/*
 * Runs the OUTWORK stage: outwork_main_work reads the condition, block and result files, checks
 * the soil-table row counts when any check will run, then visits every studied pair of tide level
 * and load case. For each pair it resets the per-pair state held in the shared OutworkRun, marks
 * the external checks not computed, and calls the sliding, overturning, ground-reaction and
 * bearing checks in that order, since the bearing check is judged on the reaction's q1. The
 * outwork_detail helpers build the formula texts and not-computed pages those checks share. At the
 * end the result file is written at the OUTWORK stage with its text listing, and then the
 * judgement file.
 */
#include <memory>

#include "common/cp932.h"
#include "common/text_file.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/reaction_edge.h"
#include "stability/outwork/check_support.h"
#include "stability/outwork/outwork.h"

namespace kostra {

namespace outwork_detail {

// SeismicCase 0 is the wave case; any other value picks the seismic prefix.
std::string wave_or_seismic_form(const OutworkRun& run, std::string_view rest) {
    return (run.pair.SeismicCase == 0 ? "JY_" : "JS_") + std::string(rest);
}

std::string vertical_force_terms(const OutworkRun& run, double weight) {
    const CaseForceRecord& f = run.forces();
    const char uplift = uplift_operator(run.pair.ActiveSide);
    // The weight leads and each later term carries its own sign from formula_term, joined by a
    // bare "+"; only with BackfillVerticalForce 0 do the backfill's vertical pressure and both
    // adhesions enter.
    std::string text = formula_term(weight) + "+";
    if (run.ctx.custom.BackfillVerticalForce == 0) {
        text += formula_term(f[kForceActiveVertical]) + "+" +
                formula_term(f[kForceAdhesionActive]) + "+" +
                formula_term(f[kForceAdhesionPassive]) + "+";
    }
    // The uplift is joined by the operator of the pair's active side instead of "+", so its sign
    // on the page follows that side.
    return text + formula_term(f[kForceOtherVertical], true) + uplift +
           formula_term(f[kForceUplift]) + "+" + formula_term(f[kForceWaveVertical]);
}

std::string figure(double v) {
    // Adding 0.0 turns a negative zero into positive zero, so -0.0 prints as "0.000" and not
    // "-0.000".
    return format("%.3f", v + 0.0);
}

// Forms the whole resultant only to take its V, so the value matches the one the ground-reaction
// check distributes.
double base_vertical_force(const OutworkRun& run) {
    return reaction_resultant(run.ctx.cond, run.forces(), run.pair,
                              run.result.ResultTail[kTailBodyWidth])
        .V;
}

std::string case_kind(const OutworkRun& run) {
    return run.pair.SeismicCase == 0 ? "（波圧時）" : "（地震時）";
}

NotComputedLoad vertical_load(const OutworkRun& run, double weight, const char* weight_symbol,
                              bool wave, const char* result_symbol, double sum) {
    const CaseForceRecord& f = run.forces();
    // Any operator other than '-' is written as a plus.
    const std::string up = uplift_operator(run.pair.ActiveSide) == '-' ? " - " : " + ";
    NotComputedLoad l;
    l.symbols = std::string(result_symbol) + " = " + weight_symbol +
                " + P$SV$Z + P$SAV$Z + P$SPV$Z + P$SSV$Z" + up + "P$Su$Z";
    std::string terms =
        "= " + formula_term(weight) + " + " + formula_term(f[kForceActiveVertical]) + " + " +
        formula_term(f[kForceAdhesionActive]) + " + " + formula_term(f[kForceAdhesionPassive]) +
        " + " + formula_term(f[kForceOtherVertical], true) + up + formula_term(f[kForceUplift]);
    // Only the wave case adds P_hV, to both the symbols and the figures.
    if (wave) {
        l.symbols += " + P$ShV$Z";
        terms += " + " + formula_term(f[kForceWaveVertical]);
    }
    // The last step shows the sum passed in, not one added up here, so it matches the check's own
    // figure.
    l.steps = {terms, "= " + figure(sum) + " kN/m"};
    return l;
}

void write_not_computed_page(const OutworkRun& run, std::string_view suffix,
                             std::string_view title_label, std::string_view form,
                             const NotComputedPage& page) {
    const int t = run.pair.TideLevel, lc = run.pair.LoadCase;
    CheckPrintData p(check_file_name(t, lc, suffix), check_title_line(title_label, t, lc),
                     run.ctx.cond);
    p.page("JJ_" + std::string(form) + "99.PFM");
    p.text(0, to_cp932(page.title));
    if (!page.measure.empty()) p.text(1, to_cp932(page.measure));
    // Each load takes three fields from 10 on: its symbols at 10 + 3g and up to two steps after
    // them; the third load (g = 2), for example, uses 16, 17 and 18. Loads past six and steps past
    // two are dropped, so none reaches field 28.
    for (std::size_t g = 0; g < page.loads.size() && g < 6; ++g) {
        const int first = 10 + 3 * static_cast<int>(g);
        p.text(first, to_cp932(page.loads[g].symbols));
        for (std::size_t k = 0; k < page.loads[g].steps.size() && k < 2; ++k) {
            p.text(first + 1 + static_cast<int>(k), to_cp932(page.loads[g].steps[k]));
        }
    }
    // A reason of a figure and its explanation ("ΣV = … ≦ 0：…") takes two lines.
    std::string reason = page.reason, reason2 = page.reason2;
    // Only when no second line is given is a reason with a full-width colon split: the text before
    // the colon stays on field 30 and the rest goes to field 31.
    if (const auto colon = reason.find("："); reason2.empty() && colon != std::string::npos) {
        reason2 = reason.substr(colon + std::string_view("：").size());
        reason.resize(colon);
    }
    p.text(30, to_cp932(reason));
    if (!reason2.empty()) p.text(31, to_cp932(reason2));
    p.text(32, to_cp932(page.result));
    // The first two legend lines go to 33 and 34 and the third to 36, because 35 holds the
    // verdict.
    for (std::size_t k = 0; k < page.legend.size() && k < 3; ++k) {
        p.text(k < 2 ? 33 + static_cast<int>(k) : 36, to_cp932(page.legend[k]));
    }
    // The verdict is set false, so a check with this page is OUT.
    p.verdict(35, false);
    p.save(run.ctx);
}

void not_computed_notice(const OutworkRun& run, std::string_view check_name,
                         std::string_view reason) {
    // The tide-level and load-case names are CP932; they are converted to UTF-8 before they are
    // joined to the UTF-8 reason.
    std::string where = "[" + cp932_to_utf8_lenient(tide_level_name(run.pair.TideLevel)) + "]" +
                        cp932_to_utf8_lenient(load_case_name(run.pair.LoadCase));
    run.ctx.notice(check_name,
                   std::string(reason) + "\n" + where + " は計算できないため ＯＵＴ とします。");
}

}  // namespace outwork_detail

namespace {

constexpr const char* kResultFileName = "CAL_ANS.DAT";

// The soil-table row counts the checks read rows n-1 and n-2 of.
void check_layer_counts(const WorkContext& ctx, const ResultFile& r) {
    // A count outside 1 to kWorkLayerRows, on either side, stops the run with that count in the
    // message.
    for (std::int32_t n : {r.ActiveRowCount, r.PassiveRowCount}) {
        if (n < 1 || n > kWorkLayerRows) {
            ctx.stop(format("計算結果ファイル (CAL_ANS.DAT) の土層表の行数 (%d) が範囲外です。",
                            static_cast<int>(n)));
        }
    }
}

// The bearing check reads row n of the input soil rows for the bottom of the last layer. A side
// without backfill layers (n = -1) has no overburden.
void check_soil_row_counts(const WorkContext& ctx) {
    for (int side = 0; side < 2; ++side) {
        const int n = stability_layer_count(ctx.cond, side);
        // Row n is read, so n must be an index into SoilRows[0]; n = -1 passes this check.
        if (n >= static_cast<int>(ctx.cond.SoilRows[0].size())) {
            ctx.stop(
                format("条件ファイル (VELQJKN.CAL) の土層数 (%d) では最下層の下端が"
                       "ありません。",
                       n));
        }
    }
}

bool any_check_runs(const ConditionInput& cond) {
    // An improvement type outside this range runs no check at all.
    if (cond.ImprovementType < kImprovementBlock ||
        cond.ImprovementType > kImprovementTangentCircle) {
        return false;
    }
    // Otherwise one studied pair is enough.
    for (int t = 0; t < kTideLevels; ++t)
        for (int c = 0; c < kLoadCases; ++c)
            if (studied(cond, t, c)) return true;
    return false;
}

// Every external check of the pair starts not computed and failed.
void mark_checks_not_computed(OutworkRun& run) {
    const ConditionInput& cond = run.ctx.cond;
    const int type = cond.ImprovementType;
    // Other types get no marks.
    if (type != kImprovementBlock && type != kImprovementWall && type != kImprovementTangentCircle)
        return;
    const int s = run.pair.SeismicCase;
    // Sliding and overturning are marked with the required safety factor of case s.
    run.mark_not_computed(kSlidingCheck, cond.SafetyFactor[kSlidingFactor][s]);
    run.mark_not_computed(kOverturningCheck, cond.SafetyFactor[kOverturningFactor][s]);
    // The allowable bearing capacity is computed by the bearing check; the ground reaction's q1
    // is its value. Both keep this mark when they end without one.
    run.mark_not_computed(kBearingCheck, kNotComputed);
}

}  // namespace

void read_result_file_out(const WorkContext& ctx, ResultFile& result) {
    int fault = 0;
    auto bytes = read_file(ctx.file(kResultFileName), &fault, kWorkFileLimit);
    if (!bytes) {
        ctx.stop_unreadable("計算結果ファイル (CAL_ANS.DAT) が見つかりません。",
                            "計算結果ファイル (CAL_ANS.DAT)", kResultFileName, fault);
    }
    // A file a later program already extended is read up to LOADWORK's part.
    const std::size_t size = bytes->size();
    const std::size_t load_size = result_file_size(ResultStage::kLoadwork);
    // Any other size stops the run and reports the size in bytes.
    if (size != load_size && size != result_file_size(ResultStage::kOutwork) &&
        size != result_file_size(ResultStage::kInwork)) {
        ctx.stop(format("計算結果ファイル (CAL_ANS.DAT) の大きさ (%zu バイト) が正しくありません。",
                        size));
    }
    // Cut to LOADWORK's length, so decoding at that stage sees only that part.
    bytes->resize(load_size);
    if (!decode_result_file(*bytes, ResultStage::kLoadwork, result)) {
        ctx.stop("計算結果ファイル (CAL_ANS.DAT) を読み込めません。");
    }
}

void write_result_file_out(const WorkContext& ctx, const ResultFile& result) {
    int error = 0;
    if (!write_result_file(ctx.file(kResultFileName), result, ResultStage::kOutwork, &error)) {
        ctx.stop_not_written("計算結果ファイル (CAL_ANS.DAT) に書き込めません。", kResultFileName,
                             error);
    }
    // The text listing is written after the binary file; a failure of either stops the run.
    if (!write_file(ctx.file("CAL_ANS.TXT"), result_listing_text(result), &error)) {
        ctx.stop_not_written("計算結果ファイル (CAL_ANS.TXT) に書き込めません。", "CAL_ANS.TXT",
                             error);
    }
}

void outwork_main_work(WorkContext& ctx) {
    auto result = std::make_unique<ResultFile>();
    // The preset happens before the LOADWORK part is decoded into the same record.
    result->preset_external_checks();
    auto judgement = std::make_unique<JudgementTable>();

    read_condition_files(ctx);
    read_block_file(ctx);
    read_result_file_out(ctx, *result);
    ctx.stamp_date_time();

    const ConditionInput& cond = ctx.cond;
    // Row counts are checked only when some check will run, so a run with nothing to study never
    // stops on them.
    if (any_check_runs(cond)) {
        check_layer_counts(ctx, *result);
        check_soil_row_counts(ctx);
    }

    OutworkRun run{ctx, *result, *judgement, {}, false, {}, false};
    for (int t = 0; t < kTideLevels; ++t) {
        for (int c = 0; c < kLoadCases; ++c) {
            if (!studied(cond, t, c)) continue;
            run.pair = check_case(t, c);
            // State from the previous pair must be cleared, or this pair's bearing check could
            // read the last pair's reaction flag, reason or q1 side.
            run.reaction_computed = false;
            run.reaction_reason.clear();
            run.q1_at_heel = false;
            // Marking comes before the checks, so a check that ends early leaves its value not
            // computed and failed.
            mark_checks_not_computed(run);
            switch (cond.ImprovementType) {
                // Block and tangent-circle bodies share one set of checks; the bearing check
                // follows the ground reaction whose q1 it is judged on.
                case kImprovementBlock:
                case kImprovementTangentCircle:
                    check_sliding(run);
                    check_overturning(run);
                    check_ground_reaction(run);
                    check_bearing_capacity(run);
                    break;
                // The wall type uses its own sliding, reaction and bearing checks with the common
                // overturning check.
                case kImprovementWall:
                    check_sliding_wall(run);
                    check_overturning(run);
                    check_ground_reaction_wall(run);
                    check_bearing_capacity_wall(run);
                    break;
                default:
                    break;  // no external check for this type
            }
        }
    }

    // Written once after all pairs, even when no pair was studied.
    write_result_file_out(ctx, *result);
    write_judgement_file(ctx, *judgement);
}

}  // namespace kostra
