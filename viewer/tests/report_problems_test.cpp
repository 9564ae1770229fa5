// A report that cannot show all it holds is named: a print data too large or damaged, a fixed
// form without its definition, a missing or cut sketch. The PDF mode ends with 1 naming each,
// the pages are still laid out as well as they can be; and the pull-out pitch the options dialog
// takes writes reports the viewer lays out whole. Damage is written as a run would record it
// (save_report): what names it is the report's own reading.
#include <gtest/gtest.h>

#include <QProcess>
#include <functional>
#include <map>

#include "common/custom_data.h"
#include "common/print_data.h"
#include "examples/tests/chain_support.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/tests/pdf_mode.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;

struct PdfRun {
    int code = -1;
    QString err;
    int pages = 0;
};

using testing::keep_only;
using testing::pdf_page_count;

// The program in PDF mode on a work folder, started from the folder it lies in.
PdfRun run_pdf(const fs::path& program, const fs::path& work) {
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(work.string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KOSTRA_VIEWER_PDF"), QStringLiteral("out.pdf"));
    p.setProcessEnvironment(env);
    p.start(QString::fromStdString(program.string()), {QStringLiteral("/PDTOPEN")});
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2,
            QString::fromUtf8(p.readAllStandardError()), pdf_page_count(work / "out.pdf")};
}

// A copy of the installed program beside a copy of its forms folder, damaged as `damage` says.
fs::path damaged_copy(const fs::path& program,
                      const std::function<void(const fs::path& forms)>& damage) {
    fs::remove_all(program);
    fs::create_directory(program);
    fs::copy(fs::path(KOSTRA_BIN_DIR) / "forms", program / "forms", fs::copy_options::recursive);
    damage(program / "forms");
    fs::copy_file(fs::path(KOSTRA_BIN_DIR) / "rizirod2", program / "rizirod2");
    return program;
}

std::vector<std::string> problem_texts(const std::vector<LayoutProblem>& problems) {
    std::vector<std::string> out;
    for (const LayoutProblem& p : problems) out.push_back(problem_text(p));
    return out;
}

// The first `count` lines of a text, each with its line end.
std::string first_lines(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < count; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

// Lays a work folder out and runs the PDF mode on it: with `problem` empty nothing is named and
// the mode ends with 0, else both name that problem alone and the mode ends with 1. Every page
// is written either way; the pages laid out are returned.
std::vector<Page> expect_named(const fs::path& work, const std::vector<std::string>& names,
                               const fs::path& forms, const std::string& problem) {
    std::vector<LayoutProblem> noted;
    auto pages = layout_folder(work, names, forms, &noted);
    const PdfRun run = run_pdf(fs::path(KOSTRA_BIN_DIR) / "rizirod2", work);
    EXPECT_EQ(run.pages, static_cast<int>(pages.size()));
    if (problem.empty()) {
        EXPECT_TRUE(noted.empty()) << ::testing::PrintToString(problem_texts(noted));
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return pages;
    }
    EXPECT_EQ(problem_texts(noted), std::vector<std::string>{problem});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(
        QString::fromStdString("rizirod2: 帳票を配置できません。\n" + problem + "\n")))
        << run.err.toStdString();
    return pages;
}

