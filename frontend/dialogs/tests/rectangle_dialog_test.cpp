// The rectangular block dialog driven as a user drives it.
#include "frontend/dialogs/rectangle_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "dialog_driver.h"
#include "frontend/geometry/wall_blocks.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra::dialogs {
namespace {

using namespace testing;
using design::DesignData;
using ui::MessageAnswer;

struct RectangleDriver {
    std::unique_ptr<DesignData> d = fresh_design();
    ui::ScriptedMessagePresenter messages;
    std::unique_ptr<RectangleDialog> dialog;

    void open(bool edit, int slot) {
        dialog = std::make_unique<RectangleDialog>(*d, BlockDialogInput{edit, slot}, messages);
        ShowActive(dialog.get());
    }
    ui::NumberBox* box(int k) {
        return box_named(dialog.get(), QStringLiteral("txt_RA_%1").arg(k));
    }
    void type(int k, const QString& text) { TypeOver(box(k), text); }
    // Boxes 1 to 7 typed in order, then "終了".
    void enter(const std::vector<QString>& values) {
        for (std::size_t k = 0; k < values.size(); ++k) type(static_cast<int>(k) + 1, values[k]);
        click_button(dialog.get(), QStringLiteral("cmd_gm_0"));
    }
};

const std::vector<QString> kTyped = {"22.6", "22.6", "12.5", "4.5", "1.2", "2", "-3"};

TEST(RectangleDialog, NewBlockTypedAndStored) {
    RectangleDriver w;
    w.open(false, 3);
    EXPECT_EQ(w.dialog->windowTitle(), QStringLiteral("矩形形状ブロックの詳細設定"));
    EXPECT_EQ(w.dialog->size(), QSize(261, 385));  // 3915 x 5775 twips
    EXPECT_EQ(w.box(0)->text(), QString());
    for (int k = 1; k < 8; ++k) EXPECT_EQ(w.box(k)->text(), QStringLiteral("0.000")) << k;
    w.type(0, QStringLiteral("上部工"));
    for (std::size_t k = 0; k < kTyped.size(); ++k) w.type(static_cast<int>(k) + 1, kTyped[k]);
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("rectangle_dialog_new"));
    click_button(w.dialog.get(), QStringLiteral("cmd_gm_0"));
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(w.messages.boxes().empty());

    const auto& b = w.d->Blocks[3];
    EXPECT_EQ(b.BlockType, 1);
    EXPECT_EQ(b.Outline.Name, "上部工");
    EXPECT_EQ(b.Outline.SaturatedUnitWeight, 22.6);
    EXPECT_EQ(b.Outline.SubmergedUnitWeight, 12.5);
    // (2, -3) by 4.5 x 1.2: corners (2, -3), (2, -1.8), (6.5, -1.8), (6.5, -3); label at the
    // centre (2 + 2.25, -3 + 0.6).
    const double want[4][2] = {{2, -3}, {2, -1.8}, {6.5, -1.8}, {6.5, -3}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(b.Outline.OutlineX[10 + k], want[k][0]) << k;
        EXPECT_DOUBLE_EQ(b.Outline.OutlineY[10 + k], want[k][1]) << k;
    }
    EXPECT_DOUBLE_EQ(b.Outline.LabelX, 4.25);
    EXPECT_DOUBLE_EQ(b.Outline.LabelY, -2.4);
    EXPECT_EQ(w.d->BlockOrder[3], 3);
}

TEST(RectangleDialog, EditMovesLabelWithTheReferencePointOnly) {
    RectangleDriver w;
    geometry::StoreRectangleBlock(*w.d, 0, {"上部工", 22.6, 22.6, 12.5, 4.5, 1.2, 2, -3}, true);
    w.d->Blocks[0].Outline.CentroidX = 1;
    w.d->BlockOrder[0] = 5;
    w.open(true, 0);
    EXPECT_EQ(w.box(0)->text(), QStringLiteral("上部工"));
    EXPECT_EQ(w.box(4)->text(), QStringLiteral("4.500"));
    EXPECT_EQ(w.box(7)->text(), QStringLiteral("-3.000"));
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("rectangle_dialog_edit"));
    w.type(6, QStringLiteral("3"));
    w.type(7, QStringLiteral("-2.5"));
    click_button(w.dialog.get(), QStringLiteral("cmd_gm_0"));
    const auto& o = w.d->Blocks[0].Outline;
    EXPECT_DOUBLE_EQ(o.LabelX, 5.25);  // moved by (1, 0.5)
    EXPECT_DOUBLE_EQ(o.LabelY, -1.9);
    EXPECT_DOUBLE_EQ(o.CentroidX, 2);
    EXPECT_DOUBLE_EQ(o.CentroidY, -2.5);  // -3 since the new block's corner, then + 0.5
    EXPECT_EQ(w.d->BlockOrder[0], 5);

    w.open(true, 0);
    w.type(4, QStringLiteral("9"));
    click_button(w.dialog.get(), QStringLiteral("cmd_gm_0"));
    EXPECT_DOUBLE_EQ(o.LabelX, 5.25);
    EXPECT_DOUBLE_EQ(o.CentroidX, 2);
    EXPECT_DOUBLE_EQ(o.OutlineX[12], 12);  // 3 + 9
}

