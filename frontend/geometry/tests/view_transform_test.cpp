// The fit of the view to the blocks and the transform between metres and twips.
#include "frontend/geometry/view_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/geometry/tests/drawing_fixture.h"

namespace kostra::geometry {
namespace {

using testing::add_rectangle;
using testing::fresh_design;
using testing::start_view;

struct FitCase {
    const char* name;
    double x0, y0, x1, y1;  // one rectangle; x0 > x1 for no block
    int pic_width, pic_height;
    double left, top, right, bottom, scale;
};

// Picture 6660 x 6315 twips unless said. Margins: a span s >= 10 gets 0.1 s on the high side
// and 0.1 x 1.1 s on the low side, a smaller one 1 m on each. Then s0 = min(W / dx, H / dy);
// mode 1 widens dx by t = 1000 / s0 on the left. Width-limited (W / (dx + t) < H / dy): the
// view runs from left - t to the margined right; height-limited: from the margined bottom to
// top, X extended on both sides about cx = left + (dx + t) / 2 - t by W / 2 / scale.
const FitCase kFits[] = {
    // No block: X and Y 0 to 10, margins to -1.1 .. 11; s0 = 6315 / 12.1 = 521.901,
    // t = 1.9161, scale = 6660 / 14.0161 = 475.169; left -1.1 - t; cy = 4.95,
    // top = 4.95 + 3157.5 / 475.169 = 11.595.
    {"empty", 1, 0, 0, 0, 6660, 6315, -3.01607, 11.59501, 11.0, -1.69501, 475.16876},
    // 20 m wide from 0, 2 m high: X -2.2 .. 22, Y -1 .. 3; s0 = 6660 / 24.2 = 275.207,
    // t = 3.6336, scale = 6660 / 27.8336 = 239.279 < 6315 / 4: wide and flat, width limits.
    // That leaves the labels (2.2 + 3.6336) x 239.279 = 1395.9 twips, less than 1450: widened
    // by u = (1450 x 24.2 - 2.2 x 6660) / (6660 - 1450) = 3.92284 m, scale
    // 6660 / 28.12284 = 236.818, top 1 + 3157.5 / 236.818 = 14.33301.
    {"wide flat 20 m", 0, 0, 20, 2, 6660, 6315, -6.12284, 14.33301, 22.0, -12.33301, 236.81818},
    // 6 x 4 m: 1 m all round, X -1 .. 7, Y -1 .. 5; s0 = 6660 / 8 = 832.5, t = 1.2012,
    // scale = 6660 / 9.2012 = 723.819 < 6315 / 6 = 1052.5.
    {"under 10 m", 0, 0, 6, 4, 6660, 6315, -2.20120, 6.36228, 7.0, -2.36228, 723.81854},
    // 2 x 30 m: X -1 .. 3, Y -33.3 .. 3; scale = 6315 / 36.3 = 173.967 even after widening
    // by t = 5.748; cx = -1 + 9.748 / 2 - 5.748 = -1.874, half width 3330 / 173.967 = 19.142.
    {"tall narrow", 0, -30, 2, 0, 6660, 6315, -21.01568, 3.0, 17.26746, -33.3, 173.96694},
    // 7000 m wide, more than PicWidth metres: s0 = 6660 / 8470 < 1, the floor 1 holds;
    // t = 1271.77, cx = -770 + 9741.77 / 2 - 1271.77 = 2829.11, view cx -/+ 3330;
    // cy = 4.95 -/+ 3157.5.
    {"7 km wide", 0, 0, 7000, 10, 6660, 6315, -500.88589, 3162.45, 6159.11411, -3152.55, 1.0},
    // A picture of no width or height: counted as 1 twip, scale 1, the view stays finite.
    {"width 0", 1, 0, 0, 0, 0, 6315, -6045.55, 3162.45, -6044.55, -3152.55, 1.0},
    {"width -100", 1, 0, 0, 0, -100, 6315, -6045.55, 3162.45, -6044.55, -3152.55, 1.0},
    {"height 0", 0, 0, 20, 2, 6660, 0, -5320.1, 1.5, 1339.9, 0.5, 1.0},
};

TEST(FitViewToBlocks, FitsTheMarginedExtentsCentred) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.name);
        auto d = fresh_design();
        if (c.x0 <= c.x1) add_rectangle(*d, 0, c.x0, c.y0, c.x1, c.y1);
        SectionViewState s = start_view();
        s.PicWidth = c.pic_width;
        s.PicHeight = c.pic_height;
        FitViewToBlocks(s, *d);
        EXPECT_NEAR(s.ViewScale, c.scale, 1e-5);
        EXPECT_NEAR(s.ViewLeftX, c.left, 1e-5);
        EXPECT_NEAR(s.ViewTopY, c.top, 1e-5);
        EXPECT_NEAR(s.ViewRightX, c.right, 1e-5);
        EXPECT_NEAR(s.ViewBottomY, c.bottom, 1e-5);
        EXPECT_EQ(s.BlockExtents.Found, c.x0 <= c.x1);
        if (c.x0 <= c.x1) {
            EXPECT_EQ(s.BlockExtents.DataLeftX, c.x0);
            EXPECT_EQ(s.BlockExtents.DataTopY, c.y1);
            EXPECT_EQ(s.BlockExtents.DataBottomY, c.y0);
        } else {
            EXPECT_EQ(s.BlockExtents.DataLeftX, 0.0);
            EXPECT_EQ(s.BlockExtents.DataTopY, 0.0);
            EXPECT_EQ(s.BlockExtents.DataBottomY, 0.0);
        }
    }
}

