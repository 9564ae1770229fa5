#pragma once
// FIGSHT: the study-conditions figure. DB0000JZ.PDT places one drawing page, JY_KJKZ.PZK: the
// section of all blocks, the studied water levels and the top of the structure, and the backfill
// soil columns of the sea side and the harbour side with their layer data.
#include "common/print_data.h"
#include "reports/common/section_figure.h"
#include "workcommon/frame.h"

namespace kostra {

// Program entry (main.cpp).
void figsht_main_work(WorkContext& ctx);

int write_conditions_figure(const WorkContext& ctx, PrintDataWriter& pdt);

// The figure's extents: the blocks' (type 5 included, its points absolute) and all four tide
// levels, studied or not.
void compute_figure_extents(PlotMapping& map, const ConditionInput& cond, const BlockInput& blocks);

// The outlines and letters of every block slot; no load-dispersion line.
void draw_structure_outlines(SectionFigure& fig);
// The level column without the structure's bottom, leaders from the origin's y.
void draw_figure_water_levels(SectionFigure& fig);
// The soil columns: each layer's top boundary with its level and, between it and the next
// boundary, its unit weights and strength; the structure's bottom closes the column.
void draw_sea_side_layers(SectionFigure& fig);
void draw_harbour_side_layers(SectionFigure& fig);

}  // namespace kostra
