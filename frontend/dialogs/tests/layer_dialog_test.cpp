// The improved-soil layer dialog driven as a user drives it: typing into its boxes, "終了" and
// "取消", the boxes it shows answered through the presenter.
#include "frontend/dialogs/layer_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "dialog_driver.h"
#include "frontend/data/design_files.h"
#include "frontend/data/number_text.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/qt_printers.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "workcommon/block_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::dialogs {
namespace {

using namespace testing;

using design::DesignData;
using ui::MessageAnswer;
using ui::NumberBox;

const QString kInputError = QStringLiteral("入力に誤りがあります。");
// The refusal names the box and the value it shows on a line of their own.
QString input_error(const char* box_and_value) {
    return kInputError + QLatin1Char('\n') + QString::fromUtf8(box_and_value);
}
const QString kUpperLimit = QStringLiteral("上限値に誤りがあります。");
const QString kCounterClockwise =
    QStringLiteral("入力順が左回りになっています。\n右回りに変換します。");

// The improved-body page: reference point (5, 0), B 20, Dh -25.
const std::array<QString, 4> kPage = {QStringLiteral("5.000"), QStringLiteral("0.000"),
                                      QStringLiteral("20.000"), QStringLiteral("-25.000")};

// A layer stored as the dialog stores it, for the stack a test starts from.
void put_layer(DesignData& d, int slot, double sea, double harbour,
               const geometry::ImprovedBodyFrame& f = {5, 0, 20, -25}) {
    geometry::StoreImprovedLayer(d, slot, {"既設", sea, harbour, 18, 17, 8}, f, {});
}

struct DialogDriver {
    std::unique_ptr<DesignData> d = fresh_design();
    ui::ScriptedMessagePresenter messages;
    std::unique_ptr<LayerDialog> dialog;

