// A run that stops at INWORK, as a user meets it on the console: the eight programs started one
// after another in a work folder until one ends with 1 (as scripts/run does), then the judgement
// table of scripts/judgement_table and the viewer, in PDF mode and in its window. The folder
// keeps OUTWORK's judgement table, whose internal lines INWORK never made: none of them may read
// as passed, and each says that the run stopped at inwork.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

#include "common/block_types.h"
#include "common/judgement_table.h"
#include "common/run_stop.h"
#include "examples/tests/chain_support.h"
#include "frontend/pages/edit/superstructure_rules.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/run_stop_pages.h"
#include "viewer/tests/viewer_fixture.h"
#include "viewer/viewer_window.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;

QString qpath(const fs::path& p) {
    return QString::fromStdString(p.string());
}

struct Ended {
    int exit_code = -1;
    QString out, err;
};

Ended run(const QString& program, const QStringList& arguments, const fs::path& dir,
          const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setWorkingDirectory(qpath(dir));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());  // every question answered No
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(600000)) << program.toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << program.toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The judgement table of scripts/judgement_table, with the table program of this build.
Ended judgement_table(const fs::path& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_BUILD"), QStringLiteral(KOSTRA_BIN_DIR "/.."));
    return run(QStringLiteral(KOSTRA_SOURCE_DIR "/scripts/judgement_table"), {qpath(dir)}, dir,
               env);
}

// The program started as run() does, but killed by a signal in the middle of its work: a write
// past a file-size limit of half a kilobyte ends it (SIGXFSZ), as a crash or a kill would.
bool killed_mid_run(const std::string& program, const fs::path& dir) {
    QProcess p;
    p.setWorkingDirectory(qpath(dir));
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("ulimit -f 1; exec \"$0\""),
             QStringLiteral(KOSTRA_BIN_DIR "/") + QString::fromStdString(program)});
    EXPECT_TRUE(p.waitForFinished(600000)) << program;
    return p.exitStatus() == QProcess::CrashExit;
}

// The programs of the chain in their order until one does not finish: its name and its boxes.
std::pair<std::string, QString> run_console_chain(const fs::path& dir) {
    for (std::string_view program : kChainPrograms) {
        const Ended e = run(
            QStringLiteral(KOSTRA_BIN_DIR "/") + QString::fromUtf8(program.data(), program.size()),
            {}, dir);
        if (e.exit_code != 0) return {std::string(program), e.err};
    }
    return {"", ""};
}

// The block example with a change, in a work folder of its own as the front end writes it.
void prepare(const fs::path& dir, const std::function<void(design::DesignData&)>& change) {
    auto d = example_chain::build_example("block_type");
    change(*d);
    example_chain::prepare_design_folder(*d, dir);
}

// The lines of the judgement table's body: tide, case, check, computed, required, result.
struct Row {
    QString check, computed, required, result;
};
std::vector<Row> table_rows(const QString& out) {
    std::vector<Row> rows;
    static const QRegularExpression row_re(QStringLiteral(
        R"(^(H\.W\.L\.|L\.W\.L\.|H\.H\.W\.L\.|任意潮位)\s+\S+\s+(.+?)\s+(\S+)\s+(\S+)\s\s(OK.*|OUT.*)$)"));
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        const auto m = row_re.match(line);
        if (m.hasMatch())
            rows.push_back({m.captured(2), m.captured(3), m.captured(4), m.captured(5)});
    }
    return rows;
}

bool external_check(const QString& check) {
    return check.startsWith(QStringLiteral("Sliding")) ||
           check.startsWith(QStringLiteral("Overturning")) ||
           check.startsWith(QStringLiteral("Ground reaction"));
}

