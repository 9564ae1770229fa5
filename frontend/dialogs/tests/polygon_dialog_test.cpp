// The polygon block dialog with its vertex grid and preview, driven as a user drives it: boxes
// and grid cells typed, cells cleared with Delete, "終了" and "取消".
#include "frontend/dialogs/polygon_dialog.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <filesystem>

#include "dialog_driver.h"
#include "frontend/data/design_files.h"
#include "frontend/dialogs/vertex_grid.h"
#include "frontend/geometry/vertex_order.h"
#include "frontend/geometry/wall_blocks.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra::dialogs {
namespace {

using namespace testing;
using design::DesignData;
using design::kUnsetPoint;
using geometry::PointXY;
using ui::MessageAnswer;

const QString kInputError = QStringLiteral("入力に誤りがあります。");
// What a vertex takes, as its cell's refusal says.
const QString kVertexRange = QStringLiteral("-100000 以上 100000 以下 (m)");
const QString kCounterClockwise =
    QStringLiteral("入力順が左回りになっています。\n右回りに変換します。");

struct PolygonDriver {
    std::unique_ptr<DesignData> d = fresh_design();
    std::vector<PointXY> work;  // the view state's working list
    ui::ScriptedMessagePresenter messages;
    std::unique_ptr<PolygonDialog> dialog;

    void open(bool edit, int slot) {
        dialog = std::make_unique<PolygonDialog>(*d, work, BlockDialogInput{edit, slot}, messages);
        ShowActive(dialog.get());
    }
    ui::NumberBox* box(int k) {
        return box_named(dialog.get(), QStringLiteral("txt_NB_%1").arg(k));
    }
    VertexGrid* grid() { return dialog->findChild<VertexGrid*>(QStringLiteral("Oflg_NB")); }
    QString cell(int row, int column) {
        auto* it = grid()->item(row, column);
        return it ? it->text() : QString();
    }
    void click_cell(int row, int column) {
        VertexGrid* g = grid();
        g->scrollToItem(g->item(row, column));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualItemRect(g->item(row, column)).center());
    }
    // Types into a cell; Enter ends the edit unless `open_edit`.
    void type_cell(int row, int column, const QString& text, bool open_edit = false) {
        click_cell(row, column);
        TypeKeys(grid(), text);
        if (!open_edit) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void type_vertices(const std::vector<std::pair<QString, QString>>& rows) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            type_cell(static_cast<int>(r), 1, rows[r].first);
            type_cell(static_cast<int>(r), 2, rows[r].second);
        }
    }
    void type_block(const QString& x = "10", const QString& y = "-5") {
        TypeOver(box(0), QStringLiteral("基礎"));
        TypeOver(box(1), QStringLiteral("20"));
        TypeOver(box(2), QStringLiteral("18"));
        TypeOver(box(3), QStringLiteral("10"));
        TypeOver(box(4), x);
        TypeOver(box(5), y);
    }
    void finish() { click_button(dialog.get(), QStringLiteral("cmd_NB_0")); }

    // Keys to whatever has the focus: "Tab", "BackTab" (Shift+Tab), "Enter", "Up", "Down",
    // "Left", "Right" or a text typed.
    static void press(const QStringList& keys) {
        static const std::pair<const char*, Qt::Key> named[] = {
            {"Tab", Qt::Key_Tab},    {"BackTab", Qt::Key_Backtab}, {"Enter", Qt::Key_Return},
            {"Up", Qt::Key_Up},      {"Down", Qt::Key_Down},       {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right}};
        for (const QString& k : keys) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            const auto* n = std::find_if(std::begin(named), std::end(named), [&](const auto& e) {
                return k == QLatin1String(e.first);
            });
            if (n == std::end(named)) {
                TypeKeys(target, k);
            } else {
                QTest::keyClick(target, n->second,
                                n->second == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            }
        }
    }
};

std::vector<std::pair<double, double>> pairs(const std::vector<PointXY>& points) {
    std::vector<std::pair<double, double>> out;
    for (const PointXY& p : points) out.emplace_back(p.X, p.Y);
    return out;
}

// The keys typing the vertices one value after the other, each followed by `key`.
QStringList typed_values(const std::vector<PointXY>& vertices, const QString& key) {
    QStringList keys;
    for (const PointXY& p : vertices) {
        keys << QString::number(p.X) << key << QString::number(p.Y) << key;
    }
    return keys;
}

void expect_vertices(const design::OutlineSection& o, const std::vector<PointXY>& want) {
    ASSERT_EQ(o.PointCount, static_cast<int>(want.size()));
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(o.OutlineX[k], want[k].X) << k;
        EXPECT_EQ(o.OutlineY[k], want[k].Y) << k;
    }
    for (std::size_t k = want.size(); k < 118; ++k) {
        EXPECT_EQ(o.OutlineX[k], kUnsetPoint) << k;
        EXPECT_EQ(o.OutlineY[k], kUnsetPoint) << k;
    }
}

