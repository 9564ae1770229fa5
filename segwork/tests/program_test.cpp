// The whole SEGWORK run: case loop and skip rules, result file slots, force tables, side-face
// adhesion, and one golden set of print files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "seg_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::segtest {
namespace {

double slot_at(const std::string& bytes, int t, int c, int slot) {
    return testing::f64_at(bytes, 128 + 248 * (4 * t + c) + 8 * slot);
}

// The improved layer 20 x 5 (level -10 to -5, γsat 18, γ' 8) and a 4 x 3 block at (10, -2)
// (γt 18, γ' 10, γsat 20). At tide level 0 (water 0):
//   layer: 20*5*18 = 1800 at (10, -7.5), buoyancy 20*5*10 = 1000;
//   block: 72 + 160 = 232 at (12, -0.534), buoyancy 80 at (12, -1).
// Load case 0, toe (20, -10): arms 10 and 8;
//   ΣW = 2032, ΣW·x = 18000 + 1856 = 19856; ΣB = 1080, ΣB·x = 10000 + 640 = 10640.
// Load case 1, toe (0, -10): arms 10 and 12; ΣW·x = 18000 + 2784, ΣB·x = 10000 + 960.
// Load case 2, Kh 0.15: layer 270 at y 2.5 -> 675; block 34.8 at y 9.466 -> 329.417.
Design two_blocks() {
    Design d;
    d.improved_layer();
    d.rectangle(1, "ブロック", 10, -2, 4, 3, 18, 10, 20);
    return d;
}

TEST(SegworkRun, CaseForcesOfTheStudiedCasesOnly) {
    Design d = two_blocks();
    d.cond.TideSkip = {0, 1, 0, 0};
    d.cond.CaseSkip[0] = {0, 0, 0, 1};
    d.cond.CaseSkip[1] = {0, 0, 0, 0};  // skipped with its tide level
    d.cond.CaseSkip[2] = {1, 1, 1, 1};
    d.cond.CaseSkip[3] = {1, 0, 1, 1};
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    std::string dat = r.raw("CAL_ANS.DAT");
    ASSERT_EQ(dat.size(), 4232u);

    EXPECT_NEAR(slot_at(dat, 0, 0, 0), 2032 - 1080, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 0, 1), 952, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 0, 2), 0, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 0, 16), 19856 - 10640, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 1, 16), 20784 - 10960, 1e-9);
    for (int slot : {3, 4, 5, 19, 20, 21}) {
        EXPECT_EQ(slot_at(dat, 0, 0, slot), 0.0) << slot;  // wave cases carry no inertia
        EXPECT_EQ(slot_at(dat, 0, 1, slot), 0.0) << slot;
    }
    EXPECT_NEAR(slot_at(dat, 0, 2, 3), 304.8, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 2, 4), 304.8, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 2, 19), 1004.417, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 2, 0), 952, 1e-9);

    // Not studied: tide 0 case 3, all of tide 1 (switched off), all of tide 2.
    for (auto [t, c] : {std::pair{0, 3}, {1, 0}, {1, 2}, {2, 1}, {3, 0}}) {
        for (int slot = 0; slot < 31; ++slot) EXPECT_EQ(slot_at(dat, t, c, slot), 0.0);
        EXPECT_FALSE(r.exists(format("DB%d%d0BLK.PDT", t, c)));
    }
    for (auto [t, c] : {std::pair{0, 0}, {0, 1}, {0, 2}, {3, 1}}) {
        EXPECT_TRUE(r.exists(format("DB%d%d0BLK.PDT", t, c)));
    }
    EXPECT_TRUE(r.exists("B_BKH02A.PFM"));
    EXPECT_FALSE(r.exists("B_BKH00A.PFM"));
    EXPECT_FALSE(r.exists("M_FTYA_A.PFM"));  // backfill vertical force not asked for

    // ResultHead carries the totals of the last case (tide 3, case 1; water 0.5):
    // layer 1800 at arm 10; block 4*0.5*18 + 4*2.5*20 = 236 at arm 12.
    double head[16];
    std::memcpy(head, dat.data(), sizeof head);
    EXPECT_NEAR(head[6], 2036, 1e-9);
    EXPECT_NEAR(head[7], 18000 + 2832, 1e-9);
    // Result tail: only type 0 blocks are summed; none here.
    double tail[17];
    std::memcpy(tail, dat.data() + 4096, sizeof tail);
    for (double v : tail) EXPECT_EQ(v, 0.0);
}

