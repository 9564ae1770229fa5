// The run with the build's own eight programs on the example designs, opened as a user does.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTimer>
#include <tuple>

#include "frontend/pages/edit/block_overlaps.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/results/tab_pages.h"
#include "qtshell/testing/screenshot.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

// Page 3 whose store step turns the design into the wall type once armed.
class WallTypePage : public RecordingPage {
  public:
    using RecordingPage::RecordingPage;
    void store() override {
        if (armed) {
            design_of_window->ImprovementType = 1;
            design_of_window->ShortWallLs = 1;  // a wall type has short walls
        }
    }
    bool armed = false;
    design::DesignData* design_of_window = nullptr;
};

// Closes every modal window that opens, noting its object name and title ("Form6 安定計算結果").
class ModalCloser {
  public:
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            opened << w->objectName() + QLatin1Char(' ') + w->windowTitle();
            w->close();
        });
        timer_.start(50);
    }
    QStringList opened;

  private:
    QTimer timer_;
};

class RealRunTest : public RunTest {
  protected:
    void SetUp() override {
        RunTest::SetUp();
        program = QStringLiteral(KOSTRA_BIN_DIR);
    }

    void open_example(const QString& name) {
        files.expect(copy_example(name));
        trigger("open");
        ASSERT_EQ(window->windowTitle(), "KOSTRA - " + name);
    }

    // The block-type example with one line of one file replaced, in a folder of its own.
    QString damaged_copy(const QString& folder, const char* ext, int line_no,
                         const std::string& text) {
        const QString kqd = copy_example(QStringLiteral("block_type"), folder);
        const QString file = kqd.left(kqd.size() - 3) + QString::fromLatin1(ext);
        auto lines = *read_lines(file.toStdString());
        lines.at(line_no - 1) = text;
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        write_text(file, out);
        return kqd;
    }

    // CAL_ANZ.DAT as the four work programs write it from the calculation pair in a folder of
    // their own.
    std::string reference_judgement() {
        const QString dir = root.filePath(QStringLiteral("reference"));
        QDir().mkpath(dir);
        for (const char* f : {"VELQJKN.CAL", "VELQBLK.CAL"}) {
            QFile::copy(work_file(QString::fromLatin1(f)), dir + '/' + QString::fromLatin1(f));
        }
        for (const char* f : {"VUZ_DAT.CST", "sj_keisu"}) {
            QFile::copy(QStringLiteral(KOSTRA_SOURCE_DIR "/data/") + QString::fromLatin1(f),
                        dir + '/' + QString::fromLatin1(f));
        }
        for (const char* p : {"segwork", "loadwork", "outwork", "inwork"}) {
            QProcess console;
            console.setWorkingDirectory(dir);
            console.start(QDir(program).filePath(QString::fromLatin1(p)), {});
            EXPECT_TRUE(console.waitForFinished(120000)) << p;
            EXPECT_EQ(console.exitCode(), 0) << p;
        }
        return bytes_of(dir + QStringLiteral("/CAL_ANZ.DAT"));
    }
};

TEST_F(RealRunTest, TheBlockTypeExampleRunsThroughAllEightPrograms) {
    start_connected(nullptr, true);
    ModalCloser windows;
    // After another design, copies with a code outside its values are refused and leave the
    // calculation pair as it was; the sound design then runs as the console computes it.
    open_example(QStringLiteral("tangent_circle"));
    const std::string pair_before = bytes_of(work_file("VELQJKN.ORG"));
    for (const auto& [ext, line, text] :
         {std::tuple{"KQD", 27, "9"}, std::tuple{"KQD", 8, "7"}, std::tuple{"KVD", 3, "9"}}) {
        boxes.clear();
        boxes.expect(ui::MessageAnswer::Ok);
        files.expect(damaged_copy(QStringLiteral("bad%1").arg(line), ext, line, text));
        trigger("open");
        EXPECT_EQ(boxes.boxes().size(), 1u) << ext << " " << line;
        EXPECT_EQ(window->windowTitle(), "KOSTRA - tangent_circle");
        EXPECT_EQ(bytes_of(work_file("VELQJKN.ORG")), pair_before);
    }
    boxes.clear();
    open_example(QStringLiteral("block_type"));
    click_button(5);  // 計算
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().front().toStdString();
    // inwork, the last, ended with 0: the summary opens; then the two result commands.
    trigger("ans");
    trigger("hensin");  // a sandy bearing layer: the chart method
    EXPECT_EQ(windows.opened, (QStringList{"Form6 安定計算結果", "Form6 安定計算結果",
                                           "Form7 偏心傾斜荷重の検討"}));
    EXPECT_TRUE(window->isEnabled());

    const QString example = QStringLiteral(KOSTRA_SOURCE_DIR "/examples/block_type");
    EXPECT_EQ(bytes_of(work_file("VELQJKN.CAL")), bytes_of(example + ".KQD"));
    EXPECT_EQ(bytes_of(work_file("VELQBLK.CAL")), bytes_of(example + ".KVD"));
    EXPECT_EQ(QFileInfo(work_file("CAL_ANS.DAT")).size(), 12320);
    const std::string judgement = reference_judgement();
    ASSERT_GT(judgement.size(), 0u);
    EXPECT_EQ(bytes_of(work_file("CAL_ANZ.DAT")), judgement);

    QStringList expected = {"DB0000CK.PDT", "DB0000JZ.PDT", "DBBLOCKZ.PDT", "DBMATOME.PDT",
                            "DBMCALAS.PDT"};
    const design::DesignData& d = window->design();
    for (int t = 0; t < 4; ++t) {
        for (int c = 0; c < 4; ++c) {
            if (d.TideSkip[t] != 0 || d.CaseSkip[t][c] != 0) continue;
            const QString pair = QStringLiteral("DB%1%2").arg(t).arg(c);
            expected << pair + QStringLiteral("1DAT.PDT") << pair + QStringLiteral("0BLK.PDT");
        }
    }
    ASSERT_GT(expected.size(), 5);
    for (const QString& f : expected) EXPECT_TRUE(QFile::exists(work_file(f))) << f.toStdString();

    // A second run deletes what lies there and writes the results afresh.
    write_text(work_file("X.PDT"), "planted\r\n");
    write_text(work_file("CAL_ANZ.DAT"), "stale\r\n");
    trigger("cal");
    EXPECT_FALSE(QFile::exists(work_file("X.PDT")));
    EXPECT_EQ(bytes_of(work_file("CAL_ANZ.DAT")), judgement);
    EXPECT_EQ(windows.opened.size(), 4);
}