TEST(PolygonDialog, NewBlockOpensWithOneVertexAndRefusesIt) {
    PolygonDriver w;
    const DesignData before = *w.d;
    w.open(false, 2);
    EXPECT_EQ(w.dialog->windowTitle(), QStringLiteral("任意形状ブロックの詳細設定"));
    EXPECT_EQ(w.box(0)->text(), QString());
    for (int k = 1; k < 6; ++k) EXPECT_EQ(w.box(k)->text(), QStringLiteral("0.000")) << k;
    VertexGrid* g = w.grid();
    EXPECT_EQ(g->width(), 217);
    EXPECT_EQ(g->columnWidth(0), 33);
    EXPECT_EQ(g->columnWidth(1), 80);
    EXPECT_EQ(g->columnWidth(2), 80);
    EXPECT_EQ(g->rowCount(), 100);
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
    EXPECT_EQ(w.cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(w.cell(0, 1), QStringLiteral("0.000"));
    EXPECT_EQ(w.cell(0, 2), QStringLiteral("0.000"));
    EXPECT_EQ(w.cell(1, 0), QString());
    EXPECT_FALSE(g->item(0, 0)->flags() & Qt::ItemIsEditable);
    auto* picture = w.dialog->findChild<QWidget*>(QStringLiteral("pic_NB"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(384, 344));  // 5760 x 5160 twips
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_new"));
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    // The first weight of 0 is named with the box, which is made current.
    expect_exclamation_boxes(w.messages, {kInputError + QLatin1Char('\n') + w.box(1)->fieldName() +
                                          QStringLiteral(" 0.000 (0.001 以上 100 以下 (kN/m3))")});
    EXPECT_EQ(QApplication::focusWidget(), w.box(1));
    EXPECT_TRUE(w.dialog->isVisible());
    EXPECT_TRUE(*w.d == before);
}

TEST(PolygonDialog, TrapezoidTypedIntoTheGridIsStoredAsTyped) {
    PolygonDriver w;
    w.open(false, 1);
    w.type_block();
    w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}, {"4", "0"}});
    EXPECT_EQ(w.cell(3, 0), QStringLiteral("4"));  // numbered once it holds an entry
    ASSERT_EQ(w.work.size(), 4u);
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_trapezoid"));
    w.finish();
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(w.messages.boxes().empty());
    const auto& b = w.d->Blocks[1];
    EXPECT_EQ(b.BlockType, 0);
    EXPECT_EQ(b.Outline.Name, "基礎");
    EXPECT_EQ(b.Outline.SaturatedUnitWeight, 20);
    EXPECT_EQ(b.Outline.OriginX, 10);
    EXPECT_EQ(b.Outline.OriginY, -5);
    expect_vertices(b.Outline, {{0, 0}, {0, 2}, {3, 2}, {4, 0}});
    // Label at the mean of the vertices (1.75, 1) from the origin (10, -5).
    EXPECT_DOUBLE_EQ(b.Outline.LabelX, 11.75);
    EXPECT_DOUBLE_EQ(b.Outline.LabelY, -4);
    EXPECT_EQ(w.d->BlockOrder[1], 1);
}

