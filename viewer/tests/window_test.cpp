// The viewer window as a user works it, and the viewer program on damaged print files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/page_render.h"
#include "viewer/tests/viewer_fixture.h"
#include "viewer/viewer_window.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

using testing::all_text;

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Pages of a PDF file, counted from its page objects.
int pdf_pages(const std::filesystem::path& p) {
    const std::string bytes = read_file(p).value_or("");
    int n = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++n;
    }
    return n;
}

TEST(ViewerWindow, ListsShowsAndPrintsThePrintDataOfTheFolder) {
    kostra::testing::TempFolder folder;
    testing::write_fixture_folder(folder.path());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    const auto names = list_print_data(folder.path());
    ViewerWindow w(folder.path(), *names, dialogs, messages);
    w.show();
    ASSERT_EQ(w.list()->topLevelItemCount(), 4);
    // File, title and date in columns of their own.
    EXPECT_EQ(w.list()->topLevelItem(0)->text(0), QStringLiteral("DB001FIX.PDT"));
    EXPECT_EQ(w.list()->topLevelItem(0)->text(1), QStringLiteral("固定帳票と見出し"));
    EXPECT_EQ(w.list()->topLevelItem(0)->text(2), QStringLiteral("26/12/12 16:22"));
    EXPECT_EQ(w.page_view()->pages().size(), 3u) << "the first is shown at once";
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("1 / 3"));
    // The user picks the table print data.
    const QRect row = w.list()->visualItemRect(w.list()->topLevelItem(2));
    QTest::mouseClick(w.list()->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(w.list()->indexOfTopLevelItem(w.list()->currentItem()), 2);
    EXPECT_NE(all_text(w.page_view()->pages()).find("ケーソン"), std::string::npos);
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window"));
    // The drawings, by the keyboard: the list shows the first page of the one selected.
    w.list()->setFocus();
    QTest::keyClick(w.list(), Qt::Key_Down);
    EXPECT_EQ(w.list()->indexOfTopLevelItem(w.list()->currentItem()), 3);
    EXPECT_EQ(w.page_view()->pages().size(), 3u);
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window_drawing"));

    // PDF に保存: the name through the file dialog, proposed 帳票.pdf in the work folder; the
    // selected report, or every print data into the one file. No form library lies beside the
    // test program: after each PDF a box names the forms without their definition.
    dialogs.expect(qpath(folder / "one.pdf"));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    EXPECT_EQ(pdf_pages(folder / "one.pdf"), 3);
    w.print_all_option()->click();
    dialogs.expect(qpath(folder / "out.pdf"));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests().size(), 2u);
    EXPECT_EQ(dialogs.requests()[1].mode, ui::FileDialogRequest::Mode::Save);
    EXPECT_EQ(dialogs.requests()[1].start_folder, qpath(folder / "帳票.pdf"));
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_TRUE(messages.boxes()[0].text.endsWith(
        QStringLiteral("(3 ページ)\n次の帳票は配置できないところがあります。\n"
                       "DB004DRW.PDT の QVX_FIG.PFM: 帳票定義がありません\n"
                       "DB004DRW.PDT の D_MISS.PZK: 図のファイルがありません")))
        << messages.boxes()[0].text.toStdString();
    EXPECT_EQ(messages.boxes()[1].text.count(QStringLiteral(": 帳票定義がありません")), 6)
        << messages.boxes()[1].text.toStdString();
    const std::size_t all = layout_folder(folder.path(), *names).size();
    EXPECT_EQ(all, 3u + 2u + 3u + 3u);
    EXPECT_EQ(pdf_pages(folder / "out.pdf"), static_cast<int>(all));

    // A PDF that cannot be written is said so; a cancelled dialog writes nothing.
    messages.clear();
    dialogs.expect(qpath(folder / "no_such_folder" / "x.pdf"));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_TRUE(messages.boxes()[0].text.contains(QStringLiteral("no_such_folder")));
    dialogs.expect_cancel();
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    EXPECT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(dialogs.pending(), 0u);

    QTest::mouseClick(w.close_button(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(ViewerWindow, WithoutPrintDataTheListSaysSoAndPrintIsDisabled) {
    kostra::testing::TempFolder folder;
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), {}, dialogs, messages);
    w.show();
    ASSERT_EQ(w.list()->topLevelItemCount(), 1);
    EXPECT_EQ(w.list()->topLevelItem(0)->text(0), QStringLiteral("印刷する帳票はありません"));
    EXPECT_FALSE(w.print_button()->isEnabled());
    EXPECT_FALSE(w.printer_button()->isEnabled());
    // The notice runs across the list whole, never cut to "印刷する帳票は…".
    const QString notice = w.list()->topLevelItem(0)->text(0);
    const int room = std::min(w.list()->visualItemRect(w.list()->topLevelItem(0)).width(),
                              w.list()->viewport()->width());
    const int margin = w.list()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    EXPECT_GE(room, w.list()->fontMetrics().horizontalAdvance(notice) + 2 * margin);
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window_empty"));
}

