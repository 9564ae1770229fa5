/*
 * Tests that read_judgement_file stops the run with exit code 1 and an error box when CAL_ANZ.DAT
 * is too short, empty or malformed, naming the first line it cannot use. A missing file also stops
 * the run, and its box names the path. Each case starts from the text judgement_text writes for a
 * default table, keeping its first lines and replacing one of them.
 */
#include "stability/common/judgement_table.h"

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

TEST(JudgementTable, ShortOrMalformedFileStops) {
    JudgementTable t;
    auto lines = split_lines(judgement_text(t));
    struct Case {
        std::size_t keep;
        int bad_line;  // 0: none
        const char* text;
        const char* expect;
    } cases[] = {
        {127, 0, "", "判定結果ファイル (CAL_ANZ.DAT) の 128 行目"},
        {0, 0, "", "判定結果ファイル (CAL_ANZ.DAT) の 1 行目"},
        {128, 7, "1.0,2.0,0", "判定結果ファイル (CAL_ANZ.DAT) の 7 行目"},
        {128, 3, "abc,1.0,0", "判定結果ファイル (CAL_ANZ.DAT) の 3 行目"},
    };
    for (const auto& c : cases) {
        testing::TempFolder dir;
        std::string text;
        for (std::size_t k = 0; k < c.keep; ++k) {
            // Line k + 1, counted from 1, takes the case's text instead of the good line. Every
            // line ends in CRLF.
            text +=
                (static_cast<int>(k) + 1 == c.bad_line ? std::string(c.text) : lines[k]) + "\r\n";
        }
        ASSERT_TRUE(write_file(dir / "CAL_ANZ.DAT", text));
        auto r = testing::run_in(dir.path(), [](WorkContext& ctx) {
            JudgementTable table;
            read_judgement_file(ctx, table);
        });
        EXPECT_EQ(r.exit_code, 1);
        // rfind at position 0 checks that the boxes begin with the expected message.
        EXPECT_EQ(r.boxes.rfind(std::string("BOX ok error: ") + c.expect, 0), 0u) << r.boxes;
    }
    testing::TempFolder empty;
    auto missing = testing::run_in(empty.path(), [](WorkContext& ctx) {
        JudgementTable table;
        read_judgement_file(ctx, table);
    });
    EXPECT_EQ(missing.exit_code, 1);
    // The box joins the message and the path with a literal backslash-n, then gives the reason the
    // file could not be read.
    EXPECT_EQ(missing.boxes, "BOX ok error: 判定結果ファイル (CAL_ANZ.DAT) が見つかりません。\\n" +
                                 (empty / "CAL_ANZ.DAT").string() + ": ファイルがありません\n");
}

}  // namespace
}  // namespace kostra
