#include "common/print_data.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/cp932.h"

namespace kostra {
namespace {

// CP932 bytes written out, so the expectations do not lean on the codec.
const char* const kWallWeight = "\x95\xC7\x91\xCC\x8F\x64\x97\xCA";  // 壁体重量
const char* const kBreakwater = "\x96\x68\x94\x67\x92\xE7";          // 防波堤

TEST(PrintData, DocumentLinesAreByteExactWithCrLf) {
    PrintDataWriter w;
    w.title(format("%s  [%-8s]%s", to_cp932("壁体重量").c_str(), "H.W.L.", "X"));
    w.header({2006, 1, 2, 3, 4, 5}, to_cp932("防波堤"), HeaderForm::TitleAfterBlanks);
    w.page_form("QVX_TITL.PFM");
    w.field(0, to_cp932("壁体重量"));
    w.form("QVX_BWT.PFM");
    w.group(7);
    w.group_start();
    w.heading("QVX_BK03.PFM");
    w.fieldf(2, "%6.3f", 12.3456);
    w.fieldf(17, "%10.3f", -0.5);
    w.heading_end();
    w.end_of_list();
    w.form_with_drawing(true, "JJ_NUK01.PFM", "JJ_NUK01.PZK");
    w.form_with_drawing(false, "JO_DTS1.PFM", "JO_DTS1.PZK");
    w.drawing_page("M_BLKDV.PZK");
    w.group(5, 2);
    w.footer();
    w.field(99, "W" + subscript("V") + " (m" + superscript("3") + "$Z/m)");
    w.end();
    const std::string want = std::string(kWallWeight) +
                             "  [H.W.L.  ]X\r\n"
                             "   6   1   2   3   4   5        " +
                             kBreakwater +
                             "\r\n"
                             "$1  QVX_TITL.PFM\r\n"
                             "00  " +
                             kWallWeight +
                             "\r\n"
                             "$0  QVX_BWT.PFM\r\n"
                             "$R  7\r\n"
                             "$T  \r\n"
                             "$H  QVX_BK03.PFM\r\n"
                             "02  12.346\r\n"
                             "17      -0.500\r\n"
                             "$H  \r\n"
                             "$L  \r\n"
                             "$1  JJ_NUK01.PFM    JJ_NUK01.PZK\r\n"
                             "$0  JO_DTS1.PFM     JO_DTS1.PZK\r\n"
                             "$1                  M_BLKDV.PZK\r\n"
                             "$R   5\r\n"
                             "$F  \r\n"
                             "99  W$SV$Z (m$U3$Z$Z/m)\r\n"
                             "$E\r\n";
    EXPECT_EQ(w.content(), want);
    EXPECT_THROW(w.field(100, "x"), std::out_of_range);
    EXPECT_THROW(w.field(-1, "x"), std::out_of_range);
}

TEST(PrintData, HeaderLineForms) {
    const PrintStamp stamp{2023, 12, 31, 23, 59, 58};
    EXPECT_EQ(print_header_text(stamp, "T", HeaderForm::TitleAfterBlanks),
              "  23  12  31  23  59  58        T");
    EXPECT_EQ(print_header_text(stamp, "T", HeaderForm::TitleRight15),
              "  23  12  31  23  59  58              T");
    // The fifteen columns count CP932 bytes; a longer title is written whole.
    EXPECT_EQ(print_header_text(stamp, to_cp932("防波堤"), HeaderForm::TitleRight15),
              std::string("  23  12  31  23  59  58         ") + kBreakwater);
    EXPECT_EQ(print_header_text(stamp, "KOSTRA SECTION NO.12 (OUTER)", HeaderForm::TitleRight15),
              "  23  12  31  23  59  58KOSTRA SECTION NO.12 (OUTER)");
    // A four-digit year prints as its last two digits.
    EXPECT_EQ(print_header_text({2006, 1, 2, 3, 4, 5}, "", HeaderForm::TitleAfterBlanks),
              "   6   1   2   3   4   5        ");
    // A line break in the title cannot split the header.
    EXPECT_EQ(print_header_text({6, 1, 2, 3, 4, 5}, "A\r\nB", HeaderForm::TitleAfterBlanks),
              "   6   1   2   3   4   5        A  B");
}

TEST(PrintData, GeneratedTableForm) {
    TableFormWriter t("B_BKV00A.PFM", {4, 18, 12});
    t.row({kAlignHeading, kAlignHeading, kAlignHeading}, {"No", to_cp932("防波堤"), "@"},
          {"1111", "1011", "1011"});
    t.row({kAlignNumber, kAlignName, kAlignNumber}, {"1", "A,B", "12.500"},
          {"1010", "1010", "1010"});
    t.frame_line({"0000", "0000", "0001"});
    EXPECT_EQ(t.rows(), 2);
    EXPECT_EQ(t.content(), std::string("B_BKV00A.PFM\r\n"
                                       "2,3,0,1\r\n"
                                       "4,18,12\r\n"
                                       "3,3,3\r\n"
                                       "No,") +
                               kBreakwater +
                               ",@\r\n"
                               "1111,1011,1011\r\n"
                               "1,2,1\r\n"
                               "1,A\x81\x43"
                               "B,12.500\r\n"  // the comma inside a cell goes full width
                               "1010,1010,1010\r\n"
                               "0000,0000,0001\r\n");
    EXPECT_THROW(t.row({1, 1}, {"a", "b", "c"}, {"0000", "0000", "0000"}), std::invalid_argument);
    EXPECT_THROW(t.row({1, 1, 1}, {"a", "b", "c"}, {"0000", "000", "0000"}), std::invalid_argument);
    EXPECT_THROW(t.frame_line({"0000", "0002", "0000"}), std::invalid_argument);
    EXPECT_EQ(t.rows(), 2);  // a refused row leaves the table as it was
}

TEST(PrintData, GeneratedTableFormWithJoinedCells) {
    // A title across the table and a total whose second cell joins the first.
    TableFormWriter t("SD_SUI_00.PFM", {6, 24, 12});
    t.row({2, kJoinedAlign, kJoinedAlign}, {"T", "@", "@"}, {"0100", "@", "@"});
    t.row({3, kJoinedAlign, 1}, {"S", "@", "1.000 "}, {"1111", "@", "1111"});
    EXPECT_EQ(t.content(),
              "SD_SUI_00.PFM\r\n2,3,0,1\r\n6,24,12\r\n"
              "2,@,@\r\nT,@,@\r\n0100,@,@\r\n"
              "3,@,1\r\nS,@,1.000 \r\n1111,@,1111\r\n");
}

TEST(PrintData, GeneratedTextForm) {
    const std::string text = to_cp932("《A》 浮力は作用しない");
    EXPECT_EQ(text_form_content("B_BKV01A.PFM", {"", text}),
              "B_BKV01A.PFM\r\n2\r\n\r\n"
              "\x81\x73"
              "A\x81\x74 \x95\x82\x97\xCD\x82\xCD\x8D\xEC\x97\x70\x82\xB5\x82\xC8\x82\xA2\r\n");
}

TEST(PrintData, DrawingRecords) {
    DrawingWriter d("M_BLKDV.PZK", 46, 65);
    d.straight_line(100, 300, 4000, 300, 0, 3);
    d.text(325, 6000, 150, 150, 90, 2, "TITLE");
    d.text(400, 500, 60, 60, 0, 2, "");  // an empty text still has its line
    d.text_record("K  500  600   60   60 90 3", "kN/m" + std::string(kDrawingSquared));
    d.circle(1000, 2000, 35, 1);
    d.rectangle(100, 300, 4000, 6200, 0, 3);
    d.dimension(500, 400, 1500, 400, 1000, 350, 2);
    EXPECT_EQ(d.content(),
              "M_BLKDV.PZK\r\n"
              "46  65\r\n"
              "L  100  300 4000  300 0 3\r\n"
              "K  325 6000  150  150   90 2\r\n"
              "TITLE\r\n"
              "K  400  500   60   60    0 2\r\n"
              "\r\n"
              "K  500  600   60   60 90 3\r\n"
              "kN/m\\U2\r\n"
              "A 1000 2000   35 1\r\n"
              "Q  100  300 4000 6200 0 3\r\n"
              "Y  500  400 1500  400 1000  350 2\r\n");
    EXPECT_EQ(DrawingWriter("DOATU_00.PZK", 46, 67, 1).content(), "DOATU_00.PZK\r\n46 67\r\n");
}

// An input prints the digits it has, never fewer than the page's format: one of up to three
// decimals as it always did, one entered with more (a file, an import) with every digit the
// calculation takes, and a value worked out (no short decimal reads back as it) to three.
TEST(PrintData, InputFigureKeepsTheDigitsOfTheInput) {
    struct Case {
        double value;
        int width, least;
        const char* shown;
    };
    const Case cases[] = {
        {0.65, 4, 1, "0.65"},
        {0.5, 4, 1, " 0.5"},
        {0.655, 4, 1, "0.655"},
        {15.25, 5, 1, "15.25"},
        {-15.25, 5, 1, "-15.25"},
        {15.0, 5, 1, " 15.0"},
        {0.274, 6, 2, " 0.274"},
        {0.2, 6, 2, "  0.20"},
        {1.25, 4, 1, "1.25"},
        {0.0, 4, 1, " 0.0"},
        {1.0, 1, 0, "1"},
        {2.5, 1, 0, "2.5"},
        {1.2, 8, 3, "   1.200"},
        {-12000, 10, 3, "-12000.000"},
        // Four decimals and more: "%.3f" would print 1.012 (and the thousandths rounded 1.013).
        {1.0125, 4, 1, "1.0125"},
        {1.0125, 1, 3, "1.0125"},
        {0.1475, 4, 2, "0.1475"},
        {9.0625, 8, 3, "  9.0625"},
        {30.1234, 10, 3, "   30.1234"},
        {-1.5125, 1, 3, "-1.5125"},
        {0.12345, 6, 2, "0.12345"},
        {0.6549999, 4, 1, "0.6549999"},
        // Worked out: 0.1 + 0.2 reads back from no figure of nine decimals or fewer.
        {0.1 + 0.2, 6, 2, "  0.30"},
        {1.0 / 3.0, 1, 1, "0.333"},
        {2.0 / 3.0, 8, 3, "   0.667"},
        // A length between two entered levels or abscissae, an angle of 30° plus or less the held
        // part: the figure of its digits reads back to within a few units of the last place.
        {-9.9965 - -15.0008, 6, 3, "5.0043"},
        {20.0059 - 0.0035, 6, 3, "20.0024"},
        {0.0198 + 30.0, 6, 3, "30.0198"},
        {30.0 - 0.0198, 6, 3, "29.9802"},
        {12.0 - 1e-15, 6, 3, "12.000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input_figure(c.value, c.width, c.least), c.shown) << c.value;
}

}  // namespace
}  // namespace kostra
