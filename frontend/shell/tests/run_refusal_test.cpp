// 安定計算 > 実行 on a design no breakwater can have: the pages take what is typed, the run
// refuses it with one box naming each value, and the calculation pair and the results of the
// last run stay. The main window with its real pages and stand-in programs.
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>

#include "frontend/ui/number_box.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/user_input.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

using ui::MessageAnswer;

const QStringList kAllStarts = {"start condsht",  "start figsht",  "start segwork", "start segsht",
                                "start loadwork", "start loadsht", "start outwork", "start inwork"};

class RunRefusalTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        UseStandIns();
    }
    // The window as zorovav builds it, with the run commands connected.
    void start_real() {
        ShellEnvironment env = environment();
        env.messages = &boxes;
        window = AssembleMainWindow(env, {&results, &view, &help});
        ASSERT_TRUE(window->startUp());
        ui::testing::ShowActive(window.get());
    }
    // Opens a copy of the example (not saving the design on show) and runs it once.
    void open_and_run(const QString& example) {
        files.expect(copy_example(example));
        if (window->windowTitle() != QStringLiteral("KOSTRA - 無題")) {
            boxes.expect(MessageAnswer::No);
        }
        trigger("open");
        ASSERT_EQ(window->windowTitle(), "KOSTRA - " + example);
        actions("inwork touch CAL_ANZ.DAT\n");
        boxes.clear();
        results.asked.clear();
        QFile::remove(work_file("RUN.LOG"));
        click_button(5);  // 計算
        ASSERT_EQ(starts(), kAllStarts) << "a sound design runs";
        ASSERT_TRUE(boxes.boxes().empty());
        ASSERT_EQ(results.asked, QStringList{"Form6"});
        write_text(work_file("CAL_ANZ.DAT"), "results of the last run\r\n");
        QFile::remove(work_file("RUN.LOG"));
        boxes.clear();
        results.asked.clear();
    }
    void show_page(int page) { QTest::mouseClick(window->pageButton(page), Qt::LeftButton); }
    ui::NumberBox* box(const char* name) {
        auto* b = window->findChild<ui::NumberBox*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    // Types over a box's text and leaves it for the page button of page 0.
    void type(ui::NumberBox* b, const QString& text) {
        ui::testing::TypeOver(b, text);
        ui::testing::LeaveTo(window->pageButton(0));
    }
    // Clicks the tab of that title on the page shown.
    void click_tab(const QString& title) {
        for (QTabBar* bar : window->findChildren<QTabBar*>()) {
            if (!bar->isVisible()) continue;
            for (int i = 0; i < bar->count(); ++i) {
                if (bar->tabText(i) != title) continue;
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                ASSERT_EQ(bar->currentIndex(), i) << title.toStdString();
                return;
            }
        }
        ADD_FAILURE() << "no tab " << title.toStdString();
    }
    std::string calc_pair() {
        return bytes_of(work_file("VELQJKN.CAL")) + bytes_of(work_file("VELQBLK.CAL"));
    }
};

