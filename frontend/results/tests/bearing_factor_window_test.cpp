// Form8 driven as the designer works: lists chosen by keys, Nc typed and left, OK and Cancel.
#include "frontend/results/bearing_factor_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "common/cp932.h"
#include "frontend/results/tab_pages.h"
#include "frontend/results/tests/study_fixture.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "qtshell/testing/user_input.h"

namespace kostra::results {
namespace {

using testing::box_of;
using testing::StudyFixture;
using ui::MessageAnswer;
using ui::ScriptedMessagePresenter;

void activate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Types into the Nc box of a row and leaves it for the OK button's neighbour, the tanθ list.
void type_nc(BearingFactorWindow& f, int t, int c, const char* text) {
    auto& r = f.rows[t][c];
    ui::testing::TypeOver(r.nc, QString::fromUtf8(text));
    r.steps[0]->setFocus(Qt::TabFocusReason);
}

QColor qa_colour(const BearingFactorWindow& f, int t, int c) {
    return f.rows[t][c].qa->palette().color(QPalette::WindowText);
}

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

TEST(BearingFactorWindow, FixtureRowOpensOnItsStepsAndFollowsTheDesigner) {
    StudyFixture fx;
    fx.write();
    ScriptedMessagePresenter boxes;
    BearingFactorWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    EXPECT_EQ(f.windowTitle(), "偏心傾斜荷重の検討");
    auto& r = f.rows[0][0];
    EXPECT_EQ(r.values[0]->text(), "0.080");
    EXPECT_EQ(r.values[1]->text(), "0.180");
    EXPECT_EQ(r.values[2]->text(), "0.500");
    EXPECT_EQ(r.steps[0]->currentText(), "0.10");
    EXPECT_EQ(r.steps[1]->currentText(), "0.2");
    EXPECT_EQ(r.steps[2]->currentText(), "0.5");
    EXPECT_EQ(r.a->text(), "3.54");
    EXPECT_EQ(r.b->text(), "0.28");
    EXPECT_EQ(r.nc->text(), "3.82");
    EXPECT_EQ(r.t1->text(), "194.005");
    EXPECT_EQ(r.qa->text(), "79.120");
    EXPECT_EQ(qa_colour(f, 0, 0), kRed);
    // The seismic row divides by 1.5: 3.82 × 40 / 1.5 + 18 = 119.867.
    EXPECT_EQ(f.rows[0][2].qa->text(), "119.867");
    // A row not studied keeps its stars.
    EXPECT_EQ(f.rows[0][1].qa->text(), "***");
    EXPECT_EQ(f.rows[0][1].nc->text(), "0.00");
    ui::testing::SaveScreenshot(&f, "form8");

    // "0.25以上", the last entry: Nc = (1 − 0.18) / 0.25 = 3.28, qa = 3.28 × 16 + 18 = 70.480.
    r.steps[0]->setFocus();
    QTest::keyClick(r.steps[0], Qt::Key_End);
    EXPECT_EQ(r.steps[0]->currentText(), "0.25以上");
    EXPECT_EQ(r.a->text(), "***");
    EXPECT_EQ(r.b->text(), "***");
    EXPECT_EQ(r.nc->text(), "3.28");
    EXPECT_EQ(r.qa->text(), "70.480");
    ui::testing::SaveScreenshot(&f, "form8_beyond_table");

    // A word in Nc is refused by name, the box keeping the focus and Nc its value; qa shows no
    // figure while the box holds it. 0 gives qa = q, and the box shows 0.00 once left.
    boxes.expect(ui::MessageAnswer::Ok);
    type_nc(f, 0, 0, "abc");
    EXPECT_EQ(boxes.texts(), std::vector<QString>{ui::NotANumberMessage(
                                 QStringLiteral("H.W.L. 波の山 Ｎｃ"), QStringLiteral("abc"))});
    EXPECT_TRUE(r.nc->hasFocus());
    EXPECT_EQ(r.nc->text(), "abc");
    EXPECT_EQ(r.qa->text(), QString());
    EXPECT_DOUBLE_EQ(f.study().row(0, 0).FactorNc, 3.28);
    type_nc(f, 0, 0, "０");
    EXPECT_EQ(r.nc->text(), "0.00");
    EXPECT_EQ(r.qa->text(), "18.000");
    EXPECT_EQ(f.study().row(0, 0).FactorNc, 0.0);
    // The typed Nc stays until a list of the row is chosen: Home on |ε| gives step 0,
    // (0, 0.25以上, 0.5) again by the rule: (1 − 0.18) / 0.25.
    f.rows[0][0].steps[1]->setFocus();
    QTest::keyClick(r.steps[1], Qt::Key_Home);
    EXPECT_EQ(r.steps[1]->currentText(), "0");
    EXPECT_EQ(r.nc->text(), "3.28");

    QTest::mouseClick(f.close_button, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(fx.dir / "DB005SHK.PDT"));
}

// Nc 11.00: qa = 11 × 40 / 2.5 + 18 = 194.000, equal to t1 194.000: black. A zero bearing
// factor is taken as 1.0 and left so in the design.
TEST(BearingFactorWindow, QaEqualToT1IsBlackAndAZeroFactorBecomesOne) {
    StudyFixture fx;
    fx.study(1, 0, 194.0);
    fx.design.SafetyFactor[2][1] = 0;
    fx.write();
    ScriptedMessagePresenter boxes;
    BearingFactorWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    QTabBar* bar = f.tabs->bar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(f.tabs->control().tab(), 1);
    EXPECT_TRUE(f.frames[1]->isEnabled());
    EXPECT_FALSE(f.frames[0]->isEnabled());
    type_nc(f, 1, 0, "11");
    EXPECT_EQ(f.rows[1][0].nc->text(), "11.00");
    EXPECT_EQ(f.rows[1][0].qa->text(), "194.000");
    EXPECT_EQ(qa_colour(f, 1, 0), kBlack);
    // Seismic row with F 0: 3.82 × 40 / 1.0 + 18 = 170.800.
    EXPECT_EQ(f.rows[0][2].qa->text(), "170.800");
    EXPECT_EQ(fx.design.SafetyFactor[2][1], 1.0);
}

TEST(BearingFactorWindow, OkWritesOneFilePerStudiedPair) {
    StudyFixture fx;
    fx.write();
    write_file(fx.dir / "DB015SHK.PDT", "older");
    ScriptedMessagePresenter boxes;
    BearingFactorWindow f(fx.design, fx.dir, boxes, nullptr);
    activate(f);
    QTest::mouseClick(f.ok_button, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    auto lines = split_lines(fx.bytes("DB005SHK.PDT"));
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], to_cp932("偏心荷重　[H.W.L.  ]波圧時,波の山"));
    EXPECT_EQ(lines[13], "10    3.82");
    EXPECT_EQ(lines[16], "13     79.120");
    EXPECT_EQ(fx.bytes("DB005SHK.PDT").find("\r\n"), lines[0].size());
    EXPECT_TRUE(std::filesystem::exists(fx.dir / "DB025SHK.PDT"));
    EXPECT_EQ(fx.bytes("DB015SHK.PDT"), "older");
    EXPECT_FALSE(std::filesystem::exists(fx.dir / "DB035SHK.PDT"));

