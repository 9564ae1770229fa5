// The print and result commands: the files they need, the changed-data notice, the viewer and
// the result windows they ask for.
#include <QCoreApplication>
#include <QMessageBox>

#include "qtshell/testing/screenshot.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

const QString kChanged = QStringLiteral("前回の計算よりデータが更新されています。\n");

class ResultCommandsTest : public RunTest {
  protected:
    // A run of the stand-ins that leaves the judgement table and the study input.
    void run_once() {
        actions("inwork touch CAL_ANZ.DAT\ninwork touch CAL_HEN.DAT\n");
        trigger("cal");
        ASSERT_EQ(results.asked, QStringList{"Form6"});
        results.asked.clear();
        QFile::remove(work_file("RUN.LOG"));
    }
};

TEST_F(ResultCommandsTest, PrintStartsTheViewerOnTheLastResults) {
    UseStandIns();
    start_connected();
    boxes.expect(ui::MessageAnswer::Ok);
    click_button(6);  // 印刷
    EXPECT_EQ(shown(), (std::vector<Box>{{"帳票印刷", "未計算の為、印刷する帳票はありません。"}}));
    EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Information);
    EXPECT_TRUE(starts().isEmpty());

    run_once();
    boxes.clear();
    trigger("printout");
    EXPECT_TRUE(boxes.boxes().empty());
    // Its log lies in the work folder: the viewer ran there.
    EXPECT_EQ(run_log(), (QStringList{"start rizirod2 /PDTOPEN", "end rizirod2"}));

    // After an edit: the notice first, then the old results.
    QFile::remove(work_file("RUN.LOG"));
    edit(QStringLiteral("編集後"));
    boxes.on_show = [](const ui::MessageBox& box) {
        auto m = ui::make_message_box(box);
        m->adjustSize();
        ui::testing::SaveScreenshot(m.get(), QStringLiteral("print_notice"));
    };
    boxes.expect(ui::MessageAnswer::Ok);
    trigger("printout");
    EXPECT_EQ(shown(),
              (std::vector<Box>{{"帳票印刷", kChanged + "前回の計算結果の印刷を行います。"}}));
    EXPECT_EQ(run_log(), (QStringList{"start rizirod2 /PDTOPEN", "end rizirod2"}));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ResultCommandsTest, AnyEndOfTheViewerEndsTheWait) {
    UseStandIns();
    start_connected();
    run_once();
    const QString viewer = QDir(program).filePath("rizirod2");
    enum class Spoil { None, Remove, NotExecutable, Folder };
    struct Case {
        const char* actions;
        Spoil spoil;
        QString box;  // "" none
    };
    const Case cases[] = {
        {"rizirod2 abort\n", Spoil::None, QStringLiteral("rizirod2 が異常終了しました。")},
        {"rizirod2 exit 1\n", Spoil::None, QString()},
        {"rizirod2 exit 2\n", Spoil::None, QString()},
        // What the viewer said on its standard error only is shown when it ends with a code.
        {"rizirod2 say rizirod2: PDF を書き込めません\nrizirod2 exit 1\n", Spoil::None,
         QStringLiteral(
             "rizirod2 が終了しました。（終了コード 1）\nrizirod2: PDF を書き込めません")},
        {"rizirod2 say 途中経過\n", Spoil::None, QString()},
        {"", Spoil::NotExecutable,
         QStringLiteral("rizirod2 を起動できません。\n%1: アクセスが拒否されました").arg(viewer)},
        {"", Spoil::Folder,
         QStringLiteral("rizirod2 を起動できません。\n%1: フォルダです").arg(viewer)},
        {"", Spoil::Remove,
         QStringLiteral("rizirod2 を起動できません。\n%1: ファイルがありません").arg(viewer)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        actions(c.actions);
        if (c.spoil == Spoil::NotExecutable) {
            QFile::setPermissions(viewer, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else if (c.spoil == Spoil::Folder) {
            QFile::remove(viewer);
            QDir().mkpath(viewer);
        } else if (c.spoil == Spoil::Remove) {
            QDir(viewer).removeRecursively();
        }
        boxes.clear();
        if (!c.box.isEmpty()) boxes.expect(ui::MessageAnswer::Ok);
        trigger("printout");
        const std::vector<Box> expected =
            c.box.isEmpty() ? std::vector<Box>{} : std::vector<Box>{{"", c.box}};
        EXPECT_EQ(shown(), expected);
        EXPECT_TRUE(window->isEnabled());
    }
}

TEST_F(ResultCommandsTest, ResultCommandsCheckTheirFileAndTellOfAChange) {
    struct Command {
        const char* action;
        QString title, missing, second_line;
    };
    const Command cases[] = {
        {"ans", "結果表示", "未計算の為、表示する結果はありません。",
         "前回の計算結果の表示を行います。"},
        {"hensin", "偏心傾斜", "未計算の為、偏心傾斜による検討は出来ません。",
         "前回の計算結果より偏心傾斜による検討を行います。"},
    };
    enum class State { Unchanged, Changed, Undone, NoFile };
    for (int kind : {0, 1}) {
        UseStandIns();
        start_connected();
        window->design().BearingKind = kind;                 // as the bearing-layer page stores it
        if (kind != 0) boxes.expect(ui::MessageAnswer::No);  // not saved before the run
        run_once();
        const QString name = pages[0]->box()->text();
        for (State state : {State::Unchanged, State::Changed, State::Undone, State::NoFile}) {
            if (state == State::Changed) edit(QStringLiteral("編集後"));
            if (state == State::Undone) edit(name);
            if (state == State::NoFile) {
                QFile::remove(work_file("CAL_ANZ.DAT"));
                QFile::remove(work_file("CAL_HEN.DAT"));
            }
            for (const Command& c : cases) {
                SCOPED_TRACE(::testing::Message() << c.action << " kind " << kind << " state "
                                                  << static_cast<int>(state));
                boxes.clear();
                results.asked.clear();
                std::vector<Box> expected_boxes;
                QStringList expected_window;
                const QString form = c.action == std::string("ans") ? "Form6"
                                     : kind == 0                    ? "Form7"
                                                                    : "Form8";
                if (state == State::NoFile) {
                    expected_boxes = {{c.title, c.missing}};
                } else {
                    if (state == State::Changed)
                        expected_boxes = {{c.title, kChanged + c.second_line}};
                    expected_window = {form};
                }
                for (std::size_t i = 0; i < expected_boxes.size(); ++i)
                    boxes.expect(ui::MessageAnswer::Ok);
                trigger(c.action);
                EXPECT_EQ(shown(), expected_boxes);
                for (const ui::MessageBox& b : boxes.boxes())
                    EXPECT_EQ(b.icon, ui::MessageIcon::Information);
                EXPECT_EQ(results.asked, expected_window);
            }
        }
        window.reset();
        QDir(work).removeRecursively();
        for (const QString& f : QDir(program).entryList({"[a-z]*"}, QDir::Files))
            QFile::remove(QDir(program).filePath(f));
    }
}

// A run that ends at a program: the run leaves the record naming it (the console frame writes it
// on a stop; the front end for a program that crashed or never started), and the print and result
// commands say where the run stopped before they show what it left. The study of the eccentric
// load needs INWORK's hand-over and refuses. The next run starts without the record.
TEST_F(ResultCommandsTest, AfterARunThatStoppedTheCommandsSayWhere) {
    UseStandIns();
    start_connected();
    boxes.answer_ok_boxes = true;
    const QString stop = QStringLiteral("計算は inwork で中断しました。\n");
    struct Step {
        const char* actions;  // of the stand-ins in the run
        const char* record;
        std::vector<Box> run_boxes;
    };
    const Step runs[] = {
        {"outwork touch CAL_ANZ.DAT\ninwork exit 1\n",
         "inwork\r\n",
         {{"", "inwork が中断しました。（終了コード 1）"}}},
        {"outwork touch CAL_ANZ.DAT\ninwork abort\n",
         "inwork\r\n",
         {{"", "inwork が異常終了しました。"}}},
    };
    for (const Step& r : runs) {
        SCOPED_TRACE(r.actions);
        actions(r.actions);
        boxes.ok_boxes.clear();
        trigger("cal");
        EXPECT_EQ(bytes_of(work_file("CAL_STOP.DAT")), r.record);
        std::vector<Box> seen;
        for (const auto& b : boxes.ok_boxes) seen.push_back({b.title, b.text});
        EXPECT_EQ(seen, r.run_boxes);
        EXPECT_TRUE(results.asked.isEmpty()) << "no summary after a stop";
        EXPECT_TRUE(window->isEnabled());

        const struct {
            const char* action;
            Box box;
            QStringList window;
            bool viewer;
        } commands[] = {
            {"ans", {"結果表示", stop + "中断までの計算結果を表示します。"}, {"Form6"}, false},
            {"printout", {"帳票印刷", stop + "中断までの帳票を印刷します。"}, {}, true},
            {"hensin",
             {"偏心傾斜", stop + "未計算の為、偏心傾斜による検討は出来ません。"},
             {},
             false},
        };
        for (const auto& c : commands) {
            SCOPED_TRACE(c.action);
            boxes.ok_boxes.clear();
            results.asked.clear();
            QFile::remove(work_file("RUN.LOG"));
            trigger(c.action);
            ASSERT_EQ(boxes.ok_boxes.size(), 1u);
            EXPECT_EQ((Box{boxes.ok_boxes[0].title, boxes.ok_boxes[0].text}), c.box);
            EXPECT_EQ(boxes.ok_boxes[0].icon, ui::MessageIcon::Information);
            EXPECT_EQ(results.asked, c.window);
            EXPECT_EQ(starts().size(), c.viewer ? 1 : 0);
        }
    }
    // Changed since: both are said, the stop first.
    edit(QStringLiteral("編集後"));
    boxes.ok_boxes.clear();
    boxes.expect(ui::MessageAnswer::No);  // not saved before the run below
    trigger("ans");
    ASSERT_EQ(boxes.ok_boxes.size(), 1u);
    EXPECT_EQ(boxes.ok_boxes[0].text, stop + kChanged + "中断までの計算結果を表示します。");

    // A stop before OUTWORK: no table, and the box says why.
    actions("segwork exit 1\n");
    trigger("cal");
    EXPECT_EQ(bytes_of(work_file("CAL_STOP.DAT")), "segwork\r\n");
    boxes.ok_boxes.clear();
    trigger("ans");
    ASSERT_EQ(boxes.ok_boxes.size(), 1u);
    EXPECT_EQ(boxes.ok_boxes[0].text,
              "計算は segwork で中断しました。\n未計算の為、表示する結果はありません。");

    // A whole run: the record went with the old results, and the commands are as ever.
    boxes.expect(ui::MessageAnswer::No);  // not saved
    actions("inwork touch CAL_ANZ.DAT\ninwork touch CAL_HEN.DAT\n");
    results.asked.clear();
    trigger("cal");
    EXPECT_FALSE(QFile::exists(work_file("CAL_STOP.DAT")));
    EXPECT_EQ(results.asked, QStringList{"Form6"});
    boxes.ok_boxes.clear();
    trigger("printout");
    EXPECT_TRUE(boxes.ok_boxes.empty());
}

TEST_F(ResultCommandsTest, AFailedWriteOfTheEditedPairCountsAsAChange) {
    UseStandIns();
    start_connected();
    run_once();
    // An edit whose pair cannot be written: a folder stands where the writer puts its temporary
    // file, so the EDT pair of the run stays on disk, equal to the CAL pair.
    edit(QStringLiteral("編集後"));
    ASSERT_TRUE(QDir().mkpath(
        work_file("VELQJKN.EDT.tmp" + QString::number(QCoreApplication::applicationPid()))));
    boxes.expect(ui::MessageAnswer::Ok);
    boxes.expect(ui::MessageAnswer::Ok);
    trigger("ans");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1], (Box{"結果表示", kChanged + "前回の計算結果の表示を行います。"}));
    EXPECT_EQ(bytes_of(work_file("VELQJKN.EDT")), bytes_of(work_file("VELQJKN.CAL")));
    EXPECT_EQ(results.asked, QStringList{"Form6"});
}

}  // namespace
}  // namespace kostra::shell::testing
