#include "frontend/ui/number_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "qtshell/testing/qt_printers.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::ui {
namespace {

// Types each character as a key with its text (QTest's key names know only ASCII).
void typeText(QWidget* box, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), {});
}

// A window with two boxes side by side, shown and active.
struct TwoBoxes {
    QWidget window;
    NumberBox* first = new NumberBox(QStringLiteral("###0.0"));
    NumberBox* second = new NumberBox(QStringLiteral("###0.000"));
    ScriptedMessagePresenter messages;

    TwoBoxes() {
        set_window_presenter(&window, messages);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("天端高")));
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
    // Shown as the format rounds it, held as typed.
    EXPECT_EQ(w.first->text(), QStringLiteral("1.3"));
    EXPECT_EQ(w.first->value(), 1.26);
    EXPECT_EQ(w.first->enteredText(), QStringLiteral("1.26"));
    EXPECT_EQ(lost.count(), 1);

    // Text that is no number is refused, not read as 0: the focus and the text stay.
    QTest::mouseClick(w.first, Qt::LeftButton, {}, QPoint(4, w.first->height() / 2));
    QTest::keyClicks(w.first, QStringLiteral("abc"));
    w.messages.expect(MessageAnswer::Ok);
    QTest::mouseClick(w.second, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.first->text(), QStringLiteral("abc"));
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(w.messages.boxes().size(), 1u);
}

