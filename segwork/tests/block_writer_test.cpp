// Weights, centroids and buoyancy of the geometric block types, checked by hand.
#include <gtest/gtest.h>

#include "seg_fixture.h"
#include "workcommon/outline_cut.h"

namespace kostra::segtest {
namespace {

// 4 x 3 rectangle, water level 0, γt 18, γsat 20, γ' 10 at several heights.
TEST(RectangleBlock, WeightAndBuoyancyAgainstTheWaterLevel) {
    struct Case {
        const char* where;
        double oy;
        double weight, cy;         // weight pass total and centroid y
        double buoyancy, buoy_cy;  // buoyancy pass
        int pieces;                // weight pass pieces
    };
    const Case cases[] = {
        // wholly above: 4*3*18 = 216 at 1 + 1.5
        {"above", 1.0, 216.0, 2.5, 0.0, 0.0, 1},
        // bottom at the water level: dry, no buoyancy
        {"bottom at water", 0.0, 216.0, 1.5, 0.0, 0.0, 1},
        // across: 4*1*18 = 72 at y 0.5 and 4*2*20 = 160 at y -1.0; centroid (36 - 160) / 232;
        // buoyancy 4*2*(20-10) = 80 at -1.0
        {"across", -2.0, 232.0, -0.534, 80.0, -1.0, 2},
        // top at the water level: upper piece of height 0, lower 4*3*20 = 240 at -1.5
        {"top at water", -3.0, 240.0, -1.5, 120.0, -1.5, 2},
        // wholly below: 240 at -3.5, buoyancy 4*3*10 = 120
        {"below", -5.0, 240.0, -3.5, 120.0, -3.5, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        Design d;
        d.improved_layer();
        d.rectangle(1, "ブロック", 10, k.oy, 4, 3, 18, 10, 20);
        Context c(d);
        OutputFile pdt("DB000BLK.PDT");
        write_rectangle_block(c.s(), 1, pdt, kWeightPass);
        const BlockWeightRecord& w = c.s().records[1][kWeightPass];
        EXPECT_NEAR(w.force, k.weight, 1e-9);
        EXPECT_NEAR(w.centroid_x, 12.0, 1e-9);
        EXPECT_NEAR(w.centroid_y, k.cy, 1e-9);
        EXPECT_EQ(pdt.content().find(format("$R  %d", 2 * k.pieces + 5)), 0u);
        int ret = write_rectangle_block(c.s(), 1, pdt, kBuoyancyPass);
        const BlockWeightRecord& b = c.s().records[1][kBuoyancyPass];
        EXPECT_NEAR(b.force, k.buoyancy, 1e-9);
        if (k.buoyancy == 0) {
            EXPECT_EQ(ret, -1);
            EXPECT_EQ(c.file("FRNI_001.PFM"),
                      "FRNI_001.PFM\r\n2\r\n\r\n《ブロック》 浮力は作用しない\r\n");
        } else {
            EXPECT_NEAR(b.centroid_y, k.buoy_cy, 1e-9);
        }
    }
}

TEST(RectangleBlock, PageLinesOfABlockAcrossTheWater) {
    Design d;
    d.improved_layer();
    d.rectangle(1, "ブロック", 10, -2, 4, 3, 18, 10, 20);
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_rectangle_block(c.s(), 1, pdt, kWeightPass);
    EXPECT_EQ(cp932_to_utf8(pdt.content()),
              "$R  9\r\n$T  \r\n$0  QVX_BK00.PFM\r\n00  《ブロック》 \r\n01   γ   \r\n"
              "$H  QVX_BK03.PFM\r\n01   γ   \r\n"
              "$0  QVX_BK01.PFM\r\n00   1 \r\n02         4.000\r\n03   1.000\r\n04  18.000\r\n"
              "05     72.000 \r\n06    12.000 \r\n07     0.500 \r\n08     864.000 \r\n"
              "09        36.000 \r\n"
              "$0  QVX_BK01.PFM\r\n00   2 \r\n02         4.000\r\n03   2.000\r\n04  20.000\r\n"
              "05    160.000 \r\n06    12.000 \r\n07    -1.000 \r\n08    1920.000 \r\n"
              "09      -160.000 \r\n"
              "$0  QVX_BK02.PFM\r\n00    232.000 \r\n01   12.000 \r\n02   -0.534 \r\n"
              "03    2784.000 \r\n04      -124.000 \r\n$H  \r\n$L  \r\n");
}

// Right triangle (0,-2) (0,2) (4,-2), clockwise, cut at the water level 0:
//   above: triangle (0,0) (0,2) (2,0): area 2, centroid (2/3, 2/3), 2*18 = 36;
//   below: rectangle 2 x 2 at (1,-1): 4*20 = 80; triangle base 2 height 2 at (8/3, -4/3):
//   2*20 = 40.  Total 156; buoyancy 6 m2 * (20-10) = 60.
// Placed at x 150 the crossings lie beyond 100 m and must still be found.
TEST(PolygonBlock, TriangleCutAtTheWaterLevelAnywhereAlongTheSection) {
    for (double ox : {0.0, 150.0, -250.0}) {
        SCOPED_TRACE(ox);
        Design d;
        d.improved_layer();
        d.polygon(0, "三角", ox, 0, {{0, -2}, {0, 2}, {4, -2}}, 18, 10, 20);
        Context c(d);
        c.s().t = 0;
        OutputFile pdt("DB000BLK.PDT");
        compute_block_weights(c.s(), pdt);
        compute_block_buoyancy(c.s(), pdt);
        const BlockWeightRecord& w = c.s().records[1][kWeightPass];
        EXPECT_NEAR(w.force, 156.0, 1e-9);
        // Σ W x = 36*0.667 + 80*1 + 40*2.667 (rounded piece centroids) relative to ox
        double mx = 36 * round3(ox + 2.0 / 3) + 80 * (ox + 1) + 40 * round3(ox + 8.0 / 3);
        EXPECT_NEAR(w.moment_x, mx, 1e-6);
        EXPECT_NEAR(w.moment_y, 36 * 0.667 - 80 - 40 * 1.333, 1e-6);
        EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, 60.0, 1e-9);
        // the weight of a type 0 block is also summed into the result tail
        EXPECT_NEAR(c.s().result.ResultTail[1], 156.0, 1e-9);
    }
}

// Pentagon (10,-2) (10,0) (10,2) (14,2) (14,-2) with its vertex (10,0) on the water level:
// the vertex enters both lists; above 4 x 2 * 18 = 144 at y 1, below 4 x 2 * 20 = 160 at y -1.
TEST(PolygonBlock, VertexOnTheWaterLevel) {
    Design d;
    d.improved_layer();
    d.polygon(0, "五角", 0, 0, {{10, -2}, {10, 0}, {10, 2}, {14, 2}, {14, -2}}, 18, 10, 20);
    Context c(d);
    auto upper = clip_outline({{10, -2}, {10, 0}, {10, 2}, {14, 2}, {14, -2}}, 0.0, true);
    // the vertex, plus the meeting points of its two edges, then (10,2) (14,2) (14,0)
    ASSERT_EQ(upper.size(), 6u);
    EXPECT_EQ(upper[0], (std::array<double, 2>{10, 0}));
    EXPECT_EQ(upper[5], (std::array<double, 2>{14, 0}));
    OutputFile pdt("DB000BLK.PDT");
    compute_block_weights(c.s(), pdt);
    compute_block_buoyancy(c.s(), pdt);
    const BlockWeightRecord& w = c.s().records[1][kWeightPass];
    EXPECT_NEAR(w.force, 304.0, 1e-9);
    EXPECT_NEAR(w.moment_y, 144.0 - 160.0, 1e-9);
    EXPECT_NEAR(w.centroid_x, 12.0, 1e-9);
    EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, 80.0, 1e-9);
}

TEST(PolygonBlock, EqualUnitWeightsAreNotCutAndNoBuoyancyWhenDry) {
    Design d;
    d.improved_layer();
    // 2 x 2 square from y -1 to 1 with γt = γsat: one piece 4 * 19 = 76 whatever the water.
    d.polygon(0, "同重", 0, 0, {{0, -1}, {0, 1}, {2, 1}, {2, -1}}, 19, 9, 19);
    // a square wholly above the water: no buoyancy form
    d.polygon(6, "上部", 0, 0, {{0, 1}, {0, 3}, {2, 3}, {2, 1}}, 18, 8, 20);
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    compute_block_weights(c.s(), pdt);
    compute_block_buoyancy(c.s(), pdt);
    EXPECT_NEAR(c.s().records[1][kWeightPass].force, 76.0, 1e-9);
    EXPECT_NEAR(c.s().records[1][kWeightPass].centroid_y, 0.0, 1e-9);
    EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, 2 * 1 * 10.0, 1e-9);
    EXPECT_NEAR(c.s().records[2][kWeightPass].force, 4 * 18.0, 1e-9);
    EXPECT_EQ(c.s().records[2][kBuoyancyPass].force, 0.0);
    EXPECT_NE(c.file("FRNI_002.PFM").find("《上部》 浮力は作用しない"), std::string::npos);
    // only the type 0 block is summed into the result tail
    EXPECT_NEAR(c.s().result.ResultTail[1], 76.0, 1e-9);
}

