// Every page and tab shows the design that is open: after 開く of another design, 新規作成 and
// the page switch, on the side, layer, point, tide level and case group chosen before.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "frontend/data/number_text.h"
#include "frontend/pages/external_forces_tab.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

using Shown = std::map<std::string, std::string>;

class OpenDesignTest : public PagesTest {
  protected:
    void open(const char* name) {
        files.expect(copy_example(QString::fromLatin1(name), QString::fromLatin1(name)));
        window->openProject();
        QApplication::processEvents();
    }
    // What the page on show holds: its number boxes, chosen options and number panels.
    void record(Shown& shown, const std::string& where) {
        QWidget* page = window->pageContainer(window->pageState().tab_no);
        for (const ui::NumberBox* b : page->findChildren<ui::NumberBox*>()) {
            if (!b->isVisibleTo(page)) continue;
            shown[where + b->objectName().toStdString()] =
                b->text().toStdString() + (b->isEnabled() ? "" : " (off)");
        }
        for (const QRadioButton* o : page->findChildren<QRadioButton*>()) {
            if (o->isVisibleTo(page) && o->isChecked())
                shown[where + o->objectName().toStdString()] = "chosen";
        }
        for (const QLabel* l : page->findChildren<QLabel*>()) {
            if (l->isVisibleTo(page) && l->frameShape() == QFrame::Panel)
                shown[where + l->objectName().toStdString()] = l->text().toStdString();
        }
    }
    // Every page, each tab as the user finds it when he comes to it, then its other tabs; the
    // walk ends where it began, with the same choices.
    Shown walk() {
        Shown shown;
        for (int p : {0, 1, 2, 3, 4, 6}) {
            show_page(p);
            PageControl* control = qobject_cast<PageControl*>(window->pageContainer(p));
            const std::string page = std::to_string(p) + "/";
            record(shown, page + "first/" + std::to_string(control->currentIndex()) + "/");
            for (int t = 0; t < control->count(); ++t) {
                choose_tab(*control, t);
                record(shown, page + std::to_string(control->currentIndex()) + "/");
            }
        }
        show_page(0);
        return shown;
    }
    static std::string differences(const Shown& want, const Shown& got) {
        std::string out;
        for (const auto& [k, v] : want) {
            const auto it = got.find(k);
            const std::string g = it == got.end() ? "(none)" : it->second;
            if (g != v) out += k + ": " + g + ", its own " + v + "\n";
        }
        for (const auto& [k, v] : got)
            if (!want.count(k)) out += k + ": " + v + ", its own (none)\n";
        return out;
    }
    QString layer_box(int i) { return earth().layerBox(i)->text(); }
};

TEST_F(OpenDesignTest, EveryTabShowsTheDesignOpenedAndTheNewOne) {
    start_window();
    open("block_type");
    // Choices away from the first of each selector: the load table of L.W.L. under 地震時, the
    // harbour side's second point and second layer.
    show_page(0);
    choose_tab(page0(), 2);
    ExternalForcesTab* forces = window->findChild<ExternalForcesTab*>();
    ASSERT_NE(forces, nullptr);
    forces->tideTabs()->setCurrentIndex(1);
    click(forces->groupOption(1));
    show_page(6);
    click(earth().pointOption(1));
    QTest::mouseClick(earth().pointStepButton(kNextButton), Qt::LeftButton);  // 1 of 2 or more
    QTest::mouseClick(earth().pointStepButton(kNextButton), Qt::LeftButton);
    choose_tab(*earth().widget(), 1);
    ASSERT_EQ(earth().widget()->currentIndex(), 1) << "both sides have their points";
    click(earth().layerOption(1));
    QTest::mouseClick(earth().layerStepButton(kNextButton), Qt::LeftButton);
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("2"));
    const Shown block = walk();

    // The wall example at its sea-side first layer: clayey soil, c 20, gradient 2, 16 and 6.
    open("wall_type");
    show_page(6);
    ASSERT_EQ(earth().widget()->currentIndex(), 1);
    // At once, before any choice: the harbour side's second layer of this design.
    EXPECT_TRUE(earth().layerOption(1)->isChecked());
    EXPECT_EQ(earth().layerNumberLabel()->text(), QStringLiteral("2"));
    const design::SoilLayerRow& row = window->design().SoilRows[1][1];
    EXPECT_EQ(layer_box(3).toStdString(), design::format_number(row.UnitWeightAir, "###0.000"));
    EXPECT_EQ(layer_box(4).toStdString(),
              design::format_number(row.UnitWeightSubmerged, "###0.000"));
    click(earth().layerOption(0));
    EXPECT_TRUE(earth().kindOption(1)->isChecked());
    EXPECT_EQ(layer_box(1), QStringLiteral("20.000"));
    EXPECT_EQ(layer_box(2), QStringLiteral("2.000"));
    EXPECT_EQ(layer_box(3), QStringLiteral("16.000"));
    EXPECT_EQ(layer_box(4), QStringLiteral("6.000"));
    click(earth().layerOption(1));
    QTest::mouseClick(earth().layerStepButton(kNextButton), Qt::LeftButton);
    const Shown wall = walk();

    // Back to the block example: its sandy layer shows on the sea side at once.
    open("block_type");
    EXPECT_EQ(differences(block, walk()), "");
    show_page(6);
    click(earth().layerOption(0));
    EXPECT_TRUE(earth().kindOption(0)->isChecked());
    EXPECT_EQ(layer_box(0), QStringLiteral("30.00"));
    EXPECT_EQ(layer_box(3), QStringLiteral("18.000"));
    EXPECT_EQ(layer_box(4), QStringLiteral("9.000"));
    click(earth().layerOption(1));  // the harbour side's second layer again
    QTest::mouseClick(earth().layerStepButton(kNextButton), Qt::LeftButton);
    open("wall_type");
    EXPECT_EQ(differences(wall, walk()), "");

    // A new design has no acting points: the point tab shows none, the layer tab gives way.
    window->newProject();
    show_page(6);
    EXPECT_EQ(earth().widget()->currentIndex(), 0);
    EXPECT_TRUE(earth().pointOption(1)->isChecked());
    EXPECT_EQ(earth().pointNumberLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(earth().pointBox(0)->text(), QStringLiteral("0.000"));
    EXPECT_EQ(earth().pointBox(1)->text(), QStringLiteral("0.000"));
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("open_design_new_acting_points"));
    EXPECT_TRUE(messages.boxes().empty()) << messages.texts().front().toStdString();
}

}  // namespace
}  // namespace kostra::pages::testing
