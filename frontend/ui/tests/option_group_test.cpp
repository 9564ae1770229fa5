/*
 * Tests OptionGroup's selected signal and checked state. The fixture puts radio buttons with ids
 * 0, 1 and 4 into a shown window and records every reported id. Mouse clicks and select calls then
 * check that only a change of selection is reported, and that clearAll leaves no button checked
 * and reports nothing.
 */
#include "frontend/ui/option_group.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

namespace kostra::ui {
namespace {

struct OptionGroupTest : ::testing::Test {
    OptionGroupTest() {
        auto* layout = new QVBoxLayout(&window);
        // The ids skip 2 and 3, so button(4) only works if lookups go by id rather than by
        // position.
        for (int id : {0, 1, 4}) {
            auto* b = new QRadioButton(QStringLiteral("option %1").arg(id));
            layout->addWidget(b);
            group.addButton(b, id);
        }
        QObject::connect(&group, &OptionGroup::selected, [this](int id) { reports.push_back(id); });
        window.show();
    }
    QWidget window;
    OptionGroup group;
    std::vector<int> reports;
};

TEST_F(OptionGroupTest, AClickReportsTheNewButtonOnceAndTheOldOneNot) {
    QTest::mouseClick(group.button(1), Qt::LeftButton);
    QTest::mouseClick(group.button(4), Qt::LeftButton);
    EXPECT_EQ(reports, (std::vector<int>{1, 4}));
    // A click on the selected button changes nothing.
    QTest::mouseClick(group.button(4), Qt::LeftButton);
    EXPECT_EQ(reports, (std::vector<int>{1, 4}));
    EXPECT_EQ(group.checkedId(), 4);
}

TEST_F(OptionGroupTest, ASelectionFromCodeReportsAndClearAllLeavesNone) {
    EXPECT_EQ(group.checkedId(), -1);
    group.select(0);
    // A second select of the already selected id must add no report.
    group.select(0);
    EXPECT_EQ(reports, (std::vector<int>{0}));
    group.clearAll();
    EXPECT_EQ(group.checkedId(), -1);
    for (int id : {0, 1, 4}) EXPECT_FALSE(group.button(id)->isChecked()) << id;
    EXPECT_EQ(reports, (std::vector<int>{0}));
    // The group is exclusive again after the clear.
    group.select(1);
    group.select(4);
    // Selecting 4 has to uncheck 1, which shows the group is exclusive again after clearAll.
    EXPECT_FALSE(group.button(1)->isChecked());
    EXPECT_EQ(reports, (std::vector<int>{0, 1, 4}));
}

}  // namespace
}  // namespace kostra::ui
