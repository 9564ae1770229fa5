// The pieces of a row's earth-pressure distribution over a row from 0 m down to -2 m.
#include "workcommon/pressure_shapes.h"

#include <gtest/gtest.h>

namespace kostra {
namespace {

TEST(PressurePieces, CutAndSplitOfARow) {
    struct Piece {
        int shape;
        double width;
        double height;
    };
    struct Case {
        const char* what;
        double pt, pb;
        bool compressive;
        std::vector<Piece> pieces;
        double axis_top;  // level of the compressive part's top on the axis
        double axis_bottom;
    };
    const std::vector<Case> cases = {
        {"growing", 10, 20, true, {{0, 10, 2}, {0, 20, 2}}, 0, -2},
        {"to zero at the bottom", 20, 0, true, {{0, 20, 2}}, 0, -2},
        {"from zero at the top", 0, 20, true, {{0, 20, 2}}, 0, -2},
        {"constant", 8, 8, true, {{1, 8, 2}}, 0, -2},
        {"widths equal to 0.001", 8.0004, 7.9996, true, {{1, 7.9996, 2}}, 0, -2},
        // Crossing zero: cut where the strength is zero, 5 / (5 + 5) x 2 = 1 m down.
        {"tension below", 5, -5, true, {{0, 5, 1}}, 0, -1},
        // -2 + 4 x d / 2 = 0 at d = 1 m: the part from -1 m down.
        {"tension above", -2, 2, true, {{0, 2, 1}}, -1, -2},
        // A cut between millimetres: 7 / (7 + 4) x 2 = 1.2727 m down, either way up; the piece
        // spans to the cut level as its row prints it, 1.273 m, as the rows above a tensile top.
        {"tension below, cut rounded", 7, -4, true, {{0, 7, 1.273}}, 0, -1.273},
        {"tension above, cut rounded", -4, 7, true, {{0, 7, 1.273}}, -8.0 / 11, -2},
        {"both zero to 0.001", 0.0004, 0.0003, true, {}, 0, -2},
        {"no compression", -1, 0, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const RowPressurePieces r = row_pressure_pieces(0.0, -2.0, c.pt, c.pb);
        EXPECT_EQ(r.compressive, c.compressive) << c.what;
        ASSERT_EQ(r.pieces.size(), c.pieces.size()) << c.what;
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            EXPECT_EQ(r.pieces[k].shape, c.pieces[k].shape) << c.what;
            EXPECT_DOUBLE_EQ(r.pieces[k].width, c.pieces[k].width) << c.what;
            EXPECT_DOUBLE_EQ(r.pieces[k].height, c.pieces[k].height) << c.what;
        }
        if (!c.compressive) continue;
        EXPECT_DOUBLE_EQ(r.y[kAxisTop], c.axis_top) << c.what;
        EXPECT_DOUBLE_EQ(r.y[kAxisBottom], c.axis_bottom) << c.what;
        EXPECT_GE(r.p[kPressureTop], 0.0) << c.what;
        EXPECT_GE(r.p[kPressureBottom], 0.0) << c.what;
    }
    // Two triangles: the upper over the axis top, pressure top and axis bottom, the lower over
    // the pressure top, pressure bottom and axis bottom; centroids at a third.
    const RowPressurePieces r = row_pressure_pieces(0.0, -2.0, 10, 20);
    EXPECT_EQ(r.pieces[0].corners, (std::array<int, 3>{kAxisTop, kPressureTop, kAxisBottom}));
    EXPECT_EQ(r.pieces[1].corners,
              (std::array<int, 3>{kPressureTop, kPressureBottom, kAxisBottom}));
    EXPECT_DOUBLE_EQ(r.pieces[0].centroid_level, -0.667);
    EXPECT_DOUBLE_EQ(r.pieces[1].centroid_level, -1.333);
    EXPECT_DOUBLE_EQ(r.pieces[1].centroid_pressure, 10.0);
}

}  // namespace
}  // namespace kostra
