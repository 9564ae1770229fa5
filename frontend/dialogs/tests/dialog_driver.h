#pragma once
// Driving a dialog as a user does: clicks into boxes, typed keys, button clicks; the boxes it
// shows are answered through the scripted presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/ui/message_presenter.h"
#include "frontend/ui/number_box.h"

namespace kostra::dialogs::testing {

inline std::unique_ptr<design::DesignData> fresh_design() {
    auto d = std::make_unique<design::DesignData>();
    design::ResetDesignData(*d);
    return d;
}

// Key presses carrying each character to whatever has the focus, as an input method delivers
// Japanese text (an editor opened by the first key takes the rest).
inline void type_keys(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        if (ch.unicode() < 0x80) {
            QTest::keyClick(target, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

inline void show_and_wait(QDialog* dialog) {
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
}

inline ui::NumberBox* box_named(QDialog* dialog, const QString& name) {
    auto* b = dialog->findChild<ui::NumberBox*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
}

// Selects the box's text, by a click when it has no focus yet, and types over it.
inline void type_into(ui::NumberBox* b, const QString& text) {
    if (b->hasFocus()) {
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
    } else {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    }
    type_keys(b, text);
}

inline void click_button(QDialog* dialog, const QString& name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void expect_exclamation_boxes(const ui::ScriptedMessagePresenter& m,
                                     const std::vector<QString>& texts) {
    EXPECT_EQ(m.texts(), texts);
    for (const auto& box : m.boxes()) {
        EXPECT_EQ(box.icon, ui::MessageIcon::Exclamation);
        EXPECT_EQ(box.buttons, ui::MessageButtons::Ok);
        EXPECT_TRUE(box.title.isEmpty());
    }
}

}  // namespace kostra::dialogs::testing
