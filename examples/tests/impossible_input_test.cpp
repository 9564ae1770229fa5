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

// The wave pressure acts on the wall body's face, the uplift on its base (where it stands on
// what is beneath: the tangent-circle type's caisson, x 6 to 18, on its mound), the dynamic water
// pressure on its face under the water: an acting point elsewhere moved the uplift's moment
// about the toe by metres (an overturning of 2050 passed at an uplift 100 km off). The block
// type's body (caisson and crown concrete) spans x 5 to 17 and stands from -10 to 5; the wall
// type's from -10 to 5.5 in a H.W.L. of 1.6.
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
         "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 0.000000001 "
         "(壁体の底面の範囲 X 5～17 の外)",
         484,
         "波力: 揚圧力の作用位置 潮位 1 ケース 1 (0.000000001) は 壁体の底面の範囲 X 5 以上 17 "
         "以下 でなければなりません"},
        {"block_type", 0, 0, 22, 17, "", 0, ""},
        {"tangent_circle", 0, 0, 22, 100000,
         "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 100000.000 "
         "(壁体の底面の範囲 X 6～18 の外)",
         484,
         "波力: 揚圧力の作用位置 潮位 1 ケース 1 (100000) は 壁体の底面の範囲 X 6 以上 18 以下 "
         "でなければなりません"},
        // On the mound beside the caisson: the caisson's base is where the body stands on it.
        {"tangent_circle", 0, 0, 22, 4,
         "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 4.000 "
         "(壁体の底面の範囲 X 6～18 の外)",
         484,
         "波力: 揚圧力の作用位置 潮位 1 ケース 1 (4) は 壁体の底面の範囲 X 6 以上 18 以下 "
         "でなければなりません"},
        {"tangent_circle", 0, 0, 22, 6, "", 0, ""},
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