// The block-type example's bearing page (sandy layer, form JJ_SIJ01.PFM of bearing_sandy.form)
// and shear page (sketch JJ_SEN01.PZK), laid out by a copy of the program whose forms folder is
// damaged as each case says.
TEST(ViewerReportProblems, AMissingDefinitionOrSketchIsNamedAndThePageStillLaidOut) {
    kostra::testing::TempFolder folder;
    const fs::path work = folder / "work";
    fs::create_directory(work);
    example_chain::prepare_work_folder(work, "block_type");
    example_chain::run_chain(work);
    keep_only(work, {"DB005SIJ.PDT", "DB007SEN.PDT"});
    const auto names = reading_order(*list_print_data(work));
    ASSERT_EQ(names.size(), 2u);

    auto replace_in = [](const fs::path& p, const std::string& from, const std::string& to) {
        std::string text = read_file(p).value();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        ASSERT_TRUE(write_file(p, text));
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path& forms)> damage;
        std::vector<std::string> problems;  // as named on stderr, in order
        const char* shown;                  // what the page shows in its place
    };
    const std::vector<Case> cases = {
        {"a sound folder", [](const fs::path&) {}, {}, nullptr},
        {"the bearing definition deleted",
         [](const fs::path& forms) { fs::remove(forms / "bearing_sandy.form"); },
         {"DB005SIJ.PDT の JJ_SIJ01.PFM: 帳票定義がありません"},
         "〔JJ_SIJ01.PFM〕"},
        {"its form line renamed",
         [&](const fs::path& forms) {
             replace_in(forms / "bearing_sandy.form", "form JJ_SIJ01.PFM", "form JJ_SIJ91.PFM");
         },
         {"DB005SIJ.PDT の JJ_SIJ01.PFM: 帳票定義がありません"},
         "〔JJ_SIJ01.PFM〕"},
        {"the shear sketch deleted",
         [](const fs::path& forms) { fs::remove(forms / "JJ_SEN01.PZK"); },
         {"DB007SEN.PDT の JJ_SEN01.PZK: 図のファイルがありません"},
         "図のファイルがありません"},
        {"the shear sketch cut after its head",
         [](const fs::path& forms) {
             const auto lines = split_lines(read_file(forms / "JJ_SEN01.PZK").value());
             ASSERT_TRUE(write_file(forms / "JJ_SEN01.PZK", lines[0] + "\r\n"));
         },
         {"DB007SEN.PDT の JJ_SEN01.PZK 2 行目: "},
         "読み取れないファイル: JJ_SEN01.PZK"},
        // Every line of it whole, the second half gone: its end record is missing.
        {"the shear sketch cut at a line end",
         [](const fs::path& forms) {
             const auto lines = split_lines(read_file(forms / "JJ_SEN01.PZK").value());
             ASSERT_GT(lines.size(), 100u);
             std::string half;
             for (std::size_t i = 0; i < lines.size() / 2; ++i) half += lines[i] + "\n";
             ASSERT_TRUE(write_file(forms / "JJ_SEN01.PZK", half));
         },
         {"DB007SEN.PDT の JJ_SEN01.PZK 70 行目: 図の終わり (E) がありません"},
         "読み取れないファイル: JJ_SEN01.PZK 70 行目"},
        {"the shear sketch cut inside its last line",
         [](const fs::path& forms) {
             std::string text = read_file(forms / "JJ_SEN01.PZK").value();
             text.resize(text.size() - 1);
             ASSERT_TRUE(write_file(forms / "JJ_SEN01.PZK", text));
         },
         {"DB007SEN.PDT の JJ_SEN01.PZK 138 行目: 最後の行に行末がありません"},
         "読み取れないファイル: JJ_SEN01.PZK 138 行目"},
        {"a folder in place of the shear sketch",
         [](const fs::path& forms) {
             fs::remove(forms / "JJ_SEN01.PZK");
             fs::create_directory(forms / "JJ_SEN01.PZK");
         },
         {"DB007SEN.PDT の JJ_SEN01.PZK: フォルダです"},
         "フォルダです"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path program = damaged_copy(folder / "program", c.damage);

        // What the layout notes, each once per print data.
        std::vector<LayoutProblem> noted;
        const auto pages = layout_folder(work, names, program / "forms", &noted);
        const auto texts = problem_texts(noted);
        ASSERT_EQ(texts.size(), c.problems.size()) << ::testing::PrintToString(texts);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].rfind(c.problems[i], 0), 0u) << texts[i];
        }

        const PdfRun run = run_pdf(program / "rizirod2", work);
        EXPECT_EQ(run.pages, static_cast<int>(pages.size())) << "every page still written";
        if (c.problems.empty()) {
            EXPECT_EQ(run.code, 0) << run.err.toStdString();
            EXPECT_FALSE(run.err.contains(QStringLiteral("配置できません")))
                << run.err.toStdString();
            continue;
        }
        EXPECT_EQ(run.code, 1) << run.err.toStdString();
        QString said = QStringLiteral("rizirod2: 帳票を配置できません。\n");
        for (const std::string& t : texts) said += QString::fromStdString(t) + '\n';
        EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
        // The page keeps its place in the document, showing what it has.
        EXPECT_GT(run.pages, 0);
        EXPECT_NE(testing::all_text(pages).find(c.shown), std::string::npos);
    }
}

