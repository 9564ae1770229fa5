#pragma once
// SEGWORK: weights, buoyancy and seismic inertia of the wall-body blocks, the side-face adhesion
// of the clayey backfill, and the result file CAL_ANS.DAT that the rest of the chain extends.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "workcommon/frame.h"
#include "workcommon/result_file.h"
#include "workcommon/rounding.h"

namespace kostra {

// 0 weight pass, 1 buoyancy pass.
enum BlockPass : int { kWeightPass = 0, kBuoyancyPass = 1 };

// Force and line of action of one block in one pass (kN/m, or kN for a whole cellular body).
struct BlockWeightRecord {
    double force = 0;
    double centroid_x = 0;
    double centroid_y = 0;
    double moment_x = 0;
    double moment_y = 0;
    double volume = 0;  // whole body of type 2 or 3
};

struct WallShare {
    double force = 0;
    double centroid_x = 0;
    double centroid_y = 0;
    double moment_x = 0;
    double moment_y = 0;
};

// A wall-type improved layer split into its improved and unimproved shares.
struct WallLayerSplit {
    WallShare improved;
    WallShare unimproved;
};

// Case totals summed by the force tables from the printed values.
struct CaseTotals {
    double W = 0, Wx = 0, W2 = 0, W2x = 0;
    double B = 0, Bx = 0, B2 = 0, B2x = 0;
    double H = 0, Hy = 0, H2 = 0, H2y = 0;
};

// One piece of a divided outline with its water mark.
struct BlockPiece {
    double cx = 0;
    double cy = 0;
    double base = 0;
    double height = 0;
    int kind = 4;  // 3 right triangle, 4 rectangle
    bool below_water = false;
};

// A text file of the print data, collected in memory and written whole.
class OutputFile {
  public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void line(std::string_view text) { w_.line(text); }
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    const std::string& content() const { return w_.content(); }
    // Writes the file into the work folder; stops with an "error" box naming it on failure.
    void close(const WorkContext& ctx) const;

  private:
    std::string name_;
    TextWriter w_;
};

class TableFormWriter;
// Writes a generated table form into the work folder; stops with an "error" box naming it on
// failure, as OutputFile::close does.
void close_table_form(const WorkContext& ctx, const std::string& name, const TableFormWriter& form);

// The program's run state: everything lives here, nothing in globals.
struct SegWork {
    explicit SegWork(WorkContext& context) : ctx(context) {}
    WorkContext& ctx;
    int t = 0;                              // current TideLevel
    int c = 0;                              // current LoadCase
    std::array<std::string, 4> tide_names;  // CP932
    std::array<std::string, 4> case_names;  // CP932
    CaseTotals totals;
    std::array<std::array<BlockWeightRecord, 2>, kBlockSlots> records{};
    std::array<std::array<WallLayerSplit, 2>, kBlockSlots> splits{};
    double wall_reference_level = 0;
    bool any_case = false;
    ResultFile result;

    const ConditionInput& cond() const { return ctx.cond; }
    InputBlock& block(int i) { return ctx.blocks.InputBlocks[i]; }
    double water_level() const { return ctx.cond.TideLevelValue[t]; }
    // Stops with an "error" box naming the block when a divisor is zero.
    void require_divisor(double divisor, int i, std::string_view what) const;
    // The wall type's long- and short-wall shares; stops naming the block when Ll + Ls is 0.
    void require_wall_shares(int i, double& rl, double& rs) const;
};

// Program entry (main.cpp).
void segwork_main_work(WorkContext& ctx);

// Driver.
void compute_case_wall_forces(SegWork& s);
void set_wall_reference_level(SegWork& s);
void write_print_header(SegWork& s, OutputFile& pdt);

// Weight and buoyancy passes.
int compute_block_weights(SegWork& s, OutputFile& pdt);
int compute_block_buoyancy(SegWork& s, OutputFile& pdt);

// Block writers.
int write_polygon_block(SegWork& s, int i, const std::vector<BlockPiece>& pieces, int pass,
                        OutputFile& pdt);
int write_rectangle_block(SegWork& s, int i, OutputFile& pdt, int pass);
int write_wall_layer_block(SegWork& s, int i, OutputFile& pdt, int pass);
int write_four_corner_block(SegWork& s, int i, OutputFile& pdt, int pass);
int write_volume_block(SegWork& s, int i, OutputFile& pdt, int pass);
int write_caisson_weight(SegWork& s, int i, OutputFile& pdt);
int write_caisson_buoyancy(SegWork& s, int i, OutputFile& pdt);
int write_open_cell_body(SegWork& s, int i, OutputFile& pdt, int pass);
// The no-buoyancy text form of a block ("FRNI_", "FKST_" or "FRVV_" + tide + slot).
void write_no_buoyancy_form(SegWork& s, int i, const char* prefix, OutputFile& pdt);

// Submerged volume of a type 8 block at depth d from its point group's table; beyond the last
// tabulated depth the volume runs on linearly to the full volume at the full height.
double submerged_group_volume(const PointGroup& g, double depth, double full_height,
                              double full_volume);

// Force tables.
void write_vertical_force_section(SegWork& s, OutputFile& pdt);
void write_horizontal_force_section(SegWork& s, OutputFile& pdt);
void write_buoyancy_force_section(SegWork& s, OutputFile& pdt);

// Side-face adhesion tables M_FTYA_A..D.PFM (k = 0..3).
void write_side_adhesion_table(SegWork& s, int k);
int find_layer_level_index(const SegWork& s, double level, int k);

// CAL_ANS.DAT and CAL_ANS.TXT.
void write_result_file_seg(SegWork& s);

}  // namespace kostra
