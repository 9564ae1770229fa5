// The block records the front end carries from a file but has no dialog for: caissons (type 2),
// open-cell bodies (3), four-corner blocks (4), point lists (5) and point-group blocks (8). A
// value no such block can have is refused before a run; written into the calculation pair all
// the same, the console programs refuse it on reading, naming the line, the field and the value.
#include <functional>
#include <memory>

#include "chain_support.h"
#include "common/field_domains.h"
#include "examples/example_designs.h"
#include "frontend/data/block_file.h"
#include "frontend/data/condition_file.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::example_chain {
namespace {

namespace fs = std::filesystem;
using design::DesignData;

// The block-type example with a sound block of every carried type in its first empty slots
// (a caisson of 2 x 2 cells with two fill layers, an open-cell body, a four-corner block of
// 2 x 2 x 1 m weighing 80 kN, a point list and a block of a 2 x 2 x 1 m group).
std::unique_ptr<DesignData> design_with_carried_blocks() {
    const auto& examples = examples::example_designs();
    const auto& e = *std::find_if(examples.begin(), examples.end(),
                                  [](const auto& x) { return x.name == "block_type"; });
    auto d = std::make_unique<DesignData>();
    e.build(*d, kSource / "data");
    const int types[5] = {kBlockCaisson, kBlockOpenCells, kBlockFourCorner, kBlockPointList,
                          kBlockPointGroup};
    int k = 0;
    for (int slot = 0; slot < design::kDesignBlockSlots && k < 5; ++slot) {
        auto& b = d->Blocks[slot];
        if (b.BlockType != kBlockEmpty) continue;
        b.BlockType = types[k];
        d->BlockOrder[slot] = slot;
        auto head = [&](design::SectionHead& h) {
            h.Name = "X";
            h.OriginX = 60 + 10 * k;
            h.OriginY = -10;
            h.WetUnitWeight = 22;
            h.SubmergedUnitWeight = 12;
            h.SaturatedUnitWeight = 22;
        };
        switch (types[k]) {
            case kBlockCaisson:
            case kBlockOpenCells: {
                b.SubKind = kFootingBothSides;
                auto& s = b.Body;
                head(s);
                s.PointCount = 2;
                s.PointFlag = 2;
                s.BodyDims[0] = {10, 0.5, 0.5, 0};  // H, ts, tf
                s.BodyDims[1] = {9, 1, 0.5, 0.2};   // B, bf, tw, tp
                s.BodyDims[2] = {10, 0.5, 0.2, 0};  // L, tw2, tp2
                s.BodyDims[3] = {0.2, 0.2, 0.3, 0};
                s.CellWidths[0] = {3.9, 3.9};
                s.CellWidths[1] = {4.4, 4.4};
                s.PartCount = 2;
                for (int j = 0; j < 2; ++j) {
                    s.PartDims[0][j] = 4.5;
                    for (int w = 1; w < 4; ++w) s.PartDims[w][j] = 18;
                }
                break;
            }
            case kBlockFourCorner:
                head(b.Corner);
                b.Corner.Weight = 80;
                b.Corner.BoxWidth = 2;
                b.Corner.BoxHeight = 2;
                b.Corner.BoxLength = 1;
                b.Corner.AuxValue = 3;
                break;
            case kBlockPointList:
                head(b.PointList);
                b.PointList.BodyDims[0] = {4, 1, 1, 1};
                b.PointList.BodyDims[1] = {3, 1, 1, 1};
                break;
            case kBlockPointGroup:
                head(b.Group);
                b.Group.BoxWidth = 2;
                b.Group.PointGroupIndex = 0;
                break;
        }
        ++k;
    }
    d->PointGroupCount = 1;
    auto& g = d->PointGroups[0];
    g.GroupName = "G";
    g.GroupValues = {2, 1, 2, 1, 1, 4};
    g.VertexCount = 2;
    g.VertexX[0] = 0;
    g.VertexX[1] = 1;
    g.VertexZ[1] = 2;
    g.PairCount = 4;
    g.PairA = {0, 0, 0, 2, 2};
    g.PairB = {0, 0, 2, 2, 0};
    return d;
}

int slot_of(const DesignData& d, int type) {
    for (int i = 0; i < design::kDesignBlockSlots; ++i)
        if (d.Blocks[i].BlockType == type) return i;
    return -1;
}

// The file line of line `line` of slot's record (line 1 its type).
int record_line(const DesignData& d, int slot, int line) {
    int at = 3;
    for (int i = 0; i < slot; ++i) at += field_domains::record_lines(d.Blocks[i].BlockType);
    return at + line - 1;
}

struct Written {
    int exit_code;
    std::string boxes;
};

// Writes the calculation pair from the store as the run does and runs CONDSHT on it, the first
// program of the chain; with `all`, every program that reads the pair, each of which must end
// as CONDSHT did.
Written run_check_list(const DesignData& d, bool all = false) {
    testing::TempFolder dir;
    prepare_work_folder(dir.path(), "block_type");
    auto copy = std::make_unique<DesignData>(d);
    EXPECT_TRUE(write_file(dir / "VELQJKN.CAL", design::ConditionFile::write(*copy)));
    EXPECT_TRUE(write_file(dir / "VELQBLK.CAL", design::BlockFile::write(*copy)));
    const auto r = testing::run_in(dir.path(), condsht_main_work);
    if (all) {
        for (const auto& work : {MainWork(segwork_main_work), MainWork(loadwork_main_work),
                                 MainWork(outwork_main_work), MainWork(inwork_main_work)}) {
            const auto w = testing::run_in(dir.path(), work);
            EXPECT_EQ(w.exit_code, r.exit_code);
            // The same box: its file and line.
            EXPECT_EQ(w.boxes.substr(0, w.boxes.find('\n')), r.boxes.substr(0, r.boxes.find('\n')));
        }
        EXPECT_FALSE(fs::exists(dir / "CAL_ANZ.DAT"));
    }
    return {r.exit_code, r.boxes};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

// The sound blocks of every carried type pass 実行 and the whole chain weighs them.
TEST(CarriedBlocks, SoundBlocksOfEveryCarriedTypeRun) {
    const auto d = design_with_carried_blocks();
    ASSERT_EQ(slot_of(*d, kBlockPointGroup) >= 0, true);
    EXPECT_TRUE(pages::FindImpossibleInput(*d).empty()) << joined(pages::FindImpossibleInput(*d));
    testing::TempFolder dir;
    prepare_work_folder(dir.path(), "block_type");
    auto copy = std::make_unique<DesignData>(*d);
    ASSERT_TRUE(write_file(dir / "VELQJKN.CAL", design::ConditionFile::write(*copy)));
    ASSERT_TRUE(write_file(dir / "VELQBLK.CAL", design::BlockFile::write(*copy)));
    run_chain(dir.path());
    EXPECT_TRUE(fs::exists(dir / "CAL_ANZ.DAT"));
}

// Thin parts a sound block may well have, apart from the table's domains: a small caisson's walls
// of 0.4 m both ways and a four-corner block of 0.4 m each way are taken before a run and on
// reading.
TEST(CarriedBlocks, ThinSoundPartsAreTakenBeforeARunAndOnReading) {
    auto d = design_with_carried_blocks();
    auto& caisson = d->Blocks[slot_of(*d, kBlockCaisson)].Body;
    caisson.BodyDims[1][2] = 0.4;  // tw
    caisson.BodyDims[2][1] = 0.4;  // tw2
    auto& corner = d->Blocks[slot_of(*d, kBlockFourCorner)].Corner;
    corner.BoxWidth = corner.BoxHeight = corner.BoxLength = 0.4;
    corner.AuxValue = 0.064;  // the box's volume, displaced whole
    corner.Weight = 1.536;    // concrete of 24 kN/m3 filling the box
    EXPECT_TRUE(pages::FindImpossibleInput(*d).empty()) << joined(pages::FindImpossibleInput(*d));
    const Written w = run_check_list(*d);
    EXPECT_EQ(w.exit_code, 0) << w.boxes;
}

// Each value found taken before, and the edges of the bounds a record's own values set: the
// run refuses it naming the block, the field and the value; the console refuses the pair the
// store writes at the value's line.
TEST(CarriedBlocks, ImpossibleValuesAreRefusedBeforeARunAndOnReading) {
    struct Case {
        const char* what;
        int type;
        std::function<void(DesignData&, design::BlockRecord&)> edit;
        int line;          // in the record, 1 its type line
        const char* said;  // in the run's refusal and in the console's, with the value
        const char* console;
    };
    const Case cases[] = {
        {"caisson height -13.5", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.BodyDims[0][0] = -13.5; }, 13,
         "本体寸法 高さ H", "本体寸法 高さ H (-13.5) は 0 より大きく 100000 以下 (m)"},
        {"side wall -0.5", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.BodyDims[1][2] = -0.5; }, 14,
         "本体寸法 側壁厚 縦断側 tw", "側壁厚 縦断側 tw (-0.5)"},
        {"fill unit weight -18", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.PartDims[1][1] = -18; }, 29,
         "中詰め 2 単位体積重量", "中詰め 2 単位体積重量 (-18)"},
        {"fill of no thickness", kBlockOpenCells,
         [](DesignData&, design::BlockRecord& b) { b.Body.PartDims[0][0] = 0; }, 28,
         "中詰め 1 層厚", "中詰め 1 層厚 (0)"},
        {"open cells submerged fill 0", kBlockOpenCells,
         [](DesignData&, design::BlockRecord& b) { b.Body.PartDims[3][1] = 0; }, 31,
         "中詰め 2 単位体積重量 水中", "中詰め 2 単位体積重量 水中 (0)"},
        {"a cell in use of no width", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.CellWidths[0][1] = 0; }, 17,
         "セル幅 横断方向 2", "セル幅 横断方向 2 (0)"},
        {"walls lower than the slab", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.BodyDims[0][0] = 0.5; }, 13,
         "本体寸法 高さ H", "本体寸法 高さ H (0.5) は 底版厚 ts (0.5) より大きい値"},
        {"footing kind 0", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.SubKind = 0; }, 2, "フーチングの種別",
         "フーチングの種別 (0) が範囲 1～7 を外れています"},
        {"footing kind 8", kBlockOpenCells,
         [](DesignData&, design::BlockRecord& b) { b.SubKind = 8; }, 2, "フーチングの種別",
         "フーチングの種別 (8) が範囲 1～7 を外れています"},
        {"caisson without weight", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.WetUnitWeight = 0; }, 8,
         "単位体積重量 湿潤", "単位体積重量 湿潤 (0)"},
        {"four-corner block weighing 0", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) { b.Corner.Weight = 0; }, 11, "重量",
         "重量 (0) は 0.001 以上 1000000 以下 (kN) でなければなりません"},
        {"displaced volume -5", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) { b.Corner.AuxValue = -5; }, 7, "排除体積 Vd",
         "排除体積 Vd (-5)"},
        // The box holds 2 x 2 x 1 = 4 m3: 4 is taken, more is not.
        {"displaced volume beyond the box", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) { b.Corner.AuxValue = 4.001; }, 7, "排除体積 Vd",
         "排除体積 Vd (4.001) は 外接矩形の体積 4 以下"},
        {"four-corner box of no length", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) { b.Corner.BoxLength = 0; }, 14, "外接矩形 奥行",
         "外接矩形 奥行 (0)"},
        {"group block without weight", kBlockPointGroup,
         [](DesignData&, design::BlockRecord& b) { b.Group.WetUnitWeight = 0; }, 8,
         "単位体積重量 湿潤", "単位体積重量 湿潤 (0)"},
        // What makes a body: H 10, ts 0.5, B 9 (tw 0.5, tp 0.2, two cells of 3.9), L 10 (tw2
        // 0.5, tp2 0.2, two cells of 4.4), fills of 4.5 and 4.5 within the inner 9.5.
        {"a fill of 30 m in a box 9.5 m high inside", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.PartDims[0][0] = 30; }, 28,
         "中詰め 1 層厚",
         "中詰め 1 層厚 (30) は 中詰め 1～1 の層厚の和 (30) が 内空の高さ H － ts = 10 － 0.5 = "
         "9.5 以下となる値 でなければなりません"},
        {"fills 1 mm above the inner height", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.PartDims[0][1] = 5.001; }, 28,
         "中詰め 2 層厚", "中詰め 2 層厚 (5.001) は 中詰め 1～2 の層厚の和 (9.501)"},
        {"open cells filled above their walls", kBlockOpenCells,
         [](DesignData&, design::BlockRecord& b) { b.Body.PartDims[0][1] = 5.501; }, 28,
         "中詰め 2 層厚", "の層厚の和 (10.001) が 内空の高さ H = 10 以下となる値"},
        {"side walls thicker than half the width", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.BodyDims[1][2] = 4.5; }, 14,
         "本体寸法 側壁厚 縦断側 tw",
         "本体寸法 側壁厚 縦断側 tw (4.5) は 本体寸法 幅 B (9) の半分未満"},
        {"a box 0.001 m wide with 0.5 m walls", kBlockOpenCells,
         [](DesignData&, design::BlockRecord& b) { b.Body.BodyDims[1][0] = 0.001; }, 14,
         "本体寸法 側壁厚 縦断側 tw", "本体寸法 側壁厚 縦断側 tw (0.5) は 本体寸法 幅 B (0.001)"},
        {"end walls of 6 m in a 10 m length", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.BodyDims[2][1] = 6; }, 15,
         "本体寸法 側壁厚 横断側 tw2",
         "本体寸法 側壁厚 横断側 tw2 (6) は 本体寸法 長さ L (10) の半分未満"},
        {"a cell 20 m long in a 10 m box", kBlockCaisson,
         [](DesignData&, design::BlockRecord& b) { b.Body.CellWidths[1][0] = 20; }, 18,
         "セル長 縦断方向 1",
         "セル長 縦断方向 1 (20) は セル長 縦断方向 1～1 の和 (20) が 内空 長さ L － 2 × 0.5 － "
         "0.2 (隔壁) = 8.8 以下となる値"},
        {"cells 1 mm wider than the box holds", kBlockOpenCells,
         [](DesignData&, design::BlockRecord& b) { b.Body.CellWidths[0][1] = 3.901; }, 17,
         "セル幅 横断方向 2", "セル幅 横断方向 2 (3.901) は セル幅 横断方向 1～2 の和 (7.801)"},
        // 2 x 2 x 1 m: 400 kN is 100 kN/m3.
        {"a four-corner block heavier than 100 kN/m3", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) { b.Corner.Weight = 400.5; }, 11, "重量",
         "重量 (400.5) は 外接矩形の体積 4 m3 × 100 kN/m3 = 400 以下"},
        {"a four-corner box 0.001 m wide with its weight", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) {
             b.Corner.BoxWidth = 0.001;
             b.Corner.AuxValue = 0.002;
         },
         11, "重量", "重量 (80) は 外接矩形の体積 0.002 m3 × 100 kN/m3 = 0.2 以下"},
        // Its bottom at -10, below the highest tide level the design studies (H.W.L. 1.5).
        {"a four-corner block under water displacing nothing", kBlockFourCorner,
         [](DesignData&, design::BlockRecord& b) { b.Corner.AuxValue = 0; }, 7, "排除体積 Vd",
         "排除体積 Vd (0) は 0 より大きい値 (底面 -10 が水位 1.5 より下にある)"},
        {"point list 1e6 m high", kBlockPointList,
         [](DesignData&, design::BlockRecord& b) { b.PointList.BodyDims[0][0] = 1e6; }, 13,
         "本体寸法", "本体寸法 (1000000) は 0 以上 100000 以下 (m)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = design_with_carried_blocks();
        const int slot = slot_of(*d, c.type);
        ASSERT_GE(slot, 0);
        c.edit(*d, d->Blocks[slot]);
        const auto lines = pages::FindImpossibleInput(*d);
        const std::string where =
            "上部工: ブロック " + pages::BlockLetter(*d, slot) + "「X」 " + c.said;
        EXPECT_NE(joined(lines).find(where), std::string::npos) << joined(lines);
        const Written w = run_check_list(*d, true);
        EXPECT_EQ(w.exit_code, 1);
        EXPECT_NE(w.boxes.find("初期条件設定ファイル (VELQBLK.CAL) の " +
                               std::to_string(record_line(*d, slot, c.line)) + " 行目"),
                  std::string::npos)
            << w.boxes;
        // A code is named alone, as the reader's own count checks name theirs; the line says
        // which block.
        if (std::string(c.console).find("が範囲") == std::string::npos) {
            EXPECT_NE(w.boxes.find("ブロック " + std::to_string(slot + 1) + " の"),
                      std::string::npos)
                << w.boxes;
        }
        EXPECT_NE(w.boxes.find(c.console), std::string::npos) << w.boxes;
    }
    // The edges: the displaced volume may fill the box, the fills the inner height, the cells
    // the inside of the box; a block that weighs 100 kN/m3 is taken, one above the water needs
    // no displaced volume.
    const std::function<void(DesignData&)> edges[] = {
        [](DesignData& d) { d.Blocks[slot_of(d, kBlockFourCorner)].Corner.AuxValue = 4; },
        [](DesignData& d) { d.Blocks[slot_of(d, kBlockCaisson)].Body.PartDims[0][1] = 5; },
        [](DesignData& d) { d.Blocks[slot_of(d, kBlockOpenCells)].Body.PartDims[0][1] = 5.5; },
        [](DesignData& d) { d.Blocks[slot_of(d, kBlockFourCorner)].Corner.Weight = 400; },
        [](DesignData& d) {
            auto& c = d.Blocks[slot_of(d, kBlockFourCorner)].Corner;
            c.OriginY = 3;
            c.AuxValue = 0;
        },
    };
    for (const auto& edge : edges) {
        auto d = design_with_carried_blocks();
        edge(*d);
        EXPECT_TRUE(pages::FindImpossibleInput(*d).empty())
            << joined(pages::FindImpossibleInput(*d));
        EXPECT_EQ(run_check_list(*d).exit_code, 0);
    }
}