TEST(SegworkRun, AllSwitchesOffGiveAZeroResultFile) {
    Design d = two_blocks();
    d.cond.TideSkip = {1, 1, 1, 1};
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    std::string dat = r.raw("CAL_ANS.DAT");
    ASSERT_EQ(dat.size(), 4232u);
    EXPECT_EQ(dat, std::string(4232, '\0'));
    EXPECT_TRUE(r.exists("CAL_ANS.TXT"));
}

TEST(SegworkRun, WithoutAnImprovedLayerTheProgramStops) {
    Design d;
    d.rectangle(1, "ブロック", 10, -2, 4, 3, 18, 10, 20);
    SegRun r(d);
    EXPECT_EQ(r.result.exit_code, 1);
    EXPECT_FALSE(r.exists("CAL_ANS.DAT"));
}

TEST(SegworkRun, BodyOfZeroLengthStopsInsteadOfDividingByZero) {
    Design d = two_blocks();
    InputBlock& b = d.add(3, "函体", 0, 0);
    b.SubKind = kFootingNone;
    b.WetUnitWeight = 24;
    b.SubmergedUnitWeight = 14;
    b.PointCount = 1;
    b.PointFlag = 1;
    b.BodyDims[0] = 5;    // H
    b.BodyDims[4] = 3;    // B
    b.BodyDims[6] = 0.5;  // tw
    b.BodyDims[9] = 0.5;  // tw2; the length L, BodyDims[8], stays 0
    b.CellWidths[0] = 2;
    b.CellWidths[8] = 2;
    SegRun r(d);
    EXPECT_EQ(r.result.exit_code, 1);
    // The reader refuses it before the weights divide by it.
    EXPECT_NE(r.result.boxes.find("の本体寸法 長さ L (0) は 0 より大きく"), std::string::npos)
        << r.result.boxes;
}

// Force table with an empty slot whose print order lies outside 0..19 (the reader checks the
// order of used slots only): it gets no row, and the declared row count is that of the rows
// written.
TEST(ForceTables, DeclaredRowCountsMatchTheRows) {
    Design d = two_blocks();
    d.rectangle(1, "無番", 0, 0, 1, 1, 18, 10, 20);
    d.blocks.InputBlocks[2].BlockType = -1;
    d.blocks.PrintOrder[2] = 25;
    d.cond.TideSkip = {0, 1, 1, 1};
    d.cond.CaseSkip[0] = {0, 1, 0, 1};
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    auto count_rows = [&](const std::string& name) {
        auto lines = split_lines(r.raw(name));
        return std::make_pair(std::stoi(lines.at(1)), lines);
    };
    auto [bkv, bkv_lines] = count_rows("B_BKV00A.PFM");
    EXPECT_EQ(bkv, 5);  // two headings, two blocks, total
    // 3 + 4 lines per heading row, 4 per body row (two frame lines), 3 for the total
    EXPECT_EQ(bkv_lines.size(), 3u + 2 * 3 + 2 * 4 + 3);
    auto [bkh, bkh_lines] = count_rows("B_BKH02A.PFM");
    EXPECT_EQ(bkh, 4);
    auto [frv, frv_lines] = count_rows("B_FRV00A.PFM");
    EXPECT_EQ(frv, 5);
    std::string vertical = r.text("B_BKV00A.PFM");
    EXPECT_EQ(vertical.find("無番"), std::string::npos);
    EXPECT_NE(vertical.find(" 1, 改良体          ,1800.000 ,@,  10.000 ,   18000.000 \r\n"),
              std::string::npos)
        << vertical;
    EXPECT_NE(vertical.find(" 2, ブロック        , 232.000 ,@,   8.000 ,    1856.000 \r\n"),
              std::string::npos);
    EXPECT_NE(vertical.find("計,@,  2032.000 ,@,,   19856.000 ,\r\n"), std::string::npos);
}

