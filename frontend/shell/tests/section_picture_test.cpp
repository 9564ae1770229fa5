// The main window's picture box shows the design: open fits and repaints, new refits to the
// empty design.
#include "frontend/shell/section_picture.h"

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "frontend/geometry/view_transform.h"
#include "frontend/ui/testing/screenshot.h"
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

}  // namespace
}  // namespace kostra::shell::testing
