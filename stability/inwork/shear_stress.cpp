#include <cmath>
#include <functional>

#include "common/cp932.h"
#include "common/dispersion_angle.h"
#include "common/numbers.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/required_value.h"
#include "stability/inwork/inwork.h"
#include "stability/inwork/shear_plane.h"
#include "workcommon/rounding.h"

namespace kostra {

namespace {

const char* kNoPlane = "改良体内部にせん断面がありません。";
const char* kShearCaption = "せん断応力度";

// The ground reaction OUTWORK computed for the pair, over its loaded width.
bool ground_reaction_known(const InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    return run.result.ExternalCheckRecord[t][c][kExternalReactionQ1] != kNotComputed &&
           run.result.ExternalCheckRecord[t][c][kExternalReactionQ2] != kNotComputed &&
           run.result.LoadedWidth[t][c] > 0;
}

// A shear check that cannot be computed is recorded as failed.
void shear_not_computed(InworkRun& run, int item, const std::string& why) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    run.ctx.notice(kShearCaption, run.pair_label() + " " + why);
    run.judge.computed[t][c][item] = kNotComputed;
    run.judge.required[t][c][kRequiredShearStress] =
        run.cond().AllowShearStress[run.pair.SeismicCase];
    run.judge.out_flag[t][c][item == kItemShearStress ? kFlagShearStress : kFlagShearStressWall2] =
        1;
}

// No shear plane inside the body: the box as the system shows it, with the verdict on a line
// of its own; the check (both of the wall type) is recorded as not computed and failed.
int no_shear_plane(InworkRun& run, bool wall) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    run.ctx.notice(kShearCaption, std::string(kNoPlane) + "\n" + run.pair_label() +
                                      " のせん断応力度は計算できないため ＯＵＴ とします。");
    auto& comp = run.judge.computed[t][c];
    auto& flag = run.judge.out_flag[t][c];
    comp[kItemShearStress] = kNotComputed;
    flag[kFlagShearStress] = 1;
    if (wall) {
        comp[kItemShearStressWall2] = kNotComputed;
        flag[kFlagShearStressWall2] = 1;
    }
    run.judge.required[t][c][kRequiredShearStress] =
        run.cond().AllowShearStress[run.pair.SeismicCase];
    return 1;
}

void opening_lines(const InworkRun& run, CheckPrintData& out, const char* plain,
                   const char* variant) {
    out.line(run.ctx.custom.BackfillVerticalForce == 0 ? plain : variant);
}

// The check point's offsets (x from the toe-side edge, y below the top), the spread angle and
// the ground reaction over the band beside the shear plane: fields 0 to 13 of the shear forms.
void print_band_reaction(CheckPrintData& out, const ShearWork& s, double x, double y, double q1,
                         double q2, double width) {
    out.field(0, "%6.3lf", x);
    out.field(1, "%6.3lf", y);
    out.field(2, "%6.3lf", round3(entered_dispersion_angle(s.SpreadAngle * 180 / kPi)));
    out.field(3, "%8.3lf", s.BandWidth);
    out.field(4, "%8.3lf", q1);
    out.field(5, "%8.3lf", q2);
    out.field(6, "%6.3lf", width);
    out.field(7, "%6.3lf", width);
    out.field(8, "%6.3lf", s.BandWidth);
    out.field(9, "%8.3lf", q2);
    out.field(10, "%8.3lf", s.EdgeReaction);
    out.field(11, "%8.3lf", q1);
    out.field(12, "%8.3lf", s.EdgeReaction);
    out.field(13, "%6.3lf", s.BandWidth);
}

// The superstructure's reaction q over b spread down to the top of the improved soil at the
// pair's angle ± 30°: the spread width and reaction, as the short-wall and internal-stress
// forms show them.
void print_spread_reaction(CheckPrintData& out, const InworkRun& run, double spread) {
    const auto& rec = run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase];
    const double top2 = improved_top_level(run.ctx.blocks);
    const auto& s = run.shear;
    out.field(9, "%8.3lf", rec[kReactionGround]);
    out.field(11, "%8.3lf", rec[kReactionWidth]);
    out.field(12, "%8.3lf", entered_dispersion_angle(rec[kReactionSpreadAngle]));
    out.field(20, "%6.3lf", std::fabs(top2));
    out.field(21, "%6.3lf", std::fabs(rec[kReactionCheckPointY]));
    out.field(22, "%6.3lf", entered_dispersion_angle(rec[kReactionSpreadAngle]));
    out.field(23, "%6.3lf", opposite_dispersion_angle(rec[kReactionSpreadAngle]));
    out.field(13, "%8.3lf", spread);
    out.field(14, "%8.3lf", s.SpreadReaction);
}

