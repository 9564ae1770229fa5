#pragma once
// SEGSHT: the block division diagrams. DBBLOCKZ.PDT lists one drawing page per drawing file:
// the division of all polygon blocks (M_BLKDV.PZK), the division of their parts below each
// studied tide level (M_FRKDV<t>.PZK) and the division of the shear study for each studied pair
// of tide level and load case (M_FRKD<t><c>.PZK).
#include <optional>

#include "common/print_data.h"
#include "reports/common/section_figure.h"
#include "workcommon/frame.h"

namespace kostra {

// The program's run state: the inputs and the drawing's tide level and load case.
struct SegSheet {
    explicit SegSheet(WorkContext& c) : ctx(c) {}
    WorkContext& ctx;
    int tide = 0;       // its level is the water level of the drawing
    int load_case = 0;  // the shear drawings' load case

    const ConditionInput& cond() const { return ctx.cond; }
    double water_level() const { return ctx.cond.TideLevelValue[tide]; }
    // +1 when the load spreads toward larger X (load cases 0 and 2), else -1.
    int spread_sign() const { return load_case == 0 || load_case == 2 ? 1 : -1; }
};

// Where the load-dispersion line from the superstructure's check point meets the top of the
// improved body, located as the shear check locates its band: a level top (and the wall type's
// top) by workcommon/level_band.h, a sloping one by the crossing of workcommon/improved_top.h.
struct DispersionCut {
    double x0 = 0, y0 = 0;  // check point
    double ex = 0, ey = 0;  // the crossing E; ex is the cut X, xE
    // With a band: its width d as the shear page gives it, the cut standing d from the toe-side
    // edge (edge) on the shear plane.
    std::optional<double> band;
    double edge = 0;
};

// The cut of the current pair; empty without an improved-soil layer. Without a band a sloping
// top's cut stands at its toe-side corner, a level top's where the spread line meets its level.
std::optional<DispersionCut> find_dispersion_cut(const SegSheet& s);

// Program entry (main.cpp).
void segsht_main_work(WorkContext& ctx);

// Drawing files: mode 0 the block division, 1 the buoyancy part of the current tide level.
int write_division_drawing(SegSheet& s, PrintDataWriter& pdt, int mode);
int write_shear_division_drawing(SegSheet& s, PrintDataWriter& pdt);

// Drawing steps. Outlines: mode 1 division drawings, 2 the shear drawing (adds the dispersion
// line). Division lines: mode 0 whole blocks, 1 the parts below the water level.
int draw_block_outlines(SegSheet& s, SectionFigure& fig, int mode);
int draw_division_lines(SegSheet& s, SectionFigure& fig, int mode);
// -1 when no cut exists (nothing drawn).
int draw_shear_division(SegSheet& s, SectionFigure& fig);
// Mode 0 division drawings, 2 the shear drawing (adds the levels of the cut).
int draw_level_labels(SegSheet& s, SectionFigure& fig, int mode);
// List 0 above the structure, 1 below; -1 when the list has fewer than two points.
int draw_dimension_chain(SegSheet& s, SectionFigure& fig, int list);

}  // namespace kostra