// The programs end every line with CR LF: a print data or generated form whose last line has
// none was cut inside it. The sliding page cut in its last line would read "251" for 2516: it is
// named with its line, the lines before it are laid out, and the PDF mode ends with 1.
TEST(ViewerReportProblems, AFileCutInsideItsLastLineIsNamed) {
    kostra::testing::TempFolder work;
    example_chain::prepare_work_folder(work.path(), "block_type");
    example_chain::run_chain(work.path());
    keep_only(work.path(), {"DB002KAT.PDT", "DBMATOME.PDT"});
    const auto names = reading_order(*list_print_data(work.path()));
    const fs::path forms = fs::path(KOSTRA_BIN_DIR) / "forms";
    {
        std::vector<LayoutProblem> noted;
        layout_folder(work.path(), names, forms, &noted);
        ASSERT_TRUE(noted.empty()) << ::testing::PrintToString(problem_texts(noted));
        ASSERT_EQ(run_pdf(fs::path(KOSTRA_BIN_DIR) / "rizirod2", work.path()).code, 0);
    }
    // A generated form of the load summary cut the same way.
    const std::string sound = read_file(work / "DB002KAT.PDT").value();
    const int last_line = static_cast<int>(split_lines(sound).size());
    ASSERT_TRUE(save_report(work / "DB002KAT.PDT", sound.substr(0, sound.size() - 6)));
    std::string form_name;
    for (const auto& l : split_lines(read_file(work / "DBMATOME.PDT").value())) {
        if (l.rfind("$0  D_MAT", 0) == 0 || l.rfind("$1  D_MAT", 0) == 0) {
            form_name = l.substr(4, l.find(' ', 4) - 4);
            break;
        }
    }
    ASSERT_FALSE(form_name.empty());
    const std::string form = read_file(work / form_name).value();
    const int form_lines = static_cast<int>(split_lines(form).size());
    ASSERT_TRUE(save_report(work / form_name, form.substr(0, form.size() - 1)));

    std::vector<LayoutProblem> noted;
    const auto pages = layout_folder(work.path(), names, forms, &noted);
    const std::string cut = "最後の行に行末がありません (ファイルが途中で切れています)";
    const std::vector<std::string> expected = {
        format("DB002KAT.PDT %d 行目: ", last_line) + cut,
        "DBMATOME.PDT の " + form_name + format(" %d 行目: ", form_lines) + cut};
    EXPECT_EQ(problem_texts(noted), expected);
    const std::string text = testing::all_text(pages);
    EXPECT_NE(text.find(format("読み取れないファイル: DB002KAT.PDT %d 行目", last_line)),
              std::string::npos);
    EXPECT_NE(text.find("滑動"), std::string::npos) << "the lines before it are laid out";

    const PdfRun run = run_pdf(fs::path(KOSTRA_BIN_DIR) / "rizirod2", work.path());
    EXPECT_EQ(run.code, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromStdString(expected[0]))) << run.err.toStdString();
    EXPECT_EQ(run.pages, static_cast<int>(pages.size()));
}