// Wall-type layer: Ll 3, Ls 1 (rL 0.75, rS 0.25), Bs 2, Bl1 1, Bl2 0; layer 6 x 4 from -10 to
// -6, reference level -6 - Ds 2 = -8 cuts it; γsat 20 (under water).
//   -1: 2 x 2 x 20 x 0.25 = 20 at x 1+1 = 2, y (-6-8)/2 = -7
//   -2: 6 x 4 x 20 x 0.75 = 360 at x 3, y -8
//    1: 6 x 2 x 20 x 0.25 = 60 at x 3, y -9
//    2: 1 x 2 x 20 x 0.25 = 10 at x 0.5, y -7
// improved 380, x 1120/380 = 2.947, y -3020/380 = -7.947; unimproved 70, x 185/70 = 2.643,
// y -610/70 = -8.714.
TEST(WallLayerBlock, SharesOfALayerCutByTheReferenceLevel) {
    Design d;
    d.cond.ImprovementType = 1;
    d.cond.LongWallLl = 3;
    d.cond.ShortWallLs = 1;
    d.cond.ShortWallDs = 2;
    d.cond.BodyBs = 2;
    d.cond.LongWallBl1 = 1;
    d.rectangle(7, "壁式", 0, -10, 6, 4, 18, 8, 20);
    Context c(d);
    set_wall_reference_level(c.s());
    EXPECT_DOUBLE_EQ(c.s().wall_reference_level, -8.0);
    OutputFile pdt("DB000BLK.PDT");
    write_wall_layer_block(c.s(), 0, pdt, kWeightPass);
    const WallLayerSplit& sp = c.s().splits[0][kWeightPass];
    EXPECT_NEAR(sp.improved.force, 380.0, 1e-9);
    EXPECT_NEAR(sp.improved.centroid_x, 2.947, 1e-9);
    EXPECT_NEAR(sp.improved.centroid_y, -7.947, 1e-9);
    EXPECT_NEAR(sp.unimproved.force, 70.0, 1e-9);
    EXPECT_NEAR(sp.unimproved.centroid_x, 2.643, 1e-9);
    EXPECT_NEAR(sp.unimproved.centroid_y, -8.714, 1e-9);
    EXPECT_NEAR(c.s().records[0][kWeightPass].force, 450.0, 1e-9);
    std::string page = cp932_to_utf8(pdt.content());
    EXPECT_EQ(page.find("$R  14\r\n"), 0u);  // 4 pieces: 2*4 + 6
    EXPECT_NE(page.find("01    2.000×\r\n02  2.000\r\n03  20.000\r\n04  0.250\r\n"),
              std::string::npos);
    EXPECT_NE(page.find("$0  QVX_BK04.PFM\r\n00    380.000 \r\n01    2.947 \r\n"),
              std::string::npos);

    // Wholly below the reference level: two pieces, rL and rS of the whole layer.
    c.s().wall_reference_level = -5.0;
    write_wall_layer_block(c.s(), 0, pdt, kBuoyancyPass);  // γsat - γ' = 12
    const WallLayerSplit& sb = c.s().splits[0][kBuoyancyPass];
    EXPECT_NEAR(sb.improved.force, 6 * 4 * 12 * 0.75, 1e-9);
    EXPECT_NEAR(sb.unimproved.force, 6 * 4 * 12 * 0.25, 1e-9);
}

