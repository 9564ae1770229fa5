// Form6 driven by clicks on its tabs and buttons over a CAL_ANZ.DAT written by the judgement
// table's writer.
#include "frontend/results/judgement_summary_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "common/pull_out_not_driven.h"
#include "frontend/results/tab_pages.h"
#include "frontend/results/tests/study_fixture.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "qtshell/testing/user_input.h"

namespace kostra::results {
namespace {

using testing::StudyFixture;
using ui::MessageAnswer;
using ui::ScriptedMessagePresenter;

// Row texts and marks of the tab shown: "1.500 ＞ 1.200 ○".
std::vector<std::string> shown_rows(const JudgementSummaryWindow& f) {
    const auto& l = f.tab_labels[f.tabs->control().tab()];
    std::vector<std::string> v;
    for (int k = 0; k < kSummaryRows; ++k) {
        v.push_back((l.rows[k]->text() + " " + l.marks[k]->text()).toStdString());
    }
    return v;
}

void click_tab(JudgementSummaryWindow& f, int t) {
    QTabBar* bar = f.tabs->bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
}

std::vector<bool> enabled_buttons(const JudgementSummaryWindow& f) {
    std::vector<bool> v;
    for (auto* b : f.case_buttons) v.push_back(b->isEnabled());
    return v;
}

// Sliding 1.5 against 1.2 passes; bearing 355.231 against 300 with flag 1 fails; a toe
// pressure not computed shows so, never the marker value as a comparison.
struct SummaryFixture : StudyFixture {
    SummaryFixture() {
        study(0, 1);
        auto& j = judgement;
        j.computed[0][0] = {1.5, 2.1, 355.231, -9999.99, 20, 21, 2.0, 0, 0, 30};
        j.required[0][0] = {1.2, 1.2, 300, 600, 300, 1.2, 450};
        j.out_flag[0][0] = {0, 0, 1, 0, 0, 1, 0, 1};
    }
};

TEST(JudgementSummaryWindow, RowsHeadingsAndMarksOfEachImprovementType) {
    const struct {
        int type;
        std::vector<std::string> rows;
        std::vector<std::string> headings;
    } cases[] = {
        {0,
         {"1.500 ＞ 1.200 ○", "2.100 ＞ 1.200 ○", "355.231 ＞ 300.000 ×", "計算不能 ×",
          "20.000 ＜ 300.000 ○", "－ －", "－ －"},
         {"滑 動", "転 倒", "支持力", "端趾圧", "せん断", "－", "－"}},
        {1,
         {"1.500 ＞ 1.200 ○", "2.100 ＞ 1.200 ○", "355.231 ＞ 300.000 ×", "計算不能 ×",
          "20.000 ＜ 300.000 ○", "21.000 ＜ 300.000 ×", "2.000 ＞ 1.200 ○"},
         {"滑 動", "転 倒", "支持力", "端趾圧", "せん断 長壁", "せん断 短壁", "抜け出し"}},
        {2,
         {"1.500 ＞ 1.200 ○", "2.100 ＞ 1.200 ○", "355.231 ＞ 300.000 ×", "30.000 ＜ 450.000 ×",
          "－ －", "－ －", "－ －"},
         {"滑 動", "転 倒", "支持力", "内部応力", "－", "－", "－"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SummaryFixture fx;
        fx.design.ImprovementType = c.type;
        fx.write();
        ScriptedMessagePresenter boxes;
        JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
        f.show();
        EXPECT_EQ(f.windowTitle(), "安定計算結果");
        EXPECT_EQ(f.size(), QSize(497, 249));
        EXPECT_TRUE(f.case_buttons[0]->isChecked());
        EXPECT_EQ(shown_rows(f), c.rows);
        for (int tab = 0; tab < 4; ++tab) {
            for (int k = 0; k < kSummaryRows; ++k) {
                EXPECT_EQ(f.tab_labels[tab].headings[k]->text().toStdString(), c.headings[k]);
            }
        }
        EXPECT_EQ(f.tab_labels[0].load_case->text(), "波圧時・波の山");
        ui::testing::SaveScreenshot(&f, QString("form6_type%1").arg(c.type));

        // The wave trough: a block written by the fixture.
        QTest::mouseClick(f.case_buttons[1], Qt::LeftButton);
        EXPECT_EQ(shown_rows(f)[0], "1.500 ＞ 1.200 ○");
        EXPECT_EQ(f.tab_labels[0].load_case->text(), "波圧時・波の谷");
        EXPECT_TRUE(boxes.boxes().empty());
    }
}

// A wall-type pull-out that nothing drives: the row says so within its label.
TEST(JudgementSummaryWindow, APullOutNothingDrivesReadsWhole) {
    SummaryFixture fx;
    fx.design.ImprovementType = 1;
    fx.judgement.computed[0][0][kItemPullOut] = kPullOutNotDriven;
    fx.write();
    ScriptedMessagePresenter boxes;
    JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
    f.show();
    EXPECT_EQ(shown_rows(f)[6], "生じない（主働土圧なし） ○");
    QLabel* row = f.tab_labels[0].rows[6];
    EXPECT_LE(row->fontMetrics().horizontalAdvance(row->text()), row->contentsRect().width());
    ui::testing::SaveScreenshot(&f, "form6_pull_out_not_driven");
}

TEST(JudgementSummaryWindow, TabsAndButtonsFollowTheStudiedPairs) {
    StudyFixture fx;
    fx.design.CaseSkip = {};
    for (auto& row : fx.design.CaseSkip) row = {1, 1, 1, 1};
    fx.design.TideSkip = {1, 1, 1, 1};
    fx.study(2, 2);
    fx.study(2, 3);
    fx.study(3, 0);
    fx.write();
    ScriptedMessagePresenter boxes;
    JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
    f.show();
    // Only H.H.W.L. and 任意潮位 studied: H.H.W.L. opens, on 地震時・港外側.
    EXPECT_EQ(f.tabs->control().tab(), 2);
    EXPECT_FALSE(f.tabs->bar()->isTabEnabled(0));
    EXPECT_FALSE(f.tabs->bar()->isTabEnabled(1));
    EXPECT_EQ(enabled_buttons(f), (std::vector<bool>{false, false, true, true}));
    EXPECT_TRUE(f.case_buttons[2]->isChecked());
    EXPECT_EQ(f.tab_labels[2].load_case->text(), "地震時・港外側");
    EXPECT_EQ(shown_rows(f)[2], "194.005 ＜ 300.000 ○");
    ui::testing::SaveScreenshot(&f, "form6_hhwl");

    // Another tab re-enables the buttons before disabling those of its own tide level.
    click_tab(f, 3);
    EXPECT_EQ(f.tabs->control().tab(), 3);
    EXPECT_EQ(enabled_buttons(f), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(f.case_buttons[0]->isChecked());
    EXPECT_FALSE(f.case_buttons[2]->isChecked());
    EXPECT_EQ(f.tab_labels[3].load_case->text(), "波圧時・波の山");
    click_tab(f, 0);  // disabled: nothing happens
    EXPECT_EQ(f.tabs->control().tab(), 3);
    click_tab(f, 2);
    EXPECT_EQ(enabled_buttons(f), (std::vector<bool>{false, false, true, true}));
    QTest::mouseClick(f.case_buttons[3], Qt::LeftButton);
    EXPECT_EQ(f.tab_labels[2].load_case->text(), "地震時・港内側");
    QTest::mouseClick(f.close_button, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
}

TEST(JudgementSummaryWindow, EnterClosesAndTheFocusFollowsTheCaseShown) {
    StudyFixture fx;
    for (auto& row : fx.design.CaseSkip) row = {1, 1, 1, 1};
    fx.design.TideSkip = {1, 1, 1, 1};
    fx.study(2, 2);
    fx.study(2, 3);
    fx.study(3, 1);
    fx.write();
    ScriptedMessagePresenter boxes;
    JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
    ui::testing::ShowActive(&f);
    EXPECT_TRUE(f.close_button->isDefault());
    QTest::mouseClick(f.case_buttons[3], Qt::LeftButton);
    EXPECT_TRUE(f.case_buttons[3]->hasFocus());
    // 任意潮位 studies 波圧時・波の谷 only: its button is shown and has the focus.
    click_tab(f, 3);
    EXPECT_TRUE(f.case_buttons[1]->isChecked());
    EXPECT_TRUE(f.case_buttons[1]->hasFocus());
    click_tab(f, 2);
    EXPECT_TRUE(f.case_buttons[2]->hasFocus());
    // Enter on a case button closes the window with OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
}

TEST(JudgementSummaryWindow, NothingStudied) {
    StudyFixture fx;
    for (auto& row : fx.design.CaseSkip) row = {1, 1, 1, 1};
    fx.design.TideSkip = {1, 1, 1, 1};
    fx.write();
    ScriptedMessagePresenter boxes;
    JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
    EXPECT_EQ(f.tabs->control().tab(), 0);
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(f.tabs->bar()->isTabEnabled(t));
    EXPECT_EQ(enabled_buttons(f), (std::vector<bool>(4, false)));
    EXPECT_EQ(shown_rows(f), std::vector<std::string>(7, " "));
}

// A run stopped in INWORK (no CAL_HEN.DAT), a pair switched on since the run (zeros), and a
// damaged file: no result is shown as passed.
TEST(JudgementSummaryWindow, ResultsThatAreNotThere) {
    SummaryFixture fx;
    fx.design.ImprovementType = 1;
    fx.write();
    fx.design.CaseSkip[0][3] = 0;  // switched on since the run
    std::filesystem::remove(fx.dir / "CAL_HEN.DAT");
    {
        ScriptedMessagePresenter boxes;
        JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
        f.show();
        EXPECT_EQ(shown_rows(f), (std::vector<std::string>{"1.500 ＞ 1.200 ○", "2.100 ＞ 1.200 ○",
                                                           "355.231 ＞ 300.000 ×", "*** ×", "*** ×",
                                                           "*** ×", "*** ×"}));
        ui::testing::SaveScreenshot(&f, "form6_without_internal_checks");
        QTest::mouseClick(f.case_buttons[3], Qt::LeftButton);
        EXPECT_EQ(shown_rows(f), std::vector<std::string>(7, "*** ×"));
    }
    // CAL_ANZ.DAT cut in the second block: the message, then the first block as read and the
    // cut one as missing, with the buttons by the studied pairs.
    fx.write();
    auto lines = split_lines(fx.bytes("CAL_ANZ.DAT"));
    std::string cut;
    for (int k = 0; k < 12; ++k) cut += lines[k] + "\r\n";
    write_file(fx.dir / "CAL_ANZ.DAT", cut);
    ScriptedMessagePresenter boxes{MessageAnswer::Ok};
    JudgementSummaryWindow f(fx.design, fx.dir, boxes, nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text.toStdString(),
              "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。\n" +
                  (fx.dir / "CAL_ANZ.DAT").string() +
                  ": 13 行目: ファイルが途中で終わっています。");
    EXPECT_EQ(boxes.boxes()[0].title, "");
    EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(enabled_buttons(f), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(shown_rows(f)[0], "1.500 ＞ 1.200 ○");
    QTest::mouseClick(f.case_buttons[1], Qt::LeftButton);
    EXPECT_EQ(shown_rows(f), std::vector<std::string>(7, "*** ×"));
}

}  // namespace
}  // namespace kostra::results
