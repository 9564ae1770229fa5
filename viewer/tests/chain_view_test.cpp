// The viewer on the print data the calculation chain writes for the block-type example: the
// real program writes one PDF of every print data, as the print command starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "examples/tests/chain_support.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/tests/pdf_mode.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer {
namespace {

TEST(ViewerOnChain, BlockTypePrintDataIntoOnePdf) {
    kostra::testing::TempFolder work;
    example_chain::prepare_work_folder(work.path(), "block_type");
    example_chain::run_chain(work.path());
    const auto names = list_print_data(work.path());
    ASSERT_TRUE(names);
    ASSERT_GE(names->size(), 50u);

    QProcess viewer;
    viewer.setWorkingDirectory(QString::fromStdString(work.path().string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("reports.pdf"));
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(KOSTRA_BIN_DIR "/rizirod2"), {QStringLiteral("/PDTOPEN")});
    ASSERT_TRUE(viewer.waitForFinished(600000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0) << viewer.readAllStandardError().toStdString();
    const auto pdf = work.path() / "reports.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const auto pages = layout_folder(work.path(), *names, fixed_forms_folder(KOSTRA_BIN_DIR));
    const std::string text = testing::all_text(pages);
    EXPECT_EQ(text.find("読み取れないファイル"), std::string::npos) << "every file reads";
    EXPECT_EQ(text.find("nan"), std::string::npos);
    // The sliding check of H.W.L., wave crest: resistance 166.759 kN/m (LOADWORK's figure).
    EXPECT_NE(text.find("166.759"), std::string::npos);

    // Read back with poppler where it is installed: the page count and every title.
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    QProcess info;
    info.start(pdfinfo, {QString::fromStdString(pdf.string())});
    ASSERT_TRUE(info.waitForFinished(300000));
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(
        about.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages.size()))));
    QProcess totext;
    totext.start(pdftotext, {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                             QStringLiteral("-")});
    ASSERT_TRUE(totext.waitForFinished(300000));
    const QString words = QString::fromUtf8(totext.readAllStandardOutput());
    for (const std::string& n : *names) {
        const auto doc = read_print_data(work.path() / n);
        const QString title =
            QString::fromStdString(std::get<PrintDataDocument>(doc).title).simplified();
        EXPECT_TRUE(words.simplified().contains(title)) << n << ": " << title.toStdString();
    }
    EXPECT_TRUE(words.contains(QStringLiteral("166.759")));
    EXPECT_FALSE(words.contains(QStringLiteral("nan")));
    // Saved together, each page carries its number in the whole document at its foot, under
    // the report's own "n / N"; the PDF's title is the design's, its creator the system.
    const QStringList sheets = words.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(sheets.size(), static_cast<int>(pages.size()));
    for (int i = 0; i < sheets.size(); ++i) {
        const QStringList lines = sheets[i].trimmed().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.back().trimmed(), QStringLiteral("- %1 -").arg(i + 1)) << "sheet " << i;
        EXPECT_TRUE(lines.size() > 1 && lines[lines.size() - 2].contains(
                                            QRegularExpression(QStringLiteral("\\d+ / \\d+"))))
            << "sheet " << i;
    }
    const std::string title =
        std::get<PrintDataDocument>(read_print_data(work.path() / "DB0000CK.PDT")).data_title;
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(design_title(work.path(), *names), title);
    EXPECT_TRUE(about.contains(
        QRegularExpression(QStringLiteral("Title:\\s+%1\n")
                               .arg(QRegularExpression::escape(QString::fromStdString(title))))))
        << about.toStdString();
    EXPECT_TRUE(about.contains(QRegularExpression(QStringLiteral("Creator:\\s+KOSTRA\n"))))
        << about.toStdString();
    // A page of the whole document, with its document number under the report's own.
    {
        std::vector<Page> document =
            layout_folder(work.path(), reading_order(*names), fixed_forms_folder(KOSTRA_BIN_DIR));
        number_document_pages(document);
        ASSERT_GE(document.size(), 37u);
        QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
        page_image(document[36], 1050)
            .save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/viewer_document_page_37.png"));
    }
    // Pages to look at: the check list, weights, a check, the load summary, the section figures
    // and a load report with its earth-pressure diagram.
    QDir().mkpath(QStringLiteral(KOSTRA_SCREENSHOT_DIR));
    FolderFormSource forms(work.path(), fixed_forms_folder(KOSTRA_BIN_DIR));
    for (const char* n : {"DB0000CK.PDT", "DB000BLK.PDT", "DB002KAT.PDT", "DBMATOME.PDT",
                          "DB0000JZ.PDT", "DBBLOCKZ.PDT", "DB001DAT.PDT"}) {
        const auto ps = layout_file(work.path(), n, forms);
        for (std::size_t i = 0; i < ps.size() && i < 10; ++i) {
            page_image(ps[i], 1050)
                .save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/viewer_block_type_%1_%2.png")
                          .arg(n)
                          .arg(i + 1));
        }
    }
}

// The block example moved 20000 m along the section, beyond where the drawings' extents once
// started: the viewer ends 0 and lays out the same pages as for the example where it stands.
TEST(ViewerOnChain, ADesignMovedFarAlongTheSectionGivesTheSamePages) {
    std::vector<std::size_t> counts;
    for (const double dx : {0.0, 20000.0}) {
        SCOPED_TRACE(dx);
        kostra::testing::TempFolder work;
        auto d = example_chain::build_example("block_type");
        example_chain::move_along(*d, dx);
        example_chain::prepare_design_folder(*d, work.path());
        ASSERT_FALSE(HasFatalFailure());
        example_chain::run_chain(work.path());
        ASSERT_FALSE(HasFatalFailure());
        const testing::PdfRun run = testing::run_pdf(work.path());
        EXPECT_EQ(run.code, 0) << run.err;
        const auto names = list_print_data(work.path());
        ASSERT_TRUE(names);
        const auto pages = layout_folder(work.path(), *names, fixed_forms_folder(KOSTRA_BIN_DIR));
        counts.push_back(pages.size());
    }
    EXPECT_EQ(counts[1], counts[0]);
}

// L.W.L. switched off with its four load cases still marked: no program writes a page of it,
// and the viewer, which asks for the division drawings the switches call for, ends 0.
TEST(ViewerOnChain, ATideLevelSwitchedOffHasNoPages) {
    kostra::testing::TempFolder work;
    auto d = example_chain::build_example("block_type");
    d->TideSkip[1] = 1;
    ASSERT_EQ(d->CaseSkip[1], (std::array<design::Int, 4>{0, 0, 0, 0}));
    example_chain::prepare_design_folder(*d, work.path());
    ASSERT_FALSE(HasFatalFailure());
    example_chain::run_chain(work.path());
    ASSERT_FALSE(HasFatalFailure());
    const testing::PdfRun run = testing::run_pdf(work.path());
    EXPECT_EQ(run.code, 0) << run.err;
    const auto names = list_print_data(work.path());
    ASSERT_TRUE(names);
    for (const std::string& n : *names) {
        const std::string bytes = read_file(work.path() / n).value_or("");
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(bytes.find(format("M_FRKD1%d.PZK", c)), std::string::npos) << n;
            EXPECT_FALSE(std::filesystem::exists(work.path() / format("M_FRKD1%d.PZK", c)));
        }
    }
}

}  // namespace
}  // namespace kostra::viewer