// One report of a generated text form: nothing it names is missing.
void write_text_report(const std::filesystem::path& dir) {
    testing::save(dir / "FRNI_001.PFM",
                  text_form_content("FRNI_001.PFM", {"", to_cp932("浮力は作用しない")}));
    PrintDataWriter w = testing::document("テキスト");
    w.page_form("FRNI_001.PFM");
    w.end();
    testing::save(dir / "DB001TXT.PDT", w.content());
}

// The Info entries of a PDF that say what it is: its title and creator.
std::string pdf_info_entry(const std::filesystem::path& pdf, const std::string& key) {
    const std::string bytes = read_file(pdf).value_or("");
    const auto at = bytes.find("/" + key + " ");
    if (at == std::string::npos) return {};
    return bytes.substr(at, bytes.find_first_of("\n/", at + key.size() + 2) - at);
}

// PDF に保存: a name typed without its extension gets ".pdf"; a file already there is replaced
// only when the user answers はい to the question naming it.
TEST(ViewerWindow, PdfNameGetsItsExtensionAndAFileIsReplacedOnlyWhenAsked) {
    kostra::testing::TempFolder folder;
    write_text_report(folder.path());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.show();
    const std::string old = "%PDF-1.4 an older report of 67 pages\n%%EOF\n";
    ASSERT_TRUE(write_file(folder / "old.pdf", old));
    struct Case {
        const char* typed;
        const char* written;
        std::optional<ui::MessageAnswer> answer;  // to the question, when one is asked
    };
    const Case cases[] = {
        {"report", "report.pdf", std::nullopt},
        {"帳票.PDF", "帳票.PDF", std::nullopt},
        {"old", "old.pdf", ui::MessageAnswer::No},
        {"old.pdf", "old.pdf", ui::MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        w.status_bar()->clearMessage();
        const auto written = folder / c.written;
        dialogs.expect(qpath(folder / c.typed));
        if (c.answer) messages.expect(*c.answer);
        QTest::mouseClick(w.print_button(), Qt::LeftButton);
        EXPECT_EQ(messages.pending(), 0u);
        if (!c.answer) {
            EXPECT_TRUE(messages.boxes().empty());
        } else {
            ASSERT_EQ(messages.boxes().size(), 1u);
            const ui::MessageBox& box = messages.boxes()[0];
            EXPECT_EQ(box.text, QStringLiteral("old.pdf は既に存在します。\n上書きしますか？"));
            EXPECT_EQ(box.title, QStringLiteral("PDF に保存"));
            EXPECT_EQ(box.buttons, ui::MessageButtons::YesNo);
            EXPECT_EQ(box.default_button, 1) << "いいえ";
            if (*c.answer == ui::MessageAnswer::No) {
                auto shown = ui::make_message_box(box);
                shown->adjustSize();
                kostra::ui::testing::SaveScreenshot(shown.get(),
                                                    QStringLiteral("viewer_replace_question"));
                EXPECT_EQ(read_file(written).value_or(""), old) << "left byte for byte";
                EXPECT_TRUE(w.status_bar()->currentMessage().isEmpty());
                continue;
            }
        }
        EXPECT_EQ(pdf_pages(written), 1);
        EXPECT_EQ(w.status_bar()->currentMessage(),
                  QStringLiteral("PDF に保存しました: %1 (1 ページ)").arg(qpath(written)));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "report")) << "only the name with .pdf";
    EXPECT_FALSE(std::filesystem::exists(folder / "old"));
}