// The point-group library a type-8 block draws on: a depth of its submerged-volume table below
// the group's bottom, a group of no length (its weight divides by it) or of no volume.
TEST(CarriedBlocks, ImpossibleGroupValuesAreRefusedBeforeARunAndOnReading) {
    struct Case {
        const char* what;
        std::function<void(DesignData&)> edit;
        const char* said;                   // by the run and by the console
        const char* contradicts = nullptr;  // by both, after the value
    };
    const Case cases[] = {
        {"depth -1", [](DesignData& d) { d.PointGroups[0].VertexX[1] = -1; },
         "形状グループ 水深 2"},
        {"length 0", [](DesignData& d) { d.PointGroups[0].GroupValues[1] = 0; },
         "形状グループ 奥行"},
        {"volume 0", [](DesignData& d) { d.PointGroups[0].GroupValues[5] = 0; },
         "形状グループ 体積"},
        {"the block's group not in the library", [](DesignData& d) { d.PointGroupCount = 0; },
         "形状グループの番号"},
        // The group's box is 2 x 2 x 1 m, its volume 4 m3.
        {"a volume beyond the group's box",
         [](DesignData& d) { d.PointGroups[0].GroupValues[5] = 16200; }, "形状グループ 1 体積",
         "外接矩形の体積 4 以下"},
        {"water 1 m deep submerging nothing",
         [](DesignData& d) { d.PointGroups[0].VertexZ[1] = 0; }, "形状グループ 1 水中体積 2",
         "0 より大きい値 (水深 1 では水中にある部分がある)"},
        {"a submerged volume beyond the group's",
         [](DesignData& d) { d.PointGroups[0].VertexZ[1] = 4.5; }, "形状グループ 1 水中体積 2"},
        // The figure draws line k between two of the group's points 1 to 4.
        {"a line from point 0",
         [](DesignData& d) {
             d.PointGroups[0].LinkCount = 1;
             d.PointGroups[0].LinkA[1] = 0;
             d.PointGroups[0].LinkB[1] = 2;
         },
         "形状グループ 線の端点 1"},
        {"a line to point 5 of 4",
         [](DesignData& d) {
             d.PointGroups[0].LinkCount = 1;
             d.PointGroups[0].LinkA[1] = 1;
             d.PointGroups[0].LinkB[1] = 5;
         },
         "形状グループ 1 線 1 の端点", "形状グループの点の番号 1～4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = design_with_carried_blocks();
        c.edit(*d);
        const auto lines = pages::FindImpossibleInput(*d);
        EXPECT_NE(joined(lines).find(c.said), std::string::npos) << joined(lines);
        const Written w = run_check_list(*d);
        EXPECT_EQ(w.exit_code, 1);
        EXPECT_NE(w.boxes.find(c.said), std::string::npos) << w.boxes;
        if (c.contradicts) {
            EXPECT_NE(joined(lines).find(c.contradicts), std::string::npos) << joined(lines);
            EXPECT_NE(w.boxes.find(c.contradicts), std::string::npos) << w.boxes;
        }
    }
}

}  // namespace
}  // namespace kostra::example_chain