TEST(StoppedRun, ConsoleTableAndViewerSayWhereTheRunStoppedAndPassNothingItDidNotMake) {
    struct Case {
        const char* what;
        std::function<void(design::DesignData&)> change;
        const char* stop_box;  // a piece of INWORK's box
    };
    const Case cases[] = {
        // Only the improved body and the bearing layer: the loads act on nothing.
        {"no wall body",
         [](design::DesignData& d) {
             for (auto& b : d.Blocks) {
                 if (is_used_block(b.BlockType) && !is_improved_layer(b.BlockType))
                     b.BlockType = kBlockEmpty;
             }
         },
         "上部工"},
        // The harbour-side check point 83 m beyond the wall body, over the sea bed.
        {"check point off the wall body",
         [](design::DesignData& d) {
             pages::StoreSuperstructurePage(d, {"100", "-10", "5", "-10"});
         },
         "検討点"},
    };
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kostra::testing::TempFolder work;
        prepare(work.path(), c.change);
        const auto [stopped, boxes] = run_console_chain(work.path());
        ASSERT_EQ(stopped, "inwork") << boxes.toStdString();
        EXPECT_TRUE(boxes.contains(QString::fromUtf8(c.stop_box))) << boxes.toStdString();
        EXPECT_EQ(read_file(work / kRunStopFile), "inwork\r\n");
        ASSERT_TRUE(fs::exists(work / "CAL_ANZ.DAT")) << "OUTWORK's table stays";
        JudgementTable anz;
        std::string error;
        ASSERT_TRUE(
            parse_judgement_text(example_chain::file_bytes(work / "CAL_ANZ.DAT"), anz, error));

        // The judgement table: where the run stopped, OUTWORK's lines with their figures, and
        // not one internal line OK.
        const Ended table = judgement_table(work.path());
        EXPECT_EQ(table.exit_code, 1);
        EXPECT_TRUE(table.out.startsWith(QStringLiteral("計算は inwork で中断しました。")))
            << table.out.toStdString();
        const auto rows = table_rows(table.out);
        // The example studies H.W.L. and L.W.L. with all four cases: 8 pairs of 5 lines.
        ASSERT_EQ(rows.size(), 40u) << table.out.toStdString();
        int external = 0;
        for (const Row& r : rows) {
            SCOPED_TRACE(r.check.toStdString());
            if (external_check(r.check)) {
                ++external;
                EXPECT_TRUE(r.result == QStringLiteral("OK") || r.result.startsWith("OUT"));
                EXPECT_NE(r.computed, QStringLiteral("-"));
            } else {
                EXPECT_EQ(r.result, QStringLiteral("OUT (not made)"));
                EXPECT_EQ(r.computed, QStringLiteral("-"));
                EXPECT_EQ(r.required, QStringLiteral("-"));
            }
        }
        EXPECT_EQ(external, 24);
        // H.W.L., wave crest: the sliding factor as OUTWORK wrote it.
        EXPECT_EQ(rows[0].computed.toDouble(), anz.computed[0][0][kItemSliding]);

        // The viewer in PDF mode: it writes what the run left, opened by a page that says where
        // the run stopped and every page marked, and ends with 1.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("reports.pdf"));
        const Ended viewer = run(QStringLiteral(KOSTRA_BIN_DIR "/rizirod2"),
                                 {QStringLiteral("/PDTOPEN")}, work.path(), env);
        EXPECT_EQ(viewer.exit_code, 1);
        EXPECT_TRUE(viewer.err.contains(QStringLiteral("計算は inwork で中断しました。")))
            << viewer.err.toStdString();
        ASSERT_TRUE(fs::exists(work / "reports.pdf"));
        const auto names = list_print_data(work.path());
        ASSERT_TRUE(names);
        // INWORK's reports are not there.
        for (const std::string& n : *names) {
            EXPECT_TRUE(n.find("6TAN") == std::string::npos &&
                        n.find("7SEN") == std::string::npos && n != "DBMCALAS.PDT")
                << n;
        }
        if (!pdftotext.isEmpty()) {
            QProcess totext;
            totext.start(pdftotext, {qpath(work / "reports.pdf"), QStringLiteral("-")});
            ASSERT_TRUE(totext.waitForFinished(300000));
            const QStringList sheets = QString::fromUtf8(totext.readAllStandardOutput())
                                           .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
            const auto laid_out =
                layout_folder(work.path(), *names, fixed_forms_folder(KOSTRA_BIN_DIR));
            ASSERT_EQ(sheets.size(), static_cast<int>(laid_out.size()) + 1);
            EXPECT_TRUE(sheets[0].contains(QStringLiteral("計算は inwork で中断しました。")));
            EXPECT_TRUE(sheets[0].contains(QStringLiteral("inwork で中断したため")));
            for (int i = 1; i < sheets.size(); ++i) {
                EXPECT_TRUE(sheets[i].contains(
                    QStringLiteral("※ 計算は inwork で中断しました。中断までの帳票です。")))
                    << "sheet " << i + 1;
            }
        }

        // The window: the notice above the pages, and the pages shown marked.
        ui::ScriptedFileDialogPresenter dialogs;
        ui::ScriptedMessagePresenter messages;
        ViewerWindow window(work.path(), *names, dialogs, messages);
        window.show();
        EXPECT_TRUE(window.stop_label()->isVisible());
        EXPECT_EQ(window.stop_label()->text(),
                  QStringLiteral("計算は inwork で中断しました。中断までの帳票です。"));
        ASSERT_FALSE(window.page_view()->pages().empty());
        EXPECT_NE(testing::all_text(window.page_view()->pages())
                      .find("※ 計算は inwork で中断しました。中断までの帳票です。"),
                  std::string::npos);
        if (c.stop_box == std::string("上部工")) {
            ui::testing::SaveScreenshot(&window, QStringLiteral("viewer_stopped_run"));
            QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
            std::vector<Page> document = layout_folder(work.path(), reading_order(*names),
                                                       fixed_forms_folder(KOSTRA_BIN_DIR));
            make_stopped_run_document(document, stopped);
            number_document_pages(document);
            page_image(document[0], 1050)
                .save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/viewer_stopped_run_page_1.png"));
            page_image(document[1], 1050)
                .save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/viewer_stopped_run_page_2.png"));
        }
    }
}