TEST(PolygonDialog, CounterClockwiseListsAreReversedAfterTheNotice) {
    struct Case {
        std::vector<std::pair<QString, QString>> typed;
        std::vector<PointXY> stored;
    } cases[] = {
        {{{"0", "0"}, {"4", "0"}, {"3", "2"}, {"0", "2"}}, {{0, 0}, {0, 2}, {3, 2}, {4, 0}}},
        {{{"0", "0"}, {"1", "0"}, {"0", "1"}}, {{0, 0}, {0, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        PolygonDriver w;
        w.open(false, 0);
        w.type_block();
        w.type_vertices(c.typed);
        w.messages.expect(MessageAnswer::Ok);
        w.finish();
        expect_exclamation_boxes(w.messages, {kCounterClockwise});
        EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
        expect_vertices(w.d->Blocks[0].Outline, c.stored);
    }
}

TEST(PolygonDialog, EditedBlockKeepsItsLabelWhenVerticesMove) {
    PolygonDriver w;
    geometry::StorePolygonBlock(*w.d, 0, {"基礎", 20, 18, 10, 10, -5},
                                {{0, 0}, {0, 2}, {3, 2}, {4, 0}}, true, {});
    w.open(true, 0);
    EXPECT_EQ(w.box(4)->text(), QStringLiteral("10.000"));
    EXPECT_EQ(w.cell(3, 1), QStringLiteral("4.000"));
    w.type_cell(3, 1, QStringLiteral("8"));
    w.type_cell(2, 1, QStringLiteral("6"));
    w.finish();
    const auto& o = w.d->Blocks[0].Outline;
    expect_vertices(o, {{0, 0}, {0, 2}, {6, 2}, {8, 0}});
    EXPECT_DOUBLE_EQ(o.LabelX, 11.75);
    EXPECT_DOUBLE_EQ(o.LabelY, -4);
}

TEST(PolygonDialog, CrossingFlatAndShortListsAreRefused) {
    using Rows = std::vector<std::pair<QString, QString>>;
    // The refusal says on a line of its own what is wrong, naming edges by the rows they start at.
    const std::pair<Rows, const char*> refused[] = {
        {{{"0", "0"}, {"2", "2"}, {"2", "0"}, {"0", "2"}},  // bow-tie
         "行 1 からの辺と行 3 からの辺が交わっています。"},
        {{{"0", "0"}, {"1", "2"}, {"2", "0"}, {"0", "1.3"}, {"2", "1.3"}},  // star
         "行 1 からの辺と行 3 からの辺が交わっています。"},                 // at (0.491, 0.981)
        {{{"0", "0"}, {"1", "0"}, {"2", "0"}}, "頂点が一直線上に並び、面積がありません。"},
        {{{"0", "0"}, {"0", "0"}, {"1", "1"}}, "異なる頂点が 3 点未満です（2 点）。"},
    };
    for (const auto& [rows, why] : refused) {
        SCOPED_TRACE(why);
        PolygonDriver w;
        const DesignData before = *w.d;
        w.open(false, 0);
        w.type_block();
        w.type_vertices(rows);
        w.messages.expect(MessageAnswer::Ok);
        w.finish();
        expect_exclamation_boxes(w.messages,
                                 {kInputError + QLatin1Char('\n') + QString::fromUtf8(why)});
        EXPECT_TRUE(w.dialog->isVisible());
        EXPECT_TRUE(*w.d == before);
    }
    PolygonDriver w;
    w.open(false, 0);
    w.type_block();
    w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}, {"4", "0"}, {"0", "0"}});
    w.finish();
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    expect_vertices(w.d->Blocks[0].Outline, {{0, 0}, {0, 2}, {3, 2}, {4, 0}, {0, 0}});
}

TEST(PolygonDialog, HundredAndTenVerticesFromAProjectFileStayWhole) {
    kostra::testing::TempFolder dir;
    std::vector<PointXY> circle;
    for (int k = 0; k < 110; ++k) {
        const double a = -2 * M_PI * k / 110;
        circle.push_back({std::round(1000 * 10 * std::cos(a)) / 1000,
                          std::round(1000 * 10 * std::sin(a)) / 1000});
    }
    {
        auto d = fresh_design();
        geometry::StorePolygonBlock(*d, 4, {"円", 20, 18, 10, 1, 2}, circle, true, {});
        ASSERT_TRUE(design::WriteDesignFiles(*d, (dir / "circle").string(), 0).ok());
    }
    PolygonDriver w;
    ASSERT_TRUE(design::ReadDesignFiles(*w.d, (dir / "circle").string()).ok());
    const design::BlockRecord before = w.d->Blocks[4];
    w.open(true, 4);
    EXPECT_EQ(w.grid()->rowCount(), 110);
    EXPECT_EQ(w.cell(109, 0), QStringLiteral("110"));
    EXPECT_EQ(w.work.size(), 110u);
    w.finish();
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(w.d->Blocks[4] == before);
    expect_vertices(w.d->Blocks[4].Outline, circle);
}

