#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "common/cp932.h"
#include "common/design_rules.h"
#include "common/no_shear_band.h"
#include "common/numbers.h"
#include "common/verdict.h"
#include "stability/common/check_print.h"
#include "stability/common/force_sums.h"
#include "stability/common/required_value.h"
#include "stability/inwork/inwork.h"
#include "stability/inwork/not_computed_page.h"
#include "stability/inwork/shear_plane.h"
#include "workcommon/rounding.h"

namespace kostra {

namespace {

const char* kNoPlane = "改良体内部にせん断面がありません。";
const char* kShearCaption = "せん断応力度";

// The ground reaction OUTWORK computed for the pair, over its loaded width.
bool ground_reaction_known(const InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    return !not_computed(run.result.ExternalCheckRecord[t][c][kExternalReactionQ1]) &&
           !not_computed(run.result.ExternalCheckRecord[t][c][kExternalReactionQ2]) &&
           run.result.LoadedWidth[t][c] > 0;
}

const char* const kNoGroundReaction =
    "地盤反力 q1, q2 が計算されていない（地盤反力が計算不能）ため";

// What a shear check of the pair had when it stopped: the ground reaction, the check point and
// the angle, the plane where it was found, the adhesion and the allowable stress.
std::vector<std::string> shear_inputs(const InworkRun& run, bool located) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const auto& ext = run.result.ExternalCheckRecord[t][c];
    const auto& s = run.shear;
    std::vector<std::string> lines;
    if (ground_reaction_known(run))
        lines.push_back("地盤反力 q1 = " + figure(ext[kExternalReactionQ1]) +
                        "  q2 = " + figure(ext[kExternalReactionQ2], "kN/㎡") +
                        "  分布幅 B = " + figure(run.result.LoadedWidth[t][c], "m") +
                        (q1_at_heel(run) ? "（q1 は踵側）" : ""));
    else
        lines.push_back("地盤反力 q1, q2：計算不能");
    lines.push_back("照査点 P (x, y) = (" + figure(s.CheckPointX) + ", " + figure(s.CheckPointY) +
                    ") m  分散角 α = " + figure(dispersion_angle(run).typed(), "°"));
    if (located)
        lines.push_back("せん断面から端趾までの幅 d = " + figure(s.BandWidth, "m") +
                        "  せん断面の高さ H = " + figure(s.PlaneHeight, "m"));
    lines.push_back("受働側の側面付着力 Fp = " +
                    figure(run.result.CaseForces[t][c][kForceAdhesionPassive], "kN/m"));
    lines.push_back("許容せん断応力度 τa = " +
                    figure(run.cond().AllowShearStress[run.pair.SeismicCase], "kN/㎡"));
    return lines;
}

const char* const kLongWall = "長壁のせん断応力度の検討（壁式改良）";
const char* const kShortWall = "短壁のせん断応力度の検討（壁式改良）";

// A shear check that cannot be computed is recorded as failed.
void shear_not_computed(InworkRun& run, const CheckSlots& check, const std::string& why) {
    run.ctx.notice(kShearCaption, run.pair_label() + " " + why);
    mark_not_computed(run.judge, run.pair.TideLevel, run.pair.LoadCase, check,
                      run.cond().AllowShearStress[run.pair.SeismicCase]);
}

// The page of a shear check that stopped before its own page: DB<t><c>7SEN.PDT with what it had
// and why (the wall type's two checks one after the other); cause: a line of the page alone
// citing the cause of the stop with its figure.
void shear_page(InworkRun& run, bool wall, bool located, const std::string& reason,
                const std::string& cause = {}) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const double allowable = run.cond().AllowShearStress[run.pair.SeismicCase];
    CheckPrintData out(check_file_name(t, c, "7SEN.PDT"), check_title_line("せん断応力", t, c),
                       run.cond());
    const std::string limit = "τa = " + figure(allowable, "kN/㎡");
    const auto inputs = shear_inputs(run, located);
    const std::string why = cause.empty() ? reason : reason + "\n" + cause;
    if (!wall) {
        print_uncomputed(out, {"改良体のせん断応力度の検討", inputs, why, "せん断応力度 τ", limit},
                         true);
    } else {
        print_uncomputed(out, {kLongWall, inputs, why, "長壁のせん断応力度 τ1", limit}, true);
        print_uncomputed(out, {kShortWall, inputs, why, "短壁のせん断応力度 τ2", limit}, true);
    }
    out.save(run.ctx);
}

// The check (both of the wall type) stops for the pair: notice, page, not computed and failed.
int shear_stops(InworkRun& run, bool wall, bool located, const std::string& why,
                const std::string& cause = {}) {
    shear_not_computed(run, kShearCheck, why);
    if (wall) shear_not_computed(run, kShortWallShearCheck, why);
    shear_page(run, wall, located, why, cause);
    return 1;
}

void opening_lines(const InworkRun& run, CheckPrintData& out, const std::string& plain,
                   const std::string& variant) {
    out.line(run.ctx.custom.BackfillVerticalForce == 0 ? plain : variant);
}

// What a check that spreads the superstructure's reaction had: q, b, α, the levels and, where
// the load spreads down, B' beside the body's width.
std::vector<std::string> spread_loads(const InworkRun& run, double spread) {
    const auto& rec = run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase];
    std::vector<std::string> loads = {
        "本体工の地盤反力 q = " + figure(rec[kReactionGround], "kN/㎡") +
            "  分布幅 b = " + figure(rec[kReactionWidth], "m") +
            "  分散角 α = " + figure(dispersion_angle(run).typed(), "°"),
        "照査点の高さ yP = " + figure(rec[kReactionCheckPointY], "m") +
            "  改良体天端の高さ yT = " + figure(improved_top_level(run.ctx.blocks), "m")};
    if (dispersion_angle(run).spreads_down())
        loads.push_back("分散幅 B' = " + figure(spread, "m") +
                        "  改良体の幅 B = " + figure(run.result.ResultTail[kTailBodyWidth], "m"));
    return loads;
}