// The system's message, then the box as its refusals name it with the value it shows on a line
// of their own; the box becomes current.
TEST(RectangleDialog, RefusalsNameTheFirstWrongValueAndStoreNothing) {
    const QString items[5] = {"飽和重量", "湿潤重量", "有効重量", "横断方向", "高さ方向"};
    const QString boxes[5] = {"単位体積重量 飽和", "単位体積重量 湿潤", "単位体積重量 水中",
                              "ﾌﾞﾛｯｸ寸法 横断方向", "ﾌﾞﾛｯｸ寸法 高さ方向"};
    // What a run takes: a unit weight of a block in use, a size.
    const QString ranges[2] = {"0.001 以上 100 以下 (kN/m3)", "0 より大きく 100000 以下 (m)"};
    for (int k = 0; k < 5; ++k) {
        for (const QString& bad : {QStringLiteral("0"), QStringLiteral("-1"),
                                   QString::fromLatin1(k < 3 ? "101" : "100001")}) {
            RectangleDriver w;
            const DesignData before = *w.d;
            w.open(false, 0);
            w.messages.expect(MessageAnswer::Ok);
            std::vector<QString> values = kTyped;
            values[k] = bad;
            w.enter(values);
            expect_exclamation_boxes(w.messages,
                                     {items[k] +
                                      QStringLiteral("入力に誤りがあります。\n矩形形状ブロック"
                                                     "の詳細設定: ") +
                                      boxes[k] + QLatin1Char(' ') + bad + QStringLiteral(".000 (") +
                                      ranges[k / 3] + QLatin1Char(')')});
            EXPECT_TRUE(w.dialog->isVisible());
            EXPECT_TRUE(w.box(k + 1)->hasFocus()) << k;
            EXPECT_EQ(w.box(k + 1)->selectedText(), w.box(k + 1)->text()) << k;
            EXPECT_TRUE(*w.d == before) << k;
        }
    }
    RectangleDriver w;
    w.open(false, 0);
    w.messages.expect(MessageAnswer::Ok);
    w.enter({"22.6", "0", "12.5", "4.5", "-1", "2", "-3"});
    expect_exclamation_boxes(
        w.messages,
        {QStringLiteral("湿潤重量入力に誤りがあります。\n"
                        "矩形形状ブロックの詳細設定: 単位体積重量 湿潤 0.000 (0.001 以上 "
                        "100 以下 (kN/m3))")});
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("rectangle_dialog_refused"));
}

