/*
 * Checks the print header line: the six date and time words, each right-aligned in four columns
 * with the year cut to its last two digits, then the data title, either after eight blanks or
 * right-aligned in fifteen columns. A clock fixed at each case's moment feeds the context's stamp,
 * so the line must show the stamped date and time rather than the words read from the file.
 */
#include "workcommon/print_header.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/cp932.h"
#include "workcommon/frame.h"

namespace kostra {
namespace {

TEST(PrintHeader, PrintsTheStampedDateTimeAndTheTitle) {
    struct Case {
        DateTime now;
        const char* spaced;  // eight blanks, then the title
        const char* right;   // title right-aligned in fifteen columns
    };
    const Case cases[] = {
        {{2006, 1, 2, 3, 4, 5},
         "   6   1   2   3   4   5        SECTION A",
         "   6   1   2   3   4   5      SECTION A"},
        {{2023, 12, 31, 23, 59, 58},
         "  23  12  31  23  59  58        SECTION A",
         "  23  12  31  23  59  58      SECTION A"},
        {{2100, 7, 4, 0, 0, 0},
         "   0   7   4   0   0   0        SECTION A",
         "   0   7   4   0   0   0      SECTION A"},
    };
    for (const Case& c : cases) {
        FixedClock clock(c.now);
        std::ostringstream boxes, console;
        std::istringstream in;
        Ui ui(boxes, in, console, false);
        WorkContext ctx(".", clock, ui);
        ctx.cond.DataTitle = "SECTION A";
        ctx.cond.DateWords = {99, 99, 99};  // as read from the file: replaced by the stamp
        ctx.stamp_date_time();

        PrintDataWriter pdt;
        pdt.title("T");
        write_print_header_line(pdt, ctx.cond);
        // The writer ends the title line and the header line with CR LF each.
        EXPECT_EQ(pdt.content(), std::string("T\r\n") + c.spaced + "\r\n");
        EXPECT_EQ(print_header_line(ctx.cond, HeaderForm::TitleRight15), c.right);
    }
}

TEST(PrintHeader, KeepsACp932TitleWhole) {
    ConditionInput cond;
    cond.DateWords = {6, 1, 2};
    cond.TimeWords = {3, 4, 5};
    // A title wider than the fifteen columns gets no padding and is not cut, so it stays whole in
    // both forms.
    cond.DataTitle = to_cp932("防波堤標準断面・港外側");  // 22 bytes: more than fifteen columns
    EXPECT_EQ(print_header_line(cond, HeaderForm::TitleRight15),
              "   6   1   2   3   4   5" + cond.DataTitle);
    EXPECT_EQ(print_header_line(cond, HeaderForm::TitleAfterBlanks),
              "   6   1   2   3   4   5        " + cond.DataTitle);
}

}  // namespace
}  // namespace kostra