// The reader refuses short walls of no length, so Ll + Ls = 0 reaches the block only from a
// record made in memory: the weights still stop naming the block rather than divide by 0.
TEST(WallLayerBlock, ZeroWallLengthsStopNamingTheBlock) {
    Design d;
    d.cond.ImprovementType = 1;
    d.cond.BodyBs = d.cond.BodyWidth;  // Bs = B - (Bl1 + Bl2)
    d.rectangle(7, "壁式", 0, -10, 6, 4, 18, 8, 20);
    Context c(d);
    set_wall_reference_level(c.s());
    OutputFile pdt("DB000BLK.PDT");
    EXPECT_THROW(write_wall_layer_block(c.s(), 0, pdt, kWeightPass), StopProgram);
    EXPECT_NE(c.boxes.str().find("BOX ok error: ブロック 1「壁式」"), std::string::npos)
        << c.boxes.str();
}

// Four-corner block: Wb 240 kN, B 2, H 3, L 2 (V 12), Vd 10 m3, γw 10.1:
//   γt = 240/12 = 20, γ' = (240 - 101)/12 = 11.583; weight 2*3*20 = 120;
//   bottom at -1 under the water level 0: 1 m of its 3 m under water, buoyancy
//   B h (γt - γ') = 2 * 1 * (20 - 11.583) = 16.834 (the 2 m above water would give 33.668).
TEST(FourCornerBlock, UnitWeightsFromTheGivenWeightAndVolume) {
    Design d;
    d.improved_layer();
    InputBlock& b = d.add(4, "方塊", 5, -1);
    b.Weight = 240;
    b.BoxWidth = 2;
    b.BoxHeight = 3;
    b.BoxLength = 2;
    b.AuxValue = 10;
    b.CentroidX = 6;
    b.CentroidY = 0;
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_four_corner_block(c.s(), 1, pdt, kWeightPass);
    write_four_corner_block(c.s(), 1, pdt, kBuoyancyPass);
    EXPECT_DOUBLE_EQ(c.s().block(1).WetUnitWeight, 20.0);
    EXPECT_DOUBLE_EQ(c.s().block(1).SubmergedUnitWeight, 11.583);
    EXPECT_NEAR(c.s().records[1][kWeightPass].force, 120.0, 1e-9);
    EXPECT_NEAR(c.s().records[1][kWeightPass].moment_x, 720.0, 1e-9);
    EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, 16.834, 1e-9);
    EXPECT_EQ(cp932_to_utf8(pdt.content()).substr(0, 16), "$0  QVX_BK00.PFM");

    c.s().block(1).BoxLength = 0;
    auto stopped = testing::run_in(
        c.dir.path(), [&](WorkContext&) { write_four_corner_block(c.s(), 1, pdt, kWeightPass); });
    EXPECT_EQ(stopped.exit_code, 1);
    EXPECT_NE(c.boxes.str().find("「方塊」"), std::string::npos);
}

