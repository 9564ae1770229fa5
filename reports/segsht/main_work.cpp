// SEGSHT's skeleton: the print data and the two drawing-file writers.
#include <cmath>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"
#include "reports/segsht/segsht.h"
#include "workcommon/print_header.h"

namespace kostra {

namespace {

constexpr const char* kPrintDataName = "DBBLOCKZ.PDT";

// Text height and circle size of every drawing, then the fit shared by all of them.
void fit_drawing(SegSheet& s, SectionFigure& fig) {
    fig.map.TextHeight = 70;
    fig.map.CircleSize = 50;
    compute_drawing_extents(fig.map, s.cond(), s.ctx.blocks);
    compute_drawing_scale(fig.map);
    scan_block_elevations(fig.map, s.ctx.blocks);
}

void draw_dimension_chains(SegSheet& s, SectionFigure& fig) {
    draw_dimension_chain(s, fig, 0);
    draw_dimension_chain(s, fig, 1);
}

}  // namespace

int write_division_drawing(SegSheet& s, PrintDataWriter& pdt, int mode) {
    const std::string name = mode == 0 ? "M_BLKDV.PZK" : format("M_FRKDV%1d.PZK", s.tide);
    pdt.drawing_page(name);
    SectionFigure fig(s.cond(), s.ctx.blocks, name);
    write_drawing_head(fig, to_cp932(mode == 0 ? "《 ブ ロ ッ ク 分 割 図 》"
                                               : "《 ブ ロ ッ ク 浮 力 部 分  分 割 図 》"));
    fit_drawing(s, fig);
    draw_water_levels(fig);
    draw_block_outlines(s, fig, 1);
    draw_division_lines(s, fig, mode);
    draw_dimension_chains(s, fig);
    draw_level_labels(s, fig, 0);
    require_saved(s.ctx, fig.out, name);
    return 0;
}

int write_shear_division_drawing(SegSheet& s, PrintDataWriter& pdt) {
    const std::string name = format("M_FRKD%1d%1d.PZK", s.tide, s.load_case);
    pdt.drawing_page(name);
    SectionFigure fig(s.cond(), s.ctx.blocks, name);
    static const char* const kTideTexts[4] = {"H.W.L", "L.W.L", "H.H.W.L", "潮 位"};
    const std::string tide_text = to_cp932(kTideTexts[s.tide]) + "  " +
                                  (std::signbit(s.water_level()) ? "" : "+") +
                                  input_figure(s.water_level(), 1, 3) + "m";
    const char* title = s.load_case > 1 ? "《 せ ん 断 の 検 討 (地 震 時)  分 割 図 》"
                                        : "《 せ ん 断 の 検 討 (常 時)  分 割 図 》";
    write_drawing_head(fig, to_cp932(title) + tide_text);
    fit_drawing(s, fig);
    draw_water_levels(fig);
    draw_block_outlines(s, fig, 2);
    draw_shear_division(s, fig);
    draw_dimension_chains(s, fig);
    draw_level_labels(s, fig, 2);
    require_saved(s.ctx, fig.out, name);
    return 0;
}

void segsht_main_work(WorkContext& ctx) {
    read_condition_files(ctx);
    read_block_file(ctx);
    check_block_indexes(ctx);
    ctx.stamp_date_time();

    SegSheet s(ctx);
    PrintDataWriter pdt;
    pdt.title(to_cp932("ブロック分割図、浮力部分分割図"));
    write_print_header_line(pdt, ctx.cond);
    // The block division is drawn with tide level 0 as its water level, studied or not.
    s.tide = 0;
    write_division_drawing(s, pdt, 0);
    for (int t = 0; t < 4; ++t) {
        if (ctx.cond.TideSkip[t] != 0) continue;
        s.tide = t;
        write_division_drawing(s, pdt, 1);
    }
    // A pair is drawn where it is studied: its tide level and its load case both switched on.
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (!studied(ctx.cond, t, c)) continue;
            s.tide = t;
            s.load_case = c;
            write_shear_division_drawing(s, pdt);
        }
    }
    require_saved(ctx, pdt, kPrintDataName);
}

}  // namespace kostra
