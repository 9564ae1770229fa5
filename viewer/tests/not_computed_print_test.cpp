// A check that ends without a value, printed: the stability summary and the short-wall shear page
// say "計算不能" where the value would stand, with the required value and OUT, and no page of the
// run nor the PDF the viewer writes shows the not-computed marker as a figure.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <map>
#include <sstream>

#include "viewer/report_document.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using testing::text_rows;

// One line of the condition file replaced (and a second one, where its relation to the first asks
// for it), then the chain.
void run_changed(const fs::path& dir, const char* example, int line, const char* text,
                 int line2 = 0, const char* text2 = nullptr) {
    example_chain::prepare_work_folder(dir, example);
    auto lines = *read_lines(dir / "VELQJKN.CAL");
    ASSERT_NE(lines[line - 1], text);
    lines[line - 1] = text;
    if (line2 > 0) lines[line2 - 1] = text2;
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    ASSERT_TRUE(write_file(dir / "VELQJKN.CAL", bytes));
    example_chain::run_chain(dir);
}

bool has_marker(const std::string& s) {
    return s.find("9999.99") != std::string::npos;
}

TEST(NotComputedInPrint, TheSummaryAndTheCheckPagesSayNotComputedNeverTheMarker) {
    struct Case {
        const char* what;
        const char* example;
        int line;
        const char* text;
        const char* pdt;                // the page holding the rows
        std::vector<std::string> rows;  // as printed, the first of each head
        int line2 = 0;                  // a second line changed with the first
        const char* text2 = nullptr;
    };
    const Case cases[] = {
        // Dispersion angle 90° (held 60) in H.W.L., wave crest: the load does not spread down,
        // no shear plane can be located; the trough (column B) keeps its figure.
        {"dispersion angle 90°",
         "block_type",
         387,
         "60",
         "DBMCALAS.PDT",
         {"せん断 せん断応力度 / 許容応力度 kN/m² 計算不能 300 OUT 47.731 ＜ 300",
          "滑動 安全率 / 所要安全率 － 5.757 ＞ 1.2 10.027 ＞ 1.2"}},
        // The resultant leaves the base: no ground reaction, and neither the allowable bearing
        // nor the checks that build on the reaction; sliding and overturning are computed.
        {"resultant outside the base",
         "block_type",
         480,
         "98000,0,0,0,0,0,0,0",
         "DBMCALAS.PDT",
         {"支持力 地盤反力 / 許容支持力 kN/m² 計算不能 計算不能 OUT 207.554 ＜ 3313.200",
          "端趾圧 端趾圧 / 許容圧縮応力度 kN/m² 計算不能 600 OUT 150.054 ＜ 600",
          "せん断 せん断応力度 / 許容応力度 kN/m² 計算不能 300 OUT 47.731 ＜ 300",
          "滑動 安全率 / 所要安全率 － 0.067 ＜ 1.2 OUT 10.027 ＞ 1.2"}},
        // A short-wall depth Ds of 0: the short walls' shear stress divides by it. Dl takes the
        // whole height of the layers, 15 m, as the page derives it.
        {"short walls without depth, summary",
         "wall_type",
         62,
         "0",
         "DBMCALAS.PDT",
         {"せん断 短壁 せん断応力度 / 許容応力度 kN/m² 計算不能 300 OUT 計算不能 300 OUT"},
         65,
         "15"},
        {"short walls without depth, the check's page",
         "wall_type",
         62,
         "0",
         "DB007SEN.PDT",
         {"= (330.000 + 0.000 + 0.000) × 2.000 / (2 × 0.000)",
          "= 計算不能（D s が 0） τ a = 300.000 kN/m² ＯＵＴ"},
         65,
         "15"},
        // No pull-out factor asked for in the wave cases: no study, no governing slice.
        {"pull-out without a factor",
         "wall_type",
         22,
         "0,1",
         "DBMCALAS.PDT",
         {"抜け出し 最小安全率 / 所要安全率 － 計算不能 0.0 OUT 計算不能 0.0 OUT",
          "検討範囲の上端 Lr（標高） m", "安全率最小の下端（標高） m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kostra::testing::TempFolder dir;
        run_changed(dir.path(), c.example, c.line, c.text, c.line2, c.text2);
        if (HasFatalFailure()) return;

        const auto rows = text_rows(testing::laid_out(dir.path(), c.pdt));
        for (const std::string& expect : c.rows) {
            if (std::find(rows.begin(), rows.end(), expect) != rows.end()) continue;
            const std::string head = expect.substr(0, expect.find(' ') + 1);
            std::string near;
            for (const std::string& r : rows) {
                if (r.rfind(head, 0) == 0) near += r + "\n";
            }
            ADD_FAILURE() << "no row: " << expect << "\nrows of its head:\n" << near;
        }

        // Not a page of the run, nor a byte of its print data, holds the marker.
        const auto names = list_print_data(dir.path());
        ASSERT_TRUE(names);
        for (const std::string& n : *names) {
            EXPECT_FALSE(has_marker(read_file(dir.path() / n).value_or(""))) << n;
        }
        const std::string all = testing::all_text(
            layout_folder(dir.path(), *names, fixed_forms_folder(KOSTRA_BIN_DIR)));
        EXPECT_FALSE(has_marker(all));
        EXPECT_NE(all.find("計算不能"), std::string::npos);
        if (c.line == 387) {
            testing::save_pages(testing::laid_out(dir.path(), "DBMCALAS.PDT"),
                                "not_computed_summary", 1);
        }
        if (std::string(c.pdt) == "DB007SEN.PDT") {
            testing::save_pages(testing::laid_out(dir.path(), c.pdt), "not_computed_short_wall", 3);
        }
    }
}

// The real viewer writes the run's PDF: the summary row reads 計算不能 there too.
TEST(NotComputedInPrint, ThePdfOfTheRunSaysNotComputed) {
    kostra::testing::TempFolder dir;
    run_changed(dir.path(), "block_type", 387, "60");
    if (HasFatalFailure()) return;
    QProcess viewer;
    viewer.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("reports.pdf"));
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(KOSTRA_BIN_DIR "/rizirod2"), {QStringLiteral("/PDTOPEN")});
    ASSERT_TRUE(viewer.waitForFinished(600000));
    EXPECT_EQ(viewer.exitCode(), 0) << viewer.readAllStandardError().toStdString();
    ASSERT_TRUE(fs::exists(dir.path() / "reports.pdf"));

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    QProcess totext;
    totext.start(pdftotext, {QStringLiteral("-layout"),
                             QString::fromStdString((dir.path() / "reports.pdf").string()),
                             QStringLiteral("-")});
    ASSERT_TRUE(totext.waitForFinished(300000));
    const QString words = QString::fromUtf8(totext.readAllStandardOutput());
    EXPECT_FALSE(words.contains(QStringLiteral("9999")));
    // The shear row of H.W.L.'s wave page: the words, the allowable stress and OUT, then the
    // trough's figure.
    bool found = false;
    for (const QString& l : words.split(QLatin1Char('\n'))) {
        if (!l.simplified().startsWith(QStringLiteral("せん断 せん断応力度"))) continue;
        EXPECT_TRUE(l.simplified().endsWith(QStringLiteral("計算不能 300 OUT 47.731 ＜ 300")))
            << l.toStdString();
        found = true;
        break;
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace kostra::viewer
