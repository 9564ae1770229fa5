// 安定計算 > 実行 on a design whose blocks overlap: the run asks first, naming the blocks and the
// shared area; No keeps the calculation pair and the last results, Yes runs. The main window with
// its real pages and stand-in programs.
#include <QMessageBox>

#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/user_input.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

using ui::MessageAnswer;

const QStringList kAllStarts = {"start condsht",  "start figsht",  "start segwork", "start segsht",
                                "start loadwork", "start loadsht", "start outwork", "start inwork"};

class RunOverlapTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        UseStandIns();
        ShellEnvironment env = environment();
        env.messages = &boxes;
        window = AssembleMainWindow(env, {&results, &view, &help});
        ASSERT_TRUE(window->startUp());
        ui::testing::ShowActive(window.get());
    }
    std::string calc_pair() {
        return bytes_of(work_file("VELQJKN.CAL")) + bytes_of(work_file("VELQBLK.CAL"));
    }
};

TEST_F(RunOverlapTest, OverlappingBlocksAreAskedAboutBeforeTheRun) {
    files.expect(copy_example(QStringLiteral("block_type")));
    trigger("open");
    actions("inwork touch CAL_ANZ.DAT\n");
    click_button(5);  // 計算: the example runs without a question
    ASSERT_EQ(starts(), kAllStarts);
    ASSERT_TRUE(boxes.boxes().empty());
    write_text(work_file("CAL_ANZ.DAT"), "results of the last run\r\n");
    QFile::remove(work_file("RUN.LOG"));
    results.asked.clear();
    const std::string pair = calc_pair();

    // The superstructure (slot 2, B) entered a second time into slot 5, and the lower layer
    // (slot 4, D) ending 1 m short of the upper one: 12 x 2 shared, 20 x 1 missing.
    design::DesignData& d = window->design();
    d.Blocks[4] = d.Blocks[1];
    d.BlockOrder[4] = 4;
    d.Blocks[3].Outline.OutlineY[0] = 5;
    const QString question = QStringLiteral(
        "ブロック 2 (B) と 5 (E) が重なっています（重なり 24.000 m²）。\n"
        "改良土層 3 (C) と 4 (D) の間に隙間があります（隙間 20.000 m²）。\n"
        "重なりは二重に、隙間は無いものとして重量を計算します。計算を続けますか？");
    boxes.expect(MessageAnswer::No);  // do not save
    boxes.expect(MessageAnswer::No);  // do not go on
    trigger("cal");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    const ui::MessageBox& asked = boxes.boxes()[1];
    EXPECT_EQ(asked.title, QStringLiteral("ブロック配置の確認"));
    EXPECT_EQ(asked.text, question);
    EXPECT_EQ(asked.icon, ui::MessageIcon::Question);
    EXPECT_EQ(asked.buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(asked.default_button, 1) << "No by default";
    EXPECT_TRUE(run_log().isEmpty()) << "no program started";
    EXPECT_EQ(calc_pair(), pair);
    EXPECT_EQ(bytes_of(work_file("CAL_ANZ.DAT")), "results of the last run\r\n");
    EXPECT_TRUE(results.asked.isEmpty());
    EXPECT_TRUE(window->isEnabled());
    auto shown = ui::make_message_box(asked);
    shown->show();
    kostra::ui::testing::SaveScreenshot(shown.get(), QStringLiteral("run_overlap_question"));
    shown->close();

    // Yes runs the design as it stands.
    boxes.clear();
    boxes.expect(MessageAnswer::No);
    boxes.expect(MessageAnswer::Yes);
    trigger("cal");
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[1].text, question);
    EXPECT_EQ(starts(), kAllStarts);
    EXPECT_NE(calc_pair(), pair);
    EXPECT_EQ(results.asked, QStringList{"Form6"});
}

}  // namespace
}  // namespace kostra::shell::testing
