// FIGSHT's skeleton, the figure's fit and its structure outlines and level column.
#include <algorithm>

#include "common/cp932.h"
#include "reports/figsht/figsht.h"
#include "workcommon/print_header.h"

namespace kostra {

namespace {

// Reads the condition and block files, then writes one print-data file naming a single drawing
// page, and that drawing. The figure is fitted to the blocks and all tide levels, then scaled,
// then given the level column, both soil columns and the block outlines. The drawing is saved
// before the print data, and a failure to save either one stops the run.
constexpr const char* kPrintDataName = "DB0000JZ.PDT";
constexpr const char* kFigureName = "JY_KJKZ.PZK";

}  // namespace

void compute_figure_extents(PlotMapping& map, const ConditionInput& cond,
                            const BlockInput& blocks) {
    map.reset_extents();
    add_block_extents(map, blocks);
    // A point-list body widens the figure without being drawn.
    for (const InputBlock& b : blocks.InputBlocks) {
        if (b.BlockType != kBlockPointList) continue;
        // Clamping keeps a negative or too large ShapeCount inside the point arrays; with a count
        // of 1, ShapeX[1] is never read.
        const int n = std::clamp<int>(b.ShapeCount, 0, kPointListValues);
        for (int j = 0; j < n; ++j) {
            map.widen_x(b.ShapeX[j]);
            map.widen_y(b.ShapeY[j]);
        }
    }
    // All four tide levels widen y, whether studied or skipped.
    for (double level : cond.TideLevelValue) map.widen_y(level);
    map.settle_extents();
}

void draw_structure_outlines(SectionFigure& fig) {
    draw_block_outlines(fig);
}

void draw_figure_water_levels(SectionFigure& fig) {
    draw_water_levels(fig, {.with_bottom = false, .leader_offset = 0});
}

int write_conditions_figure(const WorkContext& ctx, PrintDataWriter& pdt) {
    pdt.drawing_page(kFigureName);
    SectionFigure fig(ctx.cond, ctx.blocks, kFigureName);
    write_drawing_head(fig, to_cp932("《 検 討 条 件 図 》"));
    // The soil columns place their texts by this height: sea-side level texts sit 70 / 2 = 35
    // before the column's far end.
    fig.map.TextHeight = 70;
    fig.map.CircleSize = 50;
    compute_figure_extents(fig.map, ctx.cond, ctx.blocks);
    compute_figure_scale(fig.map);
    scan_block_elevations(fig.map, ctx.blocks);
    draw_figure_water_levels(fig);
    draw_sea_side_layers(fig);
    draw_harbour_side_layers(fig);
    draw_structure_outlines(fig);
    require_saved(ctx, fig.out, kFigureName);
    return 0;
}

void figsht_main_work(WorkContext& ctx) {
    read_condition_files(ctx);
    read_block_file(ctx);
    check_block_indexes(ctx);
    ctx.stamp_date_time();
    PrintDataWriter pdt;
    pdt.title(to_cp932("検討条件図") + std::string(22, ' '));
    write_print_header_line(pdt, ctx.cond);
    write_conditions_figure(ctx, pdt);
    require_saved(ctx, pdt, kPrintDataName);
}

}  // namespace kostra