// The programs write no end mark into most print data: one cut at a line end shows where it
// stops, inside a fixed form that has fewer fields than its form holds, or inside a group. The
// block-type example's stability summary (four blocks of two cases, 178 lines), its first load
// report and the check list (closed by "$E"), each cut as a case says: the PDF mode ends with 1
// naming the file and the line it ends on; whole, they end with 0.
TEST(ViewerReportProblems, APrintDataCutAtALineEndIsNamed) {
    kostra::testing::TempFolder work;
    example_chain::prepare_work_folder(work.path(), "block_type");
    example_chain::run_chain(work.path());
    const std::vector<std::string> kept = {"DB0000CK.PDT", "DB001DAT.PDT", "DBMCALAS.PDT"};
    keep_only(work.path(), kept);
    const auto names = reading_order(*list_print_data(work.path()));
    const fs::path forms = fs::path(KOSTRA_BIN_DIR) / "forms";
    std::map<std::string, std::string> sound;
    for (const std::string& n : kept) sound[n] = read_file(work / n).value();
    ASSERT_EQ(split_lines(sound["DBMCALAS.PDT"]).size(), 178u);

    // The first `count` lines of a file, each with its line end.
    auto head = [&](const std::string& n, std::size_t count) {
        return first_lines(sound[n], count);
    };
    // The 1-based number of the first line of a file that starts with `text`.
    auto line_of = [&](const std::string& n, const std::string& text) {
        const auto lines = split_lines(sound[n]);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(text, 0) == 0) return i + 1;
        }
        ADD_FAILURE() << text << " not in " << n;
        return std::size_t{0};
    };
    const std::string cut = " (ファイルが途中で切れています)";
    const std::size_t row = line_of("DB001DAT.PDT", "$0  JO_DTT2.PFM");
    const std::size_t group = line_of("DB001DAT.PDT", "$R  ");
    const std::size_t check_list = split_lines(sound["DB0000CK.PDT"]).size();
    struct Case {
        const char* what;
        std::string file;
        std::string text;              // what the file holds
        std::string problem;           // as named on stderr; empty: none
        bool nothing_studied = false;  // the condition file switches every tide level off
    };
    const std::string conditions = read_file(work / "VELQJKN.CAL").value();
    std::string idle_conditions;
    {
        auto lines = split_lines(conditions);
        lines[5] = "1,1,1,1";  // line 6: the tide levels' switches
        for (const auto& l : lines) idle_conditions += l + "\r\n";
    }
    const std::vector<Case> cases = {
        {"whole", "DBMCALAS.PDT", sound["DBMCALAS.PDT"], ""},
        // A run that studied no case: the title lines alone, with no row to misread.
        {"the summary of a run that studied nothing", "DBMCALAS.PDT", head("DBMCALAS.PDT", 2), "",
         true},
        // The condition file says H.W.L. and L.W.L. were studied, all four cases each: a block
        // of two cases per tide level and group, the second case in the form's second part.
        {"the summary of a run that studied eight pairs, cut to its title", "DBMCALAS.PDT",
         head("DBMCALAS.PDT", 2),
         "DBMCALAS.PDT 2 行目: H.W.L 波圧時 波山 の結果がありません" + cut},
        {"the summary without the second case of its first block", "DBMCALAS.PDT",
         head("DBMCALAS.PDT", 26),
         "DBMCALAS.PDT 26 行目: H.W.L 波圧時 波谷 の結果がありません" + cut},
        {"the summary after its first block", "DBMCALAS.PDT", head("DBMCALAS.PDT", 46),
         "DBMCALAS.PDT 46 行目: H.W.L 地震時 港外 の結果がありません" + cut},
        {"the summary without its last block", "DBMCALAS.PDT", head("DBMCALAS.PDT", 134),
         "DBMCALAS.PDT 134 行目: L.W.L 地震時 港外 の結果がありません" + cut},
        // Ten of the first block's fields, without relation signs or 判定: the summary would
        // read as passed.
        {"the summary after 13 lines", "DBMCALAS.PDT", head("DBMCALAS.PDT", 13),
         "DBMCALAS.PDT 13 行目: CAL_ANS1.PFM の欄が 23 のうち 10 しかありません" + cut},
        // The last block's second case without its last three relation signs.
        {"the summary inside its last case", "DBMCALAS.PDT", head("DBMCALAS.PDT", 175),
         "DBMCALAS.PDT 175 行目: CAL_ANS1.PFM の欄が 43 のうち 40 しかありません" + cut},
        {"the load report inside a strength row", "DB001DAT.PDT", head("DB001DAT.PDT", row + 2),
         format("DB001DAT.PDT %zu 行目: JO_DTT2.PFM の欄が 8 のうち 2 しかありません", row + 2) +
             cut},
        {"the load report after a group's size", "DB001DAT.PDT", head("DB001DAT.PDT", group),
         format("DB001DAT.PDT %zu 行目: まとまりの途中で終わっています", group) + cut},
        {"the load report inside a line", "DB001DAT.PDT",
         head("DB001DAT.PDT", row + 2).substr(0, head("DB001DAT.PDT", row + 2).size() - 4),
         format("DB001DAT.PDT %zu 行目: 最後の行に行末がありません", row + 2) + cut},
        {"the check list without its last line", "DB0000CK.PDT",
         head("DB0000CK.PDT", check_list - 1),
         format("DB0000CK.PDT %zu 行目: 文書の終わり ($E) がありません", check_list - 1) + cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : kept) {
            ASSERT_TRUE(save_report(work / n, n == c.file ? c.text : sound[n]));
        }
        ASSERT_TRUE(
            write_file(work / "VELQJKN.CAL", c.nothing_studied ? idle_conditions : conditions));
        const auto pages = expect_named(work.path(), names, forms, c.problem);
        if (c.problem.empty()) continue;
        // What it holds is laid out, the error after it.
        const std::string text = testing::all_text(pages);
        EXPECT_NE(text.find("読み取れないファイル: " + c.file), std::string::npos);
    }
}

