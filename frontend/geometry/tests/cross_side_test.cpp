// Bodies built and labelled here, written as the calculation pair, read back by the console
// reader and weighed by SEGWORK: the outline the front end derives and the figures the weight
// program works out from the same dimensions must describe the same section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "frontend/data/design_files.h"
#include "frontend/geometry/block_outline.h"
#include "geometry_fixture.h"
#include "segwork/segwork.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::geometry {
namespace {

using namespace testdata;
namespace fs = std::filesystem;

const fs::path kSource = KOSTRA_SOURCE_DIR;

std::unique_ptr<DesignData> example(const std::string& name) {
    auto d = fresh_design();
    const auto st = design::ReadDesignFiles(*d, kSource / "examples" / name);
    EXPECT_TRUE(st.ok()) << st.message;
    return d;
}

// A work folder holding the design as the calculation pair beside the installation data.
struct WorkFolder {
    kostra::testing::TempFolder dir;

    explicit WorkFolder(DesignData& d) {
        d.WorkDir = dir.path().string();
        const auto st = design::WriteDesignFiles(d, "CAL", 1);
        EXPECT_TRUE(st.ok()) << st.message;
        for (const char* f : {"VUZ_DAT.CST", "sj_keisu"})
            fs::copy_file(kSource / "data" / f, dir / f);
    }

    kostra::BlockInput read_blocks() {
        kostra::BlockInput blocks;
        const auto r = kostra::testing::run_in(dir.path(), [&](kostra::WorkContext& ctx) {
            kostra::read_condition_files(ctx);
            kostra::read_block_file(ctx);
            blocks = ctx.blocks;
        });
        EXPECT_EQ(r.exit_code, 0) << r.boxes;
        return blocks;
    }

    void run_segwork() {
        const auto r = kostra::testing::run_in(dir.path(), kostra::segwork_main_work);
        ASSERT_EQ(r.exit_code, 0) << r.boxes;
    }

    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        std::istringstream in(cp932_to_utf8(read_file(dir / name).value_or("")));
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            out.push_back(l);
        }
        return out;
    }
};

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ',');) out.push_back(f);
    return out;
}

double number(const std::string& field) {
    std::string s = field;
    std::erase(s, '*');
    std::erase(s, '=');
    return std::stod(s);
}

// Signed area and centroid of a closed polygon.
struct Section {
    double area = 0, cx = 0, cy = 0;
};

template <class Xs, class Ys>
Section section_of(const Xs& x, const Ys& y, int n) {
    Section s;
    for (int k = 0; k < n; ++k) {
        const int j = (k + 1) % n;
        const double cross = x[k] * y[j] - x[j] * y[k];
        s.area += cross / 2;
        s.cx += (x[k] + x[j]) * cross;
        s.cy += (y[k] + y[j]) * cross;
    }
    s.cx /= 6 * s.area;
    s.cy /= 6 * s.area;
    return s;
}

// The caisson of the block-type example replaced by a cellular body of the worked kind 1
// with unequal cells 3.0 and 3.6, 10 m long with one cell of 9.0 along the axis, filled with
// sand 5 m deep from its top.
BlockRecord& cellular_caisson(DesignData& d, int type) {
    BlockRecord& b = set_cell_body(d, 0, type, 1, {3.0, 3.6});
    auto& s = b.Body;
    s.Name = "ケーソン";
    s.WetUnitWeight = 24.5;
    s.SubmergedUnitWeight = 14.4;
    s.SaturatedUnitWeight = 24.5;
    s.PointFlag = 1;
    s.BodyDims[2] = {10, 0.5, 0.4, 0};  // length, end walls, partitions along the axis
    s.CellWidths[1][0] = 9.0;
    s.PartCount = 1;
    s.PartNames[0] = "中詰砂";
    s.PartDims[0][0] = 5;  // depth of the layer
    s.PartDims[1][0] = 20;
    s.PartDims[2][0] = 18;
    s.PartDims[3][0] = 10;
    EXPECT_TRUE(BuildBlockOutline(d, 0));
    SetBlockLabelPoint(d, 0);
    // Its top at -4 leaves a gap below the crown (3 to 5): the example's waves and dynamic
    // water pressures above -4 act on the body's face below its top instead.
    for (auto& tide : d.WaveForces)
        for (auto& w : tide)
            for (int k : {13, 23, 24}) w[k] = std::min(w[k], -4.5);
    return b;
}

