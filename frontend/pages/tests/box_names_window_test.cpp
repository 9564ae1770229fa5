// Every number box of the pages and the dialogs has a name of its own in the refusals: the
// dialog, or the page and its tab; the case the tab or option shows; the frame; the row and the
// column. Two boxes alike in their frames (安全率 滑り出し under 常時 and under 地震時, 水平力 of
// the wave and the seismic forces, 改良土層上限 Y on either side) are told apart.
#include <QLabel>
#include <QPushButton>
#include <map>
#include <set>

#include "frontend/pages/edit/conditions_rules.h"
#include "frontend/pages/edit/earth_pressure_rules.h"
#include "frontend/pages/external_forces_tab.h"
#include "frontend/pages/page_control.h"
#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/tests/chart_fixture.h"
#include "frontend/results/tests/study_fixture.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

class BoxNamesTest : public PagesTest {
  protected:
    // Name -> the boxes called so, and where they were seen.
    std::map<QString, std::set<const ui::NumberBox*>> boxes_named;
    std::map<const ui::NumberBox*, QString> seen_at;

    void collect(QWidget* container, const QString& where) {
        QApplication::processEvents();  // laid out as shown
        for (const ui::NumberBox* b : container->findChildren<ui::NumberBox*>()) {
            // A box is refused only where the user sees it.
            if (!b->isVisible()) continue;
            boxes_named[b->fieldName()].insert(b);
            seen_at[b] = where + QLatin1Char(' ') + b->objectName();
        }
    }
};

TEST_F(BoxNamesTest, NoTwoBoxesShareTheirName) {
    start_window();
    messages.expect(MessageAnswer::Ok);  // the acting-point page of an empty design says so
    for (int p = 0; p < kInputPages; ++p) {
        show_page(p);
        auto* control = qobject_cast<PageControl*>(window->pageContainer(p));
        ASSERT_NE(control, nullptr);
        for (int t = 0; t < control->count(); ++t) {
            choose_tab(*control, t);
            collect(control, QStringLiteral("page %1 tab %2").arg(p).arg(t));
        }
    }
    // The frames another choice shows: the clayey bearing layer; the wall and the tangent-circle
    // types' stresses and the wall's dimensions.
    show_page(kBearingLayerPage);
    click(bearing().bearingOption(kClayeyOption));
    collect(window->pageContainer(kBearingLayerPage), QStringLiteral("clayey layer"));
    for (const int type : {kWallTypeOption, kTangentOption}) {
        show_page(kConditionsPage);
        choose_tab(page0(), 0);
        click(page0().basicOption(type));
        ASSERT_TRUE(page0().basicOption(type)->isChecked());
        collect(window->pageContainer(kConditionsPage), QStringLiteral("type %1").arg(type));
        show_page(kImprovedBodyPage);
        auto* body = qobject_cast<PageControl*>(window->pageContainer(kImprovedBodyPage));
        for (int t = 0; t < body->count(); ++t) {
            choose_tab(*body, t);
            collect(body, QStringLiteral("type %1 body tab %2").arg(type).arg(t));
        }
    }
    // The load table under each tide and case group.
    show_page(kConditionsPage);
    choose_tab(page0(), 2);
    ExternalForcesTab& forces = page0().forcesTab();
    for (int group = 0; group < 2; ++group) {
        click(forces.groupOption(group));
        for (int tide = 0; tide < 4; ++tide) {
            QTabBar* bar = forces.tideTabs();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tide).center());
            ASSERT_EQ(bar->currentIndex(), tide);
            collect(&forces, QStringLiteral("load table %1 %2").arg(group).arg(tide));
        }
    }
    std::vector<geometry::PointXY> points;
    for (auto& [name, dialog] : openDialogs(points)) {
        dialog->show();
        collect(dialog.get(), QString::fromUtf8(name));
        dialog->hide();
    }
    // The result windows with boxes, over the files a run leaves.
    results::testing::StudyFixture study;
    study.write();
    results::BearingFactorWindow bearing_window(study.design, study.dir, messages, window.get());
    bearing_window.show();
    collect(&bearing_window, QStringLiteral("bearing factors"));
    results::testing::ChartFixture chart;
    chart.write();
    results::ChartMethodWindow chart_window(chart.design, chart.dir, messages, window.get());
    chart_window.show();
    collect(&chart_window, QStringLiteral("chart method"));

    std::size_t named = 0;
    for (const auto& [name, boxes] : boxes_named) {
        named += boxes.size();
        QStringList where;
        for (const ui::NumberBox* b : boxes) where << seen_at[b];
        EXPECT_EQ(boxes.size(), 1u) << name.toStdString() << ": " << where.join(", ").toStdString();
        // A caption, never the control's inner name.
        EXPECT_FALSE(name.contains(QStringLiteral("txt_"))) << where.join(", ").toStdString();
        if (!where.front().startsWith(QStringLiteral("bearing factors")) &&
            !where.front().startsWith(QStringLiteral("chart method"))) {
            EXPECT_TRUE(name.contains(QStringLiteral(": ")))
                << name.toStdString() << " has a place";
        }
    }
    EXPECT_GT(boxes_named.size(), 150u);
    EXPECT_GE(named, boxes_named.size());

    // The names the last round found ambiguous, each whole.
    const char* const expected[] = {
        "設計条件 基本条件: 安全率 滑り出し 常時",
        "設計条件 基本条件: 安全率 滑り出し 地震時",
        "設計条件 外力: 波圧時 1 水平力(kN/m)",
        "設計条件 外力: 地震時 1 水平力(kN/m)",
        "設計条件 外力 H.W.L 波圧時: 波浪 波圧合力(kN/m) 波山",
        "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波谷",
        "設計条件 外力 任意潮位 地震時: 本体工の地盤反力 地盤反力(kN/m) 港外",
        // The frame of the resultants is named by what it holds under 地震時.
        "設計条件 外力 任意潮位 地震時: 動水圧 動水圧合力(kN/m) 港外",
        "設計条件 外力 H.W.L 地震時: 動水圧 作用位置(m) 港内",
        "改良土層: 改良土層上限 Y 港外側",
        "改良土層: 改良土層上限 Y 港内側",
        "上部工: 上部工の検討点 港外 Ｙ",
        "カスタマイズ: 粘性土崩壊角 ζ(度) 地震時",
        // Not after ζ's heading, which shares its row.
        "カスタマイズ: 静止土圧係数 K0",
        "設計条件 地震時: 見かけの震度 直接入力",
    };
    for (const char* name : expected) {
        EXPECT_EQ(boxes_named.count(QString::fromUtf8(name)), 1u) << name;
    }
}

