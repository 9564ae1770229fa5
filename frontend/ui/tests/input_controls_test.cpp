// The kit's list box and the Tab order in reading order, driven by the wheel and the Tab key in
// small windows whose controls are made in a scrambled order.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "frontend/ui/combo_box.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/testing/tab_chain.h"
#include "qtshell/testing/user_input.h"

namespace kostra::ui {
namespace {

using testing::TabStops;
using testing::Wheel;

// The 600-pixel spacing below makes the page taller than the 120-pixel window, so the scroll area
// has room to move, as the assertion on the bar's maximum checks.
TEST(ComboBox, TheWheelStepsTheChoiceOnlyWithTheFocusAndScrollsThePageOtherwise) {
    QScrollArea window;
    window.resize(200, 120);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* before = new QLineEdit;
    auto* list = new ComboBox;
    list->addItems({QStringLiteral("φ=(√12N)+15°"), QStringLiteral("(√15N)+15"),
                    QStringLiteral("入力値を使用")});
    list->setCurrentIndex(0);
    layout->addWidget(before);
    layout->addWidget(list);
    layout->addSpacing(600);
    window.setWidget(page);
    window.setWidgetResizable(true);
    testing::ShowActive(&window);
    QScrollBar* bar = window.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    // The focus is on the line edit, so the wheel reaches a list that has no focus; the choice
    // must stay at 0 in both directions.
    before->setFocus();
    Wheel(list, -1);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(list->hasFocus());
    EXPECT_GT(bar->value(), 0) << "the page scrolls instead";
    Wheel(list, 1);
    EXPECT_EQ(list->currentIndex(), 0);

    // Tab gives the list the focus; the scroll position is kept so the test can show that the
    // wheel on a focused list steps its choice and no longer moves the page.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    const int scrolled = bar->value();
    Wheel(list, -1);
    EXPECT_EQ(list->currentIndex(), 1);
    Wheel(list, -1);
    EXPECT_EQ(list->currentIndex(), 2);
    Wheel(list, 1);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(bar->value(), scrolled);
}

// Three frames and two loose buttons placed by geometry, made in no particular order: a tall
// frame at the left, two frames stacked at its right (the upper one starting a little higher),
// a button row below.
struct FramedWindow {
    QWidget window;
    std::map<QString, QWidget*> named;

    // Parents the widget, names it and places it in its parent's coordinates, and records it in
    // `named` for lookups by name.
    QWidget* add(QWidget* parent, QWidget* w, const QString& name, const QRect& r) {
        w->setParent(parent);
        w->setObjectName(name);
        w->setGeometry(r);
        named[name] = w;
        return w;
    }
    FramedWindow() {
        window.resize(420, 300);
        add(&window, new QPushButton(QStringLiteral("取消")), "cancel", QRect(220, 260, 80, 26));
        // d2 sits 2 pixels higher than d1, but their heights overlap (30–51 and 32–53), so they
        // share a row and d1, at x 10, reads first.
        QWidget* right_low = add(&window, new QGroupBox, "right_low", QRect(210, 120, 200, 120));
        add(right_low, new QLineEdit, "d2", QRect(110, 30, 80, 21));
        add(right_low, new QLineEdit, "d1", QRect(10, 32, 80, 21));
        add(right_low, new QLineEdit, "d3", QRect(10, 70, 80, 21));
        QWidget* left = add(&window, new QGroupBox, "left", QRect(10, 10, 190, 230));
        add(left, new QLineEdit, "a3", QRect(10, 100, 80, 21));
        add(left, new QLineEdit, "a1", QRect(10, 20, 80, 21));
        add(left, new QLineEdit, "a2", QRect(100, 20, 80, 21));
        // At y 4, this frame starts above `left` (y 10), but their heights overlap, so `left`, at
        // x 10, reads first.
        QWidget* right_top = add(&window, new QGroupBox, "right_top", QRect(210, 4, 200, 100));
        add(right_top, new QLineEdit, "b2", QRect(10, 60, 80, 21));
        add(right_top, new QLineEdit, "b1", QRect(10, 20, 80, 21));
        // ok (x 120, y 258) and cancel (x 220, y 260) share a row, so ok comes first.
        add(&window, new QPushButton(QStringLiteral("終了")), "ok", QRect(120, 258, 80, 26));
    }
    std::vector<QString> names(const std::vector<QWidget*>& ws) const {
        std::vector<QString> out;
        for (QWidget* w : ws) out.push_back(w->objectName());
        return out;
    }
};

// The same order is expected twice: once straight from ReadingOrder, once from the Tab chain that
// KeepTabsInReadingOrder sets.
TEST(ReadingOrder, TabGoesFrameByFrameTopToBottomLeftToRight) {
    const std::vector<QString> want{"a1", "a2", "a3", "b1", "b2", "d1", "d2", "d3", "ok", "cancel"};
    FramedWindow f;
    EXPECT_EQ(f.names(ReadingOrder(&f.window)), want);

    KeepTabsInReadingOrder(&f.window);
    testing::ShowActive(&f.window);
    const auto stops = TabStops(&f.window, f.named["a1"]);
    EXPECT_EQ(f.names(stops), want);
    testing::ExpectReadingOrder(&f.window, stops, "framed window");
    // Shift+Tab goes back the same way.
    f.named["d1"]->setFocus();
    // d1 is the first control of its frame, so Shift+Tab from it goes to b2, the last control of
    // the frame before.
    QTest::keyClick(f.named["d1"], Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.named["b2"]);
}

TEST(ReadingOrder, AFrameShownOrMovedLaterTakesItsPlace) {
    FramedWindow f;
    QWidget* right_top = f.named["right_top"];
    // A hidden frame's controls take no focus, so the first chain skips b1 and b2, wherever the
    // frame was moved.
    right_top->hide();
    right_top->move(10, 250);  // below everything while hidden
    KeepTabsInReadingOrder(&f.window);
    testing::ShowActive(&f.window);
    EXPECT_EQ(f.names(TabStops(&f.window, f.named["a1"])),
              (std::vector<QString>{"a1", "a2", "a3", "d1", "d2", "d3", "ok", "cancel"}));
    // Moved back and shown after KeepTabsInReadingOrder was called, the frame's controls must land
    // between a3 and d1 again.
    right_top->move(210, 4);
    right_top->show();
    EXPECT_EQ(
        f.names(TabStops(&f.window, f.named["a1"])),
        (std::vector<QString>{"a1", "a2", "a3", "b1", "b2", "d1", "d2", "d3", "ok", "cancel"}));
}

}  // namespace
}  // namespace kostra::ui
