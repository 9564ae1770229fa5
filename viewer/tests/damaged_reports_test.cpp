// Every report the programs write, drawing or table, is read to its end and checked against
// what it declares or its form holds: a damaged one is named by what is wrong with it, the PDF
// mode ends with 1 and the window says so; the examples' sound reports read whole. The damage is
// written as a run would record it (save_report), so that what names it is the report's own
// reading; the run's record is held against the reports in run_record_test.cpp.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/print_data.h"
#include "common/text_file.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/report_document.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/pdf_mode.h"
#include "viewer/tests/viewer_fixture.h"
#include "viewer/viewer_window.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;

using testing::keep_only;
using testing::PdfRun;
using testing::run_pdf;

std::vector<std::string> problem_texts(const std::vector<LayoutProblem>& problems) {
    std::vector<std::string> out;
    for (const LayoutProblem& p : problems) out.push_back(problem_text(p));
    return out;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The first `count` lines of a file's text.
std::string head(const std::string& text, std::size_t count) {
    auto lines = split_lines(text);
    lines.resize(std::min(lines.size(), count));
    return crlf(lines);
}

// The text with line `line` (1-based) replaced.
std::string with_line(const std::string& text, std::size_t line, const std::string& by) {
    auto lines = split_lines(text);
    lines.at(line - 1) = by;
    return crlf(lines);
}

// The 1-based number of the first line that starts with `start`.
std::size_t line_of(const std::string& text, const std::string& start) {
    const auto lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(start)) return i + 1;
    }
    ADD_FAILURE() << "no line " << start;
    return 0;
}

const std::string kJunk = "99  junk\r\n";
const std::string kCut = " (ファイルが途中で切れています)";

