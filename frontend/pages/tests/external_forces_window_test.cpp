#include <QDir>
#include <QGroupBox>
#include <QLabel>

#include "common/cp932.h"
#include "common/text_file.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

class ExternalForcesWindowTest : public PagesTest {
  protected:
    ExternalForcesTab& forces() {
        ConditionsPage& p = page0();
        if (p.tabs().tab() != 2) choose_tab(p, 2);
        return p.forcesTab();
    }
    void choose_tide(int t) {
        QTabBar* bar = forces().tideTabs();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(t).center());
    }
    QString panel1() const { return window->statusPanel(1)->text(); }

    // The texts of every box under every tide tab and group, visited by clicks, and the pair
    // on show again at the end.
    std::vector<QString> every_pair() {
        ExternalForcesTab& f = forces();
        const int tide = f.tideTabs()->currentIndex();
        const int option = f.groupOption(1)->isChecked() ? 1 : 0;
        std::vector<QString> texts;
        for (int i = 0; i < kExternalForceBoxes; ++i) texts.push_back(f.forceBox(i)->text());
        for (int t = 0; t < 4; ++t) {
            choose_tide(t);
            for (int o : {0, 1}) {
                click(f.groupOption(o));
                for (int i = 0; i < kLoadTableBoxes; ++i) texts.push_back(f.loadBox(i)->text());
            }
        }
        choose_tide(tide);
        click(f.groupOption(option));
        return texts;
    }
    std::vector<std::string> save_as(const QString& name) {
        QDir().mkpath(root.filePath(QStringLiteral("proj")));
        files.expect(root.filePath(QStringLiteral("proj/") + name));
        window->action(QStringLiteral("add_save"))->trigger();
        auto l = read_lines(std::filesystem::path(
            root.filePath(QStringLiteral("proj/") + name + QStringLiteral(".KQD")).toStdString()));
        return l ? *l : std::vector<std::string>{};
    }
};