// x of the fill layer's rows of cells in a centroid table: the rows after the standard parts'
// subtotal, up to the first haunch row.
std::vector<double> fill_row_xs(const std::vector<std::string>& form) {
    std::vector<double> xs;
    int section = 0;
    for (std::size_t k = 1; k < form.size(); ++k) {
        if (form[k].starts_with("小 計")) ++section;
        if (section != 1 || form[k - 1] != "2,1,1,1,1,1") continue;
        if (form[k].find("ハンチ") != std::string::npos) break;
        xs.push_back(number(fields(form[k]).at(2)));
    }
    return xs;
}

// Builder's cell middles: the left face of cell k is point 12 + per * k, its right face the
// point `right` after it.
std::vector<double> cell_middles(const design::BodySection& s, int per, int right) {
    std::vector<double> m;
    for (int k = 0; k < s.PointCount; ++k) {
        const int q = s.ShapeCount + per * k;
        m.push_back((s.ShapeX[q] + s.ShapeX[q + right]) / 2);
    }
    return m;
}

// The cells of the worked body have their middles at 3.5 and 7.2; SEGWORK's fill rows of slot 0
// must stand there.
void expect_fill_rows_in_cells(const WorkFolder& work, const design::BodySection& s, int per,
                               int right) {
    const std::vector<double> middles = cell_middles(s, per, right);
    ASSERT_EQ(middles.size(), 2u);
    EXPECT_NEAR(middles[0], 3.5, 1e-12);
    EXPECT_NEAR(middles[1], 7.2, 1e-12);
    const std::vector<double> rows = fill_row_xs(work.lines("BLVM_000.PFM"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0], middles[0], 0.0005);
    EXPECT_NEAR(rows[1], middles[1], 0.0005);
}

double as_float(double v) {
    return static_cast<double>(static_cast<float>(v));
}

// Type 2: buoyancy with both tide levels (1.5 and 0) above the top at -4:
//   body 8 x 6 x 10.1 = 484.8 at (5.5, -7), footings 2 x 1.5 x 0.8 x 10.1 = 24.24 at y -9.6,
//   footing haunches 2 x 0.3 x 0.3 / 2 x 10.1 = 0.909 at y -9.2 + 0.1 = -9.1;
//   total 509.949 = 10.1 x 50.49, the outline's area; y = (-3393.6 - 232.704 - 8.2719)
//   / 509.949 = -7.127. Cells from x 1.5 + 0.5 = 2.0: middles 2.0 + 1.5 = 3.5 and
//   2.0 + 3.0 + 0.4 + 1.8 = 7.2.
TEST(CrossSide, CellBodyWithSlabAsTheConsoleReadsAndWeighsIt) {
    auto d = example("block_type");
    const BlockRecord& b = cellular_caisson(*d, 2);
    WorkFolder work(*d);
    const kostra::BlockInput in = work.read_blocks();
    const kostra::InputBlock& r = in.InputBlocks[0];
    EXPECT_EQ(r.BlockType, 2);
    EXPECT_EQ(r.ShapeCount, 12);
    EXPECT_EQ(r.ShapeTail, 36);
    for (int k = 0; k < 36; ++k) {
        EXPECT_EQ(r.ShapeX[k], as_float(b.Body.ShapeX[k])) << k;
        EXPECT_EQ(r.ShapeY[k], as_float(b.Body.ShapeY[k])) << k;
    }
    EXPECT_EQ(r.LabelX, 5.5);
    EXPECT_EQ(r.LabelY, -7);

    work.run_segwork();
    const Section outline = section_of(b.Body.ShapeX, b.Body.ShapeY, b.Body.ShapeCount);
    EXPECT_NEAR(outline.area, -50.49, 1e-9);
    const auto buoyancy = work.lines("FRVVV000.PFM");
    ASSERT_FALSE(buoyancy.empty());
    const auto total = fields(buoyancy.at(buoyancy.size() - 2));
    ASSERT_EQ(total.at(0), "計");
    EXPECT_NEAR(number(total.at(1)), 509.949, 1e-9);
    EXPECT_NEAR(number(total.at(1)), -10.1 * outline.area, 1e-9);
    EXPECT_NEAR(number(total.at(2)), 5.5, 1e-9);
    EXPECT_NEAR(number(total.at(3)), -7.127, 1e-9);
    EXPECT_NEAR(number(total.at(2)), outline.cx, 0.0005);
    EXPECT_NEAR(number(total.at(3)), outline.cy, 0.0005);

    expect_fill_rows_in_cells(work, b.Body, 6, 5);
}

