#include <QScrollBar>
#include <functional>

#include "frontend/geometry/canvas.h"
#include "frontend/geometry/section_drawing.h"
#include "frontend/geometry/view_transform.h"
#include "frontend/ui/section_view.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

class PageFrameWindowTest : public PagesTest {
  protected:
    ui::SectionView* section() { return window->findChild<ui::SectionView*>(); }
    PageControl* page(int i) { return static_cast<PageControl*>(window->pageContainer(i)); }
    bool pressed(int button) { return window->toolbarButton(button)->isChecked(); }
};

TEST_F(PageFrameWindowTest, ZoomClicksAboutTheirPointUntilTheRightButton) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    files.expect(kqd);
    window->action(QStringLiteral("open"))->trigger();
    window->pageButton(1)->click();
    ASSERT_NE(section(), nullptr);
    EXPECT_EQ(window->pageFrame().shown().page, 1);

    auto& view = window->viewState();
    const double fitted = view.ViewScale;
    window->toolbarButton(9)->trigger();
    EXPECT_EQ(window->pageState().bs_mode, kViewZoomIn);
    EXPECT_TRUE(pressed(9));
    EXPECT_EQ(section()->cursor().shape(), Qt::BitmapCursor);

    // The click in pixels is the click in twips / 15 from the drawing area's corner.
    const QPoint at = section()->contentsRect().topLeft() + QPoint(120, 90);
    const geometry::PointXY clicked = geometry::ToWorld(view, 120 * 15, 90 * 15);
    QTest::mouseClick(section(), Qt::LeftButton, {}, at);
    EXPECT_DOUBLE_EQ(view.ViewScale, fitted * 1.35);
    const geometry::PointXY middle =
        geometry::ToWorld(view, view.PicWidth / 2.0, view.PicHeight / 2.0);
    EXPECT_NEAR(middle.X, clicked.X, 1e-9);
    EXPECT_NEAR(middle.Y, clicked.Y, 1e-9);
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("section-zoom"));

    // The middle button zooms like the left; the right button leaves the mode.
    QTest::mouseClick(section(), Qt::MiddleButton, {}, at);
    EXPECT_DOUBLE_EQ(view.ViewScale, fitted * 1.35 * 1.35);
    QTest::mouseClick(section(), Qt::RightButton, {}, at);
    EXPECT_EQ(window->pageState().bs_mode, kViewClicksToEditor);
    EXPECT_FALSE(pressed(9));
    EXPECT_EQ(section()->cursor().shape(), Qt::ArrowCursor);

    window->toolbarButton(10)->trigger();
    EXPECT_TRUE(pressed(10));
    QTest::mouseClick(section(), Qt::LeftButton, {}, at);
    EXPECT_DOUBLE_EQ(view.ViewScale, fitted * 1.35 * 1.35 * 0.65);

    // The 表示 menu reaches the same procedures; 全体: mode 0, the bars at 0, the fit again.
    window->action(QStringLiteral("b_dsp"))->trigger();
    EXPECT_EQ(window->pageState().bs_mode, kViewZoomIn);
    EXPECT_TRUE(pressed(9));
    window->horizontalBar()->setValue(3);
    window->action(QStringLiteral("a_dsp"))->trigger();
    EXPECT_EQ(window->pageState().bs_mode, kViewClicksToEditor);
    EXPECT_FALSE(pressed(8) || pressed(9) || pressed(10));
    EXPECT_EQ(window->horizontalBar()->value(), 0);
    EXPECT_EQ(view.LastHScroll, 0);
    EXPECT_DOUBLE_EQ(view.ViewScale, fitted);
}

TEST_F(PageFrameWindowTest, WithoutBlocksOnlyTheRightButtonActs) {
    start_window();
    window->pageButton(1)->click();
    auto& view = window->viewState();
    const double fitted = view.ViewScale;
    window->toolbarButton(9)->trigger();
    QTest::mouseClick(section(), Qt::LeftButton);
    EXPECT_EQ(view.ViewScale, fitted);
    QTest::mouseClick(section(), Qt::RightButton);
    EXPECT_EQ(window->pageState().bs_mode, kViewClicksToEditor);
    EXPECT_FALSE(pressed(9));
}

