#pragma once
// What the block division diagrams and the study-conditions figure share: the drawing being
// written with its mapping and checked records, the outline points of a block slot, the extents
// and the elevation scan, the drawing head, the numbered circle, the water-level mark, the block
// outlines with their letters, and the level column.
#include <string>
#include <string_view>

#include "common/print_data.h"
#include "reports/common/plot_mapping.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/frame.h"
#include "workcommon/outline_cut.h"

namespace kostra {

// One section drawing: the inputs it shows, its mapping and its records. Every record that
// needs a mapped point is written only when the point can be cut to plot units.
class SectionFigure {
  public:
    SectionFigure(const ConditionInput& cond, const BlockInput& blocks, std::string_view file_name);

    const ConditionInput& cond;
    const BlockInput& blocks;
    PlotMapping map;
    DrawingWriter out;

    // "L %4d %4d %4d %4d %1d %1d" between plot points.
    void line(int x1, int y1, int x2, int y2, int kind, int pen);
    // A line between plot positions before the cut: when an end cannot be cut the line is
    // clipped to the page frame; a line with no drawable part is left out.
    void segment(PlotPosition a, PlotPosition b, int kind, int pen);
    // A line between world points, cut or clipped as segment() does.
    void world_line(double x1, double y1, double x2, double y2, int kind, int pen);
    // "K %4d %4d %4d %4d   90 2" with the size as height and width, then the text (CP932).
    void text(int x, int y, int size, std::string_view text);
};

// The nine head lines after the name and page size: the page frame, the title strip, the title.
void write_drawing_head(SectionFigure& fig, std::string_view title);

// Outline points of a slot by its BlockType: [first, end). Types 0 and 6: 0 to the vertex count;
// 1 and 7: 10 to 14; 2 and 3: 0 to the part-outline count; 4 and 8: the four corners; others none.
void get_block_point_range(const BlockInput& blocks, int slot, int& first, int& end);
// World point j of the slot (types 2 and 3 rounded to 0.001). Returns false for an emptied point
// of types 0, 1, 6 and 7, which no figure draws or fits.
bool get_block_point(const BlockInput& blocks, int slot, int j, double& x, double& y);

// Widens the extents by the outline points of every used slot (emptied points skipped).
void add_block_extents(PlotMapping& map, const BlockInput& blocks);

// The block division diagrams' extents: the blocks and tide levels 0 to 2, settled.
void compute_drawing_extents(PlotMapping& map, const ConditionInput& cond,
                             const BlockInput& blocks);

// Highest and lowest outline elevation of the used slots (seeds -999.999 and 999.999).
void scan_block_elevations(PlotMapping& map, const BlockInput& blocks);

// "L" from world (x1, y1) to (x2, y2) with the kind and pen 1.
void plot_line(SectionFigure& fig, double x1, double y1, double x2, double y2, int kind);

// The number n at the world point, centred on it, in a circle unless no_circle is set.
void draw_numbered_circle(SectionFigure& fig, double x, double y, int n, bool no_circle);

// The water-level mark at plot point (a, b) on the water line: a triangle above the line and
// three bars of 150, 100 and 50 below it.
void draw_water_level_mark(SectionFigure& fig, int a, int b);

// Outlines of every used slot by its type (kind 0, pen 3, inner lines kind 1), the short-wall
// lines of the wall type in the first type-7 slot, and every slot's letter at its label point.
void draw_block_outlines(SectionFigure& fig);

// The level column beside the structure: the studied tide levels and the structure's top (and
// bottom) elevation, sorted from the top, with leaders from plot y leader_start.
struct LevelColumnStyle {
    bool with_bottom = true;
    int leader_offset = 100;  // leader start = origin y + offset
};
void draw_water_levels(SectionFigure& fig, const LevelColumnStyle& style = {});

// The slot's outline points in world coordinates (get_block_point over its range), emptied
// points left out.
OutlinePoints outline_points(const BlockInput& blocks, int slot);

// Stops with an "error" box naming the file, its path and the reason (error) of the failed write.
[[noreturn]] void stop_not_saved(const WorkContext& ctx, std::string_view file_name, int error);
// Writes the file of the work folder through writer.save; stops as stop_not_saved when it fails.
template <class Writer>
void require_saved(const WorkContext& ctx, const Writer& writer, std::string_view file_name) {
    int error = 0;
    if (!writer.save(ctx.file(file_name), &error)) stop_not_saved(ctx, file_name, error);
}

// round_to_unit(v, 0.001, 0) for drawing figures; a value that is not finite stays as it is
// (and is then not drawn).
double round_figure(double v);

// Stops with an "error" box naming VELQBLK.CAL and the slot when the part lines of a type-2 or
// type-3 body or the lines of a point group name points beyond their table.
void check_block_indexes(const WorkContext& ctx);

}  // namespace kostra
