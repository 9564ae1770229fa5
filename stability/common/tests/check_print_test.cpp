/*
 * Tests the pieces the stability check pages are printed from: the switches check_case derives
 * from a load case, the file name, title and header lines, the verdict marks and signed fields,
 * the lines a CheckPrintData collects and saves, and the layouts of the overburden sum. Each
 * expectation is a literal string, so any change of width, padding or encoding in a printer shows
 * here. Japanese text is compared after cp932_to_utf8, since the printers give CP932 bytes.
 */
#include "stability/common/check_print.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/text_file.h"
#include "stability/common/check_case.h"
#include "stability/common/overburden_text.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

TEST(CheckCase, SwitchesFollowTheLoadCase) {
    // Wave crest/trough are normal cases pushed from the sea / harbour side; the seismic pair
    // likewise.
    const int expect_seismic[] = {0, 0, 1, 1};
    // Cases 0 and 2 are pushed from the sea side (0), cases 1 and 3 from the harbour side (1).
    const int expect_side[] = {0, 1, 0, 1};
    for (int c = 0; c < 4; ++c) {
        CheckCase k = check_case(2, c);
        EXPECT_EQ(k.TideLevel, 2);
        EXPECT_EQ(k.LoadCase, c);
        EXPECT_EQ(k.SeismicCase, expect_seismic[c]) << c;
        EXPECT_EQ(k.ActiveSide, expect_side[c]) << c;
    }
}

TEST(CheckPrint, TitleFileNameAndHeader) {
    // The tide level and the load case go between "DB" and the given suffix: "DB" + "2" + "3" +
    // "2KAT.PDT".
    EXPECT_EQ(check_file_name(2, 3, "2KAT.PDT"), "DB232KAT.PDT");
    // "任意潮位" is eight CP932 bytes and fills the bracket exactly; "H.W.L." is padded.
    EXPECT_EQ(cp932_to_utf8(check_title_line("滑動      ", 3, 2)),
              "滑動      [任意潮位]地震時,港外側");
    EXPECT_EQ(cp932_to_utf8(check_title_line("地盤反力  ", 0, 1)),
              "地盤反力  [H.W.L.  ]波圧時,波の谷");
    ConditionInput c;
    c.DateWords = {6, 1, 2};
    c.TimeWords = {3, 4, 5};
    c.DataTitle = "TEST";
    // Each date and time word is right-aligned in four columns and the title in fifteen, so "TEST"
    // gets eleven spaces. A longer title is written whole, not cut.
    EXPECT_EQ(check_header_line(c), "   6   1   2   3   4   5           TEST");
    c.DataTitle = "A TITLE LONGER THAN FIFTEEN";
    EXPECT_EQ(check_header_line(c), "   6   1   2   3   4   5A TITLE LONGER THAN FIFTEEN");
}

TEST(CheckPrint, MarksAndSignedFields) {
    EXPECT_EQ(cp932_to_utf8(verdict_mark(true)), "Ｏ.Ｋ.");
    EXPECT_EQ(cp932_to_utf8(verdict_mark(false)), "ＯＵＴ");
    // The sign comes first, then the magnitude with three decimals in the given width: -2.5 in
    // width 8 is "-" followed by "   2.500".
    EXPECT_EQ(signed_number(-2.5, 8), "-   2.500");
    EXPECT_EQ(signed_number(0.0, 8), "+   0.000");
    EXPECT_EQ(signed_number(-0.0, 8), "+   0.000");  // no "+-0.000"
    EXPECT_EQ(signed_number(1234.5, 10), "+  1234.500");
}