// 印刷 to a file through the print dialog writes the PDF as PDF に保存 does: proposed in the
// work folder, the design's title, the system as creator.
TEST(ViewerWindow, PrintingToAFileGivesThePdfThatSaveGives) {
    kostra::testing::TempFolder folder;
    write_text_report(folder.path());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.show();
    dialogs.expect(qpath(folder / "saved.pdf"));
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    ASSERT_EQ(pdf_pages(folder / "saved.pdf"), 1);

    // The real print dialog, its file proposed; accepted as it stands (printing to that file).
    const auto proposed = folder / "帳票.pdf";
    QString shown_name;
    bool to_file = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(name, nullptr);
        shown_name = name->text();
        to_file = name->isEnabled();  // no printer here: printing to a file is chosen
        kostra::ui::testing::SaveScreenshot(dialog, QStringLiteral("viewer_print_dialog"));
        dialog->accept();
    });
    QTest::mouseClick(w.printer_button(), Qt::LeftButton);
    EXPECT_EQ(shown_name, qpath(proposed));
    if (!to_file) GTEST_SKIP() << "a printer is installed: the dialog prints on it";
    EXPECT_TRUE(messages.boxes().empty());
    ASSERT_EQ(pdf_pages(proposed), 1);
    for (const char* key : {"Title", "Creator"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(pdf_info_entry(proposed, key).empty());
        EXPECT_EQ(pdf_info_entry(proposed, key), pdf_info_entry(folder / "saved.pdf", key));
    }
}

