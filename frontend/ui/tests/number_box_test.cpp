#include "frontend/ui/number_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "frontend/ui/testing/qt_printers.h"
#include "frontend/ui/testing/screenshot.h"

namespace kostra::ui {
namespace {

// A window with two boxes side by side, shown and active.
struct TwoBoxes {
    QWidget window;
    NumberBox* first = new NumberBox(QStringLiteral("###0.0"));
    NumberBox* second = new NumberBox(QStringLiteral("###0.000"));

    TwoBoxes() {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        first->setValue(12.0);
        second->setValue(3.5);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::OtherFocusReason);
    }
};

TEST(NumberBox, SelectsAllByTabAndByClick) {
    TwoBoxes w;
    QTest::keyClick(w.first, Qt::Key_Tab);
    ASSERT_TRUE(w.second->hasFocus());
    EXPECT_EQ(w.second->selectedText(), QStringLiteral("3.500"));

    QTest::mouseClick(w.first, Qt::LeftButton, {}, QPoint(4, w.first->height() / 2));
    ASSERT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.first->selectedText(), QStringLiteral("12.0"));
    // A second click inside the focused box places the cursor as usual.
    QTest::mouseClick(w.first, Qt::LeftButton, {}, QPoint(4, w.first->height() / 2));
    EXPECT_TRUE(w.first->selectedText().isEmpty());
    kostra::ui::testing::SaveScreenshot(&w.window, QStringLiteral("number_boxes"));
}

TEST(NumberBox, RewritesItsTextWhenTheFocusGoesToAnotherControl) {
    TwoBoxes w;
    QSignalSpy lost(w.first, &NumberBox::focusLost);
    QTest::keyClicks(w.first, QStringLiteral("1.26"));  // replaces the selected text
    EXPECT_EQ(w.first->text(), QStringLiteral("1.26"));
    QTest::keyClick(w.first, Qt::Key_Tab);
    EXPECT_EQ(w.first->text(), QStringLiteral("1.3"));
    EXPECT_DOUBLE_EQ(w.first->value(), 1.3);
    EXPECT_EQ(lost.count(), 1);

    // Text that is no number reads 0 and shows so.
    QTest::mouseClick(w.first, Qt::LeftButton, {}, QPoint(4, w.first->height() / 2));
    QTest::keyClicks(w.first, QStringLiteral("abc"));
    QTest::mouseClick(w.second, Qt::LeftButton);
    EXPECT_EQ(w.first->text(), QStringLiteral("0.0"));
    EXPECT_EQ(lost.count(), 2);
}

TEST(NumberBox, KeepsTheTypedTextWhenAWindowOrAMenuTakesTheFocus) {
    TwoBoxes w;
    QSignalSpy lost(w.first, &NumberBox::focusLost);
    QTest::keyClicks(w.first, QStringLiteral("1.26"));

    QDialog box(&w.window);
    auto* other = new QLineEdit(&box);  // the box's own control takes the focus
    box.show();
    QApplication::setActiveWindow(&box);
    EXPECT_TRUE(other->hasFocus());
    box.close();
    QApplication::setActiveWindow(&w.window);
    EXPECT_TRUE(w.first->hasFocus());

    QMenu menu(&w.window);
    menu.addAction(QStringLiteral("x"));
    menu.popup(w.window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.close();

    EXPECT_EQ(w.first->text(), QStringLiteral("1.26"));
    EXPECT_EQ(lost.count(), 0);
}

TEST(NumberBox, TypingLimitNeverCutsATextSetByCode) {
    TwoBoxes w;
    w.first->setTypingLimit(4);
    w.first->setText(QStringLiteral("123456"));
    EXPECT_EQ(w.first->text(), QStringLiteral("123456"));
    w.first->setCursorPosition(6);
    QTest::keyClick(w.first, Qt::Key_7);
    EXPECT_EQ(w.first->text(), QStringLiteral("123456"));
    QTest::keyClick(w.first, Qt::Key_Backspace);  // shortening is always allowed
    EXPECT_EQ(w.first->text(), QStringLiteral("12345"));

    w.first->selectAll();
    QTest::keyClicks(w.first, QStringLiteral("98765"));
    EXPECT_EQ(w.first->text(), QStringLiteral("9876"));

    // Several keys past the limit: every one of them is refused, not every second one.
    w.first->clear();
    QTest::keyClicks(w.first, QStringLiteral("12345678"));
    EXPECT_EQ(w.first->text(), QStringLiteral("1234"));
}

// Types each character as a key with its text (QTest's key names know only ASCII).
void typeText(QWidget* box, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), {});
}

// A limit in CP932 bytes: a kanji takes two, ASCII and half-width katakana one.
TEST(NumberBox, ByteLimitCountsCp932Bytes) {
    TwoBoxes w;
    w.first->setTypingByteLimit(6);
    typeText(w.first, QStringLiteral("港湾ab"));
    EXPECT_EQ(w.first->text(), QStringLiteral("港湾ab"));
    typeText(w.first, QStringLiteral("港"));
    EXPECT_EQ(w.first->text(), QStringLiteral("港湾ab")) << "8 bytes refused";
    w.first->clear();
    typeText(w.first, QStringLiteral("ｺｳﾜﾝab港"));
    EXPECT_EQ(w.first->text(), QStringLiteral("ｺｳﾜﾝab")) << "half-width katakana take one byte";
}

}  // namespace
}  // namespace kostra::ui