TEST(ForceTables, NoBuoyancyTableWhenTheWaterStaysBelowTheToe) {
    Design d = two_blocks();
    d.cond.TideLevelValue[0] = -10.0;  // exactly at the toe level
    d.cond.TideSkip = {0, 1, 1, 1};
    d.cond.CaseSkip[0] = {0, 1, 1, 1};
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    EXPECT_EQ(r.text("B_FRV00A.PFM"),
              "B_FRV00A.PFM\r\n4\r\n\r\n\r\n   この検討面で浮力は作用しない\r\n");
    std::string dat = r.raw("CAL_ANS.DAT");
    EXPECT_NEAR(slot_at(dat, 0, 0, 0), 1800 + 216, 1e-9);
}

// Side-face adhesion of a clayey layer from -10 to -15 (c0 20 at the base level -10, gradient
// 2) over a body width of 12: C = (20 + 30)/2 = 25, A = 5, F = 125, M = 125 * 12 = 1500 on the
// harbour side; on the sea side c0 10 without gradient: C 10, F 50, M 600.
Design adhesion_design() {
    Design d;
    InputBlock& layer = d.rectangle(7, "改良体", 0, -15, 12, 5, 18, 8, 18);
    layer.OutlineY[11] = -10;
    layer.OutlineY[10] = -15;
    d.cond.BodyWidth = 12;
    d.cond.CohesionBaseLevel = -10;
    d.cond.LayerCountCopies = {1, 1, 1, 1};
    d.cond.SoilRows[1][0] = {-10, -15, 16, 6, 1, 0, 20, 2};
    d.cond.SoilRows[0][0] = {-10, -15, 16, 6, 1, 0, 10, 0};
    // The row after the last layer closes it at the next acting point.
    for (auto& side : d.cond.SoilRows) side[1].TopLevel = -15;
    d.custom.BackfillVerticalForce = 0;
    d.cond.TideSkip = {1, 1, 1, 1};
    return d;
}

TEST(SideAdhesion, ClayeyLayerOnBothSidesLandsInTheActiveAndPassiveSlots) {
    Design d = adhesion_design();
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    EXPECT_EQ(r.text("M_FTYA_A.PFM"),
              "M_FTYA_A.PFM\r\n6,4,0,1\r\n9,22,24,9\r\n"
              "2,@,@,@\r\n港内側側面付着力,@,@,@\r\n0100,@,@,@\r\n"
              "3,3,3,3\r\n土層,平均粘着力,作用面積,付着力\r\n1011,1011,1011,1011\r\n"
              "3,3,3,3\r\n(m),C$Su$Z,A(m$U2$Z/m),(kN/m)\r\n1110,1110,1110,1110\r\n"
              "1,1,2,1\r\n-10.000 ,1/2×(20.000+30.000) , (15.000-10.000),\r\n"
              "1011,1011,1011,1011\r\n"
              "1,1,1,1\r\n-15.000 ,=  25.000 ,=   5.000 , 125.000 \r\n1110,1110,1110,1110\r\n"
              "3,1,1,1\r\n計,,,   125.000 \r\n1111,1101,0101,0111\r\n");
    std::string d_form = r.text("M_FTYA_D.PFM");
    EXPECT_NE(d_form.find("港外側側面付着力,@,@,@,@,@"), std::string::npos);
    EXPECT_NE(d_form.find("-15.000 ,=  10.000 ,=   5.000 ,  50.000 ,  12.000 ,   600.000 \r\n"),
              std::string::npos)
        << d_form;
    EXPECT_NE(d_form.find("計,,,    50.000 ,,   600.000 \r\n"), std::string::npos);

    // Active side first: sea side in load cases 0 and 2, harbour side in 1 and 3.
    std::string dat = r.raw("CAL_ANS.DAT");
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        struct Expect {
            int c;
            double s14, s15, s30;
        } cases[] = {
            {0, 50, -125, 600}, {1, 125, -50, 1500}, {2, 50, -125, 600}, {3, 125, -50, 1500}};
        for (const Expect& e : cases) {
            EXPECT_NEAR(slot_at(dat, t, e.c, 14), e.s14, 1e-9);
            EXPECT_NEAR(slot_at(dat, t, e.c, 15), e.s15, 1e-9);
            EXPECT_NEAR(slot_at(dat, t, e.c, 30), e.s30, 1e-9);
            EXPECT_EQ(slot_at(dat, t, e.c, 0), 0.0);
        }
    }
}

