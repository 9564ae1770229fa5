// LOADWORK's run: reads the inputs and CAL_ANS.DAT, computes every studied tide level and load
// case, writes DAT_ANS.DAT, the per-case files and the extended CAL_ANS.DAT.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "common/text_file.h"
#include "loadwork/loadwork.h"
#include "workcommon/numeric_helpers.h"

namespace kostra {

// Seabed rows of -1 mean "not found yet"; if they are still negative after the profile is built,
// check_seabed_rows stops with error 21 or 22.
void reset_case_indices(LoadWork& lw) {
    lw.active_seabed_row = -1;
    lw.passive_seabed_row = -1;
    lw.active_count = 0;
    lw.passive_count = 0;
    lw.forces.row_count = 0;
}

void clear_case_arrays(LoadWork& lw) {
    // Everything of the previous case goes, the other-force rows and totals included.
    lw.work = CaseWorkData{};
    lw.forces = ForceRowFile{};
}

// Reads CAL_ANS.DAT at the kSegwork stage. If the file is missing, the message and its file
// problem are printed, a key is awaited and StopProgram ends the run. A file of the wrong size
// stops through ctx.stop.
void read_result_file_load(LoadWork& lw) {
    int error = 0;
    switch (
        read_result_file(lw.ctx.file("CAL_ANS.DAT"), ResultStage::kSegwork, lw.result, &error)) {
        case ResultReadStatus::kOk:
            return;
        case ResultReadStatus::kMissing:
            lw.ctx.ui.console_line("--- ERROR ---\n");
            lw.ctx.ui.console_line("    計算結果ファイル (CAL_ANS.DAT) が見つかりません。");
            lw.ctx.ui.console_line("    " + lw.ctx.file_problem("CAL_ANS.DAT", error) + "\n");
            lw.ctx.ui.wait_key();
            throw StopProgram{};
        case ResultReadStatus::kWrongSize:
            lw.ctx.stop(
                "(ERROR)-計算結果ファイル (CAL_ANS.DAT) の大きさが 4232 バイトではありません.\n\n"
                "ブロック重量の計算からやり直して下さい.");
    }
}

namespace {

// Each row from the seabed row runs from its own top level to the next row's top level, so the
// last table row only bounds the one above it. For example, seabed row 3 with a count of 6 gives
// rows 3 and 4. Callers reach this only after check_seabed_rows has made both start rows
// non-negative.
EarthPressureRecord earth_pressure_record(const LoadWork& lw) {
    EarthPressureRecord rec;
    for (int i = lw.active_seabed_row; i + 1 < lw.active_count; ++i) {
        const auto& t = lw.active_table;
        const auto& s = lw.work.active_strength[i];
        rec.active.push_back({i, t[i].top_level, t[i + 1].top_level, s.strength_horizontal[0],
                              s.strength_horizontal[1], t[i].cohesion_gradient,
                              t[i].cohesion_base});
    }
    for (int i = lw.passive_seabed_row; i + 1 < lw.passive_count; ++i) {
        const auto& t = lw.passive_table;
        const auto& s = lw.work.passive_strength[i];
        rec.passive.push_back(
            {i, t[i].top_level, t[i + 1].top_level, s.strength[0], s.strength[1]});
    }
    return rec;
}

// A DAT_ANS.DAT still open when a write fails holds only the cases before: a file cut short
// (a full disk) does not stay behind.
// A device or pipe the name stands for is never removed.
void remove_earth_pressure_file(const WorkContext& ctx) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link named DAT_ANS.DAT is removed itself and its
    // target is left alone; if the status lookup fails, nothing is removed.
    const auto status = std::filesystem::symlink_status(ctx.file("DAT_ANS.DAT"), ec);
    if (!ec && (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status)))
        std::filesystem::remove(ctx.file("DAT_ANS.DAT"), ec);
}

// Does nothing once the stream is closed.
void discard_earth_pressure_file(LoadWork& lw) {
    if (!lw.earth_pressure_file.is_open()) return;
    lw.earth_pressure_file.close();
    remove_earth_pressure_file(lw.ctx);
}

void append_earth_pressure(LoadWork& lw) {
    std::string bytes;
    append_earth_pressure_record(bytes, earth_pressure_record(lw));
    // errno is cleared so that any error reported belongs to this write. The flush makes a failure
    // such as a full disk show up here, at the case that caused it.
    errno = 0;
    lw.earth_pressure_file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    lw.earth_pressure_file.flush();
    if (!lw.earth_pressure_file) {
        const int error = errno ? errno : EIO;
        discard_earth_pressure_file(lw);
        lw.ctx.stop_not_written("(ERROR)-土圧計算結果ファイル(DAT_ANS.DAT)に書き込めません.",
                                "DAT_ANS.DAT", error);
    }
}

