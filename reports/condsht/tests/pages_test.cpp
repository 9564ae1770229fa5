// The print data of the check list: text pages of whole lines, and the block-conditions pages by
// block type.
#include "condsht_fixture.h"

namespace kostra::condsht_test {
namespace {

// --- Text pages ---

struct PageSplit {
    int lines;
    int pages;
};

// Lines "line 1", "line 2", ...
std::vector<std::string> numbered_lines(int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

// Writes the pages of the lines and checks them: one "$0" line per page in the print data, every
// page its base form, "63", then 1 to 60 of the lines, whole, in order; nothing after the last.
void expect_pages(const std::vector<std::string>& lines, int pages) {
    Folder f;
    PrintDataWriter pdt;
    write_text_pages(f.ctx, pdt, lines);
    std::string places;
    std::vector<std::string> shown;
    for (int n = 1; n <= pages; ++n) {
        const std::string name = "QVX_CHE" + std::to_string(n) + ".PFM";
        places += "$0  " + name + "\r\n";
        const std::string raw = f.raw(name);
        ASSERT_TRUE(f.exists(name)) << name;
        ASSERT_GE(raw.size(), 2u);
        EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n") << name << " ends inside a line";
        const auto page = split_lines(raw);
        ASSERT_GE(page.size(), 3u) << name << " holds no line";
        ASSERT_LE(page.size(), 62u) << name;
        EXPECT_EQ(page[0], "QVX_CHEK.PFM");
        EXPECT_EQ(page[1], "63");
        shown.insert(shown.end(), page.begin() + 2, page.end());
    }
    EXPECT_EQ(pdt.content(), places);
    EXPECT_FALSE(f.exists("QVX_CHE" + std::to_string(pages + 1) + ".PFM"));
    const std::size_t expected = std::min<std::size_t>(lines.size(), 600);
    EXPECT_EQ(shown, std::vector<std::string>(lines.begin(), lines.begin() + expected));
}

TEST(TextPages, SixtyWholeLinesAPageAtMostTenPages) {
    const PageSplit splits[] = {{0, 0},   {1, 1},   {59, 1},   {60, 1},   {61, 2},
                                {120, 2}, {121, 3}, {600, 10}, {601, 10}, {700, 10}};
    for (const PageSplit& s : splits) {
        SCOPED_TRACE(s.lines);
        expect_pages(numbered_lines(s.lines), s.pages);
    }
}

// A line of 200 bytes (100 double-byte characters) as line 60 ends page 1 whole; a "%" and a
// CP932 character whose second byte is "\" are copied unchanged.
TEST(TextPages, LongLinesAndSpecialBytesStayWhole) {
    auto lines = numbered_lines(61);
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += to_cp932("液");
    ASSERT_EQ(wide.size(), 200u);
    lines[59] = wide;
    lines[0] = "100% %d %s";
    lines[1] = to_cp932("ソ表") + " \\";  // 0x83 0x5C, 0x95 0x5C
    expect_pages(lines, 2);
    Folder f;
    PrintDataWriter pdt;
    write_text_pages(f.ctx, pdt, lines);
    const auto page1 = split_lines(f.raw("QVX_CHE1.PFM"));
    EXPECT_EQ(page1[2], "100% %d %s");
    EXPECT_EQ(page1[3], to_cp932("ソ表") + " \\");
    EXPECT_EQ(page1[61], wide);
}

// --- Block pages ---

BlockInput no_blocks() {
    BlockInput b;
    for (auto& s : b.InputBlocks) s.BlockType = -1;
    for (int i = 0; i < kBlockSlots; ++i) b.PrintOrder[i] = i;
    return b;
}

InputBlock& add_block(BlockInput& blocks, int slot, int type, const char* name, int print_number) {
    InputBlock& b = blocks.InputBlocks[slot];
    b.BlockType = static_cast<std::int16_t>(type);
    b.Name = to_cp932(name);
    blocks.PrintOrder[slot] = print_number;
    return b;
}

std::vector<std::string> block_page_lines(const BlockInput& blocks) {
    PrintDataWriter pdt;
    write_block_pages(pdt, blocks);
    return utf8_lines(pdt.content());
}

// A rectangle 12 x 13 at (5, -10), γsat 20, γt 18, γ' 10, as the first page.
void add_rectangle(BlockInput& blocks) {
    InputBlock& b = add_block(blocks, 0, 1, "ケーソン", 0);
    b.OutlineX[0] = 12;
    b.OutlineY[0] = 13;
    b.SaturatedUnitWeight = 20;
    b.WetUnitWeight = 18;
    b.SubmergedUnitWeight = 10;
    b.OriginX = 5;
    b.OriginY = -10;
}

const std::vector<std::string> kRectanglePage = {
    "$1  QVX_BKK.PFM", "00  Aブロック", "01  《ケーソン》", "02    12.000", "03    13.000",
    "04   20.000",     "05   18.000",   "06   10.000",      "07     5.000", "08   -10.000",
};

std::vector<std::string> after_rectangle(std::vector<std::string> rest) {
    std::vector<std::string> out = kRectanglePage;
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// Four vertices: rows of three, the second holding vertex 4 and two empty places. The "$R" count
// is the rows (2) + 5.
TEST(BlockPages, PolygonOfFourVertices) {
    BlockInput blocks = no_blocks();
    add_rectangle(blocks);
    InputBlock& b = add_block(blocks, 1, 6, "改良土", 1);
    b.PointCount = 4;
    const double x[] = {0, 0, 4, 4}, y[] = {0, 3, 3, -0.5};
    for (int j = 0; j < 4; ++j) {
        b.OutlineX[j] = x[j];
        b.OutlineY[j] = y[j];
    }
    b.SaturatedUnitWeight = 18.5;
    b.WetUnitWeight = 17;
    b.SubmergedUnitWeight = 8.5;
    b.OriginX = -2;
    b.OriginY = -16;
    EXPECT_EQ(
        block_page_lines(blocks),
        after_rectangle({"$R   7",       "$0  QVX_BKN0.PFM", "00  Bブロック", "01  《改良土》",
                         "02   18.500",  "03   17.000",      "04    8.500",   "05    -2.000",
                         "06   -16.000", "$0  QVX_BKN1.PFM", "00   1",        "01     0.000",
                         "02     0.000", "03   2",           "04     0.000",  "05     3.000",
                         "06   3",       "07     4.000",     "08     3.000",  "$0  QVX_BKN1.PFM",
                         "00   4",       "01     4.000",     "02    -0.500",  "03  --",
                         "04  --------", "05  --------",     "06  --",        "07  --------",
                         "08  --------"}));
}

// A four-corner block, then a point-group block facing left and one facing right; the point-group
// page gives the centroid relative to the placement point (14.5 - 12, -3 - -4).
TEST(BlockPages, FourCornerAndPointGroupBlocks) {
    BlockInput blocks = no_blocks();
    InputBlock& h = add_block(blocks, 0, 4, "方塊", 0);
    h.Weight = 250.5;
    h.AuxValue = 1.5;
    h.BoxWidth = 4;
    h.BoxHeight = 3;
    h.BoxLength = 10;
    h.ExtraValue = 0.65;
    h.CentroidX = 12;
    h.CentroidY = -2.5;
    h.WetUnitWeight = 23;
    h.SubmergedUnitWeight = 13;
    h.OriginX = 10;
    h.OriginY = -4;
    for (int slot : {1, 2}) {
        InputBlock& g = add_block(blocks, slot, 8, "消波ブロック", slot);
        g.BoxWidth = 5;
        g.BoxHeight = 2;
        g.BoxLength = 8;
        g.CentroidX = 14.5;
        g.CentroidY = -3;
        g.OriginX = 12;
        g.OriginY = -4;
        g.WetUnitWeight = 22.6;
        g.MirrorFlag = static_cast<std::int16_t>(slot == 1 ? 0 : 1);
    }
    const std::vector<std::string> group_fields = {
        "01  《消波ブロック》", "03     0.000", "04     5.000", "05     2.000", "06     8.000",
        "08     2.500",         "09     1.000", "10    22.600", "12    12.000", "13    -4.000",
    };
    std::vector<std::string> expected = {
        "$1  QVX_BKH.PFM", "00  Aブロック",    "01  《方塊》",  "02    250.500", "03     1.500",
        "04     4.000",    "05     3.000",     "06    10.000",  "07  0.65",      "08    12.000",
        "09    -2.500",    "10    23.000",     "11    13.000",  "12    10.000",  "13    -4.000",
        "$R   7",          "$0  QVX_BKSK.PFM", "00  Bブロック",
    };
    expected.insert(expected.end(), group_fields.begin(), group_fields.end());
    expected.insert(expected.end(), {"14  左向き", "$R   7", "$0  QVX_BKSK.PFM", "00  Cブロック"});
    expected.insert(expected.end(), group_fields.begin(), group_fields.end());
    expected.push_back("14  右向き");
    EXPECT_EQ(block_page_lines(blocks), expected);
}

// A body of type 2 whose dimension on line l, value k is l - 12 + k / 10 (1.1 for 13.1), with
// 14.3 zero and 15.3 negative (not given: "------"); cell widths 5.0i on line 17, 4.0i on 18.
InputBlock& add_body(BlockInput& blocks, int slot, int type, int a, int b, int parts) {
    InputBlock& k = add_block(blocks, slot, type, "ケーソン", slot);
    k.SubKind = 2;
    k.PointCount = static_cast<std::int16_t>(a);
    k.PointFlag = static_cast<std::int16_t>(b);
    for (int i = 0; i < 16; ++i) k.BodyDims[i] = 1 + i / 4 + (i % 4 + 1) / 10.0;
    k.BodyDims[6] = 0;
    k.BodyDims[10] = -1;
    for (int i = 0; i < 8; ++i) {
        k.CellWidths[i] = 5 + i / 100.0;
        k.CellWidths[8 + i] = 4 + i / 100.0;
    }
    k.WetUnitWeight = 24;
    k.SubmergedUnitWeight = 14;
    k.OriginX = 5;
    k.OriginY = -12;
    k.PartCount = static_cast<std::int16_t>(parts);
    const char* const names[] = {"中詰砂", "蓋コンクリート"};
    for (int j = 0; j < parts; ++j) {
        k.PartNames[j] = to_cp932(names[j]);
        k.PartDims[j] = 9 - 8 * j;           // 9, 1
        k.PartDims[8 + j] = 20 + 3 * j;      // 20, 23
        k.PartDims[16 + j] = 0.5 - 0.5 * j;  // 0.5, 0
        k.PartDims[24 + j] = 1.25 * (j + 1);
    }
    return k;
}

// The page head of such a body, the letter and the counts aside.
std::vector<std::string> body_head(char letter, const char* counts_a, const char* counts_b) {
    return {std::string("00  ") + letter + "ブロック",
            "01  《ケーソン》",
            "02  台形形状、両側",
            "03   24.000",
            "04   14.000",
            "05   2.100",
            "06  ------",
            "07   2.400",
            "08   3.100",
            "09   3.200",
            "10  ------",
            "11   1.100",
            "12   1.200",
            "13   2.200",
            "14   1.300",
            "15   4.300",
            std::string("16  ") + counts_a,
            std::string("17  ") + counts_b,
            "18   5.000",
            "19   4.000",
            "20     5.000",
            "21   -12.000"};
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A = 3, B = 5: rows i = 1 to 4, the first list empty from i = 3; "$R" = m - 1 + P + 14.
TEST(BlockPages, CellularBodyListsAndParts) {
    BlockInput blocks = no_blocks();
    add_rectangle(blocks);
    add_body(blocks, 1, 2, 3, 5, 0);
    add_body(blocks, 2, 3, 3, 5, 2);
    const std::vector<std::string> rows = {
        "$0  QVX_BKS1.PFM", "00   5.010",       "01   4.010",       "$0  QVX_BKS1.PFM",
        "00   5.020",       "01   4.020",       "$0  QVX_BKS1.PFM", "00  ------",
        "01   4.030",       "$0  QVX_BKS1.PFM", "00  ------",       "01   4.040",
        "$0  QVX_BKS2.PFM", "00   4.100",
    };
    std::vector<std::string> expected = {"$R  18", "$0  QVX_BKS0.PFM"};
    append(expected, body_head('B', "  3", "  5"));
    append(expected, rows);
    append(expected, {"$R  20", "$0  QVX_BKS0.PFM"});
    append(expected, body_head('C', "  3", "  5"));
    append(expected, rows);
    append(expected, {"$0  QVX_BKS3.PFM", "$0  QVX_BKS4.PFM", "00   9.000", "01  中詰砂          ",
                      "02  20.000", "03   0.500", "04   1.250", "$0  QVX_BKS4.PFM", "00   1.000",
                      "01  蓋コンクリート  ", "02  23.000", "03   0.000", "04   2.500"});
    EXPECT_EQ(block_page_lines(blocks), after_rectangle(expected));
}

// Point-list bodies (type 5) carry unchecked counts. A list holds eight values: with A = 500 and
// B = 20 the rows stop at eight (i = 1 to 7) and each list shows its own values only; counts of
// -3 and -1 give no row. The counts print as read.
TEST(BlockPages, PointListCountsBeyondTheListsStopAtEight) {
    BlockInput blocks = no_blocks();
    add_rectangle(blocks);
    add_body(blocks, 1, 5, 500, 20, 0);
    add_body(blocks, 2, 5, -3, -1, 0);
    std::vector<std::string> expected = {"$R  21", "$0  QVX_BKS0.PFM"};
    append(expected, body_head('B', "500", " 20"));
    for (int i = 1; i < 8; ++i) {
        append(expected, {"$0  QVX_BKS1.PFM", format("00   5.0%d0", i), format("01   4.0%d0", i)});
    }
    append(expected, {"$0  QVX_BKS2.PFM", "00   4.100", "$R  13", "$0  QVX_BKS0.PFM"});
    append(expected, body_head('C', " -3", " -1"));
    append(expected, {"$0  QVX_BKS2.PFM", "00   4.100"});
    EXPECT_EQ(block_page_lines(blocks), after_rectangle(expected));
}

// Pages follow the print numbers; slots of one number come in slot order with the same letter;
// a number outside 0 to 19 gets no page.
TEST(BlockPages, PrintOrderAndLetters) {
    BlockInput blocks = no_blocks();
    const struct {
        const char* name;
        int print_number;
    } slots[] = {{"一", 1}, {"二", 0}, {"三", 1}, {"四", 20}, {"五", -1}, {"六", 25}};
    for (int s = 0; s < 6; ++s) add_block(blocks, s, 7, slots[s].name, slots[s].print_number);
    blocks.PrintOrder[6] = 2;  // an empty slot: no page
    std::vector<std::string> heads;
    for (const std::string& l : block_page_lines(blocks)) {
        if (l[0] == '$' || l.rfind("00  ", 0) == 0 || l.rfind("01  ", 0) == 0) heads.push_back(l);
    }
    EXPECT_EQ(heads,
              (std::vector<std::string>{"$1  QVX_BKK.PFM", "00  Aブロック", "01  《二》", "$R   5",
                                        "$0  QVX_BKK.PFM", "00  Bブロック", "01  《一》", "$R   5",
                                        "$0  QVX_BKK.PFM", "00  Bブロック", "01  《三》"}));
}

}  // namespace
}  // namespace kostra::condsht_test
