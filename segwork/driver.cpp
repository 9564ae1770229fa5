// SEGWORK driver: the case loop, the per-case print data and the result file.
#include <cmath>
#include <cstdarg>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/tolerances.h"
#include "segwork/segwork.h"
#include "workcommon/print_header.h"
#include "workcommon/rounding.h"
#include "workcommon/wall_shares.h"

namespace kostra {

// Formats the arguments with vformat and appends the result as one line.
void OutputFile::printf(const char* fmt, ...) {
    std::va_list args;
    va_start(args, fmt);
    w_.line(vformat(fmt, args));
    va_end(args);
}

// The collected text is written only here, in one piece. The error code from save_report goes into
// the stop message.
void OutputFile::close(const WorkContext& ctx) const {
    int error = 0;
    if (!save_report(ctx.file(name_), w_.content(), &error)) {
        ctx.stop_not_written(cp932_to_utf8_lenient(name_) + " を作成できません。", name_, error);
    }
}

void close_table_form(const WorkContext& ctx, const std::string& name,
                      const TableFormWriter& form) {
    int error = 0;
    if (!form.save(ctx.file(name), &error)) {
        ctx.stop_not_written(cp932_to_utf8_lenient(name) + " を作成できません。", name, error);
    }
}

// Rejects values near zero as well as NaN and infinities.
void SegWork::require_divisor(double divisor, int i, std::string_view what) const {
    if (std::fabs(divisor) < kRepresentationNoise || !std::isfinite(divisor)) {
        ctx.stop("ブロック " + std::to_string(i + 1) + "「" +
                 cp932_to_utf8_lenient(ctx.blocks.InputBlocks[i].Name) + "」の" +
                 std::string(what) + "が 0 のため計算できません。");
    }
}

// wall_shares runs only after the sum Ll + Ls has passed the divisor check.
void SegWork::require_wall_shares(int i, double& rl, double& rs) const {
    require_divisor(cond().LongWallLl + cond().ShortWallLs, i, "長壁と短壁の長さの和 (Ll + Ls)");
    wall_shares(cond(), rl, rs);
}

void write_print_header(SegWork& s, OutputFile& pdt) {
    pdt.line(print_header_line(s.cond(), HeaderForm::TitleAfterBlanks));
}

void set_wall_reference_level(SegWork& s) {
    // The layer pieces take the levels as entered; without a type-7 layer Lr stays 0.
    if (const auto lr = wall_reference_level(s.ctx.blocks, s.cond().ShortWallDs))
        s.wall_reference_level = *lr;
}

// The totals are reset because every force table adds into them. The weight pass must fill the
// records before the vertical table reads them, and the buoyancy pass must run before its table.
// The horizontal table runs only for the seismic cases 2 and 3.
void compute_case_wall_forces(SegWork& s) {
    s.totals = CaseTotals{};
    OutputFile pdt(format("DB%1d%1d0BLK.PDT", s.t, s.c));
    pdt.line(format(to_cp932("壁体重量  [%-8s]%s").c_str(), s.tide_names[s.t].c_str(),
                    s.case_names[s.c].c_str()));
    write_print_header(s, pdt);
    pdt.line("$1  QVX_TITL.PFM");
    pdt.line(format(to_cp932("00  %sの安定検討 [%s]").c_str(), s.case_names[s.c].c_str(),
                    s.tide_names[s.t].c_str()));
    pdt.line("$0  QVX_BWT.PFM");
    pdt.line(to_cp932("00  壁体重量の算定"));

    compute_block_weights(s, pdt);
    write_vertical_force_section(s, pdt);
    if (s.c == 2 || s.c == 3) write_horizontal_force_section(s, pdt);
    compute_block_buoyancy(s, pdt);
    write_buoyancy_force_section(s, pdt);

    const CaseTotals& k = s.totals;
    CaseForceRecord& f = s.result.CaseForces[s.t][s.c];
    // Net values are weight less buoyancy, and the "2" fields hold the unimproved share. Example:
    // W 100, B 30, W2 20 and B2 5 give 70, 55 and 15.
    f[kForceWeight] = k.W - k.B;
    f[kForceWeightWithoutUnimproved] = (k.W - k.W2) - (k.B - k.B2);
    f[kForceWeightUnimprovedOnly] = k.W2 - k.B2;
    f[kMomentWeight] = k.Wx - k.Bx;
    f[kMomentWeightWithoutUnimproved] = (k.Wx - k.W2x) - (k.Bx - k.B2x);
    f[kMomentWeightUnimprovedOnly] = k.W2x - k.B2x;
    if (s.c == 2 || s.c == 3) {
        f[kForceInertia] = k.H;
        f[kForceInertiaWithoutUnimproved] = k.H - k.H2;
        f[kForceInertiaUnimprovedOnly] = k.H2;
        f[kMomentInertia] = k.Hy;
        f[kMomentInertiaWithoutUnimproved] = k.Hy - k.H2y;
        f[kMomentInertiaUnimprovedOnly] = k.H2y;
    }
    // ResultHead is overwritten in every case, so after the loop it holds the last studied case.
    auto& head = s.result.ResultHead;
    head[kHeadWeight] = k.W;
    head[kHeadWeightMoment] = k.Wx;
    head[kHeadInertia] = k.H;
    head[kHeadInertiaMoment] = k.Hy;
    head[kHeadBuoyancy] = k.B;
    head[kHeadBuoyancyMoment] = k.Bx;
    pdt.close(s.ctx);
}

// Both files are written, and the same error variable serves each attempt.
void write_result_file_seg(SegWork& s) {
    int error = 0;
    if (!write_result_file(s.ctx.file("CAL_ANS.DAT"), s.result, ResultStage::kSegwork, &error)) {
        s.ctx.stop_not_written("計算結果ファイル (CAL_ANS.DAT) を作成できません。", "CAL_ANS.DAT",
                               error);
    }
    if (!write_file(s.ctx.file("CAL_ANS.TXT"), result_listing_text(s.result), &error)) {
        s.ctx.stop_not_written("計算結果ファイル (CAL_ANS.TXT) を作成できません。", "CAL_ANS.TXT",
                               error);
    }
}

// The conditions and blocks must be read before SegWork is built. The tide names are indexed by t
// and the case names by c.
void segwork_main_work(WorkContext& ctx) {
    read_condition_files(ctx);
    read_block_file(ctx);
    ctx.stamp_date_time();
    require_improved_levels(ctx);

    SegWork s(ctx);
    s.tide_names = {"H.W.L.", "L.W.L.", "H.H.W.L.", to_cp932("任意潮位")};
    s.case_names = {to_cp932("波圧時,波の山"), to_cp932("波圧時,波の谷"), to_cp932("地震時,港外側"),
                    to_cp932("地震時,港内側")};
    if (ctx.cond.ImprovementType == kImprovementWall) set_wall_reference_level(s);

    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(ctx.cond, t, c)) continue;
            s.t = t;
            s.c = c;
            compute_case_wall_forces(s);
        }
    }
    // The adhesion entries are zeroed for all 16 records, studied or not, before the side adhesion
    // tables run.
    for (auto& tide : s.result.CaseForces) {
        for (auto& rec : tide) {
            rec[kForceAdhesionActive] = 0.0;
            rec[kForceAdhesionPassive] = 0.0;
            rec[kMomentAdhesionActive] = 0.0;
        }
    }
    // The side adhesion tables are written only when BackfillVerticalForce is exactly 0.
    if (ctx.custom.BackfillVerticalForce == 0) {
        for (int k = 0; k < 4; ++k) write_side_adhesion_table(s, k);
    }
    write_result_file_seg(s);
}

}  // namespace kostra