TEST(SideAdhesion, SandyAndUnmatchedLayersGiveNoRows) {
    Design d = adhesion_design();
    d.cond.SoilRows[0][0].Kind = 0;  // sea side sandy
    d.cond.SoilRows[0][0].FrictionAngle = 30;
    InputBlock& other = d.polygon(6, "傾斜", 0, 0, {{0, -3}, {0, -2}, {5, -2}, {5, -3}}, 18, 8, 18);
    (void)other;  // its tops (-3 and -2) match no backfill row
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    std::string b = r.text("M_FTYA_B.PFM");
    EXPECT_EQ(split_lines(r.raw("M_FTYA_B.PFM")).at(1), "4,4,0,1");
    EXPECT_NE(b.find("計,,,     0.000 "), std::string::npos);
    EXPECT_EQ(split_lines(r.raw("M_FTYA_C.PFM")).at(1), "6,6,0,1");
    std::string dat = r.raw("CAL_ANS.DAT");
    EXPECT_EQ(slot_at(dat, 0, 0, 14), 0.0);
    EXPECT_NEAR(slot_at(dat, 0, 0, 15), -125, 1e-9);
    // No adhesion on the sandy sea side: its passive slot is +0, never printed as "-0.000".
    EXPECT_EQ(slot_at(dat, 0, 1, 15), 0.0);
    EXPECT_FALSE(std::signbit(slot_at(dat, 0, 1, 15)));
}

// A sloped layer (type 6) holds its levels relative to its origin: the layer -10 .. -15 of the
// design above, stored at origin Y 0 and again at origin Y -2 with the levels 2 m higher, gives
// the same rows (harbour side C 25, A 5, F 125; sea side C 10, F 50, M 600).
TEST(SideAdhesion, SlopedLayerLevelsAreTakenFromItsOrigin) {
    std::string tables[2][2];
    for (int shifted = 0; shifted < 2; ++shifted) {
        Design d = adhesion_design();
        InputBlock& layer = d.blocks.InputBlocks[0];
        const double oy = shifted ? -2.0 : 0.0;
        layer.BlockType = 6;
        layer.OriginY = oy;
        layer.PointCount = 4;
        const double x[4] = {0, 12, 12, 0}, y[4] = {-10, -10, -15, -15};
        for (int j = 0; j < 4; ++j) {
            layer.OutlineX[j] = x[j];
            layer.OutlineY[j] = y[j] - oy;
        }
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
        tables[shifted][0] = r.text("M_FTYA_A.PFM");
        tables[shifted][1] = r.text("M_FTYA_D.PFM");
        EXPECT_NE(tables[shifted][0].find("-15.000 ,=  25.000 ,=   5.000 , 125.000 \r\n"),
                  std::string::npos)
            << tables[shifted][0];
        EXPECT_NE(tables[shifted][1].find("計,,,    50.000 ,,   600.000 \r\n"), std::string::npos)
            << tables[shifted][1];
    }
    EXPECT_EQ(tables[0][0], tables[1][0]);
    EXPECT_EQ(tables[0][1], tables[1][1]);
}

