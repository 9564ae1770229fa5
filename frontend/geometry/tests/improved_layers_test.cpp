// Improved-soil layers stored from their upper limits and re-cut into a stack, checked against
// hand-worked corners, label points and areas.
#include "frontend/geometry/improved_layers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/geometry/block_outline.h"
#include "geometry_fixture.h"

namespace kostra::geometry {
namespace {

using namespace testdata;
using design::kUnsetPoint;

// Reference point (5, 0), B 20, Dh -25.
const ImprovedBodyFrame kFrame{5, 0, 20, -25};

void store(DesignData& d, int slot, double sea, double harbour, const ImprovedBodyFrame& f = kFrame,
           const NoticeSink& notice = {}) {
    const ImprovedLayerEntry e{"layer " + std::to_string(slot), sea, harbour, 18, 17, 8};
    ASSERT_EQ(CheckImprovedLayer(d, slot, e, f), "") << slot;
    StoreImprovedLayer(d, slot, e, f, notice);
}

// The four vertices of a sloped layer, relative to its origin.
void expect_polygon(const BlockRecord& b, const std::vector<XY>& want) {
    ASSERT_EQ(b.BlockType, 6);
    EXPECT_EQ(b.Outline.PointCount, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b.Outline.OutlineX[k], want[k].x) << "vertex " << k;
        EXPECT_EQ(b.Outline.OutlineY[k], want[k].y) << "vertex " << k;
    }
    EXPECT_EQ(b.Outline.OutlineX[4], kUnsetPoint);
}

void expect_label(const BlockRecord& b, double x, double y) {
    EXPECT_NEAR(b.Outline.LabelX, x, 1e-12);
    EXPECT_NEAR(b.Outline.LabelY, y, 1e-12);
}

// Area of a sloped layer from its absolute vertices (clockwise, so the shoelace is negative).
double layer_area(const BlockRecord& b) {
    std::vector<double> x, y;
    for (int k = 0; k < 4; ++k) {
        x.push_back(b.Outline.OriginX + b.Outline.OutlineX[k]);
        y.push_back(b.Outline.OriginY + b.Outline.OutlineY[k]);
    }
    return -shoelace(x, y, 0, 4);
}

TEST(ImprovedLayers, StackBuiltLayerByLayer) {
    auto d = fresh_design();
    d->BlockOrder[2] = 9;  // renumbered earlier: reset to the slot by the store

    // One level layer from -10 down to Dh: a rectangle standing on Dh, 20 wide and 15 high,
    // labelled at its centre (5 + 10, -25 + 7.5).
    store(*d, 2, -10, -10);
    const BlockRecord& top = d->Blocks[2];
    EXPECT_EQ(top.BlockType, 7);
    EXPECT_EQ(top.Outline.PointCount, 2);
    EXPECT_EQ(top.Outline.OriginX, 5);
    EXPECT_EQ(top.Outline.OriginY, -25);
    EXPECT_EQ(top.Outline.OutlineX[0], 20);
    EXPECT_EQ(top.Outline.OutlineY[0], 15);
    EXPECT_EQ(top.Outline.OutlineX[1], kUnsetPoint);
    const double cx[] = {5, 5, 25, 25}, cy[] = {-25, -10, -10, -25};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(top.Outline.OutlineX[10 + k], cx[k]);
        EXPECT_EQ(top.Outline.OutlineY[10 + k], cy[k]);
    }
    expect_label(top, 15, -17.5);
    EXPECT_EQ(d->BlockOrder[2], 2);
    EXPECT_EQ(top.Outline.Name, "layer 2");
    EXPECT_EQ(top.Outline.SaturatedUnitWeight, 18);
    EXPECT_EQ(top.Outline.WetUnitWeight, 17);
    EXPECT_EQ(top.Outline.SubmergedUnitWeight, 8);

    // A deeper layer in slot 5 from -18 / -16 down to Dh; slot 2 now ends on it and slopes.
    // Labels: mean of the vertices, Y (-18 - 16 - 25 - 25) / 4 = -21 and
    // (-10 - 10 - 16 - 18) / 4 = -13.5.
    store(*d, 5, -18, -16);
    expect_polygon(d->Blocks[5], {{0, -18}, {20, -16}, {20, -25}, {0, -25}});
    expect_label(d->Blocks[5], 15, -21);
    expect_polygon(d->Blocks[2], {{0, -10}, {20, -10}, {20, -16}, {0, -18}});
    expect_label(d->Blocks[2], 15, -13.5);
    EXPECT_EQ(d->Blocks[2].Outline.OriginY, 0);