TEST_F(PageFrameWindowTest, TabChangesOfPagesZeroAndSix) {
    start_window();
    ConditionsPage& p = page0();
    for (int tab : {1, 2, 0}) {
        choose_tab(p, tab);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(p.tabFrame(k)->isEnabled(), k == tab) << tab;
    }

    // Page 6: one acting point on the harbour side and three on the sea side.
    window->design().ActionPoints[0].n = 3;
    window->design().ActionPoints[1].n = 1;
    std::vector<int> steps;
    window->pageFrame().setEarthPressureTabStep([&steps](int tab) { steps.push_back(tab); });
    window->pageButton(6)->click();
    messages.expect(ui::MessageAnswer::Ok);
    choose_tab(*page(6), 1);
    ASSERT_EQ(messages.texts(),
              std::vector<QString>{QStringLiteral("土圧作用点が設定されていません。")});
    EXPECT_EQ(messages.boxes()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(page(6)->tabs().tab(), 0);
    EXPECT_EQ(steps, std::vector<int>{0});  // the tab-0 step of going back, nothing else

    window->design().ActionPoints[1].n = 2;
    choose_tab(*page(6), 1);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_EQ(messages.boxes().size(), 1u);
}

// New and open from another page, in a zoom mode: page 0 comes back as a fresh start shows it,
// its shown tab's frame enabled, and the section view with the default pointer, no zoom mode and
// no view button pressed.
TEST_F(PageFrameWindowTest, NewAndOpenFromAnotherPageShowPageZeroAsAFreshStart) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    ConditionsPage& p = page0();
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"new", [&] { window->action(QStringLiteral("new"))->trigger(); }},
        {"open",
         [&] {
             files.expect(kqd);
             window->action(QStringLiteral("open"))->trigger();
         }},
        {"open by the toolbar",
         [&] {
             files.expect(kqd);
             window->toolbarButton(2)->trigger();
         }},
    };
    int asked = 0;
    for (const auto& [name, command] : commands) {
        for (int tab : {0, 1, 2}) {
            choose_tab(p, tab);  // the tab shown when page 0 was left
            window->pageButton(4)->click();
            window->toolbarButton(tab == 1 ? 10 : 9)->trigger();
            ASSERT_EQ(section()->cursor().shape(), Qt::BitmapCursor);
            if (name != commands.front().first || tab != 0) {
                messages.expect(ui::MessageAnswer::No);  // the edit below is not kept
                ++asked;
            }
            command();
            EXPECT_TRUE(window->pageButton(0)->isChecked()) << name;
            EXPECT_TRUE(p.isVisible() && p.isEnabled()) << name;
            EXPECT_FALSE(window->pageContainer(4)->isVisible()) << name;
            EXPECT_EQ(window->pageState().tab_no, 0) << name;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(p.tabFrame(k)->isEnabled(), k == p.tabs().tab()) << name << " " << k;
            }
            EXPECT_EQ(window->pageState().bs_mode, kViewClicksToEditor) << name;
            EXPECT_EQ(section()->cursor().shape(), Qt::ArrowCursor) << name;
            EXPECT_FALSE(pressed(8) || pressed(9) || pressed(10)) << name;
            // Typing on page 0 works at once.
            choose_tab(p, 0);
            EXPECT_TRUE(p.tabFrame(0)->isEnabled()) << name;
            type(p.basicBox(20), QStringLiteral("10.3"));
            EXPECT_EQ(p.basicBox(20)->text(), QStringLiteral("10.300")) << name;
        }
    }
    EXPECT_EQ(messages.boxes().size(), std::size_t(asked));
    EXPECT_EQ(messages.pending(), 0u);
}

// In a small main window the whole view leaves the level labels their room left of the
// structure: "天端高 5.000" whole, not cut at the picture's edge.
TEST_F(PageFrameWindowTest, LevelLabelsStayWholeInASmallWindow) {
    for (const QSize size : {QSize(600, 450), QSize(800, 600)}) {
        SCOPED_TRACE(std::to_string(size.width()));
        open_example_at(size.width(), size.height());
        show_page(kSuperstructurePage);
        window->toolbarButton(kWholeViewButton)->trigger();
        QApplication::processEvents();
        const geometry::SectionViewState& v = window->viewState();
        ASSERT_GT(v.ViewScale, 0.0);
        // The leftmost label starts 1240 + 45 twips left of the structure.
        EXPECT_GE(geometry::ToScreenX(v, v.BlockExtents.DataLeftX), 1240 + 45)
            << v.PicWidth << " x " << v.PicHeight;
        ui::testing::SaveScreenshot(window.get(),
                                    QStringLiteral("level_labels_%1").arg(size.width()));
        window->close();
        window.reset();
    }
}

// Deleting the top block renews the view's level labels: the crest label reads the crest of
// the blocks left (the caisson's top, -10 + 13 = 3 m), not the one before, and the next save
// keeps it so.
TEST_F(PageFrameWindowTest, DeletingTheTopBlockRenewsTheCrestLabel) {
    open_example_at(800, 600);
    show_page(kSuperstructurePage);
    const geometry::SectionViewState& v = window->viewState();
    EXPECT_EQ(v.BlockExtents.DataTopY, 5.0);
    auto* remove = window->findChild<QAbstractButton*>(QStringLiteral("opt_gm3_4"));
    ASSERT_NE(remove, nullptr);
    click(remove);
    const auto& concrete = window->design().Blocks[1].Outline;
    ASSERT_EQ(concrete.Name, "上部コンクリート");
    click(concrete.LabelX, concrete.LabelY);  // chosen
    click(concrete.LabelX, concrete.LabelY);  // deleted
    QApplication::processEvents();
    ASSERT_EQ(window->design().Blocks[1].BlockType, -1);
    EXPECT_EQ(v.BlockExtents.DataTopY, 3.0);
    geometry::RecordingCanvas labels;
    geometry::DrawLevelLabels(labels, window->design(), v);
    bool crest = false;
    for (const geometry::DrawItem& item : labels.items)
        crest = crest || item.text == "天端高 3.000";
    EXPECT_TRUE(crest);
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("level_labels_after_delete"));
}

}  // namespace
}  // namespace kostra::pages::testing
