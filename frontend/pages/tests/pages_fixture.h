#pragma once
// The main window with its real input pages on temporary folders, with scripted boxes and file
// dialogs, and the steps of a user at page 0.
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "frontend/pages/conditions_page.h"
#include "frontend/pages/page_frame.h"
#include "frontend/shell/result_windows.h"
#include "frontend/shell/run_commands.h"
#include "frontend/shell/tests/shell_fixture.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/testing/screenshot.h"

namespace kostra::pages::testing {

class PagesTest : public shell::testing::ShellTest {
  protected:
    shell::MainWindow& start_window() {
        window = std::make_unique<shell::MainWindow>(environment());
        results = std::make_unique<shell::QtResultWindows>(*window);
        shell::ConnectRunCommands(*window, *results, &window->view_procedures());
        EXPECT_TRUE(window->startUp());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    ConditionsPage& page0() { return window->conditions_page(); }

    // Clicks into the box (unless Tab brought the focus there), types over its selected text
    // and leaves it with Tab.
    void type(ui::NumberBox* box, const QString& text, bool leave = true) {
        if (!box->hasFocus()) QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, text);
        if (leave) QTest::keyClick(box, Qt::Key_Tab);
    }
    // Text committed by an input method (Japanese is not typed key by key).
    void commit(QWidget* box, const QString& text) {
        QTest::mouseClick(box, Qt::LeftButton);
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(box, &event);
    }
    void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    std::unique_ptr<shell::QtResultWindows> results;

    void choose_tab(PageControl& page, int tab) {
        QTabBar* bar = page.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }
};

}  // namespace kostra::pages::testing
