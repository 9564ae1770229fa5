// The three examples' print data (and the block-type example under a title of 254 bytes) laid
// out into PDFs and read back with poppler's pdftotext -bbox: no word of any page overprints
// another or leaves the page; every load-summary table lies on one page. Each example runs the
// chain once for all cases.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTextDocumentFragment>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;
using kostra::testing::TempFolder;

// 58 characters, then filled with "。" to 254 bytes of CP932.
std::string long_title() {
    std::string t = to_cp932(
        "令和八年度 KOSTRA港 東防波堤（第二工区）改良地盤 ブロック式改良 標準断面 詳細設計 "
        "計算ケース No.12 再検討");
    while (t.size() + 2 <= 254) t += to_cp932("。");
    return t;
}

struct Word {
    double x1, y1, x2, y2;
    QString text;
};
struct PdfPage {
    double width = 0, height = 0;
    std::vector<Word> words;
};

std::vector<PdfPage> read_boxes(const QString& pdftotext, const fs::path& pdf) {
    QProcess p;
    p.start(pdftotext,
            {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(600000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression page_re(
        QString::fromLatin1(R"re(<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word_re(QString::fromLatin1(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*?)</word>)re"));
    std::vector<PdfPage> out;
    for (auto m = page_re.globalMatch(xml); m.hasNext();) {
        const auto pm = m.next();
        PdfPage page{pm.captured(1).toDouble(), pm.captured(2).toDouble(), {}};
        const QString body = pm.captured(3);
        for (auto w = word_re.globalMatch(body); w.hasNext();) {
            const auto wm = w.next();
            page.words.push_back({wm.captured(1).toDouble(), wm.captured(2).toDouble(),
                                  wm.captured(3).toDouble(), wm.captured(4).toDouble(),
                                  QTextDocumentFragment::fromHtml(wm.captured(5)).toPlainText()});
        }
        out.push_back(std::move(page));
    }
    return out;
}

// An example's work folder run through the chain; long_title: under the title of 254 bytes.
std::vector<Page> run_and_lay_out(const fs::path& dir, const std::string& example, bool long_one) {
    example_chain::prepare_work_folder(dir, example);
    if (long_one) {
        // The condition file's line 2 is the design's title.
        std::string bytes = read_file(dir / "VELQJKN.CAL").value_or("");
        const auto a = bytes.find("\r\n") + 2;
        bytes.replace(a, bytes.find("\r\n", a) - a, long_title());
        EXPECT_TRUE(write_file(dir / "VELQJKN.CAL", bytes));
    }
    example_chain::run_chain(dir);
    return layout_folder(dir, *list_print_data(dir), fixed_forms_folder(KOSTRA_BIN_DIR));
}

// No two words of a page share more than a hundredth of a point both ways; none leaves it.
void expect_no_overprint(const std::string& name, const std::vector<PdfPage>& pdf) {
    for (std::size_t p = 0; p < pdf.size(); ++p) {
        const PdfPage& page = pdf[p];
        const auto& w = page.words;
        EXPECT_FALSE(w.empty()) << name << " page " << p + 1;
        for (std::size_t a = 0; a < w.size(); ++a) {
            if (w[a].x1 < 0 || w[a].y1 < 0 || w[a].x2 > page.width || w[a].y2 > page.height) {
                ADD_FAILURE() << name << " page " << p + 1
                              << " off the page: " << w[a].text.toStdString();
            }
            for (std::size_t b = a + 1; b < w.size(); ++b) {
                const double across = std::min(w[a].x2, w[b].x2) - std::max(w[a].x1, w[b].x1);
                const double down = std::min(w[a].y2, w[b].y2) - std::max(w[a].y1, w[b].y1);
                if (across > 0.01 && down > 0.01) {
                    ADD_FAILURE() << name << " page " << p + 1 << ": " << w[a].text.toStdString()
                                  << " / " << w[b].text.toStdString();
                }
            }
        }
    }
}

// The design title in the head of every page from its start, shortened with "…".
void expect_long_title_shortened(const std::vector<Page>& pages) {
    const std::string title = cp932_to_utf8(long_title());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::string head;
        for (const PageText& t : testing::record(pages[p]).texts) {
            if (t.y < 200) head += testing::joined(t) + "\n";
        }
        const std::size_t at = head.find(title.substr(0, title.find("（")));
        ASSERT_NE(at, std::string::npos) << "page " << p + 1 << ": " << head;
        const std::size_t end = head.find("…\n", at);
        ASSERT_NE(end, std::string::npos) << "page " << p + 1 << ": " << head;
        EXPECT_EQ(title.compare(0, end - at, head, at, end - at), 0) << head;
    }
}

// A table's texts in the order the pages list them: each cell that opens a span, escapes left
// out, one a line.
std::string table_text(const TableForm& t) {
    std::string s;
    for (const TableRow& r : t.rows) {
        for (std::size_t k = 0; k < r.cells.size(); ++k) {
            if (r.cells[k].joined && k > 0) continue;
            // A negative figure with the page's minus sign, as the cell is laid out.
            for (const TextRun& run : split_field_escapes(minus_signs(r.cells[k].text, true)))
                s += run.text;
            s += "\n";
        }
    }
    return s;
}

// Each table of the load summary (D_MATnn.PFM) whole on one page of DBMATOME.PDT.
void expect_load_summary_tables_whole(const std::string& name, const fs::path& dir) {
    FolderFormSource forms(dir, fixed_forms_folder(KOSTRA_BIN_DIR));
    const auto pages = layout_file(dir, "DBMATOME.PDT", forms);
    std::vector<std::string> texts;
    for (const Page& p : pages) texts.push_back("\n" + testing::all_text({p}));
    int tables = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string f = entry.path().filename().string();
        if (f.rfind("D_MAT", 0) != 0) continue;
        const auto read = read_generated_form(entry.path());
        const std::string whole =
            "\n" + table_text(std::get<TableForm>(std::get<GeneratedForm>(read).body));
        EXPECT_TRUE(
            std::any_of(texts.begin(), texts.end(),
                        [&](const std::string& t) { return t.find(whole) != std::string::npos; }))
            << name << ": " << f << " is split";
        ++tables;
    }
    EXPECT_GE(tables, 2) << name;
}

// One chain run and one PDF per example for all the checks.
TEST(ExamplePdfs, NoWordOverprintsTheHeadFitsAndLoadSummaryTablesStayWhole) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    for (const char* name : {"block_type", "wall_type", "tangent_circle", "long_title"}) {
        SCOPED_TRACE(name);
        TempFolder work;
        const bool long_one = std::string(name) == "long_title";
        const auto pages = run_and_lay_out(work.path(), long_one ? "block_type" : name, long_one);
        if (long_one) {
            expect_long_title_shortened(pages);
        } else {
            expect_load_summary_tables_whole(name, work.path());
        }
        if (pdftotext.isEmpty()) continue;
        const fs::path pdf = work.path() / "all.pdf";
        ASSERT_EQ(save_pdf(pages, pdf, QString::fromUtf8(name)), "");
        const auto boxes = read_boxes(pdftotext, pdf);
        EXPECT_EQ(boxes.size(), pages.size());
        expect_no_overprint(name, boxes);
    }
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed: no PDF read back";
}

