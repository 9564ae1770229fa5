// The keyboard and the wheel on the input pages and the dialogs over them: Tab visits every
// page and dialog in reading order, and the wheel passing over a list box changes nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "frontend/dialogs/layer_dialog.h"
#include "frontend/dialogs/options_dialog.h"
#include "frontend/dialogs/polygon_dialog.h"
#include "frontend/dialogs/rectangle_dialog.h"
#include "frontend/pages/page_control.h"
#include "frontend/pages/tests/pages_fixture.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/testing/tab_chain.h"

namespace kostra::pages::testing {
namespace {

using ui::testing::ExpectReadingOrder;
using ui::testing::TabStops;

// Walks the input pages of the main window; its helpers need the window opened first by
// start_example or start_window.
class InputKeysTest : public PagesTest {
  protected:
    // The block-type example open in a window of that outer size.
    void start_example(int width, int height) { open_example_at(width, height); }
    PageControl& page_control(int page) {
        // The page container is cast to PageControl with static_cast, unchecked, so each page
        // index below kInputPages must hold one.
        return static_cast<PageControl&>(*window->pageContainer(page));
    }
    // Every enabled tab of every page in turn, shown.
    void for_each_tab(const std::function<void(PageControl&, int tab, const std::string&)>& f) {
        for (int page = 0; page < kInputPages; ++page) {
            // The page button is clicked before its tabs are chosen, so the page itself is on show
            // when its tabs are visited.
            window->pageButton(page)->click();
            PageControl& control = page_control(page);
            for (int tab = 0; tab < control.count(); ++tab) {
                // Disabled tabs are skipped, so f never sees them.
                if (!control.isTabEnabled(tab)) continue;
                control.tabs().setTab(tab);
                // Lets layout and visibility settle before f inspects the tab's widgets.
                QApplication::processEvents();
                f(control, tab, "page " + std::to_string(page) + " tab " + std::to_string(tab));
            }
        }
    }
};

TEST_F(InputKeysTest, TabVisitsEveryPageInReadingOrder) {
    start_example(800, 600);
    for_each_tab([&](PageControl& control, int tab, const std::string& where) {
        // The focus chain is followed from the tab bar, which stands first on every tab.
        const std::vector<QWidget*> stops = TabStops(&control, control.tabBar());
        ExpectReadingOrder(&control, stops, where);
        ui::testing::ExpectOnlyInputStops(stops, where);
        // No box is passed over.
        for (QLineEdit* box : control.tabPage(tab)->findChildren<QLineEdit*>()) {
            // Hidden, disabled and read-only boxes are exempt; any other line edit on the tab must
            // be among the stops.
            if (!box->isVisible() || !box->isEnabled() || box->isReadOnly()) continue;
            EXPECT_NE(std::find(stops.begin(), stops.end(), box), stops.end())
                << where << ": " << ui::testing::NameOf(box).toStdString();
        }
    });
    // Walking every tab must raise no message box.
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(InputKeysTest, TabVisitsEveryDialogInReadingOrder) {
    start_window();
    std::vector<geometry::PointXY> points;
    auto dialogs = openDialogs(points);
    for (auto& [name, dialog] : dialogs) {
        ui::testing::ShowActive(dialog.get());
        QApplication::processEvents();  // the dialog takes the focus
        std::vector<QWidget*> order = ui::ReadingOrder(dialog.get());
        // Only visible, enabled widgets can take the focus, so the first of these starts the
        // chain.
        std::erase_if(order, [](QWidget* w) { return !w->isVisible() || !w->isEnabled(); });
        ASSERT_FALSE(order.empty()) << name;
        const std::vector<QWidget*> stops = TabStops(dialog.get(), order.front());
        // Fewer than three stops would mean the chain ended early.
        EXPECT_GE(stops.size(), 3u) << name;
        ExpectReadingOrder(dialog.get(), stops, name);
        ui::testing::ExpectOnlyInputStops(stops, name);
        // Hidden so that the next dialog shown takes the focus instead.
        dialog->hide();
    }
}

TEST_F(InputKeysTest, TheWheelOverAListBoxChangesItOnlyWithTheFocus) {
    start_example(640, 480);
    int lists = 0;
    for_each_tab([&](PageControl& control, int tab, const std::string& where) {
        for (QComboBox* list : control.tabPage(tab)->findChildren<QComboBox*>()) {
            if (!list->isVisible()) continue;
            ++lists;
            const int index = list->currentIndex();
            QScrollBar* bar = control.scrollArea(tab)->verticalScrollBar();
            // Starting at the top makes any scroll caused by the wheel show as a value above zero.
            bar->setValue(0);
            ui::testing::Wheel(list, -1);
            ui::testing::Wheel(list, 1);
            // Three notches net one notch down: without the focus the list keeps its index, and
            // the page scrolls if it can.
            ui::testing::Wheel(list, -1);
            EXPECT_EQ(list->currentIndex(), index) << where;
            if (bar->maximum() > 0) {
                EXPECT_GT(bar->value(), 0) << where << ": the page scrolls";
            }
            // With the focus, one notch down steps to the next choice.
            list->setFocus(Qt::TabFocusReason);
            ui::testing::Wheel(list, -1);
            // From the same starting index, one notch down with the focus gives index + 1 and one
            // notch up brings it back.
            EXPECT_EQ(list->currentIndex(), index + 1) << where;
            ui::testing::Wheel(list, 1);
            EXPECT_EQ(list->currentIndex(), index) << where;
        }
    });
    // The count shows the walk met at least one visible list, so the checks above ran.
    EXPECT_GE(lists, 1) << "page 4's φ formula";
}

}  // namespace
}  // namespace kostra::pages::testing