// A refusal names the box whole, as the user finds it: page, tab, frame, row and column.
TEST_F(BoxNamesTest, ARefusalNamesThePlaceOfTheBox) {
    start_window();
    show_page(kConditionsPage);
    ui::NumberBox* seismic_sliding = page0().basicBox(SafetyFactorBox(0, 1));
    messages.expect(MessageAnswer::Ok);
    type(seismic_sliding, QStringLiteral("1,2"));
    EXPECT_EQ(
        messages.texts(),
        std::vector<QString>{QStringLiteral(
            "「設計条件 基本条件: 安全率 滑り出し 地震時」の「1,2」は数値として読めません。"
            "数値を入力してください（0 (与えられていない: 照査は計算されない) または 0.1 以上 "
            "100 以下）。")});
    EXPECT_TRUE(seismic_sliding->hasFocus());
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("box_names_refusal_page"));
    type(seismic_sliding, QStringLiteral("1.2"));

    // The seismic force table's horizontal force of force 1, on the 外力 tab.
    messages.clear();
    choose_tab(page0(), 2);
    ui::NumberBox* force = page0().forcesTab().forceBox(15 + 2);
    messages.expect(MessageAnswer::Ok);
    type(force, QStringLiteral("abc"));
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{
                  QStringLiteral("「設計条件 外力: 地震時 1 水平力(kN/m)」の「abc」は数値として"
                                 "読めません。数値を入力してください（-1000000 以上 1000000 以下 "
                                 "(kN/m)）。")});
    type(force, QStringLiteral("0"));
}

// The soil boxes of page 6 edit the layer chosen: a refusal names its side and number, as 実行's
// refusal of a value of that layer does ("港内 層 2").
TEST_F(BoxNamesTest, ASoilRowRefusalNamesItsSideAndLayer) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    files.expect(kqd);
    window->openProject();
    show_page(kEarthPressurePage);
    auto* control = qobject_cast<PageControl*>(window->pageContainer(kEarthPressurePage));
    ASSERT_NE(control, nullptr);
    choose_tab(*control, 1);
    click(earth().layerOption(1));  // 港内
    QTest::mouseClick(earth().layerStepButton(kNextButton), Qt::LeftButton);
    ui::NumberBox* submerged = earth().layerBox(4);
    EXPECT_EQ(submerged->fieldName(),
              QStringLiteral("土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 水中 港内 層 2"));
    messages.expect(MessageAnswer::Ok);
    type(submerged, QStringLiteral("1,5"));
    EXPECT_EQ(messages.texts(),
              std::vector<QString>{ui::NotANumberMessage(
                  QStringLiteral("土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 水中 港内 層 2"),
                  QStringLiteral("1,5"), submerged->rangeWords())});
    EXPECT_TRUE(submerged->hasFocus());
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("box_names_soil_row"));
    // Another layer, another name.
    type(submerged, QStringLiteral("10"));
    click(earth().layerOption(0));
    EXPECT_EQ(submerged->fieldName(),
              QStringLiteral("土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 水中 港外 層 1"));
}

}  // namespace
}  // namespace kostra::pages::testing
