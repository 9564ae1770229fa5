#include "stability/inwork/pull_out.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>

#include "common/block_points.h"
#include "common/cp932.h"
#include "common/custom_data.h"
#include "common/pull_out_not_driven.h"
#include "common/tolerances.h"
#include "common/verdict.h"
#include "stability/common/check_print.h"
#include "stability/common/required_value.h"
#include "stability/inwork/inwork.h"
#include "stability/inwork/not_computed_page.h"
#include "workcommon/rounding.h"
#include "workcommon/wall_shares.h"

namespace kostra {

namespace {

// Cohesion at a level from the layer's gradient and its value at the reference level.
double cohesion_at(double level, double k, double c0, double cohesion_level) {
    return round3((cohesion_level - level) * k + c0);
}

// Linear value at z between (top, vt) and (bottom, vb).
double linear_at(double z, double top, double bottom, double vt, double vb) {
    if (top - bottom <= 0) return vt;
    return (top - z) * (vb - vt) / (top - bottom) + vt;
}

}  // namespace

double find_layer_unit_weight(const BlockInput& blocks, double level) {
    double gamma = 0.0;
    for (const auto& b : blocks.InputBlocks) {
        if (b.BlockType != kBlockLevelLayer) continue;
        if (round3(b.OutlineY[kCornerTopRight]) > level &&
            level > round3(b.OutlineY[kCornerBottomRight]))
            gamma = b.SaturatedUnitWeight;
    }
    return gamma;
}

namespace {

// A side's layer cut at the reference level: its level span and pressures at both ends.
struct SidePart {
    double top = 0, bottom = 0;
    double top_value = 0, bottom_value = 0;
    std::size_t row = 0;  // the side's row it is part of
};

// The parts of a side's rows from the reference level down, and the part of the row that spans
// it above it (a row wholly above it is left out): [top, Lr] and [Lr, bottom] of that row.
template <class Row>
std::vector<SidePart> side_parts(const std::vector<Row>& rows, double lr) {
    std::vector<SidePart> parts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const double z0 = round3(r.top_level), z1 = round3(r.bottom_level);
        if (z1 > lr) continue;  // wholly above the reference level
        auto add = [&](double top, double bottom, double vt, double vb) {
            parts.push_back({top, bottom, vt, vb, i});
        };
        if (z0 > lr) {
            const double at_lr = round3(linear_at(lr, z0, z1, r.strength_top, r.strength_bottom));
            add(z0, lr, round3(r.strength_top), at_lr);
            if (std::fabs(lr - z1) >= kSameValue) add(lr, z1, at_lr, round3(r.strength_bottom));
        } else {
            add(z0, z1, round3(r.strength_top), round3(r.strength_bottom));
        }
    }
    return parts;
}

// The pressure of a side's rows over [top, bottom] as that side has it: of the row that holds
// the span, linear in it; none (0, no soil) where no row does. The row's index, or -1.
template <class Row>
int side_values(const std::vector<Row>& rows, double top, double bottom, double& vt, double& vb) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const double z0 = round3(r.top_level), z1 = round3(r.bottom_level);
        if (z0 >= top && z1 <= bottom && z0 > z1) {
            vt = round3(linear_at(top, z0, z1, r.strength_top, r.strength_bottom));
            vb = round3(linear_at(bottom, z0, z1, r.strength_top, r.strength_bottom));
            return static_cast<int>(i);
        }
    }
    vt = vb = 0;
    return -1;
}