// A sloped layer's faces as its outline lies: the layer -10 .. -15 of the design above listed
// from each of its corners, backwards, with a vertex on the line of its top, of its harbour face
// or of its bottom, or with its upper harbour corner moved 0.4 mm: the same rows on both sides
// (harbour side C 25, A 5, F 125; sea side F 50, M 600), never a face read from the second and
// third vertex listed (a vertex on the top at -10 there matched no face: no adhesion).
TEST(SideAdhesion, ASlopedLayersFacesWhateverItsListing) {
    const std::vector<std::vector<std::pair<double, double>>> listings = {
        {{0, -10}, {12, -10}, {12, -15}, {0, -15}},
        {{12, -10}, {12, -15}, {0, -15}, {0, -10}},
        {{12, -15}, {0, -15}, {0, -10}, {12, -10}},
        {{0, -15}, {0, -10}, {12, -10}, {12, -15}},
        {{0, -10}, {0, -15}, {12, -15}, {12, -10}},
        {{0, -10}, {6, -10}, {12, -10}, {12, -15}, {0, -15}},
        {{0, -10}, {12, -10}, {12, -12.5}, {12, -15}, {0, -15}},
        {{0, -10}, {12, -10}, {12, -15}, {6.25, -15}, {0, -15}},
        {{0, -10}, {12.0004, -10}, {12, -15}, {0, -15}},
    };
    for (const auto& points : listings) {
        SCOPED_TRACE(::testing::Message() << points.size() << " vertices from (" << points[0].first
                                          << ", " << points[0].second << ")");
        Design d = adhesion_design();
        InputBlock& layer = d.blocks.InputBlocks[0];
        layer.BlockType = 6;
        layer.OriginY = 0;
        layer.PointCount = static_cast<std::int16_t>(points.size());
        for (std::size_t j = 0; j < points.size(); ++j) {
            layer.OutlineX[j] = points[j].first;
            layer.OutlineY[j] = points[j].second;
        }
        SegRun r(d);
        ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
        const std::string harbour = r.text("M_FTYA_A.PFM");
        EXPECT_NE(harbour.find("-10.000 ,1/2×(20.000+30.000) , (15.000-10.000),"),
                  std::string::npos)
            << harbour;
        EXPECT_NE(harbour.find("-15.000 ,=  25.000 ,=   5.000 , 125.000 \r\n"), std::string::npos)
            << harbour;
        const std::string sea = r.text("M_FTYA_D.PFM");
        EXPECT_NE(sea.find("計,,,    50.000 ,,   600.000 \r\n"), std::string::npos) << sea;
        const std::string dat = r.raw("CAL_ANS.DAT");
        EXPECT_NEAR(slot_at(dat, 0, 1, 14), 125, 1e-9);
        EXPECT_NEAR(slot_at(dat, 0, 1, 15), -50, 1e-9);
    }
}

// Wall type: Ll 3, Ls 1, ratio round(1 / (4/3)) = 0.75; reference level -10 - Ds 2 = -12 splits
// the layer -10 .. -15.
//   upper part -10 .. -12: C = (20 + 24)/2 = 22; harbour side (long wall Bl2 = 1) A = 2 * 0.75
//   = 1.5, F = 33; sea side (no long wall) A = 2, F = 44;
//   lower part -12 .. -15: C = (24 + 30)/2 = 27, A = round(3 * 0.75) = 2.25, F = 60.75.
// Sea side with the harbour side's soil here: ΣF harbour 93.75 (M 1125), sea 104.75 (M 1257).
TEST(SideAdhesion, WallTypeSplitAtTheReferenceLevel) {
    Design d = adhesion_design();
    d.cond.SoilRows[0][0] = d.cond.SoilRows[1][0];
    d.cond.ImprovementType = 1;
    d.cond.LongWallLl = 3;
    d.cond.ShortWallLs = 1;
    d.cond.ShortWallDs = 2;
    d.cond.LongWallBl2 = 1;
    d.cond.BodyBs = 11;  // B - (Bl1 + Bl2)
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    std::string c_form = r.text("M_FTYA_C.PFM");
    EXPECT_EQ(split_lines(r.raw("M_FTYA_C.PFM")).at(1), "8,6,0,1");
    EXPECT_NE(c_form.find("-10.000 ,1/2×(20.000+24.000) , (12.000-10.000)×0.750,,,\r\n"),
              std::string::npos)
        << c_form;
    EXPECT_NE(c_form.find("-12.000 ,=  22.000 ,=   1.500 ,  33.000 ,  12.000 ,   396.000 \r\n"),
              std::string::npos);
    EXPECT_NE(c_form.find("-15.000 ,=  27.000 ,=   2.250 ,  60.750 ,  12.000 ,   729.000 \r\n"),
              std::string::npos);
    std::string d_form = r.text("M_FTYA_D.PFM");
    EXPECT_NE(d_form.find("(12.000-10.000)×1.000,,,\r\n"), std::string::npos) << d_form;
    std::string dat = r.raw("CAL_ANS.DAT");
    EXPECT_NEAR(slot_at(dat, 2, 1, 14), 93.75, 1e-9);
    EXPECT_NEAR(slot_at(dat, 2, 1, 30), 1125, 1e-9);
    EXPECT_NEAR(slot_at(dat, 2, 0, 14), 104.75, 1e-9);
    EXPECT_NEAR(slot_at(dat, 2, 0, 30), 1257, 1e-9);
}

