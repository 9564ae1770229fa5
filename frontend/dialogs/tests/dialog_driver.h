#pragma once
// Driving a dialog as a user does (the steps of ui/testing/user_input.h): its boxes and buttons
// by object name; the boxes it shows are answered through the scripted presenter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/scripted_presenters.h"
#include "qtshell/testing/user_input.h"

namespace kostra::dialogs::testing {

using ui::testing::ShowActive;
using ui::testing::TypeKeys;
using ui::testing::TypeOver;

inline std::unique_ptr<design::DesignData> fresh_design() {
    auto d = std::make_unique<design::DesignData>();
    design::ResetDesignData(*d);
    return d;
}

inline ui::NumberBox* box_named(QDialog* dialog, const QString& name) {
    auto* b = dialog->findChild<ui::NumberBox*>(name);
    EXPECT_NE(b, nullptr) << name.toStdString();
    return b;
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

// Escape, or the close box, over typed values: the one question, with the dialog's title and
// はい/いいえ/キャンセル, answered with `answer`; a value refused after はい is acknowledged.
inline void dismiss_expecting_question(QDialog* dialog, ui::ScriptedMessagePresenter& messages,
                                       bool close_box, ui::MessageAnswer answer,
                                       const QString& refusal, const QString& title) {
    const QString question = QStringLiteral("入力したデータが登録されていません。登録しますか？");
    messages.expect(answer);
    if (!refusal.isEmpty()) messages.expect(ui::MessageAnswer::Ok);
    if (close_box) {
        dialog->close();
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    ASSERT_FALSE(messages.boxes().empty());
    EXPECT_EQ(messages.texts()[0], question);
    EXPECT_EQ(messages.boxes()[0].title, title);
    EXPECT_EQ(messages.boxes()[0].buttons, ui::MessageButtons::YesNoCancel);
    if (!refusal.isEmpty()) {
        EXPECT_EQ(messages.texts(), (std::vector<QString>{question, refusal}));
    } else {
        EXPECT_EQ(messages.boxes().size(), 1u);
    }
}

}  // namespace kostra::dialogs::testing