    void open(bool edit, int slot, const std::array<QString, 4>& page = kPage) {
        dialog = std::make_unique<LayerDialog>(*d, LayerDialogInput{edit, slot, page}, messages);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    NumberBox* box(int index) const {
        auto* b = dialog->findChild<NumberBox*>(QStringLiteral("txt_gm_%1").arg(index));
        EXPECT_NE(b, nullptr) << index;
        return b;
    }
    QString text(int index) const { return box(index)->text(); }
    // Selects the box's text, by a click when it has no focus yet, and types over it; false
    // when the box left refused its text and kept the focus.
    bool type(int index, const QString& text) {
        NumberBox* b = box(index);
        if (b->hasFocus()) {
            QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
            QApplication::processEvents();
            if (!b->hasFocus()) return false;
        }
        // Nothing typed over the selection: the box emptied.
        if (text.isEmpty()) {
            QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(b, Qt::Key_Delete);
        }
        TypeKeys(b, text);
        return true;
    }
    void click(const char* name) {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Name, upper limits and weights typed in, then "終了".
    void enter(const QString& name, const QString& sea, const QString& harbour,
               const QString& saturated = QStringLiteral("18"),
               const QString& wet = QStringLiteral("17"),
               const QString& submerged = QStringLiteral("8")) {
        if (type(9, name) && type(0, sea) && type(1, harbour) && type(4, saturated) &&
            type(5, wet) && type(6, submerged)) {
            click("cmd_gm_0");
        }
    }
};

TEST(LayerDialog, NewLayerOpensWithZerosAndThePagesLowerLimit) {
    DialogDriver w;
    const std::array<QString, 4> page = {kPage[0], kPage[1], kPage[2], QStringLiteral("-25.5")};
    w.open(false, 0, page);
    EXPECT_EQ(w.dialog->windowTitle(), QStringLiteral("改良土層"));
    EXPECT_EQ(w.dialog->size(), QSize(340, 333));  // 5100 x 4995 twips
    EXPECT_EQ(w.text(9), QString());
    for (int k : {0, 1, 4, 5, 6}) EXPECT_EQ(w.text(k), QStringLiteral("0.000")) << k;
    for (int k : {2, 3}) {
        EXPECT_EQ(w.text(k), QStringLiteral("-25.500")) << k;  // the page's value, shown
        EXPECT_EQ(w.box(k)->value(), -25.5) << k;
        EXPECT_TRUE(w.box(k)->isReadOnly());
        EXPECT_EQ(w.box(k)->palette().color(QPalette::Base),
                  w.box(k)->palette().color(QPalette::Button));
    }
    EXPECT_EQ(w.box(0)->geometry(), QRect(152, 72, 60, 19));   // 2280, 1080 twips
    EXPECT_EQ(w.box(6)->geometry(), QRect(216, 184, 60, 19));  // 3240, 2760 twips

    // The name: ten characters at most, kept as typed when the focus leaves it.
    w.type(9, QStringLiteral("改良土 上層 abcd"));
    EXPECT_EQ(w.text(9), QStringLiteral("改良土 上層 abc"));
    QTest::keyClick(w.box(9), Qt::Key_Tab);
    EXPECT_TRUE(w.box(0)->hasFocus());
    EXPECT_EQ(w.box(0)->selectedText(), QStringLiteral("0.000"));
    EXPECT_EQ(w.text(9), QStringLiteral("改良土 上層 abc"));
    TypeKeys(w.box(0), QStringLiteral("12.3456"));
    QTest::keyClick(w.box(0), Qt::Key_Tab);
    EXPECT_EQ(w.text(0), QStringLiteral("12.346"));
    // A number is taken whole, longer than the name may be, and rounded as the box shows it.
    TypeKeys(w.box(1), QStringLiteral("-12345.67891"));
    EXPECT_EQ(w.text(1), QStringLiteral("-12345.67891"));
    QTest::keyClick(w.box(1), Qt::Key_Tab);
    EXPECT_EQ(w.text(1), QStringLiteral("-12345.679"));
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("layer_dialog_new"));
}

TEST(LayerDialog, RefusalsLeaveTheDesignAndTheDialogAsTheyWere) {
    const QString width = QStringLiteral("改良幅 Ｂ が設定されていません。");
    struct Case {
        const char* what;
        int slot;  // slot 1 holds a level layer at -10; 2 is free
        bool edit;
        QString page_width, sea, harbour, saturated, wet, submerged;
        QString message;  // empty: stored
    } cases[] = {
        {"saturated 0", 2, false, "20", "-12", "-12", "0", "17", "8",
         input_error("改良土層: 単位体積重量（kN/m3） 飽和 0.000 (0.001 以上 100 以下 (kN/m3))")},
        // An emptied box is read as 0, but no 0 was typed: the box is said to be empty.
        {"saturated emptied", 2, false, "20", "-12", "-12", "", "17", "8",
         input_error("改良土層: 単位体積重量（kN/m3） 飽和 空欄 (0.001 以上 100 以下 (kN/m3))")},
        // Beyond what a run takes: refused here, as typed, not first by 実行.
        {"saturated 123456.789", 2, false, "20", "-12", "-12", "123456.789", "17", "8",
         input_error(
             "改良土層: 単位体積重量（kN/m3） 飽和 123456.789 (0.001 以上 100 以下 (kN/m3))")},
        {"wet without a number", 2, false, "20", "-12", "-12", "18", "abc", "8",
         ui::NotANumberMessage(QStringLiteral("改良土層: 湿潤"), QStringLiteral("abc"),
                               QStringLiteral("0.001 以上 100 以下 (kN/m3)"))},
        {"wet with a decimal comma", 2, false, "20", "-12", "-12", "18", "17,5", "8",
         ui::NotANumberMessage(QStringLiteral("改良土層: 湿潤"), QStringLiteral("17,5"),
                               QStringLiteral("0.001 以上 100 以下 (kN/m3)"))},
        {"submerged negative", 2, false, "20", "-12", "-12", "18", "17", "-1",
         input_error("改良土層: 水中 -1.000 (0.001 以上 100 以下 (kN/m3))")},
        {"submerged 0.0004", 2, false, "20", "-12", "-12", "18", "17", "0.0004",
         input_error("改良土層: 水中 0.0004 (0.001 以上 100 以下 (kN/m3))")},
        {"sea side under Dh", 2, false, "20", "-25.001", "-12", "18", "17", "8",
         input_error("改良土層: 改良土層上限 Y 港外側 -25.001（下限 -25.000 より下です）")},
        {"harbour side under Dh", 2, false, "20", "-12", "-25.001", "18", "17", "8",
         input_error("改良土層: 改良土層上限 Y 港内側 -25.001（下限 -25.000 より下です）")},
        {"sea side above the layer above", 2, false, "20", "-9.999", "-10", "18", "17", "8",
         kUpperLimit},
        {"harbour side above the layer above", 2, false, "20", "-10", "-9.999", "18", "17", "8",
         kUpperLimit},
        {"edit with width 0", 1, true, "0", "-10", "-10", "18", "17", "8", width},
        {"edit with a width without a number", 1, true, "abc", "-10", "-10", "18", "17", "8",
         width},
        {"edit with a negative width", 1, true, "-20", "-10", "-10", "18", "17", "8", width},
        {"limits equal to the layer above and to Dh", 2, false, "20", "-10", "-25", "18", "17", "8",
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogDriver w;
        put_layer(*w.d, 1, -10, -10);
        const DesignData before = *w.d;
        w.open(c.edit, c.slot, {kPage[0], kPage[1], c.page_width, kPage[3]});
        if (!c.message.isEmpty()) w.messages.expect(MessageAnswer::Ok);
        w.enter(QStringLiteral("改良土"), c.sea, c.harbour, c.saturated, c.wet, c.submerged);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(w.messages.texts().empty());
            EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
            EXPECT_EQ(w.d->Blocks[2].BlockType, 6);
            continue;
        }
        expect_exclamation_boxes(w.messages, {c.message});
        EXPECT_TRUE(*w.d == before);
        EXPECT_TRUE(w.dialog->isVisible());
        EXPECT_EQ(w.text(4),
                  c.saturated.isEmpty()
                      ? QString()
                      : QString::fromStdString(design::format_number(
                            design::leading_number(c.saturated.toStdString()), "###0.000")));
        EXPECT_EQ(w.box(4)->value(), design::leading_number(c.saturated.toStdString()));
        EXPECT_EQ(w.text(9), QStringLiteral("改良土"));
    }
}

// The lower limits are shown, not typed: Tab passes them by, so every value typed by Tab lands
// in the box the user sees next.
TEST(LayerDialog, TabPassesTheLowerLimitsBy) {
    DialogDriver w;
    w.open(false, 0);
    w.type(9, QStringLiteral("改良土"));
    QTest::keyClick(w.box(9), Qt::Key_Tab);
    ASSERT_TRUE(w.box(0)->hasFocus());
    for (const char* value : {"-2", "-2", "20", "18", "10"}) {
        TypeKeys(QApplication::focusWidget(), QString::fromLatin1(value));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(w.text(LayerDialog::Saturated), QStringLiteral("20.000"));
    EXPECT_EQ(w.text(LayerDialog::Wet), QStringLiteral("18.000"));
    EXPECT_EQ(w.text(LayerDialog::Submerged), QStringLiteral("10.000"));
    EXPECT_EQ(w.text(LayerDialog::LowerSea), QStringLiteral("-25.000"));
    w.click("cmd_gm_0");
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(w.d->Blocks[0].Outline.SaturatedUnitWeight, 20);
    EXPECT_EQ(w.d->Blocks[0].Outline.WetUnitWeight, 18);
    EXPECT_EQ(w.d->Blocks[0].Outline.SubmergedUnitWeight, 10);
    // A click still selects a lower limit, to be read or copied.
    QTest::mouseClick(w.box(LayerDialog::LowerSea), Qt::LeftButton);
    EXPECT_TRUE(w.messages.boxes().empty());
}

TEST(LayerDialog, CancelLeavesTheSlotFree) {
    // "取消", Escape and the window's close button.
    for (int way = 0; way < 3; ++way) {
        DialogDriver w;
        put_layer(*w.d, 0, -10, -10);
        const DesignData before = *w.d;
        w.open(false, 1);
        w.type(0, QStringLiteral("-12"));
        // 取消 drops what was typed at once; Escape and the close box ask first (いいえ here).
        if (way != 0) w.messages.expect(MessageAnswer::No);
        if (way == 0) w.click("cmd_gm_1");
        if (way == 1) QTest::keyClick(w.box(0), Qt::Key_Escape);
        if (way == 2) w.dialog->close();
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.dialog->result(), QDialog::Rejected);
        EXPECT_EQ(w.d->Blocks[1].BlockType, -1);
        EXPECT_TRUE(*w.d == before);
        EXPECT_EQ(w.messages.texts().size(), way == 0 ? 0u : 1u);
    }
}

// Typed values are not dropped by a stray Escape or the close box: both ask, as closing a
// changed project does. はい stores as 終了 does (a refusal is shown and the dialog stays), いいえ
// drops, キャンセル stays as typed. A dialog left as it opened closes without a question.
TEST(LayerDialog, EscapeAndCloseAskBeforeTypedValuesAreDropped) {
    const struct {
        const char* name;
        bool edit;       // the layer of slot 0 (-10), else a new one in slot 1
        bool close_box;  // else Escape in the box typed last
        QString saturated;
        MessageAnswer answer;
        QString refusal;  // shown after はい
        bool visible;
        int result;
    } cases[] = {
        {"new, Escape, キャンセル",
         false,
         false,
         "19",
         MessageAnswer::Cancel,
         {},
         true,
         QDialog::Rejected},
        {"new, Escape, いいえ",
         false,
         false,
         "19",
         MessageAnswer::No,
         {},
         false,
         QDialog::Rejected},
        {"new, Escape, はい", false, false, "19", MessageAnswer::Yes, {}, false, QDialog::Accepted},
        {"new, close box, はい",
         false,
         true,
         "19",
         MessageAnswer::Yes,
         {},
         false,
         QDialog::Accepted},
        {"new, Escape, はい with a saturated weight of 0", false, false, "0", MessageAnswer::Yes,
         input_error("改良土層: 単位体積重量（kN/m3） 飽和 0.000 (0.001 以上 100 以下 (kN/m3))"),
         true, QDialog::Rejected},
        {"edit, close box, キャンセル",
         true,
         true,
         "19",
         MessageAnswer::Cancel,
         {},
         true,
         QDialog::Rejected},
        {"edit, Escape, はい", true, false, "19", MessageAnswer::Yes, {}, false, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogDriver w;
        put_layer(*w.d, 0, -10, -10);
        const DesignData before = *w.d;
        const int slot = c.edit ? 0 : 1;
        w.open(c.edit, slot);
        if (!c.edit) {
            ASSERT_TRUE(w.type(9, QStringLiteral("下層")));
            ASSERT_TRUE(w.type(0, QStringLiteral("-12")));
            ASSERT_TRUE(w.type(1, QStringLiteral("-12")));
            ASSERT_TRUE(w.type(5, QStringLiteral("17")));
            ASSERT_TRUE(w.type(6, QStringLiteral("8")));
        }
        ASSERT_TRUE(w.type(4, c.saturated));
        dismiss_expecting_question(w.dialog.get(), w.messages, c.close_box, c.answer, c.refusal,
                                   QStringLiteral("改良土層"));
        if (HasFatalFailure()) return;
        EXPECT_EQ(w.dialog->isVisible(), c.visible);
        EXPECT_EQ(w.dialog->result(), c.result);
        if (c.result == QDialog::Accepted) {
            EXPECT_EQ(w.d->Blocks[slot].BlockType, 7);
            EXPECT_EQ(w.d->Blocks[slot].Outline.SaturatedUnitWeight, 19);
        } else {
            EXPECT_TRUE(*w.d == before);
        }
        if (c.visible) {
            // Still as typed; taken as the box takes it when はい stored it, as the refusal
            // shows it.
            EXPECT_EQ(w.text(4), c.refusal.isEmpty() ? c.saturated : QStringLiteral("0.000"));
            if (c.edit) ui::testing::SaveScreenshot(w.dialog.get(), "layer_dialog_close_box");
        }
    }
    // Opened new or on a stored layer and left as it was: no question.
    for (bool edit : {false, true}) {
        DialogDriver w;
        put_layer(*w.d, 0, -10, -10);
        const DesignData before = *w.d;
        w.open(edit, edit ? 0 : 1);
        QTest::mouseClick(w.box(4), Qt::LeftButton);
        QTest::keyClick(w.box(4), Qt::Key_Escape);
        EXPECT_FALSE(w.dialog->isVisible()) << edit;
        EXPECT_TRUE(w.messages.boxes().empty()) << edit;
        EXPECT_TRUE(*w.d == before) << edit;
    }
    // Enter on the focused 終了 presses it.
    DialogDriver w;
    w.open(false, 0);
    ASSERT_TRUE(w.type(4, QStringLiteral("18")));
    ASSERT_TRUE(w.type(5, QStringLiteral("17")));
    ASSERT_TRUE(w.type(6, QStringLiteral("8")));
    QTest::keyClick(w.box(6), Qt::Key_Tab);
    auto* ok = w.dialog->findChild<QPushButton*>(QStringLiteral("cmd_gm_0"));
    ASSERT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
}

TEST(LayerDialog, EditShowsTheStoredLayer) {
    // Reference Y -2: the sloped layer's elevations lie 2 m below its stored vertices.
    const geometry::ImprovedBodyFrame f{5, -2, 20, -25};
    const std::array<QString, 4> page = {kPage[0], QStringLiteral("-2.000"), kPage[2], kPage[3]};
    DialogDriver w;
    put_layer(*w.d, 0, -10, -12, f);
    put_layer(*w.d, 1, -15, -15, f);
    w.d->Blocks[0].Outline.Name = "改良土上層 東側延長部";  // longer than a name can be typed
    w.d->Blocks[0].Outline.WetUnitWeight = 17.25;
    ASSERT_EQ(w.d->Blocks[0].BlockType, 6);
    ASSERT_EQ(w.d->Blocks[1].BlockType, 7);
    struct Case {
        int slot;
        QString name;
        std::array<const char*, 7> boxes;
    } cases[] = {
        {0,
         QStringLiteral("改良土上層 東側延長部"),
         {"-10.000", "-12.000", "-15.000", "-15.000", "18.000", "17.250", "8.000"}},
        {1,
         QStringLiteral("既設"),
         {"-15.000", "-15.000", "-25.000", "-25.000", "18.000", "17.000", "8.000"}},
    };
    for (const Case& c : cases) {
        w.open(true, c.slot, page);
        EXPECT_EQ(w.text(9), c.name);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(w.text(k), c.boxes[k]) << c.slot << ", " << k;
        if (c.slot == 0)
            ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("layer_dialog_edit"));
    }

    // The upper layer raised on the harbour side: stored relative to the reference Y again.
    w.open(true, 0, page);
    w.type(1, QStringLiteral("-11"));
    w.click("cmd_gm_0");
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(geometry::ReadLayerCorners(w.d->Blocks[0]),
              (geometry::LayerCorners{-10, -11, -15, -15}));
    EXPECT_EQ(w.d->Blocks[0].Outline.OriginY, -2);
    EXPECT_EQ(w.d->Blocks[0].Outline.OutlineY[1], -9);
    EXPECT_EQ(w.d->Blocks[0].Outline.Name, "改良土上層 東側延長部");
    EXPECT_EQ(w.d->Blocks[1].Outline.OriginY, -25);
}

TEST(LayerDialog, NewLayerAboveADeeperOneEndsOnIt) {
    DialogDriver w;
    put_layer(*w.d, 1, -10, -10);  // slot 0 free
    w.d->BlockOrder[1] = 4;
    DesignData before = *w.d;
    w.open(false, 0);
    EXPECT_EQ(w.text(2), QStringLiteral("-10.000"));
    EXPECT_EQ(w.text(3), QStringLiteral("-10.000"));

    // Typed below the top of the layer under it: it would be rebuilt upside down.
    w.messages.expect(MessageAnswer::Ok);
    w.enter(QStringLiteral("上層"), QStringLiteral("-13"), QStringLiteral("-13"));
    expect_exclamation_boxes(
        w.messages,
        {input_error("改良土層: 改良土層上限 Y 港外側 -13.000（下限 -10.000 より下です）")});
    EXPECT_EQ(QApplication::focusWidget(), w.box(LayerDialog::UpperSea));
    EXPECT_TRUE(*w.d == before);

    // Above it: a level layer from -8 down to -10 (height 2, standing on -10).
    w.messages.clear();
    w.type(0, QStringLiteral("-8"));
    w.type(1, QStringLiteral("-8"));
    w.click("cmd_gm_0");
    EXPECT_TRUE(w.messages.texts().empty());
    const auto& o = w.d->Blocks[0].Outline;
    EXPECT_EQ(w.d->Blocks[0].BlockType, 7);
    EXPECT_EQ(o.OriginY, -10);
    EXPECT_EQ(o.OutlineY[0], 2);
    EXPECT_EQ(w.d->BlockOrder[0], 0);
    EXPECT_EQ(w.d->BlockOrder[1], 4);  // only the edited slot is renumbered
    EXPECT_EQ(w.d->Blocks[1].Outline.OutlineY[0], 15);
}

TEST(LayerDialog, LayerOfNoThicknessIsStoredWithTheDirectionNotices) {
    DialogDriver w;
    put_layer(*w.d, 0, -10, -10);
    w.open(false, 1);
    // Corners (0, -25), (20, -25), (20, -25), (0, -25): at the lowest corner the next one lies
    // at pi/2 and so does the previous distinct one, equal angles reading counter-clockwise; once
    // when the layer is stored, once in the re-cut.
    w.messages.expect(MessageAnswer::Ok);
    w.messages.expect(MessageAnswer::Ok);
    w.enter(QStringLiteral("薄層"), QStringLiteral("-25"), QStringLiteral("-25"));
    expect_exclamation_boxes(w.messages, {kCounterClockwise, kCounterClockwise});
    const auto notice = ui::make_message_box(w.messages.boxes().front());
    ui::testing::SaveScreenshot(notice.get(), QStringLiteral("layer_dialog_notice"));
    const auto& b = w.d->Blocks[1];
    EXPECT_EQ(b.BlockType, 7);
    EXPECT_EQ(b.Outline.OriginY, -25);
    EXPECT_EQ(b.Outline.OutlineX[0], 20);
    EXPECT_EQ(b.Outline.OutlineY[0], 0);
    EXPECT_EQ(w.d->Blocks[0].Outline.OutlineY[0], 15);  // the layer above still reaches Dh
}

// The three layers of the hand-worked stack typed in, written as the calculation pair and read
// back by the console programs' reader.
TEST(LayerDialog, StackEnteredLayerByLayerReachesTheCalculationAsWorkedByHand) {
    DialogDriver w;
    struct Entry {
        int slot;
        const char* sea;
        const char* harbour;
    } entries[] = {{2, "-10", "-10"}, {5, "-18", "-16"}, {3, "-14", "-13"}};
    for (const Entry& e : entries) {
        w.open(false, e.slot);
        w.enter(QStringLiteral("層%1").arg(e.slot), QString::fromLatin1(e.sea),
                QString::fromLatin1(e.harbour));
        ASSERT_EQ(w.dialog->result(), QDialog::Accepted) << e.slot;
    }
    EXPECT_TRUE(w.messages.texts().empty());

    kostra::testing::TempFolder dir;
    w.d->WorkDir = dir.path().string();
    ASSERT_TRUE(design::WriteDesignFiles(*w.d, "CAL", 1).ok());
    kostra::BlockInput blocks;
    const auto r = kostra::testing::run_in(dir.path(), [&](kostra::WorkContext& ctx) {
        kostra::read_block_file(ctx);
        blocks = ctx.blocks;
    });
    ASSERT_EQ(r.exit_code, 0) << r.boxes;

    // Reference X 5, B 20: each layer ends on the upper limits of the next deeper one, the
    // deepest on Dh -25.
    struct Layer {
        int slot;
        double top_sea, top_harbour, bottom_harbour, bottom_sea;
    } layers[] = {{2, -10, -10, -13, -14}, {3, -14, -13, -16, -18}, {5, -18, -16, -25, -25}};
    double total = 0;
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.slot);
        const kostra::InputBlock& b = blocks.InputBlocks[l.slot];
        ASSERT_EQ(b.BlockType, 6);
        ASSERT_EQ(b.PointCount, 4);
        const double want_x[] = {5, 25, 25, 5};
        const double want_y[] = {l.top_sea, l.top_harbour, l.bottom_harbour, l.bottom_sea};
        double x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = b.OriginX + b.OutlineX[k];
            y[k] = b.OriginY + b.OutlineY[k];
            EXPECT_EQ(x[k], want_x[k]) << k;
            EXPECT_EQ(y[k], want_y[k]) << k;
        }
        // Clockwise, so the shoelace sum is negative.
        double twice = 0;
        for (int k = 0; k < 4; ++k) twice += x[k] * y[(k + 1) % 4] - x[(k + 1) % 4] * y[k];
        total += -twice / 2;
        EXPECT_EQ(b.Name, std::string("\x91\x77") + std::to_string(l.slot));  // 層 in CP932
    }
    // 70 + 70 + 160 = 20 x (-10 - -25).
    EXPECT_DOUBLE_EQ(total, 20.0 * 15.0);
    // No overlap: each layer's bottom is the next one's top, on both sides.
    for (int k = 0; k + 1 < 3; ++k) {
        EXPECT_EQ(layers[k].bottom_sea, layers[k + 1].top_sea);
        EXPECT_EQ(layers[k].bottom_harbour, layers[k + 1].top_harbour);
    }
}

}  // namespace
}  // namespace kostra::dialogs