// Wall type, Ll 3, Ls 1, short walls Ds 2 under the top layer 2 .. 0.001: Lr = 2 - 2 = 0. The
// layer 0.001 .. 0 below it lies wholly above Lr, its top exactly a millimetre above: a face the
// short walls still cover, so on the harbour side (no long wall there) its area is the whole
// face, A = 0.001 × 1.000, not the long walls' share 0.750.
TEST(SideAdhesion, APieceAMillimetreAboveTheReferenceLevelIsAboveIt) {
    Design d;
    d.cond.ImprovementType = 1;
    d.cond.LongWallLl = 3;
    d.cond.ShortWallLs = 1;
    d.cond.ShortWallDs = 2;
    d.cond.LongWallBl1 = 1;
    d.cond.BodyWidth = 12;
    d.cond.BodyBs = 11;  // B - (Bl1 + Bl2)
    d.cond.CohesionBaseLevel = 0;
    InputBlock& upper = d.rectangle(7, "上層", 0, 0.001, 12, 1.999, 18, 8, 18);
    upper.OutlineY[11] = 2;
    upper.OutlineY[10] = 0.001;
    InputBlock& thin = d.rectangle(7, "薄層", 0, 0, 12, 0.001, 18, 8, 18);
    thin.OutlineY[11] = 0.001;
    thin.OutlineY[10] = 0;
    d.cond.LayerCountCopies = {2, 2, 2, 2};
    for (auto& side : d.cond.SoilRows) {
        side[0] = {2, 0.001, 16, 6, 1, 0, 20, 0};
        side[1] = {0.001, 0, 16, 6, 1, 0, 20, 0};
        side[2].TopLevel = 0;
    }
    d.custom.BackfillVerticalForce = 0;
    d.cond.TideSkip = {1, 1, 1, 1};
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    const std::string harbour = r.text("M_FTYA_A.PFM");
    EXPECT_NE(harbour.find(" 0.001 ,1/2×(20.000+20.000) , ( 0.000- 0.001)×1.000,"),
              std::string::npos)
        << harbour;
}

// Two wall-type layers, the upper one (-10 .. -6) dry at water level -12: it has no buoyancy
// row, and every table declares the rows it writes (vertical 2 + 2*2 + 1, horizontal
// 1 + 3*2 + 1, buoyancy 2 + 2 + 1).
// Lower layer (-14 .. -10), wholly below the reference level -6 - 2 = -8, under water:
// improved 6*4*10*0.75 = 180, unimproved 6*4*10*0.25 = 60 (γsat 20 - γ' 10).
TEST(ForceTables, WallTypeLayersGetShareRows) {
    Design d;
    d.cond.ImprovementType = 1;
    d.cond.LongWallLl = 3;
    d.cond.ShortWallLs = 1;
    d.cond.ShortWallDs = 2;
    d.cond.BodyBs = 2;
    d.cond.LongWallBl1 = 1;
    d.cond.BodyWidth = 3;  // Bs = B - (Bl1 + Bl2)
    d.cond.TideLevelValue[0] = -12;
    d.cond.TideSkip = {0, 1, 1, 1};
    d.cond.CaseSkip[0] = {0, 1, 0, 1};
    d.rectangle(7, "上層", 0, -10, 6, 4, 18, 10, 20);
    d.rectangle(7, "下層", 0, -14, 6, 4, 18, 10, 20);
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    EXPECT_EQ(split_lines(r.raw("B_BKV00A.PFM")).at(1), "7,6,0,1");
    EXPECT_EQ(split_lines(r.raw("B_BKH02A.PFM")).at(1), "8,7,0,1");
    EXPECT_EQ(split_lines(r.raw("B_FRV00A.PFM")).at(1), "5,6,0,1");
    std::string frv = r.text("B_FRV00A.PFM");
    EXPECT_EQ(frv.find("上層"), std::string::npos);
    EXPECT_NE(frv.find(" 1, 下層            , 改 良 体, 180.000 ,"), std::string::npos) << frv;
    EXPECT_NE(frv.find(",, 未改良体,  60.000 ,"), std::string::npos);
    std::string dat = r.raw("CAL_ANS.DAT");
    // The unimproved share of the buoyancy is taken off slot 2 and kept out of slot 1.
    double w2 = 6 * 4 * 20 * 0.25 + 6 * 2 * 20 * 0.25 + 1 * 2 * 20 * 0.25;  // 120 + 60 + 10
    EXPECT_NEAR(slot_at(dat, 0, 0, 2), w2 - 60, 1e-9);
}