// The opening of the shear-stress print data of either type: the forms (the variant ones when
// the backfill's vertical force is left out), then the band's effective weight, whose steps
// weigh_steps prints.
void print_band_weight(InworkRun& run, CheckPrintData& out, const char* forms,
                       const char* variant_forms, const std::function<void()>& weigh_steps) {
    opening_lines(run, out, forms, variant_forms);
    out.page("QVX_BW00.PFM");
    out.text(0, to_cp932("せん断面から端趾まで（幅 d）の有効重量 W"));
    weigh_steps();
    out.form("QVX_BW02.PFM");
    out.field(0, "%10.3lf", run.shear.BandWeight);
}

// What both types of the check take from the external checks and the conditions for the pair.
struct ShearLoads {
    double q1, q2;     // ground reactions at the edges of the loaded width
    double width;      // loaded width
    double fp;         // side-face adhesion on the passive side
    double allowable;  // allowable shear stress of the pair's case
};

ShearLoads shear_loads(const InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const auto& ext = run.result.ExternalCheckRecord[t][c];
    return {ext[kExternalReactionQ1], ext[kExternalReactionQ2], run.result.LoadedWidth[t][c],
            run.result.CaseForces[t][c][kForceAdhesionPassive],
            run.cond().AllowShearStress[run.pair.SeismicCase]};
}

}  // namespace

int check_shear_stress(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    if (!ground_reaction_known(run)) {
        shear_not_computed(run, kItemShearStress,
                           "地盤反力が計算されていないため、せん断応力度を計算できません。");
        return 1;
    }
    if (const double allowable = cond.AllowShearStress[run.pair.SeismicCase];
        !required_value_given(allowable)) {
        shear_not_computed(run, kItemShearStress,
                           required_value_reason("許容せん断応力度", allowable));
        return 1;
    }
    set_shear_angle(run);
    double u = 0, w = 0;
    const int r = locate_shear_plane_sloped(run, u, w);
    if (r == -2) return no_shear_plane(run, false);
    if (r == -1) locate_shear_plane(run, u, w);
    auto& s = run.shear;
    if (!(s.BandWidth > 0.0)) return no_shear_plane(run, false);
    if (!(s.PlaneHeight > 0)) {
        shear_not_computed(run, kItemShearStress,
                           "せん断面の高さが 0 以下のため、せん断応力度を計算できません。");
        return 1;
    }

    const bool variant = run.ctx.custom.BackfillVerticalForce != 0;
    CheckPrintData out(check_file_name(t, c, "7SEN.PDT"), check_title_line("せん断応力", t, c),
                       cond);
    print_band_weight(run, out, "$1  JJ_SEN01.PFM    JJ_SEN01.PZK",
                      "$1  JJ_SE01e.PFM    JJ_SEN01.PZK", [&] { weigh_shear_band(run, out); });
    const auto [q1, q2, width, fp, allowable] = shear_loads(run);
    band_reaction_resultant(run);
    const double tau = round3((s.BandReaction - s.BandWeight - fp) / s.PlaneHeight);
    const bool fails = tau > allowable;

    if (r == -1)
        out.form(variant ? "JJ_SE02e.PFM" : "JJ_SEN02.PFM");
    else
        out.form(variant ? "JJ_SE03e.PFM" : "JJ_SEN03.PFM");
    print_band_reaction(out, s, u, w, q1, q2, width);
    out.field(14, "%9.3lf", s.BandReaction);
    out.field(15, "%9.3lf", s.BandWeight);
    out.field(16, "%6.3lf", s.PlaneHeight);
    out.field(17, "%8.3lf", s.PlaneHeight);
    out.field(18, "%9.3lf", s.BandReaction);
    out.field(19, "%9.3lf", s.BandWeight);
    out.field(20, "%8.3lf", s.PlaneHeight);
    out.field(30, "%8.3lf", -fp + 0.0);
    out.field(21, "%8.3lf", tau);
    out.relation(22, fails);
    out.field(23, "%8.3lf", allowable);
    out.verdict(24, !fails);
    out.save(run.ctx);

    run.result.InternalCheckRecord[t][c][kInternalShearStress] = tau;
    run.judge.computed[t][c][kItemShearStress] = tau;
    run.judge.required[t][c][kRequiredShearStress] = allowable;
    run.judge.out_flag[t][c][kFlagShearStress] = fails ? 1 : 0;
    return 0;
}

