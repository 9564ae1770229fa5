// The whole CONDSHT run on the example designs: the block-type example's files byte for byte,
// every example without an infinite or undefined number, and the stops with their "error" box.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "condsht_fixture.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra::condsht_test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KOSTRA_SOURCE_DIR;

// The example's project pair as the calculation input, with the installation's custom data.
void prepare(const fs::path& dir, const std::string& example) {
    fs::copy_file(kSource / "examples" / (example + ".KQD"), dir / "VELQJKN.CAL");
    fs::copy_file(kSource / "examples" / (example + ".KVD"), dir / "VELQBLK.CAL");
    fs::copy_file(kSource / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
}

// Replaces line n (from 1) of a text file of the folder.
void replace_line(const fs::path& file, int n, const std::string& text) {
    auto lines = read_lines(file).value();
    lines.at(n - 1) = text;
    TextWriter out;
    for (const auto& l : lines) out.line(l);
    ASSERT_TRUE(out.save(file));
}

const char* const kOutputs[] = {"QVX_CHEK.TMP", "QVX_CHE1.PFM", "QVX_CHE2.PFM", "QVX_CHE3.PFM",
                                "DB0000CK.PDT"};

// The block-type example (HWL 1.5, LWL 0, HHWL 2.5, any level 1.0; H.W.L. and L.W.L. with all
// four load cases), by hand:
// - 128 lines: basic conditions 26 (blank, title, name, shape, head, 3 stresses, 4 safety
//   factors, water, cohesion level, clay formula, at-rest mark, 4 tide levels, 2 heads, 4 rows),
//   seismic 13, external forces 9, two tide levels of a wave block (8) and a seismic block (6)
//   28, superstructure 5, improved body 5, seabed 5 (with the sign convention), sandy bearing
//   layer 13, two sides of two soil rows 10, custom data 14; pages of 60, 60 and 8.
// - The seabed sloping differently on the two sides (lines 76 harbour side 5°, 77 sea side
//   -8°): each slope under its own side's head.
// - Dynamic water pressure (Westergaard) 7/12 k γw H² with k 0.15, γw 10.1: H.W.L. H = 1.5 + 10 =
//   11.5 gives 116.876, entered as 116.9, acting 0.4 H = 4.6 below the water, at -3.1; L.W.L.
//   H = 10 gives 88.375, entered 88.4, at -4.0. Both stand in slots [9] and [20] of the seismic
//   records, the wave resultant [0] there is 0.
// - The uplift of the wave crest 420 (slot [8]), of the trough 0; spread angles stored 0: 30.
// - The first block: the caisson, 12 x 13 at (5, -10), γsat 20, γt 18, γ' 10.
// - The header: the fixed clock 2006-01-02 03:04:05 and the title of line 2.
TEST(CondshtRun, BlockTypeExample) {
    Folder f;
    prepare(f.dir.path(), "block_type");
    replace_line(f.dir / "VELQJKN.CAL", 76, "5");
    replace_line(f.dir / "VELQJKN.CAL", 77, "-8");
    const auto r = testing::run_in(f.dir.path(), condsht_main_work);
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    EXPECT_EQ(r.boxes, "");

    const auto list = f.lines("QVX_CHEK.TMP");
    ASSERT_EQ(list.size(), 128u);
    const std::vector<std::string> seabed = {
        "海底面",
        "                                港内       港外",
        "    傾斜角：                     5.000    -8.000",
        "    （傾斜角は港内側へ向かって上りを正：港内側は構造物から離れるほど高く、港外側は低い）",
    };
    const auto at = std::find(list.begin(), list.end(), "海底面");
    ASSERT_NE(at, list.end());
    EXPECT_EQ(std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(4, list.end() - at)),
              seabed);
    for (const char* line : {
             "    業務名称：KOSTRA港 東防波堤 ブロック式改良",
             "    許容圧縮応力度：           600.000   900.000",
             "    ＨＨＷＬの検討：           □   □   □   □ ",
             "        揚圧合力：             420.000               0.000",
             "        分散角：                30.000              30.000",
             "        動水圧合力：           116.900     0.000   116.900",
             "        動水圧合力：            88.400     0.000    88.400",
             "        作用位置：              -3.100     0.000    -3.100",
             "    1： -10.000 -15.000  砂質土   30.00     0.000     0.000    18.000     9.000",
         }) {
        EXPECT_NE(std::find(list.begin(), list.end(), line), list.end()) << line;
    }
    const std::size_t page_lines[] = {60, 60, 8};
    std::vector<std::string> pages;
    for (int n = 1; n <= 3; ++n) {
        auto page = f.lines(format("QVX_CHE%d.PFM", n));
        ASSERT_EQ(page.size(), page_lines[n - 1] + 2) << n;
        pages.insert(pages.end(), page.begin() + 2, page.end());
    }
    EXPECT_EQ(pages, list);
    EXPECT_FALSE(f.exists("QVX_CHE4.PFM"));

    const auto pdt = f.lines("DB0000CK.PDT");
    const std::vector<std::string> head = {
        "入力条件チェックリスト",
        "   6   1   2   3   4   5        ブロック式改良 標準断面",
        "$0  QVX_CHE1.PFM",
        "$0  QVX_CHE2.PFM",
        "$0  QVX_CHE3.PFM",
        "$1  QVX_BKK.PFM",
        "00  Aブロック",
        "01  《ケーソン》",
        "02    12.000",
        "03    13.000",
        "04   20.000",
        "05   18.000",
        "06   10.000",
        "07     5.000",
        "08   -10.000",
        "$R   5",
        "$0  QVX_BKK.PFM",
    };
    ASSERT_GT(pdt.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(pdt.begin(), pdt.begin() + head.size()), head);
    EXPECT_EQ(pdt.back(), "$E");

    // The whole set byte for byte; KOSTRA_WRITE_GOLDEN writes it anew.
    const fs::path golden = kSource / "reports/condsht/tests/golden";
    for (const char* name : kOutputs) {
        SCOPED_TRACE(name);
        if (std::getenv("KOSTRA_WRITE_GOLDEN")) write_file(golden / name, f.raw(name));
        const auto expected = read_file(golden / name);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(f.raw(name), *expected);
    }
}