TEST_F(RunRefusalTest, AnImpossibleValueStopsTheRunBeforeThePairIsWritten) {
    struct Case {
        const char* what;
        const char* example;
        std::function<void()> enter;
        QString line;
    };
    const Case cases[] = {
        {"water typed on page 0", "block_type",
         [&] {
             show_page(0);
             type(box("txt_gm1_20"), QStringLiteral("-10"));
         },
         QStringLiteral(
             "設計条件 基本条件: 水の単位体積重量 (kN/m3) -10.000 (0.001 以上 100 以下 (kN/m3))")},
        {"improvement ratio typed on page 0", "tangent_circle",
         [&] {
             show_page(0);
             type(box("txt_gm1_26"), QStringLiteral("-50"));
         },
         QStringLiteral(
             "設計条件 基本条件: 改良地盤の形状 改良率 (％) -50.0 (0.1 以上 100 以下 (%))")},
        {"phi typed on page 4", "block_type",
         [&] {
             show_page(4);
             type(box("txt_gm11_3"), QStringLiteral("90"));
         },
         QStringLiteral("支持層: 砂質土地盤 φ 90.000 (0 以上 90 未満 (度))")},
        // Page 6, tab 背面土層, 港外 layer 1: a sandy layer without friction (LOADWORK would ask
        // about the root and then stop on a division by zero, after the old results are gone).
        {"a sandy backfill phi of 0 typed on page 6", "block_type",
         [&] {
             show_page(6);
             click_tab(QStringLiteral("背面土層"));
             QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("opt_gm5_0")),
                               Qt::LeftButton);
             type(box("txt_gm5_0"), QStringLiteral("0"));
         },
         QStringLiteral("土圧作用 背面土層: 土質 内部摩擦角 （度） 港外 層 1 0.00 (0 より大きく 90 "
                        "未満 (度))")},
        // A rule of the wall type does not speak for a tangent-circle design: B alone, not the
        // wall type's Ｂｓ derived from it.
        {"a negative width typed on page 2 under 接円式", "tangent_circle",
         [&] {
             show_page(2);
             type(box("txt_gm6_2"), QStringLiteral("-5"));
         },
         QStringLiteral("改良体: 改良幅 Ｂ -5.000 (0 以上 100000 以下 (m))")},
        {"a vertical seabed typed on page 3", "tangent_circle",
         [&] {
             show_page(3);
             type(box("txt_gm9_1"), QStringLiteral("-90"));
         },
         QStringLiteral("海底面: 傾斜角（度） 港外側傾斜角 -90.0 (-90 より大きく 90 未満 (度))")},
        // As a project file may bring them: the dialogs and page 6 write into the design.
        {"a wall block's weight", "block_type",
         [&] { window->design().Blocks[0].Outline.SubmergedUnitWeight = -12.5; },
         QStringLiteral("上部工: ブロック A「ケーソン」 単位体積重量 水中 -12.500 (0.001 以上 100 "
                        "以下 (kN/m3))")},
        // A safety factor of 0 or below would pass any computed factor.
        {"a bearing safety factor of 0 typed on page 0", "block_type",
         [&] {
             show_page(0);
             type(box("txt_gm1_16"), QStringLiteral("0"));
         },
         QStringLiteral("設計条件 基本条件: 安全率 支持力 常時 0.0 (0.1 以上 100 以下)")},
        {"a negative sliding safety factor typed on page 0", "wall_type",
         [&] {
             show_page(0);
             type(box("txt_gm1_12"), QStringLiteral("-1.2"));
         },
         QStringLiteral("設計条件 基本条件: 安全率 滑り出し 常時 -1.2 (0.1 以上 100 以下)")},
        {"two acting points at one level", "block_type",
         [&] {
             auto& p = window->design().ActionPoints[1];
             p.Y[2] = p.Y[1];  // -10, -15, -15: layer 2 without thickness
         },
         QStringLiteral("土圧作用: 背面土層 港内 層 2 層厚 0.000 (0 より大きく 100000 以下 (m))")},
        // The check points stood on the caisson: moved away with it, they stand on no block.
        {"a block 1000 km away", "block_type",
         [&] { window->design().Blocks[0].Outline.OriginX = -1e9; },
         QStringLiteral("上部工: ブロック A「ケーソン」 原点 X -1000000000.000 (-100000 以上 "
                        "100000 以下 (m))\n"
                        "上部工: 上部工の検討点 港内 Ｘ 17.000 Ｙ -10.000 "
                        "(壁体のどのブロックの内側にも外形線上にもない)\n"
                        "上部工: 上部工の検討点 港外 Ｘ 5.000 Ｙ -10.000 "
                        "(壁体のどのブロックの内側にも外形線上にもない)")},
        {"a backfill layer upside down", "block_type",
         [&] {
             auto& p = window->design().ActionPoints[1];
             std::swap(p.Y[1], p.Y[2]);  // -10, -22, -15: layer 2 from -22 up to -15
         },
         QStringLiteral("土圧作用: 背面土層 港内 層 2 層厚 -7.000 (0 より大きく 100000 以下 (m))")},
    };
    start_real();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_and_run(QString::fromLatin1(c.example));
        if (HasFatalFailure()) return;
        const std::string pair = calc_pair();
        c.enter();
        boxes.expect(MessageAnswer::No);  // do not save
        boxes.expect(MessageAnswer::Ok);
        trigger("cal");
        ASSERT_EQ(boxes.boxes().size(), 2u);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("保存確認"));
        const ui::MessageBox& refusal = boxes.boxes()[1];
        EXPECT_EQ(refusal.text, QStringLiteral("次の入力値では計算できません。\n") + c.line);
        EXPECT_EQ(refusal.title, QString());  // captioned KOSTRA when shown
        EXPECT_EQ(refusal.icon, ui::MessageIcon::Exclamation);
        EXPECT_TRUE(run_log().isEmpty()) << "no program started";
        EXPECT_EQ(calc_pair(), pair);
        EXPECT_EQ(bytes_of(work_file("CAL_ANZ.DAT")), "results of the last run\r\n");
        EXPECT_TRUE(results.asked.isEmpty());
        EXPECT_TRUE(window->isEnabled());
        if (c.line.startsWith(QStringLiteral("土圧作用 背面土層: 土質 内部摩擦角"))) {
            auto shown = ui::make_message_box(refusal);
            shown->show();
            kostra::ui::testing::SaveScreenshot(shown.get(),
                                                QStringLiteral("run_refused_backfill_phi"));
            shown->close();
        }
    }

    // Several values in one box, as the program shows it; then the sound values run again.
    open_and_run(QStringLiteral("tangent_circle"));
    show_page(0);
    type(box("txt_gm1_20"), QStringLiteral("-10"));
    type(box("txt_gm1_26"), QStringLiteral("-50"));
    boxes.expect(MessageAnswer::No);
    boxes.expect(MessageAnswer::Ok);
    trigger("cal");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text,
              QStringLiteral("次の入力値では計算できません。\n設計条件 基本条件: 水の単位体積重量 "
                             "(kN/m3) -10.000 (0.001 以上 100 以下 (kN/m3))\n設計条件 基本条件: "
                             "改良地盤の形状 改良率 (％) "
                             "-50.0 (0.1 以上 100 以下 (%))"));
    auto shown = ui::make_message_box(boxes.boxes()[1]);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("KOSTRA"));
    shown->show();
    kostra::ui::testing::SaveScreenshot(shown.get(), QStringLiteral("run_refused"));
    shown->close();
    EXPECT_TRUE(run_log().isEmpty());

    type(box("txt_gm1_20"), QStringLiteral("10.1"));
    type(box("txt_gm1_26"), QStringLiteral("78.5"));
    boxes.clear();
    trigger("cal");  // the design of the file again: no save question
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(starts(), kAllStarts);
    EXPECT_EQ(results.asked, QStringList{"Form6"});
}

}  // namespace
}  // namespace kostra::shell::testing
