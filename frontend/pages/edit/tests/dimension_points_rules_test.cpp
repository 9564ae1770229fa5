// The dimension-line editor: registering block corners into the two lists, the limit, deleting.
#include "frontend/pages/edit/dimension_points_rules.h"

#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace kostra::pages {
namespace {

using testing::EditFixture;

// One rectangle 10 x 5 on (0, 0): corners (0, 0), (0, 5), (10, 5), (10, 0).
struct DimensionEditor : EditFixture {
    DimensionEditor() { rectangle(0, 0, 0, 10, 5); }
    void click(int mode, double x, double y, int button = kLeftButton) {
        host.mode = mode;
        EditDimensionPointsByMouse(ctx, button, tx(x), ty(y));
        EXPECT_EQ(frame.sn_mode, 0);
    }
};

TEST(DimensionEditor, RegisterTakesTheCornerWithinOneMetreAtAnyZoom) {
    for (double scale : {137.5, 1234.5}) {
        DimensionEditor f;
        f.zoom(scale);
        f.click(0, 10.8, 5.0);  // 0.8 m right of the corner (10, 5)
        ASSERT_EQ(f.d->DimPointCount[0], 1) << scale;
        EXPECT_EQ(f.d->DimPointX[0][0], 10);  // the corner itself, not the click
        EXPECT_EQ(f.d->DimPointY[0][0], 5);
        f.click(0, 11.2, 5.0);  // 1.2 m from every corner
        f.click(0, 0.0, 6.2);
        EXPECT_EQ(f.d->DimPointCount[0], 1) << scale;
        EXPECT_EQ(f.d->DimPointCount[1], 0);
    }
}

TEST(DimensionEditor, ACornerOncePerListAndTheLimitOfFifty) {
    DimensionEditor f;
    f.click(0, 0.1, 0.1);
    f.click(0, 0.2, -0.1);
    EXPECT_EQ(f.d->DimPointCount[0], 1);
    f.click(2, 0.1, 0.1);  // the lower list still takes it
    EXPECT_EQ(f.d->DimPointCount[1], 1);
    f.click(0, 10, 0, kRightButton);  // a right click does nothing
    EXPECT_EQ(f.d->DimPointCount[0], 1);

    // Fifty points in the upper list: the tops of 49 narrow blocks and one corner.
    for (int i = 1; i < 20; ++i) f.rectangle(i, 20.0 + 3 * i, 0, 1, 1);
    for (int i = 1; i < 20; ++i)
        for (double x : {0.0, 1.0})
            if (f.d->DimPointCount[0] < 50) f.click(0, 20.0 + 3 * i + x, 1.1);
    for (int i = 1; f.d->DimPointCount[0] < 50; ++i) f.click(0, 20.0 + 3 * i, -0.1);
    ASSERT_EQ(f.d->DimPointCount[0], 50);
    EXPECT_TRUE(f.host.messages.empty());
    f.click(0, 10, 5);
    EXPECT_EQ(f.host.messages, std::vector<std::string>{kDimensionLimitMessage});
    EXPECT_EQ(f.d->DimPointCount[0], 50);
    f.click(2, 10, 5);  // the lower list has its own room
    EXPECT_EQ(f.d->DimPointCount[1], 2);
}

TEST(DimensionEditor, DeleteShiftsTheLaterPointsDown) {
    DimensionEditor f;
    // Registered right to left: kept in that order.
    for (auto p : {geometry::PointXY{10, 5}, {10, 0}, {0, 5}, {0, 0}}) f.click(2, p.X, p.Y);
    ASSERT_EQ(f.d->DimPointCount[1], 4);
    EXPECT_EQ(f.d->DimPointX[1][0], 10);
    f.click(1, 10, 0.5);  // the upper list is empty: nothing
    EXPECT_EQ(f.d->DimPointCount[1], 4);
    f.click(3, 10.5, 0.5);  // the second point (10, 0)
    ASSERT_EQ(f.d->DimPointCount[1], 3);
    EXPECT_EQ(f.d->DimPointX[1][1], 0);
    EXPECT_EQ(f.d->DimPointY[1][1], 5);
    EXPECT_EQ(f.d->DimPointX[1][2], 0);
    EXPECT_EQ(f.d->DimPointY[1][2], 0);
    EXPECT_EQ(f.d->DimPointX[1][3], 0);  // entry 3 zeroed
    EXPECT_EQ(f.d->DimPointY[1][3], 0);
    EXPECT_EQ(f.host.repaints, 5);
}

// A listed point within a millimetre of the corner taken (as a file written to the thousandth
// may hold it) is that corner: not listed twice. Two millimetres off, it is another place.
TEST(DimensionEditor, AListedPointWithinAMillimetreIsTheCorner) {
    const struct {
        double dx, dy;
        int count;
    } cases[] = {{0.0004, 0, 1}, {0, -0.0009, 1}, {0.002, 0, 2}, {0, 0.5, 2}};
    for (const auto& c : cases) {
        DimensionEditor f;
        f.d->DimPointX[0][0] = 10 + c.dx;
        f.d->DimPointY[0][0] = 5 + c.dy;
        f.d->DimPointCount[0] = 1;
        f.click(0, 10.2, 5.1);  // the corner (10, 5)
        EXPECT_EQ(f.d->DimPointCount[0], c.count) << c.dx << " " << c.dy;
    }
}

}  // namespace
}  // namespace kostra::pages