// A printf of an infinite or undefined value shows as a word inf or nan.
bool holds_inf_or_nan(const std::string& text) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    for (const char* word : {"inf", "nan", "INF", "NAN"}) {
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            if ((at == 0 || !letter(text[at - 1])) &&
                (at + 3 >= text.size() || !letter(text[at + 3]))) {
                return true;
            }
        }
    }
    return false;
}

class CondshtExample : public ::testing::TestWithParam<std::string> {};

TEST_P(CondshtExample, WritesTheListAndItsPages) {
    Folder f;
    prepare(f.dir.path(), GetParam());
    const auto r = testing::run_in(f.dir.path(), condsht_main_work);
    ASSERT_EQ(r.exit_code, 0) << r.boxes;
    for (const char* name : {"QVX_CHEK.TMP", "QVX_CHE1.PFM", "DB0000CK.PDT"}) {
        ASSERT_TRUE(f.exists(name)) << name;
        EXPECT_FALSE(holds_inf_or_nan(cp932_to_utf8(f.raw(name)))) << name;
    }
    EXPECT_EQ(f.lines("DB0000CK.PDT").back(), "$E");
}

INSTANTIATE_TEST_SUITE_P(Examples, CondshtExample,
                         ::testing::Values("block_type", "wall_type", "tangent_circle"));

// A project name of 57 double-byte characters makes a line of 128 bytes: it stays one line of
// page 1, and every page still ends with its line end.
TEST(CondshtRun, LongLinesStayWholeOnTheirPage) {
    Folder f;
    prepare(f.dir.path(), "block_type");
    std::string name;
    for (int i = 0; i < 57; ++i) name += to_cp932("港");
    replace_line(f.dir / "VELQJKN.CAL", 5, name);
    ASSERT_EQ(testing::run_in(f.dir.path(), condsht_main_work).exit_code, 0);
    const auto list = split_lines(f.raw("QVX_CHEK.TMP"));
    ASSERT_EQ(list[2].size(), 128u);
    const std::string page1 = f.raw("QVX_CHE1.PFM");
    const auto lines = split_lines(page1);
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(page1.substr(page1.size() - 2), "\r\n");
    EXPECT_EQ(lines[4], list[2]);
    EXPECT_EQ(lines[61], list[59]);
    EXPECT_EQ(split_lines(f.raw("QVX_CHE3.PFM")).size(), 10u);
}

