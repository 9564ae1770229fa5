// The domains of the table against bounds stated from the physics: at each place of a file the
// field found is the one expected there, it takes values a sound breakwater may have and refuses
// values no ground, water or structure can have. A domain, a place or a name changed in the table
// by mistake fails here.
#include <gtest/gtest.h>

#include <vector>

#include "common/block_types.h"
#include "common/field_domains.h"
#include "common/pair_layout.h"

namespace kostra::field_domains {
namespace {

struct Bounds {
    const Section& (*section)();
    int line;
    int item;
    const char* caption;  // the caption of the console readers' messages
    std::vector<double> sound;
    std::vector<double> impossible;
};

constexpr int kReaction = pair_layout::kBodyReactionFirstLine;  // tide 1, case 1
constexpr int kSoil = pair_layout::kSoilFirstLine;              // sea side, layer 1

const Section& cellular() {
    return block_file(BlockSection::kCellular);
}
const Section& four_corner() {
    return block_file(BlockSection::kFourCorner);
}
const Section& group_head() {
    return block_file(BlockSection::kGroupHead);
}

TEST(FieldBounds, EachPlaceHoldsItsFieldWithThePhysicalBounds) {
    const Bounds table[] = {
        // Friction of a base on rubble or sand: 0.2 to 1.2; 0 is one not given (μ = tanφ).
        {condition_file, 89, 0, "支持層: 摩擦係数", {0.2, 0.6, 1.2, 0}, {-0.1, 5}},
        // Stiff clay; a bearing layer's cohesion may be below 0 at its reference level only.
        {condition_file, 86, 0, "支持層: 基準面での粘着力", {3000, 0, -20}, {1e6}},
        {condition_file, 83, 0, "支持層: φ", {0, 30, 40}, {-5, 90, 120}},
        {condition_file,
         kSoil + 5,
         0,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角",
         {30, 45},
         {-5, 90}},
        {condition_file, kSoil + 6, 0, "土圧作用: 背面土層 港外 層 1 粘着力", {3000, 0}, {1e6}},
        {condition_file,
         kSoil + 2,
         0,
         "土圧作用: 背面土層 港外 層 1 単位体積重量 空中",
         {18, 20, 0},
         {-1, 150}},
        // A seabed falling away either side; no ground is vertical.
        {condition_file, 76, 0, "海底面: 港内側傾斜角", {-15, 0, 15}, {90, -90, 120}},
        {condition_file, 77, 0, "海底面: 港外側傾斜角", {-15, 30}, {-95}},
        // Levels of deep water and tides; nothing 1000 km away.
        {condition_file, 61, 0, "改良体: 改良下限標高", {-60, 0}, {1e6, -1e6}},
        {condition_file, 16, 0, "設計条件: 粘着基準線の標高", {-60}, {-1e6}},
        {condition_file, 14, 1, "設計条件: 潮位 Ｌ．Ｗ．Ｌ", {-2.5, 0}, {1e6}},
        // Water weighs about 10 kN/m3, 0 where not used; nothing weighs more than 100.
        {condition_file, 15, 0, "設計条件: 水の単位体積重量", {10.1, 9.8}, {-10, 150}},
        // Design seismic coefficients up to a strong earthquake's; not twice gravity.
        {condition_file, 33, 0, "設計震度: 設計震度 土圧", {0, 0.25}, {-0.1, 2}},
        {condition_file, 35, 0, "設計震度: 設計震度 慣性力", {0.15, 0.25}, {-0.1, 2}},
        // The factors the coefficient is formed from: a regional factor up to 1.0, an
        // importance factor up to 1.5 (special class) and a ground factor up to 1.2.
        {condition_file, 36, 1, "設計震度: 地域別震度", {0.7, 1.0}, {-0.1}},
        {condition_file, 37, 0, "設計震度: 地盤種別係数", {0.8, 1.2}, {-0.1}},
        {condition_file, 38, 0, "設計震度: 重要度係数", {1.0, 1.2, 1.5}, {-0.1}},
        {condition_file, 38, 1, "設計震度: 重要度係数", {1.5}, {-1}},
        {condition_file, 19, 0, "設計条件: 安全率 滑り出し 常時", {1.2, 2.5, 0}, {-1}},
        {condition_file, 23, 0, "設計条件: 許容圧縮応力度 常時", {3000, 0}, {-1}},
        // The spread of the body's ground reaction, held less 30: typed 30 and 60 are sound,
        // typed 120 or -10 lie beyond the vertical or the level.
        {condition_file, kReaction + 3, 0, "上部工: 分散角 潮位 1 ケース 1", {0, 30}, {90, -40}},
        {condition_file, kReaction + 2, 0, "上部工: 分布幅 潮位 1 ケース 1", {5, 0}, {-1}},
        {condition_file,
         kReaction + 4,
         0,
         "上部工: 本体工の地盤反力 潮位 1 ケース 1",
         {300, 0},
         {-1}},
        // The options: at-rest pressure of loose sand 0.4 to overconsolidated clay 1.5, never
        // below 0; wall friction within the soil's friction either way.
        {custom_file, 4, 0, "静止土圧係数 K0", {0.4, 0.5, 1.5}, {-0.5, 10}},
        {custom_file, 1, 0, "壁面摩擦角 δ(度)", {15, -15, 0}, {60, -60}},
        {custom_file, 2, 1, "粘性土崩壊角 ζ(度) 地震時", {45}, {-10, 90}},
        {custom_file, 3, 0, "圧密平衡係数 Kc", {0.5}, {-0.5}},
        // The pull-out study's pitch: from 0.05 m (finer adds slices without end) to a pitch
        // longer than any wall (1000 m), 0 for one slice a layer.
        {custom_file,
         10,
         0,
         "抜け出しの検討ピッチ（ｍ）",
         {0.5, 1.0, 0, 0.05, 5, 20, 1000},
         {-1, 0.01, 0.049, 1000.5}},
        // Carried blocks: a caisson's walls of 0.4 m (a small caisson's side wall; its
        // partitions 0.2 m) and a box of 0.4 m; no wall or box without a thickness.
        {cellular, 14, 2, "本体寸法 側壁厚 縦断側 tw", {0.4, 0.5}, {0, -0.4}},
        {cellular, 15, 1, "本体寸法 側壁厚 横断側 tw2", {0.4, 0.6}, {0, -0.4}},
        {cellular, 14, 3, "本体寸法 隔壁厚 縦断側 tp", {0.2, 0.4, 0}, {-0.2}},
        {cellular, 13, 0, "本体寸法 高さ H", {0.4, 20}, {0}},
        {four_corner, 12, 0, "外接矩形 幅", {0.4, 2}, {0, -1}},
        {four_corner, 14, 0, "外接矩形 奥行", {0.4, 1}, {0}},
        {group_head, 1, 0, "形状グループ 幅", {0.4, 2}, {0}},
    };
    for (const Bounds& b : table) {
        SCOPED_TRACE(b.caption);
        const Field* f = find(b.section(), b.line, b.item);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(caption(*f, b.line, b.item), b.caption);
        // The design rules find the line by the caption.
        if (b.section == condition_file) {
            EXPECT_EQ(condition_line(b.caption), b.line);
        }
        for (const double v : b.sound) EXPECT_TRUE(f->domain.sound(v)) << v;
        for (const double v : b.impossible) EXPECT_FALSE(f->domain.sound(v)) << v;
    }
}

// The fills of a cellular body lie one on the other on its bottom slab: their thicknesses sum
// to at most the inner height, H - ts of a caisson (H 10, ts 1: 9), H of open cells (no slab).
TEST(FieldBounds, FillsStayWithinTheInnerHeight) {
    struct Case {
        int type;
        std::vector<double> fills;
        int refused;  // the fill refused (1-based), 0 for none
    } cases[] = {
        {kBlockCaisson, {5, 4}, 0},       {kBlockCaisson, {5, 4.0004}, 0},
        {kBlockCaisson, {5, 4.001}, 2},   {kBlockCaisson, {9.5}, 1},
        {kBlockCaisson, {9.5, 0.5}, 1},   {kBlockOpenCells, {5, 5}, 0},
        {kBlockOpenCells, {5, 5.001}, 2},
    };
    constexpr int kCellWidthLine = 13 + pair_layout::kBodyDimLines;
    constexpr int kPartCountLine = kCellWidthLine + pair_layout::kCellWidthLines;
    constexpr int kPartDimLine = kPartCountLine + 1 + pair_layout::kMaxParts;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ", " + std::to_string(c.fills.size()) + " fills");
        std::vector<std::string> lines(static_cast<std::size_t>(record_lines(c.type)), "0");
        auto set = [&](int line, std::string text) { lines[line - 1] = std::move(text); };
        set(1, std::to_string(c.type));
        set(13, c.type == kBlockCaisson ? "10,1,0.5,0.5" : "10,0,0.5,0.5");
        set(kPartCountLine, std::to_string(c.fills.size()));
        std::string thickness, weight;
        for (std::size_t j = 0; j < c.fills.size(); ++j) {
            thickness += (j ? "," : "") + std::to_string(c.fills[j]);
            weight += j ? ",18" : "18";
        }
        set(kPartDimLine, thickness);
        for (int k = 1; k < 4; ++k) set(kPartDimLine + k, weight);
        int refused = 0;
        for (const Outside& o : find_record_faults(lines, 0)) {
            if (o.caption.find("層厚") == std::string::npos) continue;
            refused = o.index + 1;
            EXPECT_NE(o.sound.find(c.type == kBlockCaisson ? "H － ts" : "内空の高さ H ="),
                      std::string::npos)
                << o.sound;
        }
        EXPECT_EQ(refused, c.refused);
    }
}