TEST(PolygonDialog, GridFeedsThePreview) {
    PolygonDriver w;
    w.open(false, 0);
    w.type_vertices({{"0", "0"}, {"0", "20"}, {"76", "20"}, {"76", "0"}});
    geometry::RecordingCanvas c;
    w.dialog->drawPreview(c);
    // Spans 76 x 20: scale 0.8 * min(5700 / 76, 5100 / 20) = 60, origin (38 - 47.5, 10 - 42.5),
    // so vertex 1 at (9.5 * 60, 5100 - 32.5 * 60) = (570, 3150), its number at (500, 3075).
    ASSERT_EQ(c.Lines().size(), 4u);
    EXPECT_EQ(c.Lines()[0].x1, 570);
    EXPECT_EQ(c.Lines()[0].y1, 3150);
    EXPECT_EQ(c.Lines()[0].color, 15);
    EXPECT_EQ(c.Texts()[0].x1, 500);
    EXPECT_EQ(c.Texts()[0].y1, 3075);
    EXPECT_EQ(c.Texts()[0].color, 10);
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_preview"));

    // Rows 3 and 4 cleared with Delete: two vertices, one line there and back.
    w.click_cell(2, 1);
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      w.grid()->visualItemRect(w.grid()->item(3, 2)).center());
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    EXPECT_EQ(w.cell(2, 0), QString());
    ASSERT_EQ(w.work.size(), 2u);
    geometry::RecordingCanvas two;
    w.dialog->drawPreview(two);
    ASSERT_EQ(two.Lines().size(), 2u);
    EXPECT_EQ(two.Lines()[0].x1, two.Lines()[1].x2);
    EXPECT_EQ(two.Lines()[0].y2, two.Lines()[1].y1);
    ASSERT_EQ(two.Texts().size(), 2u);
    EXPECT_EQ(two.Texts()[1].text, "2");

    // A cell emptied among the rows: its row is no vertex, never one at 0.
    w.click_cell(0, 2);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    EXPECT_EQ(pairs(w.work), pairs({{0, 20}}));
    EXPECT_EQ(w.cell(0, 0), QStringLiteral("1"));  // X still holds an entry
    w.click_cell(1, 1);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    EXPECT_TRUE(w.work.empty());
    EXPECT_EQ(w.cell(1, 0), QStringLiteral("2"));  // Y still holds an entry
}

// A row with one value forgotten is no vertex at 0: the preview leaves it out and numbers
// every vertex by its row, and 終了 names the empty cell and stores nothing.
TEST(VertexGridInput, ARowWithAnEmptyCellIsNamedAndNeverReadAsZero) {
    PolygonDriver w;
    w.open(false, 0);
    w.type_block();
    // (16, 0), (20, Y forgotten), (20, 2), (16, 2): a level left blank is not the datum.
    w.type_vertices({{"16", "0"}, {"20", ""}, {"20", "2"}, {"16", "2"}});
    EXPECT_EQ(w.cell(1, 2), QString());
    EXPECT_EQ(pairs(w.work), pairs({{16, 0}, {20, 2}, {16, 2}}));
    geometry::RecordingCanvas c;
    w.dialog->drawPreview(c);
    std::vector<std::string> numbers;
    for (const auto& t : c.Texts()) numbers.push_back(t.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "3", "4"}));

    const design::BlockRecord before = w.d->Blocks[0];
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    EXPECT_EQ(w.messages.texts(),
              std::vector<QString>{QStringLiteral("入力に誤りがあります。\n行 2 の Y が空です。")});
    EXPECT_TRUE(w.dialog->isVisible());
    EXPECT_EQ(w.grid()->currentRow(), 1);
    EXPECT_EQ(w.grid()->currentColumn(), 2);
    ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_half_empty_row"));
    EXPECT_EQ(w.d->Blocks[0].BlockType, before.BlockType);
    EXPECT_EQ(w.d->Blocks[0].Outline.PointCount, before.Outline.PointCount);

    // The level typed, a last row holding only X: not drawn at (0, 0) over vertex 1, named.
    w.type_cell(1, 2, QStringLiteral("0"));
    w.type_cell(4, 1, QStringLiteral("18"));
    EXPECT_EQ(pairs(w.work), pairs({{16, 0}, {20, 0}, {20, 2}, {16, 2}}));
    geometry::RecordingCanvas four;
    w.dialog->drawPreview(four);
    EXPECT_EQ(four.Lines().size(), 4u);
    EXPECT_EQ(four.Texts().size(), 4u);
    w.messages.clear();
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    EXPECT_EQ(w.messages.texts(),
              std::vector<QString>{QStringLiteral("入力に誤りがあります。\n行 5 の Y が空です。")});
    EXPECT_EQ(w.grid()->currentRow(), 4);

    // X forgotten instead, and a full-width space typed over Y of row 3: an empty cell too. The
    // first row in order is named.
    w.type_cell(4, 2, QStringLiteral("1"));
    w.click_cell(4, 1);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    w.type_cell(2, 2, QStringLiteral("　"));
    EXPECT_EQ(w.cell(2, 2), QString());
    EXPECT_EQ(pairs(w.work), pairs({{16, 0}, {20, 0}, {16, 2}}));
    w.messages.clear();
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    EXPECT_EQ(w.messages.texts(),
              std::vector<QString>{QStringLiteral("入力に誤りがあります。\n行 3 の Y が空です。")});
    w.type_cell(2, 2, QStringLiteral("2"));
    w.messages.clear();
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    EXPECT_EQ(w.messages.texts(),
              std::vector<QString>{QStringLiteral("入力に誤りがあります。\n行 5 の X が空です。")});
    EXPECT_EQ(w.grid()->currentColumn(), 1);
    EXPECT_EQ(w.d->Blocks[0].BlockType, before.BlockType);

    // Whole again: stored as typed.
    w.type_cell(4, 1, QStringLiteral("18"));
    w.messages.clear();
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    EXPECT_EQ(w.messages.texts(), std::vector<QString>{kCounterClockwise});
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(w.d->Blocks[0].Outline.PointCount, 5);
}