// A design without blocks: the text pages, then the end of the document.
TEST(CondshtRun, NoBlockGivesTextPagesOnly) {
    Folder f;
    prepare(f.dir.path(), "block_type");
    read_block_file(f.ctx);
    for (auto& b : f.ctx.blocks.InputBlocks) b.BlockType = -1;
    ASSERT_TRUE(write_file(f.dir / "VELQBLK.CAL", block_file_text(f.ctx.blocks)));
    ASSERT_EQ(testing::run_in(f.dir.path(), condsht_main_work).exit_code, 0);
    const auto pdt = f.lines("DB0000CK.PDT");
    EXPECT_EQ(std::vector<std::string>(pdt.begin() + 2, pdt.end()),
              (std::vector<std::string>{"$0  QVX_CHE1.PFM", "$0  QVX_CHE2.PFM", "$0  QVX_CHE3.PFM",
                                        "$E"}));
}

struct Stop {
    const char* what;
    const char* in_the_way;  // a folder where the file should go, or nothing
    MainWork work;
    const char* box;                   // the box line
    std::vector<const char*> written;  // what is written before the stop
    const char* unread = nullptr;      // a missing file whose path and reason end the box
};

// A file that cannot be written or read stops the run with the "error" box naming it (exit 1);
// a missing input stops it in the reader before anything is written.
TEST(CondshtRun, StopsWithTheFileNamed) {
    const MainWork pages_only = [](WorkContext& ctx) { write_check_list_pages(ctx); };
    const Stop stops[] = {
        {"check list",
         "QVX_CHEK.TMP",
         condsht_main_work,
         "BOX ok error: QVX_CHEK.TMP を作成できません。\\n",
         {}},
        {"second page",
         "QVX_CHE2.PFM",
         condsht_main_work,
         "BOX ok error: QVX_CHE2.PFM を作成できません。\\n",
         {"QVX_CHEK.TMP", "QVX_CHE1.PFM"}},
        {"print data",
         "DB0000CK.PDT",
         condsht_main_work,
         "BOX ok error: DB0000CK.PDT を作成できません。\\n",
         {"QVX_CHEK.TMP", "QVX_CHE1.PFM", "QVX_CHE2.PFM", "QVX_CHE3.PFM"}},
        {"no check list to read",
         nullptr,
         pages_only,
         "BOX ok error: QVX_CHEK.TMP を読み込めません。\\n",
         {},
         "QVX_CHEK.TMP"},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.what);
        Folder f;
        prepare(f.dir.path(), "block_type");
        if (s.in_the_way) fs::create_directory(f.dir / s.in_the_way);
        const auto r = testing::run_in(f.dir.path(), s.work);
        EXPECT_EQ(r.exit_code, 1);
        // A file in the way is a folder: its path and the reason follow the message.
        EXPECT_EQ(r.boxes, s.unread
                               ? s.box + (f.dir / s.unread).string() + ": ファイルがありません\n"
                               : s.box + (f.dir / s.in_the_way).lexically_normal().string() +
                                     ": フォルダです\n");
        for (const char* name : kOutputs) {
            const bool expected =
                std::find_if(s.written.begin(), s.written.end(), [&](const char* w) {
                    return std::string(w) == name;
                }) != s.written.end();
            EXPECT_EQ(fs::is_regular_file(f.dir / name), expected) << name;
        }
    }
    Folder f;
    prepare(f.dir.path(), "block_type");
    fs::remove(f.dir / "VELQBLK.CAL");
    const auto r = testing::run_in(f.dir.path(), condsht_main_work);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.boxes.find("BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) が見つかりません。"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(f.dir / "QVX_CHEK.TMP"));
}

// The program its main.cpp builds names itself in the record of where a run stopped.
TEST(CondshtProgram, NamesItselfAsTheChainListsIt) {
    kostra::testing::expect_program_names_itself("condsht");
}

}  // namespace
}  // namespace kostra::condsht_test
