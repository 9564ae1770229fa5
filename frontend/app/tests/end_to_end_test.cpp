// The system end to end, as an engineer works with it: the main window opens an example through
// the open command, 計算 runs the build's eight programs in a fresh work folder, the judgement
// summary shows CAL_ANZ.DAT, 印刷 starts the real rizirod2, which writes the PDF of every print
// data (KOSTRA_VIEWER_PDF), read back with poppler.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "common/judgement_table.h"
#include "common/text_file.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/results/tab_pages.h"
#include "frontend/shell/assembly.h"
#include "frontend/shell/run_commands.h"
#include "frontend/shell/settings_store.h"
#include "frontend/ui/help_presenter.h"
#include "qtshell/file_dialog_presenter.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/page_render.h"
#include "viewer/viewer_window.h"

namespace kostra {
namespace {

using ui::testing::SaveScreenshot;

// A box as the engineer sees it: title and text.
using Box = std::pair<QString, QString>;

// Answers every box as a person who only reads: OK, and No to a question (what a console run
// answers at the end of its input). Keeps them in order.
class ReadingPresenter : public ui::MessagePresenter {
  public:
    ui::MessageAnswer show(const ui::MessageBox& box) override {
        shown.emplace_back(box.title, box.text);
        return box.buttons == ui::MessageButtons::Ok ? ui::MessageAnswer::Ok
                                                     : ui::MessageAnswer::No;
    }
    std::vector<Box> shown;
};

std::string bytes_of(const QString& path) {
    auto b = read_file(std::filesystem::path(path.toStdString()));
    return b ? *b : std::string();
}

// "BOX ok caption: text" of a console program's standard error, with "\n" and "\\" unescaped.
std::vector<Box> boxes_of(const QString& standard_error) {
    std::vector<Box> out;
    const QRegularExpression line(QStringLiteral("^BOX (ok|yesno) (.*?): (.*)$"));
    for (const QString& l : standard_error.split('\n')) {
        const auto m = line.match(l);
        if (!m.hasMatch()) continue;
        QString text;
        const QString raw = m.captured(3);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                ++i;
                text += raw[i] == 'n' ? QChar('\n') : raw[i];
            } else {
                text += raw[i];
            }
        }
        out.emplace_back(m.captured(2), text);
    }
    return out;
}

// The eight programs run from a console on the calculation pair the front end wrote, in a folder
// of their own with the installation data: every box they show.
std::vector<Box> console_run(const QString& work, const QString& folder) {
    QDir().mkpath(folder);
    const QDir bin(QStringLiteral(KOSTRA_BIN_DIR));
    for (const QFileInfo& f : bin.entryInfoList(QDir::Files)) {
        if (!f.isExecutable()) QFile::copy(f.filePath(), folder + '/' + f.fileName());
    }
    for (const char* f : {"VELQJKN.CAL", "VELQBLK.CAL"}) {
        QFile::copy(work + '/' + f, folder + '/' + f);
    }
    std::vector<Box> boxes;
    for (const QString& program : shell::kWorkProgramOrder) {
        QProcess p;
        p.setWorkingDirectory(folder);
        p.start(bin.filePath(program), {});
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(600000)) << program.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << program.toStdString();
        for (const Box& b : boxes_of(QString::fromUtf8(p.readAllStandardError()))) {
            boxes.push_back(b);
        }
    }
    return boxes;
}