// A narrow picture: the 1000 twips would leave the labels 954 twips left of the structure
// (20 m wide, X -2.2 .. 22, picture 3000 x 2000: s0 = 123.967, t = 8.0667 m, scale 92.977,
// room (2.2 + 8.0667) x 92.977). Widened until they have 1450: (2.2 + u) 3000 / (24.2 + u) =
// 1450 gives u = (1450 x 24.2 - 2.2 x 3000) / (3000 - 1450) = 18.3806 m, scale
// 3000 / 42.5806 = 70.4545; the right edge stays at the margin.
TEST(FitViewToBlocks, ANarrowPictureLeavesTheLevelLabelsTheirRoom) {
    auto d = fresh_design();
    add_rectangle(*d, 0, 0, 0, 20, 2);
    SectionViewState s = start_view();
    s.PicWidth = 3000;
    s.PicHeight = 2000;
    FitViewToBlocks(s, *d);
    EXPECT_NEAR(s.ViewScale, 70.45455, 1e-4);
    EXPECT_NEAR(s.ViewLeftX, -20.58065, 1e-4);
    EXPECT_NEAR(s.ViewRightX, 22.0, 1e-4);
    EXPECT_NEAR((s.BlockExtents.DataLeftX - s.ViewLeftX) * s.ViewScale, kLevelLabelRoom, 0.01);
}

// The fit starts from the first point: a section beyond ±9999.9 m, where a design may stand,
// gets the view of the same section at the origin, moved with it.
TEST(FitViewToBlocks, ASectionMovedAlongItselfGetsTheSameView) {
    auto fitted = [](double dx) {
        auto d = fresh_design();
        add_rectangle(*d, 0, 4 + dx, -20, 20 + dx, -10);
        add_rectangle(*d, 1, 7 + dx, -10, 13 + dx, 3.5);
        SectionViewState s = start_view();
        FitViewToBlocks(s, *d);
        return s;
    };
    const SectionViewState here = fitted(0);
    for (double dx : {20000.0, -20000.0, 9996.0, 99980.0, -99996.0}) {
        SCOPED_TRACE(dx);
        const SectionViewState there = fitted(dx);
        EXPECT_TRUE(there.BlockExtents.Found);
        EXPECT_DOUBLE_EQ(there.BlockExtents.DataLeftX, 4 + dx);
        EXPECT_NEAR(there.ViewScale, here.ViewScale, 1e-9 * here.ViewScale);
        EXPECT_NEAR(there.ViewLeftX - dx, here.ViewLeftX, 1e-6);
        EXPECT_NEAR(there.ViewTopY, here.ViewTopY, 1e-9);
        for (double x : {4.0, 7.0, 13.0, 20.0})
            EXPECT_NEAR(ToScreenX(there, x + dx), ToScreenX(here, x), 1) << x;
    }
}

TEST(FitViewToBlocks, BlockTypeExample) {
    // Caisson and crown 5 .. 17 m up to +5, improved layers 0 .. 20 m down to -22.
    // Margins: X -2.2 .. 22, Y 5 + 2.7 = 7.7 and -22 - 0.1 x 29.7 = -24.97. The height limits:
    // 6315 / 32.67 = 193.297 < 6660 / 24.2, and still after widening by t = 1000 / 193.297 =
    // 5.173 m (6660 / 29.373 = 226.7). cx = -2.2 + 29.373 / 2 - 5.173 = 7.313;
    // left = 7.313 - 3330 / 193.297 = -9.914.
    auto d = testing::example_design("block_type");
    SectionViewState s = start_view();
    FitViewToBlocks(s, *d);
    EXPECT_EQ(s.BlockExtents.DataLeftX, 0.0);
    EXPECT_EQ(s.BlockExtents.DataTopY, 5.0);
    EXPECT_EQ(s.BlockExtents.DataBottomY, -22.0);
    EXPECT_NEAR(s.ViewScale, 193.29660, 1e-5);
    EXPECT_NEAR(s.ViewLeftX, -9.91411, 1e-5);
    EXPECT_NEAR(s.ViewTopY, 7.7, 1e-9);
    EXPECT_NEAR(s.ViewBottomY, -24.97, 1e-9);
    EXPECT_NEAR(s.ViewRightX, 24.54071, 1e-5);
}

