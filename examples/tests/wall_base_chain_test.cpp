// The uplift and the wave's vertical component act on the wall body's underside, strip by strip:
// a shear key under a caisson or a caisson's lower step widens it, a mound's outreach does not.
// 実行's check and the programs' readers take the same base, so a design 実行 lets through runs
// to the end and one it refuses the programs refuse at its line.
#include <memory>

#include "chain_support.h"
#include "frontend/geometry/wall_blocks.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::example_chain {
namespace {

using design::DesignData;

// The wave-force slots of the crest case: the uplift's position, the vertical component and its
// position.
constexpr int kUpliftX = 22;
constexpr int kVertical = 26;
constexpr int kVerticalX = 27;

// A concrete block placed into the first free slot, as the rectangle dialog stores a new one.
void add_block(DesignData& d, const char* name, double x, double y, double width, double height) {
    int slot = 0;
    while (d.Blocks[slot].BlockType != kBlockEmpty) ++slot;
    geometry::StoreRectangleBlock(d, slot, {name, 22.6, 22.6, 12.5, width, height, x, y}, true);
    d.UsedBlockCount = static_cast<design::Int>(design::used_block_count(d));
}

std::string refusal(int line, const std::string& reason) {
    return "BOX ok error: 条件設定ファイル (VELQJKN.CAL) の " + std::to_string(line) +
           " 行目が正しくありません。\\n" + reason + "。\n";
}

// Accepted by 実行 and run through the chain; or refused by 実行 with `line` and by SEGWORK at
// `file_line` with `reason`.
void expect_run(const DesignData& d, const std::string& line = "", int file_line = 0,
                const std::string& reason = "") {
    const auto lines = pages::FindImpossibleInput(d);
    testing::TempFolder dir;
    prepare_design_folder(d, dir.path());
    if (line.empty()) {
        EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        run_chain(dir.path());
        return;
    }
    EXPECT_EQ(lines, std::vector<std::string>{line});
    const auto r = testing::run_in(dir.path(), segwork_main_work, "y\ny\ny\ny\n");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes, refusal(file_line, reason));
}

// A key 1 m wide and 0.5 m deep under each example's caisson (x 12 to 13): the example's own
// uplift beside it (x 9, or 10) acts on the caisson's bottom; the uplift on the key acts too.
TEST(WallBaseChain, AShearKeyUnderTheCaissonKeepsTheCaissonsUplift) {
    const struct Case {
        const char* design;
        double bottom;  // of the caisson
        double uplift;  // the example's uplift at H.W.L., wave crest
    } cases[] = {{"block_type", -10, 9}, {"wall_type", -10, 9}, {"tangent_circle", -9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        auto d = build_example(c.design);
        add_block(*d, "せん断キー", 12, c.bottom - 0.5, 1, 0.5);
        ASSERT_EQ(d->WaveForces[0][0][kUpliftX], c.uplift);
        expect_run(*d);
        if (HasFatalFailure()) return;
        d->WaveForces[0][0][kUpliftX] = 12.5;
        EXPECT_TRUE(pages::FindImpossibleInput(*d).empty());
    }
}

// The tangent-circle type's mound (x 3 to 21) reaches out beyond its caisson (x 6 to 18): with a
// key under the caisson an uplift on the mound beside it is refused as before.
TEST(WallBaseChain, AnUpliftOnTheMoundsOutreachIsRefused) {
    auto d = build_example("tangent_circle");
    add_block(*d, "せん断キー", 12, -9.5, 1, 0.5);
    d->WaveForces[0][0][kUpliftX] = 4;
    expect_run(*d,
               "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 4.000 "
               "(壁体の底面の範囲 X 6～18 の外)",
               484,
               "波力: 揚圧力の作用位置 潮位 1 ケース 1 (4) は 壁体の底面の範囲 X 6 以上 18 以下 "
               "でなければなりません");
}

// The block type's caisson stepped: a lower step x 5 to 17, 1.5 m high, under the caisson
// x 6 to 16 and its crown. The uplift at 16.6 and the wave's vertical component at 5.5 act on
// the step's bottom; 0.4 mm past the step's end is on it, a millimetre past is not.
TEST(WallBaseChain, ASteppedCaissonTakesItsUpliftOnItsLowerStep) {
    auto d = build_example("block_type");
    geometry::StoreRectangleBlock(*d, 0, {"ケーソン", 20.0, 18.0, 10.0, 10, 11.5, 6, -8.5}, false);
    geometry::StoreRectangleBlock(*d, 1, {"上部コンクリート", 22.6, 22.6, 12.5, 10, 2, 6, 3},
                                  false);
    add_block(*d, "ケーソン下段", 5, -10, 12, 1.5);
    d->WaveForces[0][0][kUpliftX] = 16.6;
    d->WaveForces[0][0][kVertical] = 50;
    d->WaveForces[0][0][kVerticalX] = 5.5;
    expect_run(*d);
    if (HasFatalFailure()) return;
    d->WaveForces[0][0][kUpliftX] = 17.0004;
    EXPECT_TRUE(pages::FindImpossibleInput(*d).empty());
    d->WaveForces[0][0][kUpliftX] = 17.001;
    expect_run(*d,
               "設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 作用位置(m) 波山 17.001 "
               "(壁体の底面の範囲 X 5～17 の外)",
               484,
               "波力: 揚圧力の作用位置 潮位 1 ケース 1 (17.001) は 壁体の底面の範囲 X 5 以上 17 "
               "以下 でなければなりません");
}

}  // namespace
}  // namespace kostra::example_chain
