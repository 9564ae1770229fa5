// Why the run refuses a sandy backfill layer without friction and a vertical seabed: LOADWORK
// would divide by zero (sin(φ - β - θ) of the failure wedge, cos β of the earth-pressure
// coefficients) for every design whose backfill is sandy. The front end's check names the value
// before anything runs, and the console programs' readers refuse the same pair by the same rule,
// naming the line, before any program computes.
#include <functional>

#include "chain_support.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;

std::string refusal(int line, const std::string& reason) {
    return "BOX ok error: 条件設定ファイル (VELQJKN.CAL) の " + std::to_string(line) +
           " 行目が正しくありません。\\n" + reason + "。\n";
}

// SEGWORK, the first program that computes, and LOADWORK, which would divide, both stop on
// reading, with the pair unchanged.
void expect_refused(const testing::TempFolder& dir, const std::string& box) {
    const std::string pair = *read_file(dir / "VELQJKN.CAL");
    for (auto* work : {segwork_main_work, loadwork_main_work}) {
        const auto r = testing::run_in(dir.path(), work, "y\ny\ny\ny\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes, box);
    }
    EXPECT_EQ(*read_file(dir / "VELQJKN.CAL"), pair);
    EXPECT_FALSE(fs::exists(dir / "CAL_ANS.DAT"));
}

TEST(ImpossibleInput, ASandyBackfillLayerWithoutFrictionIsRefused) {
    struct Case {
        const char* design;
        int side;
        std::string line;
        int file_line;  // φ of row 1 of the side
        std::string reason;
    };
    const Case cases[] = {
        {"block_type", 0,
         "土圧作用 背面土層: 土質 内部摩擦角 （度） 港外 層 1 0.00 (0 より大きく 90 未満 (度))",
         128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (0) は 0 より大きく 90 未満 (度) でなければなりま"
         "せん"},
        {"tangent_circle", 1,
         "土圧作用 背面土層: 土質 内部摩擦角 （度） 港内 層 1 0.00 (0 より大きく 90 未満 (度))",
         248,
         "土圧作用: 背面土層 港内 層 1 内部摩擦角 (0) は 0 より大きく 90 未満 (度) でなければなりま"
         "せん"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = build_example(c.design);
        ASSERT_EQ(d->SoilRows[c.side][0].Kind, 0) << "a sandy layer";
        d->SoilRows[c.side][0].FrictionAngle = 0;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        expect_refused(dir, refusal(c.file_line, c.reason));
    }
}

// A seabed slope of 90°: every earth-pressure coefficient divides by cos(ψ - β) = 0.
TEST(ImpossibleInput, AVerticalSeabedIsRefused) {
    struct Case {
        const char* design;
        std::array<double, 2> slopes;  // harbour side, sea side
        std::string line;
        int file_line;
        std::string reason;
    };
    const Case cases[] = {
        {"block_type",
         {90, 0},
         "海底面: 傾斜角（度） 港内側傾斜角 90.0 (-90 より大きく 90 未満 (度))",
         76,
         "海底面: 港内側傾斜角 (90) は -90 より大きく 90 未満 (度) でなければなりません"},
        {"tangent_circle",
         {0, -90},
         "海底面: 傾斜角（度） 港外側傾斜角 -90.0 (-90 より大きく 90 未満 (度))",
         77,
         "海底面: 港外側傾斜角 (-90) は -90 より大きく 90 未満 (度) でなければなりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = build_example(c.design);
        d->SeabedSlope = c.slopes;
        EXPECT_EQ(pages::FindImpossibleInput(*d), std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        expect_refused(dir, refusal(c.file_line, c.reason));
    }
}

// The wave pressure acts on the wall body's face, the uplift on its base, the dynamic water
// pressure on its face under the water: an acting point elsewhere moved the uplift's moment
// about the toe by metres (an overturning of 2050 passed at an uplift 100 km off). The block
// type's body (caisson and crown concrete) spans x 5 to 17 and stands from -10 to 5; the wall
// type's from -10 to 5.5 in a H.W.L. of 1.6; the tangent-circle type's with its mound x 3 to 21.
// Each value is refused by 実行 with its box and the span, and by the programs at its line; the
// edges pass.
TEST(ImpossibleInput, AnActingPointOffTheWallBodyIsRefused) {
    struct Case {
        const char* design;
        int tide, load_case, slot;  // the wave-force slot set
        double value;
        std::string line;  // 実行's; empty: none
        int file_line;
        std::string reason;
    };
    const Case cases[] = {
        {"block_type", 0, 0, 22, 30.346,
         "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 30.346 "
         "(壁体の底面の範囲 X 5～17 の外)",
         484,
         "波力: 揚圧力の作用位置 潮位 1 ケース 1 (30.346) は 壁体の底面の範囲 X 5 以上 17 以下 "
         "でなければなりません"},
        {"block_type", 1, 0, 22, 4.999,
         "設計条件 外力 L.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 4.999 "
         "(壁体の底面の範囲 X 5～17 の外)",
         512,
         "波力: 揚圧力の作用位置 潮位 2 ケース 1 (4.999) は 壁体の底面の範囲 X 5 以上 17 以下 "
         "でなければなりません"},
        {"block_type", 0, 0, 22, 1e-9,
         "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 0.000 "
         "(壁体の底面の範囲 X 5～17 の外)",
         484,
         "波力: 揚圧力の作用位置 潮位 1 ケース 1 (0.000000001) は 壁体の底面の範囲 X 5 以上 17 "
         "以下 でなければなりません"},
        {"block_type", 0, 0, 22, 17, "", 0, ""},
        {"tangent_circle", 0, 0, 22, 100000,
         "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 100000.000 "
         "(壁体の底面の範囲 X 3～21 の外)",
         484,
         "波力: 揚圧力の作用位置 潮位 1 ケース 1 (100000) は 壁体の底面の範囲 X 3 以上 21 以下 "
         "でなければなりません"},
        {"block_type", 0, 0, 13, 5.001,
         "設計条件 外力 H.W.L 波圧時: 波浪 波圧合力(kN/m) 作用位置(m) 波山 5.001 "
         "(壁体の底面から天端までの標高 -10～5 の外)",
         483,
         "波力: 作用位置 潮位 1 ケース 1 (5.001) は 壁体の底面から天端までの標高 -10 以上 5 以下 "
         "でなければなりません"},
        {"block_type", 0, 0, 13, 5, "", 0, ""},
        {"wall_type", 0, 2, 23, 1.601,
         "設計条件 外力 H.W.L 地震時: 動水圧 作用位置(m) 港外 1.601 "
         "(壁体の底面から水位までの標高 -10～1.6 の外)",
         499,
         "地震時: 動水圧の作用位置 潮位 1 ケース 3 (1.601) は 壁体の底面から水位までの標高 -10 "
         "以上 1.6 以下 でなければなりません"},
        {"wall_type", 0, 2, 23, -10.001,
         "設計条件 外力 H.W.L 地震時: 動水圧 作用位置(m) 港外 -10.001 "
         "(壁体の底面から水位までの標高 -10～1.6 の外)",
         499,
         "地震時: 動水圧の作用位置 潮位 1 ケース 3 (-10.001) は 壁体の底面から水位までの標高 -10 "
         "以上 1.6 以下 でなければなりません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.design) + " " + std::to_string(c.value));
        auto d = build_example(c.design);
        d->WaveForces[c.tide][c.load_case][c.slot] = c.value;
        const auto lines = pages::FindImpossibleInput(*d);
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            continue;
        }
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        expect_refused(dir, refusal(c.file_line, c.reason));
    }
}

// The check point is where the wall body's load enters the ground below it: the shear band is
// located from it. Off the body's span (x 5 to 17 of the block type) or height (-10 to 5) it is
// refused by 実行 with its box and the span, and by INWORK, which locates the bands, at its line
// before it computes; the edges pass. A case's check point at (0, 0) located a band 5 m outside
// the body. Under the |e| rule the heel band of a studied case is located from the opposite
// case's check point, which is bound too though that case is not studied; under the signed rule
// it is not used.
TEST(ImpossibleInput, ACheckPointOffTheWallBodyIsRefused) {
    struct Case {
        int crest_studied;  // 0: the wave crest of H.W.L. studied, 1: not
        int rule;           // NegEccentricRule
        double x, y;        // the wave crest's check point at H.W.L.
        std::string line;   // 実行's; empty: none
        int file_line;
        std::string reason;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "上部工: 上部工の検討点 港内 Ｘ 0.000 (壁体の範囲 X 5～17 の外)", 384,
         "上部工: 検討点 X 潮位 1 ケース 1 (0) は 壁体の範囲 X 5 以上 17 以下 "
         "でなければなりません"},
        {0, 0, 17.001, 0, "上部工: 上部工の検討点 港内 Ｘ 17.001 (壁体の範囲 X 5～17 の外)", 384,
         "上部工: 検討点 X 潮位 1 ケース 1 (17.001) は 壁体の範囲 X 5 以上 17 以下 でなければなり"
         "ません"},
        {0, 0, 17, 5.001,
         "上部工: 上部工の検討点 港内 Ｙ 5.001 (壁体の底面から天端までの標高 -10～5 の外)", 385,
         "上部工: 検討点 Y 潮位 1 ケース 1 (5.001) は 壁体の底面から天端までの標高 -10 以上 5 以下 "
         "でなければなりません"},
        {0, 0, 5, -10, "", 0, ""},
        {1, 1, 0, 0, "上部工: 上部工の検討点 港内 Ｘ 0.000 (壁体の範囲 X 5～17 の外)", 384,
         "上部工: 検討点 X 潮位 1 ケース 1 (0) は 壁体の範囲 X 5 以上 17 以下 "
         "でなければなりません"},
        {1, 0, 0, 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "crest skip " << c.crest_studied << ", rule " << c.rule
                                          << ", (" << c.x << ", " << c.y << ")");
        auto d = build_example("block_type");
        ASSERT_EQ(d->TideSkip[0], 0);
        ASSERT_EQ(d->CaseSkip[0][1], 0) << "the wave trough of H.W.L. studied";
        d->CaseSkip[0][0] = c.crest_studied;
        d->NegEccentricRule = c.rule;
        d->BodyReactions[0][0][0] = c.x;
        d->BodyReactions[0][0][1] = c.y;
        const auto lines = pages::FindImpossibleInput(*d);
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            continue;
        }
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        for (auto* work : {segwork_main_work, loadwork_main_work, outwork_main_work}) {
            ASSERT_EQ(testing::run_in(dir.path(), work, "y\ny\ny\ny\n").exit_code, 0);
        }
        const auto judged = read_file(dir / "CAL_ANZ.DAT");
        const auto r = testing::run_in(dir.path(), inwork_main_work, "y\ny\ny\ny\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes, refusal(c.file_line, c.reason));
        EXPECT_EQ(read_file(dir / "CAL_ANZ.DAT"), judged) << "no verdict written";
    }
}

// Loads that act on no body earn no verdict: with every block of the wall body deleted, an
// uplift acting outside the whole section and a wave above the remaining crest were accepted and
// every check passed. 実行 refuses the design naming the 上部工 page, INWORK (whose verdicts close
// the chain) at the block file before it judges anything.
TEST(ImpossibleInput, ADesignWithoutAWallBodyIsRefused) {
    for (const char* design : {"block_type", "wall_type", "tangent_circle"}) {
        SCOPED_TRACE(design);
        auto d = build_example(design);
        for (auto& b : d->Blocks) {
            if (is_used_block(b.BlockType) && !is_improved_layer(b.BlockType)) b.BlockType = -1;
        }
        const auto lines = pages::FindImpossibleInput(*d);
        EXPECT_EQ(lines, std::vector<std::string>{"上部工: 壁体のブロックがありません"});
        testing::TempFolder dir;
        prepare_design_folder(*d, dir.path());
        if (HasFatalFailure()) return;
        for (auto* work : {segwork_main_work, loadwork_main_work, outwork_main_work}) {
            ASSERT_EQ(testing::run_in(dir.path(), work, "y\ny\ny\ny\n").exit_code, 0);
        }
        const auto judged = read_file(dir / "CAL_ANZ.DAT");
        const auto r = testing::run_in(dir.path(), inwork_main_work, "y\ny\ny\ny\n");
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(r.boxes,
                  "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の 3 行目が正しくありません。"
                  "\\n上部工: 壁体のブロックがありません（荷重を受ける壁体がない）。\n");
        EXPECT_EQ(read_file(dir / "CAL_ANZ.DAT"), judged) << "no verdict written";
    }
}

}  // namespace
}  // namespace kostra::example_chain