// The rows above the reference level where the two sides are cut differently there: cut at
// every boundary of either side from the higher top down to Lr, each side's pressure as its
// own layer gives it. These rows are shown, not studied.
std::vector<PullOutSlice> rows_above_cut_by_both(const EarthPressureRecord& rec, double lr,
                                                 double top, double cohesion_level) {
    std::set<double, std::greater<>> levels{top, lr};
    auto take = [&](double z) {
        z = round3(z);
        if (z < top && z > lr) levels.insert(z);
    };
    for (const auto& a : rec.active) {
        take(a.top_level);
        take(a.bottom_level);
    }
    for (const auto& p : rec.passive) {
        take(p.top_level);
        take(p.bottom_level);
    }
    std::vector<PullOutSlice> rows;
    for (auto it = levels.begin(); std::next(it) != levels.end(); ++it) {
        PullOutSlice s;
        s.top = *it;
        s.bottom = *std::next(it);
        const int a = side_values(rec.active, s.top, s.bottom, s.active_top, s.active_bottom);
        side_values(rec.passive, s.top, s.bottom, s.passive_top, s.passive_bottom);
        if (a >= 0) {
            s.k = rec.active[static_cast<std::size_t>(a)].cohesion_gradient;
            s.c0 = rec.active[static_cast<std::size_t>(a)].cohesion_base;
            s.cohesion_top = cohesion_at(s.top, s.k, s.c0, cohesion_level);
            s.cohesion_bottom = cohesion_at(s.bottom, s.k, s.c0, cohesion_level);
        }
        rows.push_back(s);
    }
    return rows;
}

}  // namespace

std::optional<std::vector<PullOutSlice>> build_pull_out_slices(const EarthPressureRecord& rec,
                                                               double lr, double cohesion_level,
                                                               bool* cut_by_both) {
    if (cut_by_both) *cut_by_both = false;
    std::vector<PullOutSlice> slices;
    for (const SidePart& a : side_parts(rec.active, lr)) {
        PullOutSlice s;
        s.top = a.top;
        s.bottom = a.bottom;
        s.active_top = a.top_value;
        s.active_bottom = a.bottom_value;
        s.k = rec.active[a.row].cohesion_gradient;
        s.c0 = rec.active[a.row].cohesion_base;
        s.cohesion_top = cohesion_at(s.top, s.k, s.c0, cohesion_level);
        s.cohesion_bottom = cohesion_at(s.bottom, s.k, s.c0, cohesion_level);
        slices.push_back(s);
    }
    const std::vector<SidePart> passive = side_parts(rec.passive, lr);

    // The parts above the reference level take no part in the study: where the sides are cut
    // differently there, both are shown cut at either side's boundaries.
    auto above = [lr](const auto& parts) {
        return std::count_if(parts.begin(), parts.end(),
                             [lr](const auto& p) { return p.top > lr; });
    };
    const std::size_t na = static_cast<std::size_t>(above(slices));
    const std::size_t np = static_cast<std::size_t>(above(passive));
    bool same_above = na == np;
    for (std::size_t k = 0; same_above && k < na; ++k)
        same_above = slices[k].top == passive[k].top && slices[k].bottom == passive[k].bottom;
    std::size_t e = 0, from = 0;
    if (!same_above) {
        // From the highest top of either side: a row wholly above Lr is shown too.
        double top = lr;
        for (const auto& a : rec.active) top = std::max(top, round3(a.top_level));
        for (const auto& p : rec.passive) top = std::max(top, round3(p.top_level));
        std::vector<PullOutSlice> rows = rows_above_cut_by_both(rec, lr, top, cohesion_level);
        slices.erase(slices.begin(), slices.begin() + static_cast<std::ptrdiff_t>(na));
        slices.insert(slices.begin(), rows.begin(), rows.end());
        e = rows.size();
        from = np;
        if (cut_by_both) *cut_by_both = true;
    }

    // From the reference level down the two sides must be cut alike.
    for (std::size_t k = from; k < passive.size(); ++k) {
        const SidePart& p = passive[k];
        if (e >= slices.size() || slices[e].top != p.top || slices[e].bottom != p.bottom)
            return std::nullopt;
        slices[e].passive_top = p.top_value;
        slices[e].passive_bottom = p.bottom_value;
        ++e;
    }
    slices.resize(e);
    return slices;
}

