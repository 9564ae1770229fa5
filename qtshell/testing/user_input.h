#pragma once
// The steps of a user at a window, for every window test: clicks, typed keys, text an input
// method commits, the focus leaving a box, the mouse wheel, a window shown and active.
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace kostra::ui::testing {

// Key presses carrying each character to whatever has the focus, as an input method delivers
// Japanese text (an editor opened by the first key takes the rest).
inline void TypeKeys(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        if (ch.unicode() < 0x80) {
            QTest::keyClick(target, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Selects the box's text (a click into it when it has no focus yet, then Ctrl+A) and types
// over it; an empty text deletes it. The focus stays in the box.
inline void TypeOver(QLineEdit* box, const QString& text) {
    if (!box->hasFocus()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    TypeKeys(box, text);
}

// Pastes a whole text over the box's selected text: one change instead of one per key.
inline void Paste(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    box->insert(text);
}

// Text committed by an input method into the box clicked.
inline void Commit(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// Tab out of the control that has the focus.
inline void LeaveWithTab(QWidget* box) {
    QTest::keyClick(box, Qt::Key_Tab);
}

// The focus moves on to another control of the window.
inline void LeaveTo(QWidget* next) {
    next->setFocus();
}

// An option or check button clicked on its mark, where the user points.
inline void ClickMark(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

// Notches of the mouse wheel over the widget's middle (up positive), as the system delivers
// them: to the widget, then on to its parents while ignored.
inline void Wheel(QWidget* w, int notches) {
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);  // sendEvent would deliver to w alone
    qApp->notify(w, &event);
}

// Shows a window and waits until it is the active one.
inline void ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace kostra::ui::testing
