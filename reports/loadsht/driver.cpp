// LOADSHT's run: the loop over the studied pairs, the case files of LOADWORK and the print
// file of each pair.
#include <cmath>
#include <initializer_list>
#include <memory>

#include "common/cp932.h"
#include "common/text_file.h"
#include "reports/loadsht/loadsht.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/print_header.h"

namespace kostra {
namespace {

// Returns true for an empty list. Otherwise it returns false at the first NaN or infinity.
bool all_finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool finite_pair(const Pair& p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]);
}

// Checks every scalar of an active layer row and both ends of each of its pairs. One non-finite
// value rejects the whole row.
bool finite_active(const ActiveLayerWork& a) {
    return all_finite({a.top_level, a.thickness, a.unit_weight_sub, a.unit_weight_sat,
                       a.friction_angle, a.overburden_air_above, a.overburden_sat_above,
                       a.seabed_overburden_sat, a.overburden_sub_above, a.seabed_overburden_sub}) &&
           finite_pair(a.failure_angles) && finite_pair(a.seabed_seismic_angle) &&
           finite_pair(a.overburden) && finite_pair(a.zone_overburden) &&
           finite_pair(a.water_depth) && finite_pair(a.seismic_coef) &&
           finite_pair(a.seabed_seismic_coef) && finite_pair(a.cohesion) &&
           finite_pair(a.zone_cohesion) && finite_pair(a.surcharge);
}

bool finite_passive(const PassiveLayerWork& p) {
    return all_finite({p.top_level, p.thickness, p.unit_weight_sub, p.unit_weight_sat,
                       p.friction_angle, p.overburden_air_above, p.overburden_sat_above,
                       p.overburden_sub_above}) &&
           finite_pair(p.seismic_angle) && finite_pair(p.overburden) &&
           finite_pair(p.water_depth) && finite_pair(p.seismic_coef) && finite_pair(p.cohesion);
}

// Covers both the horizontal and the vertical strength pairs. The tables read either one,
// depending on the component they print.
bool finite_strength(const ActiveStrengthRow& s) {
    return finite_pair(s.ka_horizontal) && finite_pair(s.ka_vertical) &&
           finite_pair(s.clay_formula_1) && finite_pair(s.clay_formula_2) &&
           finite_pair(s.strength_horizontal) && finite_pair(s.strength_vertical) &&
           all_finite({s.seabed_formula_1, s.seabed_formula_2});
}

// What is wrong with a decoded DAT_PR beyond its size and counts, or "".
std::string case_data_fault(const CaseWorkData& d) {
    // The seabed rows are checked first. active_first(), passive_first() and seabed_level() use
    // them as row indexes, so a negative one must be refused before any row is read.
    if (d.active_seabed_row < 0 || d.passive_seabed_row < 0) {
        return "土圧計算結果ファイル (DAT_PR) の海底面の層番号が -1 です。";
    }
    // Only the first faulty row is reported. It is numbered from 1, so index 0 prints as "1 行目".
    for (int i = 0; i < d.active_row_count; ++i) {
        if (!finite_active(d.active_work[i]) || !finite_strength(d.active_strength[i])) {
            return format("土圧計算結果ファイル (DAT_PR) の主働側 %d 行目に数でない値があります。",
                          i + 1);
        }
    }
    for (int i = 0; i < d.passive_row_count; ++i) {
        const PassiveStrengthRow& s = d.passive_strength[i];
        if (!finite_passive(d.passive_work[i]) || !finite_pair(s.kp) || !finite_pair(s.strength)) {
            return format("土圧計算結果ファイル (DAT_PR) の受働側 %d 行目に数でない値があります。",
                          i + 1);
        }
    }
    // Checks every entry of the other-forces list, whatever count the condition input names.
    for (const OtherForceRow& o : d.other_forces) {
        if (!all_finite(
                {o.horizontal_moment, o.vertical_moment, o.vertical_arm, o.horizontal_arm})) {
            return "土圧計算結果ファイル (DAT_PR) のその他の外力に数でない値があります。";
        }
    }
    // An empty string means no fault. Each caller tests empty() and stops otherwise.
    return "";
}

std::string force_file_fault(const ForceRowFile& f) {
    // The file's totals are checked before its rows. A bad total is reported even when a row is
    // also bad.
    if (!all_finite({f.resultant, f.moment}))
        return "土圧計算結果ファイルの合計が数ではありません。";
    for (int k = 0; k < f.row_count; ++k) {
        const ForceRow& row = f.rows[k];
        if (!all_finite({row.lever_arm, row.width, row.height, row.force, row.moment})) {
            return format("土圧計算結果ファイルの %d 行目に数でない値があります。", k + 1);
        }
    }
    return "";
}

// Callers rely on this not returning. The decode and check steps after a failed one never run on
// bad data.
[[noreturn]] void stop_damaged(const WorkContext& ctx, const std::string& name,
                               const std::string& reason) {
    ctx.stop(format("(ERROR)-土圧計算結果ファイル(%s)が正しくありません.\n\n%s", name.c_str(),
                    reason.c_str()));
}

// A count of named external forces outside 0 to 3 in a reported case.
void check_named_force_count(const LoadReport& r) {
    // Seismic cases read the second page option and normal-time cases the first.
    // write_other_forces later reads that many entries of the external forces and of the case's
    // other forces.
    const int n = r.seismic ? r.cond().PageOption2 : r.cond().PageOption1;
    if (n < 0 || n > 3) {
        r.ctx.stop(
            format("(ERROR)-その他の外力の数 (%s = %d) が正しくありません.\n\n"
                   "0 から 3 の範囲で入力して下さい.",
                   r.seismic ? "地震時" : "波圧時", n));
    }
}

}  // namespace