int check_shear_stress_wall(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    double rl = 0, rs = 0;
    auto both_not_computed = [&](const std::string& why) {
        shear_not_computed(run, kItemShearStress, why);
        shear_not_computed(run, kItemShearStressWall2, why);
        return 1;
    };
    if (!ground_reaction_known(run))
        return both_not_computed("地盤反力が計算されていないため、せん断応力度を計算できません。");
    if (const double allowable = cond.AllowShearStress[run.pair.SeismicCase];
        !required_value_given(allowable))
        return both_not_computed(required_value_reason("許容せん断応力度", allowable));
    if (!wall_shares(cond, rl, rs))
        return both_not_computed("長壁と短壁の長さの和が 0 のため、せん断応力度を計算できません。");
    const auto spread = spread_body_reaction(run);
    if (!spread)
        return both_not_computed(
            "上部工の地盤反力の分布幅が 0 以下のため、せん断応力度を計算できません。");
    double a = 0, b = 0;
    const double top = locate_shear_plane_wall(run, a, b);
    (void)top;
    auto& s = run.shear;
    if (!(s.BandWidth > 0.0)) return no_shear_plane(run, true);
    if (!(s.PlaneHeight > 0))
        return both_not_computed("せん断面の高さが 0 以下のため、せん断応力度を計算できません。");

    const bool variant = run.ctx.custom.BackfillVerticalForce != 0;
    CheckPrintData out(check_file_name(t, c, "7SEN.PDT"), check_title_line("せん断応力", t, c),
                       cond);
    print_band_weight(run, out, "$1  JJ_SEN11.PFM    JJ_SEN11.PZK",
                      "$1  JJ_SE11e.PFM    JJ_SEN11.PZK", [&] {
                          out.text(1, to_cp932("x壁割合"));
                          weigh_shear_band_wall(run, out);
                      });
    const auto [q1, q2, width, fp, allowable] = shear_loads(run);
    band_reaction_resultant_wall(run);
    const double tau1 = round3((s.BandReaction - s.BandWeight - fp) / s.PlaneHeight);
    const bool fails1 = tau1 > allowable;

    out.form(variant ? "JJ_SE12e.PFM" : "JJ_SEN12.PFM");
    print_band_reaction(out, s, a, b, q1, q2, width);
    out.field(29, "%6.3lf", rl);
    out.field(14, "%8.3lf", s.BandReaction);
    out.field(15, "%8.3lf", s.BandWeight);
    out.field(16, "%6.3lf", cond.ShortWallDs + cond.LongWallDl);
    out.field(17, "%6.3lf", rl);
    out.field(18, "%6.3lf", cond.ShortWallDs);
    out.field(19, "%6.3lf", rs);
    out.field(20, "%8.3lf", s.PlaneHeight);
    out.field(22, "%8.3lf", s.BandReaction);
    out.field(23, "%8.3lf", s.BandWeight);
    out.field(30, "%8.3lf", -fp + 0.0);
    out.field(24, "%8.3lf", s.PlaneHeight);
    out.field(25, "%8.3lf", tau1);
    out.relation(26, fails1);
    out.field(27, "%8.3lf", allowable);
    out.verdict(28, !fails1);

    run.result.InternalCheckRecord[t][c][kInternalShearStress] = tau1;
    auto& comp = run.judge.computed[t][c];
    auto& flag = run.judge.out_flag[t][c];
    comp[kItemShearStress] = tau1;
    run.judge.required[t][c][kRequiredShearStress] = allowable;
    flag[kFlagShearStress] = fails1 ? 1 : 0;

    // Short walls: the load from above over both faces of the short-wall depth.
    sum_short_wall_overburden(run);
    const double ds = cond.ShortWallDs;
    const double ls = cond.ShortWallLs;
    const bool computable = ds > 0;
    const double tau2 =
        computable
            ? round3((s.SpreadReaction + s.OverburdenSum + s.ShortWallOverburden) * ls / (2 * ds))
            : kNotComputed;
    const bool fails2 = !computable || tau2 > allowable;

    out.line("$1  JJ_SEN13.PFM    JJ_SEN13.PZK");
    out.text(30, s.OverburdenText);
    out.text(31, s.ShortWallText);
    out.field(1, "%8.3lf", s.SpreadReaction);
    out.field(10, "%8.3lf", s.OverburdenSum);
    out.field(2, "%8.3lf", s.ShortWallOverburden);
    out.field(3, "%5.3lf", ls);
    out.field(4, "%8.3lf", ds);
    out.text(5, value_or_not_computed(tau2));
    print_spread_reaction(out, run, *spread);
    if (computable) out.relation(6, fails2);
    out.field(7, "%8.3lf", allowable);
    out.verdict(8, !fails2);
    out.save(run.ctx);

    if (!computable) {
        run.ctx.notice(
            kShearCaption,
            run.pair_label() + " 短壁の深さが 0 のため、短壁のせん断応力度を計算できません。");
    } else {
        run.result.InternalCheckRecord[t][c][kInternalShearStressWall2] = tau2;
    }
    comp[kItemShearStressWall2] = tau2;
    flag[kFlagShearStressWall2] = fails2 ? 1 : 0;
    return 0;
}