// The wall example under the |e| rule with H.W.L. 波の山 not studied: q1 stands at the heel and
// the shear pages go on with the band beside the heel (JJ_SEH12), whose lines name the opposite
// pair; the block example under the |e| rule with 3500 kN/m on the improved top 0.5 m from the
// heel (JJ_SEH02) likewise; the block example with only H.W.L. 波の谷 studied under the |e| rule,
// its check points 10 m up the caisson's face, has no band beside the heel (JJ_SEN00), whose
// check point names the opposite pair. Read back from the PDF, no word of any shear page ends
// right of the head's right margin (the end of its date); the heel band's page was once 9 pt
// from the sheet's edge, the heel's no-band page 5 pt beyond it.
TEST(ExamplePdfs, ShearPagesKeepWithinTheHeadsMargin) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils not installed: no PDF read back";
    const struct {
        const char* example;
        const char* heel_form;
        void (*change)(design::DesignData&);
    } designs[] = {
        {"wall_type", "JJ_SEH12.PFM",
         [](design::DesignData& d) {
             d.NegEccentricRule = 1;
             d.CaseSkip[0][0] = 1;
         }},
        {"block_type", "JJ_SEH02.PFM",
         [](design::DesignData& d) {
             d.NegEccentricRule = 1;
             d.ExternalForces[0][0] = {"上載荷重", 3500, 0.0, 0.5, -10.0};
             d.PageOption1 = 1;  // one other force in the wave cases
         }},
        {"block_type", "JJ_SEN00.PFM",
         [](design::DesignData& d) {
             for (int t = 0; t < 4; ++t)
                 for (int c = 0; c < 4; ++c) d.CaseSkip[t][c] = t == 0 && c == 1 ? 0 : 1;
             d.NegEccentricRule = 1;
             for (auto& tide : d.BodyReactions) {
                 tide[0][design::BodyReactionSlot::CheckPointY] = 0;
                 tide[2][design::BodyReactionSlot::CheckPointY] = 0;
             }
         }},
    };
    for (const auto& k : designs) {
        SCOPED_TRACE(k.example);
        TempFolder work;
        testing::run_variant(work.path(), k.example, k.change);
        ASSERT_FALSE(HasFatalFailure());
        std::vector<std::string> shear;
        int heel_pages = 0;
        const auto names = list_print_data(work.path());
        ASSERT_TRUE(names);
        for (const std::string& name : *names) {
            if (!name.ends_with("SEN.PDT")) continue;
            shear.push_back(name);
            heel_pages +=
                read_file(work.path() / name).value_or("").find(k.heel_form) != std::string::npos;
        }
        ASSERT_GE(heel_pages, 1) << "no pair with q1 at the heel";
        const auto pages = layout_folder(work.path(), shear, fixed_forms_folder(KOSTRA_BIN_DIR));
        const fs::path pdf = work.path() / "shear.pdf";
        ASSERT_EQ(save_pdf(pages, pdf, QStringLiteral("shear")), "");
        const auto boxes = read_boxes(pdftotext, pdf);
        ASSERT_EQ(boxes.size(), pages.size());
        for (std::size_t p = 0; p < boxes.size(); ++p) {
            // The head stands above its rule, 17 mm from the top of the 297 mm sheet.
            double margin = 0;
            for (const Word& w : boxes[p].words) {
                if (w.y2 < boxes[p].height * 17 / 297) margin = std::max(margin, w.x2);
            }
            ASSERT_GT(margin, boxes[p].width * 0.9) << "page " << p + 1 << ": no date in the head";
            for (const Word& w : boxes[p].words) {
                EXPECT_LE(w.x2, margin + 0.01)
                    << "page " << p + 1 << ": " << w.text.toStdString() << " ends "
                    << boxes[p].width - w.x2 << " pt from the edge";
            }
        }
        testing::save_pages(pages,
                            std::string("shear_heel_margin_") + k.example + "_" +
                                std::string(k.heel_form).substr(0, 8),
                            12);
    }
}

}  // namespace
}  // namespace kostra::viewer