TEST(CrossSide, CellBodyWithoutSlabHasItsFillRowsInTheBuildersCells) {
    auto d = example("block_type");
    const BlockRecord& b = cellular_caisson(*d, 3);
    WorkFolder work(*d);
    const kostra::InputBlock r = work.read_blocks().InputBlocks[0];
    EXPECT_EQ(r.ShapeCount, 12);
    EXPECT_EQ(r.ShapeTail, 28);
    work.run_segwork();
    expect_fill_rows_in_cells(work, b.Body, 4, 2);
}

// A value of a block's page in the weight print data: the line `field` after the page head
// naming the block and the pass.
double page_value(const std::vector<std::string>& pdt, const std::string& name,
                  const std::string& pass, const std::string& field) {
    for (std::size_t k = 0; k + 1 < pdt.size(); ++k) {
        if (pdt[k] != "00  《" + name + "》 " || pdt[k + 1] != "01  " + pass) continue;
        for (std::size_t j = k + 2; j < pdt.size(); ++j)
            if (pdt[j].starts_with(field)) return number(pdt[j].substr(field.size()));
    }
    ADD_FAILURE() << name << " " << pass << " " << field;
    return 0;
}

// Beside the caisson of the block-type example, under water: a four-corner block leaning to the
// right (x0 22, y0 -9, W 3, H 2, slope 0.5), a point-group block mirrored from a trapezoid
// library shape, and the two point-list bodies.
//   Four-corner: 138 kN in 3 x 2 x 1 m with 6 m3 displaced: γt = 138 / 6 = 23,
//   γ' = (138 - 10.1 x 6) / 6 = 12.9; buoyancy = round(6 x (23 - 12.9)) = 60.6, the outline's
//   area 6 times the difference.
//   Trapezoid (0, 0), (1, 3), (4, 3), (4, 0): rectangle 9 at (2.5, 1.5) and triangle 1.5 at
//   (2/3, 1): area 10.5, centroid (23.5 / 10.5, 15 / 10.5) = (2.238095, 1.428571); mirrored
//   within 4 at (30, -9): x = 30 + 4 - 2.238095 = 31.762, y = -7.571.
TEST(CrossSide, FourCornerPointGroupAndPointListBlocks) {
    auto d = example("block_type");
    BlockRecord& corner = set_corner_block(*d, 4, {22, -9}, 3, 2, 0.5);
    corner.Corner.Name = "方塊";
    corner.Corner.Weight = 138;
    corner.Corner.BoxLength = 1;
    corner.Corner.AuxValue = 6;
    corner.Corner.CentroidX = 24;
    corner.Corner.CentroidY = -8;

    set_shape(*d, 0, 4, {{0, 0}, {1, 3}, {4, 3}, {4, 0}});
    d->PointGroups[0].GroupValues = {4, 1, 3, 23.5 / 10.5, 15 / 10.5, 10.5};
    BlockRecord& group = set_group_block(*d, 5, 0, {30, -9}, 4, 1);
    group.Group.Name = "異形ブロック";
    group.Group.WetUnitWeight = 23;
    group.Group.CentroidX = 32;
    group.Group.CentroidY = -7.5;

    set_point_list(*d, 6, 3, {40, -10}, {10, 2, 3, 0}, {8, 1, 2, 0}, {0.5, 0});
    set_point_list(*d, 7, 1, {50, -10}, {10, 2, 1.5, 1}, {6, 1.2, 2, 2}, {0.5, 0.4});
    for (int slot = 4; slot < 8; ++slot) {
        d->Blocks[slot].PointList.Name = "点列";
        d->BlockOrder[slot] = static_cast<Int>(slot);
        ASSERT_TRUE(BuildBlockOutline(*d, slot)) << slot;
        SetBlockLabelPoint(*d, slot);
    }
    WorkFolder work(*d);
    const kostra::BlockInput in = work.read_blocks();
    for (int slot : {6, 7}) {
        SCOPED_TRACE(slot);
        const auto& s = d->Blocks[slot].PointList;
        const kostra::InputBlock& r = in.InputBlocks[slot];
        EXPECT_EQ(r.SubKind, s.SubKind);
        EXPECT_EQ(r.ShapeCount, s.ShapeCount);
        EXPECT_EQ(r.ShapeTail, s.ShapeTail);
        for (int k = 0; k < design::kDesignListShapeValues; ++k) {
            EXPECT_NEAR(r.ShapeX[k], s.ShapeX[k], 1e-12) << k;
            EXPECT_NEAR(r.ShapeY[k], s.ShapeY[k], 1e-12) << k;
        }
    }
    EXPECT_EQ(in.InputBlocks[6].ShapeCount, 9);
    EXPECT_EQ(in.InputBlocks[7].ShapeTail, 12);

    work.run_segwork();
    const auto pdt = work.lines("DB000BLK.PDT");
    const Section box = section_of(corner.Corner.CornerX, corner.Corner.CornerY, 4);
    EXPECT_NEAR(box.area, -6, 1e-12);
    const double buoyancy = page_value(pdt, "方塊", "γ-γ'", "05  ");
    EXPECT_NEAR(buoyancy, 60.6, 1e-9);
    EXPECT_NEAR(buoyancy, std::round(-box.area * (23 - 12.9) * 1000) / 1000, 1e-9);

    const Section placed = section_of(group.Group.CornerX, group.Group.CornerY, 4);
    EXPECT_NEAR(placed.area, -10.5, 1e-12);
    const auto form = work.lines("BKST_005.PFM");
    ASSERT_GE(form.size(), 2u);
    const auto row = fields(form.at(form.size() - 2));
    ASSERT_EQ(row.at(0), "");
    EXPECT_NEAR(number(row.at(2)), 31.762, 1e-9);
    EXPECT_NEAR(number(row.at(2)), placed.cx, 0.0005);
    EXPECT_NEAR(number(row.at(3)), placed.cy, 0.0005);
}