TEST(FitViewToBlocks, PointsOfEachTypeAndEmptiedVertices) {
    auto d = fresh_design();
    // Type 0 about the origin (10, 0): vertices (0,0) (0,3) (4,3) and two emptied ones far out.
    auto& p = d->Blocks[0];
    p.BlockType = 0;
    p.Outline.OriginX = 10;
    p.Outline.PointCount = 5;
    const double px[5] = {0, 0, 4, 9999.0, -50}, py[5] = {0, 3, 3, -40, 9999.0};
    for (int k = 0; k < 5; ++k) {
        p.Outline.OutlineX[k] = px[k];
        p.Outline.OutlineY[k] = py[k];
    }
    SectionViewState s = start_view();
    FitViewToBlocks(s, *d);
    EXPECT_EQ(s.BlockExtents.DataLeftX, 10.0);
    EXPECT_EQ(s.BlockExtents.DataTopY, 3.0);
    EXPECT_EQ(s.BlockExtents.DataBottomY, 0.0);

    // Type 2: only the outline points count, not the part points after them; 9999 is a
    // coordinate for types 2 to 5 and 8.
    auto& body = d->Blocks[1];
    body.BlockType = 2;
    body.Body.ShapeCount = 2;
    body.Body.ShapeTail = 3;
    body.Body.ShapeX[0] = 12;
    body.Body.ShapeY[0] = 9999.0;
    body.Body.ShapeX[1] = 12;
    body.Body.ShapeY[1] = 1;
    body.Body.ShapeX[2] = -300;  // a part point
    body.Body.ShapeY[2] = -300;
    auto& corner = d->Blocks[2];
    corner.BlockType = 4;
    corner.Corner.CornerX = {8, 8, 9, 9};
    corner.Corner.CornerY = {-5, 0, 0, -5};
    auto& list = d->Blocks[3];
    list.BlockType = 5;
    list.PointList.ShapeCount = 1;
    list.PointList.ShapeX[0] = 7;
    list.PointList.ShapeY[0] = 1;
    list.PointList.ShapeX[1] = -100;  // past ListCount
    auto& group = d->Blocks[4];
    group.BlockType = 8;
    group.Group.CornerX = {11, 11, 11, 11};
    group.Group.CornerY = {-6, -6, -6, -6};
    d->Blocks[5].BlockType = 9;  // a code no reader knows: no points
    d->Blocks[5].Outline.PointCount = 1;
    d->Blocks[5].Outline.OutlineX[0] = -1000;
    FitViewToBlocks(s, *d);
    EXPECT_EQ(s.BlockExtents.DataLeftX, 7.0);
    EXPECT_EQ(s.BlockExtents.DataTopY, 9999.0);
    EXPECT_EQ(s.BlockExtents.DataBottomY, -6.0);
}

TEST(FitViewToBlocks, DamagedCountsStayInTheirArrays) {
    // Counts from a foreign file beyond the rooms of the store: read up to the room only.
    auto d = fresh_design();
    d->Blocks[0].BlockType = 0;
    d->Blocks[0].Outline.PointCount = 30000;
    d->Blocks[1].BlockType = 3;
    d->Blocks[1].Body.ShapeCount = 500;
    d->Blocks[2].BlockType = 5;
    d->Blocks[2].PointList.ShapeCount = -7;
    d->Blocks[2].PointList.ShapeX[0] = -55;
    SectionViewState s = start_view();
    FitViewToBlocks(s, *d);
    EXPECT_EQ(s.BlockExtents.DataLeftX, 0.0);  // the zeros of the type-3 points
    EXPECT_TRUE(std::isfinite(s.ViewScale));
}