// The check point's offsets (x from the toe-side edge, y below the top), the spread angle and
// the ground reaction over the band beside the shear plane: fields 0 to 13 of the shear forms;
// with q1 on the heel fields 10 and 31 to 36 instead of 4 to 13; a band wider than the loaded
// width B (qd = q2, R over B) fields 10 and 40 to 42.
void print_band_reaction(CheckPrintData& out, const ShearWork& s, const DispersionAngle& angle,
                         double x, double y, double q1, double q2, double width, double body) {
    out.field(0, "%6.3lf", x);
    out.field(1, "%6.3lf", y);
    out.text(2, input_figure(angle.typed(), 6, 3));
    out.field(3, "%8.3lf", s.BandWidth);
    if (s.ReactionAtHeel) {
        out.text(31,
                 to_cp932(s.LoadedLength > 0 ? "踵側" : "踵側、せん断面から端趾までは載荷幅の外"));
        out.text(32, input_figure(body, 6, 3));
        out.text(33, input_figure(width, 6, 3));
        out.field(34, "%6.3lf", s.LoadedLength);
        out.field(35, "%8.3lf", q2);
        out.field(36, "%8.3lf", q1);
        out.field(10, "%8.3lf", s.EdgeReaction);
        return;
    }
    if (s.BandWidth > width) {
        out.field(10, "%8.3lf", s.EdgeReaction);
        out.field(40, "%8.3lf", q1);
        out.field(41, "%8.3lf", q2);
        out.text(42, input_figure(width, 6, 3));
        return;
    }
    out.field(4, "%8.3lf", q1);
    out.field(5, "%8.3lf", q2);
    out.text(6, input_figure(width, 6, 3));
    out.text(7, input_figure(width, 6, 3));
    out.field(8, "%6.3lf", s.BandWidth);
    out.field(9, "%8.3lf", q2);
    out.field(10, "%8.3lf", s.EdgeReaction);
    out.field(11, "%8.3lf", q1);
    out.field(12, "%8.3lf", s.EdgeReaction);
    out.field(13, "%6.3lf", s.BandWidth);
}

// The superstructure's reaction q over b spread down to the top of the improved soil at the
// pair's angle ± 30°: the spread width and reaction, as the short-wall and internal-stress
// forms show them; a spread wider than the body with the body's width taken (fields 18, 19).
void print_spread_reaction(CheckPrintData& out, const InworkRun& run, double spread) {
    const auto& rec = run.cond().BodyReactions[run.pair.TideLevel][run.pair.LoadCase];
    const double top2 = improved_top_level(run.ctx.blocks);
    const auto& s = run.shear;
    out.text(9, input_figure(rec[kReactionGround], 8, 3));
    out.text(11, input_figure(rec[kReactionWidth], 8, 3));
    const DispersionAngle angle = dispersion_angle(run);
    out.text(12, input_figure(angle.typed(), 8, 3));
    out.text(20, input_figure(std::fabs(top2), 6, 3));
    out.text(21, input_figure(std::fabs(rec[kReactionCheckPointY]), 6, 3));
    out.text(22, input_figure(angle.typed(), 6, 3));
    out.text(23, input_figure(angle.other_side(), 6, 3));
    out.text(13, input_figure(spread, 8, 3));
    if (s.SpreadTaken != spread) {
        out.text(18, input_figure(run.result.ResultTail[kTailBodyWidth], 8, 3));
        out.text(19, input_figure(s.SpreadTaken, 8, 3));
    }
    out.field(14, "%8.3lf", s.SpreadReaction);
}

// The opening of the shear-stress print data of either type: the forms (the variant ones when
// the backfill's vertical force is left out).
void print_opening(InworkRun& run, CheckPrintData& out, const std::string& forms,
                   const std::string& variant_forms) {
    opening_lines(run, out, forms, variant_forms);
}

