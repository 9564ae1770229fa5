// The reports a run wrote, held against its record (CAL_PDT.DAT): a report cut, padded, altered
// or deleted is named with its file; a damaged line costs that line alone; the check list's
// record QVX_CHEK.TMP is named when it is the file damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/print_data.h"
#include "common/text_file.h"
#include "viewer/report_document.h"
#include "viewer/tests/form_audit.h"
#include "viewer/tests/pdf_mode.h"
#include "viewer/tests/viewer_fixture.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

namespace fs = std::filesystem;

const std::string kCut = "(ファイルが途中で切れています)";

std::vector<std::string> texts(const std::vector<LayoutProblem>& problems) {
    std::vector<std::string> out;
    for (const LayoutProblem& p : problems) out.push_back(problem_text(p));
    return out;
}

bool names(const std::vector<LayoutProblem>& problems, const std::string& file,
           const std::string& reason_part = "") {
    return std::any_of(problems.begin(), problems.end(), [&](const LayoutProblem& p) {
        return p.error.file == file && p.error.reason.find(reason_part) != std::string::npos;
    });
}

std::vector<LayoutProblem> folder_problems(const fs::path& work) {
    std::vector<LayoutProblem> problems;
    layout_folder(work, reading_order(*list_print_data(work)), testing::kInstalledForms, &problems);
    return problems;
}

// Every report of the three examples, cut at each line end (at each "$" line of the print data
// among them), padded, altered or deleted: each is named with its file. The run records every
// report the viewer reads, and the sound folder reads whole.
TEST(ViewerRunRecord, EveryReportOfTheExamplesCutOrDeletedIsNamed) {
    int dollar_cuts = 0, cuts = 0, deleted = 0;
    for (const char* example : {"block_type", "wall_type", "tangent_circle"}) {
        SCOPED_TRACE(example);
        kostra::testing::TempFolder work;
        testing::run_example(work.path(), example);
        ASSERT_FALSE(HasFatalFailure());
        const auto read = read_report_record(work.path());
        ASSERT_TRUE(std::holds_alternative<ReportRecord>(read))
            << std::get<PrintReadError>(read).reason;
        const ReportRecord& record = std::get<ReportRecord>(read);
        EXPECT_EQ(texts(record_problems(work.path())), std::vector<std::string>{});
        for (const auto& e : fs::directory_iterator(work.path())) {
            const std::string n = e.path().filename().string();
            const std::string ext = e.path().extension().string();
            if (ext == ".PDT" || ext == ".PFM" || ext == ".PZK" || n == "QVX_CHEK.TMP") {
                EXPECT_NE(record.find(n), nullptr) << n << " not recorded";
            }
        }
        for (const RecordedReport& r : record.files) {
            SCOPED_TRACE(r.name);
            const std::string bytes = read_file(work / r.name).value();
            ASSERT_FALSE(recorded_fault(record, r.name, bytes).has_value());
            for (std::size_t at = bytes.find('\n'); at + 1 < bytes.size();
                 at = bytes.find('\n', at + 1)) {
                const auto f = recorded_fault(record, r.name, bytes.substr(0, at + 1));
                ASSERT_TRUE(f.has_value()) << "cut after byte " << at;
                EXPECT_EQ(f->file, r.name);
                EXPECT_NE(f->reason.find(kCut), std::string::npos) << f->reason;
                ++cuts;
                dollar_cuts += bytes[at + 1] == '$';
            }
            std::string altered = bytes;
            altered[altered.size() / 2] ^= 1;
            EXPECT_TRUE(recorded_fault(record, r.name, altered).has_value());
            EXPECT_TRUE(recorded_fault(record, r.name, bytes + "99  junk\r\n").has_value());
            fs::rename(work / r.name, work / "moved_away");
            const auto missing = record_problems(work.path());
            fs::rename(work / "moved_away", work / r.name);
            ASSERT_EQ(missing.size(), 1u) << ::testing::PrintToString(texts(missing));
            EXPECT_EQ(missing[0].error.file, r.name);
            ++deleted;
        }
    }
    // The three examples' print data hold some 2,600 "$" lines.
    EXPECT_GT(dollar_cuts, 2000);
    EXPECT_GT(cuts, dollar_cuts);
    EXPECT_GT(deleted, 200);
}

