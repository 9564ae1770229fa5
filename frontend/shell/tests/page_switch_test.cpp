#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "shell_fixture.h"

namespace kostra::shell::testing {
namespace {

using Log = std::vector<std::string>;

TEST_F(ShellTest, PageStepsRunInTheirOrder) {
    MainWindow& w = start();
    w.StoreAllPages();
    EXPECT_EQ(log, (Log{"store 0", "store 1", "store 2", "store 3", "store 4", "store 6"}));
    log.clear();
    w.FillAllPages();
    EXPECT_EQ(log, (Log{"fill 0", "fill 1", "fill 2", "fill 3", "fill 4", "fill 6"}));

    // Each switch stores the page left (page 5 has no store step), then prepares the new one:
    // pages 0 to 4 and 6 show the design in the store again.
    struct Step {
        int page;
        Log steps;
        bool picture;
    };
    const Step steps[] = {
        {1, {"store 0", "fill 1", "switch 1"}, true},
        {5, {"store 1", "switch 5"}, true},
        {6, {"fill 6", "switch 6"}, true},
        {3, {"store 6", "fill 3", "switch 3"}, true},
        {0, {"store 3", "fill 0", "switch 0"}, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        log.clear();
        w.pageState().ed_mode = 4;
        w.statusPanel(1)->setText(QStringLiteral("hint"));
        QTest::mouseClick(w.pageButton(s.page), Qt::LeftButton);
        EXPECT_EQ(log, s.steps);
        EXPECT_EQ(w.pageState().tab_no, s.page);
        EXPECT_EQ(w.picture().widget()->isVisible(), s.picture);
        EXPECT_EQ(w.pageState().ed_mode, s.page == 1 || s.page == 2 ? 0 : 4);
        EXPECT_TRUE(w.statusPanel(1)->text().isEmpty());
        for (int i = 0; i < kPageCount; ++i) {
            EXPECT_EQ(w.pageContainer(i)->isVisible(), i == s.page) << i;
            EXPECT_EQ(w.pageContainer(i)->isEnabled(), i == s.page) << i;
        }
    }

    // Menu データ入力: "土圧作用点" is page 6, "寸法線" page 5.
    w.action("inp_menu_5")->trigger();
    EXPECT_EQ(w.pageState().tab_no, 6);
    w.action("inp_menu_6")->trigger();
    EXPECT_EQ(w.pageState().tab_no, 5);
    log.clear();
    w.StoreShownPage();  // page 5: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(ShellTest, OpenWithAnotherPageShownLoadsWithoutStoringIt) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    MainWindow& w = start();
    QTest::mouseClick(w.pageButton(3), Qt::LeftButton);
    w.horizontalBar()->setValue(5);
    w.verticalBar()->setValue(-3);
    w.viewState().LastHScroll = 5;
    w.pageState().bs_mode = 2;
    log.clear();
    files.expect(kqd);
    w.action("open")->trigger();
    // The save question stores all pages first; after the read no page is stored before the
    // pages are filled from the design just read.
    const Log expected = {"store 0", "store 1", "store 2",  "store 3", "store 4",
                          "store 6", "fill 0",  "switch 0", "fill 0",  "fill 1",
                          "fill 2",  "fill 3",  "fill 4",   "fill 6",  "store 0",
                          "store 1", "store 2", "store 3",  "store 4", "store 6"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(w.pageState().tab_no, 0);
    EXPECT_TRUE(w.pageContainer(0)->isVisible());
    EXPECT_FALSE(w.pageContainer(3)->isVisible());
    EXPECT_EQ(w.horizontalBar()->value(), 0);
    EXPECT_EQ(w.verticalBar()->value(), 0);
    EXPECT_EQ(w.viewState().LastHScroll, 0);
    EXPECT_EQ(w.pageState().bs_mode, 0);
    EXPECT_EQ(w.design().DataTitle, "ブロック式改良 標準断面");
}

}  // namespace
}  // namespace kostra::shell::testing