// The band's effective weight, whose steps weigh_steps prints, under its heading.
void print_band_weight(InworkRun& run, CheckPrintData& out, const char* heading,
                       const std::function<void()>& weigh_steps) {
    out.page("QVX_BW00.PFM");
    out.text(0, to_cp932(heading));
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

// The shear stress on a band's plane: the reaction that pushes the band up less its weight and
// its side force (stored negative when it adds to the push), over the plane's height.
double band_stress(const ShearWork& s, double fp) {
    return (s.BandReaction - s.BandWeight - fp) / s.PlaneHeight;
}

// A shear stress is judged by its size: the plane shears either way.
bool shear_passes(double tau, double allowable) {
    return within_allowable(std::fabs(tau), allowable);
}

// The figure of a shear stress worked out from its page's figures, as the page prints and judges
// it: to the thousandth, or with the decimals that tell it from a τa it ties (deciding_figure).
double shear_figure(double tau, double allowable) {
    const double size =
        deciding_figure(std::fabs(tau), round3(std::fabs(tau)), allowable, Passing::kLeftAtMost);
    return tau < 0 ? -size : size;
}

// τ, its size when it is negative (field 37), the relation of the size to τa, τa and the
// verdict it was given.
void print_shear_verdict(CheckPrintData& out, int first_field, double tau, bool passes,
                         double allowable) {
    // τ with the decimals that decide it (deciding_figure).
    const std::string size = input_figure(std::fabs(tau), 8, 3);
    const std::string allowable_text = input_figure(allowable, 8, 3);
    out.text(first_field, input_figure(tau, 8, 3));
    if (tau < 0) out.text(37, size);
    out.relation(first_field + 1, size, allowable_text, passes, Passing::kLeftAtMost);
    out.text(first_field + 2, allowable_text);
    out.verdict(first_field + 3, passes);
}

// Runs steps with the pair set to other, then sets it back: the band routines locate and weigh
// the band of the pair they are set to.
void with_pair(InworkRun& run, const CheckCase& other, const std::function<void()>& steps) {
    const CheckCase own = run.pair;
    run.pair = other;
    steps();
    run.pair = own;
}

// One band beside a shear plane: the band beside the toe (located by the pair itself) or, with
// q1 on the heel, the band beside the heel (located from the opposite pair's check point, whose
// toe it is, by this pair's spread line).
struct Band {
    CheckCase locator;
    ShearWork s;
    int r = -1;           // -1 level top, 0 sloping top, kSpreadMissesTop the spread line runs
                          // above the top in front of the check point and beyond,
                          // kSpreadPassesCorner it passes on or above the top's toe-side corner
    double u = 0, w = 0;  // a and b (level top), the plane (sloping top), the falls of the
                          // top and of the spread line (kSpreadMissesTop) or the corner's x and
                          // the spread line's level there (kSpreadPassesCorner)
    double corner = 0;    // the corner's level (kSpreadPassesCorner)
    std::string fault;    // why it cannot be located, "…のため" (UTF-8)
    double fp = 0;        // the side resistance on its outer face
    double tau = 0;
    bool passes = true;  // τ judged against τa, once, when it is computed
    bool exists() const { return s.BandWidth > 0; }
};

// τ on the band's plane and its verdict.
void judge_band(Band& b, double allowable) {
    b.tau = shear_figure(band_stress(b.s, b.fp), allowable);
    b.passes = shear_passes(b.tau, allowable);
}

// The band the spread line from the locator's check point leaves at the pair's own angle: the
// load that loads the band is this pair's, and spreads as it does.
Band locate_band(InworkRun& run, const CheckCase& locator, bool wall) {
    Band b;
    b.locator = locator;
    const DispersionAngle own = dispersion_angle(run);
    if (auto why = angle_fault(run); !why.empty()) {
        b.fault = why;
        return b;
    }
    with_pair(run, locator, [&] {
        set_shear_angle(run);
        run.shear.Spread = own;
        run.shear.SpreadAngle = own.held_radians();
        if (wall) {
            locate_shear_plane_wall(run, b.u, b.w);
        } else {
            b.r = locate_shear_plane_sloped(run, b.u, b.w, &b.corner);
            if (b.r == -1) locate_shear_plane(run, b.u, b.w);
        }
        b.s = run.shear;
    });
    return b;
}

// The band beside the heel: where this pair's spread line from the opposite pair's check point
// meets the top. Its side force is the heel side's adhesion, which the opposite pair holds as its
// passive side's (negative) whether it is studied or not, taken as the toe band takes its
// passive side's: adding to the push of the ground reaction, the safe side for this band.
Band locate_heel_band(InworkRun& run, bool wall) {
    const CheckCase other = opposite_pair(run.pair);
    Band b = locate_band(run, other, wall);
    b.fp = run.result.CaseForces[other.TideLevel][other.LoadCase][kForceAdhesionPassive];
    return b;
}

// The dispersion angle a band is located with: the pair's own.
DispersionAngle locator_angle(const Band& b) {
    return b.s.Spread;
}

std::string pair_name(const CheckCase& p) {
    return "[" + cp932_to_utf8_lenient(tide_level_name(p.TideLevel)) + "]" +
           cp932_to_utf8_lenient(load_case_name(p.LoadCase));
}

// Why a band cannot be taken (UTF-8), or empty: its location, a parallel spread line, a plane
// of no height.
std::string band_fault(const Band& b, bool heel) {
    const std::string which = heel ? "踵側の" : "";
    const std::string by = heel ? "（逆方向のケース " + pair_name(b.locator) + " による）" : "";
    if (!b.fault.empty()) return b.fault + "、" + which + "せん断面の位置を求められません。" + by;
    if (b.exists() && !(b.s.PlaneHeight > 0))
        return which + "せん断面の高さ H = " + figure(b.s.PlaneHeight, "m") +
               " が 0 以下のため、せん断応力度を計算できません。" + by;
    return {};
}

// Under the |e| rule the heel band of a case is located from the opposite case's check point,
// bound up front only where that case is studied: off every block of the wall body it locates
// no band (UTF-8, empty when it lies on the body).
std::string heel_point_fault(const InworkRun& run) {
    const CheckCase other = opposite_pair(run.pair);
    const design_rules::PlacedPoint p =
        design_rules::check_point(run.cond(), run.ctx.body, other.TideLevel, other.LoadCase);
    if (p.sound) return {};
    return "踵側の帯を求める逆方向のケース " + pair_name(other) + " の検討点 " + p.box_x + " " +
           figure(p.x) + " Ｙ " + figure(p.y) + "\n（" + p.caption_x + "・Y、" +
           std::to_string(p.line) + " 行目）が" + design_rules::kPointOffBody +
           "ため、\n踵側のせん断面の位置を求められません。";
}

// The band beside the heel has no plane inside the body (d ≤ 0) while the toe's has: the box
// the band beside the toe gives when it has none, the pair judged by the toe's band.
void heel_band_gone_notice(InworkRun& run, const char* what) {
    run.ctx.notice(kShearCaption, std::string(kNoPlane) + "\n" + run.pair_label() + " " + what +
                                      "（踵側の帯）：せん断面なし（d ≦ 0）、せん断で切り離される"
                                      "部分がないため、端趾側の帯で判定します。");
}

const char* const kMissesTop = "傾斜、分散線は照査点より前では天端と交わらない";
const char* const kMissesParallelTop = "傾斜、分散線は天端と平行に近く照査点より前では交わらない";
const char* const kPassesCorner = "傾斜、分散線は天端の角の外を通る";

// How a band with no plane was looked for, as the no-plane page names it: a level top, a sloping
// top met only behind the check point (its two falls equal as printed or not), a sloping top whose
// line the spread line meets only beyond its corner.
const char* no_band_top(const Band& b) {
    if (b.r == kSpreadPassesCorner) return kPassesCorner;
    if (b.r != kSpreadMissesTop) return "水平";
    return format("%6.3lf", b.u) == format("%6.3lf", b.w) ? kMissesParallelTop : kMissesTop;
}

// The section of a band with no plane inside the body (JJ_SEN00): where it was looked for (the
// check point, the angle, a and b of a level top, the falls of a sloping top met behind the check
// point or where the spread line passes the sloping top's corner, d) and that nothing is sheared
// off; with the pair's verdict when no band of the pair has a plane. Every figure lies on the
// section.
void print_no_band(InworkRun& run, CheckPrintData& out, const Band& b, bool heel,
                   const std::string& heading, const std::string& symbol, bool verdict) {
    const DispersionAngle angle = locator_angle(b);
    out.form("JJ_SEN00.PFM");
    out.text(0, to_cp932(heading));
    out.text(1, to_cp932("照査点 P (x, y) = (" + figure(b.s.CheckPointX) + ", " +
                         figure(b.s.CheckPointY) + ") m" +
                         (heel ? "（逆方向のケース " + pair_name(b.locator) + " による）" : "")));
    out.text(16, to_cp932(no_band_top(b)));
    out.text(17, to_cp932(heel ? "踵" : "端趾"));
    out.field(10, "%6.3lf", b.u);
    out.field(11, "%6.3lf", b.w);
    out.text(12, input_figure(angle.typed(), 6, 3));
    out.field(13, "%8.3lf", b.s.BandWidth);
    if (b.r == kSpreadPassesCorner) out.field(14, "%6.3lf", b.corner);
    if (!verdict) return;
    out.text(3, to_cp932(symbol));
    out.text(4, input_figure(run.cond().AllowShearStress[run.pair.SeismicCase], 8, 3));
    out.verdict(5, true);
}

// No band of the pair has a plane inside the body (d ≤ 0): nothing is sheared off and the
// check passes without a value. The box as the system shows it, the verdict on a line of its
// own.
void no_band_passes(InworkRun& run) {
    record_check(run.judge, run.pair.TideLevel, run.pair.LoadCase, kShearCheck, kNoShearBand,
                 run.cond().AllowShearStress[run.pair.SeismicCase], true);
}

void no_band_notice(InworkRun& run, const char* what) {
    run.ctx.notice(kShearCaption, std::string(kNoPlane) + "\n" + run.pair_label() + " " + what +
                                      "：せん断面なし（d ≦ 0）、せん断で切り離される部分が"
                                      "ないため Ｏ.Ｋ. とします。");
}

// The heel band's side force and where it comes from (UTF-8).
std::string side_resistance_line(const Band& b) {
    return "F$Sp$Z = " + figure(b.fp, "kN/m") + "（踵側の側面が受働側となる逆方向のケース " +
           pair_name(b.locator) + " の値）";
}

// The pair's τ with q1 on the heel: the larger of the two bands by size (JJ_SEH09).
struct Governing {
    double tau = 0;
    bool passes = true;
    bool heel = false;
};

std::string band_value(const Band& b) {
    return b.exists() ? figure(b.tau, "kN/㎡") : std::string("せん断面なし（d ≦ 0）");
}

Governing print_governing(CheckPrintData& out, const Band& toe, const Band& heel, double allowable,
                          bool wall) {
    Governing g;
    g.heel = heel.exists() && (!toe.exists() || std::fabs(heel.tau) > std::fabs(toe.tau));
    g.tau = g.heel ? heel.tau : toe.tau;
    g.passes = g.heel ? heel.passes : toe.passes;
    out.form("JJ_SEH09.PFM");
    out.text(0, to_cp932(wall ? "τ$S1$Z" : "τ"));
    out.text(1, to_cp932(band_value(toe)));
    out.text(2, to_cp932(wall ? "τ$S1$Z'" : "τ'"));
    out.text(3, to_cp932(band_value(heel)));
    out.text(4, to_cp932(g.heel ? "踵側" : "端趾側"));
    const std::string size = input_figure(std::fabs(g.tau), 8, 3);
    const std::string allowable_text = input_figure(allowable, 8, 3);
    out.text(5, input_figure(g.tau, 8, 3));
    out.text(9, size);
    out.relation(6, size, allowable_text, g.passes, Passing::kLeftAtMost);
    out.text(7, allowable_text);
    out.verdict(8, g.passes);
    return g;
}

// A band's plane, reaction and τ on the block type's forms (JJ_SEN02/03 and JJ_SEH02).
void print_band_fields(CheckPrintData& out, const InworkRun& run, const Band& b,
                       const DispersionAngle& angle) {
    const auto [q1, q2, width, fp, allowable] = shear_loads(run);
    const ShearWork& s = b.s;
    print_band_reaction(out, s, angle, b.u, b.w, q1, q2, width,
                        run.result.ResultTail[kTailBodyWidth]);
    out.field(14, "%9.3lf", s.BandReaction);
    out.field(15, "%9.3lf", s.BandWeight);
    out.field(16, "%6.3lf", s.PlaneHeight);
    out.field(17, "%8.3lf", s.PlaneHeight);
    out.field(18, "%9.3lf", s.BandReaction);
    out.field(19, "%9.3lf", s.BandWeight);
    out.field(20, "%8.3lf", s.PlaneHeight);
    out.field(30, "%8.3lf", -b.fp + 0.0);
    print_shear_verdict(out, 21, b.tau, b.passes, allowable);
}

// A band's plane, reaction with the long-wall share, plane height and τ1 on the long walls'
// forms (JJ_SEN12 and JJ_SEH12).
void print_band_fields_wall(CheckPrintData& out, const InworkRun& run, const Band& b,
                            const DispersionAngle& angle, double rl, double rs) {
    const ConditionInput& cond = run.cond();
    const auto [q1, q2, width, fp, allowable] = shear_loads(run);
    const ShearWork& s = b.s;
    print_band_reaction(out, s, angle, b.u, b.w, q1, q2, width,
                        run.result.ResultTail[kTailBodyWidth]);
    out.field(29, "%6.3lf", rl);
    out.field(14, "%8.3lf", s.BandReaction);
    out.field(15, "%8.3lf", s.BandWeight);
    // D and Ds as H takes them: from the top at the band, the short walls LongWallDl shorter.
    out.text(16, input_figure(s.WallDepth, 6, 3));
    out.field(17, "%6.3lf", rl);
    out.text(18, input_figure(s.WallDepth - cond.LongWallDl, 6, 3));
    out.field(19, "%6.3lf", rs);
    out.field(20, "%8.3lf", s.PlaneHeight);
    out.field(22, "%8.3lf", s.BandReaction);
    out.field(23, "%8.3lf", s.BandWeight);
    out.field(30, "%8.3lf", -b.fp + 0.0);
    out.field(24, "%8.3lf", s.PlaneHeight);
    print_shear_verdict(out, 25, b.tau, b.passes, allowable);
}

// The heel band's reaction: this pair's distribution, q1 at the band's outer edge, as over the
// band beside the toe with q1 there.
void heel_band_reaction(const InworkRun& run, ShearWork& s, double share) {
    const auto [q1, q2, width, fp, allowable] = shear_loads(run);
    const BandReactionFigures f = band_reaction(
        q1, q2, width, run.result.ResultTail[kTailBodyWidth], s.BandWidth, share, false);
    s.ReactionAtHeel = false;
    s.EdgeReaction = f.edge;
    s.LoadedLength = 0;
    s.BandReaction = f.resultant;
}

// The heel band of the block type: its weight table, the plane, the reaction and τ' (JJ_SEH02).
void print_heel_band_block(InworkRun& run, CheckPrintData& out, Band& b) {
    with_pair(run, b.locator, [&] {
        run.shear = b.s;
        print_band_weight(run, out, "踵からせん断面まで（幅 d）の有効重量 W（踵側の帯）",
                          [&] { weigh_shear_band(run, out); });
        b.s = run.shear;
    });
    heel_band_reaction(run, b.s, 1.0);
    judge_band(b, shear_loads(run).allowable);
    out.form("JJ_SEH02.PFM");
    out.text(39, to_cp932(b.r == 0 ? "傾斜" : "水平"));
    out.text(43, to_cp932(pair_name(b.locator)));
    out.text(44, to_cp932(side_resistance_line(b)));
    print_band_fields(out, run, b, locator_angle(b));
}

// The long walls' heel band: its weight table, the plane, the reaction and τ1' (JJ_SEH12).
void print_heel_band_wall(InworkRun& run, CheckPrintData& out, Band& b, double rl, double rs) {
    with_pair(run, b.locator, [&] {
        run.shear = b.s;
        print_band_weight(run, out, "踵からせん断面まで（幅 d）の有効重量 W（踵側の帯）", [&] {
            out.text(1, to_cp932("× 壁割合"));
            weigh_shear_band_wall(run, out);
        });
        b.s = run.shear;
    });
    heel_band_reaction(run, b.s, rl);
    judge_band(b, shear_loads(run).allowable);
    out.form("JJ_SEH12.PFM");
    out.text(43, to_cp932(pair_name(b.locator)));
    out.text(44, to_cp932(side_resistance_line(b)));
    print_band_fields_wall(out, run, b, locator_angle(b), rl, rs);
}

}  // namespace