    // A new layer between them in slot 3: it ends on slot 5, slot 2 ends on it.
    store(*d, 3, -14, -13);
    expect_polygon(d->Blocks[3], {{0, -14}, {20, -13}, {20, -16}, {0, -18}});
    expect_polygon(d->Blocks[2], {{0, -10}, {20, -10}, {20, -13}, {0, -14}});
    expect_polygon(d->Blocks[5], {{0, -18}, {20, -16}, {20, -25}, {0, -25}});
    // Trapezoids of width 20: (4 + 3) / 2 x 20 = 70, (4 + 3) / 2 x 20 = 70, (7 + 9) / 2 x 20 =
    // 160; together the body 20 x (-10 - -25) = 300.
    EXPECT_DOUBLE_EQ(layer_area(d->Blocks[2]), 70);
    EXPECT_DOUBLE_EQ(layer_area(d->Blocks[3]), 70);
    EXPECT_DOUBLE_EQ(layer_area(d->Blocks[5]), 160);
    for (int slot : {0, 1, 4, 6, 19}) EXPECT_EQ(d->Blocks[slot].BlockType, -1);
}

TEST(ImprovedLayers, SlopedLayersKeepTheirElevationsAboutAReferenceYOtherThanZero) {
    const ImprovedBodyFrame f{5, -2, 20, -25};
    auto d = fresh_design();
    store(*d, 0, -10, -12, f);
    store(*d, 1, -15, -14, f);
    // Vertices are stored relative to OriginY -2: -10 is held as -8.
    EXPECT_EQ(d->Blocks[0].Outline.OriginY, -2);
    EXPECT_EQ(d->Blocks[0].Outline.OutlineY[0], -8);
    const LayerCorners want0{-10, -12, -14, -15}, want1{-15, -14, -25, -25};
    auto check = [&] {
        EXPECT_EQ(ReadLayerCorners(d->Blocks[0]), want0);
        EXPECT_EQ(ReadLayerCorners(d->Blocks[1]), want1);
        // Label at the mean of the absolute corners: (-10 - 12 - 14 - 15) / 4 = -12.75.
        expect_label(d->Blocks[0], 15, -12.75);
    };
    check();
    RecutImprovedLayers(*d, f, {});  // a second pass finds the same corners
    check();

    // A level layer stands on its lower limit whatever the reference Y.
    auto level = fresh_design();
    store(*level, 0, -10, -10, f);
    EXPECT_EQ(level->Blocks[0].BlockType, 7);
    EXPECT_EQ(level->Blocks[0].Outline.OriginY, -25);
    EXPECT_EQ(ReadLayerCorners(level->Blocks[0]), (LayerCorners{-10, -10, -25, -25}));
}

TEST(ImprovedLayers, RecutMovesEveryLayerToTheBodyAndKeepsNameAndWeights) {
    auto d = fresh_design();
    set_rectangle(*d, 0, 1, {6, -10}, 12, 13);  // a caisson on top, not a layer
    store(*d, 1, -10, -10);
    store(*d, 2, -15, -15);
    BlockRecord& b = d->Blocks[1];
    b.Outline.SpareValues = {1, 2, 3};
    b.Outline.AuxValue = 4;
    b.Outline.CentroidX = 5;
    b.Outline.PointFlag = 1;
    b.Outline.LabelX = 99;  // letter moved by hand
    const BlockRecord caisson = d->Blocks[0];

    RecutImprovedLayers(*d, {8, 0, 25, -25}, {});
    EXPECT_EQ(d->Blocks[0], caisson);
    const double cx[] = {8, 8, 33, 33}, cy[] = {-15, -10, -10, -15};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(b.Outline.OutlineX[10 + k], cx[k]);
        EXPECT_EQ(b.Outline.OutlineY[10 + k], cy[k]);
    }
    EXPECT_EQ(b.BlockType, 7);
    EXPECT_EQ(b.Outline.OutlineX[0], 25);
    expect_label(b, 20.5, -12.5);
    EXPECT_EQ(b.Outline.Name, "layer 1");
    EXPECT_EQ(b.Outline.SaturatedUnitWeight, 18);
    EXPECT_EQ(b.Outline.SpareValues, (std::array<double, 3>{1, 2, 3}));
    EXPECT_EQ(b.Outline.AuxValue, 0);
    EXPECT_EQ(b.Outline.CentroidX, 0);
    EXPECT_EQ(b.Outline.PointFlag, 0);
    EXPECT_EQ(d->Blocks[2].Outline.OriginX, 8);
    EXPECT_EQ(d->Blocks[2].Outline.OutlineY[10], -25);
}

