// Cellular bodies of types 2 and 3, checked by hand and against the outer volume.
#include <gtest/gtest.h>

#include <cstring>

#include "seg_fixture.h"
#include "segwork/cell_layout.h"

namespace kostra::segtest {
namespace {

TEST(CellLayout, GroupsAndPairsOfCellSizes) {
    ValueGroups w = group_equal_values({3.0, 4.0, 3.0});
    EXPECT_EQ(w.values, (std::vector<double>{3.0, 4.0}));
    EXPECT_EQ(w.counts, (std::vector<int>{2, 1}));
    ValueGroups l = group_equal_values({5.0, 6.0});
    auto pairs = pair_value_groups(w, l);
    ASSERT_EQ(pairs.size(), 4u);
    // lengths outer, widths inner
    EXPECT_EQ(pairs[0].e, 3.0);
    EXPECT_EQ(pairs[0].f, 5.0);
    EXPECT_EQ(pairs[0].count, 2);
    EXPECT_EQ(pairs[1].e, 4.0);
    EXPECT_EQ(pairs[2].f, 6.0);
    EXPECT_EQ(pairs[3].count, 1);
}

// Volumes of the parts (m3): slab 10*5*1 = 50; side walls 0.5*5*9*2 = 45; partition
// 0.4*5*9 = 18; cross walls 8.6*0.5*9*2 = 77.4; no cross partition (Ny = 1); vertical haunches
// 0.3*0.3*9/2*8 = 3.24; horizontal haunches (8.6 - 1.2)*0.3*0.3/2*2 = 0.666 and
// 0.3*(4 - 0.6)*0.3/2*4 = 0.612; corner haunches 0.3^3/3*8 = 0.072; footings 1*5*1*2 = 10;
// footing haunches 0.5*5*0.5/2*2 = 1.25. Sum 206.24 m3, 206.24*24 = 4949.76 kN.
// Fill: 4.3*4*9*2 = 309.6 less the haunches 0.666 + 0.612 + 3.24 + 0.072 = 305.01 m3, *20
// = 6100.2 kN. Total 511.25 m3 = the outer volume 10*5*10 + 10 + 1.25; 11049.96 kN.
// The body is symmetric about x = bf + B/2 = 6.
TEST(Type2Body, WeightsOfTheCaissonParts) {
    Design d;
    d.improved_layer();
    add_caisson(d);
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_caisson_weight(c.s(), 1, pdt);
    const BlockWeightRecord& r = c.s().records[1][kWeightPass];
    EXPECT_NEAR(r.volume, 511.25, 1e-9);
    EXPECT_NEAR(r.force, 11049.96, 1e-9);
    EXPECT_NEAR(r.centroid_x, 11.0, 1e-9);
    EXPECT_EQ(cp932_to_utf8(pdt.content()), "$0  BLVV_001.PFM\r\n$0  BLVM_001.PFM\r\n");

    std::string v = c.file("BLVV_001.PFM");
    // 10 parts (the cross partition has count 0), subtotal, 5 fill rows, subtotal
    EXPECT_NE(v.find("BLVV_001.PFM\r\n21,6,0,1\r\n18,28,4,10,10,12\r\n"), std::string::npos) << v;
    EXPECT_EQ(v.find("隔  壁    横断側"), std::string::npos);
    EXPECT_NE(v.find(" 側  壁    横断側,  8.600× 0.500× 9.000, 2 ,  77.400 ,24.000 ,  1857.600 "),
              std::string::npos);
    EXPECT_NE(
        v.find(" 垂直ハンチ      ,  0.300× 0.300× 9.000×1/2, 8 ,   3.240 ,24.000 ,    77.760 "),
        std::string::npos);
    EXPECT_NE(v.find("小 計,,, 206.240 ,,  4949.760 "), std::string::npos);
    EXPECT_NE(v.find(" 中詰砂          ,  4.300× 4.000× 9.000, 2 , 309.600 ,20.000 ,  6192.000 "),
              std::string::npos);
    EXPECT_NE(
        v.find("     水平横ハンチ,  3.700× 0.300× 0.300×1/2, 4 ,  -0.666 ,20.000 ,   -13.320 "),
        std::string::npos);
    EXPECT_NE(
        v.find("     水平縦ハンチ,  0.300× 3.400× 0.300×1/2, 4 ,  -0.612 ,20.000 ,   -12.240 "),
        std::string::npos);
    EXPECT_NE(v.find("小 計,,, 305.010 ,,  6100.200 "), std::string::npos);
    EXPECT_NE(v.find("合 計,,, 511.250 ,, 11049.960 "), std::string::npos);
    std::string m = c.file("BLVM_001.PFM");
    EXPECT_NE(m.find("合 計, 11049.960 ,* 11.000 ,*"), std::string::npos) << m;
}

TEST(Type2Body, BuoyancyPerMetreAgainstTheWaterLevel) {
    struct Case {
        const char* where;
        double oy, hf, water;
        double force;
    };
    const Case cases[] = {
        // submerged: (10*10 + 2*1*1 + 2*0.5*0.5/2) * 10 = 1022.5
        {"submerged", -12, 0.5, 0.0, 1022.5},
        // footing haunch cut 0.4 below its top (s = 1, hf = 1): body 10 * 1.6, footings 2 * 1,
        // haunch rows (hf - a)^2/2 + a (hf - a) = 0.18 + 0.24 = 0.42 per footing:
        // (16 + 2 + 0.84) * 10 = 188.4
        {"haunch cut", -2, 1.0, -0.4, 188.4},
        // water exactly at the haunch top: state 2 with a = 0 (row 4 of width 0)
        // (10*2 + 2 + 2*0.5) * 10 = 230
        {"haunch top", -2, 1.0, 0.0, 230.0},
        // water in the footing: body and footings 0.5 high: (10*0.5 + 2*0.5) * 10 = 60
        {"footing", -2, 1.0, -1.5, 60.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        Design d;
        d.improved_layer();
        d.cond.WaterUnitWeight = 10;
        InputBlock& b = add_caisson(d);
        b.OriginY = k.oy;
        b.BodyDims[14] = k.hf;
        d.cond.TideLevelValue[0] = k.water;
        Context c(d);
        OutputFile pdt("DB000BLK.PDT");
        EXPECT_EQ(write_caisson_buoyancy(c.s(), 1, pdt), 0);
        EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, k.force, 1e-9);
        EXPECT_NEAR(c.s().records[1][kBuoyancyPass].centroid_x, 11.0, 1e-9);
        if (std::string(k.where) == "haunch cut") {
            std::string v = c.file("FRVV_001.PFM");
            EXPECT_NE(v.find(" ﾌｰﾁﾝｸﾞﾊﾝﾁ1,  0.600× 0.600×10.000x1/2, 2 ,     3.600 "),
                      std::string::npos)
                << v;
            EXPECT_NE(v.find(" ﾌｰﾁﾝｸﾞﾊﾝﾁ2,  0.400× 0.600×10.000    , 2 ,     4.800 "),
                      std::string::npos);
            EXPECT_EQ(split_lines(*read_file(c.dir.path() / "FRVV_001.PFM")).at(1), "8,4,0,1");
            EXPECT_EQ(split_lines(*read_file(c.dir.path() / "FRVVV001.PFM")).at(1), "7,6,0,1");
        }
    }
}

// One cell across (no longitudinal partition, xp 0) and no haunches: no haunch rows or
// deductions, and the parts with the fill still make up the outer volume 511.25 m3.
TEST(Type2Body, OneCellAcrossWithoutHaunches) {
    Design d;
    d.improved_layer();
    InputBlock& b = add_caisson(d);
    b.PointCount = 1;
    b.CellWidths[0] = 9;  // 10 - 2 * 0.5
    b.BodyDims[12] = 0;
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_caisson_weight(c.s(), 1, pdt);
    EXPECT_NEAR(c.s().records[1][kWeightPass].volume, 511.25, 1e-9);
    std::string v = c.file("BLVV_001.PFM");
    EXPECT_EQ(v.find("ハンチ    "), std::string::npos);
    EXPECT_EQ(v.find("隔  壁    縦断側"), std::string::npos);
    EXPECT_EQ(v.find("垂直ハンチ"), std::string::npos);
    EXPECT_EQ(v.find("水平"), std::string::npos);
    EXPECT_NE(v.find("フーチングハンチ"), std::string::npos);
    // 5 parts (slab, side walls both ways, footings, footing haunches), subtotal, one fill row,
    // subtotal: 8 rows and the 4 of heads and total
    EXPECT_NE(v.find("BLVV_001.PFM\r\n12,6,0,1\r\n"), std::string::npos) << v;
}

// Haunch over the whole footing width (s = 2) with a footing haunch of height 0: no haunch
// rows, no 0/0, whatever the water level.
TEST(Type2Body, FootingHaunchOfHeightZeroAddsNothing) {
    for (double water : {0.0, -1.0}) {
        Design d;
        d.improved_layer();
        d.cond.WaterUnitWeight = 10;
        InputBlock& b = add_caisson(d);
        b.SubKind = 2;
        b.OriginY = -2;
        b.BodyDims[14] = 0;
        d.cond.TideLevelValue[0] = water;
        Context c(d);
        OutputFile pdt("DB000BLK.PDT");
        write_caisson_weight(c.s(), 1, pdt);
        write_caisson_buoyancy(c.s(), 1, pdt);
        // outer volume without the footing haunches: 500 + 10
        EXPECT_NEAR(c.s().records[1][kWeightPass].volume, 510.0, 1e-9);
        double submerged = water == 0.0 ? 10 * 2 + 2 : 10 * 1 + 2;
        EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, submerged * 10, 1e-9);
        EXPECT_EQ(c.file("BLVV_001.PFM").find("フーチングハンチ"), std::string::npos);
        EXPECT_EQ(c.file("FRVV_001.PFM").find("nan"), std::string::npos);
    }
}

// Lowest fill layer thinner than the vertical haunch: hv 0.3, two layers 8.8 and 0.2 (δ 0.1).
// Whatever the deductions, the fill and the parts still add up to the outer volume, and the
// layer names are taken from their own elements.
TEST(Type2Body, LowestFillLayerThinnerThanTheHaunch) {
    Design d;
    d.improved_layer();
    InputBlock& b = add_caisson(d);
    b.PartCount = 2;
    b.PartNames[0] = to_cp932("上部中詰");
    b.PartNames[1] = to_cp932("X中詰砂中詰砂中詰砂");  // 19 bytes: cut before the split character
    b.PartDims = {};
    b.PartDims[0] = 8.8;
    b.PartDims[1] = 0.2;
    b.PartDims[8] = 20;
    b.PartDims[9] = 20;
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_caisson_weight(c.s(), 1, pdt);
    std::string v = c.file("BLVV_001.PFM");
    EXPECT_NE(v.find(" 上部中詰        ,"), std::string::npos) << v;
    EXPECT_NE(v.find(" X中詰砂中詰砂中 ,"), std::string::npos);
    EXPECT_NE(v.find("   隅角部ハンチA,"), std::string::npos);
    EXPECT_NE(v.find("   隅角部ハンチB,"), std::string::npos);
    // lowest layer pair row: (2*0.2 + 4.3 - 0.6) x (2*0.2 + 4 - 0.6) x 0.2
    EXPECT_NE(v.find("  4.100× 3.800× 0.200, 2 ,"), std::string::npos);
}

TEST(Type2Body, CountsOutsideTheirLimitsStopNamingTheBlock) {
    struct Case {
        int nx, ny;
        double cell;
    } cases[] = {{0, 1, 4.3}, {2, 9, 4.3}, {2, 1, 0.0}};
    for (const Case& k : cases) {
        Design d;
        d.improved_layer();
        InputBlock& b = add_caisson(d);
        b.PointCount = static_cast<std::int16_t>(k.nx);
        b.PointFlag = static_cast<std::int16_t>(k.ny);
        b.CellWidths[0] = b.CellWidths[1] = k.cell;
        SegRun r(d);
        EXPECT_EQ(r.result.exit_code, 1) << k.nx << " " << k.ny;
        // Cell counts and cells in use without width are refused by the block reader already.
        if (k.cell == 0.0) {
            EXPECT_NE(r.result.boxes.find("ブロック 2 のセル幅 横断方向 1 (0) は 0 より大きい値"),
                      std::string::npos)
                << r.result.boxes;
        }
        EXPECT_FALSE(r.exists("CAL_ANS.DAT"));
    }
}

// The layout refuses counts beyond the rooms of the block record even when handed them
// directly.
TEST(Type2Body, LayoutRefusesCountsBeyondTheRooms) {
    for (int fill : {-1, 9}) {
        Design d;
        d.improved_layer();
        add_caisson(d).PartCount = static_cast<std::int16_t>(fill);
        Context c(d);
        auto run = testing::run_in(c.dir.path(), [&](WorkContext&) {
            OutputFile pdt("DB000BLK.PDT");
            write_caisson_weight(c.s(), 1, pdt);
        });
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(c.boxes.str().find("中詰め層の数 (" + std::to_string(fill) + ")"),
                  std::string::npos);
    }
}

// Type 3: s = 5, one cell 3 x 2 inside walls of 0.5 (B 4, L 3), H 6, no haunches, γt 24,
// γ' 14; fill "上層" 2 m (γs 20, γa 18, γu 10) over "下層" 4 m (γs 21, γa 19, γu 11).
void add_layered_body(Design& d, double oy) {
    InputBlock& b = d.add(3, "函体", 0, oy);
    b.SubKind = 5;
    b.PointCount = 1;
    b.PointFlag = 1;
    b.BodyDims = {6, 0, 0, 0, 4, 0, 0.5, 0.4, 3, 0.5, 0.4, 0, 0, 0, 0, 0};
    b.CellWidths[0] = 3;
    b.CellWidths[8] = 2;
    b.PartCount = 2;
    b.PartNames[0] = to_cp932("上層");
    b.PartNames[1] = to_cp932("下層");
    b.PartDims[0] = 2;
    b.PartDims[1] = 4;
    b.PartDims[8] = 20;
    b.PartDims[9] = 21;
    b.PartDims[16] = 18;
    b.PartDims[17] = 19;
    b.PartDims[24] = 10;
    b.PartDims[25] = 11;
    b.WetUnitWeight = 24;
    b.SubmergedUnitWeight = 14;
}

// The type 3 body above at origin (0, -4), water level -1 (3 m above the bottom).
//   weight: walls (4*3 - 3*2) * 6 = 36 m3 * 24 = 864; upper fill dry 12 * 18 = 216; lower fill
//   cut: 3*2*1 * 19 = 114 above, 3*2*3 * 21 = 378 below. 72 m3 = 4*3*6, 1572 kN.
//   buoyancy: walls 6 * 3 * (24 - 14) = 180; lower fill 18 * (21 - 11) = 180; 360 kN = the
//   submerged 36 m3 * 10.
TEST(Type3Body, FillAboveAndBelowTheWaterLevel) {
    Design d;
    d.improved_layer();
    add_layered_body(d, -4);
    d.cond.TideLevelValue[0] = -1;
    Context c(d);
    OutputFile pdt("DB000BLK.PDT");
    write_open_cell_body(c.s(), 1, pdt, kWeightPass);
    write_open_cell_body(c.s(), 1, pdt, kBuoyancyPass);
    const BlockWeightRecord& w = c.s().records[1][kWeightPass];
    EXPECT_NEAR(w.volume, 72.0, 1e-9);
    EXPECT_NEAR(w.force, 1572.0, 1e-9);
    EXPECT_NEAR(w.centroid_x, 2.0, 1e-9);
    // Σ W y: 864 * -1 + 216 * 1 + 114 * -0.5 + 378 * -2.5 = -1650
    EXPECT_NEAR(w.moment_y, -1650.0, 1e-9);
    const BlockWeightRecord& f = c.s().records[1][kBuoyancyPass];
    EXPECT_NEAR(f.force, 360.0, 1e-9);
    EXPECT_NEAR(f.volume, 36.0, 1e-9);

    std::string v = c.file("BLVV_001.PFM");
    // 2 walls + subtotal, upper fill 1 + subtotal, lower fill 2 segments of 1 + subtotal: 9
    EXPECT_NE(v.find("BLVV_001.PFM\r\n13,6,0,1\r\n"), std::string::npos) << v;
    EXPECT_NE(v.find("名 称, 形状寸法,数,V,   γ   ,W"), std::string::npos);
    EXPECT_NE(v.find(" 下層            ,  3.00× 2.00× 1.000, 1 ,   6.000 ,19.000 ,   114.000 "),
              std::string::npos);
    EXPECT_NE(v.find(" 下層            ,  3.00× 2.00× 3.000, 1 ,  18.000 ,21.000 ,   378.000 "),
              std::string::npos);
    std::string fv = c.file("FRVV_001.PFM");
    EXPECT_NE(fv.find("名 称, 形状寸法,数,V, γ－γ',W"), std::string::npos) << fv;
    EXPECT_EQ(fv.find("上層"), std::string::npos);  // dry layer: no rows, not even a subtotal
    EXPECT_NE(c.file("FRVM_001.PFM").find("小 計,   180.000 ,   2.000 ,  -2.500 ,"),
              std::string::npos);

    // Vertical table row: the body's force over its length, 1572 / 3 = 524.
    c.s().t = 0;
    c.s().c = 0;
    OutputFile case_pdt("DB000BLK.PDT");
    write_vertical_force_section(c.s(), case_pdt);
    EXPECT_NE(c.file("B_BKV00A.PFM").find(" 2, 函体            ,   1572.000 /  3.000  524.000,@,"),
              std::string::npos)
        << c.file("B_BKV00A.PFM");
}

}  // namespace
}  // namespace kostra::segtest