// The format is for showing only: a value set or typed with more digits than the box shows is
// held whole through visits without typing and commits, until another is typed.
TEST(NumberBox, HoldsTheValueEnteredWhateverItShows) {
    TwoBoxes w;
    w.first->setValue(1.2125);
    w.second->setEnteredText(QStringLiteral("20.4567"));
    EXPECT_EQ(w.first->text(), QStringLiteral("1.2"));
    EXPECT_EQ(w.second->text(), QStringLiteral("20.457"));
    for (int visit = 0; visit < 2; ++visit) {
        QTest::keyClick(w.first, Qt::Key_Tab);  // through both boxes, nothing typed
        QTest::keyClick(w.second, Qt::Key_Tab);
        w.first->setFocus(Qt::OtherFocusReason);
        w.first->commitTyping();
    }
    EXPECT_EQ(w.first->value(), 1.2125);
    EXPECT_EQ(w.second->value(), 20.4567);
    EXPECT_EQ(w.first->text(), QStringLiteral("1.2"));
    EXPECT_EQ(w.first->valueText(), QStringLiteral("1.2125"));

    // Typed: held as typed, below what the box shows as its least figure too.
    const struct {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {{"1.25", "1.3", 1.25}, {"0.05", "0.1", 0.05}, {"1.2", "1.2", 1.2}, {"", "", 0}};
    for (const auto& c : cases) {
        w.first->setFocus(Qt::OtherFocusReason);
        w.first->selectAll();
        QTest::keyClick(w.first, Qt::Key_Delete);
        QTest::keyClicks(w.first, QString::fromLatin1(c.typed));
        QTest::keyClick(w.first, Qt::Key_Tab);
        EXPECT_EQ(w.first->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(w.first->value(), c.value) << c.typed;
    }
}

// A refusal gives the values the box takes, where it knows them.
TEST(NumberBox, ARefusalGivesTheBoxsRange) {
    TwoBoxes w;
    w.first->setRangeWords([] { return QStringLiteral("0.1 以上 100 以下"); });
    w.messages.expect(MessageAnswer::Ok);
    w.first->selectAll();
    QTest::keyClicks(w.first, QStringLiteral("abc"));
    QTest::keyClick(w.first, Qt::Key_Tab);
    ASSERT_EQ(w.messages.texts().size(), 1u);
    EXPECT_EQ(w.messages.texts()[0],
              QStringLiteral("「天端高」の「abc」は数値として読めません。数値を入力してください"
                             "（0.1 以上 100 以下）。"));
    EXPECT_TRUE(NotANumberMessage(QStringLiteral("天端高"), QStringLiteral("1e400"),
                                  QStringLiteral("0.1 以上 100 以下"))
                    .endsWith(QStringLiteral("入力してください（0.1 以上 100 以下）。")));
}

TEST(NumberBox, ReadsFullWidthDigitsPointAndSignsAsHalfWidth) {
    TwoBoxes w;
    QSignalSpy lost(w.first, &NumberBox::focusLost);
    const struct {
        const char* typed;
        const char* shown_while_typing;
        const char* shown_after;
    } cases[] = {
        {"１．５", "1.5", "1.5"},
        {"－２．２５", "-2.25", "-2.3"},
        {"＋３", "+3", "3.0"},
        {"1２", "12", "12.0"},
        // Full-width spaces are blanks (a lone one an empty box, which stays empty: read as 0,
        // no 0 was typed), a full-width ｅ is E.
        {"　２．５　", " 2.5 ", "2.5"},
        {"１ｅ３", "1e3", "1000.0"},
        {"　", " ", " "},
    };
    for (const auto& c : cases) {
        w.first->setFocus(Qt::OtherFocusReason);
        w.first->selectAll();
        typeText(w.first, QString::fromUtf8(c.typed));  // as an input method commits each key
        EXPECT_EQ(w.first->text(), QString::fromUtf8(c.shown_while_typing)) << c.typed;
        QTest::keyClick(w.first, Qt::Key_Tab);
        EXPECT_EQ(w.first->text(), QString::fromUtf8(c.shown_after)) << c.typed;
        EXPECT_TRUE(w.second->hasFocus()) << c.typed;
    }
    EXPECT_EQ(lost.count(), 7);
    EXPECT_TRUE(w.messages.boxes().empty());

    // A name box keeps the full-width text as typed.
    w.first->setTakesText();
    w.first->setFocus(Qt::OtherFocusReason);
    typeText(w.first, QStringLiteral("第２層"));
    QTest::keyClick(w.first, Qt::Key_Tab);
    EXPECT_TRUE(w.second->hasFocus());
    EXPECT_EQ(w.first->text(), QStringLiteral("0.0")) << "reformatted, but never refused";
}

TEST(NumberBox, RefusesTextThatIsNotOneNumberNamingTheBox) {
    TwoBoxes w;
    QSignalSpy lost(w.first, &NumberBox::focusLost);
    for (const char* typed : {"2,5", "1.2.3", "12abc", "２，５", "-"}) {
        w.messages.clear();
        w.messages.expect(MessageAnswer::Ok);
        w.first->setFocus(Qt::OtherFocusReason);
        w.first->selectAll();
        typeText(w.first, QString::fromUtf8(typed));
        const QString shown = w.first->text();
        QTest::keyClick(w.first, Qt::Key_Tab);
        EXPECT_TRUE(w.first->hasFocus()) << typed;
        EXPECT_EQ(w.first->text(), shown) << typed;
        EXPECT_EQ(w.first->selectedText(), shown) << typed << ": selected to be typed over";
        ASSERT_EQ(w.messages.texts().size(), 1u) << typed;
        EXPECT_EQ(w.messages.texts()[0], NotANumberMessage(QStringLiteral("天端高"), shown));
    }
    EXPECT_EQ(lost.count(), 0);
    // A command that stores the window (from a toolbar, the focus not moved) refuses it too.
    w.messages.clear();
    w.messages.expect(MessageAnswer::Ok);
    EXPECT_EQ(RefuseUnreadableBox(&w.window), w.first);
    EXPECT_TRUE(w.first->hasFocus());
    EXPECT_EQ(w.messages.boxes().size(), 1u);
    // Mended, the box is left as usual; an empty box is a value (0) as it always was.
    for (const char* typed : {"2.5", ""}) {
        w.first->selectAll();
        typeText(w.first, QString::fromUtf8(typed));
        if (!*typed) QTest::keyClick(w.first, Qt::Key_Delete);
        QTest::keyClick(w.first, Qt::Key_Tab);
        EXPECT_TRUE(w.second->hasFocus()) << typed;
        EXPECT_EQ(RefuseUnreadableBox(&w.window), nullptr);
        w.first->setFocus(Qt::OtherFocusReason);
    }
    EXPECT_EQ(w.messages.boxes().size(), 1u);
}

// A number beyond what a double holds is called too large (or too near 0), not unreadable.
TEST(NumberBox, CallsANumberBeyondRangeTooLarge) {
    TwoBoxes w;
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"1e400",
         "「天端高」の「1e400」は大きすぎて扱えません（±1000000000 "
         "まで）。より小さい数値を入力してください。"},
        {"－１ｅ４００",
         "「天端高」の「-1e400」は大きすぎて扱えません（±1000000000 "
         "まで）。より小さい数値を入力してください。"},
        {"1e-400",
         "「天端高」の「1e-400」は 0 に近すぎて扱えません。0 または、より大きい数値を入力して"
         "ください。"},
    };
    for (const auto& c : cases) {
        w.messages.clear();
        w.messages.expect(MessageAnswer::Ok);
        w.first->setFocus(Qt::OtherFocusReason);
        w.first->selectAll();
        typeText(w.first, QString::fromUtf8(c.typed));
        QTest::keyClick(w.first, Qt::Key_Tab);
        EXPECT_TRUE(w.first->hasFocus()) << c.typed;
        EXPECT_EQ(w.messages.texts(), std::vector<QString>{QString::fromUtf8(c.message)})
            << c.typed;
    }
}