// Types the tab across two tide levels and both groups, saves, and reads the condition file
// against a hand list. Lines: the forces from C93, five a row, wave rows 1 to 3 then seismic
// rows 1 to 3 (seismic row 3 is C118 to C122), the counts C73 and C74; the body reactions from
// C384, six lines per (t, c) in the order t major (slot 2 of (0, 0) is C386, slot 3 of (0, 1)
// C393, of (1, 1) C417); the wave records from C480, seven lines per (t, c): slots 0-7, 9,
// 10-11, 13-20, 22, 23-24, 26-27, so (0, 2) starts at C494 and (0, 3) at C501.
TEST_F(ExternalForcesWindowTest, TypedForcesAndLoadsAreSavedAndOpenedAgain) {
    start_window();
    ExternalForcesTab& f = forces();
    commit(f.forceBox(0), QStringLiteral("上載荷重"));
    const char* row1[] = {"24", "0", "12", "5.5"};
    for (int k = 0; k < 4; ++k) type(f.forceBox(1 + k), QString::fromLatin1(row1[k]));
    EXPECT_EQ(f.forceBox(4)->text(), QStringLiteral("5.500"));
    type(f.forceBox(27), QStringLiteral("50"));

    // H.W.L. 波圧時.
    EXPECT_EQ(f.findChild<QGroupBox*>(QStringLiteral("fra_gm20_1"))->title(),
              QStringLiteral("波浪"));
    const char* hwl[] = {"320", "12", "30", "330", "12", "45", "980", "-3.2", "420", "9"};
    for (int i = 0; i < 10; ++i) type(f.loadBox(i), QString::fromLatin1(hwl[i]));
    type(f.loadBox(14), QStringLiteral("15"), false);
    EXPECT_EQ(panel1(), QString::fromUtf8(kVerticalComponentHint));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("page0-forces-wave"));
    type(f.loadBox(15), QStringLiteral("8"));
    EXPECT_EQ(panel1(), QString(60, QLatin1Char(' ')));

    // L.W.L. 波圧時: the tab change stores H.W.L.
    choose_tide(1);
    EXPECT_EQ(window->design().BodyReactions[0][1][design::BodyReactionSlot::DispersionAngle],
              15.0);
    EXPECT_EQ(f.loadBox(5)->text(), QStringLiteral("30.000"));
    type(f.loadBox(5), QStringLiteral("45"));

    // H.W.L. 地震時.
    choose_tide(0);
    click(f.groupOption(1));
    EXPECT_EQ(f.loadBox(6)->text(), QStringLiteral("0.000"));
    for (int i : {8, 9, 12, 13, 14, 15}) EXPECT_TRUE(f.loadBox(i)->isHidden()) << i;
    EXPECT_TRUE(f.loadLabel(5)->isHidden());
    EXPECT_FALSE(f.loadLabel(7)->isHidden());
    EXPECT_EQ(f.loadLabel(4)->text(), QStringLiteral("動水圧合力(kN/m)"));
    EXPECT_EQ(f.loadLabel(0)->text(), QStringLiteral("港外"));
    // The frame is named by what it holds, and its boxes with it.
    auto* resultants = f.findChild<QGroupBox*>(QStringLiteral("fra_gm20_1"));
    ASSERT_NE(resultants, nullptr);
    EXPECT_EQ(resultants->title(), QStringLiteral("動水圧"));
    EXPECT_EQ(f.loadBox(6)->fieldName(),
              QStringLiteral("設計条件 外力 H.W.L 地震時: 動水圧 動水圧合力(kN/m) 港外"));
    for (int i : {6, 10}) type(f.loadBox(i), QStringLiteral("85.3"));
    for (int i : {7, 11}) type(f.loadBox(i), QStringLiteral("-4.36"));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("page0-forces-seismic"));
    // L.W.L. 地震時 stays chosen.
    choose_tide(1);

    const std::vector<QString> saved = every_pair();
    const auto lines = save_as(QStringLiteral("forces"));
    ASSERT_GE(lines.size(), 507u);
    auto line = [&](int c) { return cp932_to_utf8(lines[c - 1]); };
    EXPECT_EQ(line(73), "1");
    EXPECT_EQ(line(74), "3");  // the force of row 3 alone counts 3 rows
    const char* wave_row1[] = {"上載荷重", "24", "0", "12", "5.5"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(line(93 + k), wave_row1[k]) << "C" << 93 + k;
    // The file holds an empty name as five blanks.
    const char* seismic_row3[] = {"     ", "0", "50", "0", "0"};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(line(118 + k), seismic_row3[k]) << "C" << 118 + k;
    EXPECT_EQ(line(386), "12");
    EXPECT_EQ(line(387), "0");  // 30 degrees held as 0
    EXPECT_EQ(line(388), "320");
    EXPECT_EQ(line(393), "15");  // 45 - 30
    EXPECT_EQ(line(417), "15");  // L.W.L. 波谷
    EXPECT_EQ(line(480), "980,0,0,0,0,0,0,0");
    EXPECT_EQ(line(481), "420");
    EXPECT_EQ(line(483), "-3.2,0,0,0,0,0,0,0");
    EXPECT_EQ(line(484), "9");
    EXPECT_EQ(line(486), "15,8");
    EXPECT_EQ(line(493), "0,0");  // load case 1 never gets a vertical component
    for (int c : {496, 503}) EXPECT_EQ(line(c), "85.3,0") << "C" << c;
    for (int c : {499, 506}) EXPECT_EQ(line(c), "-4.36,0") << "C" << c;

    window->action(QStringLiteral("new"))->trigger();
    EXPECT_EQ(f.tideTabs()->currentIndex(), 1);
    EXPECT_TRUE(f.groupOption(1)->isChecked());
    EXPECT_EQ(f.forceBox(0)->text(), QString());
    EXPECT_EQ(f.loadBox(2)->text(), QStringLiteral("30.000"));
    files.expect(root.filePath(QStringLiteral("proj/forces.KQD")));
    window->action(QStringLiteral("open"))->trigger();
    EXPECT_EQ(f.tideTabs()->currentIndex(), 1);
    EXPECT_TRUE(f.groupOption(1)->isChecked());
    const std::vector<QString> opened = every_pair();
    ASSERT_EQ(opened.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(opened[i], saved[i]) << i;
    }
}

