#pragma once
// The main window as zorovav assembles it, with its real input pages, on temporary folders with
// scripted boxes and file dialogs, driven as a user drives it: the page buttons, typing into
// boxes and leaving them, clicks on option marks and on the section view at a model point.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "frontend/dialogs/layer_dialog.h"
#include "frontend/dialogs/options_dialog.h"
#include "frontend/dialogs/polygon_dialog.h"
#include "frontend/dialogs/rectangle_dialog.h"
#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/conditions_page.h"
#include "frontend/pages/earth_pressure_page.h"
#include "frontend/pages/page_frame.h"
#include "frontend/pages/seabed_page.h"
#include "frontend/shell/tests/shell_fixture.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/section_view.h"
#include "frontend/ui/testing/section_clicks.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/user_input.h"

namespace kostra::pages::testing {

using shell::MainWindow;
using shell::testing::bytes_of;
using ui::MessageAnswer;

class PagesTest : public shell::testing::ShellTest {
  protected:
    // The whole window with the result windows of frontend/results, started and active.
    MainWindow& start_window() {
        assemble({nullptr, nullptr, &help});
        EXPECT_TRUE(window->startUp());
        ui::testing::ShowActive(window.get());
        return *window;
    }
    // The block-type example opened through the open command in a window of that outer size.
    void open_example_at(int width, int height) {
        const QString kqd = copy_example(QStringLiteral("block_type"));
        start_window();
        files.expect(kqd);
        window->openProject();
        window->resize(QSize(width, height) - (window->frameGeometry().size() - window->size()));
        QApplication::processEvents();
    }
    void show_page(int page) { QTest::mouseClick(window->pageButton(page), Qt::LeftButton); }

    // Types over the box's text and, unless told not to, leaves it with Tab.
    static void type(QLineEdit* box, const QString& text, bool leave = true) {
        ui::testing::TypeOver(box, text);
        if (leave) ui::testing::LeaveWithTab(box);
    }
    // Types over the box's text; the focus stays in it.
    static void type_over(QLineEdit* box, const QString& text) { ui::testing::TypeOver(box, text); }
    static void paste(QLineEdit* box, const QString& text) { ui::testing::Paste(box, text); }
    static void commit(QWidget* box, const QString& text) { ui::testing::Commit(box, text); }
    static void leave(QWidget* next) { ui::testing::LeaveTo(next); }
    // An option or check button clicked on its mark.
    static void click(QAbstractButton* b) { ui::testing::ClickMark(b); }
    static void choose_tab(PageControl& page, int tab) {
        QTabBar* bar = page.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    // The section view and a click on it at model point (x, y) m.
    ui::SectionView* section() { return window->findChild<ui::SectionView*>(); }
    // The four dialogs of the main window by name, each as it first opens over it; the polygon
    // dialog edits the given vertex list.
    std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> openDialogs(
        std::vector<geometry::PointXY>& points) {
        design::DesignData& d = window->design();
        std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> dialogs;
        dialogs.emplace_back("layer", std::make_unique<dialogs::LayerDialog>(
                                          d, dialogs::LayerDialogInput{}, messages, window.get()));
        dialogs.emplace_back(
            "rectangle", std::make_unique<dialogs::RectangleDialog>(d, dialogs::BlockDialogInput{},
                                                                    messages, window.get()));
        dialogs.emplace_back("polygon",
                             std::make_unique<dialogs::PolygonDialog>(
                                 d, points, dialogs::BlockDialogInput{}, messages, window.get()));
        dialogs.emplace_back("options", std::make_unique<dialogs::OptionsDialog>(
                                            d, window->workDir(), messages, nullptr, window.get()));
        return dialogs;
    }
    void click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
        ui::testing::ClickModelPoint(section(), window->viewState(), x, y, b);
    }

    ConditionsPage& page0() { return window->conditionsPage(); }
    SeabedPage& seabed() { return window->seabedPage(); }
    BearingLayerPage& bearing() { return window->bearingLayerPage(); }
    EarthPressurePage& earth() { return window->earthPressurePage(); }
};

}  // namespace kostra::pages::testing