int check_shear_stress(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    set_shear_angle(run);
    if (!ground_reaction_known(run))
        return shear_stops(run, false, false,
                           std::string(kNoGroundReaction) + "、せん断応力度を計算できません。",
                           ground_reaction_cause(run));
    const double allowable = cond.AllowShearStress[run.pair.SeismicCase];
    if (!required_value_given(allowable))
        return shear_stops(run, false, false,
                           required_value_reason("許容せん断応力度 τa", allowable));
    if (const auto why = angle_fault(run); !why.empty())
        return shear_stops(run, false, false, why + "、せん断面の位置を求められません。");
    Band toe = locate_band(run, run.pair, false);
    if (const auto why = band_fault(toe, false); !why.empty())
        return shear_stops(run, false, true, why);
    // q1 on the heel loads the band beside the heel most: it is checked too.
    const bool heel_side = q1_at_heel(run);
    Band heel;
    if (heel_side) {
        if (const auto why = heel_point_fault(run); !why.empty())
            return shear_stops(run, false, true, why);
        heel = locate_heel_band(run, false);
        if (const auto why = band_fault(heel, true); !why.empty())
            return shear_stops(run, false, true, why);
    }
    run.shear = toe.s;
    const bool variant = run.ctx.custom.BackfillVerticalForce != 0;
    CheckPrintData out(check_file_name(t, c, "7SEN.PDT"), check_title_line("せん断応力", t, c),
                       cond);
    const std::string sketch = heel_side ? "JJ_SEH01.PZK" : "JJ_SEN01.PZK";
    print_opening(run, out, "$1  JJ_SEN01.PFM    " + sketch, "$1  JJ_SE01e.PFM    " + sketch);
    if (!toe.exists() && !heel.exists()) {
        no_band_notice(run, "せん断応力度");
        print_no_band(run, out, toe, false, "改良体のせん断応力度の検討", "せん断応力度 τ", true);
        if (heel_side) print_no_band(run, out, heel, true, "踵側の帯（q$S1$Z が踵側）", "", false);
        out.save(run.ctx);
        no_band_passes(run);
        return 0;
    }

    if (toe.exists()) {
        print_band_weight(run, out, "せん断面から端趾まで（幅 d）の有効重量 W",
                          [&] { weigh_shear_band(run, out); });
        band_reaction_resultant(run);
        auto& s = run.shear;
        toe.fp = shear_loads(run).fp;
        toe.s = s;
        judge_band(toe, allowable);
        if (toe.r == -1)
            out.form(variant ? "JJ_SE02e.PFM" : "JJ_SEN02.PFM");
        else
            out.form(variant ? "JJ_SE03e.PFM" : "JJ_SEN03.PFM");
        print_band_fields(out, run, toe, dispersion_angle(run));
    } else {
        print_no_band(run, out, toe, false, "改良体のせん断応力度の検討（端趾側の帯）", "", false);
    }
    Governing g{toe.tau, toe.passes};
    if (heel_side) {
        if (heel.exists()) {
            print_heel_band_block(run, out, heel);
        } else {
            heel_band_gone_notice(run, "せん断応力度");
            print_no_band(run, out, heel, true, "踵側の帯（q$S1$Z が踵側）", "", false);
        }
        g = print_governing(out, toe, heel, allowable, false);
    }
    run.shear = toe.s;
    out.save(run.ctx);

    run.result.InternalCheckRecord[t][c][kInternalShearStress] = g.tau;
    record_check(run.judge, t, c, kShearCheck, g.tau, allowable, g.passes);
    return 0;
}