// The block-type example (two tide levels, four cases each) and five of its reports: the
// study-conditions figure and the division drawings (drawing pages of generated drawings), the
// check list (text pages, closed by "$E"), the sliding page (a fixed form) and the wall weight of
// H.W.L. seismic (generated table forms, B_BKH02A.PFM of six rows, header "6,7,0,1"). Each kind
// damaged each way it can be: the window's layout names that damage alone, the PDF mode ends
// with 1 and names it on stderr; whole, nothing is named and it ends with 0.
TEST(ViewerDamagedReports, EachKindOfReportIsNamedByWhatIsWrong) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "block_type");
    ASSERT_FALSE(HasFatalFailure());
    keep_only(work.path(),
              {"DB0000CK.PDT", "DB0000JZ.PDT", "DBBLOCKZ.PDT", "DB002KAT.PDT", "DB020BLK.PDT"});
    std::map<std::string, std::string> sound;
    for (const char* n : {"DB0000CK.PDT", "DB0000JZ.PDT", "DBBLOCKZ.PDT", "DB002KAT.PDT",
                          "DB020BLK.PDT", "JY_KJKZ.PZK", "M_FRKD13.PZK", "QVX_CHE1.PFM",
                          "QVX_CHE2.PFM", "QVX_CHE3.PFM", "B_BKH02A.PFM"}) {
        sound[n] = read_file(work / n).value();
    }
    auto lines = [&](const std::string& n) { return split_lines(sound[n]).size(); };
    // The sizes the expectations below count from, as the programs write them.
    ASSERT_EQ(lines("DB0000JZ.PDT"), 3u);
    ASSERT_EQ(lines("DBBLOCKZ.PDT"), 13u) << "two tide levels and eight pairs drawn";
    ASSERT_EQ(split_lines(sound["DBBLOCKZ.PDT"]).back(), "$1                  M_FRKD13.PZK");
    ASSERT_EQ(split_lines(sound["DB0000CK.PDT"]).back(), "$E");
    ASSERT_EQ(lines("QVX_CHE1.PFM"), 62u) << "60 lines of the list";
    ASSERT_EQ(lines("QVX_CHE3.PFM"), 10u) << "the list's lines 121 to 128";
    ASSERT_EQ(lines("DB002KAT.PDT"), 20u);
    ASSERT_EQ(split_lines(sound["B_BKH02A.PFM"])[1], "6,7,0,1");
    ASSERT_EQ(lines("B_BKH02A.PFM"), 25u);
    const std::size_t field_04 = line_of(sound["DB002KAT.PDT"], "04  ");
    const std::size_t field_05 = line_of(sound["DB002KAT.PDT"], "05  ");
    ASSERT_EQ(field_05, field_04 + 1);
    // A body row of the weight table as the program writes it: alignment, cells, two frames.
    const auto table = split_lines(sound["B_BKH02A.PFM"]);
    const std::string row = crlf({table[6], table[7], table[8], table[9]});
    ASSERT_EQ(table[6], "1,2,1,1,1,1,1");
    const std::string page_line = split_lines(sound["QVX_CHE2.PFM"])[10];

    struct Case {
        const char* kind;
        const char* damage;
        std::string file;
        std::string text;     // what the file holds
        std::string problem;  // empty: none
    };
    const std::vector<Case> cases = {
        {"all", "none", "DB0000JZ.PDT", sound["DB0000JZ.PDT"], ""},
        // Drawings: the print data name their drawing pages, the drawings hold their records.
        {"drawing", "junk line", "DB0000JZ.PDT", sound["DB0000JZ.PDT"] + kJunk,
         "DB0000JZ.PDT 4 行目: 図 JY_KJKZ.PZK の後に欄 99 の行があります (図に欄はありません)"},
        {"drawing", "junk line", "DBBLOCKZ.PDT", sound["DBBLOCKZ.PDT"] + kJunk,
         "DBBLOCKZ.PDT 14 行目: 図 M_FRKD13.PZK の後に欄 99 の行があります (図に欄はありません)"},
        {"drawing", "cut to the title", "DB0000JZ.PDT", head(sound["DB0000JZ.PDT"], 2),
         "DB0000JZ.PDT 2 行目: タイトル行のほかに図がありません" + kCut},
        {"drawing", "cut to the title", "DBBLOCKZ.PDT", head(sound["DBBLOCKZ.PDT"], 2),
         "DBBLOCKZ.PDT 2 行目: タイトル行のほかに図がありません" + kCut},
        {"drawing", "cut before its last drawing", "DBBLOCKZ.PDT", head(sound["DBBLOCKZ.PDT"], 12),
         "DBBLOCKZ.PDT 12 行目: 図 M_FRKD13.PZK がありません" + kCut},
        {"drawing", "drawing file cut to its title", "JY_KJKZ.PZK", head(sound["JY_KJKZ.PZK"], 2),
         "DB0000JZ.PDT の JY_KJKZ.PZK 2 行目: 図の内容がありません" + kCut},
        {"drawing", "junk line in the drawing file", "M_FRKD13.PZK", sound["M_FRKD13.PZK"] + kJunk,
         format("DBBLOCKZ.PDT の M_FRKD13.PZK %zu 行目: 不明な作図レコードです",
                lines("M_FRKD13.PZK") + 1)},
        // Text pages: the check list, closed by "$E", its pages the list's lines 60 a page.
        {"text page", "line after the end mark", "DB0000CK.PDT", sound["DB0000CK.PDT"] + kJunk,
         format("DB0000CK.PDT %zu 行目: 文書の終わり ($E) の後に行があります",
                lines("DB0000CK.PDT") + 1)},
        {"text page", "cut to the title", "DB0000CK.PDT", head(sound["DB0000CK.PDT"], 2),
         "DB0000CK.PDT 2 行目: 文書の終わり ($E) がありません" + kCut},
        {"text page", "junk line on the last page", "QVX_CHE3.PFM", sound["QVX_CHE3.PFM"] + kJunk,
         "DB0000CK.PDT の QVX_CHE3.PFM 11 行目: チェックリストの終わりの後に行があります"},
        {"text page", "extra line on a full page", "QVX_CHE1.PFM",
         sound["QVX_CHE1.PFM"] + page_line + "\r\n",
         "DB0000CK.PDT の QVX_CHE1.PFM 63 行目: ページの 60 行の後に行があります"},
        {"text page", "a line altered", "QVX_CHE2.PFM",
         with_line(sound["QVX_CHE2.PFM"], 11, "99  junk"),
         "DB0000CK.PDT の QVX_CHE2.PFM 11 行目: QVX_CHEK.TMP の 69 行目と違います"},
        {"text page", "page cut to its title", "QVX_CHE2.PFM", head(sound["QVX_CHE2.PFM"], 2),
         "DB0000CK.PDT の QVX_CHE2.PFM 2 行目: テキストの行がありません" + kCut},
        {"text page", "last page without its last line", "QVX_CHE3.PFM",
         head(sound["QVX_CHE3.PFM"], 9),
         "DB0000CK.PDT の QVX_CHE3.PFM 9 行目: チェックリストの 128 行目からの行がありません" +
             kCut},
        // A fixed form: the fields its definition has, each once.
        {"fixed form", "junk line", "DB002KAT.PDT", sound["DB002KAT.PDT"] + kJunk,
         "DB002KAT.PDT 21 行目: 帳票 JY_KAT01.PFM に欄 99 はありません"},
        {"fixed form", "field renumbered 97", "DB002KAT.PDT",
         with_line(sound["DB002KAT.PDT"], field_04, "97   2516.640"),
         format("DB002KAT.PDT %zu 行目: 帳票 JY_KAT01.PFM に欄 97 はありません", field_04)},
        {"fixed form", "field renumbered as the next", "DB002KAT.PDT",
         with_line(sound["DB002KAT.PDT"], field_04, "05   2516.640"),
         format("DB002KAT.PDT %zu 行目: 帳票 JY_KAT01.PFM の欄 05 が二度あります", field_05)},
        {"fixed form", "extra field line", "DB002KAT.PDT",
         sound["DB002KAT.PDT"] + to_cp932("17  Ｏ.Ｋ.") + "\r\n",
         "DB002KAT.PDT 21 行目: 帳票 JY_KAT01.PFM の欄 17 が二度あります"},
        {"fixed form", "cut to the title", "DB002KAT.PDT", head(sound["DB002KAT.PDT"], 2),
         "DB002KAT.PDT 2 行目: タイトル行のほかに帳票がありません" + kCut},
        // A generated table: the rows its header declares, no more, no fewer.
        {"table form", "extra row", "B_BKH02A.PFM", sound["B_BKH02A.PFM"] + row,
         "DB020BLK.PDT の B_BKH02A.PFM 26 行目: 表の行は 6 行 (2 行目) ですが、その後にも行があ"
         "ります"},
        {"table form", "junk line", "B_BKH02A.PFM", sound["B_BKH02A.PFM"] + kJunk,
         "DB020BLK.PDT の B_BKH02A.PFM 26 行目: 表の行は 6 行 (2 行目) ですが、その後にも行があ"
         "ります"},
        {"table form", "cut to the title", "B_BKH02A.PFM", head(sound["B_BKH02A.PFM"], 2),
         "DB020BLK.PDT の B_BKH02A.PFM 3 行目: 列の幅の行がありません" + kCut},
        {"table form", "without its last row", "B_BKH02A.PFM", head(sound["B_BKH02A.PFM"], 22),
         "DB020BLK.PDT の B_BKH02A.PFM 23 行目: 表の行が足りません（6 行のうち 5 行）" + kCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + ", " + c.damage + ": " + c.file);
        for (const auto& [n, text] : sound) {
            ASSERT_TRUE(save_report(work / n, n == c.file ? c.text : text));
        }
        std::vector<LayoutProblem> noted;
        layout_folder(work.path(), reading_order(*list_print_data(work.path())),
                      testing::kInstalledForms, &noted);
        const PdfRun run = run_pdf(work.path());
        if (c.problem.empty()) {
            EXPECT_EQ(problem_texts(noted), std::vector<std::string>{});
            EXPECT_EQ(run.code, 0) << run.err;
            continue;
        }
        EXPECT_EQ(problem_texts(noted), std::vector<std::string>{c.problem});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find("rizirod2: 帳票を配置できません。\n" + c.problem + "\n"),
                  std::string::npos)
            << run.err;
    }
}