// Through the viewer: the ground reaction cut before its trapezoid block, a deleted page, a text
// form cut to one of its two lines; the PDF mode names each with its file and ends 1. The record
// itself removed after a run is named.
TEST(ViewerRunRecord, TheViewerNamesWhatTheRunWroteAndIsNotThere) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "block_type");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(texts(folder_problems(work.path())), std::vector<std::string>{});
    const std::string reaction = read_file(work / "DB004HAN.PDT").value();
    const std::size_t last_block = reaction.rfind("\r\n$");
    ASSERT_NE(last_block, std::string::npos);
    ASSERT_TRUE(write_file(work / "DB004HAN.PDT", reaction.substr(0, last_block + 2)));
    fs::remove(work / "DB023TEN.PDT");
    const auto frni = split_lines(read_file(work / "FRNI_001.PFM").value());
    ASSERT_EQ(frni.size(), 4u) << "name, count 2, two lines";
    ASSERT_TRUE(
        write_file(work / "FRNI_001.PFM", frni[0] + "\r\n" + frni[1] + "\r\n" + frni[2] + "\r\n"));
    const auto problems = folder_problems(work.path());
    EXPECT_TRUE(names(problems, "DB004HAN.PDT", kCut)) << ::testing::PrintToString(texts(problems));
    EXPECT_TRUE(names(problems, "DB023TEN.PDT", "ファイルがありません"));
    EXPECT_TRUE(names(problems, "FRNI_001.PFM", kCut));
    const auto run = testing::run_pdf(work.path());
    EXPECT_EQ(run.code, 1);
    for (const char* n : {"DB004HAN.PDT", "DB023TEN.PDT", "FRNI_001.PFM"}) {
        EXPECT_NE(run.err.find(n), std::string::npos) << run.err;
    }
    fs::remove(work / kReportRecordFile);
    const auto unrecorded = folder_problems(work.path());
    EXPECT_TRUE(names(unrecorded, kReportRecordFile, "記録がありません"))
        << ::testing::PrintToString(texts(unrecorded));
}

// A byte that is no CP932 in a line of the wall weight's print data, a junk line inside one of
// its tables: the line is named, and every other line the pages print is still printed.
TEST(ViewerRunRecord, ADamagedLineCostsThatLineAlone) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "block_type");
    ASSERT_FALSE(HasFatalFailure());
    testing::keep_only(work.path(), {"DB010BLK.PDT"});
    FolderFormSource sound_forms(work.path(), testing::kInstalledForms);
    const std::vector<std::string> sound =
        testing::text_rows(layout_file(work.path(), "DB010BLK.PDT", sound_forms));
    const std::string pdt = read_file(work / "DB010BLK.PDT").value();
    const auto lines = split_lines(pdt);
    // The last field line: a lead byte without its trail put at its end.
    std::size_t line = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].size() > 4 && lines[i][0] != '$' && lines[i].substr(2, 2) == "  ")
            line = i + 1;
    }
    ASSERT_GT(line, 3u);
    // The first generated table the page names: a junk line between its head and first row.
    std::string table_name;
    for (const std::string& l : lines) {
        if (table_name.empty() && l.starts_with("$") && l.find("B_BK") != std::string::npos) {
            table_name = l.substr(4, l.find(".PFM") + 4 - 4);
        }
    }
    ASSERT_FALSE(table_name.empty());
    const std::string table = read_file(work / table_name).value();
    ASSERT_GT(split_lines(table).size(), 9u);
    struct Case {
        const char* what;
        std::string file;
        std::string text;
        int line;
    } cases[] = {
        {"a byte that is no CP932", "DB010BLK.PDT",
         [&] {
             auto l = lines;
             l[line - 1] += "\x82";
             std::string out;
             for (const auto& s : l) out += s + "\r\n";
             return out;
         }(),
         static_cast<int>(line)},
        {"a junk line inside a table", table_name,
         [&] {
             auto l = split_lines(table);
             l.insert(l.begin() + 6, "junk");
             std::string out;
             for (const auto& s : l) out += s + "\r\n";
             return out;
         }(),
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = read_file(work / c.file).value();
        ASSERT_TRUE(write_file(work / c.file, c.text));
        FolderFormSource forms(work.path(), testing::kInstalledForms);
        std::vector<LayoutProblem> problems;
        const auto pages = layout_file(work.path(), "DB010BLK.PDT", forms, &problems);
        const auto rows = testing::text_rows(pages);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const LayoutProblem& p) {
            return p.error.file == c.file && p.error.line == c.line;
        })) << ::testing::PrintToString(texts(problems));
        // Every row of the sound pages is printed still, the damaged value's row with "\uFFFD".
        int lost = 0;
        for (const std::string& r : sound) {
            if (std::find(rows.begin(), rows.end(), r) != rows.end()) continue;
            ++lost;
            EXPECT_TRUE(std::any_of(
                rows.begin(), rows.end(),
                [](const std::string& d) { return d.find("\xEF\xBF\xBD") != std::string::npos; }))
                << "lost: " << r;
        }
        EXPECT_LE(lost, c.file == table_name ? 0 : 1);
        ASSERT_TRUE(write_file(work / c.file, before));
    }
}

