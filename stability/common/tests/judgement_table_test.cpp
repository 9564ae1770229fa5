#include "stability/common/judgement_table.h"

#include <gtest/gtest.h>

#include "common/text_file.h"
#include "workcommon/test_support.h"

namespace kostra {
namespace {

TEST(JudgementTable, WritesSixteenBlocksOfEightLines) {
    JudgementTable t;
    t.computed[0][0] = {1.949, 3.407, 194.005, 185.005, 29.549, 0, 2.7, -10, -12, 0};
    t.required[0][0] = {1.2, 1.2, 598.0, 800.0, 150.0, 1.2, 0};
    t.out_flag[0][0] = {0, 0, 0, 0, 0, 0, 0, 0};
    t.computed[3][3][0] = -1.5;
    t.out_flag[3][3][0] = 1;
    std::string text = judgement_text(t);
    auto lines = split_lines(text);
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[0], "1.949000,1.200000,0");
    EXPECT_EQ(lines[2], "194.005000,598.000000,0");
    EXPECT_EQ(lines[5], "0.000000,150.000000,0");  // line 6 repeats the allowable shear stress
    EXPECT_EQ(lines[6], "2.700000,-10.000000,-12.000000,1.200000,0");
    EXPECT_EQ(lines[8], "0.000000,0.000000,0");  // next pair, not studied
    EXPECT_EQ(lines[14], "0.000000,0.000000,0.000000,0.000000,0");
    EXPECT_EQ(lines[120], "-1.500000,0.000000,1");
    EXPECT_NE(text.find("\r\n"), std::string::npos);
}

TEST(JudgementTable, RoundTripCutsToSixDecimals) {
    JudgementTable t;
    t.computed[1][2][kItemSliding] = 1.23456789;
    t.required[1][2][4] = 150;
    t.computed[1][2][kItemPullOut] = 9999.999;
    JudgementTable back;
    std::string error;
    ASSERT_TRUE(parse_judgement_text(judgement_text(t), back, error)) << error;
    EXPECT_EQ(back.computed[1][2][kItemSliding], 1.234568);
    EXPECT_EQ(back.required[1][2][4], 150.0);
    EXPECT_EQ(back.computed[1][2][kItemPullOut], 9999.999);
}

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
            text +=
                (static_cast<int>(k) + 1 == c.bad_line ? std::string(c.text) : lines[k]) + "\r\n";
        }
        ASSERT_TRUE(write_file(dir / "CAL_ANZ.DAT", text));
        auto r = testing::run_in(dir.path(), [](WorkContext& ctx) {
            JudgementTable table;
            read_judgement_file(ctx, table);
        });
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes.rfind(std::string("BOX ok error: ") + c.expect, 0), 0u) << r.boxes;
    }
    testing::TempFolder empty;
    auto missing = testing::run_in(empty.path(), [](WorkContext& ctx) {
        JudgementTable table;
        read_judgement_file(ctx, table);
    });
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_EQ(missing.boxes, "BOX ok error: 判定結果ファイル (CAL_ANZ.DAT) が見つかりません。\n");
}

}  // namespace
}  // namespace kostra
