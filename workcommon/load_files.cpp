/*
 * Serializes the per-case work records into their fixed binary layouts and back. Small put/get
 * pairs write and read each field in the same order, with pads and reserved slots written as zeros
 * and skipped on reading, so each get must mirror its put byte for byte. The decoders check the
 * size and the counts a record holds, and leave the output untouched when a check fails.
 */
#include "workcommon/load_files.h"

#include "common/record_buffer.h"
#include "common/text_file.h"

namespace kostra {
namespace {

// A Pair is written as its two doubles, top then bottom of the row, 16 bytes.
void put(RecordWriter& w, const Pair& p) {
    w.f64(p[0]);
    w.f64(p[1]);
}
void get(RecordReader& r, Pair& p) {
    p[0] = r.f64();
    p[1] = r.f64();
}
// Reserved doubles, written as zero bytes and skipped by the readers.
void zeros(RecordWriter& w, int doubles) {
    w.pad(8 * static_cast<std::size_t>(doubles));
}

// Writes the 672-byte active row. The reserved runs of 25, 6 and 14 doubles and the pad after each
// int32 hold the layout, and get_active skips exactly these.
void put_active(RecordWriter& w, const ActiveLayerWork& a) {
    w.f64(a.top_level);
    w.f64(a.thickness);
    w.f64(a.unit_weight_sub);
    w.f64(a.unit_weight_sat);
    w.f64(a.surface_slope);
    w.f64(a.friction_angle);
    w.f64(a.wall_friction);
    w.f64(a.wall_slope);
    put(w, a.failure_angles);
    zeros(w, 25);
    w.f64(a.mean_failure_angle);
    w.i32(a.mean_failure_code);
    w.pad(4);
    put(w, a.seismic_angle);
    put(w, a.seabed_seismic_angle);
    w.f64(a.overburden_air_above);
    w.f64(a.overburden_sat_above);
    w.f64(a.seabed_overburden_sat);
    w.f64(a.overburden_sub_above);
    w.f64(a.seabed_overburden_sub);
    put(w, a.overburden);
    put(w, a.zone_overburden);
    put(w, a.water_depth);
    put(w, a.seismic_coef);
    put(w, a.seabed_seismic_coef);
    w.i32(a.seismic_coef_source[0]);
    w.i32(a.seismic_coef_source[1]);
    put(w, a.cohesion);
    put(w, a.zone_cohesion);
    zeros(w, 6);
    put(w, a.surcharge);
    // Fourteen reserved doubles, which get_active skips as 8 * 14.
    zeros(w, 4 + 5 + 5);
    w.i32(a.zone_flag);
    w.pad(4);
}

void get_active(RecordReader& r, ActiveLayerWork& a) {
    a.top_level = r.f64();
    a.thickness = r.f64();
    a.unit_weight_sub = r.f64();
    a.unit_weight_sat = r.f64();
    a.surface_slope = r.f64();
    a.friction_angle = r.f64();
    a.wall_friction = r.f64();
    a.wall_slope = r.f64();
    get(r, a.failure_angles);
    // Skips the 25 reserved doubles that put_active wrote as zeros; a changed count on either side
    // shifts every later field.
    r.skip(8 * 25);
    a.mean_failure_angle = r.f64();
    a.mean_failure_code = r.i32();
    r.skip(4);
    get(r, a.seismic_angle);
    get(r, a.seabed_seismic_angle);
    a.overburden_air_above = r.f64();
    a.overburden_sat_above = r.f64();
    a.seabed_overburden_sat = r.f64();
    a.overburden_sub_above = r.f64();
    a.seabed_overburden_sub = r.f64();
    get(r, a.overburden);
    get(r, a.zone_overburden);
    get(r, a.water_depth);
    get(r, a.seismic_coef);
    get(r, a.seabed_seismic_coef);
    a.seismic_coef_source[0] = r.i32();
    a.seismic_coef_source[1] = r.i32();
    get(r, a.cohesion);
    get(r, a.zone_cohesion);
    r.skip(8 * 6);
    get(r, a.surcharge);
    r.skip(8 * 14);
    a.zone_flag = r.i32();
    r.skip(4);
}

// Writes 216 bytes; the int32 start_flag with its pad and three reserved doubles close the row.
void put_passive(RecordWriter& w, const PassiveLayerWork& p) {
    w.f64(p.top_level);
    w.f64(p.thickness);
    w.f64(p.unit_weight_sub);
    w.f64(p.unit_weight_sat);
    w.f64(p.surface_slope);
    w.f64(p.friction_angle);
    w.f64(p.wall_friction);
    w.f64(p.wall_slope);
    put(w, p.seismic_angle);
    w.f64(p.overburden_air_above);
    w.f64(p.overburden_sat_above);
    w.f64(p.overburden_sub_above);
    put(w, p.overburden);
    put(w, p.water_depth);
    put(w, p.seismic_coef);
    put(w, p.surcharge);
    put(w, p.cohesion);
    w.i32(p.start_flag);
    w.pad(4);
    zeros(w, 3);
}

void get_passive(RecordReader& r, PassiveLayerWork& p) {
    p.top_level = r.f64();
    p.thickness = r.f64();
    p.unit_weight_sub = r.f64();
    p.unit_weight_sat = r.f64();
    p.surface_slope = r.f64();
    p.friction_angle = r.f64();
    p.wall_friction = r.f64();
    p.wall_slope = r.f64();
    get(r, p.seismic_angle);
    p.overburden_air_above = r.f64();
    p.overburden_sat_above = r.f64();
    p.overburden_sub_above = r.f64();
    get(r, p.overburden);
    get(r, p.water_depth);
    get(r, p.seismic_coef);
    get(r, p.surcharge);
    get(r, p.cohesion);
    p.start_flag = r.i32();
    // Skips the pad after start_flag and the three reserved doubles in one step.
    r.skip(4 + 8 * 3);
}

// Writes 136 bytes; two reserved doubles sit between the row pairs and the three seabed values.
void put_strength(RecordWriter& w, const ActiveStrengthRow& s) {
    put(w, s.ka_horizontal);
    put(w, s.ka_vertical);
    put(w, s.clay_formula_1);
    put(w, s.clay_formula_2);
    put(w, s.strength_horizontal);
    put(w, s.strength_vertical);
    zeros(w, 2);
    w.f64(s.seabed_formula_1);
    w.f64(s.seabed_formula_2);
    w.f64(s.seabed_strength);
}

void get_strength(RecordReader& r, ActiveStrengthRow& s) {
    get(r, s.ka_horizontal);
    get(r, s.ka_vertical);
    get(r, s.clay_formula_1);
    get(r, s.clay_formula_2);
    get(r, s.strength_horizontal);
    get(r, s.strength_vertical);
    r.skip(16);
    s.seabed_formula_1 = r.f64();
    s.seabed_formula_2 = r.f64();
    s.seabed_strength = r.f64();
}

void put_totals(RecordWriter& w, const OtherForceTotals& t) {
    for (double v : {t.reserved, t.resultant, t.moment, t.horizontal_total, t.horizontal_moment,
                     t.vertical_arm, t.vertical_total, t.vertical_moment, t.horizontal_arm})
        w.f64(v);
}

// Reads through pointers in the same field order that put_totals writes, so both lists must stay
// in step.
void get_totals(RecordReader& r, OtherForceTotals& t) {
    for (double* v :
         {&t.reserved, &t.resultant, &t.moment, &t.horizontal_total, &t.horizontal_moment,
          &t.vertical_arm, &t.vertical_total, &t.vertical_moment, &t.horizontal_arm})
        *v = r.f64();
}

}  // namespace

// Writes a header of five int32 (20 bytes), then every row of the active, passive, active-strength
// and passive-strength tables in turn, then the 72-byte totals and five 32-byte other-force rows.
// All array rows are written, including those beyond the counts.
std::string encode_case_work_data(const CaseWorkData& d) {
    RecordWriter w;
    // The first header word is always written as -1; decode reads it and discards it.
    w.i32(-1);
    w.i32(d.active_seabed_row);
    w.i32(d.passive_seabed_row);
    w.i32(d.active_row_count);
    w.i32(d.passive_row_count);
    for (const auto& a : d.active_work) put_active(w, a);
    for (const auto& p : d.passive_work) put_passive(w, p);
    for (const auto& s : d.active_strength) put_strength(w, s);
    for (const auto& s : d.passive_strength) {
        put(w, s.kp);
        put(w, s.strength);
    }
    put_totals(w, d.totals);
    for (const auto& o : d.other_forces) {
        w.f64(o.horizontal_moment);
        w.f64(o.vertical_moment);
        w.f64(o.vertical_arm);
        w.f64(o.horizontal_arm);
    }
    return w.bytes();
}

bool decode_case_work_data(std::string_view bytes, CaseWorkData& out, std::string& error) {
    // Any size other than the exact one is refused before a field is read.
    if (bytes.size() != kCaseWorkDataSize) {
        error = format(
            "土圧計算結果ファイル (DAT_PR) の大きさが %zu バイトで、%zu バイトではありません。",
            bytes.size(), kCaseWorkDataSize);
        return false;
    }
    RecordReader r(bytes);
    // Decodes into a local record, so out changes only when every check passes.
    CaseWorkData d;
    r.i32();
    d.active_seabed_row = r.i32();
    d.passive_seabed_row = r.i32();
    d.active_row_count = r.i32();
    d.passive_row_count = r.i32();
    // Row counts from 0 to kWorkLayerRows are accepted; the table arrays are still read in full.
    if (d.active_row_count < 0 || d.active_row_count > kWorkLayerRows || d.passive_row_count < 0 ||
        d.passive_row_count > kWorkLayerRows) {
        error = "土圧計算結果ファイル (DAT_PR) の土層数が範囲外です。";
        return false;
    }
    // A seabed row is -1 or an index below its table's count, so with a count of 0 it can only be
    // -1.
    if (d.active_seabed_row < -1 || d.active_seabed_row >= d.active_row_count ||
        d.passive_seabed_row < -1 || d.passive_seabed_row >= d.passive_row_count) {
        error = "土圧計算結果ファイル (DAT_PR) の海底面の層番号が範囲外です。";
        return false;
    }
    for (auto& a : d.active_work) get_active(r, a);
    for (auto& p : d.passive_work) get_passive(r, p);
    for (auto& s : d.active_strength) get_strength(r, s);
    for (auto& s : d.passive_strength) {
        get(r, s.kp);
        get(r, s.strength);
    }
    get_totals(r, d.totals);
    for (auto& o : d.other_forces) {
        o.horizontal_moment = r.f64();
        o.vertical_moment = r.f64();
        o.vertical_arm = r.f64();
        o.horizontal_arm = r.f64();
    }
    out = d;
    return true;
}

// Writes fifty 64-byte rows (int32 shape, pad, seven doubles), then resultant, moment and
// row_count: 3200 + 16 + 4 = 3220 bytes, with no pad after the last int32.
std::string encode_force_row_file(const ForceRowFile& f) {
    RecordWriter w;
    for (const auto& row : f.rows) {
        w.i32(row.shape);
        w.pad(4);
        w.f64(row.centroid_pressure);
        w.f64(row.centroid_level);
        w.f64(row.lever_arm);
        w.f64(row.width);
        w.f64(row.height);
        w.f64(row.force);
        w.f64(row.moment);
    }
    w.f64(f.resultant);
    w.f64(f.moment);
    w.i32(f.row_count);
    return w.bytes();
}

bool decode_force_row_file(std::string_view bytes, ForceRowFile& out, std::string& error) {
    if (bytes.size() != kForceRowFileSize) {
        error = format("土圧計算結果ファイルの大きさが %zu バイトで、%zu バイトではありません。",
                       bytes.size(), kForceRowFileSize);
        return false;
    }
    RecordReader r(bytes);
    ForceRowFile f;
    // All fifty rows are read before row_count is known; its range check comes after them.
    for (auto& row : f.rows) {
        row.shape = r.i32();
        r.skip(4);
        row.centroid_pressure = r.f64();
        row.centroid_level = r.f64();
        row.lever_arm = r.f64();
        row.width = r.f64();
        row.height = r.f64();
        row.force = r.f64();
        row.moment = r.f64();
    }
    f.resultant = r.f64();
    f.moment = r.f64();
    f.row_count = r.i32();
    // row_count must lie between 0 and kForceRows; rows past it are kept as read.
    if (f.row_count < 0 || f.row_count > kForceRows) {
        error = "土圧計算結果ファイルの分割数が範囲外です。";
        return false;
    }
    out = f;
    return true;
}

// The name is the prefix, a tide digit and a load case digit: prefix DAT_PR, tide 0 and case 2
// give DAT_PR02.DAT.
std::string case_file_name(const char* prefix, int tide, int load_case) {
    return format("%s%1d%1d.DAT", prefix, tide, load_case);
}

}  // namespace kostra