LayerMismatch layer_mismatch(const EarthPressureRecord& rec, double lr) {
    auto levels = [lr](const auto& rows) {
        std::set<double, std::greater<>> z;
        for (const auto& r : rows) {
            for (double v : {round3(r.top_level), round3(r.bottom_level)})
                if (v < lr - kSameValue) z.insert(v);
        }
        return z;
    };
    const auto a = levels(rec.active), p = levels(rec.passive);
    LayerMismatch m;
    std::set_difference(a.begin(), a.end(), p.begin(), p.end(), std::back_inserter(m.active_only),
                        std::greater<>());
    std::set_difference(p.begin(), p.end(), a.begin(), a.end(), std::back_inserter(m.passive_only),
                        std::greater<>());
    return m;
}

void add_pitch_boundaries(std::vector<PullOutSlice>& slices, double lr, double pitch,
                          double cohesion_level) {
    const double p = std::fabs(pitch);
    if (p < kNoPullOutPitch || slices.empty()) return;
    // The boundaries go down, so the slice that takes one never lies above the one before.
    std::size_t from = 0;
    for (double z = lr - p; z > slices.back().bottom; z -= p) {
        for (std::size_t e = from; e < slices.size(); ++e) {
            const PullOutSlice old = slices[e];
            if (std::fabs(old.top - z) < kSameValue || std::fabs(old.bottom - z) < kSameValue) {
                from = e;
                break;
            }
            if (old.bottom < z) {
                const double zr = round3(z);
                PullOutSlice upper = old, lower = old;
                const double at =
                    round3(linear_at(z, old.top, old.bottom, old.active_top, old.active_bottom));
                const double pp =
                    round3(linear_at(z, old.top, old.bottom, old.passive_top, old.passive_bottom));
                const double coh = cohesion_at(zr, old.k, old.c0, cohesion_level);
                upper.bottom = zr;
                upper.active_bottom = at;
                upper.passive_bottom = pp;
                upper.cohesion_bottom = coh;
                lower.top = zr;
                lower.active_top = at;
                lower.passive_top = pp;
                lower.cohesion_top = coh;
                slices[e] = upper;
                slices.insert(slices.begin() + static_cast<std::ptrdiff_t>(e) + 1, lower);
                from = e;
                break;
            }
        }
    }
}

double slice_active_force(const PullOutSlice& s, double w, double& z0) {
    const double h = s.top - s.bottom;
    const double at = s.active_top, ab = s.active_bottom;
    if (at >= 0 && ab >= 0) {
        z0 = h;
        return round3(h * (at + ab) * 0.5 * w);
    }
    // A pressure that changes sign acts only over the part where it pushes.
    if (at < 0 && ab > 0) {
        z0 = round3(h / (ab - at) * ab);
        return round3(ab * 0.5 * z0 * w);
    }
    if (at > 0 && ab < 0) {
        z0 = round3(h / (at - ab) * at);
        return round3(at * 0.5 * z0 * w);
    }
    z0 = 0;
    return 0.0;
}

namespace {

// The wall and the pair the slices are checked for.
struct PullOutStudy {
    const BlockInput& blocks;
    bool seismic = false;
    double lr = 0;            // wall reference level
    double w = 0;             // short-wall length on the force lines
    double ls = 0;            // short-wall length
    double b = 0;             // body width
    double kh = 0;            // seismic inertia coefficient
    double sf = 0;            // required safety factor
    std::size_t start = 0;    // first slice below the reference level
    double cohesion_top = 0;  // cohesion at the top of that slice
    double f_top = 0;         // cohesive force on the top face
};

// The forces of one slice and the sums from the reference level down to its bottom.
struct SliceStep {
    double h = 0, side = 0, f_bot = 0, resist = 0, z0 = 0;
    double pa = 0, pp = 0, gamma = 0, weight = 0, inertia = 0;
    double side_sum = 0, pa_sum = 0, pp_sum = 0, w_sum = 0;
};

// The pull-out value of the pair in the judgement table with its levels and required factor.
void record_pull_out(InworkRun& run, double value, double top, double bottom, double sf,
                     bool passes) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    auto& comp = run.judge.computed[t][c];
    comp[kItemPullOutTop] = top;
    comp[kItemPullOutBottom] = bottom;
    record_check(run.judge, t, c, kPullOutCheck, value, sf, passes);
}

