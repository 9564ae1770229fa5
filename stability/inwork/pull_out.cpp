#include "stability/inwork/pull_out.h"

#include <cmath>

#include "common/cp932.h"
#include "stability/common/check_print.h"
#include "stability/inwork/inwork.h"
#include "workcommon/rounding.h"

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

std::optional<double> wall_reference_level(const BlockInput& blocks, double short_wall_ds) {
    double m = -99999.999;
    std::optional<double> lr;
    for (const auto& b : blocks.InputBlocks) {
        if (b.BlockType != kBlockLevelLayer || !(b.OriginY > m)) continue;
        m = round3(b.OriginY);
        lr = round3(m + b.OutlineY[0] - short_wall_ds);
    }
    return lr;
}

double find_layer_unit_weight(const BlockInput& blocks, double level) {
    double gamma = 0.0;
    for (const auto& b : blocks.InputBlocks) {
        if (b.BlockType != kBlockLevelLayer) continue;
        if (round3(b.OutlineY[12]) > level && level > round3(b.OutlineY[13]))
            gamma = b.SaturatedUnitWeight;
    }
    return gamma;
}

std::optional<std::vector<PullOutSlice>> build_pull_out_slices(const EarthPressureRecord& rec,
                                                               double lr, double cohesion_level) {
    std::vector<PullOutSlice> slices;
    for (const auto& a : rec.active) {
        const double a0 = round3(a.top_level), a1 = round3(a.bottom_level);
        if (a1 > lr) continue;  // wholly above the reference level
        auto add = [&](double top, double bottom, double at, double ab) {
            PullOutSlice s;
            s.top = top;
            s.bottom = bottom;
            s.active_top = at;
            s.active_bottom = ab;
            s.k = a.cohesion_gradient;
            s.c0 = a.cohesion_base;
            s.cohesion_top = cohesion_at(top, s.k, s.c0, cohesion_level);
            s.cohesion_bottom = cohesion_at(bottom, s.k, s.c0, cohesion_level);
            slices.push_back(s);
        };
        if (a0 > lr) {
            const double at_lr = round3(linear_at(lr, a0, a1, a.strength_top, a.strength_bottom));
            add(a0, lr, round3(a.strength_top), at_lr);
            if (std::fabs(lr - a1) >= 0.0001) add(lr, a1, at_lr, round3(a.strength_bottom));
        } else {
            add(a0, a1, round3(a.strength_top), round3(a.strength_bottom));
        }
    }

    std::size_t e = 0;
    auto assign = [&](double top, double bottom, double pt, double pb) {
        if (e >= slices.size() || slices[e].top != top || slices[e].bottom != bottom) return false;
        slices[e].passive_top = pt;
        slices[e].passive_bottom = pb;
        ++e;
        return true;
    };
    for (const auto& p : rec.passive) {
        const double b0 = round3(p.top_level), b1 = round3(p.bottom_level);
        if (b1 > lr) continue;
        if (b0 > lr) {
            const double pp_lr = round3(linear_at(lr, b0, b1, p.strength_top, p.strength_bottom));
            if (!assign(b0, lr, round3(p.strength_top), pp_lr)) return std::nullopt;
            if (std::fabs(lr - b1) >= 0.0001 && !assign(lr, b1, pp_lr, round3(p.strength_bottom)))
                return std::nullopt;
        } else if (!assign(b0, b1, round3(p.strength_top), round3(p.strength_bottom))) {
            return std::nullopt;
        }
    }
    slices.resize(e);
    return slices;
}