// The tangent-circle example with clayey backfill: its sloped upper layer (sea side -11,
// harbour side -10, over the lower layer's top at -16) written with origin Y 0 and again with
// origin Y -2 and every level 2 m higher weighs the same and gets the same adhesion tables.
TEST(CrossSide, SlopedLayerRelativeToItsOriginWeighsTheSame) {
    std::vector<std::pair<std::string, std::string>> outputs[2];
    for (int shifted = 0; shifted < 2; ++shifted) {
        auto d = example("tangent_circle");
        for (auto& side : d->SoilRows)
            for (int row = 0; row < 2; ++row) {
                side[row].Kind = 1;
                side[row].Cohesion = 20;
                side[row].CohesionGrad = 2;
            }
        int slot = -1;
        for (int i = 0; i < design::kDesignBlockSlots; ++i)
            if (d->Blocks[i].BlockType == 6) slot = i;
        ASSERT_GE(slot, 0);
        auto& o = d->Blocks[slot].Outline;
        ASSERT_EQ(o.OriginY, 0);
        ASSERT_EQ(o.OutlineY[0], -11);
        if (shifted) {
            o.OriginY = -2;
            for (int k = 0; k < o.PointCount; ++k) o.OutlineY[k] += 2;
        }
        WorkFolder work(*d);
        work.run_segwork();
        for (const auto& e : fs::directory_iterator(work.dir.path())) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("VELQ")) continue;
            outputs[shifted].emplace_back(name, read_file(e.path()).value_or(""));
        }
        const auto table = work.lines("M_FTYA_D.PFM");
        ASSERT_GT(table.size(), 3u);
        // Sea side: two rows each for the sloped layer from -11 and the level one from -16.
        EXPECT_EQ(table[1], "8,6,0,1");
    }
    std::sort(outputs[0].begin(), outputs[0].end());
    std::sort(outputs[1].begin(), outputs[1].end());
    ASSERT_EQ(outputs[0].size(), outputs[1].size());
    for (std::size_t k = 0; k < outputs[0].size(); ++k) {
        EXPECT_EQ(outputs[0][k].first, outputs[1][k].first);
        EXPECT_TRUE(outputs[0][k].second == outputs[1][k].second) << outputs[0][k].first;
    }
}

}  // namespace
}  // namespace kostra::geometry
