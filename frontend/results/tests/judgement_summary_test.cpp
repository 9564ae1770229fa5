#include "frontend/results/judgement_summary.h"

#include <gtest/gtest.h>

#include "common/no_shear_band.h"
#include "common/pull_out_not_driven.h"
#include "common/run_stop.h"
#include "frontend/results/tests/study_fixture.h"

namespace kostra::results {
namespace {

using testing::StudyFixture;

std::vector<std::string> texts(const std::array<SummaryRow, kSummaryRows>& rows) {
    std::vector<std::string> v;
    for (const auto& r : rows) v.push_back(r.text + " " + r.mark);
    return v;
}

// The sign and mark follow the stored flag; a value not computed (-9999.99) is no comparison.
TEST(JudgementSummary, RowsOfTheThreeImprovementTypes) {
    StudyFixture f;
    auto& j = f.judgement;
    j.computed[0][0] = {1.5, 0.9, 355.231, -9999.99, 20, 21, 2.0, 0, 0, 30};
    j.required[0][0] = {1.2, 1.2, 300, 600, 300, 1.2, 450};
    j.out_flag[0][0] = {0, 2, 1, 0, 0, 1, 0, 1};
    f.write();
    JudgementSummary s;
    EXPECT_EQ(s.load(f.dir), "");
    const struct {
        int type;
        std::vector<std::string> rows;
    } cases[] = {
        {1,
         {"1.500 ＞ 1.200 ○", "0.900 ＜ 1.200 ×", "355.231 ＞ 300.000 ×", "計算不能 ×",
          "20.000 ＜ 300.000 ○", "21.000 ＜ 300.000 ×", "2.000 ＞ 1.200 ○"}},
        {0,
         {"1.500 ＞ 1.200 ○", "0.900 ＜ 1.200 ×", "355.231 ＞ 300.000 ×", "計算不能 ×",
          "20.000 ＜ 300.000 ○", "－ －", "－ －"}},
        {2,
         {"1.500 ＞ 1.200 ○", "0.900 ＜ 1.200 ×", "355.231 ＞ 300.000 ×", "30.000 ＜ 450.000 ×",
          "－ －", "－ －", "－ －"}},
    };
    for (const auto& c : cases) EXPECT_EQ(texts(s.rows(0, 0, c.type)), c.rows) << c.type;

    using H = std::array<std::string, kSummaryRows>;
    EXPECT_EQ(JudgementSummary::headings(1),
              (H{"滑 動", "転 倒", "支持力", "端趾圧", "せん断 長壁", "せん断 短壁", "抜け出し"}));
    EXPECT_EQ(JudgementSummary::headings(0),
              (H{"滑 動", "転 倒", "支持力", "端趾圧", "せん断", "－", "－"}));
    EXPECT_EQ(JudgementSummary::headings(2),
              (H{"滑 動", "転 倒", "支持力", "内部応力", "－", "－", "－"}));
}

// A run that stopped left its record: no line after the stop is shown as a result, even where the
// folder holds a whole table and CAL_HEN.DAT of an older run; the lines OUTWORK made before an
// INWORK stop keep their figures.
TEST(JudgementSummary, ARunThatStoppedShowsNoLineItDidNotMake) {
    StudyFixture f;
    f.study(1, 3);
    f.write();
    const std::string kNotMade = std::string(kNotMadeText) + " ×";
    const std::vector<std::string> whole = {"1.500 ＞ 1.200 ○",     "3.000 ＞ 1.200 ○",
                                            "194.005 ＜ 300.000 ○", "150.000 ＜ 600.000 ○",
                                            "20.000 ＜ 300.000 ○",  "21.000 ＜ 300.000 ○",
                                            "2.000 ＞ 1.200 ○"};
    JudgementSummary s;
    ASSERT_EQ(s.load(f.dir), "");
    ASSERT_EQ(texts(s.rows(0, 0, 1)), whole);
    EXPECT_EQ(s.stopped_at(), std::nullopt);
    const struct {
        const char* stopped;
        int type;
        std::vector<std::string> rows;
    } cases[] = {
        {"inwork", 1, {whole[0], whole[1], whole[2], kNotMade, kNotMade, kNotMade, kNotMade}},
        {"inwork", 0, {whole[0], whole[1], whole[2], kNotMade, kNotMade, "－ －", "－ －"}},
        {"inwork", 2, {whole[0], whole[1], whole[2], kNotMade, "－ －", "－ －", "－ －"}},
        {"outwork", 1, std::vector<std::string>(7, kNotMade)},
        {"segwork", 0, {kNotMade, kNotMade, kNotMade, kNotMade, kNotMade, "－ －", "－ －"}},
        {"", 1, std::vector<std::string>(7, kNotMade)},  // where is not known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stopped << " type " << c.type);
        ASSERT_TRUE(write_run_stop(f.dir, c.stopped));
        ASSERT_EQ(s.load(f.dir), "");
        EXPECT_EQ(s.stopped_at(), c.stopped);
        EXPECT_EQ(texts(s.rows(0, 0, c.type)), c.rows);
    }
    remove_run_stop(f.dir);
    ASSERT_EQ(s.load(f.dir), "");
    EXPECT_EQ(texts(s.rows(0, 0, 1)), whole);
}

// A run that stopped in INWORK (no CAL_HEN.DAT): OUTWORK's zeros of the internal checks are no
// result. A block of zeros only (a pair not studied in the run) holds no result at all, nor does
// a block the reader did not reach.
TEST(JudgementSummary, MissingResultsShowStarsAndCross) {
    StudyFixture f;
    f.study(1, 3);
    f.write();
    std::filesystem::remove(f.dir / "CAL_HEN.DAT");
    JudgementSummary s;
    EXPECT_EQ(s.load(f.dir), "");
    EXPECT_EQ(
        texts(s.rows(0, 0, 1)),
        (std::vector<std::string>{"1.500 ＞ 1.200 ○", "3.000 ＞ 1.200 ○", "194.005 ＜ 300.000 ○",
                                  "*** ×", "*** ×", "*** ×", "*** ×"}));
    EXPECT_EQ(texts(s.rows(0, 0, 0))[5], "－ －");
    f.write();
    EXPECT_EQ(s.load(f.dir), "");
    EXPECT_EQ(texts(s.rows(0, 1, 1)), std::vector<std::string>(7, "*** ×"));
    EXPECT_EQ(texts(s.rows(0, 0, 1))[3], "150.000 ＜ 600.000 ○");

    // Cut inside the block of (1, 3): the blocks before it stay.
    auto lines = split_lines(f.bytes("CAL_ANZ.DAT"));
    std::string cut;
    for (int k = 0; k < 8 * 7 + 3; ++k) cut += lines[k] + "\r\n";
    write_file(f.dir / "CAL_ANZ.DAT", cut);
    EXPECT_EQ(s.load(f.dir), "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。\n" +
                                 (f.dir / "CAL_ANZ.DAT").string() +
                                 ": 60 行目: ファイルが途中で終わっています。");
    EXPECT_EQ(texts(s.rows(0, 0, 1))[0], "1.500 ＞ 1.200 ○");
    EXPECT_EQ(texts(s.rows(1, 3, 1)), std::vector<std::string>(7, "*** ×"));
    std::filesystem::remove(f.dir / "CAL_ANZ.DAT");
    EXPECT_EQ(s.load(f.dir), "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。\n" +
                                 (f.dir / "CAL_ANZ.DAT").string() + ": ファイルがありません");
    EXPECT_EQ(texts(s.rows(0, 0, 1)), std::vector<std::string>(7, "*** ×"));
}

}  // namespace
}  // namespace kostra::results