TEST(PolygonDialog, AnEditOpenInACellCountsOnFinish) {
    PolygonDriver w;
    w.open(false, 0);
    w.type_block();
    w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}});
    w.type_cell(3, 1, QStringLiteral("4"));
    w.type_cell(3, 2, QStringLiteral("0.5"), true);  // still open
    w.finish();
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    expect_vertices(w.d->Blocks[0].Outline, {{0, 0}, {0, 2}, {3, 2}, {4, 0.5}});
}

TEST(PolygonDialog, VerticesTypedWithTabOrEnterAreTheVerticesTyped) {
    const std::vector<PointXY> square{{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    const std::vector<PointXY> steps{{0, 0},    {0, 2}, {1.5, 2}, {1.5, 3}, {2, 3}, {2, 4.25},
                                     {6, 4.25}, {6, 3}, {7, 3},   {7, 2},   {8, 2}, {8, 0}};
    struct Case {
        const char* name;
        std::vector<PointXY> vertices;
        QString key;
    } cases[] = {{"square by Tab", square, "Tab"},
                 {"square by Enter", square, "Enter"},
                 {"12 vertices by Tab", steps, "Tab"},
                 {"12 vertices by Enter", steps, "Enter"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolygonDriver w;
        w.open(false, 0);
        w.click_cell(0, 1);
        PolygonDriver::press(typed_values(c.vertices, c.key));
        EXPECT_EQ(pairs(w.work), pairs(c.vertices));
        // The focus waits in the next row's X cell.
        const int n = static_cast<int>(c.vertices.size());
        EXPECT_EQ(w.grid()->currentRow(), n);
        EXPECT_EQ(w.grid()->currentColumn(), 1);
        if (c.key == "Tab" && n == 4) {
            ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_square"));
        }
        if (n == 12) {
            // Clockwise: stored as typed, with no notice.
            w.type_block();
            w.finish();
            EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
            EXPECT_TRUE(w.messages.boxes().empty());
            expect_vertices(w.d->Blocks[0].Outline, c.vertices);
        }
    }
}

TEST(PolygonDialog, CorrectionsByShiftTabArrowsAndClicksKeepEveryValue) {
    const std::vector<PointXY> square{{0, 0}, {5, 0}, {5, 5}, {0, 5}};
    const QStringList corrections[] = {
        // Row 2's Y typed wrong, Shift+Tab back to it from row 3's X, typed over.
        {"0", "Tab", "0", "Tab", "5", "Tab", "9", "Tab", "5", "BackTab", "0", "Tab", "Tab", "5",
         "Tab", "0", "Tab", "5", "Tab"},
        // Row 1 typed wrong, corrected with the arrow keys after the square.
        {"7",   "Tab", "7",  "Tab", "5",  "Tab", "0", "Tab",  "5", "Tab",  "5",    "Tab",  "0",
         "Tab", "5",   "Up", "Up",  "Up", "Up",  "0", "Left", "0", "Down", "Down", "Down", "Right"},
        // Shift+Enter back from row 2's X to row 1's Y.
        {"0", "Enter", "3", "Enter", "5", "BackTab", "0", "Enter", "Enter", "0", "Enter", "5",
         "Enter", "5", "Enter", "0", "Enter", "5", "Enter"},
    };
    for (const QStringList& keys : corrections) {
        SCOPED_TRACE(keys.join(' ').toStdString());
        PolygonDriver w;
        w.open(false, 0);
        w.click_cell(0, 1);
        PolygonDriver::press(keys);
        EXPECT_EQ(pairs(w.work), pairs(square));
    }

    // A click on a row's number goes to its X cell; a value typed is committed by a click on
    // another cell.
    PolygonDriver w;
    w.open(false, 0);
    w.click_cell(0, 0);
    EXPECT_EQ(w.grid()->currentColumn(), 1);
    PolygonDriver::press({"2", "Tab", "3"});
    w.click_cell(3, 0);
    EXPECT_EQ(w.grid()->currentRow(), 3);
    EXPECT_EQ(w.grid()->currentColumn(), 1);
    PolygonDriver::press({"4"});
    w.click_cell(1, 2);
    // The blank rows between are no vertices at (0, 0), nor is row 4 with its Y empty; 終了
    // names the first of them.
    EXPECT_EQ(pairs(w.work), pairs({{2, 3}}));
    EXPECT_EQ(w.grid()->firstBlankRow(), 1);
    EXPECT_EQ(w.grid()->firstIncompleteRow().row, 1);
    EXPECT_EQ(w.grid()->firstIncompleteRow().column, -1);
}

TEST(PolygonDialog, CancelEscapeAndCloseLeaveTheSlotFree) {
    for (int way = 0; way < 3; ++way) {
        PolygonDriver w;
        const DesignData before = *w.d;
        w.open(false, 0);
        w.type_block();
        w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}});
        // 取消 drops what was typed at once; Escape and the close box ask first (いいえ here).
        if (way != 0) w.messages.expect(MessageAnswer::No);
        if (way == 0) click_button(w.dialog.get(), QStringLiteral("cmd_NB_1"));
        if (way == 1) QTest::keyClick(w.box(1), Qt::Key_Escape);
        if (way == 2) w.dialog->close();
        EXPECT_EQ(w.messages.boxes().size(), way == 0 ? 0u : 1u);
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(*w.d == before);
    }
}

