// Pages 1, 2 and 5 in the main window: each page button shows its page, and a click on the
// section view reaches that page's mouse editor.
#include <QPushButton>

#include "frontend/geometry/tests/geometry_fixture.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

class InstalledPagesTest : public PagesTest {
  protected:
    // One 10 x 5 rectangle on (0, 0), fitted.
    void start_with_block() {
        start_window();
        geometry::testdata::place_rectangle_block(window->design(), 0, {0, 0}, 10, 5, "A");
        window->pageFrame().ShowWholeView();
    }
};

TEST_F(InstalledPagesTest, EachPageButtonShowsItsOwnPage) {
    start_window();
    for (int page : {1, 2, 5}) {
        show_page(page);
        EXPECT_FALSE(window->pageContainer(page)->isHidden()) << page;
        EXPECT_FALSE(window->pageContainer(page)->findChildren<QAbstractButton*>().isEmpty())
            << page;
    }
    show_page(1);
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("main_window_page1_installed"));
}

TEST_F(InstalledPagesTest, AClickOnPageFiveRegistersAnUpperDimensionPoint) {
    start_with_block();
    show_page(5);      // the page switch selects the first mode, 上側登録
    click(10.2, 5.1);  // near the top right corner of the block
    const design::DesignData& d = window->design();
    ASSERT_EQ(d.DimPointCount[0], 1);
    EXPECT_EQ(d.DimPointX[0][0], 10.0);
    EXPECT_EQ(d.DimPointY[0][0], 5.0);
    EXPECT_EQ(d.DimPointCount[1], 0);
}

}  // namespace
}  // namespace kostra::pages::testing