// A named external force acts on the blocks that carry it, of the wall body or of the improved
// body under it: its acting point on or inside one of them. The block type's body spans x 5 to 17
// and stands from -10 to 5: a vertical force at (2, 0) moved the sliding factor from 5.757
// to 5.816, a horizontal one 45 m above the crest the overturning from 2.636 to 1.914. Refused by
// 実行 with its two boxes, by the programs at the line of X; on the crest and on the face it acts.
TEST(ImpossibleInput, ANamedForceOffTheWallBodyIsRefused) {
    struct Case {
        const char* design;
        int group;
        double vertical, horizontal, x, y;
        std::string line;  // 実行's; empty: none
        int file_line;
        std::string reason;
    };
    const Case cases[] = {
        {"block_type", 0, 100, 0, 2, 0,
         "設計条件 外力: 波圧時 荷重 X座標 (m) 2.000、Y座標 (m) 0.000 "
         "(壁体と改良体のどのブロックの内側にも外形線上にもない)",
         96,
         "外力: 作用位置 X 波圧時 外力 1 (2)、Y (0) は 壁体か改良体のブロックの内側か外形線上の点 "
         "でなければなりません"},
        {"block_type", 1, 0, 100, 11, 50,
         "設計条件 外力: 地震時 荷重 X座標 (m) 11.000、Y座標 (m) 50.000 "
         "(壁体と改良体のどのブロックの内側にも外形線上にもない)",
         111,
         "外力: 作用位置 X 地震時 外力 1 (11)、Y (50) は "
         "壁体か改良体のブロックの内側か外形線上の点 "
         "でなければなりません"},
        {"block_type", 0, 100, 0, 11, 5, "", 0, ""},
        {"block_type", 1, 0, 100, 17, -4, "", 0, ""},
        // On the improved body's top beside the wall, and inside it.
        {"block_type", 0, 3500, 0, 0.5, -10, "", 0, ""},
        {"block_type", 1, 0, 100, 19, -15, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        auto d = build_example(c.design);
        d->ExternalForces[c.group][0] = {"荷重", c.vertical, c.horizontal, c.x, c.y};
        (c.group == 0 ? d->PageOption1 : d->PageOption2) = 1;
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

std::string off_body_line(const char* side, const char* x, const char* y) {
    return std::string("上部工: 上部工の検討点 ") + side + " Ｘ " + x + " Ｙ " + y +
           " (壁体のどのブロックの内側にも外形線上にもない)";
}

std::string off_body_reason(const char* x, const char* y) {
    return std::string("上部工: 検討点 X 潮位 1 ケース 1 (") + x + ")、Y (" + y +
           ") は 壁体のブロックの内側か外形線上の点 でなければなりません";
}

// The check point is where the wall body's load enters the ground below it: the shear band is
// located from it. It lies inside or on the outline of one of the body's blocks, to the
// thousandth; a point in the air inside the box around them is refused by 実行 with its boxes
// and by INWORK, which locates the bands, at its line before it computes. The block type's body
// is a caisson and its crown (x 5 to 17, -10 to 5); the tangent-circle type's a caisson
// (x 6 to 18) on a mound from x 3 at -10.875 to x 21, whose top at -9 spans x 5 to 19, so that
// its box holds air on both sides of the caisson. A check point of a case not studied is not
// bound up front, under either rule: under the |e| rule it is used only where q1 lands at the
// heel (ShearUnderTheEccentricityRule below).
TEST(ImpossibleInput, ACheckPointOffTheWallBodyIsRefused) {
    struct Case {
        const char* design;
        int crest_studied;  // 0: the wave crest of H.W.L. studied, 1: not
        int rule;           // NegEccentricRule
        double x, y;        // the harbour-side check point
        std::string line;   // 実行's; empty: none
        std::string reason;
    };
    const Case cases[] = {
        {"block_type", 0, 0, 0, 0, off_body_line("港内", "0.000", "0.000"),
         off_body_reason("0", "0")},
        {"block_type", 0, 0, 17.001, 0, off_body_line("港内", "17.001", "0.000"),
         off_body_reason("17.001", "0")},
        {"block_type", 0, 0, 17, 5.001, off_body_line("港内", "17.000", "5.001"),
         off_body_reason("17", "5.001")},
        {"block_type", 0, 0, 5, -10, "", ""},
        {"block_type", 0, 0, 11, 0, "", ""},  // inside the caisson
        {"block_type", 0, 1, 17, 4, "", ""},  // on the crown's face
        {"tangent_circle", 0, 1, 4, 0, off_body_line("港内", "4.000", "0.000"),
         off_body_reason("4", "0")},
        {"tangent_circle", 0, 1, 20, -9, off_body_line("港内", "20.000", "-9.000"),
         off_body_reason("20", "-9")},
        {"tangent_circle", 0, 1, 4, -9.9, off_body_line("港内", "4.000", "-9.900"),
         off_body_reason("4", "-9.9")},
        {"tangent_circle", 0, 1, 4, -9.9375, "", ""},  // on the mound's slope
        {"tangent_circle", 0, 1, 19, -9, "", ""},      // the mound's top corner
        {"block_type", 1, 1, 0, 0, "", ""},
        {"block_type", 1, 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.design << ", crest skip " << c.crest_studied << ", rule " << c.rule
                     << ", (" << c.x << ", " << c.y << ")");
        auto d = build_example(c.design);
        ASSERT_EQ(d->TideSkip[0], 0);
        ASSERT_EQ(d->CaseSkip[0][1], 0) << "the wave trough of H.W.L. studied";
        d->NegEccentricRule = c.rule;
        // As the page stores its harbour-side boxes: into cases 0 and 2 of every tide level,
        // the cases of those not studied with the crest.
        for (int t = 0; t < 4; ++t) {
            for (int k : {0, 2}) {
                d->BodyReactions[t][k][0] = c.x;
                d->BodyReactions[t][k][1] = c.y;
                if (c.crest_studied) d->CaseSkip[t][k] = 1;
            }
        }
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
        EXPECT_EQ(r.boxes, refusal(384, c.reason));
        EXPECT_EQ(read_file(dir / "CAL_ANZ.DAT"), judged) << "no verdict written";
    }
}

// A load acts on the blocks that carry it. The tangent-circle example with its caisson deleted
// keeps the crown block (3.5 to 5.5) and the mound (-10.875 to -9): the wave of 1032 kN/m at
// -2.6 (H.W.L. crest) acts on nothing between them though it lies between the base and the
// crest. 実行 names it with the spans where blocks stand; the programs refuse the pair at its
// line before any computes. Every wave of this example acts in the gap.
TEST(ImpossibleInput, ALoadInAGapBetweenBlocksIsRefused) {
    auto d = build_example("tangent_circle");
    ASSERT_EQ(d->Blocks[0].BlockType, kBlockRectangle);
    ASSERT_EQ(d->WaveForces[0][0][0], 1032);
    ASSERT_EQ(d->WaveForces[0][0][13], -2.6);
    d->Blocks[0].BlockType = -1;
    const auto lines = pages::FindImpossibleInput(*d);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "設計条件 外力 H.W.L 波圧時: 波浪 波圧合力(kN/m) 作用位置(m) 波山 -2.600 "
              "(壁体のブロックがある標高 -10.875～-9, 3.5～5.5 の外)");
    for (const std::string& l : lines)
        EXPECT_NE(l.find("(壁体のブロックがある"), std::string::npos) << l;
    testing::TempFolder dir;
    prepare_design_folder(*d, dir.path());
    if (HasFatalFailure()) return;
    expect_refused(dir,
                   refusal(483,
                           "波力: 作用位置 潮位 1 ケース 1 (-2.6) は 壁体のブロックがある標高 "
                           "-10.875 以上 -9 以下 または 3.5 以上 5.5 以下 でなければなりません"));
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