// Typed vertices are not dropped by a stray Escape: the first Escape ends the cell's edit keeping
// the value typed, the second asks, as closing a changed project does. はい stores as 終了, いいえ
// drops, キャンセル stays as typed. A dialog where nothing was typed closes without a question.
TEST(PolygonDialog, EscapeAsksBeforeTypedVerticesAreDropped) {
    const QString question = QStringLiteral("入力したデータが登録されていません。登録しますか？");
    const struct {
        MessageAnswer answer;
        bool visible;
        int result;
        bool stored;
    } cases[] = {
        {MessageAnswer::Cancel, true, QDialog::Rejected, false},
        {MessageAnswer::No, false, QDialog::Rejected, false},
        {MessageAnswer::Yes, false, QDialog::Accepted, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        PolygonDriver w;
        w.open(false, 0);
        w.type_block();
        w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}});
        w.type_cell(3, 1, QStringLiteral("3"));
        w.type_cell(3, 2, QStringLiteral("0"), true);  // an edit still open
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(w.dialog->isVisible()) << "the first Escape ends the edit";
        EXPECT_EQ(w.cell(3, 2), QStringLiteral("0.000")) << "keeping what was typed";
        EXPECT_TRUE(w.messages.boxes().empty());
        w.messages.expect(c.answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_EQ(w.messages.texts(), std::vector<QString>{question});
        EXPECT_EQ(w.messages.boxes()[0].buttons, ui::MessageButtons::YesNoCancel);
        if (c.answer == MessageAnswer::Cancel) {
            ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_escape"));
        }
        EXPECT_EQ(w.dialog->isVisible(), c.visible);
        EXPECT_EQ(w.dialog->result(), c.result);
        EXPECT_EQ(w.d->Blocks[0].BlockType == kBlockPolygon, c.stored);
        if (c.stored) {
            expect_vertices(w.d->Blocks[0].Outline, {{0, 0}, {0, 2}, {3, 2}, {3, 0}});
        }
        if (c.visible) {
            EXPECT_EQ(pairs(w.work), pairs({{0, 0}, {0, 2}, {3, 2}, {3, 0}}));
        }
    }
    // Opened on a stored block and left as it was: no question.
    PolygonDriver w;
    w.open(false, 0);
    w.type_block();
    w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}});
    w.finish();
    ASSERT_EQ(w.dialog->result(), QDialog::Accepted);
    w.open(true, 0);
    QTest::keyClick(w.box(1), Qt::Key_Escape);
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_TRUE(w.messages.boxes().empty());
}

// A value typed into a cell whose edit is still open counts as typed: the close box asks, and
// Escape ends the edit keeping the value, so that the next Escape asks; the question's はい
// stores it with the rest.
TEST(PolygonDialog, AValueInAnOpenCellIsTyped) {
    const QString question = QStringLiteral("入力したデータが登録されていません。登録しますか？");
    for (const bool close_box : {true, false}) {
        SCOPED_TRACE(close_box ? "close box" : "Escape");
        PolygonDriver w;
        w.open(false, 0);
        w.type_cell(0, 1, QStringLiteral("5"), true);  // row 1 X, the cell not left
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        if (!close_box) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(w.dialog->isVisible());
            EXPECT_TRUE(w.messages.boxes().empty());
            EXPECT_EQ(w.cell(0, 1), QStringLiteral("5.000")) << "the edit ended, the value kept";
        }
        w.messages.expect(MessageAnswer::Cancel);
        if (close_box) {
            w.dialog->close();
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        EXPECT_EQ(w.messages.texts(), std::vector<QString>{question});
        EXPECT_TRUE(w.dialog->isVisible()) << "キャンセル stays as typed";
        if (close_box) {
            ui::testing::SaveScreenshot(w.dialog.get(), QStringLiteral("polygon_dialog_open_cell"));
        }
        // いいえ drops it; nothing is stored.
        w.messages.clear();
        w.messages.expect(MessageAnswer::No);
        w.dialog->close();
        EXPECT_EQ(w.messages.texts(), std::vector<QString>{question});
        EXPECT_FALSE(w.dialog->isVisible());
        EXPECT_EQ(w.d->Blocks[0].BlockType, -1);
    }
    // An edit opened and left as it was is nothing typed: Escape ends it, the next closes.
    PolygonDriver w;
    w.open(false, 0);
    w.click_cell(0, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w.dialog->isVisible());
    EXPECT_TRUE(w.messages.boxes().empty());
}