double recorded_pull_out(const InworkRun& run) {
    return run.judge.computed[run.pair.TideLevel][run.pair.LoadCase][kItemPullOut];
}

// Every studied pair has its own record, read in loop order.
EarthPressureRecord next_pressure_record(InworkRun& run) {
    EarthPressureRecord rec;
    if (!run.pressures || !run.pressures->next(rec)) {
        run.ctx.stop(run.pressures ? run.pressures->error()
                                   : "土圧計算ファイル (DAT_ANS.DAT) が開かれていません。");
    }
    return rec;
}

// Index of the slice whose top is the reference level; slices.size() when none is.
std::size_t start_slice(const std::vector<PullOutSlice>& slices, double lr) {
    for (std::size_t d = 0; d < slices.size(); ++d) {
        if (std::fabs(slices[d].top - lr) < kSameValue) return d;
    }
    return slices.size();
}

// The study of the pair from the slice at the reference level down.
PullOutStudy make_study(const InworkRun& run, double lr, const PullOutSlice& first,
                        std::size_t start) {
    const ConditionInput& cond = run.cond();
    PullOutStudy st{run.ctx.blocks};
    st.seismic = run.pair.SeismicCase == 1;
    st.lr = lr;
    st.w = cond.ShortWallLs;  // as entered, as the page prints it
    st.ls = cond.ShortWallLs;
    st.b = run.result.ResultTail[kTailBodyWidth];
    st.kh = cond.DesignSeismicInertia;
    st.sf = cond.SafetyFactor[kPullOutFactor][run.pair.SeismicCase];
    st.start = start;
    st.cohesion_top = first.cohesion_top;
    st.f_top = round3(st.w * st.cohesion_top);
    return st;
}

// The forces of slice s below the one whose step is above.
SliceStep next_step(const PullOutStudy& st, const PullOutSlice& s, const SliceStep& above) {
    SliceStep x;
    x.h = s.top - s.bottom;
    x.side = round3(x.h * (s.cohesion_top + s.cohesion_bottom));
    x.side_sum = above.side_sum + x.side;
    x.f_bot = round3(st.w * s.cohesion_bottom);
    x.resist = (st.f_top + x.side_sum + x.f_bot) * st.b;
    x.pa = slice_active_force(s, st.w, x.z0);
    x.pa_sum = above.pa_sum + x.pa;
    x.pp = round3(x.h * (s.passive_top + s.passive_bottom) * 0.5 * st.w);
    x.pp_sum = above.pp_sum + x.pp;
    x.gamma = find_layer_unit_weight(st.blocks, (s.top + s.bottom) * 0.5);
    x.weight = round3(x.h * st.b * st.ls * x.gamma);
    x.w_sum = above.w_sum + x.weight;
    x.inertia = st.seismic ? round3(x.w_sum * st.kh) : 0.0;
    return x;
}

// The first page: forms, wall dimensions and seismic coefficient.
void print_heading(CheckPrintData& out, const PullOutStudy& st) {
    if (st.seismic) {
        out.line("$1  JJ_NUK11.PFM    JJ_NUK01.PZK");
        out.form("JJ_NUK13.PFM");
        out.text(0, input_figure(st.b, 6, 3));
        out.text(1, input_figure(st.ls, 5, 3));
        out.text(2, input_figure(st.kh, 4, 2));
    } else {
        out.line("$1  JJ_NUK01.PFM    JJ_NUK01.PZK");
        out.form("JJ_NUK33.PFM");
        out.text(0, input_figure(st.b, 6, 3));
        out.text(1, input_figure(st.ls, 5, 3));
        out.form("JJ_NUK03.PFM");
    }
}