// The box a page shows a value in, as its caption says where to find it.
TEST(FieldBounds, ABoxNamesItsPlaceAmongTheRepeats) {
    const Section& c = condition_file();
    // Tide level 2 (L.W.L), load case 2 (the wave trough) of the body reaction.
    const int trough = kReaction + (1 * pair_layout::kLoadCases + 1) * 6;
    EXPECT_EQ(box_name(*find(c, trough + 3, 0), trough + 3, 0),
              "設計条件 外力 L.W.L 波圧時: 本体工の地盤反力 分散角(°) 波谷");
    // The dispersion angle is shown as typed.
    EXPECT_EQ(shown_value(*find(c, trough + 3, 0), 90), 120);
    // Tide level 4, load case 4: the seismic group's harbour side; no uplift under it.
    const int wave = pair_layout::kWaveForceFirstLine + 15 * 7;
    EXPECT_EQ(box_name(*find(c, wave + 2, 0), wave + 2, 0),
              "設計条件 外力 任意潮位 地震時: 動水圧 動水圧合力(kN/m) 港内");
    EXPECT_EQ(box_name(*find(c, wave + 1, 0), wave + 1, 0), "");
    // The second value of a line: the inertia column of the seismic tab.
    EXPECT_EQ(box_name(*find(c, 36, 1), 36, 1), "設計条件 地震時: 設計震度 地域別震度 慣性力");
    // A value no box shows.
    EXPECT_EQ(box_name(*find(c, 28, 0), 28, 0), "");
}

// A derived width or depth, each figure written to the thousandth: Bs = B - (Bl1 + Bl2) holds
// within half a thousandth, Dl = the layers' height - Ds within three half-thousandths, both
// bounds included (8.9985 against 15 - 6 carries binary noise).
TEST(FieldBounds, DerivedWidthAndDepthHoldWithinTheirTolerance) {
    const struct {
        double value;
        bool holds;
    } bs[] = {{14.0005, true}, {13.9995, true}, {14.0006, false}, {13.9994, false}},
      dl[] = {{9.0014, true}, {9.0015, true}, {8.9985, true}, {9.0016, false}, {8.9984, false}};
    for (const auto& c : bs) EXPECT_EQ(derived_bs_holds(c.value, 20, 3, 3), c.holds) << c.value;
    for (const auto& c : dl) EXPECT_EQ(derived_dl_holds(c.value, 15, 6), c.holds) << c.value;
}

}  // namespace
}  // namespace kostra::field_domains