// The file name comes from the prefix and the current tide and load case. shown_name is only the
// name printed in the message. On failure DAT_ANS.DAT is dropped before stopping.
void write_case_file(LoadWork& lw, const char* prefix, const std::string& bytes,
                     const char* shown_name) {
    const std::string name = case_file_name(prefix, lw.tide, lw.load_case);
    int error = 0;
    if (!write_file(lw.ctx.file(name), bytes, &error)) {
        discard_earth_pressure_file(lw);
        lw.ctx.stop_not_written(
            format("(ERROR)-土圧計算結果ファイル(%s)がオープンできません.", shown_name), name,
            error);
    }
}

void write_force_file(LoadWork& lw, const char* prefix, const char* shown_name) {
    write_case_file(lw, prefix, encode_force_row_file(lw.forces), shown_name);
}

void check_seabed_rows(const LoadWork& lw) {
    if (lw.active_seabed_row < 0) stop_with_error(lw.ctx, 21);
    if (lw.passive_seabed_row < 0) stop_with_error(lw.ctx, 22);
}

}  // namespace

// The order matters. Each sum_ call refills lw.forces, which is written to its own case file and
// then overwritten by the next sum.
void finish_case_files(LoadWork& lw) {
    CaseForceRecord& f = lw.case_forces();
    sum_active_horizontal(lw);
    f[kForceActive] = lw.forces.resultant;
    f[kMomentActive] = lw.forces.moment;
    write_force_file(lw, "DAT_SD", "DAT_SYU?.DAT");

    sum_passive(lw);
    f[kForcePassive] = lw.forces.resultant;
    f[kMomentPassive] = lw.forces.moment;
    write_force_file(lw, "DAT_JD", "DAT_JYU?.DAT");

    sum_active_vertical(lw);
    // The vertical entries start at zero. When BackfillVerticalForce is nonzero, the rows and
    // totals are cleared, so DAT_ET holds an empty file and the record keeps zero.
    f[kForceActiveVertical] = 0.0;
    f[kMomentActiveVertical] = 0.0;
    if (lw.custom().BackfillVerticalForce == 0) {
        f[kForceActiveVertical] = lw.forces.resultant;
        f[kMomentActiveVertical] = lw.forces.moment;
    } else {
        lw.forces = ForceRowFile{};
        lw.work.totals.resultant = 0.0;
        lw.work.totals.moment = 0.0;
    }
    write_force_file(lw, "DAT_ET", "DAT_ENT?.DAT");

    finish_case_totals(lw);
    f[kForceOtherHorizontal] = lw.work.totals.horizontal_total;
    f[kMomentOtherHorizontal] = lw.work.totals.horizontal_moment;
    f[kForceOtherVertical] = lw.work.totals.vertical_total;
    f[kMomentOtherVertical] = lw.work.totals.vertical_moment;

    // The seabed rows and counts are copied into work before encoding, so DAT_PR carries them.
    lw.work.active_seabed_row = lw.active_seabed_row;
    lw.work.passive_seabed_row = lw.passive_seabed_row;
    lw.work.active_row_count = lw.active_count;
    lw.work.passive_row_count = lw.passive_count;
    write_case_file(lw, "DAT_PR", encode_case_work_data(lw.work), "DAT_PRN.DAT");
}

void prepare_soil_profile(LoadWork& lw) {
    check_layer_order(lw);
    setup_layers_land(lw);
    setup_layers_sea(lw);
    find_improved_body_extent(lw);
    check_layer_cohesion(lw);

    const double active_sb = lw.active_seabed_level();
    const double passive_sb = lw.passive_seabed_level();
    find_layer_boundaries_land(lw, active_sb, 2);
    find_layer_boundaries_land(lw, active_sb - 10.0, 3);
    // The seabed row is looked up after the boundaries at the seabed and 10 below have been
    // inserted, so it indexes the table that contains them.
    lw.active_seabed_row = layer_index_at_level_land(lw, active_sb);
    find_layer_boundaries_sea(lw, passive_sb, 0);
    find_layer_boundaries_sea(lw, passive_sb - 10.0, 2);
    lw.passive_seabed_row = layer_index_at_level_sea(lw, passive_sb);
    check_seabed_rows(lw);
    clay_cohesion_at_seabed(lw);
}