namespace kostra::results {
namespace {

// The marker -9999.99 of a value or a limit the checks could not compute reads as not computed
// and fails, whatever its flag; a value next to it is a result like any other.
TEST(JudgementSummary, AValueOrLimitNotComputedShowsAsNotComputed) {
    StudyFixture f;
    auto& j = f.judgement;
    j.computed[0][0] = {-9999.98, 1.5, -9999.99, -9999.99, 20, 21, 2.0, 0, 0, 30};
    j.required[0][0] = {1.2, -9999.99, -9999.99, 600, 300, 1.2, 450};
    j.out_flag[0][0] = {1, 0, 1, 0, 0, 1, 0, 1};
    f.write();
    JudgementSummary s;
    ASSERT_EQ(s.load(f.dir), "");
    const std::vector<std::string> rows = texts(s.rows(0, 0, 1));
    EXPECT_EQ(rows[0], "-9999.980 ＜ 1.200 ×");
    EXPECT_EQ(rows[1], "計算不能 ×") << "a limit not computed, flag 0";
    EXPECT_EQ(rows[2], "計算不能 ×") << "both, as 支持力 showed -9999.990 ≧ -9999.990";
    EXPECT_EQ(rows[3], "計算不能 ×") << "the value, flag 0";
}

// The mark is true of the two figures shown, as on the pages: a tie that passes reads as the
// check passes (a factor at least, a stress at most its limit); a factor of 1.1996 failed
// against 1.2 shows the decimal that decides, 1.1996 ＜ 1.200, never a tie that fails.
TEST(JudgementSummary, ATieReadsAsTheVerdict) {
    StudyFixture f;
    auto& j = f.judgement;
    j.computed[0][0] = {1.1996, 1.2, 277.163, 219.663, 20, 21, 2.0, 0, 0, 30};
    j.required[0][0] = {1.2, 1.2, 277.163, 219.663, 300, 1.2, 450};
    j.out_flag[0][0] = {1, 0, 0, 0, 0, 0, 0, 0};
    f.write();
    JudgementSummary s;
    ASSERT_EQ(s.load(f.dir), "");
    const std::vector<std::string> rows = texts(s.rows(0, 0, 1));
    EXPECT_EQ(rows[0], "1.1996 ＜ 1.200 ×");
    EXPECT_EQ(rows[1], "1.200 ≧ 1.200 ○");
    EXPECT_EQ(rows[2], "277.163 ≦ 277.163 ○");
    EXPECT_EQ(rows[3], "219.663 ≦ 219.663 ○");
}

// A pull-out that no active pressure drives passes without a factor: the row says why, never
// "9999.999 ＞ 1.200"; the same value failed is a figure like any other.
TEST(JudgementSummary, APullOutNothingDrivesPassesWithoutAFigure) {
    const struct {
        int flag;
        const char* row;
    } cases[] = {{0, "生じない（主働土圧なし） ○"}, {1, "9999.999 ＞ 1.200 ×"}};
    for (const auto& c : cases) {
        StudyFixture f;
        auto& j = f.judgement;
        j.computed[0][0] = {1.5, 1.5, 300, 200, 20, 21, kPullOutNotDriven, -16, -25, 0};
        j.required[0][0] = {1.2, 1.2, 600, 600, 300, 1.2, 450};
        j.out_flag[0][0] = {0, 0, 0, 0, 0, 0, c.flag, 0};
        f.write();
        JudgementSummary s;
        ASSERT_EQ(s.load(f.dir), "");
        EXPECT_EQ(texts(s.rows(0, 0, 1))[6], c.row);
    }
}

// A shear band with no plane inside the body (d ≤ 0) has nothing to shear off: the row says so,
// never "8888.888 ＞ 300.000"; the marker failed is a figure like any other.
TEST(JudgementSummary, AShearWithNoBandPassesWithoutAFigure) {
    const struct {
        int type, flag;
        const char* row;
    } cases[] = {{0, 0, "せん断面なし（d ≦ 0） ○"},
                 {1, 0, "せん断面なし（d ≦ 0） ○"},
                 {1, 1, "8888.888 ＞ 300.000 ×"}};
    for (const auto& c : cases) {
        StudyFixture f;
        auto& j = f.judgement;
        j.computed[0][0] = {1.5, 1.5, 300, 200, kNoShearBand, 21, 2.0, -16, -25, 0};
        j.required[0][0] = {1.2, 1.2, 600, 600, 300, 1.2, 450};
        j.out_flag[0][0] = {0, 0, 0, 0, c.flag, 0, 0, 0};
        f.write();
        JudgementSummary s;
        ASSERT_EQ(s.load(f.dir), "");
        EXPECT_EQ(texts(s.rows(0, 0, c.type))[4], c.row);
    }
}

// A shear stress is judged by its size, as the pages compare |τ| with τa: τ -350 against 300
// fails and reads "350.000 ＞ 300.000", never "-350.000 ＜ 300.000"; τ -250 passes as 250 ＜ 300;
// a negative τ of the size of τa is a tie read as its verdict, one that failed on a further
// decimal shows it. Both walls of the wall type and
// the block type's one wall alike; a factor keeps its sign.
TEST(JudgementSummary, ANegativeShearStressIsComparedByItsSize) {
    const struct {
        int type, row;
        double tau;
        int flag;
        const char* text;
    } cases[] = {
        {1, 4, -350, 1, "350.000 ＞ 300.000 ×"},       {1, 4, -250, 0, "250.000 ＜ 300.000 ○"},
        {1, 4, -300, 0, "300.000 ≦ 300.000 ○"},        {1, 5, -350, 1, "350.000 ＞ 300.000 ×"},
        {1, 5, -250, 0, "250.000 ＜ 300.000 ○"},       {0, 4, -350, 1, "350.000 ＞ 300.000 ×"},
        {0, 4, -300.0004, 1, "300.0004 ＞ 300.000 ×"}, {0, 4, 250, 0, "250.000 ＜ 300.000 ○"}};
    for (const auto& c : cases) {
        StudyFixture f;
        auto& j = f.judgement;
        j.computed[0][0] = {1.5, 1.5, 300, 200, 20, 20, 2.0, -16, -25, 0};
        j.computed[0][0][c.row == 4 ? kItemShearStress : kItemShearStressWall2] = c.tau;
        j.required[0][0] = {1.2, 1.2, 600, 600, 300, 300, 450};
        j.out_flag[0][0] = {0, 0, 0, 0, c.row == 4 ? c.flag : 0, c.row == 5 ? c.flag : 0, 0, 0};
        f.write();
        JudgementSummary s;
        ASSERT_EQ(s.load(f.dir), "");
        EXPECT_EQ(texts(s.rows(0, 0, c.type))[c.row], c.text) << c.type << " " << c.tau;
    }
    // A negative safety factor is no size: it stays below its requirement.
    StudyFixture f;
    f.judgement.computed[0][0] = {-1.5, 1.5, 300, 200, 20, 20, 2.0, -16, -25, 0};
    f.judgement.required[0][0] = {1.2, 1.2, 600, 600, 300, 300, 450};
    f.judgement.out_flag[0][0] = {1, 0, 0, 0, 0, 0, 0, 0};
    f.write();
    JudgementSummary s;
    ASSERT_EQ(s.load(f.dir), "");
    EXPECT_EQ(texts(s.rows(0, 0, 1))[0], "-1.500 ＜ 1.200 ×");
}

}  // namespace
}  // namespace kostra::results
