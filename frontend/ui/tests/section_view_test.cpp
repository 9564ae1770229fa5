// The picture box of the section, offscreen: the examples painted at their fit, the mouse
// signals in twips, and the sizes that must not upset the fit.
#include "frontend/ui/section_view.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "frontend/data/design_files.h"
#include "frontend/geometry/section_drawing.h"
#include "frontend/geometry/view_transform.h"
#include "qtshell/testing/screenshot.h"

namespace kostra::ui {
namespace {

using design::DesignData;
using geometry::SectionViewState;

std::unique_ptr<DesignData> read_example(const std::string& name) {
    auto d = std::make_unique<DesignData>();
    design::ResetDesignData(*d);
    const auto r =
        design::ReadDesignFiles(*d, std::string(KOSTRA_SOURCE_DIR) + "/examples/" + name);
    EXPECT_TRUE(r.ok()) << r.message;
    return d;
}

// A view of the given outer size in pixels, its drawing area's size handed to the fit as the
// main window's layout does.
struct Shown {
    std::unique_ptr<DesignData> design;
    SectionViewState state;
    std::unique_ptr<SectionView> view;

    Shown(std::unique_ptr<DesignData> d, int width, int height) : design(std::move(d)) {
        view = std::make_unique<SectionView>(*design, state);
        view->resize(width, height);
        state.PicWidth = width * 15 - 60;
        state.PicHeight = height * 15 - 60;
        geometry::FitViewToBlocks(state, *design);
        view->show();
    }
    // The drawing area only (inside the 2-pixel frame).
    QImage area() const {
        return view->grab()
            .toImage()
            .copy(view->contentsRect())
            .convertToFormat(QImage::Format_RGB32);
    }
};

// Pixels of `image` inside the rectangle (twips of the drawing area) that satisfy `test`.
int count(const QImage& image, QRect twips, const std::function<bool(QRgb)>& test) {
    const QRect px(twips.left() / 15, twips.top() / 15, twips.width() / 15 + 1,
                   twips.height() / 15 + 1);
    int n = 0;
    for (int y = std::max(px.top(), 0); y <= std::min(px.bottom(), image.height() - 1); ++y)
        for (int x = std::max(px.left(), 0); x <= std::min(px.right(), image.width() - 1); ++x)
            if (test(image.pixel(x, y))) ++n;
    return n;
}

bool white(QRgb c) {
    return c == qRgb(255, 255, 255);
}
bool magenta(QRgb c) {
    return qRed(c) > 128 && qBlue(c) > 128 && qGreen(c) == 0;
}
bool green(QRgb c) {
    return qGreen(c) > 128 && qRed(c) == 0 && qBlue(c) == 0;
}
bool black(QRgb c) {
    return c == qRgb(0, 0, 0);
}

TEST(SectionView, ExamplesFittedAtTheStartSize) {
    // 448 x 425 pixels: a drawing area of 6660 x 6315 twips, the main window's start size.
    for (const char* name : {"block_type", "wall_type", "tangent_circle"}) {
        SCOPED_TRACE(name);
        Shown s(read_example(name), 448, 425);
        EXPECT_EQ(s.view->contentsRect().size(), QSize(444, 421));
        testing::SaveScreenshot(s.view.get(), QStringLiteral("section_view_%1").arg(name));
        const QImage image = s.area();
        const SectionViewState& v = s.state;
        EXPECT_TRUE(black(image.pixel(image.width() - 3, image.height() - 3)));
        // The letter of slot 0, 70 twips left of and 75 above its label point, in magenta.
        const auto& head = s.design->Blocks[0].Outline;
        const int lx = geometry::ToScreenX(v, head.LabelX),
                  ly = geometry::ToScreenY(v, head.LabelY);
        EXPECT_GT(count(image, QRect(lx - 70, ly - 75, 150, 180), magenta), 5);
        // Level labels in green, left of the leftmost point less 45 twips.
        const int left = geometry::ToScreenX(v, v.BlockExtents.DataLeftX);
        EXPECT_GT(count(image, QRect(0, 0, left - 45, 6315), green), 50);
    }
}

TEST(SectionView, BlockTypeExampleCaisson) {
    Shown s(read_example("block_type"), 448, 425);
    const QImage image = s.area();
    // The caisson's top edge at +3 runs at 908 twips from x 2882 to 5202 (the drawing trace):
    // white along its middle; its letter "A" at (3972, 2089) in magenta; the crown's bottom
    // edge lies on it.
    EXPECT_GT(count(image, QRect(3300, 885, 1500, 45), white), 90);
    EXPECT_GT(count(image, QRect(3972, 2089, 150, 180), magenta), 5);
    // Inside the caisson, away from edges and letters: black.
    EXPECT_EQ(count(image, QRect(3100, 1200, 600, 600), [](QRgb c) { return !black(c); }), 0);
}

TEST(SectionView, FontFitsTheWidestTideLabel) {
    auto d = std::make_unique<DesignData>();
    SectionViewState state;
    SectionView view(*d, state);
    EXPECT_EQ(view.font().family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(view.font().pointSize(), 8);
    const int twips =
        QFontMetrics(view.font()).horizontalAdvance(QStringLiteral("H.W.L.  +5.200")) * 15;
    EXPECT_LE(twips, 1180);
    EXPECT_EQ(view.sizeHint(), QSize(441, 425));
    // Level labels closer than a line are stacked a line apart: the line holds the type.
    EXPECT_LE(QFontMetrics(view.font()).height() * 15, geometry::kLevelLabelLine);
}

// A crest 0.27 m above H.W.L. (2.125 over +1.855 in a typed design): at the start size the two
// levels lie less than a line apart, and H.W.L.'s label is written within a line of its level,
// clear of the crest's label.
TEST(SectionView, CrestLabelClearOfATideJustBelow) {
    auto d = read_example("block_type");
    d->TideLevelValue[0] = 5.0 - 0.27;  // the crest at +5
    Shown s(std::move(d), 448, 425);
    geometry::RecordingCanvas c;
    geometry::PaintSection(c, *s.design, s.state);
    int crest = 0, hwl = 0;
    for (const geometry::DrawItem& t : c.Texts()) {
        if (t.text.starts_with("天端高")) crest = t.y1;
        if (t.text.starts_with("H.W.L.")) hwl = t.y1;
    }
    const int hwl_line = geometry::ToScreenY(s.state, 5.0 - 0.27);
    EXPECT_LT(hwl_line - geometry::ToScreenY(s.state, 5.0), geometry::kLevelLabelLine);
    EXPECT_GE(hwl - crest, geometry::kLevelLabelLine);
    EXPECT_LE(std::abs(hwl + geometry::kLevelLabelFoot - hwl_line), geometry::kLevelLabelLine)
        << "near its level";
    testing::SaveScreenshot(s.view.get(), QStringLiteral("section_view_crest_over_tide"));
}

TEST(SectionView, EmptyDesignAndNarrowViewPaintWithoutFault) {
    auto empty = std::make_unique<DesignData>();
    design::ResetDesignData(*empty);
    Shown blank(std::move(empty), 448, 425);
    const QImage image = blank.area();
    EXPECT_EQ(count(image, QRect(0, 0, 6660, 6315), [](QRgb c) { return !black(c); }), 0);
    testing::SaveScreenshot(blank.view.get(), QStringLiteral("section_view_empty"));

    // 4 pixels wide: PicWidth 0 counts as 1 twip, the scale floor 1 keeps the view finite.
    Shown narrow(read_example("block_type"), 4, 425);
    EXPECT_EQ(narrow.state.ViewScale, 1.0);
    EXPECT_TRUE(std::isfinite(narrow.state.ViewLeftX));
    EXPECT_FALSE(narrow.view->grab().isNull());
}

TEST(SectionView, MouseSignalsCarryTwips) {
    Shown s(read_example("block_type"), 448, 425);
    QSignalSpy pressed(s.view.get(), &SectionView::mousePressed);
    QSignalSpy moved(s.view.get(), &SectionView::mouseMoved);
    // Widget pixel (12, 22) is drawing-area pixel (10, 20): (150, 300) twips.
    QTest::mousePress(s.view.get(), Qt::RightButton, {}, QPoint(12, 22));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed[0][1].toInt(), 150);
    EXPECT_EQ(pressed[0][2].toInt(), 300);
    QTest::mouseRelease(s.view.get(), Qt::RightButton, {}, QPoint(12, 22));
    moved.clear();
    QTest::mouseMove(s.view.get(), QPoint(102, 52));
    ASSERT_GE(moved.count(), 1);
    const auto last = moved.takeLast();
    EXPECT_EQ(last[0].value<Qt::MouseButtons>(), Qt::NoButton);
    EXPECT_EQ(last[1].toInt(), 1500);
    EXPECT_EQ(last[2].toInt(), 750);
}

TEST(SectionView, OverlayDrawsAfterTheSection) {
    Shown s(read_example("block_type"), 448, 425);
    s.view->setOverlay([](geometry::Canvas& c) {
        c.SetColor(9);
        c.Line(0, 6000, 6000, 6000);
    });
    const QImage image = s.area();
    EXPECT_EQ(image.pixel(200, 400), qRgb(0, 0, 255));
}

}  // namespace
}  // namespace kostra::ui
