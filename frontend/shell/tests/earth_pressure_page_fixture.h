#pragma once
// The main window with its real input pages, driven as a user drives them: the page buttons,
// typing into boxes and leaving them, clicks on the section view at the pixel of a model point.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "frontend/geometry/view_transform.h"
#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/earth_pressure_page.h"
#include "frontend/pages/page_frame.h"
#include "frontend/pages/seabed_page.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/section_view.h"
#include "frontend/ui/testing/screenshot.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {

class InputPagesTest : public ShellTest {
  protected:
    MainWindow& start_window() {
        window = std::make_unique<MainWindow>(environment());
        EXPECT_TRUE(window->startUp());
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    // Clicks an option button on its round mark, where the user points.
    static void choose(QAbstractButton* option) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    }
    void show_page(int page) { QTest::mouseClick(window->pageButton(page), Qt::LeftButton); }

    // Selects the box's text as its focus does and types over it.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Pastes a whole text over the box's selected text: one change instead of one per key.
    static void paste(QLineEdit* box, const QString& text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        box->insert(text);
    }
    // The focus moves on to another control of the window.
    static void leave(QWidget* next) { next->setFocus(); }

    ui::SectionView* section() { return window->findChild<ui::SectionView*>(); }
    QPoint pixel(double x, double y) {
        const auto& v = window->view_state();
        const double tx = (x - v.ViewLeftX) * v.ViewScale;
        const double ty = (v.ViewTopY - y) * v.ViewScale;
        return section()->contentsRect().topLeft() + QPoint(qRound(tx / 15), qRound(ty / 15));
    }
    void click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(section(), b, {}, pixel(x, y));
    }
    pages::EarthPressurePage& earth() { return window->earth_pressure_page(); }
    pages::BearingLayerPage& bearing() { return window->bearing_layer_page(); }
    pages::SeabedPage& seabed() { return window->seabed_page(); }
};

}  // namespace kostra::shell::testing