namespace {

// What the wall type's two checks share for the pair: the wall shares, the spread width B', the
// bands beside the toe and (q1 on the heel) beside the heel, and whether the ground reaction is
// known.
struct WallShear {
    double rl = 0, rs = 0;
    double spread = 0;
    double allowable = 0;
    bool reaction = false;
    bool heel_side = false;
    Band toe, heel;
    std::string heel_fault;  // why the heel band cannot be located: τ1 alone stops (UTF-8)
};

// The guards and the bands of the wall type: 0, or 1 when the checks stop for the pair (both
// recorded as not computed, with their page). The band beside the heel loads the long walls
// alone: where it cannot be located only τ1 stops.
int locate_wall_bands(InworkRun& run, WallShear& w) {
    const ConditionInput& cond = run.cond();
    set_shear_angle(run);
    w.allowable = cond.AllowShearStress[run.pair.SeismicCase];
    if (!required_value_given(w.allowable))
        return shear_stops(run, true, false,
                           required_value_reason("許容せん断応力度 τa", w.allowable));
    if (!wall_shares(cond, w.rl, w.rs))
        return shear_stops(
            run, true, false,
            "長壁と短壁の長さの和 Ll + Ls = " + figure(cond.LongWallLl + cond.ShortWallLs, "m") +
                " が 0 のため、せん断応力度を計算できません。");
    if (const auto why = angle_fault(run); !why.empty())
        return shear_stops(run, true, false, why + "、せん断面の位置を求められません。");
    w.spread = spread_body_reaction(run);
    w.toe = locate_band(run, run.pair, true);
    if (const auto why = band_fault(w.toe, false); !why.empty())
        return shear_stops(run, true, true, why);
    w.reaction = ground_reaction_known(run);
    w.heel_side = w.reaction && q1_at_heel(run);
    if (w.heel_side) {
        w.heel_fault = heel_point_fault(run);
        if (w.heel_fault.empty()) {
            w.heel = locate_heel_band(run, true);
            w.heel_fault = band_fault(w.heel, true);
        }
    }
    run.shear = w.toe.s;
    return 0;
}

// The weight of the band beside the toe with the wall shares (none without a band: nothing lies
// over the plane's place).
void weigh_toe_band_wall(InworkRun& run, CheckPrintData& out, WallShear& w) {
    auto& s = run.shear;
    if (w.toe.exists()) {
        print_band_weight(run, out, "せん断面から端趾まで（幅 d）の有効重量 W", [&] {
            out.text(1, to_cp932("× 壁割合"));
            weigh_shear_band_wall(run, out);
        });
    } else {
        s.BandWeight = 0;
        s.OverburdenSum = 0;
        s.OverburdenTerms.clear();
        s.OverburdenText = format_overburden_sum({}, 0.0, OverburdenLayout::kOneLine)[0];
    }
    w.toe.s = s;
}

// The long walls: the ground reaction under the band beside the toe (and the heel's), τ1.
void check_long_walls(InworkRun& run, CheckPrintData& out, WallShear& w) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    if (!w.reaction) {
        const std::string why =
            std::string(kNoGroundReaction) + "、長壁のせん断応力度を計算できません。";
        shear_not_computed(run, kShearCheck, why);
        print_uncomputed(
            out,
            {kLongWall, shear_inputs(run, true), why + "\n" + ground_reaction_cause(run),
             "長壁のせん断応力度 τ1", "τa = " + figure(w.allowable, "kN/㎡")},
            false);
        return;
    }
    if (!w.heel_fault.empty()) {
        shear_not_computed(run, kShearCheck, w.heel_fault);
        print_uncomputed(out,
                         {kLongWall, shear_inputs(run, true), w.heel_fault, "長壁のせん断応力度 τ1",
                          "τa = " + figure(w.allowable, "kN/㎡")},
                         false);
        return;
    }
    if (!w.toe.exists() && !w.heel.exists()) {
        no_band_notice(run, "長壁のせん断応力度");
        print_no_band(run, out, w.toe, false, kLongWall, "長壁のせん断応力度 τ1", true);
        if (w.heel_side)
            print_no_band(run, out, w.heel, true, "踵側の帯（q$S1$Z が踵側）", "", false);
        no_band_passes(run);
        return;
    }
    auto& s = run.shear;
    if (w.toe.exists()) {
        band_reaction_resultant_wall(run);
        w.toe.fp = shear_loads(run).fp;
        w.toe.s = s;
        judge_band(w.toe, w.allowable);
        const bool variant = run.ctx.custom.BackfillVerticalForce != 0;
        out.form(variant ? "JJ_SE12e.PFM" : "JJ_SEN12.PFM");
        print_band_fields_wall(out, run, w.toe, dispersion_angle(run), w.rl, w.rs);
    } else {
        print_no_band(run, out, w.toe, false, kLongWall, "", false);
    }
    Governing g{w.toe.tau, w.toe.passes};
    if (w.heel_side) {
        if (w.heel.exists()) {
            print_heel_band_wall(run, out, w.heel, w.rl, w.rs);
        } else {
            heel_band_gone_notice(run, "長壁のせん断応力度");
            print_no_band(run, out, w.heel, true, "踵側の帯（q$S1$Z が踵側）", "", false);
        }
        g = print_governing(out, w.toe, w.heel, w.allowable, true);
    }
    run.shear = w.toe.s;
    run.result.InternalCheckRecord[t][c][kInternalShearStress] = g.tau;
    record_check(run.judge, t, c, kShearCheck, g.tau, w.allowable, g.passes);
}

