// A dialog of fixed places taller than the screen: its controls scroll inside it, its buttons
// stay in a row along its bottom edge, and the whole lies inside the screen's available area.
#include "qtshell/screen_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/user_input.h"

namespace kostra::ui {
namespace {

QRect RectIn(const QWidget* w, const QWidget* ancestor) {
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// A frame moved inside the area as little as it takes; one taller than the area keeps its
// bottom (a dialog's buttons) in view.
TEST(InsideArea, MovedAsLittleAsItTakes) {
    const QRect notebook(0, 0, 683, 384);  // 1366 x 768 at 200 %
    struct Case {
        const char* what;
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        {"inside: kept", QRect(100, 20, 400, 300), QRect(100, 20, 400, 300)},
        {"grown below the bottom: moved up", QRect(147, 102, 503, 365), QRect(147, 19, 503, 365)},
        {"off to the left and above", QRect(-30, -15, 400, 300), QRect(0, 0, 400, 300)},
        {"off to the right", QRect(500, 10, 400, 300), QRect(283, 10, 400, 300)},
        {"taller than the area: its bottom at the area's", QRect(50, 40, 400, 420),
         QRect(50, -36, 400, 420)},
        {"wider than the area: at its left", QRect(50, 40, 700, 300), QRect(0, 40, 700, 300)},
    };
    for (const Case& c : cases) EXPECT_EQ(InsideArea(c.frame, notebook), c.expected) << c.what;
}

TEST(FitDialogOnScreen, ATallDialogScrollsItsControlsAndKeepsItsButtons) {
    QWidget owner;
    owner.show();
    const QRect area = owner.screen()->availableGeometry();
    // Boxes down a dialog twice as high as the screen, a toggle among them, the buttons at the
    // foot (where they would lie below the screen).
    QDialog dialog(&owner);
    const int height = area.height() * 2;
    dialog.setFixedSize(360, height);
    std::vector<QLineEdit*> boxes;
    for (int y = 10, k = 0; y + 30 < height - 60; y += 60, ++k) {
        auto* box = new QLineEdit(&dialog);
        box->setObjectName(QStringLiteral("box_%1").arg(k));
        box->setGeometry(20, y, 200, 24);
        boxes.push_back(box);
    }
    auto* toggle = new QPushButton(QStringLiteral("港外"), &dialog);
    toggle->setCheckable(true);
    toggle->setGeometry(240, 10, 80, 24);
    auto* hidden = new QCheckBox(QStringLiteral("隠す"), &dialog);
    hidden->setGeometry(20, height - 40, 100, 24);
    hidden->hide();
    auto* ok = new QPushButton(QStringLiteral("終了"), &dialog);
    ok->setGeometry(160, height - 40, 80, 28);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setGeometry(260, height - 40, 80, 28);

    FitDialogOnScreen(&dialog);
    testing::ShowActive(&dialog);
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.height(), area.height() - (dialog.frameGeometry().height() - dialog.height()));
    QWidget* content = ScrolledContent(&dialog);
    ASSERT_NE(content, nullptr);
    auto* scroll = dialog.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus) << "no Tab stop of its own";

    // The buttons: in the dialog, left to right as they stood, under the scrolled area.
    EXPECT_EQ(ok->parentWidget(), &dialog);
    EXPECT_EQ(cancel->parentWidget(), &dialog);
    EXPECT_LT(ok->x(), cancel->x());
    EXPECT_EQ(ok->y(), cancel->y());
    EXPECT_TRUE(dialog.rect().contains(ok->geometry()));
    EXPECT_TRUE(dialog.rect().contains(cancel->geometry()));
    EXPECT_GE(ok->y(), scroll->geometry().bottom());
    // The toggle scrolls with the boxes; a control hidden before stays hidden.
    EXPECT_TRUE(content->isAncestorOf(toggle));
    EXPECT_TRUE(content->isAncestorOf(hidden));
    EXPECT_FALSE(hidden->isVisible());

    // Every box keeps its place in the scrolled area and comes into view with the focus, also
    // the last one, far below the first view.
    for (QLineEdit* box : boxes) {
        ASSERT_TRUE(content->isAncestorOf(box));
        EXPECT_TRUE(box->isVisible());
        box->setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(scroll->viewport()->rect().contains(RectIn(box, scroll->viewport())))
            << box->objectName().toStdString();
    }
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_EQ(boxes.back()->geometry().topLeft(), QPoint(20, 10 + 60 * int(boxes.size() - 1)));
    testing::SaveScreenshot(&dialog, QStringLiteral("screen_fit_tall_dialog"));
}

TEST(FitDialogOnScreen, ADialogThatFitsKeepsItsSizeAndIsCentredInTheArea) {
    QWidget owner;
    owner.show();
    const QRect area = owner.screen()->availableGeometry();
    QDialog dialog(&owner);
    dialog.setFixedSize(300, 200);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setGeometry(200, 160, 80, 28);
    FitDialogOnScreen(&dialog);
    EXPECT_EQ(ScrolledContent(&dialog), nullptr);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_EQ(ok->parentWidget(), &dialog);
    EXPECT_EQ(ok->geometry(), QRect(200, 160, 80, 28));
    dialog.show();
    QApplication::processEvents();
    const QRect frame = dialog.frameGeometry();
    EXPECT_NEAR(frame.center().x(), area.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), area.center().y(), 1);
}

// Placed, then put elsewhere before it shows (as a window manager may): brought inside once more
// when shown, a window of any size also made no larger than the area; only the first show.
TEST(PlaceInsideScreen, AWindowPutOutsideIsBroughtInsideWhenFirstShown) {
    QWidget owner;
    owner.show();
    const QRect area = owner.screen()->availableGeometry();
    QWidget window;
    window.resize(300, 200);
    PlaceInsideScreen(&window, nullptr);
    window.setGeometry(-400, area.bottom() + 100, area.width() + 50, 200);
    window.show();
    QTest::qWait(20);
    EXPECT_TRUE(area.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().width(), area.width());

    QDialog dialog(&owner);
    dialog.setFixedSize(300, 200);
    FitDialogOnScreen(&dialog);
    dialog.move(area.right() + 50, -300);
    dialog.show();
    QTest::qWait(20);
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    dialog.hide();
    dialog.move(area.right() + 50, 0);  // later moves are the user's
    dialog.show();
    QTest::qWait(20);
    EXPECT_EQ(dialog.x(), area.right() + 50);
}

}  // namespace
}  // namespace kostra::ui
