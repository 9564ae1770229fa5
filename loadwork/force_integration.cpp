// Pressure distributions of the rows turned into force pieces, their sums into CaseForces, and
// the other external forces of the case.
#include <cmath>
#include <optional>

#include "common/text_file.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {
namespace {

double rd3(double v) {
    return round_decimal(v, 3);
}

void start_integration(LoadWork& lw) {
    lw.forces = ForceRowFile{};
    lw.work.totals.resultant = 0.0;
    lw.work.totals.moment = 0.0;
}

void push_row(LoadWork& lw, const ForceRow& row) {
    if (lw.forces.row_count >= kForceRows) {
        lw.ctx.stop("(ERROR)-土圧の分割数が 50 を超えました.");
    }
    lw.forces.rows[lw.forces.row_count++] = row;
    lw.forces.resultant += row.force;
    lw.forces.moment += row.moment;
    lw.work.totals.resultant += row.force;
    lw.work.totals.moment += row.moment;
}

// arm_from: the lever arm of a piece from its centroid level.
template <class Arm>
void add_pieces(LoadWork& lw, const std::array<double, 4>& p, const std::array<double, 4>& y,
                Arm arm_from) {
    const double a = rd3(p[1] - p[0]);
    const double b = rd3(p[3] - p[2]);
    if (a == 0.0 && b == 0.0) return;
    if (a == b) {
        ForceRow r;
        r.shape = 1;
        r.centroid_pressure = (p[0] + p[1] + p[2] + p[3]) / 4.0;
        r.centroid_level = (y[0] + y[2]) / 2.0;
        r.lever_arm = arm_from(r.centroid_level);
        r.width = p[3] - p[2];
        r.height = y[0] - y[2];
        r.force = rd3(1.0 * r.width * r.height);
        r.moment = rd3(r.force * r.lever_arm);
        push_row(lw, r);
        return;
    }
    auto triangle = [&](double p0, double y0, double p1, double y1, double p2, double y2,
                        double width, double height) {
        ForceRow r;
        r.shape = 0;
        r.centroid_pressure = rd3((p0 + p1 + p2) / 3.0);
        r.centroid_level = rd3((y0 + y1 + y2) / 3.0);
        r.lever_arm = arm_from(r.centroid_level);
        r.width = width;
        r.height = height;
        r.force = rd3(0.5 * width * height);
        r.moment = rd3(r.force * r.lever_arm);
        push_row(lw, r);
    };
    if (a != 0.0) triangle(p[0], y[0], p[1], y[1], p[2], y[2], p[1] - p[0], y[0] - y[2]);
    if (b != 0.0) triangle(p[1], y[1], p[3], y[3], p[2], y[2], p[3] - p[2], y[1] - y[2]);
}

// The compressive part of a row's distribution between (top, pt) and (bottom, pb): earth
// pressure is never tensile, so a row is cut where its strength crosses zero. None when the
// whole row is at or below zero.
std::optional<std::pair<std::array<double, 4>, std::array<double, 4>>> compressive_part(
    double top, double bottom, double pt, double pb) {
    if (pt <= 0.0 && pb <= 0.0) return std::nullopt;
    std::array<double, 4> p = {0.0, pt, 0.0, pb};
    std::array<double, 4> y = {top, top, bottom, bottom};
    if (pt < 0.0) {
        const double z0 = (top - bottom) / (pb - pt) * pb + bottom;
        y[0] = z0;
        y[1] = round_decimal(z0, 3);
        p[1] = 0.0;
    } else if (pb < 0.0) {
        const double z0 = top - (top - bottom) / (pt - pb) * pt;
        y[2] = z0;
        y[3] = round_decimal(z0, 3);
        p[3] = 0.0;
    }
    return std::make_pair(p, y);
}

// Moments are taken about the toe point of the improved body of the load case.
double toe_level(const LoadWork& lw) {
    return lw.cond().BodyBottomLevels[lw.load_case];
}

}  // namespace

void add_trapezoid_rows(LoadWork& lw, const std::array<double, 4>& p,
                        const std::array<double, 4>& y, double base) {
    add_pieces(lw, p, y, [base](double level) { return level - base; });
}

void add_trapezoid_rows_fixed_arm(LoadWork& lw, const std::array<double, 4>& p,
                                  const std::array<double, 4>& y, double arm) {
    add_pieces(lw, p, y, [arm](double) { return arm; });
}

void sum_active_horizontal(LoadWork& lw) {
    start_integration(lw);
    const double base = toe_level(lw);
    for (int i = lw.active_seabed_row; i + 1 < lw.active_count; ++i) {
        const Pair& s = lw.work.active_strength[i].strength_horizontal;
        auto part = compressive_part(lw.active_table[i].top_level, lw.active_table[i + 1].top_level,
                                     s[0], s[1]);
        if (part) add_trapezoid_rows(lw, part->first, part->second, base);
    }
}

void sum_passive(LoadWork& lw) {
    start_integration(lw);
    const double base = toe_level(lw);
    for (int i = lw.passive_seabed_row; i + 1 < lw.passive_count; ++i) {
        const Pair& s = lw.work.passive_strength[i].strength;
        auto part = compressive_part(lw.passive_table[i].top_level,
                                     lw.passive_table[i + 1].top_level, s[0], s[1]);
        if (part) add_trapezoid_rows(lw, part->first, part->second, base);
    }
}

void sum_active_vertical(LoadWork& lw) {
    start_integration(lw);
    for (int i = lw.active_seabed_row; i + 1 < lw.active_count; ++i) {
        if (lw.work.active_work[i].friction_angle <= 0.0) continue;
        const Pair& s = lw.work.active_strength[i].strength_vertical;
        auto part = compressive_part(lw.active_table[i].top_level, lw.active_table[i + 1].top_level,
                                     s[0], s[1]);
        if (part) add_trapezoid_rows_fixed_arm(lw, part->first, part->second, lw.body_width);
    }
}

void finish_case_totals(LoadWork& lw) {
    const ConditionInput& cond = lw.cond();
    const int c = lw.load_case;
    const double xc = cond.BodyTopLevels[c];
    const double yc = cond.BodyBottomLevels[c];
    OtherForceTotals& t = lw.work.totals;
    t.horizontal_total = t.horizontal_moment = t.vertical_total = t.vertical_moment = 0.0;
    lw.work.other_forces.fill(OtherForceRow{});
    const int group = lw.seismic_case;
    const int n = group == 0 ? cond.PageOption1 : cond.PageOption2;
    if (n < 0 || n > 3) {
        lw.ctx.stop(
            format("(ERROR)-その他の外力の数 (%s = %d) が正しくありません.\n\n"
                   "0 から 3 の範囲で入力して下さい.",
                   group == 0 ? "波圧時" : "地震時", n));
    }
    const bool sea_side_toe = c == 0 || c == 2;
    for (int i = 0; i < n; ++i) {
        const ExternalForce& f = cond.ExternalForces[group][i];
        const double h = sea_side_toe ? f.HorizontalForce : -f.HorizontalForce;
        const double v = f.VerticalForce;
        const double vertical_arm = f.Y - yc;
        const double horizontal_arm = sea_side_toe ? xc - f.X : f.X - xc;
        lw.work.other_forces[i] = {h * vertical_arm, v * horizontal_arm, vertical_arm,
                                   horizontal_arm};
        t.horizontal_total += h;
        t.horizontal_moment += rd3(h * vertical_arm);
        t.vertical_arm = vertical_arm;
        t.vertical_total += v;
        t.vertical_moment += rd3(v * horizontal_arm);
        t.horizontal_arm = horizontal_arm;
    }
}

}  // namespace kostra