int compute_case_loads(LoadWork& lw) {
    prepare_soil_profile(lw);

    // Load cases 2 and 3 are computed as seismic, and cases 0 and 1 are not.
    lw.seismic_case = lw.load_case > 1 ? 1 : 0;
    clear_seismic_layers(lw);
    prepare_seismic_layers(lw);
    compute_active_pressure(lw);
    compute_passive_pressure(lw);
    append_earth_pressure(lw);

    finish_case_files(lw);

    // Every case overwrites these fields, so the result keeps the tables of the last studied case.
    lw.result.ActiveRowCount = lw.active_count;
    lw.result.PassiveRowCount = lw.passive_count;
    lw.result.ActiveLayerTable = lw.active_table;
    lw.result.PassiveLayerTable = lw.passive_table;
    lw.result.ResultTail[kTailBodyWidth] = lw.body_width;
    return 0;
}

void write_result_file_load(LoadWork& lw) {
    int error = 0;
    if (!write_result_file(lw.ctx.file("CAL_ANS.DAT"), lw.result, ResultStage::kLoadwork, &error)) {
        lw.ctx.stop_not_written("(ERROR)-計算結果ファイル(CAL_ANS.DAT)が作成できません.",
                                "CAL_ANS.DAT", error);
    }
    if (!write_file(lw.ctx.file("CAL_ANS.TXT"), result_listing_text(lw.result), &error)) {
        lw.ctx.stop_not_written("(ERROR)-計算結果ファイル(CAL_ANS.TXT)が作成できません.",
                                "CAL_ANS.TXT", error);
    }
}

void loadwork_main_work(WorkContext& ctx) {
    read_condition_files(ctx);
    read_block_file(ctx);
    auto lw = std::make_unique<LoadWork>(ctx);
    read_result_file_load(*lw);
    require_improved_levels(ctx);
    ctx.stamp_date_time();

    // With no case computed the appended block holds the input counts and empty tables; a side
    // without action points (-1) holds no row.
    for (int side = 0; side < 2; ++side) {
        const int n = layer_count(ctx.cond, side, kFirstCopy);
        // Only the upper bound is checked here; a negative count is raised to 0 below.
        if (n > 14) {
            ctx.stop(format(
                "(ERROR)-土層数 (%d) が正しくありません.\n\n1 から 14 の範囲で入力して下さい.", n));
        }
    }
    lw->result.ActiveRowCount = std::max(layer_count(ctx.cond, 0, kFirstCopy), 0);
    lw->result.PassiveRowCount = std::max(layer_count(ctx.cond, 1, kFirstCopy), 0);
    lw->result.ActiveLayerTable.fill(WorkLayerRow{});
    lw->result.PassiveLayerTable.fill(WorkLayerRow{});

    errno = 0;
    // The file is truncated once and stays open across all cases, and every computed case appends
    // one record to it.
    lw->earth_pressure_file.open(ctx.file("DAT_ANS.DAT"), std::ios::binary | std::ios::trunc);
    if (!lw->earth_pressure_file) {
        ctx.stop_not_written("(ERROR)-土圧計算結果ファイル(DAT_ANS.DAT)がオープンできません.",
                             "DAT_ANS.DAT", errno ? errno : EIO);
    }
    // Walks 4 tides by 4 load cases and skips pairs that are not studied; tide 1 with case 2, for
    // example, is computed as seismic.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(ctx.cond, t, c)) continue;
            lw->tide = t;
            lw->load_case = c;
            reset_case_indices(*lw);
            clear_case_arrays(*lw);
            compute_case_loads(*lw);
            assemble_input_forces(*lw);
        }
    }
    // Closing can flush pending bytes and fail. The stream is already closed by then, so
    // discard_earth_pressure_file would do nothing, and the file is removed directly instead.
    errno = 0;
    lw->earth_pressure_file.close();
    if (!lw->earth_pressure_file) {
        const int error = errno ? errno : EIO;
        remove_earth_pressure_file(ctx);
        ctx.stop_not_written("(ERROR)-土圧計算結果ファイル(DAT_ANS.DAT)に書き込めません.",
                             "DAT_ANS.DAT", error);
    }
    // Set again after the loop so the width is written even when no case was computed.
    lw->result.ResultTail[kTailBodyWidth] = lw->body_width;
    write_result_file_load(*lw);
    // Block and tangent-circle improvements get the single summary; every other type gets the
    // split one.
    if (ctx.cond.ImprovementType == kImprovementBlock ||
        ctx.cond.ImprovementType == kImprovementTangentCircle) {
        write_load_summary(*lw);
    } else {
        write_load_summary_split(*lw);
    }
}

}  // namespace kostra
