// Form7 driven as the designer works: N typed and left, φ chosen from the list, OK and Cancel.
#include "frontend/results/chart_method_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <cmath>

#include "frontend/data/number_text.h"
#include "frontend/results/chart_method.h"
#include "frontend/results/tab_pages.h"
#include "frontend/results/tests/chart_fixture.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "qtshell/testing/user_input.h"

namespace kostra::results {
namespace {

using testing::ChartFixture;
using ui::MessageAnswer;
using ui::ScriptedMessagePresenter;

void activate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Types into a box of a row and leaves it for the row's φ list.
void type_into(ChartMethodWindow& f, ui::NumberBox* box, int t, int c, const char* text) {
    ui::testing::TypeOver(box, QString::fromUtf8(text));
    f.rows[t][c].phi->setFocus(Qt::TabFocusReason);
}

// Chooses a φ from a row's list by keys, as the designer does.
void choose_phi(QComboBox* list, int index) {
    list->setFocus(Qt::TabFocusReason);
    while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
}

TEST(ChartMethodWindow, FixtureRowFollowsTheDesigner) {
    ChartFixture fx;
    fx.write();
    ScriptedMessagePresenter boxes;
    ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(f.windowTitle(), "偏心傾斜荷重の検討");
    EXPECT_EQ(f.size(), QSize(532, 308));
    auto& r = f.rows[0][0];
    EXPECT_EQ(r.tan->text(), "0.100");
    EXPECT_EQ(r.ratio->text(), "0.300");
    EXPECT_EQ(r.phi->currentText(), "30");
    EXPECT_EQ(r.n->text(), "7.50");
    EXPECT_EQ(r.f->text(), "10.000");
    // Every design safety factor box opens at 1.000, whatever the design's bearing factors
    // (2.5 normal, 1.5 seismic here).
    ASSERT_EQ(fx.design.SafetyFactor[2][0], 2.5);
    for (const auto& tide : f.rows) {
        for (const auto& row : tide) EXPECT_EQ(row.required->text(), "1.000");
    }
    // A row not studied.
    EXPECT_EQ(f.rows[0][1].tan->text(), "***");
    EXPECT_EQ(f.rows[0][1].ratio->text(), "***");
    EXPECT_EQ(f.rows[0][1].f->text(), "***");
    ui::testing::SaveScreenshot(&f, "form7_fixture");

    // N typed as 9 (the chart holds 0 to 10): Q = 10 × 20 × 9 / 2 = 900, F = 900 / 75 = 12.000.
    r.n->selectAll();
    type_into(f, r.n, 0, 0, "9");
    EXPECT_EQ(r.n->text(), "9.00");
    EXPECT_EQ(r.f->text(), "12.000");
    // 8.7 shows 8.70 when left: F = 870 / 75 = 11.600.
    type_into(f, r.n, 0, 0, "8.7");
    EXPECT_EQ(r.n->text(), "8.70");
    EXPECT_EQ(r.f->text(), "11.600");
    // A word is refused by name and changes nothing; a full-width 0 is 0.
    boxes.expect(ui::MessageAnswer::Ok);
    type_into(f, r.n, 0, 0, "abc");
    EXPECT_EQ(boxes.texts(),
              std::vector<QString>{ui::NotANumberMessage(
                  QStringLiteral("H.W.L. 波の山 Ｎ"), QStringLiteral("abc"), r.n->rangeWords())});
    EXPECT_FALSE(r.n->rangeWords().isEmpty());
    EXPECT_TRUE(r.n->hasFocus());
    EXPECT_EQ(r.f->text(), "") << "no figure beside the word";
    type_into(f, r.n, 0, 0, "０");
    EXPECT_EQ(r.n->text(), "0.00");
    EXPECT_EQ(r.f->text(), "0.000");
    // Choosing 35 replaces the typed N by the 35° chart's.
    type_into(f, r.n, 0, 0, "30");
    choose_phi(r.phi, 1);
    EXPECT_EQ(r.phi->currentText(), "35");
    EXPECT_NE(r.n->text(), "30.00");
    EXPECT_EQ(r.n->text().toStdString(), f.study().row(0, 0).n_text);
    // The factor box reformats when left.
    type_into(f, r.required, 0, 0, "3");
    EXPECT_EQ(r.required->text(), "3.000");

    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(fx.exists("DB005SHK.PDT"));
    EXPECT_TRUE(fx.exists("M_HSK00H.PZK"));
    EXPECT_FALSE(fx.exists("DB015SHK.PDT"));
    EXPECT_NE(fx.bytes("DB005SHK.PDT").find("07  3.000\r\n"), std::string::npos);
    EXPECT_EQ(boxes.boxes().size(), 1u);  // the refused word only
}

TEST(ChartMethodWindow, OnlyLowWaterStudiedOpensOnItsTab) {
    ChartFixture fx;
    fx.design.CaseSkip[0][0] = 1;
    fx.design.TideSkip[0] = 1;
    fx.load.tides[0].vertical[0] = 0;
    fx.study(1, 3);
    fx.write();
    ScriptedMessagePresenter boxes;
    ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    EXPECT_EQ(f.tabs->control().tab(), 1);
    EXPECT_FALSE(f.tabs->control().isTabEnabled(0));
    EXPECT_FALSE(f.tabs->control().isTabEnabled(2));
    EXPECT_TRUE(f.frames[1]->isEnabled());
    EXPECT_FALSE(f.frames[0]->isEnabled());
    EXPECT_EQ(f.rows[1][3].tan->text(), "0.100");
    ui::testing::SaveScreenshot(&f, "form7_low_water");
    QTest::mouseClick(f.close_button, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(fx.exists("DB135SHK.PDT"));
    EXPECT_FALSE(fx.exists("M_HSK13H.PZK"));
}

TEST(ChartMethodWindow, FailedLoadsAndMissingCharts) {
    ChartFixture fx;
    fx.write();
    std::filesystem::remove(fx.dir / "FAI35.CSV");
    {
        ScriptedMessagePresenter boxes{MessageAnswer::Ok};
        ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Critical);
        EXPECT_EQ(boxes.boxes()[0].title, "");
        EXPECT_EQ(boxes.texts()[0].toStdString(),
                  "--- ERROR ---\n\nデータファイルFAI35.CSVが開けません!\n" +
                      (fx.dir / "FAI35.CSV").string() + ": ファイルがありません");
        EXPECT_EQ(f.rows[0][0].n->text(), "7.50");  // the load went on
    }
    std::filesystem::remove(fx.dir / "CAL_HEN.DAT");
    ScriptedMessagePresenter boxes{MessageAnswer::Ok};
    ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(boxes.texts()[0].toStdString(), "計算結果ﾌｧｲﾙ(CAL_HEN.DAT)が読み込み出来ません。\n" +
                                                  (fx.dir / "CAL_HEN.DAT").string() +
                                                  ": ファイルがありません");
    EXPECT_EQ(f.rows[0][0].tan->text(), "***");
    EXPECT_EQ(f.rows[0][0].phi->currentIndex(), -1);
    // A typed N with nothing to divide by.
    f.frames[0]->setEnabled(true);
    type_into(f, f.rows[0][0].n, 0, 0, "30");
    EXPECT_EQ(f.rows[0][0].f->text(), "***");
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_FALSE(fx.exists("DB005SHK.PDT"));
    EXPECT_FALSE(fx.exists("M_HSK00H.PZK"));
}

// While N holds a text that is no number as a whole, F shows no figure, not the F of the digits
// typed before the rest; the text is refused by name when the box is left, and a number typed
// over it brings F back.
TEST(ChartMethodWindow, NoFigureBesideATextThatIsNoNumber) {
    ChartFixture fx;
    fx.write();
    ScriptedMessagePresenter boxes;
    ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    auto& r = f.rows[0][0];
    for (const char* text : {"7,5", "12abc", "1e400", "1e12"}) {
        SCOPED_TRACE(text);
        r.n->setFocus(Qt::TabFocusReason);
        ui::testing::TypeOver(r.n, QString::fromUtf8(text));  // key by key
        EXPECT_EQ(r.n->text(), QString::fromUtf8(text));
        EXPECT_EQ(r.f->text(), "");
        boxes.expect(MessageAnswer::Ok);
        r.phi->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("H.W.L. 波の山 Ｎ")));
        EXPECT_EQ(r.f->text(), "");
        boxes.clear();
        // N 9 over it: F = 10 × 20 × 9 / 2 / 75 = 12.000.
        type_into(f, r.n, 0, 0, "9");
        EXPECT_EQ(r.f->text(), "12.000");
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// F is read off the chart at N: an N the chart does not hold (below 0, beyond the chart's outer
// curve, the least beyond it) gives no F, and none stays beside it after OK refuses it. N at the
// chart's top gives F = 10 × 20 × N / 2 / 75 (the fixture's row), by hand.
TEST(ChartMethodWindow, NoFigureBesideAnNItsChartDoesNotHold) {
    ChartFixture fx;
    fx.write();
    ScriptedMessagePresenter boxes;
    ChartMethodWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    auto& r = f.rows[0][0];
    const double top = ChartTopN(f.study().charts(), f.study().row(0, 0).PhiChoice);
    ASSERT_GT(top, 0);
    const QString beyond = QString::number(top + 0.00001, 'f', 5);
    for (const QString& n : {QStringLiteral("-3"), QStringLiteral("99999"), beyond}) {
        SCOPED_TRACE(n.toStdString());
        type_into(f, r.n, 0, 0, n.toUtf8().constData());
        EXPECT_EQ(r.f->text(), "");
        EXPECT_TRUE(boxes.boxes().empty()) << "typed, not yet refused";
    }
    const QString at_top = QString::number(std::floor(top * 100) / 100, 'f', 2);
    type_into(f, r.n, 0, 0, at_top.toUtf8().constData());
    EXPECT_EQ(r.f->text(), QString::fromStdString(design::format_number(
                               10 * 20 * at_top.toDouble() / 2 / 75, "###0.000")));

    // OK refuses 99999 by name, writes no report and leaves no F beside it.
    type_into(f, r.n, 0, 0, "99999");
    boxes.expect(MessageAnswer::Ok);
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("H.W.L. 波の山 Ｎ")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(fx.exists("DB005SHK.PDT"));
    EXPECT_EQ(r.f->text(), "");
    ui::testing::SaveScreenshot(&f, "form7_n_refused");
    // 9 over it: F = 10 × 20 × 9 / 2 / 75 = 12.000.
    type_into(f, r.n, 0, 0, "9");
    EXPECT_EQ(r.f->text(), "12.000");
}

}  // namespace
}  // namespace kostra::results
