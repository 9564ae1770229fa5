// The study window's load over damaged or missing files: the message naming the file that
// failed, and no print data after a failed load.
#include <gtest/gtest.h>

#include <functional>

#include "frontend/results/bearing_factor_study.h"
#include "frontend/results/tests/study_fixture.h"

namespace kostra::results {
namespace {

using testing::box_of;
using testing::StudyFixture;

// Replaces line n (1-based) of a file, or cuts it to n - 1 lines when text is null.
void edit_line(const std::filesystem::path& file, std::size_t n, const char* text) {
    auto lines = split_lines(read_file(file).value());
    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k + 1 == n && !text) break;
        // Each kept line is written with "\r\n", whatever ending the file had before.
        out += (k + 1 == n ? std::string(text) : lines[k]) + "\r\n";
    }
    write_file(file, out);
}

// Each case starts from freshly written fixture files and damages one thing. It then expects
// exactly one message, no "inf" or "nan" in any row text, and a print file only when the study
// still counts as loaded.
TEST(BearingFactorStudyLoad, DamagedFilesNameTheFileAndWriteNothing) {
    const std::string hen(kEccentricFileMessage), anz(kJudgementFileMessage),
        ks(kCoefficientFileMessage);
    const struct {
        const char* what;
        std::function<void(StudyFixture&)> damage;
        std::string message;
        bool loaded;
        // When fault is null, the expected message is the box that box_of builds from the message,
        // the case name and the folder.
        const char* fault = nullptr;  // after "<path>: " on the second line, for a damaged file
    } cases[] = {
        {"CAL_HEN.DAT missing", [](auto& f) { std::filesystem::remove(f.dir / "CAL_HEN.DAT"); },
         hen, false},
        {"CAL_HEN.DAT cut after its head",
         [](auto& f) { edit_line(f.dir / "CAL_HEN.DAT", 2, nullptr); }, hen, false},
        {"CAL_HEN.DAT cut in a block",
         [](auto& f) { edit_line(f.dir / "CAL_HEN.DAT", 20, nullptr); }, hen, false},
        {"CAL_HEN.DAT without its last line",
         [](auto& f) { edit_line(f.dir / "CAL_HEN.DAT", 49, nullptr); }, hen, false},
        {"a value too many", [](auto& f) { edit_line(f.dir / "CAL_HEN.DAT", 2, "1,2,3,4,5"); }, hen,
         false},
        {"a value too few", [](auto& f) { edit_line(f.dir / "CAL_HEN.DAT", 3, "80,0,0"); }, hen,
         false},
        {"a word for a number", [](auto& f) { edit_line(f.dir / "CAL_HEN.DAT", 9, "abc"); }, hen,
         false},
        {"a studied pair of zeros", [](auto& f) { f.design.CaseSkip[0][1] = 0; }, hen, false},
        {"c0 0",
         [](auto& f) {
             // The fixture's files were already written at the start of the case, so a change to
             // f.load reaches the study only through this second f.write(). A change to f.design
             // needs no rewrite, because the design is handed to the study directly.
             for (auto& t : f.load.tides) t.base_cohesion = 0;
             f.write();
         },
         hen, false},
        {"CAL_ANZ.DAT missing", [](auto& f) { std::filesystem::remove(f.dir / "CAL_ANZ.DAT"); },
         anz, false},
        {"CAL_ANZ.DAT short", [](auto& f) { edit_line(f.dir / "CAL_ANZ.DAT", 120, nullptr); }, anz,
         false, "120 行目: ファイルが途中で終わっています。"},
        {"CAL_ANZ.DAT a word", [](auto& f) { edit_line(f.dir / "CAL_ANZ.DAT", 9, "abc,1"); }, anz,
         false, "9 行目: 数値として読めない値「abc」があります。"},
        {"KS_AB.CSV missing", [](auto& f) { std::filesystem::remove(f.dir / "KS_AB.CSV"); }, ks,
         true},
        {"KS_AB.CSV a word", [](auto& f) { edit_line(f.dir / "KS_AB.CSV", 30, "x"); }, ks, true,
         "30 行目: 数値として読めない値「x」があります。"},
        {"KS_AB.CSV 683 numbers",
         [](auto& f) { edit_line(f.dir / "KS_AB.CSV", 1, "0,0.2,0.4,0.6,0.8,1"); }, ks, true,
         "数値が 683 個です（682 個のはずです）。"},
        {"KS_AB.CSV 681 numbers",
         [](auto& f) { edit_line(f.dir / "KS_AB.CSV", 1, "0,0.2,0.4,0.6"); }, ks, true,
         "数値が 681 個です（682 個のはずです）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StudyFixture f;
        f.write();
        c.damage(f);
        BearingFactorStudy s(f.design);
        const auto messages = s.load(f.dir);
        ASSERT_EQ(messages.size(), 1u);
        // The file name is the first word of the case name, so "KS_AB.CSV a word" gives KS_AB.CSV.
        // The name is only used for cases that set fault, and each of those starts with a file
        // name.
        const std::string file = std::string(c.what).substr(0, std::string(c.what).find(' '));
        // A fault is reported as the file's message, a newline, the full path, ": " and the fault,
        // for example "<dir>/KS_AB.CSV: 30 行目: …".
        EXPECT_EQ(messages[0], c.fault ? c.message + "\n" + (f.dir / file).string() + ": " + c.fault
                                       : box_of(c.message, c.what, f.dir));
        // Damage to CAL_HEN.DAT or CAL_ANZ.DAT leaves the study unloaded. A missing or damaged
        // KS_AB.CSV still leaves it loaded.
        EXPECT_EQ(s.loaded(), c.loaded);
        // All 4 × 4 rows are checked, the unloaded study's included.
        for (int t = 0; t < 4; ++t)
            for (int k = 0; k < 4; ++k) {
                const StudyRow& r = s.row(t, k);
                for (const std::string* text : {&r.tan_text, &r.a_text, &r.nc_text, &r.qa_text}) {
                    EXPECT_EQ(text->find("inf"), std::string::npos) << *text;
                    EXPECT_EQ(text->find("nan"), std::string::npos) << *text;
                }
            }
        // The print data is asked for in every case, so the check below proves that a failed load
        // writes no file.
        s.write_print_data(f.dir);
        EXPECT_EQ(std::filesystem::exists(f.dir / "DB005SHK.PDT"), c.loaded);
        if (c.loaded) {
            // No value is taken from a damaged table: a, b 0.00 and qa = q.
            EXPECT_EQ(s.row(0, 0).a_text, "0.00");
            EXPECT_EQ(s.row(0, 0).b_text, "0.00");
            EXPECT_EQ(s.row(0, 0).qa_text, "18.000");
            // Besides qa falling back to q, the row is flagged red.
            EXPECT_TRUE(s.row(0, 0).qa_red);
        }
    }
}

// Commas in the run's title belong to the title.
TEST(BearingFactorStudyLoad, ATitleWithCommasIsReadWhole) {
    StudyFixture f;
    f.load.title = "NORTH, PIER, 2";
    f.write();
    BearingFactorStudy s(f.design);
    EXPECT_TRUE(s.load(f.dir).empty());
    EXPECT_EQ(s.input().load.title, "NORTH, PIER, 2");
    // 79.120 is the fixture's qa with the title read whole; the commas in the title shift no later
    // field.
    EXPECT_EQ(s.row(0, 0).qa_text, "79.120");
    // The print data carries the title on its own line, after eight spaces and ending in "\r\n".
    EXPECT_NE(s.print_data_text(0, 0).find("        NORTH, PIER, 2\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kostra::results