std::string dashes(int n) {
    std::string out;
    // Each dash is two bytes, so n dashes make 2n bytes. Any n of 0 or less gives an empty string.
    for (int i = 0; i < n; ++i) out += "\x84\x9f";  // U+2500 in CP932
    return out;
}

void read_pr_file(LoadReport& r) {
    const std::string name = case_file_name("DAT_PR", r.tide, r.load_case);
    int fault = 0;
    // read_file fills fault when the read fails. file_problem turns that code into the text
    // appended to the message.
    const auto bytes = read_file(r.ctx.file(name), &fault, kWorkFileLimit);
    if (!bytes) {
        stop_with_error(r.ctx, -1,
                        "(ERROR)-土圧計算結果ファイル(DAT_PRN.DAT)がオープンできません.\n" +
                            r.ctx.file_problem(name, fault));
    }
    std::string error;
    // Decoding fills r.work, including the row counts, which case_data_fault then walks. The order
    // of the two checks is fixed for that reason.
    if (!decode_case_work_data(*bytes, r.work, error)) stop_damaged(r.ctx, name, error);
    error = case_data_fault(r.work);
    if (!error.empty()) stop_damaged(r.ctx, name, error);
}

ForceRowFile read_force_file(const LoadReport& r, const char* prefix, const char* shown_name) {
    const std::string name = case_file_name(prefix, r.tide, r.load_case);
    int fault = 0;
    const auto bytes = read_file(r.ctx.file(name), &fault, kWorkFileLimit);
    if (!bytes) {
        stop_with_error(
            r.ctx, -1,
            format("(ERROR)-土圧計算結果ファイル(%s)がオープンできません.\n", shown_name) +
                r.ctx.file_problem(name, fault));
    }
    ForceRowFile f;
    std::string error;
    // Only a file that decodes and passes force_file_fault is returned. Otherwise stop_damaged
    // ends the run.
    if (!decode_force_row_file(*bytes, f, error)) stop_damaged(r.ctx, name, error);
    error = force_file_fault(f);
    if (!error.empty()) stop_damaged(r.ctx, name, error);
    return f;
}

void save_print_file(const LoadReport& r, const std::string& name, const std::string& content) {
    int error = 0;
    // save_report fills error on failure. stop_not_written receives both the file name and that
    // code.
    if (!save_report(r.ctx.file(name), content, &error)) {
        r.ctx.stop_not_written(format("印字用ファイル(%s)がオープンできません.", name.c_str()),
                               name, error);
    }
}

void write_load_report(LoadReport& r) {
    // Runs before anything is written. A bad count stops the pair before its print file or any
    // form is saved.
    check_named_force_count(r);
    // The tide and case each fill one digit. For example, tide 2 and case 3 give DB231DAT.PDT.
    const std::string name = format("DB%1d%1d1DAT.PDT", r.tide, r.load_case);
    PrintDataWriter pdt;
    // The tide name is left-justified in 8 columns, so the load case name always starts at the
    // same place.
    pdt.title(format(to_cp932("土圧      [%-8s]%s").c_str(), tide_level_name(r.tide).c_str(),
                     load_case_name(r.load_case).c_str()));
    pdt.line(print_header_line(r.cond(), HeaderForm::TitleRight15));
    pdt.page_form("GAI_TITL.PFM");
    pdt.field(99, to_cp932(r.seismic ? "地震時の検討" : "常時の検討"));
    pdt.field(98, "");
    // The apparent seismic coefficient and the coefficient sections exist only for seismic cases 2
    // and 3.
    if (r.seismic) {
        write_apparent_seismic(r, pdt);
        write_active_coefficients(r, pdt);
        write_passive_coefficients(r, pdt);
    }
    write_soil_data(r, pdt);
    write_pressure_strengths(r, pdt);
    write_pressure_coefficient_tables(r, pdt);
    write_pressure_diagram_pages(r, pdt);
    write_pressure_strengths_2(r, pdt);
    write_passive_strengths(r, pdt);
    write_pressure_diagram(r, pdt);
    write_force_tables(r, pdt);
    // The report is saved only after every section has been written. The forms that sections place
    // are saved while they are written.
    save_print_file(r, name, pdt.content());
}

void loadsht_main_work(WorkContext& ctx) {
    read_condition_files(ctx);
    read_block_file(ctx);
    // The improved levels come from both the block file and the condition input, so both reads
    // must come first.
    derive_improved_levels(ctx.blocks, ctx.cond);
    ctx.stamp_date_time();
    // One LoadReport serves every pair. Each pair sets tide, load case and seismic, and
    // read_pr_file then replaces work.
    auto r = std::make_unique<LoadReport>(ctx);
    // The pairs LOADWORK computed: both the tide level's and the pair's switch at 0.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(ctx.cond, t, c)) continue;
            r->tide = t;
            r->load_case = c;
            // Cases 0 and 1 are normal-time cases, and cases 2 and 3 are seismic.
            r->seismic = c > 1;
            // The pair's DAT_PR is read and checked before its report starts. Every section reads
            // r.work.
            read_pr_file(*r);
            write_load_report(*r);
        }
    }
}

}  // namespace kostra