namespace kostra::segtest {
namespace {

// Golden print files of a design with the caisson above (origin (5, -12), under water) and a
// type 3 body (origin (0, -3), water 3 m above its bottom), tide level 0 load case 0.
// Key figures (γw 10.1): caisson 11049.96 kN / 5 m = 2209.992 kN/m, buoyancy
// (100 + 2 + 0.25) * 10.1 = 1032.725 kN/m; type 3 body 1572 kN / 3 m = 524 kN/m, buoyancy
// 36 m3 * 10 / 3 = 120 kN/m; improved layer 1800 and 1000.
TEST(CellBodies, GoldenPrintFiles) {
    Design d;
    d.improved_layer();
    add_caisson(d);
    add_layered_body(d, -3);
    d.cond.TideSkip = {0, 1, 1, 1};
    d.cond.CaseSkip[0] = {0, 1, 1, 1};
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    expect_golden_files(r, "segwork/tests/golden/cells/",
                        {"DB000BLK.PDT", "BLVV_001.PFM", "BLVM_001.PFM", "FRVV_001.PFM",
                         "FRVVV001.PFM", "BLVV_002.PFM", "BLVM_002.PFM", "FRVV_002.PFM",
                         "FRVM_002.PFM", "B_BKV00A.PFM", "B_FRV00A.PFM"});
    std::string dat = r.raw("CAL_ANS.DAT");
    double slot0 = 0;
    std::memcpy(&slot0, dat.data() + 128, 8);
    EXPECT_NEAR(slot0, (1800 + 2209.992 + 524) - (1000 + 1032.725 + 120), 1e-9);
}

}  // namespace
}  // namespace kostra::segtest