int check_internal_stress(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const double allowable = cond.DesignStrength[run.pair.SeismicCase];
    auto& comp = run.judge.computed[t][c];
    auto fail = [&](const std::string& why) {
        run.ctx.notice("内部応力", run.pair_label() + " " + why);
        run.result.InternalCheckRecord[t][c][kInternalStress] = kNotComputed;
        comp[kItemInternalStress] = kNotComputed;
        run.judge.required[t][c][kRequiredInternalStress] = allowable;
        run.judge.out_flag[t][c][kFlagInternalStress] = 1;
        return 1;
    };
    if (run.result.ExternalCheckRecord[t][c][kExternalReactionQ1] == kNotComputed)
        return fail("地盤反力が計算されていないため、内部応力を計算できません。");
    // A design strength of 0 is one not given (older files have none): nothing to judge by.
    if (!required_value_given(allowable))
        return fail(required_value_reason("設計基準強度", allowable));
    const double ratio = cond.ImprovementRatio;
    if (!(ratio > 0)) return fail("改良率が 0 以下のため、内部応力を計算できません。");
    const auto spread = spread_body_reaction(run);
    if (!spread) return fail("上部工の地盤反力の分布幅が 0 以下のため、内部応力を計算できません。");

    double a = 0, b = 0;
    locate_shear_plane(run, a, b);
    auto& s = run.shear;
    if (s.BandWidth > 0) {
        sum_overburden_at_band_edge(run);
    } else {
        // The spread line meets the top outside the body: nothing lies over the plane.
        s.OverburdenSum = 0;
        s.OverburdenTerms.clear();
        s.OverburdenText = format_overburden_sum({}, 0.0, OverburdenLayout::kOneLine)[0];
    }
    const double p_spread = s.OverburdenSum + s.SpreadReaction;
    const double p1 = comp[kItemGroundReaction];
    const bool spread_governs = p_spread > p1;
    const double p = spread_governs ? p_spread : p1;
    const double sigma = round3(p / (ratio / 100));
    const bool fails = sigma > allowable;

    CheckPrintData out(check_file_name(t, c, "6ORK.PDT"), check_title_line("内部応力　", t, c),
                       cond);
    out.page("JJ_ORK01.PFM");
    print_spread_reaction(out, run, *spread);
    out.field(15, "%8.3lf", s.OverburdenSum);
    out.field(16, "%8.3lf", p_spread);
    out.field(17, "%8.3lf", p1);
    out.text(30, s.OverburdenText);
    if (spread_governs) {
        out.text(26, to_cp932("＞"));
        out.text(25, to_cp932("Ｐ'$S1$Z"));
    } else {
        out.text(26, to_cp932("＜"));
        out.text(25, to_cp932("Ｐ$S1$Z"));
    }
    out.field(0, "%8.3lf", p);
    out.field(1, "%5.1lf", ratio);
    out.field(6, "%5.3lf", ratio / 100);
    out.field(2, "%8.3lf", sigma);
    out.field(3, "%8.3lf", allowable);
    out.text(4, to_cp932(fails ? "＞ " : "≦ "));
    out.verdict(5, !fails);
    out.save(run.ctx);

    run.result.InternalCheckRecord[t][c][kInternalStress] = sigma;
    comp[kItemInternalStress] = sigma;
    run.judge.required[t][c][kRequiredInternalStress] = allowable;
    run.judge.out_flag[t][c][kFlagInternalStress] = fails ? 1 : 0;
    return 0;
}

}  // namespace kostra
