// The reports a run wrote, held against its record (CAL_PDT.DAT): a report cut, padded, altered
// or deleted is named with its file; a damaged line costs that line alone; the check list's
// record QVX_CHEK.TMP is named when it is the file damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/print_data_reader.h"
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

// The chain as a user runs it by hand: each program through its frame, in the chain's order.
void run_by_hand(const fs::path& work) {
    const auto check = kostra::testing::run_program_in(work, "condsht", condsht_main_work);
    ASSERT_EQ(check.exit_code, 0) << check.boxes;
    for (const example_chain::Stage& s : example_chain::chain()) {
        std::string program = s.program;
        for (char& c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto r = kostra::testing::run_program_in(work, program, s.work);
        ASSERT_EQ(r.exit_code, 0) << program << r.boxes;
    }
}

// A design handed to the work folder as the front end hands it, over what lies there.
void hand_over(const design::DesignData& d, const fs::path& work) {
    auto copy = std::make_unique<design::DesignData>(d);
    ASSERT_TRUE(design::WriteDesignFiles(*copy, (work / "P").string(), 0).ok());
    const auto over = fs::copy_options::overwrite_existing;
    fs::copy_file(work / "P.KQD", work / "VELQJKN.CAL", over);
    fs::copy_file(work / "P.KVD", work / "VELQBLK.CAL", over);
    fs::copy_file(example_chain::kSource / "data" / "VUZ_DAT.CST", work / "VUZ_DAT.CST", over);
    fs::copy_file(example_chain::kSource / "data" / "sj_keisu", work / "sj_keisu", over);
}

std::vector<std::string> reports_in(const fs::path& work) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(work)) {
        const std::string n = e.path().filename().string();
        if (is_report_name(n)) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A second run by hand in a folder used before (the tangent-circle design with four tide levels,
// then with H.W.L. alone; then the block design over it): the folder holds the reports of the
// second run alone, as a fresh folder would, and the viewer reads them without a problem.
TEST(ViewerRunRecord, ASecondRunByHandShowsNoneOfTheFirstRunsReports) {
    auto hwl_only = example_chain::build_example("tangent_circle");
    ASSERT_EQ(hwl_only->TideSkip[0], 0);
    ASSERT_NE(hwl_only->TideSkip, (std::array<design::Int, 4>{0, 1, 1, 1}));
    hwl_only->TideSkip = {0, 1, 1, 1};
    const struct {
        const char* what;
        std::unique_ptr<design::DesignData> first, second;
    } cases[] = {
        {"tangent circle, then H.W.L. alone", example_chain::build_example("tangent_circle"),
         std::move(hwl_only)},
        {"tangent circle, then the block design", example_chain::build_example("tangent_circle"),
         example_chain::build_example("block_type")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kostra::testing::TempFolder used, fresh;
        hand_over(*c.first, used.path());
        run_by_hand(used.path());
        ASSERT_FALSE(HasFatalFailure());
        const auto first_reports = reports_in(used.path());
        hand_over(*c.second, used.path());
        run_by_hand(used.path());
        hand_over(*c.second, fresh.path());
        run_by_hand(fresh.path());
        ASSERT_FALSE(HasFatalFailure());
        const auto second_reports = reports_in(fresh.path());
        ASSERT_NE(first_reports, second_reports);
        EXPECT_EQ(reports_in(used.path()), second_reports);
        EXPECT_EQ(texts(folder_problems(used.path())), std::vector<std::string>{});
        EXPECT_EQ(*list_print_data(used.path()), *list_print_data(fresh.path()));
    }
}

// The record's own damage names the record and no report: a length altered in one of its lines,
// the record of another run's design, its line ends turned into LF. A report's own damage is named
// as what it is: its line ends turned into LF are not a cut, a byte put into it is no addition at
// its end.
TEST(ViewerRunRecord, EachFaultIsNamedAsWhatItIs) {
    kostra::testing::TempFolder work, other;
    testing::run_example(work.path(), "block_type");
    testing::run_example(other.path(), "wall_type");
    ASSERT_FALSE(HasFatalFailure());
    const std::string record = read_file(work / kReportRecordFile).value();
    const auto lines = split_lines(record);
    ASSERT_GT(lines.size(), 100u);
    const std::string report = "DB004HAN.PDT";
    const std::string bytes = read_file(work / report).value();
    std::string lf;
    for (const std::string& l : split_lines(bytes)) lf += l + "\n";
    std::string put_in = bytes;
    put_in.insert(bytes.size() / 2, "\x82");
    struct Case {
        const char* what;
        std::string record;
        std::string report;  // DB004HAN.PDT as damaged
        std::string file;    // the file named
        const char* reason;
        const char* never = "";
    };
    const Case cases[] = {
        {"a length of the record altered",
         [&] {
             std::string r;
             for (std::string l : lines) {
                 if (l.starts_with(report + " ")) l[report.size() + 1] += 1;
                 r += l + "\r\n";
             }
             return r;
         }(),
         bytes, kReportRecordFile, "書き換えられています"},
        {"the record of another design's run", read_file(other / kReportRecordFile).value(), bytes,
         kReportRecordFile, "別の計算の記録です"},
        {"the record turned into LF",
         [&] {
             std::string r;
             for (const std::string& l : lines) r += l + "\n";
             return r;
         }(),
         bytes, kReportRecordFile, "LF に変えられています"},
        {"a report turned into LF", record, lf, report, "LF に変えられています", "切れて"},
        {"a byte put into a report", record, put_in, report, "1 バイト長く、内容も記録と違います",
         "書き足されて"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_file(work / kReportRecordFile, c.record));
        ASSERT_TRUE(write_file(work / report, c.report));
        const auto problems = folder_problems(work.path());
        EXPECT_TRUE(names(problems, c.file, c.reason)) << ::testing::PrintToString(texts(problems));
        for (const LayoutProblem& p : problems) {
            if (p.error.file == c.file) {
                if (*c.never) {
                    EXPECT_EQ(p.error.reason.find(c.never), std::string::npos);
                }
                continue;
            }
            // Only the bad byte's own line besides.
            EXPECT_TRUE(p.error.file == report && p.error.line > 0) << problem_text(p);
        }
    }
    ASSERT_TRUE(write_file(work / kReportRecordFile, record));
    ASSERT_TRUE(write_file(work / report, bytes));
    EXPECT_EQ(texts(folder_problems(work.path())), std::vector<std::string>{});
}

// One bad byte in a form or a drawing of the tangent-circle example costs its line: put in place
// of a byte of any line of the load summary form D_MAT34.PFM past its head, every row is read
// and all but the damaged line's row as written; of the study-conditions drawing JY_KJKZ.PZK,
// every record but the damaged one is drawn; at any blank of DB0000JZ.PDT's line 3, the drawing
// page stands. Each damaged line is named. On the page: a bad byte on line 15 of D_MAT34.PFM
// leaves every row of 外力計算結果のまとめ printed.
TEST(ViewerRunRecord, OneBadByteInAFormOrADrawingCostsItsLine) {
    kostra::testing::TempFolder work;
    testing::run_example(work.path(), "tangent_circle");
    ASSERT_FALSE(HasFatalFailure());
    const std::string form = read_file(work / "D_MAT34.PFM").value();
    const std::string drawing = read_file(work / "JY_KJKZ.PZK").value();
    const TableForm sound_form =
        std::get<TableForm>(std::get<GeneratedForm>(parse_generated_form("F", form)).body);
    const Drawing sound_drawing = std::get<Drawing>(parse_drawing("D", drawing));
    ASSERT_GT(sound_form.rows.size(), 5u);
    ASSERT_GT(sound_drawing.records.size(), 20u);
    // Each line with its first, middle and last byte in turn a lead byte without its trail or a
    // byte no CP932 has: bytes as written but the one. check(bytes, line, named): the line no
    // longer CP932 (a byte that forms a character with its neighbour is a text altered, which
    // only the record tells).
    const auto damaged_copies = [](const std::string& bytes, std::size_t first_line, auto check) {
        const auto lines = split_lines(bytes);
        int tried = 0;
        for (std::size_t at = first_line; at < lines.size(); ++at) {
            const std::size_t n = lines[at].size();
            if (n == 0) continue;
            for (const std::size_t b : {std::size_t{0}, n / 2, n - 1}) {
                for (const char bad : {'\x82', '\xFF'}) {
                    auto l = lines;
                    l[at][b] = bad;
                    bool named = false;
                    try {
                        cp932_to_utf8(l[at]);
                    } catch (const EncodingError&) {
                        named = true;
                    }
                    std::string out;
                    for (const std::string& s : l) out += s + "\r\n";
                    check(out, static_cast<int>(at) + 1, named);
                    ++tried;
                }
            }
        }
        return tried;
    };
    const auto cells = [](const TableRow& r) {
        std::string out;
        for (const TableCell& c : r.cells) out += c.text + "|";
        return out;
    };
    const int forms = damaged_copies(form, 3, [&](const std::string& bytes, int line, bool named) {
        const auto read = salvage_generated_form("D_MAT34.PFM", bytes);
        ASSERT_TRUE(std::holds_alternative<GeneratedForm>(read)) << "line " << line;
        const GeneratedForm& g = std::get<GeneratedForm>(read);
        const TableForm& t = std::get<TableForm>(g.body);
        ASSERT_EQ(t.rows.size(), sound_form.rows.size()) << "line " << line;
        int other = 0;
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            other += cells(t.rows[r]) != cells(sound_form.rows[r]);
        EXPECT_LE(other, 1) << "line " << line;
        if (!named) return;
        ASSERT_EQ(g.damaged.size(), 1u) << "line " << line;
        EXPECT_EQ(g.damaged[0].line, line);
    });
    const int drawings =
        damaged_copies(drawing, 2, [&](const std::string& bytes, int line, bool named) {
            const auto read = salvage_drawing("JY_KJKZ.PZK", bytes);
            ASSERT_TRUE(std::holds_alternative<Drawing>(read)) << "line " << line;
            const Drawing& d = std::get<Drawing>(read);
            EXPECT_GE(d.records.size() + 1, sound_drawing.records.size()) << "line " << line;
            if (!named) return;
            ASSERT_FALSE(d.damaged.empty()) << "line " << line;
            EXPECT_EQ(d.damaged[0].line, line);
        });
    EXPECT_GT(forms, 100);
    EXPECT_GT(drawings, 100);

    const std::string jz = read_file(work / "DB0000JZ.PDT").value();
    const auto jz_lines = split_lines(jz);
    ASSERT_EQ(jz_lines.size(), 3u);
    ASSERT_TRUE(jz_lines[2].starts_with("$1 "));
    FolderFormSource sound_source(work.path(), testing::kInstalledForms);
    const auto sound_figure =
        testing::text_rows(layout_file(work.path(), "DB0000JZ.PDT", sound_source));
    ASSERT_GT(sound_figure.size(), 5u);
    for (std::size_t b = 2; b < jz_lines[2].size() && jz_lines[2][b] == ' '; ++b) {
        SCOPED_TRACE("byte " + std::to_string(b));
        std::string line = jz_lines[2];
        line[b] = '\x82';
        ASSERT_TRUE(write_file(work / "DB0000JZ.PDT",
                               jz_lines[0] + "\r\n" + jz_lines[1] + "\r\n" + line + "\r\n"));
        FolderFormSource source(work.path(), testing::kInstalledForms);
        std::vector<LayoutProblem> problems;
        // Every text of the drawing, the damaged line's error block besides (on a page of its
        // own: the page numbers count it).
        const auto figure =
            testing::text_rows(layout_file(work.path(), "DB0000JZ.PDT", source, &problems));
        for (const std::string& r : sound_figure) {
            if (std::regex_match(r, std::regex("[0-9]+ / [0-9]+"))) continue;
            EXPECT_NE(std::find(figure.begin(), figure.end(), r), figure.end()) << "lost: " << r;
        }
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const LayoutProblem& p) {
            return p.error.file == "DB0000JZ.PDT" && p.error.line == 3;
        })) << ::testing::PrintToString(texts(problems));
    }
    ASSERT_TRUE(write_file(work / "DB0000JZ.PDT", jz));

    // The page of the load summary that names D_MAT34.PFM.
    std::string summary;
    const auto print_data = list_print_data(work.path());
    ASSERT_TRUE(print_data);
    for (const std::string& n : *print_data) {
        if (read_file(work / n).value().find("D_MAT34.PFM") != std::string::npos) summary = n;
    }
    ASSERT_FALSE(summary.empty());
    FolderFormSource sound_pages(work.path(), testing::kInstalledForms);
    const auto sound_rows = testing::text_rows(layout_file(work.path(), summary, sound_pages));
    auto lines = split_lines(form);
    ASSERT_GT(lines.size(), 15u);
    lines[14][lines[14].size() / 2] = '\x82';
    std::string damaged;
    for (const std::string& l : lines) damaged += l + "\r\n";
    ASSERT_TRUE(write_file(work / "D_MAT34.PFM", damaged));
    FolderFormSource pages(work.path(), testing::kInstalledForms);
    std::vector<LayoutProblem> problems;
    const auto rows = testing::text_rows(layout_file(work.path(), summary, pages, &problems));
    for (const std::string& r : sound_rows) {
        EXPECT_NE(std::find(rows.begin(), rows.end(), r), rows.end()) << "lost: " << r;
    }
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [](const LayoutProblem& p) {
        return p.error.file == "D_MAT34.PFM" && p.error.line == 15;
    })) << ::testing::PrintToString(texts(problems));
}

}  // namespace
}  // namespace kostra::viewer
