// Twips to pixels: the cut and the rounded conversion either side of each half pixel, on both
// sides of zero, and coordinate by coordinate for points, sizes and rectangles.
#include "frontend/ui/twips.h"

#include <gtest/gtest.h>

namespace kostra::ui {
namespace {

TEST(Twips, LengthsCutTowardZeroOrRoundHalvesAwayFromZero) {
    struct Case {
        int twips, cut, rounded;
    };
    // Twips, cut, rounded.
    const Case cases[] = {
        {0, 0, 0},        {7, 0, 0},           {8, 0, 1},     {14, 0, 1},  // 7.5 twips: a half
        {15, 1, 1},       {22, 1, 1},          {23, 1, 2},                 // 1.47 and 1.53 pixels
        {-7, 0, 0},       {-8, 0, -1},         {-15, -1, -1},              // toward zero, or away
        {-22, -1, -1},    {-23, -1, -2},                                   // from it past the half
        {500, 33, 33},    {3250, 216, 217},                                // the cell grid's width
        {7935, 529, 529}, {-6495, -433, -433},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixels(c.twips), c.cut) << c.twips;
        EXPECT_EQ(roundedPixels(c.twips), c.rounded) << c.twips;
    }
}

TEST(Twips, ShapesConvertEachCoordinate) {
    const QRect r(2400, -8, 2655, 23);
    EXPECT_EQ(pixels(r), QRect(160, 0, 177, 1));
    EXPECT_EQ(roundedPixels(r), QRect(160, -1, 177, 2));
    EXPECT_EQ(pixels(QPoint(-23, 8)), QPoint(-1, 0));
    EXPECT_EQ(roundedPixels(QPoint(-23, 8)), QPoint(-2, 1));
    EXPECT_EQ(pixels(QSize(5760, 5160)), QSize(384, 344));
    EXPECT_EQ(roundedPixels(QSize(5767, 5168)), QSize(384, 345));
    // An empty rectangle stays empty: its width is converted, not its right edge.
    EXPECT_EQ(roundedPixels(QRect(7380, 1020, 0, 0)), QRect(492, 68, 0, 0));
}

TEST(Twips, DrawingAndMouseConversions) {
    EXPECT_EQ(exactPixels(QPointF(1500, -7)), QPointF(100, -7 / 15.0));
    EXPECT_EQ(roundedTwips(QPointF(2.5, -0.5)), QPoint(38, -8));  // 37.5 and -7.5 twips
    EXPECT_EQ(roundedTwips(QPointF(100, 0.2)), QPoint(1500, 3));
}

}  // namespace
}  // namespace kostra::ui