// One line per slice: levels, cohesion and pressures at both ends.
void print_slice_table(CheckPrintData& out, const PullOutStudy& st,
                       const std::vector<PullOutSlice>& slices) {
    for (const auto& s : slices) {
        out.form(st.seismic ? "JJ_NUK14.PFM" : "JJ_NUK04.PFM");
        out.text(0, input_figure(s.top, 7, 3));
        out.field(1, "%8.3lf", s.cohesion_top);
        out.field(2, "%8.3lf", s.active_top);
        out.field(3, "%8.3lf", s.passive_top);
        out.text(10, input_figure(s.bottom, 7, 3));
        out.field(11, "%8.3lf", s.cohesion_bottom);
        out.field(12, "%8.3lf", s.active_bottom);
        out.field(13, "%8.3lf", s.passive_bottom);
        if (st.seismic)
            out.text(
                5, input_figure(find_layer_unit_weight(st.blocks, (s.top + s.bottom) * 0.5), 8, 3));
    }
}

// A slice without a safety factor: only its levels.
void print_no_factor(CheckPrintData& out, std::size_t d, double lr, double bottom) {
    out.form("JJ_NUK08.PFM");
    out.field(0, "%d", static_cast<int>(d));
    out.field(10, "%7.3f", lr);
    out.field(11, "%7.3f", bottom);
}

// The resistance of the cohesive faces down to the slice.
void print_resistance(CheckPrintData& out, const PullOutStudy& st, const PullOutSlice& s,
                      const SliceStep& x) {
    out.field(20, "%7.3lf", st.cohesion_top);
    out.text(21, input_figure(st.w, 6, 3));
    out.field(22, "%7.3lf", st.f_top);
    out.field(23, "%7.3lf", s.cohesion_top);
    out.field(24, "%7.3lf", s.cohesion_bottom);
    const bool full = s.active_top >= 0 && s.active_bottom >= 0;
    out.text(25, input_figure(full ? x.h : x.z0, 6, 3));
    out.text(45, input_figure(x.h, 6, 3));
    out.field(26, "%8.3lf", x.side_sum);
    out.field(27, "%7.3lf", x.f_bot);
    out.text(29, input_figure(st.b, 6, 3));
}

// The earth pressures of the slice, the sums above it and the seismic weight terms.
void print_pressures(CheckPrintData& out, const PullOutStudy& st, std::size_t d,
                     const PullOutSlice& s, const SliceStep& x) {
    // The pressure figure shows the pushing part only: zero where it turns to tension.
    if (s.active_top >= 0)
        out.field(30, "%7.3lf", s.active_top);
    else
        out.line("30    0.000");
    if (s.active_bottom >= 0 || s.active_top < 0)
        out.field(31, "%7.3lf", s.active_bottom);
    else
        out.line("31    0.000");
    out.field(32, "%7.3lf", s.passive_top);
    out.field(33, "%7.3lf", s.passive_bottom);
    if (d > st.start) {
        out.field(28, "%8.3lf", round3(x.side_sum - x.side));
        out.field(36, "%9.3lf", round3(x.pa_sum - x.pa));
        out.field(37, "%9.3lf", round3(x.pp_sum - x.pp));
    }
    if (st.seismic) {
        out.text(40, input_figure(x.gamma, 6, 3));
        if (d > st.start) out.field(41, "%9.3lf", round3(x.w_sum - x.weight));
        out.field(43, "%9.3lf", x.w_sum);
        out.text(42, input_figure(st.kh, 4, 2));
    }
}

// The page of a slice with a safety factor: sums, factor, working and the slice's verdict.
void print_factor(CheckPrintData& out, const PullOutStudy& st, std::size_t d, const PullOutSlice& s,
                  const SliceStep& x, double fs, bool passes) {
    out.form(d == st.start ? (st.seismic ? "JJ_NUK16.PFM" : "JJ_NUK06.PFM")
                           : (st.seismic ? "JJ_NUK17.PFM" : "JJ_NUK07.PFM"));
    out.field(0, "%d", static_cast<int>(d));
    out.field(1, "%10.3lf", x.resist);
    out.field(2, "%9.3lf", x.pp_sum);
    out.field(3, "%9.3lf", x.pa_sum);
    if (st.seismic) out.field(13, "%8.3lf", x.inertia);
    const std::string factor = format("%8.3lf", fs), required = input_figure(st.sf, 1, 1);
    out.text(4, factor);
    out.field(10, "%7.3f", st.lr);
    out.field(11, "%7.3f", s.bottom);
    print_resistance(out, st, s, x);
    print_pressures(out, st, d, s, x);
    out.relation(5, factor, required, passes, Passing::kLeftAtLeast);
    out.text(6, required);
    out.verdict(7, passes);
}