// The short walls: the load from above over both faces of the short-wall depth; they take no
// ground reaction and no band. The page is saved.
void check_short_walls(InworkRun& run, CheckPrintData& out, const WallShear& w) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    auto& s = run.shear;
    sum_short_wall_overburden(run);
    const double ds = cond.ShortWallDs;
    const double ls = cond.ShortWallLs;
    if (const auto fault = spread_fault(run, w.spread); !fault.empty()) {
        const std::string why = fault + "、短壁のせん断応力度を計算できません。";
        shear_not_computed(run, kShortWallShearCheck, why);
        std::vector<std::string> loads = spread_loads(run, w.spread);
        loads.push_back(
            "せん断面位置の有効上載圧 S = " + figure(s.OverburdenSum, "kN/㎡") +
            "  短壁下端より上の改良土の有効上載圧 S2 = " + figure(s.ShortWallOverburden, "kN/㎡"));
        loads.push_back("短壁の長さ Ls = " + figure(ls, "m") +
                        "  短壁の深さ Ds = " + figure(ds, "m"));
        loads.push_back("許容せん断応力度 τa = " + figure(w.allowable, "kN/㎡"));
        print_uncomputed(out,
                         {kShortWall, loads, why, "短壁のせん断応力度 τ2",
                          "τa = " + figure(w.allowable, "kN/㎡")},
                         true);
        out.save(run.ctx);
        return;
    }
    const bool computable = ds > 0;
    const double tau2 =
        computable ? shear_figure((s.SpreadReaction + s.OverburdenSum + s.ShortWallOverburden) *
                                      ls / (2 * ds),
                                  w.allowable)
                   : kNotComputed;
    const bool passes2 = computable && shear_passes(tau2, w.allowable);

    out.line("$1  JJ_SEN13.PFM    JJ_SEN13.PZK");
    out.text(30, s.OverburdenText);
    out.text(31, s.ShortWallText);
    out.field(1, "%8.3lf", s.SpreadReaction);
    out.field(10, "%8.3lf", s.OverburdenSum);
    out.field(2, "%8.3lf", s.ShortWallOverburden);
    out.text(3, input_figure(ls, 5, 3));
    out.text(4, input_figure(ds, 8, 3));
    out.text(5, computable ? input_figure(tau2, 8, 3) : value_or_not_computed(tau2));
    print_spread_reaction(out, run, w.spread);
    const std::string allowable_text = input_figure(w.allowable, 8, 3);
    if (computable)
        out.relation(6, input_figure(tau2, 8, 3), allowable_text, passes2, Passing::kLeftAtMost);
    out.text(7, allowable_text);
    out.verdict(8, passes2);
    out.save(run.ctx);

    if (!computable) {
        run.ctx.notice(
            kShearCaption,
            run.pair_label() + " 短壁の深さが 0 のため、短壁のせん断応力度を計算できません。");
    } else {
        run.result.InternalCheckRecord[t][c][kInternalShearStressWall2] = tau2;
    }
    record_check(run.judge, t, c, kShortWallShearCheck, tau2, w.allowable, passes2);
}

}  // namespace