// A print data read whole may still have lost what it reports: the page of a case cut to its
// title lines (a sliding or bearing page is never empty), a check page cut before the form its
// verdict stands in (DB007SEN's τ ≦ τa: 48 lines, JJ_SEN02 from line 22), the load summary
// without the table of a studied pair, a field its form does not have. Each is named with the
// line the file ends on; the examples' print data pass whole.
TEST(ViewerReportProblems, APrintDataThatLostItsChecksIsNamed) {
    kostra::testing::TempFolder work;
    example_chain::prepare_work_folder(work.path(), "block_type");
    example_chain::run_chain(work.path());
    const std::vector<std::string> kept = {"DB000BLK.PDT", "DB001DAT.PDT", "DB002KAT.PDT",
                                           "DB005SIJ.PDT", "DB007SEN.PDT", "DBMATOME.PDT"};
    keep_only(work.path(), kept);
    const auto names = reading_order(*list_print_data(work.path()));
    ASSERT_EQ(names.size(), kept.size());
    const fs::path forms = fs::path(KOSTRA_BIN_DIR) / "forms";
    std::map<std::string, std::string> sound;
    for (const std::string& n : kept) sound[n] = read_file(work / n).value();
    ASSERT_EQ(split_lines(sound["DB007SEN.PDT"]).size(), 48u);
    auto head = [&](const std::string& n, std::size_t count) {
        return first_lines(sound[n], count);
    };
    const std::string cut = " (ファイルが途中で切れています)";
    struct Case {
        std::string file;
        std::string text;
        std::string problem;  // empty: none
    };
    std::vector<Case> cases = {{"DB002KAT.PDT", sound["DB002KAT.PDT"], ""}};
    for (const std::string& n : kept) {
        const std::string problem =
            n == "DBMATOME.PDT"
                ? "DBMATOME.PDT 2 行目: H.W.L 波圧時 波山 の帳票 D_MAT11.PFM がありません"
                : n + " 2 行目: タイトル行のほかに帳票がありません";
        cases.push_back({n, head(n, 2), problem + cut});
    }
    const std::size_t summary_lines = split_lines(sound["DBMATOME.PDT"]).size();
    cases.push_back(
        {"DBMATOME.PDT", head("DBMATOME.PDT", summary_lines - 1),
         format("DBMATOME.PDT %zu 行目: L.W.L 地震時 港内 の帳票 D_MAT24.PFM がありません",
                summary_lines - 1) +
             cut});
    cases.push_back({"DB007SEN.PDT", head("DB007SEN.PDT", 3),
                     "DB007SEN.PDT 3 行目: 判定を記した帳票がありません" + cut});
    cases.push_back({"DB007SEN.PDT", head("DB007SEN.PDT", 21),
                     "DB007SEN.PDT 21 行目: 判定を記した帳票がありません" + cut});
    // JJ_SEN02 without its verdict: its last field is missing.
    cases.push_back(
        {"DB007SEN.PDT", head("DB007SEN.PDT", 47),
         "DB007SEN.PDT 47 行目: JJ_SEN02.PFM の欄が 26 のうち 25 しかありません" + cut});
    const std::size_t sliding_lines = split_lines(sound["DB002KAT.PDT"]).size();
    cases.push_back({"DB002KAT.PDT", sound["DB002KAT.PDT"] + "99  junk\r\n",
                     format("DB002KAT.PDT %zu 行目: 帳票 JY_KAT01.PFM に欄 99 はありません",
                            sliding_lines + 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.problem);
        for (const std::string& n : kept) {
            ASSERT_TRUE(save_report(work / n, n == c.file ? c.text : sound[n]));
        }
        expect_named(work.path(), names, forms, c.problem);
    }
}

// The installed forms come with the list of their files and digests (FORMS.SHA256, written by
// the build's install step): a definition with a line appended, or without its last literal
// line (the legend under the sliding check), reads as a definition all the same, and the list
// names it; so does a listed file that is missing, and a forms folder without its list.
TEST(ViewerReportProblems, TheFormLibraryIsCheckedAgainstItsList) {
    kostra::testing::TempFolder folder;
    const fs::path work = folder / "work";
    fs::create_directory(work);
    example_chain::prepare_work_folder(work, "block_type");
    example_chain::run_chain(work);
    keep_only(work, {"DB002KAT.PDT"});
    const fs::path installed = fs::path(KOSTRA_BIN_DIR) / "forms";
    ASSERT_TRUE(fs::exists(installed / kFormManifest));
    const std::string form = "sliding_block_wave_tan.form";
    const std::string legend = "  安全率 F は小数第 3 位未満を切り捨てた値とする。\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path& forms)> damage;
        std::string said;  // on stderr; empty: nothing
    };
    const std::vector<Case> cases = {
        {"as installed", [](const fs::path&) {}, ""},
        {"a line appended",
         [&](const fs::path& forms) {
             ASSERT_TRUE(write_file(forms / form, read_file(forms / form).value() + "追加\n"));
         },
         form + ": インストールされたときの内容と違います"},
        {"the last literal line dropped",
         [&](const fs::path& forms) {
             std::string text = read_file(forms / form).value();
             ASSERT_TRUE(text.ends_with(legend));
             text.resize(text.size() - legend.size());
             ASSERT_TRUE(write_file(forms / form, text));
         },
         form + ": インストールされたときの内容と違います"},
        {"a listed sketch deleted",
         [](const fs::path& forms) { fs::remove(forms / "JJ_SEN01.PZK"); },
         "JJ_SEN01.PZK: ファイルがありません"},
        {"the list deleted", [](const fs::path& forms) { fs::remove(forms / kFormManifest); },
         std::string(kFormManifest) + ": インストールされた帳票定義の一覧がありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path program = damaged_copy(folder / "program", c.damage);
        const PdfRun run = run_pdf(program / "rizirod2", work);
        EXPECT_GT(run.pages, 0);
        if (c.said.empty()) {
            EXPECT_EQ(run.code, 0) << run.err.toStdString();
            continue;
        }
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("rizirod2: 帳票定義を読み込めません。\n") +
                                     QString::fromStdString(c.said)))
            << run.err.toStdString();
    }
}