// The check list's record QVX_CHEK.TMP cut, with a line added, with a bad byte or removed: the
// record is named, never the sound pages QVX_CHE1/2/3.PFM, and the PDF mode ends 1.
TEST(ViewerRunRecord, TheCheckListsRecordIsNamedWhenItIsDamaged) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "block_type");
    ASSERT_FALSE(HasFatalFailure());
    testing::keep_only(work.path(), {"DB0000CK.PDT"});
    const std::string list = read_file(work / "QVX_CHEK.TMP").value();
    const auto lines = split_lines(list);
    ASSERT_GT(lines.size(), 120u);
    // Cut or lengthened, only the record tells the list from its pages.
    struct Case {
        const char* what;
        std::string text;  // empty: removed
        const char* reason;
        bool told_without_record;
    } cases[] = {
        {"cut", list.substr(0, list.rfind("\r\n", list.size() - 3) + 2), "途中で切れて", false},
        {"a line added", list + "junk\r\n", "長くなって", false},
        {"a bad byte",
         [&] {  // a lead byte without its trail in place of line 1's CR
             std::string b = list;
             b[list.find("\r\n")] = '\x82';
             return b;
         }(),
         "内容と違います", true},
        {"removed", "", "ファイルがありません", true},
    };
    for (const bool recorded : {true, false}) {
        if (!recorded) fs::remove(work / kReportRecordFile);
        for (const Case& c : cases) {
            if (!recorded && !c.told_without_record) continue;
            SCOPED_TRACE(std::string(c.what) + (recorded ? "" : " without the record"));
            if (c.text.empty()) {
                fs::remove(work / "QVX_CHEK.TMP");
            } else {
                ASSERT_TRUE(write_file(work / "QVX_CHEK.TMP", c.text));
            }
            FolderFormSource forms(work.path(), testing::kInstalledForms);
            std::vector<LayoutProblem> problems;
            layout_file(work.path(), "DB0000CK.PDT", forms, &problems);
            EXPECT_TRUE(names(problems, "QVX_CHEK.TMP", recorded ? c.reason : ""))
                << ::testing::PrintToString(texts(problems));
            for (const char* page : {"QVX_CHE1.PFM", "QVX_CHE2.PFM", "QVX_CHE3.PFM"}) {
                EXPECT_FALSE(names(problems, page)) << ::testing::PrintToString(texts(problems));
            }
            ASSERT_TRUE(write_file(work / "QVX_CHEK.TMP", list));
        }
    }
    // Without the record a bad byte is named by its line; removed, the PDF mode ends 1.
    ASSERT_TRUE(write_file(work / "QVX_CHEK.TMP", "\x82\r\n" + list));
    {
        FolderFormSource forms(work.path(), testing::kInstalledForms);
        EXPECT_EQ(forms.check_list_fault.value_or(PrintReadError{}).line, 1);
    }
    fs::remove(work / "QVX_CHEK.TMP");
    const auto run = testing::run_pdf(work.path());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("QVX_CHEK.TMP"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kostra::viewer