// Every print data of the three examples, and every generated form and drawing they name, with
// a junk line appended and cut to its title lines: each is named, by the file damaged, alone.
TEST(ViewerDamagedReports, EveryReportOfTheExamplesIsNamedWhenDamaged) {
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        SCOPED_TRACE(example);
        kostra::testing::TempFolder work;
        testing::run_example(work.path(), example);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(testing::report_faults(work.path(), testing::kInstalledForms),
                  std::vector<std::string>{});
        // Each file and the print data that names it.
        std::map<std::string, std::string> files;
        const auto names = *list_print_data(work.path());
        for (const std::string& n : names) {
            files[n] = n;
            const auto read = read_print_data(work / n);
            ASSERT_TRUE(std::holds_alternative<PrintDataDocument>(read)) << n;
            for (const PrintLine& l : std::get<PrintDataDocument>(read).lines) {
                for (const std::string& f : {l.form, l.drawing}) {
                    if (!f.empty() && fs::exists(work / f)) files.emplace(f, n);
                }
            }
        }
        ASSERT_GT(files.size(), names.size());
        int damaged = 0;
        for (const auto& [file, pdt] : files) {
            const std::string text = read_file(work / file).value();
            for (const bool junk : {true, false}) {
                SCOPED_TRACE(file + (junk ? " with a junk line" : " cut to its title"));
                ASSERT_TRUE(save_report(work / file, junk ? text + kJunk : head(text, 2)));
                FolderFormSource forms(work.path(), testing::kInstalledForms);
                std::vector<LayoutProblem> noted;
                layout_file(work.path(), pdt, forms, &noted);
                ASSERT_EQ(noted.size(), 1u) << ::testing::PrintToString(problem_texts(noted));
                EXPECT_EQ(noted[0].print_data, pdt);
                EXPECT_EQ(noted[0].error.file, file) << problem_text(noted[0]);
                if (!junk) {
                    EXPECT_NE(noted[0].error.reason.find(kCut), std::string::npos)
                        << problem_text(noted[0]);
                }
                ++damaged;
            }
            ASSERT_TRUE(save_report(work / file, text));
        }
        EXPECT_GT(damaged, 100);
    }
}