// The files of one folder copied into another, over any of the same name.
void copy_files(const fs::path& from, const fs::path& to) {
    for (const auto& e : fs::directory_iterator(from)) {
        if (e.is_regular_file())
            fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
    }
}

// The same chain on the example as it stands completes: no record, and the table passes what
// it holds. Then each program of the chain started again in that folder, as it finds its inputs
// there, and killed in the middle of its work: the first run's verdicts do not read as this
// run's; the table and the viewer say the run stopped at that program.
TEST(StoppedRun, AProgramKilledAfterACompletedRunLeavesARunThatStopped) {
    kostra::testing::TempFolder root;
    const fs::path work = root / "work";
    fs::create_directories(work);
    prepare(work, [](design::DesignData&) {});
    ASSERT_TRUE(write_run_stop(work, "segwork"));  // an earlier run's, by hand
    for (std::string_view name : kChainPrograms) {
        const std::string program(name);
        const fs::path before = root / ("before_" + program);
        fs::create_directories(before);
        copy_files(work, before);
        fs::remove(before / kRunStopFile);
        const Ended e =
            run(QStringLiteral(KOSTRA_BIN_DIR "/") + QString::fromStdString(program), {}, work);
        ASSERT_EQ(e.exit_code, 0) << program << e.err.toStdString();
    }
    EXPECT_FALSE(fs::exists(work / kRunStopFile));
    const Ended table = judgement_table(work);
    EXPECT_EQ(table.exit_code, 0);
    EXPECT_FALSE(table.out.contains(QStringLiteral("中断")));
    const auto rows = table_rows(table.out);
    ASSERT_EQ(rows.size(), 40u) << table.out.toStdString();
    for (const Row& r : rows) EXPECT_EQ(r.result, QStringLiteral("OK")) << r.check.toStdString();

    for (std::string_view name : kChainPrograms) {
        const std::string program(name);
        SCOPED_TRACE(program);
        const fs::path crashed = root / "crashed";
        fs::remove_all(crashed);
        fs::create_directories(crashed);
        copy_files(work, crashed);
        copy_files(root / ("before_" + program), crashed);
        ASSERT_TRUE(killed_mid_run(program, crashed));
        EXPECT_EQ(read_run_stop(crashed), program);
        const QString notice = QString::fromStdString(run_stop_notice(program));

        const Ended after = judgement_table(crashed);
        EXPECT_EQ(after.exit_code, 1) << after.err.toStdString();
        EXPECT_TRUE(after.out.startsWith(notice)) << after.out.toStdString();
        const auto listed = table_rows(after.out);
        ASSERT_EQ(listed.size(), 40u) << after.out.toStdString();
        for (const Row& r : listed) {
            SCOPED_TRACE(r.check.toStdString());
            // The table is the first run's: only OUTWORK's lines stand, when INWORK was killed.
            if (program == "inwork" && external_check(r.check)) {
                EXPECT_EQ(r.result, QStringLiteral("OK"));
            } else {
                EXPECT_EQ(r.result, QStringLiteral("OUT (not made)"));
            }
        }
        if (program != "segwork" && program != "inwork") continue;

        // The viewer in PDF mode and in its window.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("reports.pdf"));
        const Ended viewer = run(QStringLiteral(KOSTRA_BIN_DIR "/rizirod2"),
                                 {QStringLiteral("/PDTOPEN")}, crashed, env);
        EXPECT_EQ(viewer.exit_code, 1);
        EXPECT_TRUE(viewer.err.contains(notice)) << viewer.err.toStdString();
        const auto names = list_print_data(crashed);
        ASSERT_TRUE(names);
        ui::ScriptedFileDialogPresenter dialogs;
        ui::ScriptedMessagePresenter messages;
        ViewerWindow window(crashed, *names, dialogs, messages);
        window.show();
        EXPECT_TRUE(window.stop_label()->isVisible());
        EXPECT_EQ(window.stop_label()->text(), notice + QStringLiteral("中断までの帳票です。"));
    }
}

}  // namespace
}  // namespace kostra::viewer