// Text that is not a number is not read as 0 (or as its leading digits): 終了 names the box,
// which keeps the focus, and nothing is stored.
TEST(RectangleDialog, TextThatIsNoNumberIsRefusedNamingTheBox) {
    // The dialog, then the captions left of the boxes.
    const QString items[3] = {"矩形形状ブロックの詳細設定: 単位体積重量 飽和",
                              "矩形形状ブロックの詳細設定: 単位体積重量 湿潤",
                              "矩形形状ブロックの詳細設定: 単位体積重量 水中"};
    for (int k = 0; k < 3; ++k) {
        for (const char* bad : {"abc", "2,5", "22.6.1"}) {
            RectangleDriver w;
            const DesignData before = *w.d;
            w.open(false, 0);
            w.messages.expect(MessageAnswer::Ok);
            std::vector<QString> values = kTyped;
            for (std::size_t j = 0; j < values.size(); ++j) {
                if (static_cast<int>(j) != k) w.type(static_cast<int>(j) + 1, values[j]);
            }
            w.type(k + 1, QString::fromUtf8(bad));  // the focus stays in the box
            click_button(w.dialog.get(), QStringLiteral("cmd_gm_0"));
            QApplication::processEvents();
            EXPECT_EQ(w.box(k + 1)->fieldName(), items[k]);
            expect_exclamation_boxes(
                w.messages, {ui::NotANumberMessage(items[k], QString::fromUtf8(bad),
                                                   QStringLiteral("0.001 以上 100 以下 (kN/m3)"))});
            EXPECT_TRUE(w.dialog->isVisible());
            EXPECT_TRUE(w.box(k + 1)->hasFocus()) << bad;
            EXPECT_TRUE(*w.d == before) << k << bad;
        }
    }
    // 取消 with such a text closes the dialog without a word.
    {
        RectangleDriver w;
        w.open(false, 0);
        w.type(1, QStringLiteral("2,5"));
        click_button(w.dialog.get(), QStringLiteral("cmd_gm_1"));
        QApplication::processEvents();
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_TRUE(w.messages.boxes().empty());
    }
    // A full-width number typed by an input method is the number.
    RectangleDriver w;
    w.open(false, 2);
    std::vector<QString> values = kTyped;
    values[0] = QStringLiteral("２２．６");
    values[6] = QStringLiteral("－３");
    w.enter(values);
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(w.messages.boxes().empty());
    EXPECT_EQ(w.d->Blocks[2].Outline.SaturatedUnitWeight, 22.6);
    EXPECT_EQ(w.d->Blocks[2].Outline.OriginY, -3);
}

TEST(RectangleDialog, CancelEscapeAndCloseLeaveTheSlotFree) {
    for (int way = 0; way < 3; ++way) {
        RectangleDriver w;
        const DesignData before = *w.d;
        w.open(false, 2);
        w.type(1, QStringLiteral("22"));
        // 取消 drops what was typed at once; Escape and the close box ask first (いいえ here).
        if (way != 0) w.messages.expect(MessageAnswer::No);
        if (way == 0) click_button(w.dialog.get(), QStringLiteral("cmd_gm_1"));
        if (way == 1) QTest::keyClick(w.box(1), Qt::Key_Escape);
        if (way == 2) w.dialog->close();
        EXPECT_EQ(w.messages.boxes().size(), way == 0 ? 0u : 1u);
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.dialog->result(), QDialog::Rejected);
        EXPECT_EQ(w.d->Blocks[2].BlockType, -1);
        EXPECT_TRUE(*w.d == before);
    }
}

// Typed values are not dropped by a stray Escape or the close box: both ask, as closing a
// changed project does. はい stores as 終了 does (a refused value is named and the dialog stays),
// いいえ drops, キャンセル stays as typed. A dialog left as it opened closes without a question.
TEST(RectangleDialog, EscapeAndCloseAskBeforeTypedValuesAreDropped) {
    std::vector<QString> no_height = kTyped;
    no_height[4] = QStringLiteral("0");
    const struct {
        const char* name;
        bool close_box;  // else Escape in the box typed last
        std::vector<QString> values;
        MessageAnswer answer;
        QString refusal;  // shown after はい
        bool visible;
        int result;
    } cases[] = {
        {"Escape, キャンセル", false, kTyped, MessageAnswer::Cancel, {}, true, QDialog::Rejected},
        {"Escape, いいえ", false, kTyped, MessageAnswer::No, {}, false, QDialog::Rejected},
        {"Escape, はい", false, kTyped, MessageAnswer::Yes, {}, false, QDialog::Accepted},
        {"close box, はい", true, kTyped, MessageAnswer::Yes, {}, false, QDialog::Accepted},
        {"close box, キャンセル", true, kTyped, MessageAnswer::Cancel, {}, true, QDialog::Rejected},
        {"Escape, はい with a height of 0", false, no_height, MessageAnswer::Yes,
         QStringLiteral("高さ方向入力に誤りがあります。\n矩形形状ブロックの詳細設定: ﾌﾞﾛｯｸ寸法 "
                        "高さ方向 0.000 (0 より大きく 100000 以下 (m))"),
         true, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectangleDriver w;
        w.open(false, 2);
        w.type(0, QStringLiteral("上部工"));
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            w.type(static_cast<int>(k) + 1, c.values[k]);
        }
        dismiss_expecting_question(w.dialog.get(), w.messages, c.close_box, c.answer, c.refusal,
                                   QStringLiteral("矩形形状ブロックの詳細設定"));
        if (HasFatalFailure()) return;
        EXPECT_EQ(w.dialog->isVisible(), c.visible);
        EXPECT_EQ(w.dialog->result(), c.result);
        const bool stored = c.result == QDialog::Accepted;
        EXPECT_EQ(w.d->Blocks[2].BlockType, stored ? 1 : -1);
        if (stored) {
            EXPECT_EQ(w.d->Blocks[2].Outline.Name, "上部工");
            EXPECT_EQ(w.d->Blocks[2].Outline.OriginY, -3);
        }
        if (c.visible) {
            // Still as typed.
            EXPECT_EQ(w.box(0)->text(), QStringLiteral("上部工"));
            EXPECT_EQ(w.box(6)->text(), QStringLiteral("2.000"));
            if (c.answer == MessageAnswer::Cancel && !c.close_box) {
                ui::testing::SaveScreenshot(w.dialog.get(),
                                            QStringLiteral("rectangle_dialog_escape"));
            }
        }
    }
    // Opened on a stored block, or new, and left as it was: no question.
    for (bool edit : {false, true}) {
        RectangleDriver w;
        geometry::StoreRectangleBlock(*w.d, 0, {"上部工", 22.6, 22.6, 12.5, 4.5, 1.2, 2, -3}, true);
        const DesignData before = *w.d;
        w.open(edit, edit ? 0 : 1);
        QTest::mouseClick(w.box(4), Qt::LeftButton);
        QTest::keyClick(w.box(4), Qt::Key_Escape);
        EXPECT_FALSE(w.dialog->isVisible()) << edit;
        EXPECT_TRUE(w.messages.boxes().empty()) << edit;
        EXPECT_TRUE(*w.d == before) << edit;
    }
}