TEST(ViewTransform, ScreenAndBackWithinOneTwip) {
    auto d = testing::example_design("block_type");
    SectionViewState s = start_view();
    FitViewToBlocks(s, *d);
    // The caisson's foot (5, -10): (14.914 x 193.297, 17.7 x 193.297) = (2882.8, 3421.3).
    EXPECT_EQ(ToScreenX(s, 5.0), 2882);
    EXPECT_EQ(ToScreenY(s, -10.0), 3421);
    const PointXY points[] = {{5, -10}, {0, 5}, {-9.9, 7.6}, {20, -22}, {-100, 250}};
    for (const PointXY& p : points) {
        const PointXY w = ToWorld(s, ToScreenX(s, p.X), ToScreenY(s, p.Y));
        EXPECT_NEAR(w.X, p.X, 1 / s.ViewScale);
        EXPECT_NEAR(w.Y, p.Y, 1 / s.ViewScale);
    }
    // Left of and above the view: negative twips, truncated towards zero.
    s.ViewLeftX = 0;
    s.ViewTopY = 0;
    s.ViewScale = 10;
    EXPECT_EQ(ToScreenX(s, -0.27), -2);
    EXPECT_EQ(ToScreenY(s, 0.27), -2);
}

// A picture resized keeps what it showed: a view as the fit left it is told from one scrolled
// or zoomed since, and the centre of a scrolled view stays at the centre.
TEST(ViewTransform, AResizedPictureKeepsItsCentreAndKnowsAFittedView) {
    auto d = testing::example_design("block_type");
    SectionViewState s = start_view();
    EXPECT_FALSE(ViewIsAsFitted(s, s.PicWidth, s.PicHeight)) << "never fitted";
    FitViewToBlocks(s, *d);
    EXPECT_TRUE(ViewIsAsFitted(s, s.PicWidth, s.PicHeight));
    EXPECT_FALSE(ViewIsAsFitted(s, s.PicWidth + 300, s.PicHeight)) << "fitted to another size";
    SectionViewState scrolled = s;
    scrolled.ViewLeftX += 0.5;
    EXPECT_FALSE(ViewIsAsFitted(scrolled, s.PicWidth, s.PicHeight));
    SectionViewState zoomed = s;
    zoomed.ViewScale *= 1.25;
    EXPECT_FALSE(ViewIsAsFitted(zoomed, s.PicWidth, s.PicHeight));

    // Centre (0 + 1000 / 2 / 100, 10 - 500 / 2 / 100) = (5, 7.5) m; the picture doubled keeps
    // it at its centre: left 5 - 2000 / 2 / 100 = -5, top 7.5 + 1000 / 2 / 100 = 12.5.
    SectionViewState k;
    k.ViewLeftX = 0;
    k.ViewTopY = 10;
    k.ViewRightX = 99;  // scroll and zoom leave the far edges alone
    k.ViewBottomY = -99;
    k.ViewScale = 100;
    k.PicWidth = 2000;
    k.PicHeight = 1000;
    KeepViewCentre(k, 1000, 500);
    EXPECT_DOUBLE_EQ(k.ViewLeftX, -5.0);
    EXPECT_DOUBLE_EQ(k.ViewTopY, 12.5);
    EXPECT_EQ(k.ViewScale, 100);
    EXPECT_EQ(k.ViewRightX, 99);
    EXPECT_EQ(k.ViewBottomY, -99);
    // Smaller again: back where it was.
    k.PicWidth = 1000;
    k.PicHeight = 500;
    KeepViewCentre(k, 2000, 1000);
    EXPECT_DOUBLE_EQ(k.ViewLeftX, 0.0);
    EXPECT_DOUBLE_EQ(k.ViewTopY, 10.0);
}

TEST(ViewTransform, NeverFittedInverseGivesTheTopLeftCorner) {
    SectionViewState s;
    s.ViewLeftX = 3.5;
    s.ViewTopY = -2.0;
    const PointXY w = ToWorld(s, 1500, 900);
    EXPECT_EQ(w.X, 3.5);
    EXPECT_EQ(w.Y, -2.0);
    EXPECT_EQ(ToScreenX(s, 100.0), 0);
}

TEST(ViewTransform, FarPointsSaturate) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    SectionViewState s;
    s.ViewScale = 10000;  // the zoom's limit
    EXPECT_EQ(ToScreenX(s, 9999.0 * 1000), kMax);
    EXPECT_EQ(ToScreenY(s, 9999.0 * 1000), kMin);
    EXPECT_EQ(FixTwips(std::nan("")), 0);
    EXPECT_EQ(FixTwips(-2147483648.9), kMin);
    EXPECT_EQ(FixTwips(2147483647.9), kMax);
    EXPECT_EQ(AddTwips(kMax, 45), kMax);
    EXPECT_EQ(AddTwips(kMin, -45), kMin);
    EXPECT_EQ(AddTwips(100, -45), 55);
}

}  // namespace
}  // namespace kostra::geometry
