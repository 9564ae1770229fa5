// Pages 1, 5 and 2 driven as a user drives them: clicks on the section view at the pixel of a
// model point, typing into the boxes, the buttons; boxes answered through the presenter, the
// dialogs scripted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/geometry/tests/geometry_fixture.h"
#include "frontend/geometry/view_transform.h"
#include "frontend/pages/dimension_page.h"
#include "frontend/pages/edit/page_frame_rules.h"
#include "frontend/pages/improved_body_page.h"
#include "frontend/pages/superstructure_page.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/section_view.h"
#include "frontend/ui/testing/section_clicks.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "qtshell/testing/user_input.h"

namespace kostra::pages {
namespace {

using design::DesignData;

// The section view and one page side by side, as the main window holds them.
struct Window {
    std::unique_ptr<DesignData> d = std::make_unique<DesignData>();
    geometry::SectionViewState view;
    geometry::PageFrameState frame;
    ui::ScriptedMessagePresenter messages;
    QWidget window;
    ui::SectionView* section = nullptr;
    QLabel* status = nullptr;
    std::vector<int> block_dialogs;
    PageWindow pw{*d, view, frame, messages, &window, {}, {}, {}, {}, {}, {}};
    int page = 0;
    std::function<void(int, double, double)> editor;

    Window() {
        design::ResetDesignData(*d);
        section = new ui::SectionView(*d, view, &window);
        // The picture box takes the focus on a click, so a typed box is left before the click
        // reaches an editor.
        section->setFocusPolicy(Qt::ClickFocus);
        status = new QLabel(&window);
        pw.set_status = [this](const QString& t) { status->setText(t); };
        pw.repaint = [this] { section->update(); };
        pw.fit_view = [this] { fit(); };
        pw.whole_view = [this] {
            fit();
            section->update();
        };
        pw.block_dialog = [this](int type) { block_dialogs.push_back(type); };
        QObject::connect(section, &ui::SectionView::mousePressed, &window,
                         [this](Qt::MouseButton b, int x, int y) {
                             const auto out = ClickSectionView(*d, frame, view, {page, 0},
                                                               static_cast<int>(b), x, y);
                             if (out.kind == ClickOutcome::Kind::ToEditor) editor(b, x, y);
                         });
    }
    void fit() {
        view.PicWidth = section->contentsRect().width() * 15;
        view.PicHeight = section->contentsRect().height() * 15;
        geometry::FitViewToBlocks(view, *d);
    }
    void show(QWidget* page_widget, int shown) {
        page = shown;
        auto* layout = new QHBoxLayout(&window);
        auto* left = new QVBoxLayout;
        left->addWidget(section);
        left->addWidget(status);
        layout->addLayout(left);
        layout->addWidget(page_widget);
        window.resize(900, 520);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        fit();
    }
    void click(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
        ui::testing::ClickModelPoint(section, view, x, y, b);
    }
    void rectangle(int slot, double x, double y, double w, double h) {
        geometry::testdata::place_rectangle_block(*d, slot, {x, y}, w, h, "R");
    }
    void layer(int slot, double top, double bottom) {
        d->Blocks[slot].Outline.Name = "改良土";
        d->Blocks[slot].Outline.SaturatedUnitWeight = 18;
        RebuildLayerRecord(*d, slot, {top, top, bottom, bottom}, {0, 0, 20, bottom});
        d->BlockOrder[slot] = static_cast<design::Int>(slot);
    }
};

TEST(SuperstructurePageWindow, ModesAddButtonsCheckPointsAndAMoveByMouse) {
    Window w;
    w.rectangle(0, 0, -5, 20, 15);  // caisson, label (10, 2.5)
    w.rectangle(1, 0, 10, 20, 2);   // crown, label (10, 11)
    w.layer(2, -5, -10);
    w.layer(3, -10, -20);
    SuperstructurePage page(w.pw);
    w.editor = [&page](int b, double x, double y) { page.mouseDown(b, x, y); };
    w.show(page.widget(), kSuperstructurePage);
    page.enter();
    EXPECT_EQ(page.modes()->checkedId(), 0);
    EXPECT_TRUE(page.addButton(1)->isEnabled());

    // A box left unchanged stores tide level 0 only: a copy of another level (from a file) stays
    // until the page is stored.
    w.d->BodyReactions[1][0][0] = 7;
    page.box(0)->setFocus();
    page.box(1)->setFocus();
    EXPECT_EQ(w.d->BodyReactions[1][0][0], 7);
    // 12.5 typed: shown 12.500 and stored into every tide level at once, so that no copy of the
    // old point stays drawn (as after 実行 refused it) until a page switch.
    ui::testing::TypeOver(page.box(0), QStringLiteral("12.5"));
    page.box(1)->setFocus();
    EXPECT_EQ(page.box(0)->text(), QStringLiteral("12.500"));
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(w.d->BodyReactions[t][0][0], 12.5) << t;
        EXPECT_EQ(w.d->BodyReactions[t][2][0], 12.5) << t;
    }
    page.store();
    EXPECT_EQ(w.d->BodyReactions[1][0][0], 12.5);

