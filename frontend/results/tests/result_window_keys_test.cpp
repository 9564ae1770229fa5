// The result windows by keys and wheel: Tab visits each tab's controls in reading order, and the
// wheel passing over a list changes nothing unless the list has the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/results/tab_pages.h"
#include "frontend/results/tests/chart_fixture.h"
#include "frontend/results/tests/study_fixture.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/testing/tab_chain.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "qtshell/testing/user_input.h"

namespace kostra::results {
namespace {

using ui::ScriptedMessagePresenter;

// Every enabled tab of the window in turn, chosen by a click on it.
void for_each_tab(QWidget& window, TabPages& tabs, const std::function<void(int)>& f) {
    // Shows the window active and lets pending events run, so the tab bar is laid out before any
    // tab's rectangle is read for the click.
    ui::testing::ShowActive(&window);
    QApplication::processEvents();
    for (int t = 0; t < tabs.bar()->count(); ++t) {
        // Disabled tabs are skipped, but t stays the bar's own index, so the callback can pass it
        // straight to tabs.page(t).
        if (!tabs.bar()->isTabEnabled(t)) continue;
        // The tab is chosen by a left click at the middle of its rectangle, through the bar's own
        // mouse handling, as a user would choose it.
        QTest::mouseClick(tabs.bar(), Qt::LeftButton, {}, tabs.bar()->tabRect(t).center());
        f(t);
    }
}

void expect_reading_order(QWidget& window, TabPages& tabs, const char* name) {
    for_each_tab(window, tabs, [&](int t) {
        const std::string where = std::string(name) + " tab " + std::to_string(t);
        // At least two stops on every tab, so a tab whose controls take no focus fails here
        // instead of passing the order checks with nothing to compare.
        const auto stops = ui::testing::TabStops(&window, tabs.bar());
        EXPECT_GE(stops.size(), 2u) << where;
        ui::testing::ExpectReadingOrder(&window, stops, where);
        ui::testing::ExpectOnlyInputStops(stops, where);
    });
}

void expect_wheel_only_with_focus(QWidget& window, TabPages& tabs, const char* name) {
    // Counts every visible, enabled list over all tabs; the check at the end fails when none was
    // met, so the wheel test cannot pass with no list tried.
    int lists = 0;
    for_each_tab(window, tabs, [&](int t) {
        for (QComboBox* list : tabs.page(t)->findChildren<QComboBox*>()) {
            if (!list->isVisible() || !list->isEnabled()) continue;
            ++lists;
            // The focus moves to the tab bar first, so the list has no focus while the wheel turns
            // over it.
            tabs.bar()->setFocus();
            const int index = list->currentIndex();
            ui::testing::Wheel(list, -1);
            // Turning down then up with no focus must leave the list on the index it had.
            ui::testing::Wheel(list, 1);
            EXPECT_EQ(list->currentIndex(), index) << name << " tab " << t;
            // With the focus given as a Tab arrival, one turn by -1 must step to the next item;
            // the last item stays put, e.g. index 2 of 3 items expects min(3, 2) = 2.
            list->setFocus(Qt::TabFocusReason);
            ui::testing::Wheel(list, -1);
            EXPECT_EQ(list->currentIndex(), std::min(index + 1, list->count() - 1))
                << name << " tab " << t;
        }
    });
    EXPECT_GE(lists, 1) << name;
}

TEST(ResultWindowKeys, TabReadsEachWindowAndTheWheelLeavesUnfocusedListsAlone) {
    testing::StudyFixture study;
    // Adds the pair at tide 2, case 1 to the fixture's (0, 0) and (0, 2); both fixtures write
    // their files before any window is built on their folders.
    study.study(2, 1);
    study.write();
    testing::ChartFixture chart;
    chart.study(1, 3);
    chart.write();
    // One presenter serves all three windows, so the last check covers a box shown by any of them.
    ScriptedMessagePresenter boxes;
    {
        JudgementSummaryWindow f(study.design, study.dir, boxes, nullptr);
        expect_reading_order(f, *f.tabs, "judgement summary");
    }
    {
        BearingFactorWindow f(study.design, study.dir, boxes, nullptr);
        expect_reading_order(f, *f.tabs, "bearing factors");
        expect_wheel_only_with_focus(f, *f.tabs, "bearing factors");
    }
    {
        ChartMethodWindow f(chart.design, chart.dir, boxes, nullptr);
        expect_reading_order(f, *f.tabs, "chart method");
        expect_wheel_only_with_focus(f, *f.tabs, "chart method");
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// The tide-level tabs read alike in the three windows, the system's names of the levels, each
// caption whole on its tab.
TEST(ResultWindowTabs, TheTideTabsReadAlikeAndWhole) {
    // Only the fixtures' default pairs are studied here.
    testing::StudyFixture study;
    study.write();
    testing::ChartFixture chart;
    chart.write();
    ScriptedMessagePresenter boxes;
    JudgementSummaryWindow summary(study.design, study.dir, boxes, nullptr);
    BearingFactorWindow bearing(study.design, study.dir, boxes, nullptr);
    ChartMethodWindow chart_window(chart.design, chart.dir, boxes, nullptr);
    // Each window paired with its tab pages, so one loop checks all three alike.
    const std::pair<QWidget*, TabPages*> windows[] = {
        {&summary, summary.tabs}, {&bearing, bearing.tabs}, {&chart_window, chart_window.tabs}};
    const QStringList names = {QStringLiteral("H.W.L."), QStringLiteral("L.W.L."),
                               QStringLiteral("H.H.W.L."), QStringLiteral("任意潮位")};
    for (const auto& [window, tabs] : windows) {
        ui::testing::ShowActive(window);
        QApplication::processEvents();
        QTabBar* bar = tabs->bar();
        // A failed ASSERT ends the whole test, so later windows go unchecked.
        ASSERT_EQ(bar->count(), 4);
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(bar->tabText(t), names[t]) << window->objectName().toStdString();
            // A tab at least as wide as its caption's advance in the bar's font shows the caption
            // whole.
            EXPECT_GE(bar->tabRect(t).width(), bar->fontMetrics().horizontalAdvance(names[t]))
                << window->objectName().toStdString() << " " << t;
        }
    }
    ui::testing::SaveScreenshot(&summary, QStringLiteral("tide_tabs_summary"));
    ui::testing::SaveScreenshot(&chart_window, QStringLiteral("tide_tabs_chart"));
}

}  // namespace
}  // namespace kostra::results