TEST(CheckPrint, FileLinesAndSave) {
    ConditionInput c;
    c.DateWords = {6, 1, 2};
    c.TimeWords = {3, 4, 5};
    c.DataTitle = "T";
    // The eight expected lines are the title and the header, then one line for each call below, in
    // call order.
    CheckPrintData p(check_file_name(0, 0, "3TEN.PDT"), check_title_line("転倒      ", 0, 0), c);
    p.page("JY_TEN01.PFM");
    p.form("JY_HAN02.PFM");
    p.field(4, "%10.3f", 9200.0);
    p.relation(11, " 3.672", "3.672", true, Passing::kLeftAtLeast);
    p.verdict(13, false);
    p.signed_field(22, 10, -5.0);
    auto lines = split_lines(p.content());
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2], "$1  JY_TEN01.PFM");
    EXPECT_EQ(lines[3], "$0  JY_HAN02.PFM");
    // A field line is its number as two digits, two spaces, then the value in its printf format:
    // %10.3f of 9200 is "  9200.000".
    EXPECT_EQ(lines[4], "04    9200.000");
    // The relation line carries only the mark, ≧ here, because 3.672 passes as at least 3.672. The
    // two figures are not on the line.
    EXPECT_EQ(cp932_to_utf8(lines[5]), "11  ≧ ");
    EXPECT_EQ(cp932_to_utf8(lines[6]), "13  ＯＵＴ");
    EXPECT_EQ(lines[7], "22  -     5.000");
    // The lines end in CRLF.
    EXPECT_NE(p.content().find("\r\n"), std::string::npos);

    testing::TempFolder dir;
    // run_in runs the lambda with a WorkContext in the folder and reports the exit code and the
    // message boxes. save writes the content byte for byte.
    auto run = testing::run_in(dir.path(), [&](WorkContext& ctx) { p.save(ctx); });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(read_file(dir / "DB003TEN.PDT"), p.content());

    // A folder in the way of the file: an "error" box naming it and exit 1.
    std::filesystem::create_directory(dir / "DB003TEN.PDT.x");
    CheckPrintData blocked("DB003TEN.PDT.x", "t", c);
    run = testing::run_in(dir.path(), [&](WorkContext& ctx) { blocked.save(ctx); });
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.boxes.find("BOX ok error:"), std::string::npos);
    EXPECT_NE(run.boxes.find("DB003TEN.PDT.x"), std::string::npos);
}

TEST(OverburdenText, LayoutsByTermCount) {
    // Sum of round(γ h): 9x2 = 18.
    auto one = format_overburden_sum({{9, 2}}, 18, OverburdenLayout::kThreeLines);
    // Each term is γ and h in six columns with three decimals, joined by "x". The total follows
    // "＝".
    EXPECT_EQ(cp932_to_utf8(one[0]), " 9.000x 2.000 ＝   18.000kN/㎡");
    EXPECT_EQ(one[1], "");
    EXPECT_EQ(one[2], "");

    auto none = format_overburden_sum({}, 0, OverburdenLayout::kThreeLines);
    EXPECT_EQ(cp932_to_utf8(none[0]), " ＝    0.000kN/㎡");

    std::vector<OverburdenTerm> five(5, {10, 1});
    auto l5 = format_overburden_sum(five, 50, OverburdenLayout::kThreeLines);
    // The first line holds four terms. The first term is 13 characters and each later term is 14,
    // because a later term starts with "+". The fifth term goes to the next line.
    EXPECT_EQ(l5[0], "10.000x 1.000+10.000x 1.000+10.000x 1.000+10.000x 1.000");
    EXPECT_EQ(cp932_to_utf8(l5[1]), "+10.000x 1.000 ＝   50.000kN/㎡");
    EXPECT_EQ(l5[2], "");

    std::vector<OverburdenTerm> nine(9, {10, 1});
    auto l9 = format_overburden_sum(nine, 90, OverburdenLayout::kThreeLines);
    EXPECT_EQ(cp932_to_utf8(l9[2]), "+10.000x 1.000 ＝   90.000kN/㎡");
    // With nine terms the second line holds four more terms of 14 characters each, and the third
    // line takes the ninth term and the total.
    EXPECT_EQ(l9[1].size(), 4 * 14u);

    auto single = format_overburden_sum(five, 50, OverburdenLayout::kOneLine);
    // The one-line layout keeps every term on the first line: its first 13 + 4 × 14 characters are
    // the five terms.
    EXPECT_EQ(single[0].substr(0, 13 + 14 * 4), std::string(l5[0]) + "+10.000x 1.000");
    EXPECT_EQ(single[1], "");
}

}  // namespace
}  // namespace kostra
