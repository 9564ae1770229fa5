#pragma once
// Driving a dialog as a user does (the steps of ui/testing/user_input.h): its boxes and buttons
// by object name; the boxes it shows are answered through the scripted presenter.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/ui/message_presenter.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/testing/scripted_presenters.h"
#include "frontend/ui/testing/user_input.h"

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

}  // namespace kostra::dialogs::testing