// A report cut inside its last line ("251" of 2516.000): the status bar names it with the line
// while it is shown, as any damaged report.
TEST(ViewerWindow, AReportCutInsideItsLastLineIsNamed) {
    kostra::testing::TempFolder folder;
    write_text_report(folder.path());
    PrintDataWriter w = testing::document("切れた帳票");
    w.field(4, "2516.000");
    const std::string whole = w.content();
    testing::save(folder / "DB002CUT.PDT", whole.substr(0, whole.size() - 7));
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow window(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    window.show();
    window.list()->setCurrentItem(window.list()->topLevelItem(1));
    ASSERT_TRUE(window.problems_label()->isVisible());
    EXPECT_TRUE(window.problems_label()->text().startsWith(
        QStringLiteral("帳票を配置できません: DB002CUT.PDT 3 行目: 最後の行に行末がありません "
                       "(ファイルが途中で切れています)")))
        << window.problems_label()->text().toStdString();
    kostra::ui::testing::SaveScreenshot(&window, QStringLiteral("viewer_window_cut_report"));
}

// A report whose fixed form has no definition: the status bar names it while it is shown, and
// a PDF of it says so in a box after it is written.
TEST(ViewerWindow, AReportThatCannotShowAllItHoldsIsNamed) {
    kostra::testing::TempFolder folder;
    write_text_report(folder.path());
    PrintDataWriter w = testing::document("定義のない帳票");
    w.page_form("QVX_NONE.PFM");
    w.field(0, "1.000");
    w.drawing_page("D_NONE.PZK");
    w.end();
    testing::save(folder / "DB002DEF.PDT", w.content());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow window(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    window.show();
    EXPECT_FALSE(window.problems_label()->isVisible()) << "the text report shows all it holds";
    window.list()->setCurrentItem(window.list()->topLevelItem(1));
    ASSERT_TRUE(window.problems_label()->isVisible());
    EXPECT_EQ(window.problems_label()->text(),
              QStringLiteral("帳票を配置できません: DB002DEF.PDT の QVX_NONE.PFM: "
                             "帳票定義がありません (ほか 1 件)"));
    EXPECT_EQ(window.problems_label()->toolTip(),
              QStringLiteral("DB002DEF.PDT の QVX_NONE.PFM: 帳票定義がありません\n"
                             "DB002DEF.PDT の D_NONE.PZK: 図のファイルがありません"));
    kostra::ui::testing::SaveScreenshot(&window, QStringLiteral("viewer_window_problems"));

    // Both reports into one PDF: written whole, then the box.
    window.print_all_option()->click();
    dialogs.expect(qpath(folder / "all.pdf"));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(window.print_button(), Qt::LeftButton);
    EXPECT_GE(pdf_pages(folder / "all.pdf"), 3);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(messages.boxes()[0].text,
              QStringLiteral("PDF に保存しました: %1 (%2 ページ)\n"
                             "次の帳票は配置できないところがあります。\n"
                             "DB002DEF.PDT の QVX_NONE.PFM: 帳票定義がありません\n"
                             "DB002DEF.PDT の D_NONE.PZK: 図のファイルがありません")
                  .arg(qpath(folder / "all.pdf"))
                  .arg(pdf_pages(folder / "all.pdf")));
    // Back on the sound report the label goes.
    window.list()->setCurrentItem(window.list()->topLevelItem(0));
    EXPECT_FALSE(window.problems_label()->isVisible());
}

// Sizes of a PDF's pages in points, read back with pdfinfo; empty without poppler.
std::vector<std::pair<double, double>> pdf_page_sizes(const std::filesystem::path& pdf) {
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) return {};
    QProcess info;
    info.start(pdfinfo, {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                         QStringLiteral("999"), qpath(pdf)});
    info.waitForFinished(60000);
    std::vector<std::pair<double, double>> sizes;
    const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
    auto it = size.globalMatch(QString::fromUtf8(info.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// Six pages: five of fixed-form blocks, then a division drawing whose texts run a quarter turned.
void write_long_report(const std::filesystem::path& dir) {
    DrawingWriter d("D_TURN.PZK", 46, 65);
    d.rectangle(100, 300, 4000, 6200, 0, 3);
    d.straight_line(400, 300, 400, 6200, 0, 3);
    d.text(325, 6000, 150, 150, 90, 2, to_cp932("《 ブ ロ ッ ク 分 割 図 》"));
    d.text(2000, 3000, 70, 70, 90, 1, "+2.500");
    testing::save(dir / "D_TURN.PZK", d.content());
    PrintDataWriter w = testing::document("長い帳票");
    for (int p = 0; p < 5; ++p) {
        w.page_form("QVX_PAGE.PFM");
        w.fieldf(0, "%d", p + 1);
    }
    w.drawing_page("D_TURN.PZK");
    w.end();
    testing::save(dir / "DB001LNG.PDT", w.content());
}

TEST(ViewerWindow, PagesByKeysAndButtonsZoomAndTurnedPages) {
    kostra::testing::TempFolder folder;
    write_long_report(folder.path());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.page_view()->pages().size(), 6u);
    EXPECT_TRUE(w.page_view()->pages()[5].landscape) << "the turned drawing on a landscape page";
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("1 / 6"));
    auto button = [&](const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    struct Step {
        std::function<void()> act;
        const char* label;
    };
    const Step steps[] = {
        {[&] { QTest::keyClick(&w, Qt::Key_PageDown); }, "2 / 6"},
        {[&] { QTest::keyClick(&w, Qt::Key_PageDown); }, "3 / 6"},
        {[&] { QTest::keyClick(&w, Qt::Key_PageUp); }, "2 / 6"},
        {[&] { QTest::keyClick(&w, Qt::Key_End); }, "6 / 6"},
        {[&] { QTest::keyClick(&w, Qt::Key_PageDown); }, "6 / 6"},
        {[&] { QTest::keyClick(&w, Qt::Key_Home); }, "1 / 6"},
        {[&] { QTest::keyClick(&w, Qt::Key_PageUp); }, "1 / 6"},
        {[&] { QTest::mouseClick(button("next"), Qt::LeftButton); }, "2 / 6"},
        {[&] { QTest::mouseClick(button("last"), Qt::LeftButton); }, "6 / 6"},
        {[&] { QTest::mouseClick(button("previous"), Qt::LeftButton); }, "5 / 6"},
        {[&] { QTest::mouseClick(button("first"), Qt::LeftButton); }, "1 / 6"},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(w.page_label()->text(), QString::fromLatin1(s.label));
    }
    // The page shown is at the top of the view.
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.scroll_area()->verticalScrollBar()->value(),
              w.page_view()->page_top(1) - PageView::kGap / 2);

    // Zoom: Ctrl++ and Ctrl+- step, Ctrl + wheel too; the page stays in view.
    const double start = w.page_view()->scale();
    QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_NEAR(w.page_view()->scale(), start * 1.25, 1e-9);
    QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_NEAR(w.page_view()->scale(), start, 1e-9);
    QWidget* viewport = w.scroll_area()->viewport();
    QWheelEvent up(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                   QPoint(0, 240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    EXPECT_NEAR(w.page_view()->scale(), start * 1.5625, 1e-9);
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("2 / 6"));
    // The wheel alone scrolls.
    const int before = w.scroll_area()->verticalScrollBar()->value();
    QWheelEvent down(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_GT(w.scroll_area()->verticalScrollBar()->value(), before);
    EXPECT_NEAR(w.page_view()->scale(), start * 1.5625, 1e-9);
    // Fit width: the pages as wide as the view; fit page: the whole page in the view.
    QTest::mouseClick(button("fit_width"), Qt::LeftButton);
    EXPECT_NEAR(w.page_view()->width(), viewport->width(), viewport->width() * 0.05);
    QTest::mouseClick(button("fit_page"), Qt::LeftButton);
    EXPECT_LE(kPageHeight * w.page_view()->scale(), viewport->height());
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("6 / 6"))
        << "the last page, though it cannot reach the top";
    QTest::keyClick(&w, Qt::Key_PageUp);
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("5 / 6"));
    QTest::keyClick(&w, Qt::Key_End);
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window_landscape_page"));

    // 印刷 onto a printer (the printer dialog answered with a PDF printer): the selected report,
    // its drawing page turned.
    std::filesystem::path printed = folder / "printer.pdf";
    w.printer_dialog = [&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(qpath(printed));
        return true;
    };
    messages.expect(ui::MessageAnswer::Ok);  // naming the form without its definition
    QTest::mouseClick(w.printer_button(), Qt::LeftButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_TRUE(messages.boxes()[0].text.endsWith(
        QStringLiteral("DB001LNG.PDT の QVX_PAGE.PFM: 帳票定義がありません")));
    EXPECT_EQ(pdf_pages(printed), 6);
    const auto sizes = pdf_page_sizes(printed);
    if (sizes.empty()) GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(sizes.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_LT(sizes[i].first, sizes[i].second) << i;
    EXPECT_GT(sizes[5].first, sizes[5].second) << "landscape";
    // A cancelled printer dialog prints nothing.
    std::filesystem::remove(printed);
    w.printer_dialog = [](QPrinter&, QWidget*) { return false; };
    QTest::mouseClick(w.printer_button(), Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(printed));
}

// Runs the viewer program in its folder with KOSTRA_VIEWER_PDF set; the exit code, what it
// wrote on stderr in err.
int run_pdf(const std::filesystem::path& folder, const QString& pdf, QString* err = nullptr) {
    QProcess p;
    p.setWorkingDirectory(qpath(folder));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), pdf);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KOSTRA_BIN_DIR "/rizirod2"), {QStringLiteral("/PDTOPEN")});
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

TEST(ViewerProgram, DamagedFilesBecomeErrorBlocksAndTheRestIsPrinted) {
    kostra::testing::TempFolder folder;
    const auto& dir = folder.path();
    using testing::save;
    save(dir / "DB101BAD.PDT",
         "T\r\n   6   1   2   3   4   5  x\r\n$0  QVX_OK.PFM\r\n00  \x82\r\n00  after\r\n");
    save(dir / "DB102EMP.PDT", "");
    save(dir / "DB103DEL.PDT", "T\r\n   6   1   2   3   4   5  x\r\n");
    std::string nine = "T_11ROW.PFM\r\n11,1,0,1\r\n4\r\n";
    for (int r = 0; r < 9; ++r) nine += "1\r\na\r\n1111\r\n";
    save(dir / "T_11ROW.PFM", nine);
    save(dir / "T_SIZE.PFM", "T_SIZE.PFM\r\nx,y\r\n");
    save(dir / "D_L12.PZK", "D_L12.PZK\r\n46  65\r\nL 1 2\r\n");
    save(dir / "D_KEND.PZK", "D_KEND.PZK\r\n46  65\r\nL 1 2 3 4 0 2\r\nK 1 2 3 4 0 2\r\n");
    save(dir / "D_LONG.PZK", "D_LONG.PZK\r\n46  65\r\n" + std::string(1 << 20, 'L') + "\r\n");
    // A FIFO waits for a writer that never comes; a folder is no file.
    ASSERT_EQ(::mkfifo((dir / "DB105FIF.PDT").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir / "D_FIFO.PZK").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "DB106DIR.PDT");
    PrintDataWriter w = testing::document("壊れた帳票");
    w.form("T_11ROW.PFM");
    w.form("T_SIZE.PFM");
    w.form_with_drawing(false, "QVX_A.PFM", "D_L12.PZK");
    w.drawing_page("D_KEND.PZK");
    w.drawing_page("D_LONG.PZK");
    w.drawing_page("D_MISS.PZK");
    w.drawing_page("D_FIFO.PZK");
    // A heading and a group longer than a page.
    w.heading("QVX_BIG.PFM");
    for (int i = 0; i < 100; ++i) w.fieldf(i % 100, "%d", i);
    w.group(500);
    for (int i = 0; i < 100; ++i) w.form("QVX_ROW.PFM");
    w.heading_end();
    w.form("QVX_LAST.PFM");
    w.end();
    save(dir / "DB104FRM.PDT", w.content());

    const auto names = list_print_data(dir);
    std::filesystem::remove(dir / "DB103DEL.PDT");
    const auto pages = layout_folder(dir, *names);
    const std::string text = all_text(pages);
    for (const char* expect :
         {"〔QVX_OK.PFM〕", "DB101BAD.PDT 4 行目", "DB102EMP.PDT 1 行目",
          "読み取れないファイル: DB103DEL.PDT\n", "T_11ROW.PFM 31 行目", "T_SIZE.PFM 2 行目",
          "D_L12.PZK 3 行目", "D_KEND.PZK 4 行目", "D_LONG.PZK 3 行目", "D_MISS.PZK",
          "〔QVX_LAST.PFM〕", "読み取れないファイル: DB105FIF.PDT\n通常のファイルではありません",
          "読み取れないファイル: D_FIFO.PZK\n通常のファイルではありません",
          "読み取れないファイル: DB106DIR.PDT\nフォルダです"}) {
        EXPECT_NE(text.find(expect), std::string::npos) << expect;
    }
    // The heading of 101 lines is not repeated; 100 rows of 42 take two pages more.
    EXPECT_LT(pages.size(), 20u);
    // The PDF holds every page, and the program ends with 1 naming each damaged file.
    QString err;
    EXPECT_EQ(run_pdf(dir, qpath(dir / "all.pdf"), &err), 1);
    EXPECT_EQ(pdf_pages(dir / "all.pdf"),
              static_cast<int>(layout_folder(dir, *list_print_data(dir)).size()));
    EXPECT_TRUE(err.contains(QStringLiteral("rizirod2: 帳票を配置できません。\n")));
    for (const char* named :
         {"DB101BAD.PDT 4 行目: ", "DB102EMP.PDT 1 行目: ", "DB104FRM.PDT の T_11ROW.PFM 31 行目: ",
          "DB104FRM.PDT の D_MISS.PZK: 図のファイルがありません",
          "DB104FRM.PDT の D_FIFO.PZK: 通常のファイルではありません",
          "DB105FIF.PDT: 通常のファイルではありません", "DB106DIR.PDT: フォルダです"}) {
        EXPECT_TRUE(err.contains(QString::fromUtf8(named))) << named << "\n" << err.toStdString();
    }
    EXPECT_EQ(run_pdf(dir, qpath(dir / "missing" / "all.pdf")), 1);
}

TEST(ViewerProgram, FolderThatCannotBeReadEndsWithOne) {
    kostra::testing::TempFolder folder;
    const QByteArray work = qgetenv("KOSTRA_WORK");
    qputenv("KOSTRA_WORK", (folder.path() / "none").string().c_str());
    qputenv("KOSTRA_VIEWER_PDF", (folder.path() / "x.pdf").string().c_str());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    EXPECT_EQ(run_viewer({QStringLiteral("rizirod2")}, dialogs, messages), 1);
    qputenv("KOSTRA_WORK", work);
    qunsetenv("KOSTRA_VIEWER_PDF");
}

// The real program as the print command and scripts start it: only 0 or 1, never a hang.
TEST(ViewerProgram, ExitCodesOfTheRealProgram) {
    kostra::testing::TempFolder folder;
    const QString dir = qpath(folder.path());
    struct Case {
        const char* what;
        QStringList args;
        QString work;  // KOSTRA_WORK
        QString pdf;   // KOSTRA_VIEWER_PDF
        bool display;
        int code;
    };
    const std::vector<Case> cases = {
        {"PDF of an empty folder", {"/PDTOPEN"}, "", "out.pdf", false, 0},
        {"PDF into a missing folder", {"/PDTOPEN"}, "", "none/out.pdf", false, 1},
        {"work folder missing", {}, dir + "/none", "out.pdf", false, 1},
        {"window without a display", {"/PDTOPEN"}, "", "", false, 1},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.setWorkingDirectory(dir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* k : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KOSTRA_WORK",
                              "KOSTRA_VIEWER_PDF"}) {
            env.remove(QString::fromLatin1(k));
        }
        if (!c.work.isEmpty()) env.insert(QStringLiteral("KOSTRA_WORK"), c.work);
        if (!c.pdf.isEmpty()) env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), c.pdf);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KOSTRA_BIN_DIR "/rizirod2"), c.args);
        ASSERT_TRUE(p.waitForFinished(300000)) << c.what;
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.what;
        EXPECT_EQ(p.exitCode(), c.code) << c.what;
    }
}

}  // namespace
}  // namespace kostra::viewer