// INWORK stops on the block example when a folder stands where it writes its summary print data
// (the results deleted before a run are files only): OUTWORK's judgement table stays, with the
// internal lines INWORK never made. The result and print commands and the summary say where the
// run stopped, the summary shows no ○ for a line not made, and the viewer (real, in PDF mode)
// says it and ends with 1.
TEST_F(RealRunTest, AStopAtInworkIsToldByTheCommandsTheSummaryAndTheViewer) {
    start_connected(nullptr, true);
    open_example(QStringLiteral("block_type"));
    ASSERT_TRUE(QDir().mkpath(work_file("DBMCALAS.PDT")));
    boxes.answer_ok_boxes = true;
    QStringList opened;
    QStringList rows;
    QString notice;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* summary =
            qobject_cast<results::JudgementSummaryWindow*>(QApplication::activeModalWidget());
        if (!summary) return;
        opened << summary->objectName();
        notice = summary->stop_notice->isVisible() ? summary->stop_notice->text() : QString();
        const auto& tab = summary->tab_labels[summary->tabs->control().tab()];
        rows.clear();
        for (int k = 0; k < results::kSummaryRows; ++k)
            rows << tab.rows[k]->text() + QLatin1Char(' ') + tab.marks[k]->text();
        if (!notice.isEmpty())
            ui::testing::SaveScreenshot(summary, QStringLiteral("form6_stopped_run"));
        summary->close();
    });
    reader.start(50);

    click_button(5);  // 計算
    ASSERT_EQ(boxes.ok_boxes.size(), 1u);
    EXPECT_TRUE(boxes.ok_boxes[0].text.contains(QStringLiteral("DBMCALAS.PDT")))
        << boxes.ok_boxes[0].text.toStdString();
    EXPECT_TRUE(opened.isEmpty()) << "no summary after a stop";
    EXPECT_EQ(bytes_of(work_file("CAL_STOP.DAT")), "inwork\r\n");
    EXPECT_FALSE(QFile::exists(work_file("CAL_HEN.DAT")));

    boxes.ok_boxes.clear();
    trigger("ans");
    ASSERT_EQ(boxes.ok_boxes.size(), 1u);
    EXPECT_EQ(boxes.ok_boxes[0].text,
              "計算は inwork で中断しました。\n中断までの計算結果を表示します。");
    ASSERT_EQ(opened, QStringList{"Form6"});
    EXPECT_EQ(notice, "計算は inwork で中断しました。中断後の検討は行われていません。");
    // H.W.L., wave crest of the block type: OUTWORK's three lines, then none made.
    ASSERT_EQ(rows.size(), results::kSummaryRows);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(rows[k].endsWith(QStringLiteral("○")) || rows[k].endsWith("×")) << k;
        EXPECT_FALSE(rows[k].contains(QStringLiteral("未計算"))) << k;
    }
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("5.757 ＞"))) << rows[0].toStdString();
    EXPECT_EQ(rows[3], QStringLiteral("未計算（中断） ×"));
    EXPECT_EQ(rows[4], QStringLiteral("未計算（中断） ×"));

    // The print: its notice, then the real viewer writes what the run left and ends with 1,
    // which the front end shows with the viewer's words.
    const QString pdf = work_file("stopped.pdf");
    qputenv("KOSTRA_VIEWER_PDF", pdf.toUtf8());
    boxes.ok_boxes.clear();
    trigger("printout");
    qunsetenv("KOSTRA_VIEWER_PDF");
    ASSERT_EQ(boxes.ok_boxes.size(), 2u);
    EXPECT_EQ(boxes.ok_boxes[0].text,
              "計算は inwork で中断しました。\n中断までの帳票を印刷します。");
    EXPECT_TRUE(boxes.ok_boxes[1].text.startsWith(
        QStringLiteral("rizirod2 が終了しました。（終了コード 1）")));
    EXPECT_TRUE(boxes.ok_boxes[1].text.contains(
        QStringLiteral("計算は inwork で中断しました。中断までの帳票です。")));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(window->isEnabled());

    // Without the folder in the way the next run completes and leaves no record.
    QDir(work_file("DBMCALAS.PDT")).removeRecursively();
    boxes.ok_boxes.clear();
    trigger("cal");
    EXPECT_TRUE(boxes.ok_boxes.empty());
    EXPECT_EQ(opened, (QStringList{"Form6", "Form6"}));
    EXPECT_FALSE(QFile::exists(work_file("CAL_STOP.DAT")));
    ASSERT_EQ(rows.size(), results::kSummaryRows);
    EXPECT_TRUE(rows[3].endsWith(QStringLiteral("○"))) << rows[3].toStdString();
}

