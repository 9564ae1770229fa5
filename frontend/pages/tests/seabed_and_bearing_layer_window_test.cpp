// Pages 3 "海底面" and 4 "支持層" in the main window: typing, leaving boxes, the page buttons,
// the commands that store pages, the derived labels and the frames of each kind.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

TEST_F(PagesTest, SeabedPageStoresTheTextAsItStandsWhenACommandComes) {
    start_window();
    show_page(3);
    ui::NumberBox* harbour = seabed().box(0);
    ui::NumberBox* sea = seabed().box(1);
    type_over(harbour, QStringLiteral("12.34"));
    type_over(sea, QStringLiteral("-5"));
    EXPECT_EQ(harbour->text(), QStringLiteral("12.3")) << "left for the sea-side box";
    harbour->setFocus();
    type_over(harbour, QStringLiteral("12.34"));
    // Save as stores the page shown while the box keeps the focus, its text taken as the box
    // takes it when left: what is saved is the value typed, whatever the box then shows.
    files.expect(root.filePath(QStringLiteral("slope")));
    window->action("add_save")->trigger();
    EXPECT_EQ(window->design().SeabedSlope[0], 12.34);
    EXPECT_EQ(window->design().SeabedSlope[1], -5.0);
    EXPECT_EQ(harbour->text(), QStringLiteral("12.3"));
    EXPECT_TRUE(harbour->hasFocus());
    leave(sea);
    EXPECT_EQ(harbour->text(), QStringLiteral("12.3"));
    EXPECT_EQ(sea->text(), QStringLiteral("-5.0"));
    show_page(4);  // the page button stores the page left
    EXPECT_EQ(window->design().SeabedSlope[0], 12.34);

    show_page(3);
    // Emptied, the box stays empty (read as 0: no 0 was typed).
    type_over(sea, QString());
    leave(harbour);
    EXPECT_EQ(sea->text(), QString());
    kostra::ui::testing::SaveScreenshot(window.get(), QStringLiteral("seabed_page"));
    window->design().SeabedSlope = {7.25, 1};
    show_page(4);  // stores 12.34 and 0 over the values set behind the page's back
    EXPECT_EQ(window->design().SeabedSlope, (std::array<double, 2>{12.34, 0.0}));
    window->design().SeabedSlope = {7.25, 1};
    show_page(3);
    EXPECT_EQ(harbour->text(), QStringLiteral("7.3"));
    EXPECT_EQ(sea->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(PagesTest, BearingLayerPageDerivesPhiAndTheFactorsAsTyped) {
    start_window();
    show_page(4);
    pages::BearingLayerPage& p = bearing();
    auto label = [&p](int k) { return p.derived(k)->text(); };
    // Mean N 20: sqrt(240) + 15 = 30.49 (entry 0), sqrt(400) + 15 = 35 (entry 3),
    // sqrt(300) + 15 = 32.32 (entry 4).
    EXPECT_EQ(p.phiFormulaList()->currentIndex(), 0) << "the reset formula";
    type_over(p.bearingBox(2), QStringLiteral("20"));
    EXPECT_EQ(label(0), QStringLiteral("30.50"));
    const std::pair<int, const char*> formulas[] = {{3, "35.00"}, {4, "32.30"}, {5, "0.00"}};
    for (const auto& [entry, phi] : formulas) {
        p.phiFormulaList()->setCurrentIndex(entry);
        EXPECT_EQ(label(0), QString::fromUtf8(phi)) << entry;
    }
    EXPECT_EQ(p.bearingBox(3)->text(), QStringLiteral("0.000"));
    // Entry 5: box 3 is the angle; 40 degrees and more give 114 and 80, 39.9 the row 39.
    type_over(p.bearingBox(3), QStringLiteral("40"));
    EXPECT_EQ(label(1), QStringLiteral("114.00"));
    EXPECT_EQ(label(2), QStringLiteral("80.00"));
    type_over(p.bearingBox(3), QStringLiteral("39.9"));
    EXPECT_EQ(label(1), QStringLiteral("93.56"));
    EXPECT_EQ(label(2), QStringLiteral("70.60"));
    // Box 3 at -1 while no angle is derived, then N 20 pasted with entry 0: 30.500 and the row
    // 30. (Typed key by key, the "2" alone would already derive 19.9.)
    type_over(p.bearingBox(3), QStringLiteral("-1"));
    type_over(p.bearingBox(2), QStringLiteral("-5"));
    p.phiFormulaList()->setCurrentIndex(0);
    paste(p.bearingBox(2), QStringLiteral("20"));
    EXPECT_EQ(p.bearingBox(3)->text(), QStringLiteral("30.500"));
    EXPECT_EQ(label(1), QStringLiteral("19.11"));
    EXPECT_EQ(label(2), QStringLiteral("22.50"));
    // The arrows copy the labels: Nr and Nq held 0 until pressed.
    EXPECT_EQ(p.bearingBox(4)->text(), QStringLiteral("0.000"));
    QTest::mouseClick(p.bearingButton(1), Qt::LeftButton);
    QTest::mouseClick(p.bearingButton(2), Qt::LeftButton);
    EXPECT_EQ(p.bearingBox(4)->text(), QStringLiteral("19.110"));
    EXPECT_EQ(p.bearingBox(5)->text(), QStringLiteral("22.500"));
    // sqrt(20 x 9) + 15 = 28.416: label 28.40, the arrow gives 28.400.
    p.phiFormulaList()->setCurrentIndex(3);
    type_over(p.bearingBox(2), QStringLiteral("9"));
    QTest::mouseClick(p.bearingButton(0), Qt::LeftButton);
    EXPECT_EQ(p.bearingBox(3)->text(), QStringLiteral("28.400"));

    // Box 6 (Po, kept by no file, read by no calculation) takes no typing; the others show three
    // decimals when left.
    type_over(p.bearingBox(6), QStringLiteral("1.5"));
    type_over(p.bearingBox(1), QStringLiteral("0.5"));
    leave(p.bearingBox(0));
    EXPECT_EQ(p.bearingBox(6)->text(), QStringLiteral("0.000"));
    EXPECT_EQ(p.bearingBox(1)->text(), QStringLiteral("0.500"));
    kostra::ui::testing::SaveScreenshot(window.get(), QStringLiteral("bearing_layer_page_sandy"));

    EXPECT_TRUE(messages.boxes().empty());

    // The mean N is a whole number in the design: a fraction or a number beyond 16 bits is
    // refused by name when left, the page stays, and the N kept is the one shown.
    for (const char* text : {"12.5", "40000"}) {
        SCOPED_TRACE(text);
        messages.clear();
        messages.expect(MessageAnswer::Ok);
        type_over(p.bearingBox(2), QString::fromUtf8(text));
        show_page(3);
        EXPECT_EQ(messages.texts(), std::vector<QString>{ui::NotAnIntegerMessage(
                                        p.bearingBox(2)->fieldName(), QString::fromUtf8(text))});
        EXPECT_TRUE(p.bearingBox(2)->fieldName().endsWith(QStringLiteral("平均Ｎ値")));
        EXPECT_TRUE(p.bearingBox(2)->hasFocus());
        EXPECT_TRUE(window->pageButton(4)->isChecked()) << "the page stays";
    }
    kostra::ui::testing::SaveScreenshot(window.get(),
                                        QStringLiteral("bearing_layer_page_mean_n_refused"));
    messages.clear();
    type_over(p.bearingBox(2), QStringLiteral("24.0"));
    show_page(3);
    EXPECT_EQ(window->design().BearingMeanN, 24);
    show_page(4);
    EXPECT_EQ(p.bearingBox(2)->text(), QStringLiteral("24"));
    EXPECT_EQ(window->design().BearingPhi, 28.4);
    EXPECT_EQ(window->design().PhiFormula, 3);
    EXPECT_EQ(window->design().BearingOverburden, 0);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(PagesTest, BearingLayerPageShowsTheFramesOfTheKind) {
    start_window();
    show_page(4);
    pages::BearingLayerPage& p = bearing();
    type_over(p.bearingBox(0), QStringLiteral("9.5"));  // sandy unit weight
    type_over(p.bearingBox(9), QStringLiteral("6.5"));  // clayey unit weight
    type_over(p.bearingBox(10), QStringLiteral("0.6"));
    click(p.bearingOption(2));
    struct Kind {
        int option;
        std::array<bool, 6> shown;
        int frame5_top;  // 5580 or 4320 twips
        double unit_weight;
    };
    const Kind kinds[] = {{1, {true, false, true, true, false, true}, 288, 6.5},
                          {0, {true, true, false, false, true, true}, 372, 9.5},
                          {1, {true, false, true, true, false, true}, 288, 6.5}};
    for (const Kind& k : kinds) {
        click(p.bearingOption(k.option));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p.parameterFrame(i)->isVisible(), k.shown[i]) << i;
        // Twips from the top left corner of the page control, its tab strip included.
        auto on_control = [&p](QWidget* frame) {
            return QRect(frame->mapTo(p.widget(), QPoint(0, 0)), frame->size());
        };
        EXPECT_EQ(on_control(p.parameterFrame(5)).top(), k.frame5_top);
        EXPECT_EQ(on_control(p.parameterFrame(1)), QRect(16, 116, 257, 169));
        if (k.option == 1) {
            kostra::ui::testing::SaveScreenshot(window.get(),
                                                QStringLiteral("bearing_layer_page_clayey"));
        }
        show_page(3);
        const auto& d = window->design();
        EXPECT_EQ(d.BearingKind, k.option);
        EXPECT_EQ(d.BearingUnitWeight, k.unit_weight);
        EXPECT_EQ(d.FrictionMode, 0) << "the hidden sliding frame is stored";
        EXPECT_EQ(d.FrictionCoef, 0.6);
        show_page(4);  // the fill shows both unit-weight boxes as the one field
        EXPECT_EQ(p.bearingBox(0)->text(), p.bearingBox(9)->text());
        type_over(p.bearingBox(0), QStringLiteral("9.5"));
        type_over(p.bearingBox(9), QStringLiteral("6.5"));
    }
}

TEST_F(PagesTest, BearingLayerPageWithoutTheFactorTableSaysSoInTheStatusBar) {
    start_window();
    ASSERT_TRUE(QFile::remove(work_file(QStringLiteral("sj_keisu"))));
    show_page(4);
    pages::BearingLayerPage& p = bearing();
    p.phiFormulaList()->setCurrentIndex(5);
    type_over(p.bearingBox(3), QStringLiteral("30"));
    EXPECT_EQ(p.derived(1)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(p.derived(2)->text(), QStringLiteral("0.00"));
    QStringList panels;
    for (QLabel* l : window->statusBar()->findChildren<QLabel*>()) panels << l->text();
    EXPECT_TRUE(panels.contains(QStringLiteral("支持力係数ﾌｧｲﾙ(sj_keisu)が読み込み出来ません。 ") +
                                work_file(QStringLiteral("sj_keisu")) +
                                QStringLiteral(": ファイルがありません")))
        << panels.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::pages::testing
