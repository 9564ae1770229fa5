#include <QDir>
#include <QGroupBox>
#include <QLabel>

#include "common/cp932.h"
#include "common/text_file.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

std::vector<std::string> kqd_lines(const QString& path) {
    auto l = read_lines(std::filesystem::path(path.toStdString()));
    return l ? *l : std::vector<std::string>{};
}

class ConditionsWindowTest : public PagesTest {};

// Types both tabs as a user, saves, and reads the condition file's lines C5 to C38 against the
// list below, worked out by hand from what was typed; then new and open show it all again.
TEST_F(ConditionsWindowTest, TypedConditionsAreSavedAndOpenedAgain) {
    start_window();
    ConditionsPage& p = page0();
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("page0-basic"));

    commit(p.basicBox(0), QStringLiteral("防波堤改良"));
    click(p.basicOption(4));  // 接円式: the design strengths in boxes 1 and 2, the shear row hidden
    EXPECT_TRUE(p.basicBox(3)->isHidden());
    type(p.basicBox(26), QStringLiteral("78.54"));
    EXPECT_EQ(p.basicBox(26)->text(), QStringLiteral("78.5"));
    type(p.basicBox(1), QStringLiteral("1500"));
    type(p.basicBox(2), QStringLiteral("2000"));
    EXPECT_EQ(p.basicBox(1)->text(), QStringLiteral("1500.00"));
    type(p.basicBox(12), QStringLiteral("1.26"));
    EXPECT_EQ(p.basicBox(12)->text(), QStringLiteral("1.3"));
    // Letters are refused by the box's name; the box keeps them and the focus until mended.
    messages.expect(MessageAnswer::Ok);
    type(p.basicBox(13), QStringLiteral("abc"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              ui::NotANumberMessage(p.basicBox(13)->fieldName(), QStringLiteral("abc"),
                                    p.basicBox(13)->rangeWords()));
    EXPECT_TRUE(p.basicBox(13)->hasFocus());
    EXPECT_EQ(p.basicBox(13)->text(), QStringLiteral("abc"));
    messages.clear();
    type(p.basicBox(13), QStringLiteral("０"));
    EXPECT_EQ(p.basicBox(13)->text(), QStringLiteral("0.0"));
    type(p.basicBox(16), QStringLiteral("3"));
    type(p.basicBox(17), QStringLiteral("1.55"));
    type(p.basicBox(20), QStringLiteral("10.3"));
    type(p.basicBox(21), QStringLiteral("-5"));
    const char* tides[] = {"1.8", "0", "2.45", "-0.5"};
    for (int t = 0; t < 4; ++t) type(p.basicBox(22 + t), QString::fromLatin1(tides[t]));
    EXPECT_EQ(p.basicBox(25)->text(), QStringLiteral("-0.500"));
    for (int i : {0, 1, 2, 3, 8, 11}) click(p.caseCheck(i));  // H.W.L. all, H.H.W.L. 波山 and 港内
    click(p.basicOption(3));
    click(p.caseCheck(16));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("page0-basic-tangent"));

    choose_tab(p, 1);
    EXPECT_FALSE(p.tabFrame(0)->isEnabled());
    EXPECT_TRUE(p.tabFrame(1)->isEnabled());
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("page0-seismic"));
    click(p.seismicOption(1));
    click(p.seismicOption(3));
    EXPECT_FALSE(p.seismicBox(5)->isEnabled());
    click(p.seismicOption(11));
    click(p.seismicOption(7));
    click(p.seismicCheck(0));
    type(p.seismicBox(0), QStringLiteral("0.13"));
    type(p.seismicBox(1), QStringLiteral("1.2"));
    type(p.seismicBox(2), QStringLiteral("1.2"), false);
    EXPECT_EQ(p.seismicBox(3)->text(), QStringLiteral("0.19"));  // 0.13 × 1.2 × 1.2 = 0.1872
    type(p.seismicBox(6), QStringLiteral("0.15"));
    type(p.seismicBox(7), QStringLiteral("1.0"));
    // Box 8 keeps the focus: the save stores its text as typed; the product takes each factor as
    // its box shows it once left, 0.15 × 1.0 × 1.3 = 0.195, so that the figures on the page give
    // the coefficient.
    type(p.seismicBox(8), QStringLiteral("1.25"), false);
    EXPECT_EQ(p.seismicBox(4)->text(), QStringLiteral("0.20"));
    // The mouse over the seismic tab: hints in panel 1, the figure from the formula frame.
    QLabel* panel1 = window->statusPanel(1);
    QTest::mouseMove(p.seismicCheck(1), QPoint(8, 4));
    EXPECT_EQ(
        panel1->text(),
        QStringLiteral("上限・下限値のうち下限が上限より小さくなる場合は下限に上限値を採用する"));
    QTest::mouseMove(p.findChild<QGroupBox*>(QStringLiteral("fra_gm2_0")), QPoint(4, 4));
    EXPECT_NE(panel1->text(), QStringLiteral(" ")) << "hint_no still 0";
    EXPECT_TRUE(p.seismicFormula()->text().isEmpty());
    QTest::mouseMove(p.findChild<QGroupBox*>(QStringLiteral("fra_gm2_4")), QPoint(4, 4));
    EXPECT_FALSE(p.seismicFormula()->text().isEmpty());
    QTest::mouseMove(p.findChild<QGroupBox*>(QStringLiteral("fra_gm2_0")), QPoint(4, 4));
    EXPECT_EQ(panel1->text(), QStringLiteral(" "));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("page0-seismic-product"));

    QDir().mkpath(root.filePath(QStringLiteral("proj")));
    files.expect(root.filePath(QStringLiteral("proj/cond")));
    window->action(QStringLiteral("add_save"))->trigger();
    const auto lines = kqd_lines(root.filePath(QStringLiteral("proj/cond.KQD")));
    ASSERT_GE(lines.size(), 38u);
    EXPECT_EQ(cp932_to_utf8(lines[4]), "防波堤改良");
    const char* expected[] = {
        "0,1,0,1",          // C6 TideSkip: L.W.L. and 任意潮位 not studied
        "0,0",              // C7 WaveSkip, SeismicSkip
        "2",                // C8 接円式
        "78.54",            // C9 the ratio as typed (shown 78.5)
        "0,0,0,0",          // C10 H.W.L. all studied
        "1,1,1,1",          // C11
        "0,1,1,0",          // C12 H.H.W.L. 波山 and 港内
        "1,1,1,1",          // C13
        "1.8,0,2.45,-0.5",  // C14 tide levels
        "10.3",             // C15 water
        "-5",               // C16 cohesion reference level
        "1",                // C17 (式－1) only
        "1",                // C18 at-rest pressure in the wave case
        "1.26,0",           // C19 sliding: 1.26 as typed (shown 1.3), letters 0.0
        "1.2,1.1",          // C20
        "3,1.55",           // C21 bearing: 1.55 as typed (shown 1.6)
        "1.2,1",            // C22
        "600,900",          // C23 allowable compression untouched under 接円式
        "300,450",          // C24 allowable shear untouched
        "1500,2000",        // C25 design strengths typed
        "1",                // C26 係数より計算
        "1",                // C27 一般式
        "0",                // C28 SeismicOption3 untouched
        "1",                // C29 (式－1) only
        "3",          // C30 見かけの震度を直線補間して上・下限値を求める
        "0",          // C31 cleared
        "1",          // C32
        "0.19",       // C33 product shown
        "0",          // C34 apparent value
        "0.2",        // C35 0.15 x 1.0 x 1.3 = 0.195, box 8 as shown (1.25 typed)
        "0.13,0.15",  // C36
        "1.2,1",      // C37
        "1.2,1.25",   // C38 box 8 as typed, the focus still in it
    };
    for (int i = 0; i < 33; ++i) EXPECT_EQ(lines[5 + i], expected[i]) << "C" << 6 + i;

    window->action(QStringLiteral("new"))->trigger();
    EXPECT_EQ(p.basicBox(26)->text(), QStringLiteral("100.0"));
    EXPECT_TRUE(p.basicOption(0)->isChecked());
    files.expect(root.filePath(QStringLiteral("proj/cond.KQD")));
    window->action(QStringLiteral("open"))->trigger();
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(p.basicBox(0)->text(), QStringLiteral("防波堤改良"));
    const std::pair<int, const char*> shown[] = {
        {26, "78.5"},  {1, "1500.00"}, {2, "2000.00"}, {12, "1.3"},    {13, "0.0"},
        {16, "3.0"},   {17, "1.6"},    {20, "10.300"}, {21, "-5.000"}, {22, "1.800"},
        {23, "0.000"}, {24, "2.450"},  {25, "-0.500"}};
    for (const auto& [i, text] : shown) EXPECT_EQ(p.basicBox(i)->text(), text) << i;
    EXPECT_TRUE(p.basicBox(3)->isHidden());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.caseCheck(i)->isChecked(), i < 4 || i == 8 || i == 11) << i;
    }
    EXPECT_TRUE(p.caseCheck(16)->isChecked());
    for (int i : {4, 3}) EXPECT_TRUE(p.basicOption(i)->isChecked()) << i;
    for (int i : {1, 3, 11, 7}) EXPECT_TRUE(p.seismicOption(i)->isChecked()) << i;
    const char* seismic[] = {"0.13", "1.2", "1.2", "0.19", "0.20", "0.00", "0.15", "1.0", "1.3"};
    for (int i = 0; i < kSeismicTextBoxes; ++i) EXPECT_EQ(p.seismicBox(i)->text(), seismic[i]) << i;
    EXPECT_FALSE(p.seismicCheck(0)->isChecked());
    EXPECT_TRUE(p.seismicCheck(1)->isChecked());
}

