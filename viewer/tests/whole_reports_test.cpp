// Sound runs read whole, damaged ones are named. The stability summary holds a block per tide
// level and case group, each with the cases of its pair that were studied: the last tide level
// studied with any of its four cases on or off reads whole through the PDF mode, whichever
// type. A shear page that draws q1 on the heel is whole only with the band beside the heel and
// the two bands' verdict; a line appended to the load summary belongs to no form.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/print_data.h"
#include "common/text_file.h"
#include "examples/tests/chain_support.h"
#include "viewer/report_document.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/pdf_mode.h"
#include "viewer/tests/viewer_fixture.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;

using testing::keep_only;
using testing::PdfRun;
using testing::run_pdf;

// The condition file with line `line` (1-based) replaced.
void set_line(const fs::path& file, std::size_t line, const std::string& text) {
    auto lines = split_lines(read_file(file).value());
    ASSERT_GE(lines.size(), line);
    lines[line - 1] = text;
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    ASSERT_TRUE(write_file(file, out));
}

std::vector<std::string> problem_texts(const fs::path& work) {
    std::vector<LayoutProblem> noted;
    layout_folder(work, reading_order(*list_print_data(work)), testing::kInstalledForms, &noted);
    std::vector<std::string> out;
    for (const LayoutProblem& p : noted) out.push_back(problem_text(p));
    return out;
}

// Lines 10 to 13 of the condition file switch the four cases of each tide level (0: studied);
// the examples' last tide level studied: L.W.L. of the block type, H.H.W.L. of the wall type
// (its second and fourth cases off), 任意潮位 of the tangent-circle type. Each of the 16
// settings of that level's cases writes reports the viewer finds whole, the division drawings
// one per pair switched on, and a summary a block whose second case alone was studied (波の山
// off, 波の谷 on) holds the second columns alone.
TEST(ViewerWholeReports, EveryStudiedCaseSettingOfTheLastTideLevelReadsWhole) {
    const struct {
        const char* example;
        std::size_t line;
    } types[] = {{"block_type", 11}, {"wall_type", 12}, {"tangent_circle", 13}};
    for (const auto& type : types) {
        for (int mask = 0; mask < 16; ++mask) {
            const std::string switches =
                format("%d,%d,%d,%d", mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
            SCOPED_TRACE(std::string(type.example) + " line " + std::to_string(type.line) + " = " +
                         switches);
            kostra::testing::TempFolder work;
            example_chain::prepare_work_folder(work.path(), type.example);
            set_line(work / "VELQJKN.CAL", type.line, switches);
            example_chain::run_chain(work.path());
            ASSERT_FALSE(HasFatalFailure());
            // Every report of the run, drawings and tables, reads whole.
            EXPECT_EQ(testing::report_faults(work.path(), testing::kInstalledForms),
                      std::vector<std::string>{});
            keep_only(work.path(), {"DBMCALAS.PDT", "DBMATOME.PDT"});
            EXPECT_EQ(problem_texts(work.path()), std::vector<std::string>{});
            const PdfRun run = run_pdf(work.path());
            EXPECT_EQ(run.code, 0) << run.err;
        }
    }
}

// The block-type example's summary (H.W.L. and L.W.L., four cases each: four blocks) with a
// middle block removed is named by the pair that is missing; a line appended to the load summary
// is named like one appended to any other print data.
TEST(ViewerWholeReports, AMissingSummaryBlockAndAnAppendedLineAreNamed) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "block_type");
    keep_only(work.path(), {"DBMCALAS.PDT", "DBMATOME.PDT"});
    const std::string summary = read_file(work / "DBMCALAS.PDT").value();
    const std::string loads = read_file(work / "DBMATOME.PDT").value();
    const auto lines = split_lines(summary);
    // The blocks open with the form line; the second (H.W.L. seismic) and third (L.W.L. wave).
    std::vector<std::size_t> opens;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("$0  CAL_ANS1.PFM", 0) == 0) opens.push_back(i);
    }
    ASSERT_EQ(opens.size(), 4u);
    auto without_block = [&](std::size_t k) {
        std::string out;
        const std::size_t end = k + 1 < opens.size() ? opens[k + 1] : lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i < opens[k] || i >= end) out += lines[i] + "\r\n";
        }
        return out;
    };
    const std::string cut = " (ファイルが途中で切れています)";
    const std::size_t count = lines.size();
    auto last_line = [&](std::size_t k) { return count - (opens[k + 1] - opens[k]); };
    const struct {
        const char* what;
        std::string file, text, problem;
    } cases[] = {
        {"whole", "DBMCALAS.PDT", summary, ""},
        {"without H.W.L. seismic", "DBMCALAS.PDT", without_block(1),
         format("DBMCALAS.PDT %zu 行目: H.W.L 地震時 港外 の結果がありません", last_line(1)) + cut},
        {"without L.W.L. wave", "DBMCALAS.PDT", without_block(2),
         format("DBMCALAS.PDT %zu 行目: L.W.L 波圧時 波山 の結果がありません", last_line(2)) + cut},
        {"a line appended to the load summary", "DBMATOME.PDT", loads + "99  junk\r\n",
         format("DBMATOME.PDT %zu 行目: 帳票 D_MAT24.PFM に欄 99 はありません",
                split_lines(loads).size() + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            save_report(work / "DBMCALAS.PDT", c.file == "DBMCALAS.PDT" ? c.text : summary));
        ASSERT_TRUE(save_report(work / "DBMATOME.PDT", c.file == "DBMATOME.PDT" ? c.text : loads));
        const auto problems = problem_texts(work.path());
        const PdfRun run = run_pdf(work.path());
        if (c.problem.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            EXPECT_EQ(run.code, 0) << run.err;
            continue;
        }
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    }
}

