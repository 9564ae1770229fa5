// The screen canvas on an image: pixels where the twips say, in the palette's colours.
#include "frontend/ui/qpainter_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <limits>

namespace kostra::ui {
namespace {

constexpr QRgb kBlack = 0xff000000;

// A 200 x 200 pixel image, cleared black through the canvas.
struct Surface {
    QImage image{200, 200, QImage::Format_RGB32};
    Surface() { image.fill(Qt::white); }
    template <class Draw>
    void paint(Draw draw) {
        QPainter p(&image);
        QPainterCanvas c(p, QRectF(0, 0, 200, 200));
        c.Clear();
        draw(c);
    }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
};

TEST(QPainterCanvas, LinesReachTheirEndPixelInTheirColour) {
    Surface s;
    s.paint([](QPainterCanvas& c) {
        c.SetColor(12);
        c.Line(0, 150, 1500, 150);  // 1500 twips = 100 pixels, at row 10
        c.SetColor(13);
        c.Line(600, 1500, 600, 600);
        c.LineTo(1200, 600);  // from the current position (40, 40) to (80, 40)
    });
    EXPECT_EQ(s.at(0, 10), qRgb(255, 0, 0));
    EXPECT_EQ(s.at(100, 10), qRgb(255, 0, 0));
    EXPECT_EQ(s.at(101, 10), kBlack);
    EXPECT_EQ(s.at(50, 11), kBlack);  // one pixel wide
    EXPECT_EQ(s.at(40, 70), qRgb(255, 0, 255));
    EXPECT_EQ(s.at(60, 40), qRgb(255, 0, 255));
    EXPECT_EQ(s.at(60, 41), kBlack);
    EXPECT_EQ(s.at(150, 150), kBlack);
}

TEST(QPainterCanvas, DottedLinesHaveGaps) {
    Surface s;
    s.paint([](QPainterCanvas& c) {
        c.SetColor(15);
        c.SetLineStyle(geometry::LineStyle::Dotted);
        c.Line(0, 300, 2250, 300);  // row 20, pixels 0 to 150
    });
    int lit = 0, dark = 0;
    for (int x = 0; x <= 150; ++x) (s.at(x, 20) == qRgb(255, 255, 255) ? lit : dark)++;
    EXPECT_GT(lit, 30);
    EXPECT_GT(dark, 30);
}

TEST(QPainterCanvas, BoxesStayUnfilled) {
    Surface s;
    s.paint([](QPainterCanvas& c) {
        c.SetColor(14);
        c.Box(1200, 1200, 300, 300);  // corners in either order: pixels 20 to 80
    });
    EXPECT_EQ(s.at(20, 50), qRgb(255, 255, 0));
    EXPECT_EQ(s.at(80, 50), qRgb(255, 255, 0));
    EXPECT_EQ(s.at(50, 20), qRgb(255, 255, 0));
    EXPECT_EQ(s.at(50, 80), qRgb(255, 255, 0));
    EXPECT_EQ(s.at(50, 50), kBlack);
    EXPECT_EQ(s.at(19, 50), kBlack);
}

TEST(QPainterCanvas, TextLiesRightOfAndBelowItsPoint) {
    Surface s;
    s.paint([](QPainterCanvas& c) {
        c.SetColor(10);
        c.Text(1500, 1500, "天端高 H");  // the point (100, 100)
    });
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (s.at(x, y) == kBlack) continue;
            ++lit;
            EXPECT_GE(x, 100) << y;
            EXPECT_GE(y, 100) << x;
            // Smoothed edges: shades of the text's green only.
            EXPECT_EQ(qRed(s.at(x, y)) + qBlue(s.at(x, y)), 0);
        }
    EXPECT_GT(lit, 20);
}

TEST(QPainterCanvas, PaletteAndFarPoints) {
    EXPECT_EQ(QPainterCanvas::colorOf(13), QColor(255, 0, 255));
    EXPECT_EQ(QPainterCanvas::colorOf(11), QColor(0, 255, 255));
    EXPECT_EQ(QPainterCanvas::colorOf(0), QColor(0, 0, 0));
    // Saturated ends of a far line at the highest zoom: the visible part is drawn.
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    Surface s;
    s.paint([](QPainterCanvas& c) {
        c.SetColor(15);
        c.Line(kMin, 750, kMax, 750);
        c.Box(kMin, kMin, kMax, 1500);
        c.Text(kMax, kMin, "far");
    });
    EXPECT_EQ(s.at(100, 50), qRgb(255, 255, 255));
    EXPECT_EQ(s.at(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(s.at(100, 150), kBlack);
}

}  // namespace
}  // namespace kostra::ui