int check_shear_stress_wall(InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    WallShear w;
    if (locate_wall_bands(run, w) != 0) return 1;
    CheckPrintData out(check_file_name(t, c, "7SEN.PDT"), check_title_line("せん断応力", t, c),
                       run.cond());
    const std::string sketch = w.heel_side ? "JJ_SEH11.PZK" : "JJ_SEN11.PZK";
    print_opening(run, out, "$1  JJ_SEN11.PFM    " + sketch, "$1  JJ_SE11e.PFM    " + sketch);
    run.judge.required[t][c][kRequiredShearStress] = w.allowable;
    weigh_toe_band_wall(run, out, w);
    check_long_walls(run, out, w);
    check_short_walls(run, out, w);
    return 0;
}

namespace {

// The internal stress of the tangent-circle type: the larger of the load spread down to the
// plane (P' = S + q') and the ground reaction q1, over the improvement ratio.
struct InternalStress {
    double allowable = 0;  // design strength σa
    double spread = 0;     // spread width B'
    double p1 = 0;         // q1 as the ground reaction check computed it
    double p_spread = 0;   // P'
    bool spread_governs = false;
    double p = 0, sigma = 0;
    bool passes = false;
};

// Why σ cannot be computed, or "" when it can.
std::string internal_stress_fault(const InworkRun& run, const InternalStress& st) {
    if (not_computed(st.p1))
        return "地盤反力 q1 "
               "が計算されていない（地盤反力が計算不能）ため、内部応力を計算できません。";
    // A design strength of 0 is one not given (older files have none): nothing to judge by.
    if (!required_value_given(st.allowable))
        return required_value_reason("設計基準強度 σa", st.allowable);
    const double ratio = run.cond().ImprovementRatio;
    if (!(ratio > 0))
        return "改良率 ap = " + figure(ratio, "%") + " が 0 以下のため、内部応力を計算できません。";
    if (const auto fault = spread_fault(run, st.spread); !fault.empty())
        return fault + "、内部応力を計算できません。";
    return {};
}

// Not computed and failed: the notice, the record and the page with the loads and the reason.
int internal_stress_not_computed(InworkRun& run, const InternalStress& st, const std::string& why) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    run.ctx.notice("内部応力", run.pair_label() + " " + why);
    run.result.InternalCheckRecord[t][c][kInternalStress] = kNotComputed;
    mark_not_computed(run.judge, t, c, kInternalStressCheck, st.allowable);
    std::vector<std::string> loads = spread_loads(run, st.spread);
    loads.push_back(not_computed(st.p1)
                        ? std::string("改良体底面の地盤反力 P1 = q1：計算不能")
                        : "改良体底面の地盤反力 P1 = q1 = " + figure(st.p1, "kN/㎡"));
    loads.push_back("改良率 ap = " + figure(cond.ImprovementRatio, "%") +
                    "  設計基準強度 σa = " + figure(st.allowable, "kN/㎡"));
    CheckPrintData out(check_file_name(t, c, "6ORK.PDT"), check_title_line("内部応力　", t, c),
                       cond);
    // Without the ground reaction the page cites its cause with the figure.
    const std::string reason = not_computed(st.p1) ? why + "\n" + ground_reaction_cause(run) : why;
    print_uncomputed(out,
                     {"改良体の内部応力の検討（接円式改良）", loads, reason, "内部応力 σ",
                      "σa = " + figure(st.allowable, "kN/㎡")},
                     true);
    out.save(run.ctx);
    return 1;
}