// The blocks as the calculation pair carries them, read by the console programs' reader.
TEST(PolygonDialog, StoredBlocksReachTheConsoleReader) {
    kostra::testing::TempFolder dir;
    auto d = fresh_design();
    d->WorkDir = dir.path().string();
    geometry::StoreRectangleBlock(*d, 0, {"上部工", 22.6, 22.6, 12.5, 4.5, 1.2, 2, -3}, true);
    PolygonDriver w;
    w.d = std::move(d);
    w.open(false, 1);
    w.type_block();
    w.type_vertices({{"0", "0"}, {"0", "2"}, {"3", "2"}, {"4", "0"}});
    w.finish();
    w.d->BearingUnitWeight = 9;  // a bearing layer the readers take for possible
    ASSERT_TRUE(design::WriteDesignFiles(*w.d, "CAL", 1).ok());
    std::filesystem::copy_file(std::filesystem::path(KOSTRA_SOURCE_DIR) / "data" / "VUZ_DAT.CST",
                               dir / "VUZ_DAT.CST");
    kostra::BlockInput blocks;
    const auto r = kostra::testing::run_in(dir.path(), [&](kostra::WorkContext& ctx) {
        kostra::read_condition_files(ctx);
        kostra::read_block_file(ctx);
        blocks = ctx.blocks;
    });
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    const auto& rect = blocks.InputBlocks[0];
    EXPECT_EQ(rect.BlockType, 1);
    const double corners[4][2] = {{2, -3}, {2, -1.8}, {6.5, -1.8}, {6.5, -3}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(rect.OutlineX[10 + k], corners[k][0]) << k;
        EXPECT_DOUBLE_EQ(rect.OutlineY[10 + k], corners[k][1]) << k;
    }
    const auto& poly = blocks.InputBlocks[1];
    EXPECT_EQ(poly.BlockType, 0);
    EXPECT_EQ(poly.PointCount, 4);
    EXPECT_EQ(poly.OriginX, 10);
    EXPECT_EQ(poly.OriginY, -5);
    const double vertices[4][2] = {{0, 0}, {0, 2}, {3, 2}, {4, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(poly.OutlineX[k], vertices[k][0]) << k;
        EXPECT_EQ(poly.OutlineY[k], vertices[k][1]) << k;
    }
    EXPECT_DOUBLE_EQ(poly.LabelX, 11.75);
    EXPECT_DOUBLE_EQ(poly.LabelY, -4);
}

}  // namespace
}  // namespace kostra::dialogs

