/*
 * Tests TabControl over a QTabWidget and over a bare QTabBar. Recorder collects each tabChanged
 * (from, to) pair. The cases check three things: setTab reports the tab it leaves, disabling tabs
 * neither moves nor reports the current tab, and a setTab made inside a tabChanged handler is
 * reported after the change that caused it.
 */
#include "frontend/ui/tab_control.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <utility>
#include <vector>

namespace kostra::ui {
namespace {

// Keeps every emitted pair in order, so a test can compare the whole history at once.
struct Recorder {
    std::vector<std::pair<int, int>> changes;
    void attach(TabControl& t) {
        QObject::connect(&t, &TabControl::tabChanged,
                         [this](int from, int to) { changes.emplace_back(from, to); });
    }
};

// Over a tab widget and over a bare strip alike.
TEST(TabControl, ReportsThePreviousTabAndKeepsADisabledCurrentTab) {
    for (bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "strip" : "tab widget");
        QTabWidget widget;
        QTabBar strip;
        for (const char* name : {"A", "B", "C", "D"}) {
            if (bare) {
                strip.addTab(name);
            } else {
                widget.addTab(new QWidget, name);
            }
        }
        // Both branches build the control the same way, so one body of checks covers both kinds of
        // widget.
        TabControl tabs = bare ? TabControl(&strip) : TabControl(&widget);
        Recorder r;
        r.attach(tabs);
        tabs.setTab(2);
        EXPECT_EQ(r.changes, (std::vector<std::pair<int, int>>{{0, 2}}));

        // Disabling the current tab keeps it, and reports nothing.
        tabs.setTabEnabled(2, false);
        EXPECT_EQ(tabs.tab(), 2);
        EXPECT_FALSE(tabs.isTabEnabled(2));
        // Every tab is disabled here, the current one included, and the current tab still stays at
        // 2 with no report.
        for (int i = 0; i < 4; ++i) tabs.setTabEnabled(i, false);
        EXPECT_EQ(tabs.tab(), 2);
        EXPECT_EQ(r.changes.size(), 1u);
        if (!bare) {
            EXPECT_EQ(widget.currentIndex(), 2);
        }

        // A change made inside the handler is reported in its turn.
        for (int i = 0; i < 4; ++i) tabs.setTabEnabled(i, true);
        // This slot is connected after Recorder's. Recorder therefore logs {2, 1} before this
        // slot's nested setTab(3) emits {1, 3}, and that gives the expected order.
        QObject::connect(&tabs, &TabControl::tabChanged, [&tabs](int, int to) {
            if (to == 1) tabs.setTab(3);
        });
        tabs.setTab(1);
        EXPECT_EQ(r.changes, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}, {1, 3}}));
        EXPECT_EQ(tabs.tab(), 3);
    }
}

// With no setTab call, disabling every tab leaves tab 0 current on the strip and emits no change.
TEST(TabControl, AllTabsDisabledKeepTabZero) {
    QTabBar strip;
    for (const char* name : {"A", "B", "C"}) strip.addTab(name);
    TabControl tabs(&strip);
    Recorder r;
    r.attach(tabs);
    for (int i = 0; i < 3; ++i) tabs.setTabEnabled(i, false);
    EXPECT_EQ(tabs.tab(), 0);
    EXPECT_EQ(strip.currentIndex(), 0);
    EXPECT_TRUE(r.changes.empty());
}

}  // namespace
}  // namespace kostra::ui
