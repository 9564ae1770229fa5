// The run through 実行 with stand-in programs: the order, the stops and failures, the boxes of
// the programs and their answers, the window while a program waits.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "qtshell/testing/screenshot.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

const QStringList kAllStarts = {"start condsht",  "start figsht",  "start segwork", "start segsht",
                                "start loadwork", "start loadsht", "start outwork", "start inwork"};

TEST_F(RunTest, AFinishedRunStartsTheEightProgramsInOrderThenAsksForTheSummary) {
    UseStandIns();
    start_connected();
    actions("inwork touch CAL_ANZ.DAT\n");
    click_button(5);  // 計算
    EXPECT_EQ(starts(), kAllStarts);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(results.asked, QStringList{"Form6"});
    EXPECT_TRUE(window->isEnabled());
    // The calculation pair was written first: the programs read it.
    EXPECT_EQ(bytes_of(work_file("VELQJKN.CAL")), bytes_of(work_file("VELQJKN.EDT")));
}

TEST_F(RunTest, AStopOrAFailureEndsTheRunWithTheWindowEnabled) {
    struct Case {
        const char* what;
        QStringList missing;
        std::string actions;
        int started;  // programs started, condsht first
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"segwork stops after its own box",
         {},
         "segwork box ok error: VELQBLK.CAL が\\n読めません。\nsegwork exit 1\n",
         3,
         {{"error", "VELQBLK.CAL が\n読めません。"}}},
        {"loadwork crashes", {}, "loadwork abort\n", 5, {{"", "loadwork が異常終了しました。"}}},
        {"loadwork ends with 3",
         {},
         "loadwork exit 3\n",
         5,
         {{"", "loadwork が異常終了しました。（終了コード 3）"}}},
        {"segsht is missing",
         {"segsht"},
         "",
         3,
         {{"", QStringLiteral("segsht を起動できません。\n%1/segsht: ファイルがありません")
                   .arg(program)}}},
        {"segwork stops without a word",
         {},
         "segwork exit 1\n",
         3,
         {{"", "segwork が中断しました。（終了コード 1）"}}},
        // A malformed box line is the program's own box all the same: shown, then a quiet stop.
        {"segwork writes a box line without its colon",
         {},
         "segwork box ok error VELQBLK.CAL が読めません\nsegwork exit 1\n",
         3,
         {{"segwork", "BOX ok error VELQBLK.CAL が読めません"}}},
        {"loadwork writes a box of an unknown style",
         {},
         "loadwork box warn 注意: 続行できません\nloadwork exit 1\n",
         5,
         {{"loadwork", "BOX warn 注意: 続行できません"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.remove();
        ASSERT_TRUE(QDir().mkpath(root.path()));
        SetUp();
        UseStandIns(c.missing);
        boxes.clear();
        results.asked.clear();
        start_connected();
        // The report programs before the stop leave their print data.
        actions(c.actions + "condsht touch DB0000CK.PDT\nfigsht touch DB0000JZ.PDT\n");
        for (std::size_t i = 0; i < c.boxes.size(); ++i) boxes.expect(ui::MessageAnswer::Ok);
        trigger("cal");
        EXPECT_EQ(starts(), kAllStarts.mid(0, c.started)) << run_log().join('|').toStdString();
        EXPECT_EQ(shown(), c.boxes);
        for (const ui::MessageBox& b : boxes.boxes()) {
            EXPECT_EQ(b.owner, window.get());
            if (b.title.isEmpty()) {
                EXPECT_EQ(b.icon, ui::MessageIcon::Exclamation);
            }
        }
        EXPECT_TRUE(QFile::exists(work_file("DB0000CK.PDT")));
        EXPECT_TRUE(QFile::exists(work_file("DB0000JZ.PDT")));
        EXPECT_TRUE(results.asked.isEmpty());
        EXPECT_TRUE(window->isEnabled());
        if (c.missing.isEmpty() && !boxes.boxes().empty()) {
            auto box = ui::make_message_box(boxes.boxes().back());
            box->adjustSize();
            ui::testing::SaveScreenshot(box.get(),
                                        QStringLiteral("run_stop_box_%1").arg(&c - cases));
        }
        window.reset();
    }
}

TEST_F(RunTest, TheAnswerOfAYesNoBoxGoesToTheProgram) {
    UseStandIns();
    start_connected();
    actions("condsht box yesno 確認: 続けますか？\n");
    boxes.expect(ui::MessageAnswer::Yes);
    trigger("cal");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "確認");
    EXPECT_EQ(boxes.boxes()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Question);
    EXPECT_TRUE(run_log().contains("answer condsht y"));
    EXPECT_EQ(starts(), kAllStarts);
    EXPECT_EQ(results.asked, QStringList{"Form6"});

    // No: the program reads "n" and stops; nothing after it starts.
    QFile::remove(work_file("RUN.LOG"));
    boxes.clear();
    boxes.expect(ui::MessageAnswer::No);
    trigger("cal");
    EXPECT_EQ(run_log(), (QStringList{"start condsht", "answer condsht n"}));
    EXPECT_EQ(results.asked, QStringList{"Form6"});
    EXPECT_TRUE(window->isEnabled());
}

// A yes/no line that cannot be read as a box is shown as it stands and answered No, so that
// the program does not wait for an answer; a malformed line of a program that goes on stops
// nothing.
TEST_F(RunTest, AMalformedQuestionIsShownAndAnsweredNo) {
    UseStandIns();
    start_connected();
    actions("condsht box yesno 確認 続けますか？\n");
    boxes.expect(ui::MessageAnswer::Ok);
    trigger("cal");
    EXPECT_EQ(shown(), (std::vector<Box>{{"condsht", "BOX yesno 確認 続けますか？"}}));
    EXPECT_EQ(boxes.boxes()[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(run_log(), (QStringList{"start condsht", "answer condsht n"}));
    EXPECT_TRUE(window->isEnabled());

    // The window takes the next run.
    QFile::remove(work_file("RUN.LOG"));
    boxes.clear();
    actions("figsht box ok note\n");
    boxes.expect(ui::MessageAnswer::Ok);
    click_button(5);  // 計算
    EXPECT_EQ(shown(), (std::vector<Box>{{"figsht", "BOX ok note"}}));
    EXPECT_EQ(starts(), kAllStarts);
    EXPECT_EQ(results.asked, QStringList{"Form6"});
}

TEST_F(RunTest, BoxesComeInOrderAndTheNextProgramWaitsForTheLastToClose) {
    UseStandIns();
    start_connected();
    // Much output and other error lines around the boxes; one box line arrives in two parts.
    actions(
        "condsht noise\n"
        "condsht box ok 一: 1\n"
        "condsht split ok 二: 2 \\\\ 2\n"
        "condsht box ok 三: 3\n");
    QStringList seen;
    boxes.on_show = [&](const ui::MessageBox& box) {
        QTest::qWait(300);  // condsht ends meanwhile
        seen << box.title + QStringLiteral(": ") + starts().join(QLatin1Char(','));
    };
    for (int i = 0; i < 3; ++i) boxes.expect(ui::MessageAnswer::Ok);
    trigger("cal");
    EXPECT_EQ(seen, (QStringList{"一: start condsht", "二: start condsht", "三: start condsht"}));
    EXPECT_EQ(shown()[1], (Box{"二", "2 \\ 2"}));
    EXPECT_EQ(starts(), kAllStarts);
}

TEST_F(RunTest, WhileAProgramWaitsTheWindowTakesNoClickAndNoClose) {
    UseStandIns();
    start_connected();
    actions("condsht box yesno 確認: 計算を続けますか？\n");
    boxes.on_show = [&](const ui::MessageBox& box) {
        EXPECT_FALSE(window->isEnabled());
        click_button(5);  // 計算 once more
        EXPECT_FALSE(window->close());
        EXPECT_TRUE(window->isVisible());
        // The window with its box over it.
        QPixmap shot = window->grab();
        auto m = ui::make_message_box(box);
        m->adjustSize();
        QPainter p(&shot);
        p.drawPixmap((shot.width() - m->width()) / 2, (shot.height() - m->height()) / 2, m->grab());
        p.end();
        QLabel picture;
        picture.setPixmap(shot);
        picture.resize(shot.size());
        ui::testing::SaveScreenshot(&picture, QStringLiteral("run_with_box"));
    };
    boxes.expect(ui::MessageAnswer::Yes);
    trigger("cal");
    EXPECT_EQ(starts(), kAllStarts);  // one run only
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(RunTest, TheRealBoxIsAnsweredByAClickOnYes) {
    UseStandIns();
    ui::QtMessagePresenter real;
    start_connected(&real);
    actions("condsht box yesno 確認: 続けますか？\n");
    QString button_text;
    bool box_enabled = false;
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return QTimer::singleShot(20, answer);
        box_enabled = box->isEnabled();
        button_text = box->button(QMessageBox::Yes)->text();
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    };
    QTimer::singleShot(20, answer);
    trigger("cal");
    EXPECT_TRUE(box_enabled);
    EXPECT_EQ(button_text, "はい(&Y)");
    EXPECT_TRUE(run_log().contains("answer condsht y"));
    EXPECT_EQ(results.asked, QStringList{"Form6"});
}

TEST_F(RunTest, CancelAtTheSaveQuestionStartsNothing) {
    UseStandIns();
    start_connected();
    edit("変更した題名");
    boxes.expect(ui::MessageAnswer::Cancel);
    trigger("cal");
    EXPECT_EQ(shown(),
              (std::vector<Box>{{"保存確認", "検討条件が更新されています。保存しますか？"}}));
    EXPECT_TRUE(run_log().isEmpty());
    EXPECT_FALSE(QFile::exists(work_file("VELQJKN.CAL")));
}

// A program's standard error without a line end is kept only up to the bound: 100 MB of it
// leaves one line of kMaxLineBytes, and the lines after it come whole, split where they may.
TEST(LineCollector, ALineWithoutEndKeepsOnlyItsFirstBytes) {
    LineCollector c;
    const QByteArray megabyte(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) {
        c.add(megabyte);
        ASSERT_TRUE(c.take().empty());
    }
    c.add("\nBOX ok a");
    c.add(": b\r\nprogress");
    const std::vector<QByteArray> lines = c.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], QByteArray(LineCollector::kMaxLineBytes, 'x'));
    EXPECT_EQ(lines[1], "BOX ok a: b\r");
    EXPECT_TRUE(c.take().empty());
    c.finish();
    EXPECT_EQ(c.take(), std::vector<QByteArray>{"progress"});
}

}  // namespace
}  // namespace kostra::shell::testing