// The plane and the overburden at the band's edge.
void locate_internal_stress_plane(InworkRun& run) {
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
}

void compute_internal_stress(const InworkRun& run, InternalStress& st) {
    const auto& s = run.shear;
    st.p_spread = s.OverburdenSum + s.SpreadReaction;
    st.spread_governs = st.p_spread > st.p1;
    st.p = st.spread_governs ? st.p_spread : st.p1;
    const double sigma = st.p / (run.cond().ImprovementRatio / 100);
    st.sigma = deciding_figure(sigma, round3(sigma), st.allowable, Passing::kLeftAtMost);
    st.passes = within_allowable(st.sigma, st.allowable);
}

void print_internal_stress(InworkRun& run, const InternalStress& st) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const auto& s = run.shear;
    CheckPrintData out(check_file_name(t, c, "6ORK.PDT"), check_title_line("内部応力　", t, c),
                       cond);
    out.page("JJ_ORK01.PFM");
    print_spread_reaction(out, run, st.spread);
    out.field(15, "%8.3lf", s.OverburdenSum);
    const std::string p_spread = format("%8.3lf", st.p_spread), p1 = format("%8.3lf", st.p1);
    out.text(16, p_spread);
    out.text(17, p1);
    out.text(30, s.OverburdenText);
    // The larger reaction is taken: "P'1 ＞ P1", a tie as printed "≧" or "≦" toward the one taken.
    out.text(26, to_cp932(relation_mark(p_spread, p1, st.spread_governs, Passing::kLeftAtLeast)));
    out.text(25, to_cp932(st.spread_governs ? "Ｐ'$S1$Z" : "Ｐ$S1$Z"));
    out.field(0, "%8.3lf", st.p);
    const double ratio = cond.ImprovementRatio;
    out.text(1, input_figure(ratio, 5, 1));
    // ap / 100 with every digit of the entered ap: 70.25 % divides by 0.7025.
    const std::string ap = input_figure(ratio, 1, 1);
    const int digits = static_cast<int>(ap.size() - ap.find('.') - 1);
    out.field(6, "%5.*lf", std::max(3, digits + 2), ratio / 100);
    const std::string sigma = input_figure(st.sigma, 8, 3);  // with the decimals that decide
    const std::string allowable_text = input_figure(st.allowable, 8, 3);
    out.text(2, sigma);
    out.text(3, allowable_text);
    out.relation(4, sigma, allowable_text, st.passes, Passing::kLeftAtMost);
    out.verdict(5, st.passes);
    out.save(run.ctx);
}

}  // namespace

int check_internal_stress(InworkRun& run) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    InternalStress st;
    st.allowable = run.cond().DesignStrength[run.pair.SeismicCase];
    st.spread = spread_body_reaction(run);
    // q1 as the ground reaction check computed it, the one source of every internal check.
    st.p1 = reaction_q1(run);
    if (const std::string why = internal_stress_fault(run, st); !why.empty())
        return internal_stress_not_computed(run, st, why);

    locate_internal_stress_plane(run);
    compute_internal_stress(run, st);
    print_internal_stress(run, st);
    run.result.InternalCheckRecord[t][c][kInternalStress] = st.sigma;
    record_check(run.judge, t, c, kInternalStressCheck, st.sigma, st.allowable, st.passes);
    return 0;
}

}  // namespace kostra