QString run_tool(const QString& tool, const QStringList& arguments) {
    QProcess p;
    p.start(tool, arguments);
    EXPECT_TRUE(p.waitForFinished(120000)) << tool.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the judgement summary showed while it was open.
struct SummarySeen {
    bool seen = false;
    int tide = -1;
    int load_case = -1;
    QString sliding, overturning;
};

struct Example {
    const char* name;
    std::size_t ok_boxes;       // notices of the programs on this design
    const char* sliding_shown;  // the first row of the pair the summary opens on, by hand
    const char* key_figure;     // a figure that must appear in the printed reports
};

void PrintTo(const Example& e, std::ostream* os) {
    *os << e.name;
}

class EndToEnd : public ::testing::TestWithParam<Example> {
  protected:
    void SetUp() override {
        work = root.filePath(QStringLiteral("work"));
        pdf = root.filePath(QStringLiteral("reports.pdf"));
        // The print command's viewer inherits it and writes the PDF without a window.
        qputenv("KOSTRA_VIEWER_PDF", pdf.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("KOSTRA_VIEWER_PDF"); }

    // The example in a project folder of its own, as a user keeps it.
    QString project(const QString& name) {
        const QString dir = root.filePath(QStringLiteral("proj"));
        QDir().mkpath(dir);
        for (const char* ext : {".KQD", ".KVD"}) {
            QFile::copy(QStringLiteral(KOSTRA_SOURCE_DIR "/examples/") + name + ext,
                        dir + '/' + name + ext);
        }
        return dir + '/' + name + QStringLiteral(".KQD");
    }

    QTemporaryDir root;
    QString work, pdf;
};

// Clicks a button of the main window's toolbar.
void click_toolbar(shell::MainWindow& window, int index) {
    QWidget* w = window.mainToolBar()->widgetForAction(window.toolbarButton(index));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton);
}

// Looks at the judgement summary once it is open, keeps what its first two rows show and a
// picture, and closes it with its button.
void watch_summary(QTimer& timer, SummarySeen& seen, const QString& picture) {
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&seen, picture] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = qobject_cast<results::JudgementSummaryWindow*>(w);
            if (!form || !form->isVisible() || seen.seen) continue;
            seen.seen = true;
            seen.tide = form->tabs->control().tab();
            for (int c = 0; c < 4; ++c) {
                if (form->case_buttons[c]->isChecked()) seen.load_case = c;
            }
            const auto& labels = form->tab_labels[static_cast<std::size_t>(seen.tide)];
            seen.sliding = labels.rows[0]->text();
            seen.overturning = labels.rows[1]->text();
            SaveScreenshot(form, picture);
            QTest::mouseClick(form->close_button, Qt::LeftButton);
        }
    });
    timer.start();
}

