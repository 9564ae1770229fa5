// A value is held as it was entered, whatever its box shows: a project whose values hold more
// digits than their boxes show opens, saves and runs with every digit, and a typed value is held
// as typed, refused as typed where it lies outside what the run takes.
#include <QFile>
#include <QPushButton>

#include "common/text_file.h"
#include "frontend/pages/edit/conditions_rules.h"
#include "pages_fixture.h"

namespace kostra::pages::testing {
namespace {

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The file with line `line` (1-based) replaced by text.
void plant(const QString& path, const std::map<int, QByteArray>& lines_to_plant) {
    QList<QByteArray> lines = read_bytes(path).split('\n');
    for (const auto& [line, text] : lines_to_plant) lines[line - 1] = text + '\r';
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(lines.join('\n'));
}

class EnteredValuesTest : public PagesTest {
  protected:
    // The block example with a fourth decimal in a tide level, the water's unit weight, the
    // sliding safety factor, both design seismic coefficients and the first block's weights.
    void open_planted() {
        kqd = copy_example(QStringLiteral("block_type"));
        kvd = kqd.left(kqd.size() - 3) + QStringLiteral("KVD");
        plant(kqd, {{14, "1.5125,0,2.5,1"},
                    {15, "10.1234"},
                    {19, "1.2125,1"},
                    {33, "0.1425"},
                    {35, "0.1425"}});
        plant(kvd, {{10, "18.0625,10,20.4567,0,0,0"}});
        kqd_bytes = read_bytes(kqd);
        kvd_bytes = read_bytes(kvd);
        start_window();
        files.expect(kqd);
        window->action(QStringLiteral("open"))->trigger();
        EXPECT_TRUE(messages.boxes().empty());
    }
    void save_unchanged(const char* after) {
        window->action(QStringLiteral("save"))->trigger();
        EXPECT_TRUE(messages.boxes().empty()) << after;
        EXPECT_EQ(read_bytes(kqd), kqd_bytes) << after;
        EXPECT_EQ(read_bytes(kvd), kvd_bytes) << after;
    }
    int block_slot() const {
        const auto& blocks = window->design().Blocks;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            if (blocks[i].Outline.WetUnitWeight == 18.0625) return static_cast<int>(i);
        }
        return -1;
    }

    QString kqd, kvd;
    QByteArray kqd_bytes, kvd_bytes;
};

TEST_F(EnteredValuesTest, AProjectOfMoreDigitsThanItsBoxesShowIsSavedAndRunAsItsFiles) {
    open_planted();
    ConditionsPage& p = page0();
    // Shown as the boxes round them, held whole.
    EXPECT_EQ(p.basicBox(SafetyFactorBox(0, 0))->text(), QStringLiteral("1.2"));
    EXPECT_EQ(p.basicBox(TideLevelBox(0))->text(), QStringLiteral("1.513"));
    EXPECT_EQ(p.basicBox(kWaterUnitWeight)->text(), QStringLiteral("10.123"));
    EXPECT_EQ(p.seismicBox(kDesignSeismicEarth)->text(), QStringLiteral("0.14"));
    save_unchanged("open");

    // Every page and tab looked through, and the boxes of the first tab visited without typing.
    for (int page = kInputPages - 1; page >= 0; --page) show_page(page);
    for (int tab = 2; tab >= 0; --tab) choose_tab(p, tab);
    for (int i : {SafetyFactorBox(0, 0), TideLevelBox(0), kWaterUnitWeight}) {
        p.basicBox(i)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.basicBox(i), Qt::Key_Tab);
    }
    save_unchanged("pages looked through");
    const design::DesignData& d = window->design();
    EXPECT_EQ(d.SafetyFactor[0][0], 1.2125);
    EXPECT_EQ(d.TideLevelValue[0], 1.5125);
    EXPECT_EQ(d.WaterUnitWeight, 10.1234);
    EXPECT_EQ(d.DesignSeismicEarth, 0.1425);
    EXPECT_EQ(d.DesignSeismicInertia, 0.1425);

    // The block's dialog shows its weights rounded and, closed by 終了 with nothing typed,
    // keeps them.
    const int slot = block_slot();
    ASSERT_GE(slot, 0);
    ASSERT_EQ(d.Blocks[slot].BlockType, kBlockRectangle);
    {
        dialogs::RectangleDialog dialog(window->design(), {true, slot}, messages, window.get());
        dialog.show();
        EXPECT_EQ(dialog.findChild<ui::NumberBox*>(QStringLiteral("txt_RA_1"))->text(),
                  QStringLiteral("20.457"));
        EXPECT_EQ(dialog.findChild<ui::NumberBox*>(QStringLiteral("txt_RA_2"))->text(),
                  QStringLiteral("18.063"));
        kostra::ui::testing::SaveScreenshot(&dialog, QStringLiteral("rectangle_dialog_entered"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmd_gm_0")),
                          Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(d.Blocks[slot].Outline.WetUnitWeight, 18.0625);
    EXPECT_EQ(d.Blocks[slot].Outline.SaturatedUnitWeight, 20.4567);
    save_unchanged("the block dialog");

    // 実行 hands the run the files' figures: the calculation pair it writes is the project's
    // pair byte for byte, as the console programs read it (no program is installed here: the
    // start fails after the pair is written).
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    EXPECT_EQ(read_bytes(work_file(QStringLiteral("VELQJKN.CAL"))), kqd_bytes);
    EXPECT_EQ(read_bytes(work_file(QStringLiteral("VELQBLK.CAL"))), kvd_bytes);
}

// Typed, a value is held as typed: 1.25 is not the 1.3 its box shows, and 0.05, below the
// least safety factor a run takes, is refused by 実行 as 0.05, not as the 0.1 shown.
TEST_F(EnteredValuesTest, ATypedValueIsHeldAndRefusedAsTyped) {
    open_planted();
    ConditionsPage& p = page0();
    ui::NumberBox* box = p.basicBox(SafetyFactorBox(0, 0));
    const struct {
        const char* typed;
        const char* shown;
        double held;
    } cases[] = {{"1.25", "1.3", 1.25}, {"1.2125", "1.2", 1.2125}, {"0.05", "0.1", 0.05}};
    for (const auto& c : cases) {
        type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
        show_page(kSeabedPage);  // the page stored
        EXPECT_EQ(window->design().SafetyFactor[0][0], c.held) << c.typed;
        show_page(kConditionsPage);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    messages.expect(MessageAnswer::No);  // the design changed: not saved
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    ASSERT_EQ(messages.texts().size(), 2u);
    EXPECT_TRUE(messages.texts()[1].contains(
        QStringLiteral("設計条件 基本条件: 安全率 滑り出し 常時 0.05 (0.1 以上 100 以下)")))
        << messages.texts()[1].toStdString();

    // Text that is no number is refused with what the box takes.
    messages.clear();
    messages.expect(MessageAnswer::Ok);
    type(box, QStringLiteral("abc"));
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("「設計条件 基本条件: 安全率 滑り出し 常時」の「abc」は数値として"
                             "読めません。数値を入力してください（0.1 以上 100 以下）。"));
    type(box, QStringLiteral("1.2"));
}

}  // namespace
}  // namespace kostra::pages::testing
