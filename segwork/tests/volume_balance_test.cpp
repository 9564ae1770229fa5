// Independent checks of the block writers against the outer shape: the pieces of a cut outline
// and the parts and fill of a cellular body must make up the volume of the whole (or of its
// submerged part), whatever the cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "seg_fixture.h"

namespace kostra::segtest {
namespace {

// U-shaped block, clockwise: base 4 x 1 (y 0 .. 1) with two arms 1 x 3 (y 1 .. 4), area 10;
// γt 18, γsat 20, γ' 10. Cut through both arms the clipped lists are two lobes joined along
// the water line.
//   water 2: above 2 x 1 x 2 = 4 m2, below 4 + 2 = 6 m2: 4*18 + 6*20 = 192, buoyancy 60;
//   water 1: above 6, below 4: 108 + 80 = 188, buoyancy 40;
//   water 4 (at the top): 10*20 = 200, buoyancy 100; water 0 (at the bottom): 180, none.
TEST(PolygonBlock, ConcaveOutlineCutThroughBothArms) {
    struct Case {
        double water, weight, buoyancy;
    } cases[] = {{2, 192, 60}, {1, 188, 40}, {4, 200, 100}, {0, 180, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.water);
        Design d;
        d.improved_layer();
        d.cond.TideLevelValue[0] = k.water;
        d.polygon(0, "U", 30, 0, {{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 4}, {4, 4}, {4, 0}},
                  18, 10, 20);
        Context c(d);
        OutputFile pdt("DB000BLK.PDT");
        compute_block_weights(c.s(), pdt);
        compute_block_buoyancy(c.s(), pdt);
        EXPECT_NEAR(c.s().records[1][kWeightPass].force, k.weight, 1e-9);
        EXPECT_NEAR(c.s().records[1][kWeightPass].centroid_x, 32.0, 1e-9);  // symmetric
        EXPECT_NEAR(c.s().records[1][kBuoyancyPass].force, k.buoyancy, 1e-9);
    }
}

// Type 2 caisson of the cell-body tests (outer volume 10*5*10 + footings 10 + footing haunches
// 1.25 = 511.25 m3) with the fill split into two layers: however thin the lowest layer, also
// thinner than the vertical haunch (0.3), the haunch deductions and the widened lowest rows
// balance, so parts and fill still make up the outer volume.
TEST(Type2Body, FillBalancesTheHaunchesWhateverTheLowestLayer) {
    for (double lowest : {0.2, 0.3, 0.5, 4.5}) {
        SCOPED_TRACE(lowest);
        Design d;
        d.improved_layer();
        InputBlock& b = add_caisson(d);
        b.PartCount = 2;
        b.PartNames[0] = to_cp932("上");
        b.PartNames[1] = to_cp932("下");
        b.PartDims[0] = 9 - lowest;
        b.PartDims[1] = lowest;
        b.PartDims[9] = 20;
        Context c(d);
        OutputFile pdt("DB000BLK.PDT");
        write_caisson_weight(c.s(), 1, pdt);
        EXPECT_NEAR(c.s().records[1][kWeightPass].volume, 511.25, 1e-9);
    }
}

// Type 3 body without slab: B 10, L 5, H 10, walls 0.5 / 0.4, 2 x 1 cells of 4.3 x 4, vertical
// haunch 0.3, footing 1.5 wide and 1 thick, footing haunch 1 high; fill 4 m over 6 m. With
// γt - γ' = γs - γu = 10 the buoyancy is 10 x the submerged outer volume:
//   B·L·h + c_f·L·(bf·min(h, tf) + submerged haunch section),
// the haunch section below a cut a under its top being (hf² - a²)/2 for a haunch of size hf
// (s = 1, 3, 6) and bf (hf² - a²)/(2 hf) for one over the whole footing (s = 2, 4, 7).
// A sea-side footing (s = 3, 4) and the same footing on the harbour side (s = 6, 7) give
// centroids mirrored about the body's centre line.
TEST(Type3Body, PartsAndFillMakeUpTheSubmergedOuterVolume) {
    const double B = 10, L = 5, H = 10, tf = 1, bf = 1.5, hf = 1, oy = -12, ox = 0;
    auto run = [&](int s, double water, BlockWeightRecord& weight, BlockWeightRecord& buoyancy) {
        Design d;
        d.improved_layer();
        d.cond.TideLevelValue[0] = water;
        InputBlock& b = d.add(3, "函体", ox, oy);
        b.SubKind = static_cast<std::int16_t>(s);
        b.PointCount = 2;
        b.PointFlag = 1;
        b.BodyDims = {H, 0, tf, 0, B, bf, 0.5, 0.4, L, 0.5, 0.4, 0, 0.3, 0, hf, 0};
        b.CellWidths[0] = b.CellWidths[1] = 4.3;
        b.CellWidths[8] = 4;
        b.PartCount = 2;
        b.PartNames[0] = to_cp932("上層");
        b.PartNames[1] = to_cp932("下層");
        b.PartDims[0] = 4;
        b.PartDims[1] = 6;
        b.PartDims[8] = b.PartDims[9] = 20;
        b.PartDims[16] = b.PartDims[17] = 18;
        b.PartDims[24] = b.PartDims[25] = 10;
        b.WetUnitWeight = 24;
        b.SubmergedUnitWeight = 14;
        Context c(d);
        OutputFile pdt("DB000BLK.PDT");
        write_open_cell_body(c.s(), 1, pdt, kWeightPass);
        write_open_cell_body(c.s(), 1, pdt, kBuoyancyPass);
        weight = c.s().records[1][kWeightPass];
        buoyancy = c.s().records[1][kBuoyancyPass];
    };
    // water levels: above the top, in the walls, in the footing haunch (a = 0.4), at the haunch
    // top, at the footing top, in the footing, at the bottom
    const double waters[] = {5, -6, -10.4, -10, -11, -11.5, -12};
    for (int s : {1, 2, 3, 4, 6, 7}) {
        const bool full = s == 2 || s == 4 || s == 7;
        const int cf = (s == 1 || s == 2) ? 2 : 1;
        const double haunch = full ? bf * hf / 2 : hf * hf / 2;
        for (double water : waters) {
            SCOPED_TRACE(::testing::Message() << "s " << s << " water " << water);
            BlockWeightRecord w, f;
            run(s, water, w, f);
            EXPECT_NEAR(w.volume, B * L * H + cf * L * (bf * tf + haunch), 1e-9);
            const double h = std::clamp(water - oy, 0.0, H);
            const double cut = std::clamp(tf + hf - h, 0.0, hf);  // a, or hf below the haunch
            const double section =
                full ? bf * (hf * hf - cut * cut) / (2 * hf) : (hf * hf - cut * cut) / 2;
            const double submerged = B * L * h + cf * L * (bf * std::min(h, tf) + section);
            EXPECT_NEAR(f.force, 10 * submerged, 1e-6);
        }
    }
    // Mirror: body centre at bf + B/2 = 6.5 (sea-side footing) or B/2 = 5 (harbour side).
    for (auto [sea, harbour] : {std::pair{3, 6}, std::pair{4, 7}}) {
        for (double water : waters) {
            SCOPED_TRACE(::testing::Message() << "s " << sea << " water " << water);
            BlockWeightRecord w3, f3, w6, f6;
            run(sea, water, w3, f3);
            run(harbour, water, w6, f6);
            EXPECT_NEAR(w3.centroid_x - (bf + B / 2), -(w6.centroid_x - B / 2), 0.0015);
            if (f3.force > 0) {
                EXPECT_NEAR(f3.centroid_x - (bf + B / 2), -(f6.centroid_x - B / 2), 0.0015);
            }
        }
    }
}

}  // namespace
}  // namespace kostra::segtest