// Checks every slice from the reference level down, prints it and keeps the lowest factor;
// false when no slice is pushed, so that there is no factor at all.
bool check_slices(InworkRun& run, const PullOutStudy& st, const std::vector<PullOutSlice>& slices,
                  CheckPrintData& out) {
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    SliceStep x;
    bool factored = false;
    for (std::size_t d = st.start; d < slices.size(); ++d) {
        const PullOutSlice& s = slices[d];
        x = next_step(st, s, x);
        if (!(s.active_top >= 0 || s.active_bottom > 0)) {
            // No active pressure in the slice: nothing pushes it out.
            print_no_factor(out, d, st.lr, s.bottom);
            continue;
        }
        const double push = x.pa_sum + x.inertia;
        if (!(push > 0)) {
            // Nothing pushes the block down to this slice yet: no pull-out, no factor.
            print_no_factor(out, d, st.lr, s.bottom);
            continue;
        }
        const double fs = round3((x.resist + x.pp_sum) / push, kRoundDown);
        const bool passes = factor_passes(fs, st.sf);
        factored = true;
        print_factor(out, st, d, s, x, fs, passes);

        // The file holds the factors of the first 25 slices; the verdict covers them all.
        const std::size_t slot = d - st.start;
        if (slot < kPullOutSlots)
            run.result.InternalCheckRecord[t][c][kInternalPullOut + slot] = fs;
        if (fs < recorded_pull_out(run)) record_pull_out(run, fs, st.lr, s.bottom, st.sf, passes);
    }
    return factored;
}

}  // namespace

namespace {

const char* const kPullOutHeading = "抜け出しの検討（壁式改良）";

std::string level_list(const std::vector<double>& levels) {
    if (levels.empty()) return "なし";
    std::string s;
    for (double z : levels) s += (s.empty() ? "" : ", ") + format("%.3f", z + 0.0);
    return s + " m";
}

const char* side_name(int side) {
    return side == kSeaSide ? "港外側" : "港内側";
}

// The pull-out study of the pair cannot be made: the notice, its page and the summary's note;
// not computed and failed.
int pull_out_stops(InworkRun& run, const std::string& box_caption, const std::string& box_text,
                   const std::string& why, std::vector<std::string> loads, double lr) {
    const ConditionInput& cond = run.cond();
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const double sf = cond.SafetyFactor[kPullOutFactor][run.pair.SeismicCase];
    run.ctx.notice(box_caption, box_text);
    record_pull_out(run, kNotComputed, lr, lr, sf, false);
    CheckPrintData out(check_file_name(t, c, "8NUK.PDT"), check_title_line("抜け出し　", t, c),
                       cond);
    loads.push_back("短壁の長さ Ls = " + figure(cond.ShortWallLs, "m") +
                    "  短壁の深さ Ds = " + figure(cond.ShortWallDs, "m") +
                    "  改良体の幅 B = " + figure(run.result.ResultTail[kTailBodyWidth], "m"));
    loads.push_back("所要安全率 Fs = " + input_figure(sf, 1, 3));
    print_uncomputed(out,
                     {kPullOutHeading, loads, why, "抜け出しの安全率 Fs",
                      "所要安全率 " + input_figure(sf, 1, 3)},
                     true);
    out.save(run.ctx);
    run.pull_out_note[t][c] = "抜け出し 計算不能：" + why;
    return -1;
}

}  // namespace