TEST_F(RealRunTest, AClayeyBearingLayerIsStudiedByTheBearingFactorMethod) {
    start_connected(nullptr, true);
    ModalCloser windows;
    open_example(QStringLiteral("wall_type"));
    ASSERT_NE(window->design().BearingKind, 0);
    boxes.answer_ok_boxes = true;  // the notices of the programs on this design
    trigger("cal");
    trigger("hensin");
    EXPECT_EQ(windows.opened, (QStringList{"Form6 安定計算結果", "Form8 偏心傾斜荷重の検討"}));
}

TEST_F(RealRunTest, ANewDesignWithOnlyTheBearingLayerIsRefusedByItsPage) {
    start_connected();
    trigger("new");
    design::DesignData& d = window->design();
    d.BearingUnitWeight = 10;
    d.BearingMeanN = 20;
    d.BearingPhi = 30;
    d.BearingNr = 15;
    d.BearingNq = 18;
    boxes.expect(ui::MessageAnswer::No);  // do not save
    boxes.answer_ok_boxes = true;
    trigger("cal");
    std::string seen;
    bool named = false;
    for (const auto& b : boxes.ok_boxes) {
        seen += b.text.toStdString() + "\n";
        // No block of the wall body: refused before any program starts, by the page that
        // registers one (the improved layers' own stop names 改良体 › 登録 in its reader).
        named = named || b.text.contains(QStringLiteral("上部工: 壁体のブロックがありません"));
    }
    EXPECT_TRUE(named) << seen;
    EXPECT_FALSE(QString::fromStdString(seen).contains(QStringLiteral("種類 6"))) << seen;
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(RealRunTest, AWallTypeWithASlopedLayerStartsNothingAndKeepsTheResults) {
    start_connected();
    auto page = std::make_unique<WallTypePage>(3, *window, log);
    WallTypePage* wall = page.get();
    wall->design_of_window = &window->design();
    window->installPage(3, std::move(page));
    open_example(QStringLiteral("tangent_circle"));
    boxes.answer_ok_boxes = true;  // the notices of the programs on this design
    trigger("cal");
    boxes.answer_ok_boxes = false;
    ASSERT_EQ(results.asked, QStringList{"Form6"});
    boxes.clear();
    const std::string judgement = bytes_of(work_file("CAL_ANZ.DAT"));
    const std::string pair = bytes_of(work_file("VELQJKN.CAL"));

    // Refused before the question about overlapping blocks, naming the sloped layer (slot 4,
    // D): the superstructure entered a second time makes an overlap.
    wall->armed = true;
    design::DesignData& d = window->design();
    d.Blocks[9] = d.Blocks[1];
    d.BlockOrder[9] = 9;
    ASSERT_FALSE(pages::FindBlockOverlaps(d).empty());
    boxes.expect(ui::MessageAnswer::No);  // do not save
    boxes.expect(ui::MessageAnswer::Ok);
    trigger("cal");
    EXPECT_EQ(shown(),
              (std::vector<Box>{{"保存確認", "検討条件が更新されています。保存しますか？"},
                                {"",
                                 "壁式改良の場合、改良土ブロックの上限・下限は水平にして下さい。\n"
                                 "改良土層 4 (D) の上限・下限が水平ではありません。"}}));
    EXPECT_EQ(results.asked, QStringList{"Form6"});
    EXPECT_EQ(bytes_of(work_file("CAL_ANZ.DAT")), judgement);
    EXPECT_EQ(bytes_of(work_file("VELQJKN.CAL")), pair);
    EXPECT_TRUE(window->isEnabled());
}

}  // namespace
}  // namespace kostra::shell::testing