TEST_F(ExternalForcesWindowTest, NameLimitStopsTypingNumbersAreTakenWhole) {
    start_window();
    ExternalForcesTab& f = forces();
    type(f.forceBox(5), QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    EXPECT_EQ(f.forceBox(5)->text(), QStringLiteral("abcdefghijklmnopqrst"));
    // A full-width character counts once: twenty fit, the twenty-first does not.
    const QString twenty = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    commit(f.forceBox(10), twenty);
    commit(f.forceBox(10), QStringLiteral("余"));
    EXPECT_EQ(f.forceBox(10)->text(), twenty);
    type(f.forceBox(6), QStringLiteral("123456789.1234"));
    EXPECT_EQ(f.forceBox(6)->text(), QStringLiteral("123456789.123"));
    type(f.loadBox(6), QStringLiteral("999999999.25"));
    EXPECT_EQ(f.loadBox(6)->text(), QStringLiteral("999999999.250"));

    // A name of 25 characters from a file is shown whole and saved whole.
    const std::string long_name = "一二三四五六七八九十一二三四五六七八九十一二三四五";
    window->design().ExternalForces[1][1].Name = long_name;
    page0().fill();
    EXPECT_EQ(f.forceBox(20)->text().toStdString(), long_name);
    const auto lines = save_as(QStringLiteral("long"));
    ASSERT_GE(lines.size(), 113u);
    EXPECT_EQ(cp932_to_utf8(lines[112]), long_name);
    EXPECT_EQ(window->design().ExternalForces[1][1].Name, long_name);
}

// The pair on show is what the values hold: a click on the chosen tab or option stores nothing
// and fills nothing, and the tide level left receives what was typed there.
TEST_F(ExternalForcesWindowTest, ClicksOnTheChosenPairChangeNothing) {
    start_window();
    ExternalForcesTab& f = forces();
    QTest::mouseClick(f.loadBox(0), Qt::LeftButton);
    QTest::keyClicks(f.loadBox(0), QStringLiteral("111"));
    choose_tide(0);
    click(f.groupOption(0));  // the option takes the focus: the box shows its format
    EXPECT_EQ(f.loadBox(0)->text(), QStringLiteral("111.000"));
    EXPECT_EQ(window->design().BodyReactions[0][0][design::BodyReactionSlot::GroundReaction], 0.0);
    choose_tide(1);
    EXPECT_EQ(window->design().BodyReactions[0][0][design::BodyReactionSlot::GroundReaction],
              111.0);
    EXPECT_EQ(window->design().BodyReactions[1][0][design::BodyReactionSlot::GroundReaction], 0.0);
    EXPECT_EQ(f.loadBox(0)->text(), QStringLiteral("0.000"));
    // Box 15 shows the hint while it has the focus, box 13 leaves the panel alone.
    QTest::mouseClick(f.loadBox(15), Qt::LeftButton);
    EXPECT_EQ(panel1(), QString::fromUtf8(kVerticalComponentHint));
    QTest::mouseClick(f.loadBox(13), Qt::LeftButton);
    EXPECT_EQ(panel1(), QString(60, QLatin1Char(' ')));
    window->statusPanel(1)->setText(QStringLiteral("x"));
    QTest::mouseClick(f.loadBox(12), Qt::LeftButton);
    EXPECT_EQ(panel1(), QStringLiteral("x"));
}

// The ground reaction q and its distribution width b of a case look alike: each box says which
// it is and for which case, in its tip and in the status bar while it has the focus.
TEST_F(ExternalForcesWindowTest, TheReactionAndItsWidthSayWhichIsWhich) {
    start_window();
    window->resize(1100, 760);  // the status bar wide enough to show a hint whole
    ExternalForcesTab& f = forces();
    const struct {
        int box;
        bool seismic;
        const char* starts;
    } cases[] = {
        {0, false, "本体工の地盤反力 q（波山）"}, {1, false, "分布幅 b（波山）"},
        {3, false, "本体工の地盤反力 q（波谷）"}, {4, false, "分布幅 b（波谷）"},
        {0, true, "本体工の地盤反力 q（港外）"},  {4, true, "分布幅 b（港内）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.starts);
        if (f.groupOption(1)->isChecked() != c.seismic) click(f.groupOption(c.seismic ? 1 : 0));
        QTest::mouseClick(f.loadBox(c.box), Qt::LeftButton);
        EXPECT_TRUE(panel1().startsWith(QString::fromUtf8(c.starts))) << panel1().toStdString();
        EXPECT_EQ(f.loadBox(c.box)->toolTip(), panel1());
        if (c.box == 4 && !c.seismic) {
            kostra::ui::testing::SaveScreenshot(window.get(),
                                                QStringLiteral("load_table_width_hint"));
        }
    }
    // Left for a box without a hint, the panel is cleared; the angle has its unit to tell it.
    QTest::mouseClick(f.loadBox(2), Qt::LeftButton);
    EXPECT_EQ(panel1(), QString(60, QLatin1Char(' ')));
    EXPECT_TRUE(f.loadBox(2)->toolTip().isEmpty());
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ExternalForcesWindowTest, EveryControlLiesInsideTheTabAt800By600) {
    start_window();
    window->resize(800, 600);
    QApplication::processEvents();
    ExternalForcesTab& f = forces();
    for (int option : {0, 1}) {
        click(f.groupOption(option));
        QApplication::processEvents();
        QFrame* frame = page0().tabFrame(2);
        const QRect inside = frame->rect();
        std::vector<std::pair<QString, QRect>> leaves;
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(frame)) continue;
            const QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString() << " " << option;
            if (!qobject_cast<QGroupBox*>(w) && !qobject_cast<ExternalForcesTab*>(w) &&
                w->objectName() != QLatin1String("tab_gm20_body") && !w->objectName().isEmpty()) {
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