int check_pull_out(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const WorkContext& ctx = run.ctx;
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    run.judge.computed[t][c][kItemPullOut] = kPullOutNotDriven;
    const EarthPressureRecord rec = next_pressure_record(run);
    const double sf = cond.SafetyFactor[kPullOutFactor][run.pair.SeismicCase];
    const std::string label = run.pair_label() + " ";
    if (!required_value_given(sf)) {
        const std::string why = required_value_reason("必要安全率", sf);
        return pull_out_stops(run, "抜け出し", label + why, why, {}, 0.0);
    }

    // The design's Lr, the one SEGWORK's layer pieces take, on the slices' thousandth grid.
    const auto lr_found = wall_reference_level_held(ctx.blocks, cond.ShortWallDs);
    if (!lr_found) {
        const std::string why =
            "改良地盤の層がないため壁の基準高が決まらず、抜け出しの検討ができません。";
        return pull_out_stops(run, "抜け出し", label + why, why, {}, 0.0);
    }
    const double lr = *lr_found;
    const std::string at_lr = "壁の基準高 Lr = " + figure(lr, "m");
    bool cut_by_both = false;
    auto built = build_pull_out_slices(rec, lr, cond.CohesionBaseLevel, &cut_by_both);
    if (!built) {
        // The study was not made: recorded as not computed and failed rather than left at
        // kPullOutNotDriven with flag 0, which the summary would show as passed. The levels that
        // differ tell the engineer where to cut the layers.
        const LayerMismatch m = layer_mismatch(rec, lr);
        const int active = run.pair.ActiveSide;
        const std::string active_side = std::string("主働側（") + side_name(active) + "）";
        const std::string passive_side =
            std::string("受働側（") + side_name(other_side(active)) + "）";
        const std::string levels = at_lr + " より下の層の境界が両側で異なります。";
        const std::string which = active_side + "だけの境界 " + level_list(m.active_only) + "、" +
                                  passive_side + "だけの境界 " + level_list(m.passive_only);
        const std::string todo = "両側の土層を同じ高さで区切ってください（土圧作用の背面土層）。";
        return pull_out_stops(run, "error",
                              "受働と主働の土層が合いません、抜け出しの検討を終了します。\n" +
                                  label + levels + "\n" + which + "\n" + todo,
                              levels + "\n" + which + "\n" + todo, {}, lr);
    }
    std::vector<PullOutSlice> slices = std::move(*built);
    add_pitch_boundaries(slices, lr, ctx.custom.PullOutPitch, cond.CohesionBaseLevel);

    const std::size_t start = start_slice(slices, lr);
    if (start == slices.size()) {
        const std::string why = "壁の基準高から始まる土層がないため、抜け出しの検討ができません。";
        return pull_out_stops(run, "抜け出し", label + why, why, {at_lr}, lr);
    }

    const PullOutStudy st = make_study(run, lr, slices[start], start);
    CheckPrintData out(check_file_name(t, c, "8NUK.PDT"), check_title_line("抜け出し　", t, c),
                       cond);
    print_heading(out, st);
    // The sides are cut differently above Lr only: the heading says how the rows there are shown.
    if (cut_by_both) out.text(10, format("%.3f m", lr + 0.0));
    print_slice_table(out, st, slices);
    const bool factored = check_slices(run, st, slices, out);
    if (!factored) {
        // No slice below the reference level is pushed: nothing drives a pull-out, which passes
        // without a factor.
        const std::string why = "主働土圧が働かないため抜け出しは生じない";
        out.form("JJ_NUK09.PFM");
        out.field(10, "%7.3f", lr);
        out.field(11, "%7.3f", slices.back().bottom);
        out.verdict(7, true);
        record_pull_out(run, kPullOutNotDriven, lr, slices.back().bottom, sf, true);
        run.pull_out_note[t][c] = "抜け出し：" + why + "（Lr = " + figure(lr) + " ～ " +
                                  figure(slices.back().bottom, "m") + "）";
    }
    out.save(ctx);
    return 0;
}

}  // namespace kostra