    // A file that cannot be written is named; the others are still written.
    std::filesystem::remove(fx.dir / "DB025SHK.PDT");
    std::filesystem::remove(fx.dir / "DB005SHK.PDT");
    std::filesystem::create_directory(fx.dir / "DB005SHK.PDT");
    ScriptedMessagePresenter again{MessageAnswer::Ok};
    BearingFactorWindow g(fx.design, fx.dir, again, nullptr);
    QTest::mouseClick(g.ok_button, Qt::LeftButton);
    ASSERT_EQ(again.boxes().size(), 1u);
    EXPECT_EQ(again.boxes()[0].text, "印刷ﾃﾞｰﾀ(DB005SHK.PDT)に書き込み出来ません。");
    EXPECT_TRUE(std::filesystem::exists(fx.dir / "DB025SHK.PDT"));
}

// Damaged inputs through the window: the message naming the file, no crash, and after a failed
// load OK writes nothing.
TEST(BearingFactorWindow, DamagedInputsAreReportedAndOkWritesNothingAfterAFailedLoad) {
    const struct {
        const char* what;
        void (*damage)(StudyFixture&);
        const char* message;
        bool writes;
    } cases[] = {
        {"CAL_HEN.DAT missing",
         [](StudyFixture& f) { std::filesystem::remove(f.dir / "CAL_HEN.DAT"); },
         "計算結果ﾌｧｲﾙ(CAL_HEN.DAT)が読み込み出来ません。", false},
        {"a pair switched on since the run", [](StudyFixture& f) { f.design.CaseSkip[2][1] = 0; },
         "計算結果ﾌｧｲﾙ(CAL_HEN.DAT)が読み込み出来ません。", false},
        {"CAL_ANZ.DAT missing",
         [](StudyFixture& f) { std::filesystem::remove(f.dir / "CAL_ANZ.DAT"); },
         "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。", false},
        {"KS_AB.CSV missing", [](StudyFixture& f) { std::filesystem::remove(f.dir / "KS_AB.CSV"); },
         "係数ﾌｧｲﾙ(KS_AB.CSV)が読み込み出来ません。", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StudyFixture fx;
        fx.study(0, 1, -9999.99);
        fx.write();
        c.damage(fx);
        ScriptedMessagePresenter boxes{MessageAnswer::Ok};
        BearingFactorWindow f(fx.design, fx.dir, boxes, nullptr);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text.toStdString(), box_of(c.message, c.what, fx.dir));
        EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Exclamation);
        QTest::mouseClick(f.ok_button, Qt::LeftButton);
        EXPECT_EQ(std::filesystem::exists(fx.dir / "DB005SHK.PDT"), c.writes);
        if (c.writes) {
            // t1 not computed: red and ＯＵＴ whatever qa is.
            EXPECT_EQ(qa_colour(f, 0, 1), kRed);
            EXPECT_NE(fx.bytes("DB015SHK.PDT").find(to_cp932("16  ＯＵＴ")), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace kostra::results

namespace kostra::results {
namespace {

// A ground reaction t1 the checks did not compute is shown as such, and qa in red.
TEST(BearingFactorWindow, AReactionNotComputedShowsAsNotComputed) {
    StudyFixture fx;
    fx.study(0, 0, 120.0);
    fx.study(0, 1, -9999.99);
    fx.write();
    ScriptedMessagePresenter boxes;
    BearingFactorWindow f(fx.design, fx.dir, boxes, nullptr);
    EXPECT_EQ(f.rows[0][0].t1->text(), "120.000");
    EXPECT_EQ(f.rows[0][1].t1->text(), "計算不能");
    EXPECT_EQ(f.rows[0][1].qa->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace kostra::results