void add_pitch_boundaries(std::vector<PullOutSlice>& slices, double lr, double pitch,
                          double cohesion_level) {
    const double p = std::fabs(pitch);
    if (p < 0.0001 || slices.empty()) return;
    // The boundaries go down, so the slice that takes one never lies above the one before.
    std::size_t from = 0;
    for (double z = lr - p; z > slices.back().bottom; z -= p) {
        for (std::size_t e = from; e < slices.size(); ++e) {
            const PullOutSlice old = slices[e];
            if (std::fabs(old.top - z) < 0.0001 || std::fabs(old.bottom - z) < 0.0001) {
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

int check_pull_out(InworkRun& run) {
    const ConditionInput& cond = run.cond();
    const WorkContext& ctx = run.ctx;
    const int t = run.pair.TideLevel, c = run.pair.LoadCase;
    const bool seismic = run.pair.SeismicCase == 1;
    auto& comp = run.judge.computed[t][c];
    auto& req = run.judge.required[t][c];
    auto& flag = run.judge.out_flag[t][c];
    comp[kItemPullOut] = 9999.999;

    // Every studied pair has its own record, read in loop order.
    EarthPressureRecord rec;
    if (!run.pressures || !run.pressures->next(rec)) {
        ctx.stop(run.pressures ? run.pressures->error()
                               : "土圧計算ファイル (DAT_ANS.DAT) が開かれていません。");
    }

    const double sf = cond.SafetyFactor[3][run.pair.SeismicCase];
    auto not_computed = [&](double lr) {
        comp[kItemPullOut] = kNotComputed;
        comp[kItemPullOutTop] = lr;
        comp[kItemPullOutBottom] = lr;
        req[kRequiredPullOut] = sf;
        flag[kFlagPullOut] = 1;
        return -1;
    };

    const auto lr_found = wall_reference_level(ctx.blocks, cond.ShortWallDs);
    if (!lr_found) {
        ctx.notice("抜け出し", run.pair_label() +
                                   " 改良地盤の層がないため壁の基準高が決まらず、抜け出しの検討が"
                                   "できません。");
        return not_computed(0.0);
    }
    const double lr = *lr_found;
    const double zc = cond.CohesionBaseLevel;

    auto built = build_pull_out_slices(rec, lr, zc);
    if (!built) {
        // The study was not made: recorded as not computed and failed rather than left at
        // 9999.999 with flag 0, which the summary would show as passed.
        ctx.notice("error", "受働と主働の土層が合いません、抜け出しの検討を終了します。");
        return not_computed(lr);
    }
    std::vector<PullOutSlice> slices = std::move(*built);
    add_pitch_boundaries(slices, lr, ctx.custom.PullOutPitch, zc);

    std::size_t start = slices.size();
    for (std::size_t d = 0; d < slices.size(); ++d) {
        if (std::fabs(slices[d].top - lr) < 0.0001) {
            start = d;
            break;
        }
    }
    if (start == slices.size()) {
        ctx.notice("抜け出し", run.pair_label() +
                                   " 壁の基準高から始まる土層がないため、抜け出しの検討ができま"
                                   "せん。");
        return not_computed(lr);
    }

    const double w = round3(cond.ShortWallLs);
    const double ls = cond.ShortWallLs;
    const double b = run.result.ResultTail[kTailBodyWidth];
    const double kh = cond.DesignSeismicInertia;

    CheckPrintData out(check_file_name(t, c, "8NUK.PDT"), check_title_line("抜け出し　", t, c),
                       cond);
    if (seismic) {
        out.line("$1  JJ_NUK11.PFM    JJ_NUK01.PZK");
        out.form("JJ_NUK13.PFM");
        out.field(0, "%6.3lf", b);
        out.field(1, "%5.3lf", ls);
        out.field(2, "%4.2lf", kh);
    } else {
        out.line("$1  JJ_NUK01.PFM    JJ_NUK01.PZK");
        out.form("JJ_NUK33.PFM");
        out.field(0, "%6.3lf", b);
        out.field(1, "%5.3lf", ls);
        out.form("JJ_NUK03.PFM");
    }
    for (const auto& s : slices) {
        out.form(seismic ? "JJ_NUK14.PFM" : "JJ_NUK04.PFM");
        out.field(0, "%7.3lf", s.top);
        out.field(1, "%8.3lf", s.cohesion_top);
        out.field(2, "%8.3lf", s.active_top);
        out.field(3, "%8.3lf", s.passive_top);
        out.field(10, "%7.3lf", s.bottom);
        out.field(11, "%8.3lf", s.cohesion_bottom);
        out.field(12, "%8.3lf", s.active_bottom);
        out.field(13, "%8.3lf", s.passive_bottom);
        if (seismic)
            out.field(5, "%8.3lf", find_layer_unit_weight(ctx.blocks, (s.top + s.bottom) * 0.5));
    }

    const PullOutSlice& first = slices[start];
    const double f_top = round3(w * first.cohesion_top);
    double side_sum = 0, pa_sum = 0, pp_sum = 0, w_sum = 0;
    bool reported = false;
    for (std::size_t d = start; d < slices.size(); ++d) {
        const PullOutSlice& s = slices[d];
        const double h = s.top - s.bottom;
        const double side = round3(h * (s.cohesion_top + s.cohesion_bottom));
        side_sum += side;
        const double f_bot = round3(w * s.cohesion_bottom);
        const double resist = (f_top + side_sum + f_bot) * b;
        double z0 = 0;
        const double pa = slice_active_force(s, w, z0);
        pa_sum += pa;
        const double pp = round3(h * (s.passive_top + s.passive_bottom) * 0.5 * w);
        pp_sum += pp;
        const double gamma = find_layer_unit_weight(ctx.blocks, (s.top + s.bottom) * 0.5);
        const double weight = round3(h * b * ls * gamma);
        w_sum += weight;
        const double inertia = seismic ? round3(w_sum * kh) : 0.0;

        if (!(s.active_top >= 0 || s.active_bottom > 0)) {
            // No active pressure in the slice: nothing pushes it out.
            out.form("JJ_NUK08.PFM");
            out.field(0, "%d", static_cast<int>(d));
            out.field(10, "%7.3f", lr);
            out.field(11, "%7.3f", s.bottom);
            continue;
        }
        const double push = pa_sum + inertia;
        if (!(push > 0)) {
            // Nothing pushes yet: the safety factor has no value and the check is not passed.
            if (!reported) {
                ctx.notice("抜け出し", run.pair_label() +
                                           " 主働土圧の合力が 0 のため、抜け出しの安全率を計算で"
                                           "きません。");
                reported = true;
            }
            out.form("JJ_NUK08.PFM");
            out.field(0, "%d", static_cast<int>(d));
            out.field(10, "%7.3f", lr);
            out.field(11, "%7.3f", s.bottom);
            if (comp[kItemPullOut] != kNotComputed) {
                comp[kItemPullOut] = kNotComputed;
                comp[kItemPullOutTop] = lr;
                comp[kItemPullOutBottom] = s.bottom;
                req[kRequiredPullOut] = sf;
                flag[kFlagPullOut] = 1;
            }
            continue;
        }
        const double fs = round_to_unit((resist + pp_sum) / push, 0.001, kRoundDown);
        const bool fails = fs < sf;

        out.form(d == start ? (seismic ? "JJ_NUK16.PFM" : "JJ_NUK06.PFM")
                            : (seismic ? "JJ_NUK17.PFM" : "JJ_NUK07.PFM"));
        out.field(0, "%d", static_cast<int>(d));
        out.field(1, "%10.3lf", resist);
        out.field(2, "%9.3lf", pp_sum);
        out.field(3, "%9.3lf", pa_sum);
        if (seismic) out.field(13, "%8.3lf", inertia);
        out.field(4, "%8.3lf", fs);
        out.field(10, "%7.3f", lr);
        out.field(11, "%7.3f", s.bottom);
        out.field(20, "%7.3lf", first.cohesion_top);
        out.field(21, "%6.3lf", w);
        out.field(22, "%7.3lf", f_top);
        out.field(23, "%7.3lf", s.cohesion_top);
        out.field(24, "%7.3lf", s.cohesion_bottom);
        const bool full = s.active_top >= 0 && s.active_bottom >= 0;
        out.field(25, "%6.3lf", full ? h : z0);
        out.field(45, "%6.3lf", h);
        out.field(26, "%8.3lf", side_sum);
        out.field(27, "%7.3lf", f_bot);
        out.field(29, "%6.3lf", b);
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
        if (d > start) {
            out.field(28, "%8.3lf", round3(side_sum - side));
            out.field(36, "%9.3lf", round3(pa_sum - pa));
            out.field(37, "%9.3lf", round3(pp_sum - pp));
        }
        if (seismic) {
            out.field(40, "%6.3lf", gamma);
            if (d > start) out.field(41, "%9.3lf", round3(w_sum - weight));
            out.field(43, "%9.3lf", w_sum);
            out.field(42, "%4.2lf", kh);
        }
        out.relation(5, !fails);
        out.field(6, "%1.1lf", sf);
        out.verdict(7, !fails);

        // The file holds the factors of the first 25 slices; the verdict covers them all.
        const std::size_t slot = d - start;
        if (slot < kPullOutSlots)
            run.result.InternalCheckRecord[t][c][kInternalPullOut + slot] = fs;
        if (fs < comp[kItemPullOut]) {
            comp[kItemPullOut] = fs;
            comp[kItemPullOutTop] = lr;
            comp[kItemPullOutBottom] = s.bottom;
            req[kRequiredPullOut] = sf;
            flag[kFlagPullOut] = fails ? 1 : 0;
        }
    }
    out.save(ctx);
    return 0;
}

}  // namespace kostra