// The block type under the |e| rule with 3500 kN/m on the toe side (the design of the heel-side
// shear test): the resultant stands on the heel side, the shear page draws q1 on the heel and
// studies both bands. Cut at a line end before the heel band, or without the two bands' verdict
// (JJ_SEH09), or without the heel band's form (JJ_SEH02), the page is named; whole, it is not.
TEST(ViewerWholeReports, AShearPageWithoutItsHeelBandIsNamed) {
    kostra::testing::TempFolder work;
    testing::run_variant(work.path(), "block_type", [](design::DesignData& d) {
        d.NegEccentricRule = 1;
        d.ExternalForces[0][0] = {"上載荷重", 3500.0, 0.0, 0.5, -10.0};
        d.PageOption1 = 1;  // the wave cases' one other force
    });
    ASSERT_FALSE(HasFatalFailure());
    keep_only(work.path(), {"DB007SEN.PDT"});
    const std::string sound = read_file(work / "DB007SEN.PDT").value();
    ASSERT_NE(sound.find("JJ_SEH01.PZK"), std::string::npos);
    const auto lines = split_lines(sound);
    // A form's lines: from its form line to the next directive.
    auto span_of = [&](const std::string& form) {
        std::size_t from = lines.size(), to = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (from == lines.size()) {
                if (lines[i].starts_with("$") && lines[i].find(form) != std::string::npos) from = i;
            } else if (lines[i].starts_with("$")) {
                to = i;
                break;
            }
        }
        EXPECT_LT(from, lines.size()) << form;
        return std::pair{from, to};
    };
    auto joined = [&](std::size_t from, std::size_t to, std::pair<std::size_t, std::size_t> skip) {
        std::string out;
        for (std::size_t i = from; i < to; ++i) {
            if (i < skip.first || i >= skip.second) out += lines[i] + "\r\n";
        }
        return out;
    };
    const auto heel = span_of("JJ_SEH02.PFM");
    const auto verdict = span_of("JJ_SEH09.PFM");
    // The toe band's form, JJ_SEN02 or JJ_SEN03 by where its plane stands: cut after its fields.
    const auto toe = sound.find("JJ_SEN02.PFM") != std::string::npos ? span_of("JJ_SEN02.PFM")
                                                                     : span_of("JJ_SEN03.PFM");
    ASSERT_LT(toe.second, heel.first);
    const std::string cut = " (ファイルが途中で切れています)";
    const std::string no_heel = "踵側の帯の帳票がありません" + cut;
    const std::string no_verdict =
        "端趾側と踵側の帯をまとめた判定の帳票 JJ_SEH09.PFM がありません" + cut;
    const struct {
        const char* what;
        std::string text;
        std::string problem;  // without "DB007SEN.PDT n 行目: "
    } cases[] = {
        {"whole", sound, ""},
        {"cut before the heel band", joined(0, toe.second, {0, 0}), no_heel},
        {"without JJ_SEH09", joined(0, lines.size(), verdict), no_verdict},
        {"without JJ_SEH02", joined(0, lines.size(), heel), no_heel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(save_report(work / "DB007SEN.PDT", c.text));
        const auto problems = problem_texts(work.path());
        const PdfRun run = run_pdf(work.path());
        if (c.problem.empty()) {
            EXPECT_EQ(problems, std::vector<std::string>{});
            EXPECT_EQ(run.code, 0) << run.err;
            continue;
        }
        const std::string named =
            format("DB007SEN.PDT %zu 行目: ", split_lines(c.text).size()) + c.problem;
        EXPECT_EQ(problems, std::vector<std::string>{named});
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace kostra::viewer
