// Working soil tables of a case: copied from the input rows, closed at the bottom of the
// improved body, split at the seabed and 10 m below it, and turned into per-row work records.
#include <algorithm>
#include <cmath>

#include "common/field_domains.h"
#include "common/numbers.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/rounding.h"

namespace kostra {
namespace {

// 0 names the sea side; any other value names the harbour side.
const char* side_name(int side) {
    return side == 0 ? "港外" : "港内";
}

// The line of field k (0 top level .. 7 cohesion gradient) of input row j of a side.
int soil_line(int side, int j, int k) {
    // The sea side's rows come first, then the harbour side's. Each row takes kSoilRowLines
    // consecutive lines.
    return pair_layout::kSoilFirstLine +
           (side * pair_layout::kSoilRows + j) * pair_layout::kSoilRowLines + k;
}

// Input rows of a side as a table: sandy rows carry no cohesion, clayey rows no friction.
void copy_side(const ConditionInput& cond, int side, std::array<WorkLayerRow, kWorkLayerRows>& t) {
    // Clears the table, then copies all 15 input rows whatever the count. The row after the last
    // layer therefore already holds the next input row's fields when it becomes the closing row.
    t.fill(WorkLayerRow{});
    for (int i = 0; i < 15; ++i) {
        const SoilLayerRow& in = cond.SoilRows[side][i];
        WorkLayerRow& row = t[i];
        row.top_level = in.TopLevel;
        row.unit_weight_air = in.UnitWeightAir;
        row.unit_weight_sub = in.UnitWeightSubmerged;
        row.soil_kind = in.Kind;
        if (in.Kind == 0) {
            row.friction_angle = in.FrictionAngle;
        } else {
            row.cohesion_base = in.Cohesion;
            row.cohesion_gradient = in.CohesionGrad;
        }
    }
}

// Input row count of a side: line 71 holds the sea side, line 72 the harbour side.
int input_row_count(const ConditionInput& cond, int side) {
    return layer_count(cond, side, kSecondCopy);
}

void check_order(const LoadWork& lw, int side, int code) {
    // Only the first n rows are compared, and tops must strictly fall downward. An equal pair
    // stops with a note giving both 1-based layer numbers.
    const int n = input_row_count(lw.cond(), side);
    const auto& rows = lw.cond().SoilRows[side];
    for (int i = 0; i + 1 < n; ++i) {
        if (rows[i].TopLevel == rows[i + 1].TopLevel) {
            // Not reversed but equal: a layer without thickness, named on a line of its own.
            stop_with_error(
                lw.ctx, -1,
                error_message_text(code) +
                    format("\n層 %d と層 %d の上限が同じ標高 (%.3f) です（厚さ 0 の層）。", i + 1,
                           i + 2, rows[i].TopLevel));
        }
        // A top below the next row's top means the rows are reversed, and the program stops with
        // the side's code.
        if (rows[i].TopLevel < rows[i + 1].TopLevel) stop_with_error(lw.ctx, code);
    }
}

// Only the level is set; the row keeps the input fields copied by copy_side. A full table stops
// the program.
void append_closing_row(const LoadWork& lw, std::array<WorkLayerRow, kWorkLayerRows>& t, int& count,
                        double level) {
    if (count >= kWorkLayerRows) stop_with_error(lw.ctx, -1, "(ERROR)-土層の数が多すぎます.");
    t[count].top_level = level;
    ++count;
}

// The input layer of a side at a level (the lowest whose top lies at or above it).
int input_layer_at(const ConditionInput& cond, int side, double level) {
    // The max keeps an empty side on row 0. Example: with tops 0, -5 and -12, level -7 and level
    // -5 both give row 1.
    const int n = std::max(input_row_count(cond, side), 1);
    int j = 0;
    while (j + 1 < n && cond.SoilRows[side][j + 1].TopLevel >= level - kArithmeticNoise) ++j;
    return j;
}

// The cohesion C = (base level - z) x gradient + cohesion of the side's layer whose top is at
// `top`, at level z, on a line of its own with the fields it comes from and their lines.
std::string cohesion_note(const LoadWork& lw, int side, double top, double z, double c) {
    const ConditionInput& cond = lw.cond();
    const int j = input_layer_at(cond, side, top);
    const SoilLayerRow& row = cond.SoilRows[side][j];
    return format(
        "\n%s 層 %d 標高 %s の粘着力 C = %s（%s: 基準面での粘着力 %s %d 行目, "
        "粘着勾配 %s %d 行目, 粘着基準線の標高 %s %d 行目）",
        side_name(side), j + 1, field_domains::figure(round3(z)).c_str(),
        field_domains::figure(round3(c)).c_str(), kConditionLabel,
        field_domains::figure(row.Cohesion).c_str(), soil_line(side, j, 6),
        field_domains::figure(row.CohesionGrad).c_str(), soil_line(side, j, 7),
        field_domains::figure(cond.CohesionBaseLevel).c_str(),
        field_domains::condition_line("設計条件: 粘着基準線の標高"));
}

void cohesion_bounds(const LoadWork& lw, int side, std::array<WorkLayerRow, kWorkLayerRows>& t,
                     int count) {
    // C = (base level − z) × gradient + base cohesion. Example: base level 0, gradient 1.5,
    // cohesion 20 and z = -10 give 35. Sandy rows and the closing row are skipped.
    const double base = lw.cond().CohesionBaseLevel;
    for (int i = 0; i + 1 < count; ++i) {
        WorkLayerRow& row = t[i];
        if (row.soil_kind == 0) continue;
        // At the row's top and at its bottom, the top of the next row.
        for (int end = 0; end < 2; ++end) {
            const double z = t[i + end].top_level;
            const double c = (base - z) * row.cohesion_gradient + row.cohesion_base;
            // A negative C at either end stops with error 61 and a note of the input lines.
            if (c < 0.0) {
                stop_with_error(
                    lw.ctx, -1,
                    error_message_text(61) + cohesion_note(lw, side, row.top_level, z, c));
            }
            (end == 0 ? row.cohesion_top : row.cohesion_bottom) = round3(c);
        }
    }
}

// Inserts a boundary row at `level` below row i (a copy of row i); a clayey row shares the
// cohesion at the new level with the row above.
void insert_boundary(const LoadWork& lw, std::array<WorkLayerRow, kWorkLayerRows>& t, int& count,
                     int i, double level) {
    // Row i splits into two rows with the same soil. The new row keeps row i's old bottom
    // cohesion, which is now its own bottom.
    if (count >= kWorkLayerRows) stop_with_error(lw.ctx, -1, "(ERROR)-土層の数が多すぎます.");
    // Moves rows i+1 onward down one place, from the end, so that nothing is overwritten.
    for (int j = count; j > i + 1; --j) t[j] = t[j - 1];
    t[i + 1] = t[i];
    t[i + 1].top_level = level;
    ++count;
    if (t[i].soil_kind == 1) {
        const double c = round3((lw.cond().CohesionBaseLevel - level) * t[i].cohesion_gradient +
                                t[i].cohesion_base);
        t[i].cohesion_bottom = c;
        t[i + 1].cohesion_top = c;
    }
}

// Returns the first row whose top ≥ level > the next top, or count - 1 when none holds the level.
// Example: with tops 0, -5, -12 and -20, level -5 gives 1 and level -25 gives 3.
int first_layer_holding(const std::array<WorkLayerRow, kWorkLayerRows>& t, int count,
                        double level) {
    int i = 0;
    while (i < count - 1 && !(t[i].top_level >= level && level > t[i + 1].top_level)) ++i;
    return i;
}

// Matches within kSameValue and returns -1 when no row starts at the level.
int index_at_level(const std::array<WorkLayerRow, kWorkLayerRows>& t, int count, double level) {
    for (int i = 0; i < count; ++i) {
        if (std::fabs(t[i].top_level - level) < kSameValue) return i;
    }
    return -1;
}

}  // namespace

double LoadWork::active_seabed_level() const {
    // The seabed is the top of the side's first input row.
    return cond().SoilRows[active_side()][0].TopLevel;
}

double LoadWork::passive_seabed_level() const {
    return cond().SoilRows[passive_side()][0].TopLevel;
}

double LoadWork::divide(double num, double den, const char* what) const {
    // Stops on a non-finite operand or a denominator below kDegenerate. The message names `what`
    // and appends divide_note.
    if (!std::isfinite(num) || !std::isfinite(den) || std::fabs(den) < kDegenerate) {
        ctx.stop(
            format("(ERROR)-%sの計算で分母が 0 になりました.\n\n入力値を確認して下さい.", what) +
            divide_note);
    }
    return num / den;
}

void check_layer_counts(LoadWork& lw) {
    const int sea = input_row_count(lw.cond(), 0);
    const int harbour = input_row_count(lw.cond(), 1);
    // Rows 0 .. n-1 are layers; the closing row at n takes the fields of input row n, so a
    // side has at most 14 layers.
    if (sea < 1 || sea > 14) {
        lw.ctx.stop(format(
            "(ERROR)-海側の土層数 (%d) が正しくありません.\n\n1 から 14 の範囲で入力して下さい.",
            sea));
    }
    if (harbour < 1 || harbour > 14) {
        lw.ctx.stop(format(
            "(ERROR)-陸側の土層数 (%d) が正しくありません.\n\n1 から 14 の範囲で入力して下さい.",
            harbour));
    }
}

// The harbour side (code 17) is checked before the sea side (code 18).
int check_layer_order(LoadWork& lw) {
    check_layer_counts(lw);
    check_order(lw, 1, 17);
    check_order(lw, 0, 18);
    return 0;
}

// Fills the table of the side that is active in this load case.
int setup_layers_land(LoadWork& lw) {
    copy_side(lw.cond(), lw.active_side(), lw.active_table);
    lw.active_count = input_row_count(lw.cond(), lw.active_side());
    return 0;
}

int setup_layers_sea(LoadWork& lw) {
    const int side = lw.passive_side();
    copy_side(lw.cond(), side, lw.passive_table);
    lw.passive_count = input_row_count(lw.cond(), side);
    return 0;
}

// The right corner is the lowest point among the rightmost candidates: a later candidate replaces
// it only when it lies both at or right of it and strictly lower. Example: (5, -10) is replaced by
// (6, -12) but not by (7, -8). The left corner is found the same way toward the left.
int find_improved_body_extent(LoadWork& lw) {
    // Each search starts from its first candidate.
    double xr = 0, yr = 0, xl = 0, yl = 0;
    // The corners' abscissae as entered: the width is the one the pages print and use.
    double xr_entered = 0, xl_entered = 0;
    bool found_right = false, found_left = false;
    for (const InputBlock& b : lw.ctx.blocks.InputBlocks) {
        auto right = [&](double x, double y) {
            const double entered = x;
            x = round3(x);
            y = round3(y);
            if (!found_right || (x >= xr && y < yr)) {
                xr_entered = entered;
                xr = x;
                yr = y;
                found_right = true;
            }
        };
        if (b.BlockType == kBlockLevelLayer) {
            right(b.OriginX + b.OutlineX[0], b.OriginY);
        } else if (b.BlockType == kBlockSlopedLayer) {
            for (int j = 0; j < b.PointCount && j < kOutlinePoints; ++j)
                right(b.OriginX + b.OutlineX[j], b.OriginY + b.OutlineY[j]);
        }
    }
    for (const InputBlock& b : lw.ctx.blocks.InputBlocks) {
        auto left = [&](double x, double y) {
            const double entered = x;
            x = round3(x);
            y = round3(y);
            if (!found_left || (x <= xl && y < yl)) {
                xl_entered = entered;
                xl = x;
                yl = y;
                found_left = true;
            }
        };
        if (b.BlockType == kBlockLevelLayer) {
            left(b.OriginX, b.OriginY);
        } else if (b.BlockType == kBlockSlopedLayer) {
            for (int j = 0; j < b.PointCount && j < kOutlinePoints; ++j)
                left(b.OriginX + b.OutlineX[j], b.OriginY + b.OutlineY[j]);
        }
    }
    if (!found_right || !found_left) {
        lw.ctx.stop("(ERROR)-改良体の下端が見つかりません.\n\n改良土ブロックを確認して下さい.");
    }
    // The right corner's level closes the harbour-side table and the left corner's the sea-side
    // table, whichever of them is active.
    const bool sea_active = lw.active_side() == 0;
    append_closing_row(lw, sea_active ? lw.passive_table : lw.active_table,
                       sea_active ? lw.passive_count : lw.active_count, yr);
    append_closing_row(lw, sea_active ? lw.active_table : lw.passive_table,
                       sea_active ? lw.active_count : lw.passive_count, yl);
    // Rounded values only choose the corners; the width uses the abscissae as they were entered.
    lw.body_width = xr_entered - xl_entered;
    return 0;
}

std::string layer_values_note(const LoadWork& lw, int side, double top) {
    const ConditionInput& cond = lw.cond();
    const int j = input_layer_at(cond, side, top);
    const SoilLayerRow& row = cond.SoilRows[side][j];
    std::string note =
        format("\n%s 層 %d（%s）: 単位体積重量 水中 γ′ = %s %d 行目, 空中 γ = %s %d 行目",
               side_name(side), j + 1, kConditionLabel,
               field_domains::figure(row.UnitWeightSubmerged).c_str(), soil_line(side, j, 3),
               field_domains::figure(row.UnitWeightAir).c_str(), soil_line(side, j, 2));
    // Only sandy layers cite the friction angle.
    if (row.Kind == 0) {
        note += format(", 内部摩擦角 φ = %s %d 行目",
                       field_domains::figure(row.FrictionAngle).c_str(), soil_line(side, j, 5));
    }
    return note;
}

int check_layer_cohesion(LoadWork& lw) {
    cohesion_bounds(lw, lw.active_side(), lw.active_table, lw.active_count);
    cohesion_bounds(lw, lw.passive_side(), lw.passive_table, lw.passive_count);
    return 0;
}

int find_layer_boundaries_land(LoadWork& lw, double level, int code) {
    auto& t = lw.active_table;
    const int i = first_layer_holding(t, lw.active_count, level);
    // An existing row at the level needs no split. A level below every layer, or above the first
    // top, stops with error 21 when code is 2 and otherwise returns -1. Example: level -8 in tops
    // 0, -5, -12 inserts a row at -8.
    if (t[i].top_level == level) return 0;
    if (i == lw.active_count - 1) {
        if (code == 2) stop_with_error(lw.ctx, 21);
        return -1;
    }
    insert_boundary(lw, t, lw.active_count, i, level);
    return 0;
}

int find_layer_boundaries_sea(LoadWork& lw, double level, int code) {
    auto& t = lw.passive_table;
    const int i = first_layer_holding(t, lw.passive_count, level);
    // Unlike the active side, a level equal to the closing row counts as not found here; code 0
    // then stops with error 22.
    if (i == lw.passive_count - 1) {
        if (code == 0) stop_with_error(lw.ctx, 22);
        return -1;
    }
    if (t[i].top_level == level) return 0;
    insert_boundary(lw, t, lw.passive_count, i, level);
    return 0;
}

int layer_index_at_level_land(const LoadWork& lw, double level) {
    return index_at_level(lw.active_table, lw.active_count, level);
}

int layer_index_at_level_sea(const LoadWork& lw, double level) {
    return index_at_level(lw.passive_table, lw.passive_count, level);
}

namespace {

// Values shared by the work records of both sides.
template <class Work>
void fill_common(const LoadWork& lw, const std::array<WorkLayerRow, kWorkLayerRows>& t, int i,
                 double slope_deg, Work& w) {
    // thickness is this row's top minus the next row's top, so row i+1 must exist.
    w.top_level = t[i].top_level;
    w.thickness = t[i].top_level - t[i + 1].top_level;
    w.unit_weight_sub = t[i].unit_weight_sub;
    // γsat is γ' + 10, so γ' = 8 gives 18.
    w.unit_weight_sat = t[i].unit_weight_sub + 10.0;
    w.surface_slope = slope_deg * kDegree;
    // Degrees become radians, and a clayey row's friction is 0.
    w.friction_angle = t[i].soil_kind == 1 ? 0.0 : t[i].friction_angle * kDegree;
    w.wall_friction = lw.custom().WallFrictionAngle * kDegree;
    w.wall_slope = 0.0;
    w.overburden = {0.0, 0.0};
}

// Overburden, water depth and cohesion of the rows at or below the seabed row.
template <class Work>
void fill_below_seabed(const std::array<WorkLayerRow, kWorkLayerRows>& t, int i, int seabed_row,
                       double water_level, const std::array<Work, kWorkLayerRows>& all, Work& w) {
    // Each product is rounded to 3 decimals before summing. Example: 2 m × 8 above and a 4 m row
    // of γ' 7 give overburden {16, 44}.
    double above = 0.0, sat = 0.0, sub = 0.0;
    for (int j = seabed_row; j < i; ++j) {
        above += round3(all[j].thickness * all[j].unit_weight_sub);
        sat += round3(all[j].thickness * all[j].unit_weight_sat);
        sub += round3(all[j].thickness * all[j].unit_weight_sub);
    }
    w.overburden = {above, above + round3(w.thickness * w.unit_weight_sub)};
    // Water depths are measured from the water level down to the row's top and bottom.
    w.water_depth = {water_level - t[i].top_level, water_level - t[i + 1].top_level};
    w.overburden_sat_above = sat;
    w.overburden_sub_above = sub;
    w.seismic_angle = {0.0, 0.0};
    w.seismic_coef = {0.0, 0.0};
    w.cohesion = {t[i].cohesion_top, t[i].cohesion_bottom};
}

}  // namespace

// Needs complete tables and their seabed rows. It fills the work records of both sides, and the
// active side's clayey rows within 10 m below the seabed also get the band's overburden and
// cohesion.
int clay_cohesion_at_seabed(LoadWork& lw) {
    const ConditionInput& cond = lw.cond();
    const CustomInput& custom = lw.custom();
    const bool sea_active = lw.active_side() == 0;

    // Active side.
    {
        const auto& t = lw.active_table;
        const int n = lw.active_count;
        const int sbr = lw.active_seabed_row;
        const double sb = t[sbr].top_level;
        const double tide_level = cond.TideLevelValue[lw.tide];
        // With HarbourWaterPosition 1, the water level is taken at the seabed, so depths count
        // from there.
        const double water = custom.HarbourWaterPosition == 1 ? sb : tide_level;
        const double slope =
            sea_active ? -seabed_slope(cond, kSeaSide) : seabed_slope(cond, kHarbourSide);
        auto c_at = [&](const WorkLayerRow& row, double z) {
            return round3((cond.CohesionBaseLevel - z) * row.cohesion_gradient + row.cohesion_base);
        };
        bool have_s0 = false;
        double s0 = 0.0;
        for (int i = 0; i + 1 < n; ++i) {
            ActiveLayerWork& w = lw.work.active_work[i];
            fill_common(lw, t, i, slope, w);
            w.mean_failure_angle = 0.0;
            w.mean_failure_code = -1;
            if (i < sbr) continue;
            fill_below_seabed(t, i, sbr, water, lw.work.active_work, w);
            const double top = w.top_level;
            const double bottom = top - w.thickness;
            // s0 is the effective overburden at the seabed level, taken from the first row
            // reaching it. Example: top -3, seabed -5, γ' 8 and overburden 10 give 26.
            if (!have_s0 && (std::fabs(top - sb) < kSameLevel || bottom < sb)) {
                s0 = round3((top - sb) * w.unit_weight_sub) + w.overburden[0];
                have_s0 = true;
            }
            w.seabed_seismic_angle = {0.0, 0.0};
            w.seabed_seismic_coef = {0.0, 0.0};
            const bool clay = w.friction_angle <= 0.0;
            // The band runs from the seabed down to, but not including, 10 m below it.
            const bool in_zone = sb - 10.0 < top && top <= sb;
            if (!clay || !in_zone) continue;
            if (cond.ClaySeismicMethod == 0) {
                // Method 0 measures the band from the row's own top to seabed - 10 m. The other
                // methods take 10 m of this row's γ' below s0.
                w.zone_overburden = {w.overburden[0], w.overburden[0] + round3((top - (sb - 10.0)) *
                                                                               w.unit_weight_sub)};
            } else {
                w.zone_overburden = {s0, s0 + round3(w.unit_weight_sub * 10.0)};
            }
            const int m = cond.ClaySeismicMethod;
            // Method 0 needs the cohesion at seabed - 10 m only. Method 2, or method 3 with
            // CompareSeabedBand 1, needs it at both band ends. Any other method leaves both ends
            // 0.
            if (m == 0) {
                const double cb = c_at(t[i], sb - 10.0);
                if (cb < 0.0)
                    stop_with_error(
                        lw.ctx, -1,
                        "(ERROR)-海底面-10ｍ位置での粘着力Ｃが－値になりました." +
                            cohesion_note(lw, lw.active_side(), t[i].top_level, sb - 10.0, cb));
                w.zone_cohesion = {0.0, cb};
            } else if (m == 2 || (m == 3 && cond.CompareSeabedBand == 1)) {
                const double ct = c_at(t[i], sb);
                if (ct < 0.0)
                    stop_with_error(
                        lw.ctx, -1,
                        "(ERROR)-海底面位置での粘着力Ｃが－値になりました." +
                            cohesion_note(lw, lw.active_side(), t[i].top_level, sb, ct));
                const double cb = c_at(t[i], sb - 10.0);
                if (cb < 0.0)
                    stop_with_error(
                        lw.ctx, -1,
                        "(ERROR)-海底面-10ｍ位置での粘着力Ｃが－値になりました." +
                            cohesion_note(lw, lw.active_side(), t[i].top_level, sb - 10.0, cb));
                w.zone_cohesion = {ct, cb};
            } else {
                w.zone_cohesion = {0.0, 0.0};
            }
        }
        // The closing row's record gets only its level, which marks the last layer's bottom.
        lw.work.active_work[n - 1].top_level = t[n - 1].top_level;
    }

    // Passive side: no seabed zone.
    {
        const auto& t = lw.passive_table;
        const int n = lw.passive_count;
        const int sbr = lw.passive_seabed_row;
        const double sb = t[sbr].top_level;
        // The passive side takes its water level from SeaWaterPosition.
        const double water = custom.SeaWaterPosition == 1 ? sb : cond.TideLevelValue[lw.tide];
        const double slope =
            sea_active ? -seabed_slope(cond, kHarbourSide) : seabed_slope(cond, kSeaSide);
        for (int i = 0; i + 1 < n; ++i) {
            PassiveLayerWork& w = lw.work.passive_work[i];
            fill_common(lw, t, i, slope, w);
            // Rows above the seabed keep only the common values.
            if (i >= sbr) fill_below_seabed(t, i, sbr, water, lw.work.passive_work, w);
        }
        lw.work.passive_work[n - 1].top_level = t[n - 1].top_level;
    }
    return 0;
}

}  // namespace kostra
