// Pressure distributions of the rows turned into force pieces, their sums into CaseForces, and
// the other external forces of the case.
#include <cmath>

#include "common/text_file.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/pressure_shapes.h"

namespace kostra {
namespace {

double rd3(double v) {
    return round_decimal(v, 3);
}

void start_integration(LoadWork& lw) {
    // Resets the force file and both totals, so each sum_* call starts from zero and replaces the
    // rows of the previous one.
    lw.forces = ForceRowFile{};
    lw.work.totals.resultant = 0.0;
    lw.work.totals.moment = 0.0;
}

void push_row(LoadWork& lw, const ForceRow& row) {
    // Any row beyond kForceRows stops the run before it is stored.
    if (lw.forces.row_count >= kForceRows) {
        lw.ctx.stop("(ERROR)-土圧の分割数が 50 を超えました.");
    }
    lw.forces.rows[lw.forces.row_count++] = row;
    // The sums add each row's force and moment after they have been rounded.
    lw.forces.resultant += row.force;
    lw.forces.moment += row.moment;
    lw.work.totals.resultant += row.force;
    lw.work.totals.moment += row.moment;
}

// arm_from: the lever arm of a piece from its centroid level.
template <class Arm>
void add_pieces(LoadWork& lw, const RowPressurePieces& row, Arm arm_from) {
    for (const PressurePiece& piece : row.pieces) {
        ForceRow r;
        r.shape = piece.shape;
        r.centroid_pressure = piece.centroid_pressure;
        r.centroid_level = piece.centroid_level;
        r.lever_arm = arm_from(r.centroid_level);
        r.width = piece.width;
        r.height = piece.height;
        // Shape 1 counts its full width·height; any other shape counts half. Example: width 20 and
        // height 2 give 40 or 20. The moment is that force times the lever arm, and each is
        // rounded to 3 decimals.
        r.force = rd3((piece.shape == 1 ? 1.0 : 0.5) * r.width * r.height);
        r.moment = rd3(r.force * r.lever_arm);
        push_row(lw, r);
    }
}

// Moments are taken about the toe point of the improved body of the load case.
double toe_level(const LoadWork& lw) {
    return lw.cond().BodyBottomLevels[lw.load_case];
}

}  // namespace

void add_pressure_rows(LoadWork& lw, const RowPressurePieces& row, double base) {
    // The arm is the height of the centroid above base; a centroid at −3 over a toe at −10 gives
    // 7.
    add_pieces(lw, row, [base](double level) { return level - base; });
}

void add_pressure_rows_fixed_arm(LoadWork& lw, const RowPressurePieces& row, double arm) {
    // Every piece gets the same arm; sum_active_vertical passes lw.body_width.
    add_pieces(lw, row, [arm](double) { return arm; });
}

namespace {

// The horizontal pressure of one side's rows from its seabed row down, the arms from the toe.
// strength(i): the pressures at the top and the bottom of row i.
template <class Table, class Strength>
void sum_side_horizontal(LoadWork& lw, int seabed_row, int count, const Table& table,
                         Strength strength) {
    start_integration(lw);
    const double base = toe_level(lw);
    for (int i = seabed_row; i + 1 < count; ++i) {
        const Pair& s = strength(i);
        add_pressure_rows(
            lw, row_pressure_pieces(table[i].top_level, table[i + 1].top_level, s[0], s[1]), base);
    }
}

}  // namespace

void sum_active_horizontal(LoadWork& lw) {
    sum_side_horizontal(
        lw, lw.active_seabed_row, lw.active_count, lw.active_table,
        [&lw](int i) -> const Pair& { return lw.work.active_strength[i].strength_horizontal; });
}

void sum_passive(LoadWork& lw) {
    sum_side_horizontal(
        lw, lw.passive_seabed_row, lw.passive_count, lw.passive_table,
        [&lw](int i) -> const Pair& { return lw.work.passive_strength[i].strength; });
}

void sum_active_vertical(LoadWork& lw) {
    start_integration(lw);
    for (int i = lw.active_seabed_row; i + 1 < lw.active_count; ++i) {
        // Clayey rows are skipped; their vertical strength was set to zero.
        if (lw.work.active_work[i].friction_angle <= 0.0) continue;
        const Pair& s = lw.work.active_strength[i].strength_vertical;
        add_pressure_rows_fixed_arm(
            lw,
            row_pressure_pieces(lw.active_table[i].top_level, lw.active_table[i + 1].top_level,
                                s[0], s[1]),
            lw.body_width);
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
    // PageOption1 counts the forces for the wave group and PageOption2 those for the seismic
    // group; only 0 to 3 are accepted.
    const int n = group == 0 ? cond.PageOption1 : cond.PageOption2;
    if (n < 0 || n > 3) {
        lw.ctx.stop(
            format("(ERROR)-その他の外力の数 (%s = %d) が正しくありません.\n\n"
                   "0 から 3 の範囲で入力して下さい.",
                   group == 0 ? "波圧時" : "地震時", n));
    }
    // In cases 0 and 2 the horizontal force keeps its sign and the arm is xc − X. Other cases flip
    // the force and measure X − xc.
    const bool sea_side_toe = c == 0 || c == 2;
    for (int i = 0; i < n; ++i) {
        const ExternalForce& f = cond.ExternalForces[group][i];
        const double h = sea_side_toe ? f.HorizontalForce : -f.HorizontalForce;
        const double v = f.VerticalForce;
        // Example: Y = 5 over a toe at −10 gives a vertical arm of 15.
        const double vertical_arm = f.Y - yc;
        const double horizontal_arm = sea_side_toe ? xc - f.X : f.X - xc;
        lw.work.other_forces[i] = {h * vertical_arm, v * horizontal_arm, vertical_arm,
                                   horizontal_arm};
        t.horizontal_total += h;
        // Moments are rounded per force before summing. vertical_arm and horizontal_arm keep only
        // the last force's arms.
        t.horizontal_moment += rd3(h * vertical_arm);
        t.vertical_arm = vertical_arm;
        t.vertical_total += v;
        t.vertical_moment += rd3(v * horizontal_arm);
        t.horizontal_arm = horizontal_arm;
    }
}

}  // namespace kostra
