// The main window's picture box shows the design: open fits and repaints, new refits to the
// empty design.
#include "frontend/shell/section_picture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "frontend/geometry/view_transform.h"
#include "qtshell/testing/screenshot.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {
namespace {

// Pixels of the picture's drawing area (inside its 2-pixel frame) in the colour.
int pixels_of(MainWindow& w, QRgb colour) {
    QWidget* box = w.picture().widget();
    const QImage image = box->grab().toImage().copy(static_cast<QFrame*>(box)->contentsRect());
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

TEST_F(ShellTest, OpenShowsTheDesignFittedAndNewEmptiesIt) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    MainWindow& w = start();
    ASSERT_NE(dynamic_cast<SectionPicture*>(&w.picture()), nullptr);
    EXPECT_EQ(w.picture().widget()->objectName(), QStringLiteral("pic_gm"));
    files.expect(kqd);
    w.toolbarButton(2)->trigger();  // 開く
    ASSERT_TRUE(messages.boxes().empty());

    // The start size: a picture of 6720 x 6375 twips, 6660 x 6315 inside its frame. The
    // block-type example fits at 6315 / 32.67 = 193.297 twips per metre (the fit's test).
    const geometry::SectionViewState& v = w.viewState();
    EXPECT_EQ(v.PicWidth, 6660);
    EXPECT_EQ(v.PicHeight, 6315);
    EXPECT_NEAR(v.ViewScale, 193.297, 0.001);
    EXPECT_NEAR(v.ViewLeftX, -9.914, 0.001);
    EXPECT_EQ(v.BlockExtents.DataBottomY, -22.0);

    // Page 0 hides the picture; the superstructure page shows it.
    EXPECT_FALSE(w.picture().widget()->isVisible());
    QTest::mouseClick(w.pageButton(1), Qt::LeftButton);
    ASSERT_TRUE(w.picture().widget()->isVisible());
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("main_window_block_type"));
    EXPECT_GT(pixels_of(w, qRgb(255, 255, 255)), 1000);  // the outlines
    EXPECT_GT(pixels_of(w, qRgb(255, 0, 0)), 200);       // leader lines and crosses

    // Cursor positions reach the window in twips of the drawing area.
    auto* view = static_cast<SectionPicture&>(w.picture()).view();
    QSignalSpy moved(view, &ui::SectionView::mouseMoved);
    QTest::mouseMove(view, QPoint(52, 102));
    ASSERT_GE(moved.count(), 1);
    EXPECT_EQ(moved.last()[1].toInt(), 750);
    EXPECT_EQ(moved.last()[2].toInt(), 1500);

    // New: the empty design refitted (6660 / 14.016 = 475.169) and nothing drawn.
    w.toolbarButton(1)->trigger();
    ASSERT_TRUE(messages.boxes().empty());
    EXPECT_NEAR(w.viewState().ViewScale, 475.169, 0.001);
    QTest::mouseClick(w.pageButton(1), Qt::LeftButton);
    EXPECT_EQ(pixels_of(w, qRgb(255, 255, 255)), 0);
    EXPECT_EQ(pixels_of(w, qRgb(0, 0, 0)), 444 * 421);
}

// The section stays in view when the window is resized: refitted while the view is the fit's,
// its centre kept at the same scale once the user has scrolled or zoomed.
TEST_F(ShellTest, AResizedWindowKeepsTheSectionInView) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    MainWindow& w = start();
    QTest::qWait(10);  // the window's check of its first show done, as before a user's resize
    files.expect(kqd);
    w.toolbarButton(2)->trigger();
    QTest::mouseClick(w.pageButton(1), Qt::LeftButton);
    const geometry::SectionViewState& v = w.viewState();
    ASSERT_NEAR(v.ViewScale, 6315 / 32.67, 0.001);
    auto outer = [&](int width, int height) {
        w.resize(QSize(width, height) - (w.frameGeometry().size() - w.size()));
        QApplication::processEvents();
    };

    // 1000 x 750 pixels = 15000 x 11250 twips: a picture of 9720 x 8625, 8565 twips high
    // inside its frame; the section's 32.67 m (margins included) fill that height.
    outer(1000, 750);
    EXPECT_EQ(v.PicHeight, 8565);
    EXPECT_NEAR(v.ViewScale, 8565 / 32.67, 0.001);
    EXPECT_TRUE(geometry::ViewIsAsFitted(v, v.PicWidth, v.PicHeight));
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("main_window_resized_1000x750"));

    // Scrolled by the arrows: the point at the centre stays there, at the same scale.
    w.horizontalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    w.verticalBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_FALSE(geometry::ViewIsAsFitted(v, v.PicWidth, v.PicHeight)) << "the view scrolled";
    const double scale = v.ViewScale;
    const auto centre = [&] { return geometry::ToWorld(v, v.PicWidth / 2.0, v.PicHeight / 2.0); };
    const geometry::PointXY before = centre();
    outer(700, 500);
    EXPECT_EQ(v.ViewScale, scale);
    EXPECT_NEAR(centre().X, before.X, 1e-9);
    EXPECT_NEAR(centre().Y, before.Y, 1e-9);

    // A window too small to lay out (5200 twips wide or less) changes nothing.
    const geometry::SectionViewState kept = v;
    outer(340, 500);
    EXPECT_EQ(v.ViewLeftX, kept.ViewLeftX);
    EXPECT_EQ(v.PicWidth, kept.PicWidth);
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::shell::testing