// Boxes in a table are named by their row and column headings (the first column too), after
// their place: the dialog, the place a container names, the tab and the frame. Two tables alike
// in two frames are told apart by the frames.
TEST(NumberBox, NamesABoxOfATableByItsPlaceRowAndColumn) {
    QDialog window;
    window.setWindowTitle(QStringLiteral("外力"));
    auto* tabs = new QTabWidget(&window);
    auto* page = new QWidget;
    tabs->addTab(new QWidget, QStringLiteral("基本"));
    tabs->addTab(page, QStringLiteral("荷重"));
    tabs->setCurrentIndex(1);
    page->setProperty(kFieldPlaceProperty, QStringLiteral("H.W.L"));
    auto* column = new QVBoxLayout(page);
    NumberBox* boxes[2][2][2];
    for (int f = 0; f < 2; ++f) {
        auto* frame = new QGroupBox(f == 0 ? QStringLiteral("波圧時") : QStringLiteral("地震時"));
        column->addWidget(frame);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel(QStringLiteral("鉛直力")), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("水平力")), 0, 2);
        for (int r = 0; r < 2; ++r) {
            grid->addWidget(new QLabel(QString::number(r + 1)), r + 1, 0);
            for (int c = 0; c < 2; ++c) {
                grid->addWidget(boxes[f][r][c] = new NumberBox, r + 1, c + 1);
            }
        }
    }
    (new QVBoxLayout(&window))->addWidget(tabs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(boxes[0][0][0]->fieldName(), QStringLiteral("外力 荷重 H.W.L: 波圧時 1 鉛直力"));
    EXPECT_EQ(boxes[0][1][1]->fieldName(), QStringLiteral("外力 荷重 H.W.L: 波圧時 2 水平力"));
    EXPECT_EQ(boxes[1][0][1]->fieldName(), QStringLiteral("外力 荷重 H.W.L: 地震時 1 水平力"));
    boxes[1][1][0]->setCaption(QStringLiteral("2 鉛直"));
    EXPECT_EQ(boxes[1][1][0]->fieldName(), QStringLiteral("外力 荷重 H.W.L: 地震時 2 鉛直"));
    boxes[0][0][1]->setFieldName(QStringLiteral("外力 1 水平力"));
    EXPECT_EQ(boxes[0][0][1]->fieldName(), QStringLiteral("外力 1 水平力"));
}

// A box in a row of label and box pairs is named by its own label; a value panel beside it is no
// caption, and a box beside an option is named by the option.
TEST(NumberBox, NamesABoxByItsOwnLabelNotAValueOrAnotherColumn) {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    grid->addWidget(new QLabel(QStringLiteral("壁面摩擦角 δ")), 0, 0);
    NumberBox* delta = new NumberBox;
    grid->addWidget(delta, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Kc")), 0, 2);
    NumberBox* kc = new NumberBox;
    grid->addWidget(kc, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("φ")), 1, 0);
    auto* value = new QLabel(QStringLiteral("30.00"));
    value->setFrameShape(QFrame::Panel);
    grid->addWidget(value, 1, 1);
    NumberBox* phi = new NumberBox;
    grid->addWidget(phi, 1, 3);
    grid->addWidget(new QRadioButton(QStringLiteral("直接入力")), 2, 0);
    NumberBox* direct = new NumberBox;
    grid->addWidget(direct, 2, 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(delta->fieldName(), QStringLiteral("壁面摩擦角 δ"));
    EXPECT_EQ(kc->fieldName(), QStringLiteral("Kc"));
    EXPECT_EQ(phi->fieldName(), QStringLiteral("φ"));
    EXPECT_EQ(direct->fieldName(), QStringLiteral("直接入力"));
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