    // A cancelled rectangle dialog leaves its slot free.
    QTest::mouseClick(page.addButton(1), Qt::LeftButton);
    EXPECT_EQ(w.block_dialogs, std::vector<int>{1});
    EXPECT_EQ(w.view.CurrentBlockIndex, 4);
    EXPECT_EQ(w.d->Blocks[4].BlockType, -1);

    // 移動: the crown chosen by its label, its corner (0, 12) onto the caisson's (20, 10).
    QTest::mouseClick(page.modes()->button(2), Qt::LeftButton);
    EXPECT_FALSE(page.addButton(0)->isEnabled());
    EXPECT_EQ(w.status->text(), QStringLiteral("移動する壁体ブロックを選択してください。"));
    w.click(10, 11);
    EXPECT_EQ(w.view.CurrentBlockIndex, 1);
    w.click(0.2, 12);
    EXPECT_EQ(w.view.MarkerPoint.X, 0);
    EXPECT_EQ(w.view.MarkerPoint.Y, 12);
    w.click(20, 10);  // within 45 twips of the caisson's corner
    EXPECT_EQ(w.d->Blocks[1].Outline.OriginX, 20);
    EXPECT_EQ(w.d->Blocks[1].Outline.OriginY, 8);
    ui::testing::SaveScreenshot(&w.window, QStringLiteral("superstructure_page"));
    // A mode change drops the highlight.
    QTest::mouseClick(page.modes()->button(4), Qt::LeftButton);
    EXPECT_EQ(w.frame.ed_mode, 0);

