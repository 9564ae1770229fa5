#include "common/print_data_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/print_data.h"
#include "common/text_file.h"

namespace kostra {
namespace {

template <typename T>
T ok(const PrintRead<T>& r) {
    if (const auto* e = std::get_if<PrintReadError>(&r)) {
        ADD_FAILURE() << e->file << " " << e->line << ": " << e->reason;
        return T{};
    }
    return std::get<T>(r);
}

TEST(PrintDataReader, ReadsBackEveryLineTheWriterWrites) {
    PrintDataWriter w;
    w.title(to_cp932("壁体重量  [H.W.L.  ]波圧時,波の山"));
    w.header({2006, 1, 2, 3, 4, 5}, to_cp932("防波堤"), HeaderForm::TitleRight15);
    w.page_form("QVX_TITL.PFM");
    w.field(0, to_cp932("波圧時の安定検討"));
    w.form_with_drawing(false, "JO_DTS1.PFM", "JO_DTS1.PZK");
    w.drawing_page("M_BLKDV.PZK");
    w.heading("QVX_BK03.PFM");
    w.field(1, "");
    w.heading_end();
    w.group(7);
    w.group_start();
    w.end_of_list();
    w.footer();
    w.fieldf(17, "%10.3f", -0.5);
    w.end();
    w.field(2, "after the end");
    const PrintDataDocument d = ok(parse_print_data("DB000BLK.PDT", w.content()));
    EXPECT_EQ(d.title, "壁体重量  [H.W.L.  ]波圧時,波の山");
    EXPECT_EQ(std::vector<int>(d.stamp, d.stamp + 6), (std::vector<int>{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(d.data_title, "防波堤");
    using K = PrintLineKind;
    const std::vector<K> kinds = {K::PageForm,   K::Field,     K::Form,       K::DrawingPage,
                                  K::Heading,    K::Field,     K::HeadingEnd, K::Group,
                                  K::GroupStart, K::EndOfList, K::Footer,     K::Field};
    ASSERT_EQ(d.lines.size(), kinds.size()) << "the line after $E is not read";
    EXPECT_EQ(d.after_end, 16) << "but its place is kept";
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(d.lines[i].kind, kinds[i]) << i;
    EXPECT_EQ(d.lines[0].form, "QVX_TITL.PFM");
    EXPECT_EQ(d.lines[0].line, 3);
    EXPECT_EQ(d.lines[1].value, "波圧時の安定検討");
    EXPECT_EQ(d.lines[2].form, "JO_DTS1.PFM");
    EXPECT_EQ(d.lines[2].drawing, "JO_DTS1.PZK");
    EXPECT_EQ(d.lines[3].drawing, "M_BLKDV.PZK");
    EXPECT_EQ(d.lines[4].form, "QVX_BK03.PFM");
    EXPECT_EQ(d.lines[5].value, "") << "a field may be empty";
    EXPECT_EQ(d.lines[7].number, 7);
    EXPECT_EQ(d.lines[11].number, 17);
    EXPECT_EQ(d.lines[11].value, "    -0.500");
}

TEST(PrintDataReader, PrintDataMayEndWithoutEndLineAndWithLf) {
    const std::string bytes =
        "T\n  26  12  12  16  22   0        title\n$1                  M_BLKDV.PZK\n";
    const PrintDataDocument d = ok(parse_print_data("DB0000JZ.PDT", bytes));
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines[0].kind, PrintLineKind::DrawingPage);
    EXPECT_EQ(d.data_title, "title");
    EXPECT_EQ(d.stamp[0], 26);
}

TEST(PrintDataReader, TableFormKeepsJoinsFramesAndSecondFrameLines) {
    // As SEGWORK writes it: a joined cell carries "@" in all three lines, and the totals row
    // ends with a comma past the last column.
    const std::string bytes = to_cp932(
        "B_BKV00A.PFM\r\n3,3,0,1\r\n4,18,12\r\n"
        "3,3,1\r\nNo,名 称,W$SV$Z\r\n1011,1011,1011\r\n"
        "3,2,1\r\n 1,ケーソン,3084.000\r\n1010,1010,1010\r\n1110,1110,1110\r\n"
        "3,@,1\r\n計,@,7886.400,\r\n1111,@,1111\r\n");
    const GeneratedForm g = ok(parse_generated_form("B_BKV00A.PFM", bytes));
    const TableForm& f = std::get<TableForm>(g.body);
    EXPECT_EQ(f.widths, (std::vector<int>{4, 18, 12}));
    ASSERT_EQ(f.rows.size(), 3u);
    EXPECT_EQ(f.rows[0].cells[1].text, "名 称");
    EXPECT_EQ(f.rows[0].cells[2].align, CellAlign::Right);
    // "1011": left, no bottom, right, top.
    EXPECT_TRUE(f.rows[0].cells[0].frame[0] && f.rows[0].cells[0].frame[3]);
    EXPECT_FALSE(f.rows[0].cells[0].frame[1]);
    EXPECT_FALSE(f.rows[0].has_page_end_frame);
    EXPECT_TRUE(f.rows[1].has_page_end_frame);
    EXPECT_FALSE(f.rows[1].cells[0].frame[1]);
    EXPECT_TRUE(f.rows[1].cells[0].frame_at_page_end[1]) << "the second line closes the bottom";
    EXPECT_TRUE(f.rows[2].cells[1].joined);
    EXPECT_EQ(f.rows[2].cells[0].text, "計");
    EXPECT_EQ(f.rows[2].cells[2].text, "7886.400");
    EXPECT_EQ(f.extra_line, 0);
    // A row group after the three rows line 2 declares: read up to them, its place kept.
    const GeneratedForm more = ok(
        parse_generated_form("B_BKV00A.PFM", bytes + "3,2,1\r\n 2,X,1.000\r\n1010,1010,1010\r\n"));
    EXPECT_EQ(std::get<TableForm>(more.body).rows.size(), 3u);
    EXPECT_EQ(std::get<TableForm>(more.body).extra_line, 14);
}

// A table holds the rows its line 2 declares, never one more: whatever follows them, a whole
// row or a line of one, is left unread and its first line kept, for the viewer to name.
TEST(PrintDataReader, NoRowBeyondTheDeclaredCountIsRead) {
    const std::string row = "1,1\r\na,b\r\n1111,1111\r\n";
    struct Case {
        int declared;
        int written;        // rows written after the head
        std::string after;  // what follows them
        int extra_line;     // expected; 0: none
    } cases[] = {
        {2, 2, "", 0},         {2, 2, row, 10},  // a whole row more
        {2, 2, "1,1\r\n", 10},                   // its first line alone
        {2, 2, "a,b\r\n", 10},                   // a text line alone
        {0, 0, row, 4},                          // a table of no rows
        {1, 2, "", 7},                           // the count one short of what was written
        {3, 3, row + row, 13},
    };
    for (const Case& c : cases) {
        std::string bytes = "T.PFM\r\n" + std::to_string(c.declared) + ",2,0,1\r\n4,4\r\n";
        for (int r = 0; r < c.written; ++r) bytes += row;
        bytes += c.after;
        const GeneratedForm g = ok(parse_generated_form("T.PFM", bytes));
        const TableForm& t = std::get<TableForm>(g.body);
        EXPECT_EQ(t.rows.size(), static_cast<std::size_t>(c.declared)) << bytes;
        EXPECT_EQ(t.extra_line, c.extra_line) << bytes;
    }
}

// A damaged line of a report costs that line alone: read as well as it decodes or left out,
// named with its line in the file, the rest read as written.
TEST(PrintDataReader, SalvageReadsPastADamagedLine) {
    const std::string head = "T\r\n   6   1   2   3   4   5  x\r\n$1  JY_KAT01.PFM\r\n";
    {  // A byte that is no CP932 in a field: its value with U+FFFD, the fields after it read.
        const auto r = salvage_print_data("F", head + "04  1\x82\r\n05  2.000\r\n$E\r\n");
        const PrintDataDocument d = ok(r);
        ASSERT_EQ(d.lines.size(), 3u);
        EXPECT_EQ(d.lines[1].value, "1\xEF\xBF\xBD");
        EXPECT_EQ(d.lines[2].value, "2.000");
        EXPECT_TRUE(d.closed);
        ASSERT_EQ(d.damaged.size(), 1u);
        EXPECT_EQ(d.damaged[0].line, 4);
        EXPECT_EQ(d.damaged[0].reason, "CP932 の文字ではありません");
        EXPECT_TRUE(
            std::holds_alternative<PrintReadError>(parse_print_data("F", head + "04  1\x82\r\n")))
            << "the strict reader still refuses it";
    }
    {  // A junk line between fields: left out, the lines keep their numbers.
        const PrintDataDocument d =
            ok(salvage_print_data("F", head + "04  1\r\njunk\r\n05  2\r\n$Q\r\n06  3\r\n"));
        ASSERT_EQ(d.lines.size(), 4u);
        EXPECT_EQ(d.lines[3].line, 8);
        ASSERT_EQ(d.damaged.size(), 2u);
        EXPECT_EQ(d.damaged[0].line, 5);
        EXPECT_EQ(d.damaged[1].line, 7);
    }
    // A bad byte at any of the blanks of a drawing page's line, or of a form's with its drawing:
    // the page still placed, the line named.
    for (const std::string sound :
         {"$1                  JY_KJKZ.PZK", "$0  JO_DTS1.PFM     JO_DTS1.PZK"}) {
        for (std::size_t at = 2; at < sound.size(); ++at) {
            if (sound[at] != ' ') continue;
            SCOPED_TRACE(sound + " at " + std::to_string(at));
            std::string line = sound;
            line[at] = '\x82';
            const PrintDataDocument d =
                ok(salvage_print_data("F", head.substr(0, head.rfind("$1")) + line + "\r\n"));
            const PrintDataDocument whole =
                ok(parse_print_data("F", head.substr(0, head.rfind("$1")) + sound + "\r\n"));
            ASSERT_EQ(d.lines.size(), 1u);
            EXPECT_EQ(d.lines[0].kind, whole.lines[0].kind);
            EXPECT_EQ(d.lines[0].form, whole.lines[0].form);
            EXPECT_EQ(d.lines[0].drawing, whole.lines[0].drawing);
            ASSERT_EQ(d.damaged.size(), 1u);
            EXPECT_EQ(d.damaged[0].line, 3);
        }
    }
    const std::string table = "T.PFM\r\n2,2,0,1\r\n4,4\r\n";
    const std::string row = "1,1\r\na,b\r\n1111,1111\r\n";
    {  // A junk line between two rows of a table: both rows read, the junk line named.
        const GeneratedForm g = ok(salvage_generated_form("T.PFM", table + row + "junk\r\n" + row));
        EXPECT_EQ(std::get<TableForm>(g.body).rows.size(), 2u);
        EXPECT_EQ(std::get<TableForm>(g.body).extra_line, 0);
        ASSERT_EQ(g.damaged.size(), 1u);
        EXPECT_EQ(g.damaged[0].line, 7);
    }
    {  // A bad byte in a cell: the cell read with U+FFFD, the row kept.
        const GeneratedForm g =
            ok(salvage_generated_form("T.PFM", table + row + "1,1\r\n\x82,b\r\n1111,1111\r\n"));
        EXPECT_EQ(std::get<TableForm>(g.body).rows.at(1).cells[0].text, "\xEF\xBF\xBD");
        ASSERT_EQ(g.damaged.size(), 1u);
        EXPECT_EQ(g.damaged[0].line, 8);
    }
    {  // A drawing record that cannot be read: the records after it drawn.
        const Drawing d = ok(salvage_drawing(
            "D.PZK", "D.PZK\r\n46  65\r\nL 1 2 3 4 0 2\r\nL 1 2 -5277544 4 0 2\r\nA 1 2 3 1\r\n"));
        EXPECT_EQ(d.records.size(), 2u);
        ASSERT_EQ(d.damaged.size(), 1u);
        EXPECT_EQ(d.damaged[0].line, 4);
    }
    // Damage that is no line of its own fails as the strict reader fails.
    const auto short_table = salvage_generated_form("T.PFM", table + row);
    ASSERT_TRUE(std::holds_alternative<PrintReadError>(short_table));
    EXPECT_EQ(std::get<PrintReadError>(short_table).line, 7);
    EXPECT_TRUE(std::holds_alternative<PrintReadError>(salvage_print_data("F", "T\r\n   6\r\n")));
}

// One bad byte in any line of a table's body costs that line alone: a byte that is no CP932 or
// a character that breaks the line's form, in an alignment, text or frame line (a row's second
// frame line too), leaves every row read and every other row as written; a byte that is no CP932
// is named with its line.
TEST(PrintDataReader, ABadByteInATableCostsItsLine) {
    TableFormWriter w("T.PFM", {4, 6, 6});
    const std::vector<std::string> frame = {"1111", "1011", "1111"};
    for (int r = 0; r < 4; ++r) {
        w.row({3, 1, kJoinedAlign}, {"r" + std::to_string(r), "12.500", "@"},
              {"1111", "1001", "@"});
        if (r == 1) w.frame_line(frame);
    }
    const std::string sound = w.content();
    const TableForm whole = std::get<TableForm>(ok(parse_generated_form("T.PFM", sound)).body);
    ASSERT_EQ(whole.rows.size(), 4u);
    ASSERT_TRUE(whole.rows[1].has_page_end_frame);
    const auto lines = split_lines(sound);
    const auto same = [](const TableRow& a, const TableRow& b) {
        if (a.cells.size() != b.cells.size() || a.has_page_end_frame != b.has_page_end_frame)
            return false;
        for (std::size_t k = 0; k < a.cells.size(); ++k) {
            const TableCell &x = a.cells[k], &y = b.cells[k];
            if (x.text != y.text || x.align != y.align || x.joined != y.joined) return false;
            for (int e = 0; e < 4; ++e) {
                if (x.frame[e] != y.frame[e] || x.frame_at_page_end[e] != y.frame_at_page_end[e])
                    return false;
            }
        }
        return true;
    };
    // The row each body line belongs to (lines 4 to 6 the first row, 10 its second frame line).
    const std::vector<int> row_of = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
    ASSERT_EQ(lines.size(), 3 + row_of.size());
    int named = 0;
    for (std::size_t at = 3; at < lines.size(); ++at) {
        for (const char bad : {'\x82', '\xFF', 'x'}) {
            SCOPED_TRACE("line " + std::to_string(at + 1) + " byte " +
                         std::to_string(static_cast<unsigned char>(bad)));
            auto damaged = lines;
            damaged[at][damaged[at].size() / 2] = bad;
            std::string bytes;
            for (const std::string& l : damaged) bytes += l + "\r\n";
            const GeneratedForm g = ok(salvage_generated_form("T.PFM", bytes));
            const TableForm& t = std::get<TableForm>(g.body);
            ASSERT_EQ(t.rows.size(), 4u);
            EXPECT_EQ(t.extra_line, 0);
            for (std::size_t r = 0; r < 4; ++r) {
                if (static_cast<int>(r) == row_of[at - 3]) continue;
                EXPECT_TRUE(same(t.rows[r], whole.rows[r])) << r;
            }
            if (bad == 'x') continue;
            ASSERT_EQ(g.damaged.size(), 1u);
            EXPECT_EQ(g.damaged[0].line, static_cast<int>(at) + 1);
            ++named;
        }
    }
    EXPECT_EQ(named, 26);
}

// Each report a run writes adds its line to the record, its length and CRC-32 and the line's own
// CRC-32 (worked with zlib's crc32); a report written again has the later line. A report read
// back is held against its line and each fault named as what it is.
TEST(ReportRecord, WrittenReportsAreRecordedAndHeldAgainstIt) {
    // The CRC-32 check value of the digits 1 to 9 (the polynomial of zip and PNG).
    EXPECT_EQ(report_checksum("123456789"), 0xCBF43926u);
    EXPECT_EQ(report_checksum(""), 0u);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kostra_rec_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(save_report(dir / "A.PDT", "first\r\n"));
    ASSERT_TRUE(save_report(dir / "B.PFM", "123456789"));
    ASSERT_TRUE(save_report(dir / "A.PDT", "again\r\n!"));  // written again: a later line
    EXPECT_EQ(read_file(dir / "A.PDT").value(), "again\r\n!");
    EXPECT_EQ(read_file(dir / kReportRecordFile).value(),
              "A.PDT 7 A6EA1331 3D96D609\r\n"
              "B.PFM 9 CBF43926 363F3785\r\n"
              "A.PDT 8 055F2F53 DC561439\r\n");
    const ReportRecord record = ok(read_report_record(dir));
    ASSERT_EQ(record.files.size(), 2u);
    EXPECT_EQ(record.files[0].length, 8u);
    EXPECT_FALSE(recorded_fault(record, "A.PDT", "again\r\n!").has_value());
    EXPECT_FALSE(recorded_fault(record, "B.PFM", "123456789").has_value());
    ASSERT_TRUE(save_report(dir / "C.PDT", "one\r\ntwo\r\n"));
    const ReportRecord with_c = ok(read_report_record(dir));
    const struct {
        const char* what;
        const char* name;
        std::string bytes;
        const char* reason;      // part of it
        const char* never = "";  // what the fault is not
    } cases[] = {
        {"cut", "B.PFM", "12345678",
         "記録では 9 バイトですが 8 バイトしかありません (ファイルが途中で切れています)"},
        {"appended", "B.PFM", "123456789\r\n",
         "2 バイト長くなっています (後ろに書き足されています)"},
        {"a byte put in", "B.PFM",
         "1234\x82"
         "56789",
         "1 バイト長く、内容も記録と違います", "書き足されて"},
        {"a byte altered", "B.PFM", "123456780", "内容と違います"},
        {"CR LF turned into LF", "C.PDT", "one\ntwo\n",
         "行末が CR LF から LF に変えられています (内容は記録のとおりです)", "切れて"},
        {"turned into LF and altered", "C.PDT", "one\ntwx\n", "LF に変えられ、内容も記録と違います",
         "切れて"},
        {"not written by the run", "D.PFM", "123456789", "記録 (CAL_PDT.DAT) にない"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto f = recorded_fault(with_c, c.name, c.bytes);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->file, c.name);
        EXPECT_NE(f->reason.find(c.reason), std::string::npos) << f->reason;
        if (*c.never) {
            EXPECT_EQ(f->reason.find(c.never), std::string::npos) << f->reason;
        }
    }
    std::filesystem::remove_all(dir);
}

// The record's own damage is named as the record's, with its line, never as a report's: a
// figure altered (the line's check tells), LF line ends, a line not of the programs' form, a
// line cut. An empty record is a run that has written nothing yet.
TEST(ReportRecord, TheRecordsOwnDamageIsNamedAsTheRecords) {
    const std::string sound = "A.PDT 7 A6EA1331 3D96D609\r\nB.PFM 9 CBF43926 363F3785\r\n";
    EXPECT_EQ(ok(parse_report_record(sound)).files.size(), 2u);
    EXPECT_TRUE(ok(parse_report_record("")).files.empty());
    const struct {
        const char* what;
        std::string bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"a length altered", "A.PDT 7 A6EA1331 3D96D609\r\nB.PFM 8 CBF43926 363F3785\r\n", 2,
         "書き換えられています"},
        {"a checksum altered", "A.PDT 7 A6EA1332 3D96D609\r\n", 1, "書き換えられています"},
        {"LF line ends", "A.PDT 7 A6EA1331 3D96D609\nB.PFM 9 CBF43926 363F3785\n", 1,
         "LF に変えられています"},
        {"one LF", "A.PDT 7 A6EA1331 3D96D609\r\nB.PFM 9 CBF43926 363F3785\n", 2,
         "LF に変えられています"},
        {"cut inside a line", sound.substr(0, sound.size() - 5), 2, "切れています"},
        {"no line check", "A.PDT 7 A6EA1331\r\n", 1, "ではありません"},
        {"no length", "A.PDT x A6EA1331 3D96D609\r\n", 1, "ではありません"},
        {"a checksum not hexadecimal", "A.PDT 7 A6EA133G 3D96D609\r\n", 1, "ではありません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = parse_report_record(c.bytes);
        ASSERT_TRUE(std::holds_alternative<PrintReadError>(r));
        const PrintReadError& e = std::get<PrintReadError>(r);
        EXPECT_EQ(e.file, kReportRecordFile);
        EXPECT_EQ(e.line, c.line);
        EXPECT_NE(e.reason.find(c.reason), std::string::npos) << e.reason;
    }
}

// A record taken from another run: most of the reports it lists that are in the folder differ
// from it. The record is named, not each report; one report damaged among sound ones is
// the report's fault, and reports whose line ends were turned into LF are held as recorded.
TEST(ReportRecord, ARecordOfAnotherRunIsNamedAsTheRecord) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kostra_other_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<std::string> names = {"A.PDT", "B.PFM", "C.PZK", "D.PFM"};
    for (const std::string& n : names) ASSERT_TRUE(save_report(dir / n, n + " of this run\r\n"));
    const std::string ours = read_file(dir / kReportRecordFile).value();
    EXPECT_TRUE(std::holds_alternative<ReportRecord>(read_report_record(dir)));
    // Another run of the same names.
    for (const std::string& n : names) ASSERT_TRUE(save_report(dir / n, n + " of another\r\n"));
    const std::string theirs = read_file(dir / kReportRecordFile).value().substr(ours.size());
    for (const std::string& n : names) ASSERT_TRUE(write_file(dir / n, n + " of this run\r\n"));
    struct Case {
        const char* what;
        std::string record;
        std::function<void()> damage;
        bool named;
    };
    const Case cases[] = {
        {"the record of another run", theirs, [] {}, true},
        {"one report altered", ours, [&] { write_file(dir / "B.PFM", "B.PFM altered\r\n"); },
         false},
        {"every report turned into LF", ours,
         [&] {
             for (const std::string& n : names) write_file(dir / n, n + " of this run\n");
         },
         false},
        {"reports deleted (each named as missing)", ours,
         [&] {
             for (const char* n : {"B.PFM", "C.PZK", "D.PFM"}) std::filesystem::remove(dir / n);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : names) ASSERT_TRUE(write_file(dir / n, n + " of this run\r\n"));
        ASSERT_TRUE(write_file(dir / kReportRecordFile, c.record));
        c.damage();
        const auto r = read_report_record(dir);
        EXPECT_EQ(std::holds_alternative<PrintReadError>(r), c.named);
        if (const auto* e = std::get_if<PrintReadError>(&r)) {
            EXPECT_EQ(e->file, kReportRecordFile);
            EXPECT_NE(e->reason.find("別の計算の記録です"), std::string::npos) << e->reason;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(PrintDataReader, TextFormsOfBothWriters) {
    struct Case {
        std::string bytes;
        std::string base;
        std::size_t lines;
        int declared;
    };
    const std::vector<Case> cases = {
        {text_form_content("FRNI_001.PFM", {"", to_cp932("《上部》 浮力は作用しない")}),
         "FRNI_001.PFM", 2, 2},
        // A check-list page stands for its base form; "63" is not its line count.
        {"QVX_CHEK.PFM\r\n63\r\nline 1\r\nline 2\r\nline 3\r\n", "QVX_CHEK.PFM", 3, 63},
    };
    for (const Case& c : cases) {
        const GeneratedForm g = ok(parse_generated_form("X.PFM", c.bytes));
        const TextForm& t = std::get<TextForm>(g.body);
        EXPECT_EQ(t.base, c.base);
        EXPECT_EQ(t.lines.size(), c.lines);
        EXPECT_EQ(t.declared, c.declared);
    }
}

TEST(PrintDataReader, DrawingRecordsAsWritten) {
    DrawingWriter w(to_cp932("JO_DTS1.PZK （土圧図）"), 46, 67, 1);
    w.straight_line(100, 300, 4000, 300, 1, 2);
    w.text(225, 5800, 150, 120, 90, 3, "kN/m\\U2");
    w.text(10, 20, 60, 60, 0, 2, "");
    w.circle(500, 600, 37, 1);
    w.rectangle(0, 5900, 3900, 0, 0, 3);
    w.text_record("K  325 6000  150  150   90 2", "X");
    w.dimension(400, 900, 400, 500, 40, 20, 2);
    const Drawing d = ok(parse_drawing("JO_DTS1.PZK", w.content()));
    EXPECT_EQ(d.name, "JO_DTS1.PZK （土圧図）");
    EXPECT_EQ(d.page[0], 46);
    EXPECT_EQ(d.page[1], 67);
    ASSERT_EQ(d.records.size(), 7u);
    const auto& l = std::get<DrawLine>(d.records[0]);
    EXPECT_EQ((std::vector<int>{l.x1, l.y1, l.x2, l.y2, l.style, l.width}),
              (std::vector<int>{100, 300, 4000, 300, 1, 2}));
    const auto& k = std::get<DrawText>(d.records[1]);
    EXPECT_EQ((std::vector<int>{k.char_width, k.char_height, k.angle}),
              (std::vector<int>{150, 120, 90}));
    EXPECT_EQ(k.text, "kN/m\\U2");
    EXPECT_EQ(std::get<DrawText>(d.records[2]).text, "") << "an empty text line is a text";
    EXPECT_EQ(std::get<DrawCircle>(d.records[3]).radius, 37);
    EXPECT_EQ(std::get<DrawRect>(d.records[4]).y1, 5900);
    EXPECT_EQ(std::get<DrawText>(d.records[5]).text, "X");
    const auto& y = std::get<DrawDimension>(d.records[6]);
    EXPECT_EQ((std::vector<int>{y.y2, y.arrow_length, y.arrow_width, y.width}),
              (std::vector<int>{500, 40, 20, 2}));
}

// The record "E" closes a drawing (the sketches of the form library end so); a generated
// drawing has none.
TEST(PrintDataReader, DrawingEndRecord) {
    const Drawing closed = ok(parse_drawing("S.PZK", "S.PZK\n40 29\nL 0 0 10 10 0 2\nE\n\n"));
    EXPECT_TRUE(closed.closed);
    EXPECT_EQ(closed.records.size(), 1u);
    const Drawing open = ok(parse_drawing("S.PZK", "S.PZK\n40 29\nK 0 0 10 10 0 2\nE\n"));
    EXPECT_FALSE(open.closed) << "the text of a K record is no end record";
    ASSERT_EQ(open.records.size(), 1u);
    EXPECT_EQ(std::get<DrawText>(open.records[0]).text, "E");
}

TEST(PrintDataReader, DamagedFilesNameFileLineAndReason) {
    enum Kind { Pdt, Pfm, Pzk };
    const std::string table_head = "T.PFM\r\n11,2,0,1\r\n4,4\r\n";
    std::string nine_rows = table_head;
    for (int r = 0; r < 9; ++r) nine_rows += "1,1\r\na,b\r\n1111,1111\r\n";
    struct Case {
        Kind kind;
        std::string bytes;
        int line;
        std::string reason;  // part of it
    };
    const std::vector<Case> cases = {
        {Pdt, "", 1, "空"},
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n00  \x82\r\n", 3, "CP932"},
        {Pdt, "T\r\n   6   1   2\r\n", 2, "日付"},
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n$Q  X\r\n", 3, "指示行"},
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n$R  x\r\n", 3, "$R"},
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n1 value\r\n", 3, "フィールド"},
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n00  " + std::string(1 << 20, 'x') + "\r\n", 3,
         "長すぎ"},
        // Every line of the writers ends with CR LF: a last line without it was cut, in its text
        // or between CR and LF.
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n$1  JY_KAT01.PFM\r\n04  251", 4, "途中で切れて"},
        {Pdt, "T\r\n   6   1   2   3   4   5  x\r\n04  2516.000\r", 3, "途中で切れて"},
        {Pdt, "T", 1, "途中で切れて"},
        {Pfm, table_head + "1,1\r\na,b\r\n1111,11", 6, "途中で切れて"},
        {Pfm, "T.PFM\r\n2\r\n\r\nno buoya", 4, "途中で切れて"},
        {Pzk, "D.PZK\r\n46  65\r\nL 1 2 3 4 0", 3, "途中で切れて"},
        {Pfm, nine_rows, 31, "11 行のうち 9 行"},
        {Pfm, "T.PFM\r\nx,y\r\n", 2, "行数,列数"},
        {Pfm, table_head + "1,5\r\na,b\r\n1111,1111\r\n", 4, "配置"},
        {Pfm, table_head + "1,1\r\na,b\r\n1111,11\r\n", 6, "枠"},
        {Pzk, "D.PZK\r\n46  65\r\nL 1 2\r\n", 3, "L"},
        {Pzk, "D.PZK\r\n46  65\r\nK 1 2 3 4 0 2\r\n", 3, "K"},
        {Pzk, "D.PZK\r\n46\r\n", 2, "用紙"},
        {Pzk, "D.PZK\r\n46  65\r\nZ 1 2\r\n", 3, "不明"},
        {Pzk, "D.PZK\r\n46  65\r\nE\r\nL 1 2 3 4 0 2\r\n", 4, "(E) の後"},
    };
    for (const Case& c : cases) {
        const PrintReadError* e = nullptr;
        const auto pdt = parse_print_data("F", c.bytes);
        const auto pfm = parse_generated_form("F", c.bytes);
        const auto pzk = parse_drawing("F", c.bytes);
        if (c.kind == Pdt) e = std::get_if<PrintReadError>(&pdt);
        if (c.kind == Pfm) e = std::get_if<PrintReadError>(&pfm);
        if (c.kind == Pzk) e = std::get_if<PrintReadError>(&pzk);
        ASSERT_NE(e, nullptr) << c.bytes.substr(0, 80);
        EXPECT_EQ(e->file, "F");
        EXPECT_EQ(e->line, c.line) << c.bytes.substr(0, 80);
        EXPECT_NE(e->reason.find(c.reason), std::string::npos) << e->reason;
    }
}

// A file that cannot be read is an error of the whole file, with the reason; a FIFO is refused
// without waiting for a writer.
TEST(PrintDataReader, UnreadableFileIsAnErrorOfTheWholeFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kostra_pdr_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_directory(dir / "DB001DIR.PDT");
    ASSERT_EQ(::mkfifo((dir / "DB002FIF.PDT").c_str(), 0644), 0);
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {"/nonexistent/DB000BLK.PDT", "ファイルがありません"},
        {dir / "DB001DIR.PDT", "フォルダです"},
        {dir / "DB002FIF.PDT", "通常のファイルではありません"},
    };
    for (const auto& c : cases) {
        const auto r = read_print_data(c.path);
        const auto* e = std::get_if<PrintReadError>(&r);
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(e->file, c.path.filename().string());
        EXPECT_EQ(e->line, 0);
        EXPECT_EQ(e->reason, c.reason);
    }
    std::filesystem::remove_all(dir);
}

TEST(PrintDataReader, EscapesAndCellWidths) {
    using S = TextShift;
    struct Case {
        std::string text;
        bool drawing;
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases = {
        {"W$SV$Z", false, {{"W", S::Normal}, {"V", S::Subscript}}},
        {"A(m$U2$Z/m)", false, {{"A(m", S::Normal}, {"2", S::Superscript}, {"/m)", S::Normal}}},
        {"1$Z", false, {{"1", S::Normal}}},
        {"$5", false, {{"$5", S::Normal}}},
        {"kN/m\\U2", true, {{"kN/m", S::Normal}, {"2", S::Superscript}}},
        {"a\\b", true, {{"a\\b", S::Normal}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.drawing ? split_drawing_escapes(c.text) : split_field_escapes(c.text), c.runs)
            << c.text;
    }
    EXPECT_EQ(cell_width("No"), 2);
    EXPECT_EQ(cell_width("ｹｰｿﾝ"), 4) << "half-width katakana take one cell";
    EXPECT_EQ(cell_width("計 ㎡"), 5);
}

// Any bytes: damaged copies of a valid file of each kind read as a file or an error, never a
// crash (the sanitizer build checks every access).
TEST(PrintDataReader, DamagedBytesNeverCrash) {
    const std::vector<std::string> seeds = {
        to_cp932("T\r\n  26  12  12  16  22   0  題\r\n$1  A.PFM  B.PZK\r\n$R  3\r\n00  "
                 "W$SV$Z\r\n$E\r\n"),
        to_cp932("T.PFM\r\n2,2,0,1\r\n4,4\r\n3,@\r\n計,@\r\n1111,@\r\n1,2\r\na,b\r\n"
                 "1010,1010\r\n1110,1110\r\n"),
        to_cp932("D.PZK\r\n46  65\r\nL 1 2 3 4 0 2\r\nK 1 2 3 4 90 2\r\nkN/m\\U2\r\nY 1 2 3 4 5 6 "
                 "2\r\nA 1 2 3 1\r\n"),
    };
    unsigned state = 12345;
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    int errors = 0;
    for (const std::string& seed : seeds) {
        for (int n = 0; n < 700; ++n) {
            std::string b = seed;
            for (int k = 0; k < 1 + n % 4; ++k) {
                const std::size_t at = next() % b.size();
                switch (next() % 3) {
                    case 0:
                        b[at] = static_cast<char>(next() % 256);
                        break;
                    case 1:
                        b.erase(at, 1 + next() % 8);
                        break;
                    default:
                        b.insert(at, 1, "\r\n,$@ 0K"[next() % 9]);
                        break;
                }
            }
            errors += std::holds_alternative<PrintReadError>(parse_print_data("F", b));
            errors += std::holds_alternative<PrintReadError>(parse_generated_form("F", b));
            errors += std::holds_alternative<PrintReadError>(parse_drawing("F", b));
        }
    }
    EXPECT_GT(errors, 0);
}

}  // namespace
}  // namespace kostra