// A number is taken whole, however many digits are typed, and shown as the box rounds it; what
// is stored is the number typed, every digit. Only the name stops at its length.
TEST(RectangleDialog, NumbersAreTakenWholeOnlyTheNameStopsAtItsLength) {
    const struct {
        int box;
        const char* typed;
        const char* shown;  // after the box is left
    } cases[] = {
        {1, "20.4567", "20.457"},    {3, "10.12345678", "10.123"},  {4, "12345.6789", "12345.679"},
        {6, "-123.456", "-123.456"}, {7, "-1234.567", "-1234.567"},
    };
    RectangleDriver w;
    geometry::StoreRectangleBlock(*w.d, 0, {"", 22.6, 22.6, 12.5, 4.5, 1.2, 0, 0}, true);
    w.open(true, 0);
    for (const auto& c : cases) {
        w.type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(w.box(c.box)->text(), QString::fromLatin1(c.typed)) << "typed whole";
    }
    w.type(0, QStringLiteral("12345678901234567890"));
    EXPECT_EQ(w.box(0)->text(), QStringLiteral("1234567890123456"));
    w.box(1)->setFocus();
    for (const auto& c : cases)
        EXPECT_EQ(w.box(c.box)->text(), QString::fromLatin1(c.shown)) << c.typed;
    click_button(w.dialog.get(), QStringLiteral("cmd_gm_0"));
    EXPECT_TRUE(w.messages.boxes().empty());
    const auto& o = w.d->Blocks[0].Outline;
    EXPECT_EQ(o.SaturatedUnitWeight, 20.4567);
    EXPECT_EQ(o.SubmergedUnitWeight, 10.12345678);
    EXPECT_EQ(o.OutlineX[0], 12345.6789);
    EXPECT_EQ(o.OriginX, -123.456);
    EXPECT_EQ(o.OriginY, -1234.567);
    EXPECT_EQ(o.Name, "1234567890123456");

    // More than a design file holds is refused by the box's name, nothing stored.
    RectangleDriver big;
    big.open(false, 1);
    big.messages.expect(MessageAnswer::Ok);
    big.type(6, QStringLiteral("-12345678901.5"));
    EXPECT_EQ(big.box(6)->text(), QStringLiteral("-12345678901.5"));
    big.box(7)->setFocus();
    ASSERT_EQ(big.messages.boxes().size(), 1u);
    EXPECT_TRUE(big.messages.texts()[0].contains(big.box(6)->fieldName()))
        << big.messages.texts()[0].toStdString();
    EXPECT_EQ(big.box(6)->text(), QStringLiteral("-12345678901.5")) << "kept, not cut";
    EXPECT_EQ(big.d->Blocks[1].BlockType, -1);
}

}  // namespace
}  // namespace kostra::dialogs