// The pull-out study at a pitch of 1 mm would write reports of some 5 MB, more than the viewer
// reads: the programs refuse that pitch. At the smallest pitch the options dialog takes every
// report is laid out, under the bound.
TEST(ViewerReportProblems, PullOutPitchBeyondWhatCanBePrintedAndTheSmallestTaken) {
    struct Case {
        double pitch;
        bool laid_out;
    };
    for (const Case c : {Case{0.001, false}, Case{kSmallestPullOutPitch, true}}) {
        SCOPED_TRACE(c.pitch);
        kostra::testing::TempFolder work;
        example_chain::prepare_work_folder(work.path(), "wall_type");
        auto options = read_custom_data_file(work / "VUZ_DAT.CST");
        ASSERT_TRUE(options);
        options->PullOutPitch = c.pitch;
        ASSERT_TRUE(write_custom_data_file(work / "VUZ_DAT.CST", *options));
        if (!c.laid_out) {
            // A pitch finer than the smallest lies outside its field's domain: no program takes
            // it, so no report grows beyond the bound (a report too large of its own is laid out
            // in the document tests).
            const auto r = kostra::testing::run_in(work.path(), inwork_main_work);
            EXPECT_EQ(r.exit_code, 1);
            EXPECT_NE(r.boxes.find("カスタムデータ (VUZ_DAT.CST) の 10 行目が正しくありません。\\n"
                                   "抜け出しの検討ピッチ（ｍ） (0.001)"),
                      std::string::npos)
                << r.boxes;
            continue;
        }
        example_chain::run_chain(work.path());
        // Two pull-out reports of the first tide level, the seismic one (case 2) the larger.
        const std::vector<std::string> kept = {"DB008NUK.PDT", "DB028NUK.PDT"};
        keep_only(work.path(), kept);
        const auto names = reading_order(*list_print_data(work.path()));
        ASSERT_EQ(names, kept);
        for (const std::string& n : kept) {
            EXPECT_EQ(fs::file_size(work / n) <= kMaxPrintFileBytes, c.laid_out) << n;
        }
        std::vector<LayoutProblem> noted;
        const auto pages =
            layout_folder(work.path(), names, fs::path(KOSTRA_BIN_DIR) / "forms", &noted);
        const PdfRun run = run_pdf(fs::path(KOSTRA_BIN_DIR) / "rizirod2", work.path());
        EXPECT_EQ(run.pages, static_cast<int>(pages.size()));
        if (c.laid_out) {
            EXPECT_TRUE(noted.empty()) << ::testing::PrintToString(problem_texts(noted));
            EXPECT_EQ(run.code, 0) << run.err.toStdString();
            // Slices of 5 cm down the 9 m block: pages of slices, not an error page each.
            EXPECT_GT(run.pages, 20);
            continue;
        }
        EXPECT_EQ(problem_texts(noted),
                  (std::vector<std::string>{"DB008NUK.PDT: ファイルが大きすぎます",
                                            "DB028NUK.PDT: ファイルが大きすぎます"}));
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("rizirod2: 帳票を配置できません。\n"
                                            "DB008NUK.PDT: ファイルが大きすぎます\n"
                                            "DB028NUK.PDT: ファイルが大きすぎます\n")))
            << run.err.toStdString();
        EXPECT_EQ(run.pages, 2) << "an error page each";
        EXPECT_NE(testing::all_text(pages).find(
                      "読み取れないファイル: DB028NUK.PDT\nファイルが大きすぎます"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace kostra::viewer