TEST_F(ConditionsWindowTest, AnotherPageAndBackKeepsTheTypedValuesAndEveryDigitTyped) {
    start_window();
    ConditionsPage& p = page0();
    type(p.basicBox(14), QStringLiteral("1.26"), false);
    window->pageButton(1)->click();
    EXPECT_TRUE(p.isHidden());
    EXPECT_EQ(window->design().SafetyFactor[1][0], 1.26) << "as typed, not as the box shows it";
    window->pageButton(0)->click();
    EXPECT_EQ(p.basicBox(14)->text(), QStringLiteral("1.3"));
    EXPECT_TRUE(p.tabFrame(0)->isEnabled());

    choose_tab(p, 1);
    click(p.seismicOption(1));
    // Every digit typed is taken, none dropped; a filled text of many digits shows whole.
    type(p.seismicBox(0), QStringLiteral("0.12345678901"), false);
    EXPECT_EQ(p.seismicBox(0)->text(), QStringLiteral("0.12345678901"));
    window->design().RegionalCoef[1] = 123456789012.5;
    window->pageButton(1)->click();
    window->design().RegionalCoef[1] = 123456789012.5;
    window->pageButton(0)->click();
    EXPECT_EQ(p.seismicBox(6)->text(), QStringLiteral("123456789012.50"));
}

TEST_F(ConditionsWindowTest, EveryControlLiesInsideItsTabAt800By600) {
    start_window();
    window->resize(800, 600);
    QApplication::processEvents();
    ConditionsPage& p = page0();
    for (int tab : {0, 1}) {
        p.tabs().setTab(tab);
        QApplication::processEvents();
        QFrame* frame = p.tabFrame(tab);
        const QRect inside = frame->rect();
        std::vector<std::pair<QString, QRect>> leaves;
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            if (w->isHidden() || !w->isVisibleTo(frame)) continue;
            const QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString() << " on tab " << tab;
            if (!qobject_cast<QGroupBox*>(w) && !w->objectName().isEmpty()) {
                leaves.emplace_back(w->objectName(), r);
            }
        }
        for (std::size_t i = 0; i < leaves.size(); ++i) {
            for (std::size_t j = i + 1; j < leaves.size(); ++j) {
                EXPECT_FALSE(leaves[i].second.intersects(leaves[j].second))
                    << leaves[i].first.toStdString() << " / " << leaves[j].first.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace kostra::pages::testing