    // Twenty used slots: both add buttons refuse.
    for (int i = 4; i < 20; ++i) w.rectangle(i, 30 + i, 0, 1, 1);
    QTest::mouseClick(page.modes()->button(0), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        w.messages.expect(ui::MessageAnswer::Ok);
        QTest::mouseClick(page.addButton(i), Qt::LeftButton);
    }
    ASSERT_EQ(w.messages.texts().size(), 2u);
    EXPECT_TRUE(w.messages.texts()[1].contains(QStringLiteral("( 20)")));
    EXPECT_EQ(w.messages.boxes()[1].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(w.block_dialogs.size(), 1u);
}

TEST(DimensionPageWindow, RegistersACornerOfTheClickedBlock) {
    Window w;
    w.rectangle(0, 0, -5, 20, 15);
    DimensionPage page(w.pw);
    w.editor = [&page](int b, double x, double y) { page.mouseDown(b, x, y); };
    w.show(page.widget(), kDimensionPage);
    EXPECT_EQ(page.modes()->checkedId(), -1);
    page.enter();
    EXPECT_EQ(page.modes()->checkedId(), 0);
    w.click(20.5, 10.3);
    ASSERT_EQ(w.d->DimPointCount[0], 1);
    EXPECT_EQ(w.d->DimPointX[0][0], 20);
    EXPECT_EQ(w.d->DimPointY[0][0], 10);
    QTest::mouseClick(page.modes()->button(2), Qt::LeftButton);
    EXPECT_EQ(w.status->text(),
              QStringLiteral("ブロック分割図の下部に表示する寸法線の変化点を登録してください。"));
    w.click(0.4, -5.2);
    EXPECT_EQ(w.d->DimPointCount[1], 1);
    ui::testing::SaveScreenshot(&w.window, QStringLiteral("dimension_page"));
}

TEST(ImprovedBodyPageWindow, TypedBottomIsFittedBeforeTheClickAndLayersRegisterAndDelete) {
    Window w;
    w.rectangle(0, 0, -5, 20, 15);
    w.layer(2, -5, -10);
    w.layer(3, -10, -15);
    w.layer(4, -15, -20);
    w.d->BodyWidth = 20;
    w.d->BodyBottom = -20;
    ImprovedBodyPage page(w.pw);
    w.editor = [&page](int b, double x, double y) { page.mouseDown(b, x, y); };
    w.show(page.widget(), kImprovedBodyPage);
    page.enter();
    EXPECT_FALSE(page.widget()->isTabEnabled(1));
    EXPECT_TRUE(page.bodyBox(4)->isHidden());
    EXPECT_EQ(page.bodyBox(3)->text(), QStringLiteral("-20.000"));

    // Dh -18 typed, then a click in the view under 削除 on the layer of slot 3: the re-fit runs
    // first (slot 4 is clipped to -15..-18), then the click chooses.
    QTest::mouseClick(page.modes()->button(2), Qt::LeftButton);
    ui::testing::TypeOver(page.bodyBox(3), QStringLiteral("-18"));
    w.click(10, -12.5);
    EXPECT_EQ(page.bodyBox(3)->text(), QStringLiteral("-18.000"));
    EXPECT_EQ(w.d->Blocks[4].Outline.OriginY, -18);
    EXPECT_EQ(w.d->Blocks[4].Outline.OutlineY[0], 3);
    EXPECT_EQ(w.view.CurrentBlockIndex, 3);
    ui::testing::SaveScreenshot(&w.window, QStringLiteral("improved_body_page"));
    w.click(0, 0);  // deletes slots 3 and 4; slot 2 reaches down to -18
    EXPECT_EQ(w.d->Blocks[3].BlockType, -1);
    EXPECT_EQ(w.d->Blocks[4].BlockType, -1);
    EXPECT_EQ(w.d->Blocks[2].Outline.OriginY, -18);
    EXPECT_EQ(w.d->Blocks[2].Outline.OutlineY[0], 13);

    // 登録 with B 0: the width message, the mode buttons cleared.
    QTest::mouseClick(page.modes()->button(1), Qt::LeftButton);
    ui::testing::TypeOver(page.bodyBox(2), QStringLiteral("0"));
    w.messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(page.registerButton(), Qt::LeftButton);
    EXPECT_EQ(w.messages.texts().back(), QStringLiteral("改良幅 Ｂ が設定されていません。"));
    EXPECT_EQ(page.modes()->checkedId(), -1);

    // B 20 again and a layer registered through the dialog into the first free slot.
    ui::testing::TypeOver(page.bodyBox(2), QStringLiteral("20"));
    w.pw.layer_dialog = [&w](const dialogs::LayerDialogInput& in) {
        EXPECT_FALSE(in.edit);
        EXPECT_EQ(in.body_texts[3], QStringLiteral("-18.000"));
        geometry::StoreImprovedLayer(*w.d, in.slot, {"新層", -2, -2, 18, 17, 8}, {0, 0, 20, -18},
                                     {});
        return 1;
    };
    QTest::mouseClick(page.registerButton(), Qt::LeftButton);
    EXPECT_EQ(w.d->Blocks[1].BlockType, 7);
    EXPECT_EQ(w.d->Blocks[1].Outline.Name, "新層");

    // Store: the derived values; the wall tab under the wall type.
    page.store();
    EXPECT_EQ(w.d->BodyBottom, -18);
    EXPECT_EQ(w.d->LongWallDl, 16);  // layers from -2 down to -18, Ds 0
    w.d->ImprovementType = 1;
    page.enter();
    EXPECT_TRUE(page.widget()->isTabEnabled(1));
    page.widget()->setCurrentIndex(1);
    ui::testing::SaveScreenshot(&w.window, QStringLiteral("improved_body_page_wall_tab"));
}

}  // namespace
}  // namespace kostra::pages