namespace kostra::dialogs {
namespace {

// What is typed into a cell is the value stored: full-width digits as half-width, a value shown
// as the boxes show theirs once the cell is left, text that is not one number refused by row
// and column with the vertex list unchanged, and 終了 refusing it too.
TEST(VertexGridInput, ACellHoldsTheNumberTypedOrRefusesIt) {
    PolygonDriver w;
    w.open(false, 0);
    w.type_cell(0, 2, QStringLiteral("４．５"));
    EXPECT_EQ(w.cell(0, 2), QStringLiteral("4.500"));
    w.type_cell(1, 1, QStringLiteral("4.5"));
    EXPECT_EQ(w.cell(1, 1), QStringLiteral("4.500"));
    w.type_cell(1, 2, QStringLiteral("－１"));
    EXPECT_EQ(pairs(w.work), pairs({{0, 4.5}, {4.5, -1}}));

    const struct {
        int row, column;
        const char* typed;
    } refused[] = {{2, 2, "2,5"}, {1, 1, "３ｍ"}, {2, 1, "1.2.3"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        w.messages.clear();
        w.messages.expect(MessageAnswer::Ok);
        w.type_cell(c.row, c.column, QString::fromUtf8(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(w.messages.texts(), std::vector<QString>{ui::NotANumberMessage(
                                          QStringLiteral("任意形状ブロックの詳細設定: 行 %1 の %2")
                                              .arg(c.row + 1)
                                              .arg(c.column == 1 ? 'X' : 'Y'),
                                          w.cell(c.row, c.column), kVertexRange)});
        EXPECT_EQ(w.cell(c.row, c.column), QString::fromUtf8(c.typed));  // shown as typed
        EXPECT_EQ(w.grid()->currentRow(), c.row);
        EXPECT_EQ(w.grid()->currentColumn(), c.column);
        EXPECT_TRUE(w.grid()->hasFocus());
        EXPECT_EQ(pairs(w.work), pairs({{0, 4.5}, {4.5, -1}}));  // the list as it was
    }
    // 終了 names the first such cell and stores nothing.
    w.type_block();
    w.messages.clear();
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    QApplication::processEvents();
    EXPECT_EQ(w.messages.texts(), std::vector<QString>{ui::NotANumberMessage(
                                      QStringLiteral("任意形状ブロックの詳細設定: 行 2 の X"),
                                      QStringLiteral("３ｍ"), kVertexRange)});
    EXPECT_TRUE(w.dialog->isVisible());
    EXPECT_EQ(w.d->Blocks[0].BlockType, DesignData().Blocks[0].BlockType);
}

// A blank row inside the list is named when 終了 refuses; the row is no vertex at (0, 0).
TEST(VertexGridInput, ABlankRowInsideTheListIsNamed) {
    PolygonDriver w;
    w.open(false, 0);
    w.type_block();
    w.type_vertices({{"0", "0"}, {"0", "2"}, {"4", "2"}, {"4", "1"}, {"3", "1"}});
    w.type_cell(6, 1, QStringLiteral("3"));
    w.type_cell(6, 2, QStringLiteral("0"));
    ASSERT_EQ(w.work.size(), 6u);
    EXPECT_EQ(pairs(w.work), pairs({{0, 0}, {0, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 0}}));
    w.messages.expect(MessageAnswer::Ok);
    w.finish();
    ASSERT_EQ(w.messages.texts().size(), 1u);
    EXPECT_EQ(w.messages.texts()[0], QStringLiteral("入力に誤りがあります。\n行 6 が空です。"));
    EXPECT_TRUE(w.dialog->isVisible());
    EXPECT_EQ(w.grid()->currentRow(), 5);
    // The preview numbers the vertex of row 7 "7", as the grid and the message count rows.
    geometry::RecordingCanvas c;
    w.dialog->drawPreview(c);
    ASSERT_EQ(c.Texts().size(), 6u);
    EXPECT_EQ(c.Texts()[4].text, "5");
    EXPECT_EQ(c.Texts()[5].text, "7");
    // Filled, the outline is taken.
    w.messages.clear();
    w.type_cell(5, 1, QStringLiteral("3"));
    w.type_cell(5, 2, QStringLiteral("0.5"));
    w.finish();
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(w.messages.boxes().empty());
}

// The ways out of the grid by keys: Tab from a blank row below the list (after the last row's
// Y), Ctrl+Tab from any cell, editing or not; then the buttons by Tab, 終了 by Space or Enter.
TEST(VertexGridInput, KeysLeaveTheGridForTheButtons) {
    const struct {
        const char* name;
        QStringList keys;
        Qt::KeyboardModifiers modifiers;
        Qt::Key press;  // on 終了
    } ways[] = {
        {"Tab after the last Y",
         {"0", "Tab", "0", "Tab", "0", "Tab", "3", "Tab", "5", "Tab", "0"},
         Qt::NoModifier,
         Qt::Key_Space},
        {"Ctrl+Tab in an open edit",
         {"0", "Tab", "0", "Tab", "0", "Tab", "3", "Tab", "5", "Tab", "0"},
         Qt::ControlModifier,
         Qt::Key_Space},
        {"Tab after the last Y, then Enter",
         {"0", "Tab", "0", "Tab", "0", "Tab", "3", "Tab", "5", "Tab", "0"},
         Qt::NoModifier,
         Qt::Key_Return},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        PolygonDriver w;
        w.open(false, 0);
        w.type_block();
        w.click_cell(0, 1);
        PolygonDriver::press(way.keys);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, way.modifiers);
        if (way.modifiers == Qt::NoModifier) {
            // The row typed last is in the list; a second Tab from the blank row below leaves.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QWidget* ok = w.dialog->findChild<QPushButton*>(QStringLiteral("cmd_NB_0"));
        EXPECT_EQ(QApplication::focusWidget(), ok);
        EXPECT_EQ(pairs(w.work), pairs({{0, 0}, {0, 3}, {5, 0}}));
        QTest::keyClick(ok, way.press);
        EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(w.messages.boxes().empty());
        expect_vertices(w.d->Blocks[0].Outline, {{0, 0}, {0, 3}, {5, 0}});
    }
    // The help of the dialog tells these keys.
    QFile help(QStringLiteral(KOSTRA_SOURCE_DIR "/data/help/dialog_polygon_block.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("空の行で Tab")));
    EXPECT_TRUE(page.contains(QStringLiteral("Ctrl+Tab")));
}

}  // namespace
}  // namespace kostra::dialogs