TEST(ImprovedLayers, LimitsOfTheNeighbouringLayers) {
    auto d = fresh_design();
    set_rectangle(*d, 0, 1, {6, -10}, 12, 13);
    store(*d, 1, -10, -11);
    store(*d, 3, -15, -16);
    set_rectangle(*d, 4, 1, {0, -30}, 2, 2);
    struct Case {
        int slot;
        std::optional<LayerLimits> above;
        LayerLimits below;
        bool deepest;
    } cases[] = {
        {0, std::nullopt, {-10, -11}, false},
        {2, LayerLimits{-10, -11}, {-15, -16}, false},
        {3, LayerLimits{-10, -11}, {-25, -25}, true},
        {5, LayerLimits{-15, -16}, {-25, -25}, true},
    };
    for (const Case& c : cases) {
        bool deepest = !c.deepest;
        const std::optional<LayerLimits> above = UpperLimitsAbove(*d, c.slot);
        const LayerLimits below = LowerLimitsBelow(*d, c.slot, kFrame, deepest);
        ASSERT_EQ(above.has_value(), c.above.has_value()) << c.slot;
        if (above) {
            EXPECT_EQ(above->Sea, c.above->Sea) << c.slot;
            EXPECT_EQ(above->Harbour, c.above->Harbour) << c.slot;
        }
        EXPECT_EQ(below.Sea, c.below.Sea) << c.slot;
        EXPECT_EQ(below.Harbour, c.below.Harbour) << c.slot;
        EXPECT_EQ(deepest, c.deepest) << c.slot;
    }
}

// The top layer has no limit above it but the coordinate domain (±100000 m): an upper limit far
// up the section is taken; a layer under another may not reach above that one's upper limits.
TEST(ImprovedLayers, UpperLimitOfTheTopLayerAnywhereInTheDomain) {
    auto d = fresh_design();
    store(*d, 3, -10, -11);
    struct Case {
        int slot;
        double sea, harbour;
        const char* refusal;
    } cases[] = {
        {1, 20000, 20000, ""},
        {1, 99999.999, 10000.5, ""},
        {1, -10, -11, ""},
        {5, -10, -11, ""},
        {5, -9.999, -11, kUpperLimitMessage},
        {5, -10, 20000, kUpperLimitMessage},
    };
    for (const Case& c : cases) {
        const ImprovedLayerEntry e{"layer", c.sea, c.harbour, 18, 17, 8};
        EXPECT_EQ(CheckImprovedLayer(*d, c.slot, e, kFrame), c.refusal)
            << c.slot << " " << c.sea << " " << c.harbour;
    }
}

// A layer whose upper or lower limit differs between the two sides by a tenth of a millimetre or
// more slopes (type 6); by less, it is a level rectangle (type 7). Worked on the top layer (its
// upper limits) and on the layer above a sloping one (its lower limits).
TEST(ImprovedLayers, ALimitIsLevelWithinATenthOfAMillimetre) {
    struct Case {
        double sea, harbour;
        int type;
    } cases[] = {
        {-10, -10, 7},      {-10, -10.00005, 7}, {-10.00005, -10, 7}, {-10, -10.0002, 6},
        {-10.0002, -10, 6}, {-10, -10.0005, 6},  {-10, -10.002, 6},
    };
    for (const Case& c : cases) {
        auto d = fresh_design();
        store(*d, 2, c.sea, c.harbour);
        EXPECT_EQ(d->Blocks[2].BlockType, c.type) << "upper " << c.sea << " " << c.harbour;

        auto below = fresh_design();
        store(*below, 2, -10, -10);
        store(*below, 5, c.sea - 8, c.harbour - 8);
        EXPECT_EQ(below->Blocks[2].BlockType, c.type)
            << "lower " << c.sea - 8 << " " << c.harbour - 8;
    }
}

}  // namespace
}  // namespace kostra::geometry