// The window on a folder whose study-conditions figure has a junk line appended: the status
// bar names the report, its line and what is wrong while it is shown; the pages show the drawing,
// what the line holds and the error block.
TEST(ViewerDamagedReports, TheWindowNamesADamagedReport) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "block_type");
    ASSERT_FALSE(HasFatalFailure());
    keep_only(work.path(), {"DB0000JZ.PDT", "DBBLOCKZ.PDT"});
    const std::string sound = read_file(work / "DB0000JZ.PDT").value();
    ASSERT_TRUE(save_report(work / "DB0000JZ.PDT", sound + kJunk));
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(work.path(), reading_order(*list_print_data(work.path())), dialogs, messages);
    w.resize(1200, 900);
    w.show();
    w.list()->setCurrentItem(w.list()->topLevelItem(1));
    EXPECT_FALSE(w.problems_label()->isVisible()) << "the division drawings are whole";
    w.list()->setCurrentItem(w.list()->topLevelItem(0));
    ASSERT_TRUE(w.problems_label()->isVisible());
    EXPECT_EQ(w.problems_label()->text().toStdString(),
              "帳票を配置できません: DB0000JZ.PDT 4 行目: 図 JY_KJKZ.PZK の後に欄 99 の行があり"
              "ます (図に欄はありません)");
    const std::string text = testing::all_text(w.page_view()->pages());
    EXPECT_NE(text.find("読み取れないファイル: DB0000JZ.PDT 4 行目"), std::string::npos) << text;
    // The last page: what the line holds, and the error block.
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("last")), Qt::LeftButton);
    EXPECT_EQ(w.page_label()->text().toStdString(), "2 / 2");
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window_damaged_report"));
}

}  // namespace
}  // namespace kostra::viewer