// The viewer window on the run's print data: a load report and its earth-pressure diagram
// (the page that holds the diagram's dashed diagonal).
void view_load_report(const QString& work, const QString& name) {
    const auto names = viewer::list_print_data(work.toStdString());
    ASSERT_TRUE(names);
    ui::ScriptedFileDialogPresenter files;
    ui::ScriptedMessagePresenter boxes;
    viewer::ViewerWindow window(work.toStdString(), *names, files, boxes);
    window.show();
    // The list is in reading order: the first load report by its file name.
    QTreeWidget* list = window.list();
    int row = -1;
    for (int i = 0; i < list->topLevelItemCount() && row < 0; ++i) {
        if (list->topLevelItem(i)->text(0).endsWith(QStringLiteral("1DAT.PDT"))) row = i;
    }
    ASSERT_GE(row, 0) << "no load report";
    list->scrollToItem(list->topLevelItem(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->topLevelItem(row)).center());
    ASSERT_EQ(list->indexOfTopLevelItem(list->currentItem()), row);
    SaveScreenshot(&window, QStringLiteral("e2e_%1_viewer_load_report").arg(name));

    const auto& pages = window.page_view()->pages();
    std::size_t diagram = pages.size();
    for (std::size_t i = 0; i < pages.size() && diagram == pages.size(); ++i) {
        for (const viewer::PageItem& item : pages[i].items) {
            const auto* line = std::get_if<viewer::PageLine>(&item);
            if (line && line->style == 1) diagram = i;
        }
    }
    ASSERT_LT(diagram, pages.size()) << "no earth-pressure diagram";
    window.go_to_page(diagram);
    SaveScreenshot(&window, QStringLiteral("e2e_%1_viewer_doatu").arg(name));
    QTest::mouseClick(window.close_button(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

TEST_P(EndToEnd, OpenRunSummaryAndPrint) {
    const Example& example = GetParam();
    const QString name = QString::fromLatin1(example.name);
    ReadingPresenter boxes;
    ui::ScriptedFileDialogPresenter files;
    shell::MemorySettingsStore settings;
    shell::ShellEnvironment env;
    env.program_dir = QStringLiteral(KOSTRA_BIN_DIR);
    env.work_dir = work;
    env.messages = &boxes;
    env.files = &files;
    env.settings = &settings;
    ui::RecordingHelpPresenter help;
    const auto assembled = shell::AssembleMainWindow(env, {nullptr, nullptr, &help});
    shell::MainWindow& window = *assembled;
    ASSERT_TRUE(window.startUp());
    window.show();

    files.expect(project(name));
    window.action(QStringLiteral("open"))->trigger();
    ASSERT_EQ(window.windowTitle(), QStringLiteral("KOSTRA - ") + name);
    ASSERT_TRUE(boxes.shown.empty());

    // 計算: the eight programs, then the summary, which the watcher reads and closes.
    SummarySeen seen;
    QTimer watcher;
    watch_summary(watcher, seen, QStringLiteral("e2e_%1_summary").arg(name));
    click_toolbar(window, 5);
    watcher.stop();
    EXPECT_TRUE(window.isEnabled());
    ASSERT_TRUE(seen.seen) << "no summary: a program stopped";
    window.pageButton(1)->click();  // a page beside the section drawing
    SaveScreenshot(&window, QStringLiteral("e2e_%1_main_window").arg(name));

    // The boxes the engineer answered are those of a console run of the same pair; none of
    // them is the front end's own (a stop or a crash of a program).
    const std::vector<Box> gui_boxes = boxes.shown;
    EXPECT_EQ(gui_boxes.size(), example.ok_boxes);
    EXPECT_EQ(gui_boxes, console_run(work, root.filePath(QStringLiteral("console"))));

    // The summary's cells hold CAL_ANZ.DAT's sliding and overturning factors of its pair.
    JudgementTable table;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(bytes_of(work + "/CAL_ANZ.DAT"), table, error)) << error;
    ASSERT_GE(seen.load_case, 0);
    const auto& computed = table.computed[seen.tide][seen.load_case];
    const auto& required = table.required[seen.tide][seen.load_case];
    EXPECT_TRUE(seen.sliding.startsWith(QString::number(computed[kItemSliding], 'f', 3)))
        << seen.sliding.toStdString();
    EXPECT_TRUE(seen.sliding.endsWith(QString::number(required[kRequiredSliding], 'f', 3)))
        << seen.sliding.toStdString();
    EXPECT_TRUE(seen.overturning.startsWith(QString::number(computed[kItemOverturning], 'f', 3)))
        << seen.overturning.toStdString();
    EXPECT_TRUE(seen.overturning.endsWith(QString::number(required[kRequiredOverturning], 'f', 3)))
        << seen.overturning.toStdString();
    if (example.sliding_shown) {
        EXPECT_EQ(seen.sliding, QString::fromUtf8(example.sliding_shown));
    }

    // 印刷: the real viewer writes the PDF and ends; the window takes clicks again.
    click_toolbar(window, 6);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(boxes.shown.size(), gui_boxes.size()) << "the print showed a box";
    ASSERT_TRUE(QFile::exists(pdf));

    const auto names = viewer::list_print_data(work.toStdString());
    ASSERT_TRUE(names);
    ASSERT_GE(names->size(), 10u);
    const std::size_t pages =
        viewer::layout_folder(work.toStdString(), *names,
                              viewer::fixed_forms_folder(std::filesystem::path(KOSTRA_BIN_DIR)))
            .size();
    view_load_report(work, name);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(run_tool(pdfinfo, {pdf})
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))));
    const QString words =
        run_tool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QString flat = words.simplified();
    for (const std::string& n : *names) {
        const auto doc = read_print_data(std::filesystem::path(work.toStdString()) / n);
        ASSERT_TRUE(std::holds_alternative<PrintDataDocument>(doc)) << n;
        const QString title =
            QString::fromStdString(std::get<PrintDataDocument>(doc).title).simplified();
        EXPECT_TRUE(flat.contains(title)) << n << ": " << title.toStdString();
    }
    if (example.key_figure) {
        EXPECT_TRUE(words.contains(QString::fromLatin1(example.key_figure)));
    }
    EXPECT_FALSE(words.contains(QStringLiteral("nan")));
}

// The block type's sliding factor at the pair the summary opens on (H.W.L., wave crest) is the
// hand calculation of examples/tests/chain_test.cpp: Fs = (PP + Rf) / (PA + P)
// = (4086.359 + 2516.640) / (166.759 + 980.000) = 5.757 against the required 1.2; 166.759 kN/m,
// the static active earth pressure, is printed in the load report.
INSTANTIATE_TEST_SUITE_P(Examples, EndToEnd,
                         ::testing::Values(Example{"block_type", 0, "5.757 ＞ 1.200", "166.759"},
                                           Example{"wall_type", 0, nullptr, nullptr},
                                           Example{"tangent_circle", 5, nullptr, nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kostra