// Point group: width 2, length 4, height 3, volume 20, centroid offsets (0.5, 1.2); table of
// submerged volumes: depth 1 -> 6, depth 2 -> 13.
TEST(VolumeBlock, SubmergedVolumeFromTheGroupTable) {
    PointGroup g;
    g.GroupValues = {2, 4, 3, 0.5, 1.2, 20};
    g.VertexCount = 2;
    g.VertexX[0] = 1;
    g.VertexZ[0] = 6;
    g.VertexX[1] = 2;
    g.VertexZ[1] = 13;
    struct Case {
        double depth, volume;
    } cases[] = {
        {0.5, 3.0},   // between (0, 0) and the first row
        {1.0, 6.0},   // on a row
        {1.5, 9.5},   // between the rows
        {2.5, 16.5},  // beyond the last row: on to (3, 20)
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(submerged_group_volume(g, k.depth, 3, 20), k.volume, 1e-9) << k.depth;
    }

    Design d;
    d.improved_layer();
    d.blocks.PointGroupCount = 1;
    d.blocks.PointGroups[0] = g;
    InputBlock& b = d.add(8, "異形", 10, -2.5);  // water 2.5 above its bottom
    b.WetUnitWeight = 23;
    b.MirrorFlag = 1;
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_volume_block(c.s(), 1, pdt, kWeightPass);
    write_volume_block(c.s(), 1, pdt, kBuoyancyPass);
    // weight 20 * 23 / 4 = 115 at x 10 + (2 - 0.5), y -2.5 + 1.2
    const BlockWeightRecord& w = c.s().records[1][kWeightPass];
    EXPECT_NEAR(w.force, 115.0, 1e-9);
    EXPECT_NEAR(w.centroid_x, 11.5, 1e-9);
    EXPECT_NEAR(w.centroid_y, -1.3, 1e-9);
    EXPECT_NEAR(w.moment_x, 1322.5, 1e-9);
    // buoyancy 16.5 * 10.1 / 4 = 41.6625 -> 41.662 (tie to even)
    EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, 41.662, 1e-9);
    EXPECT_EQ(c.file("FKST_001.PFM"),
              "FKST_001.PFM\r\n5,6,0,1\r\n4,28,10,10,12,12\r\n2,@,@,@,@,@\r\n《異形》,@,@,@,@,@\r\n"
              "0100,@,@,@,@,@\r\n3,2,3,3,3,3\r\nNo, V ×  γw   / L,重心座標,重心座標,W･x,W･y\r\n"
              "1011,1011,1011,1011,1011,1011\r\n3,1,3,3,3,3\r\n"
              ",W(kN/m) ,x (m),y (m),(kN･m/m),(kN･m/m)\r\n1110,1110,1110,1110,1110,1110\r\n"
              "1,2,1,1,1,1\r\n1 , 16.500×10.100/ 4.000,,,,\r\n1011,1011,1011,1011,1011,1011\r\n"
              "3,1,1,1,1,1\r\n,=    41.662 ,  11.500 ,  -1.300 ,   479.113 ,   -54.161 \r\n"
              "1110,1110,1110,1110,1110,1110\r\n");
}

}  // namespace
}  // namespace kostra::segtest