TEST(SegworkRun, PrintFileThatCannotBeCreatedStops) {
    Design d = two_blocks();
    d.cond.TideSkip = {0, 1, 1, 1};
    testing::TempFolder dir;
    ASSERT_TRUE(write_input_files(dir.path(), d.cond, d.custom, d.blocks));
    std::filesystem::create_directory(dir / "B_BKV00A.PFM");
    auto result = testing::run_in(dir.path(), segwork_main_work);
    EXPECT_EQ(result.exit_code, 1);
    // The system's message, then the path and the reason on a line of their own.
    EXPECT_EQ(result.boxes, "BOX ok error: B_BKV00A.PFM を作成できません。\\n" +
                                (dir / "B_BKV00A.PFM").lexically_normal().string() +
                                ": フォルダです\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "CAL_ANS.DAT"));
}

// Golden print files of a small design: improved layer, rectangle block across the water and a
// triangular polygon block, tide level 0 in load cases 0 and 2, with the adhesion tables.
TEST(SegworkRun, GoldenPrintFiles) {
    Design d = two_blocks();
    d.polygon(0, "三角", 14, 0, {{0, -2}, {0, 2}, {4, -2}}, 18, 10, 20);
    d.cond.TideSkip = {0, 1, 1, 1};
    d.cond.CaseSkip[0] = {0, 1, 0, 1};
    d.cond.CohesionBaseLevel = -5;
    d.cond.LayerCountCopies = {1, 1, 1, 1};
    d.cond.SoilRows[1][0] = {-5, -10, 16, 6, 1, 0, 20, 2};
    d.cond.SoilRows[0][0] = {-5, -10, 16, 6, 0, 30, 0, 0};
    for (auto& side : d.cond.SoilRows) side[1].TopLevel = -10;
    d.custom.BackfillVerticalForce = 0;
    SegRun r(d);
    ASSERT_EQ(r.result.exit_code, 0) << r.result.boxes;
    expect_golden_files(
        r, "segwork/tests/golden/",
        {"DB000BLK.PDT", "DB020BLK.PDT", "B_BKV00A.PFM", "B_BKH02A.PFM", "B_FRV00A.PFM",
         "B_FRV02A.PFM", "M_FTYA_A.PFM", "M_FTYA_C.PFM", "CAL_ANS.TXT"});
    // Key figures of the golden set (tide 0, water 0):
    //   triangle: 36 + 80 + 40 = 156 (see the polygon test), centroid x 14 + 224.04/156 ... ;
    //   its arm in case 0 is 20 - x.
    std::string dat = r.raw("CAL_ANS.DAT");
    double tail1 = 0;
    std::memcpy(&tail1, dat.data() + 4096 + 8, 8);
    EXPECT_NEAR(tail1, 156.0, 1e-9);
    // ΣW = 1800 + 232 + 156 = 2188; ΣB = 1000 + 80 + 60 = 1140.
    EXPECT_NEAR(slot_at(dat, 0, 0, 0), 2188 - 1140, 1e-9);
    // harbour side clay -5 .. -10: C = (20 + 30)/2 = 25, F = 125, M = 125 * 20 = 2500.
    EXPECT_NEAR(slot_at(dat, 0, 0, 15), -125, 1e-9);
    EXPECT_NEAR(slot_at(dat, 0, 1, 30), 2500, 1e-9);
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(SegworkProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("segwork");
}

}  // namespace
}  // namespace kostra::segtest
