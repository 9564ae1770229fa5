// The values a run refuses: every example design passes; each impossible value is named by its
// page and caption with the value as its box shows it, and nothing else is refused.
#include "frontend/pages/edit/run_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "example_design.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/edit/superstructure_rules.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using Lines = std::vector<std::string>;

using testing::EditCase;
using testing::example_design;
using testing::expect_found;

TEST(RunChecks, TheExampleDesignsRun) {
    for (const char* name : {"block_type", "wall_type", "tangent_circle"}) {
        EXPECT_EQ(FindImpossibleInput(*example_design(name)), Lines{}) << name;
    }
}

TEST(RunChecks, EachImpossibleValueIsNamedByItsPageAndCaption) {
    // block_type: A ケーソン and B 上部コンクリート (rectangles), C 改良土上層 and D 改良土下層
    // (level layers); sandy backfill of two layers a side, sandy bearing layer.
    const EditCase cases[] = {
        {"negative water",
         "block_type",
         [](DesignData& d) { d.WaterUnitWeight = -10; },
         {"設計条件 基本条件: 水の単位体積重量 (kN/m3) -10.000 (0.001 以上 100 以下 (kN/m3))"}},
        {"water zero",
         "block_type",
         [](DesignData& d) { d.WaterUnitWeight = 0; },
         {"設計条件 基本条件: 水の単位体積重量 (kN/m3) 0.000 (0.001 以上 100 以下 (kN/m3))"}},
        {"water not a number",
         "block_type",
         [](DesignData& d) { d.WaterUnitWeight = NAN; },
         {"設計条件 基本条件: 水の単位体積重量 (kN/m3) 0.000 (0.001 以上 100 以下 (kN/m3))"}},
        {"ratio negative",
         "tangent_circle",
         [](DesignData& d) { d.ImprovementRatio = -50; },
         {"設計条件 基本条件: 改良地盤の形状 改良率 (％) -50.0 (0.1 以上 100 以下 (%))"}},
        {"ratio zero",
         "tangent_circle",
         [](DesignData& d) { d.ImprovementRatio = 0; },
         {"設計条件 基本条件: 改良地盤の形状 改良率 (％) 0.0 (0.1 以上 100 以下 (%))"}},
        {"ratio just above 100, shown whole",
         "tangent_circle",
         [](DesignData& d) { d.ImprovementRatio = 100.04; },
         {"設計条件 基本条件: 改良地盤の形状 改良率 (％) 100.04 (0.1 以上 100 以下 (%))"}},
        {"ratio 100 runs", "tangent_circle", [](DesignData& d) { d.ImprovementRatio = 100; }, {}},
        // A value a type does not use still lies in its field's domain.
        {"ratio unused by the block type, below its domain",
         "block_type",
         [](DesignData& d) { d.ImprovementRatio = -50; },
         {"設計条件 基本条件: 改良地盤の形状 改良率 (％) -50.0 (0 (与えられていない (接円式以外)) "
          "または 0.1 以上 100 以下 (%))"}},
        {"ratio unused by the block type, not given",
         "block_type",
         [](DesignData& d) { d.ImprovementRatio = 0; },
         {}},
        {"wall block weight",
         "block_type",
         [](DesignData& d) { d.Blocks[0].Outline.WetUnitWeight = -1; },
         {"上部工: ブロック A「ケーソン」 単位体積重量 湿潤 -1.000 (0.001 以上 100 以下 (kN/m3))"}},
        // Too heavy: the range the dialog's box takes, without the 0 of a block not in use.
        {"wall block weight above the range",
         "block_type",
         [](DesignData& d) { d.Blocks[0].Outline.SaturatedUnitWeight = 250; },
         {"上部工: ブロック A「ケーソン」 単位体積重量 飽和 250.000 (0.001 以上 100 以下 "
          "(kN/m3))"}},
        {"rectangle width",
         "block_type",
         [](DesignData& d) { d.Blocks[1].Outline.OutlineX[0] = -2; },
         {"上部工: ブロック B「上部コンクリート」 ﾌﾞﾛｯｸ寸法 横断方向 -2.000 (0 以上 100000 以下 "
          "(m))"}},
        {"rectangle of zero height runs",
         "block_type",
         [](DesignData& d) { d.Blocks[1].Outline.OutlineY[0] = 0; },
         {}},
        {"polygon block weight",
         "tangent_circle",
         [](DesignData& d) { d.Blocks[2].Outline.SaturatedUnitWeight = 0; },
         {"上部工: ブロック C「捨石マウンド」 単位体積重量 飽和 0.000 (0.001 以上 100 以下 "
          "(kN/m3))"}},
        {"improved layer weight",
         "block_type",
         [](DesignData& d) { d.Blocks[2].Outline.SubmergedUnitWeight = -7.5; },
         {"改良体: 改良土層 C「改良土上層」 単位体積重量 水中 -7.500 (0.001 以上 100 以下 "
          "(kN/m3))"}},
        {"level layer upside down",
         "block_type",
         [](DesignData& d) { d.Blocks[3].Outline.OutlineY[0] = -1; },
         {"改良体: 改良土層 D「改良土下層」 層厚 -1.000 (0 以上 100000 以下 (m))"}},
        {"sloped layer upside down on the sea side",
         "tangent_circle",
         [](DesignData& d) {
             auto& y = d.Blocks[3].Outline.OutlineY;
             y[3] = y[0] + 0.5;
         },
         {"改良体: 改良土層 D「改良土上層」 層厚 港外側 -0.500 (0 以上 100000 以下 (m))"}},
        {"sloped layer upside down on the harbour side",
         "tangent_circle",
         [](DesignData& d) {
             auto& y = d.Blocks[3].Outline.OutlineY;
             y[2] = y[1] + 0.25;
         },
         {"改良体: 改良土層 D「改良土上層」 層厚 港内側 -0.250 (0 以上 100000 以下 (m))"}},
        {"improved width",
         "block_type",
         [](DesignData& d) { d.BodyWidth = -20; },
         {"改良体: 改良幅 Ｂ -20.000 (0 以上 100000 以下 (m))"}},
        {"short wall",
         "wall_type",
         [](DesignData& d) { d.ShortWallLs = -2; },
         {"改良体 壁式の諸元: 短壁 Ｌｓ -2.000 (0.001 以上 100000 以下 (m))"}},
        {"long walls wider than the body",
         "wall_type",
         [](DesignData& d) { d.BodyBs = -1; },
         {"改良体: 壁式の諸元 Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２） -1.000 (0 以上 100000 以下 (m))"}},
        {"wall dimensions unused by the block type, below their domain",
         "block_type",
         [](DesignData& d) {
             d.ShortWallDs = -6;
             d.BodyBs = -1;
         },
         {"改良体 壁式の諸元: Ｄｓ -6.000 (0 以上 100000 以下 (m))",
          "改良体: 壁式の諸元 Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２） -1 (0 以上 100000 以下 (m))"}},
        // A vertical ground surface: the earth-pressure coefficients divide by cos(β) = 0.
        {"harbour-side seabed vertical",
         "block_type",
         [](DesignData& d) { d.SeabedSlope[0] = 90; },
         {"海底面: 傾斜角（度） 港内側傾斜角 90.0 (-90 より大きく 90 未満 (度))"}},
        {"sea-side seabed beyond vertical",
         "wall_type",
         [](DesignData& d) { d.SeabedSlope[1] = -120; },
         {"海底面: 傾斜角（度） 港外側傾斜角 -120.0 (-90 より大きく 90 未満 (度))"}},
        {"steep seabed runs",
         "block_type",
         [](DesignData& d) {
             d.SeabedSlope = {89.9, -89.9};
         },
         {}},
        {"bearing layer weight",
         "block_type",
         [](DesignData& d) { d.BearingUnitWeight = -1; },
         {"支持層: 砂質土地盤 単位体積重量 （kN/m3） 水中 -1.000 (0.001 以上 100 以下 (kN/m3))"}},
        {"bearing phi 90",
         "block_type",
         [](DesignData& d) { d.BearingPhi = 90; },
         {"支持層: 砂質土地盤 φ 90.000 (0 以上 90 未満 (度))"}},
        {"bearing phi negative",
         "block_type",
         [](DesignData& d) { d.BearingPhi = -0.5; },
         {"支持層: 砂質土地盤 φ -0.500 (0 以上 90 未満 (度))"}},
        {"bearing phi 0 runs", "block_type", [](DesignData& d) { d.BearingPhi = 0; }, {}},
        {"phi of a clayey bearing layer unused, beyond its domain",
         "wall_type",
         [](DesignData& d) { d.BearingPhi = 95; },
         {"支持層: 砂質土地盤 φ 95.000 (0 以上 90 未満 (度))"}},
        {"phi of a clayey bearing layer unused",
         "wall_type",
         [](DesignData& d) { d.BearingPhi = 0; },
         {}},
        {"backfill phi",
         "block_type",
         [](DesignData& d) { d.SoilRows[0][1].FrictionAngle = 95; },
         {"土圧作用 背面土層: 土質 内部摩擦角 （度） 港外 層 2 95.00 (0 より大きく 90 未満 (度))"}},
        // Without friction a sandy backfill has no failure wedge (LOADWORK divides by zero).
        {"backfill phi 0",
         "block_type",
         [](DesignData& d) { d.SoilRows[0][0].FrictionAngle = 0; },
         {"土圧作用 背面土層: 土質 内部摩擦角 （度） 港外 層 1 0.00 (0 より大きく 90 未満 (度))"}},
        {"backfill phi 0 on the harbour side",
         "tangent_circle",
         [](DesignData& d) { d.SoilRows[1][1].FrictionAngle = 0; },
         {"土圧作用 背面土層: 土質 内部摩擦角 （度） 港内 層 2 0.00 (0 より大きく 90 未満 (度))"}},
        {"backfill phi just above 0 runs",
         "block_type",
         [](DesignData& d) { d.SoilRows[0][0].FrictionAngle = 0.1; },
         {}},
        {"backfill submerged weight",
         "block_type",
         [](DesignData& d) { d.SoilRows[1][0].UnitWeightSubmerged = 0; },
         {"土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 水中 港内 層 1 0.000 (0.001 以上 100 "
          "以下 (kN/m3))"}},
        {"backfill layer upside down",
         "block_type",
         [](DesignData& d) {
             d.SoilRows[0][0].TopLevel = -15;
             d.SoilRows[0][1].TopLevel = -10;
         },
         {"土圧作用: 背面土層 港外 層 1 層厚 -5.000 (0 より大きく 100000 以下 (m))"}},
        // loadwork stops on a side without a layer in every case it computes: the acting points
        // the user places name the fault, not the layer count the files derive from them.
        {"a side without a layer where a case is studied",
         "block_type",
         [](DesignData& d) { d.ActionPoints[1].n = 1; },
         {"土圧作用 土圧作用点: 港内 の作用点 1 点 (2 点以上 15 点以下。土圧作用点 のタブで、"
          "図をクリックして登録します)"}},
        {"a side without acting points",
         "block_type",
         [](DesignData& d) { d.ActionPoints[0].n = 0; },
         {"土圧作用 土圧作用点: 港外 の作用点が登録されていません (2 点以上 15 点以下。"
          "土圧作用点 のタブで、図をクリックして登録します)"}},
        {"no improved-soil layer under the wall type",
         "wall_type",
         [](DesignData& d) {
             for (auto& b : d.Blocks) {
                 if (is_improved_layer(b.BlockType)) b.BlockType = -1;
             }
         },
         {"改良体: 改良土層がありません (改良体 › 登録 で登録します)"}},
        {"a row beyond the layers is not used",
         "block_type",
         [](DesignData& d) { d.SoilRows[0][2].UnitWeightAir = 0; },
         {}},
        {"a row beyond the layers, below the domain",
         "block_type",
         [](DesignData& d) { d.SoilRows[0][2].UnitWeightAir = -1; },
         {"土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 空中 港外 層 3 -1.000 (0 (使われない) "
          "または 0.001 以上 100 以下 (kN/m3))"}},
        {"phi of a clayey backfill layer unused",
         "wall_type",
         [](DesignData& d) { d.SoilRows[0][0].FrictionAngle = 0; },
         {}},
        {"phi of a clayey backfill layer, below the domain",
         "wall_type",
         [](DesignData& d) { d.SoilRows[0][0].FrictionAngle = -30; },
         {"土圧作用 背面土層: 土質 内部摩擦角 （度） 港外 層 1 -30.00 (0 以上 90 未満 (度))"}},
        // Two acting points at one level: a layer of no thickness.
        {"backfill layer without thickness",
         "block_type",
         [](DesignData& d) { d.SoilRows[0][2].TopLevel = d.SoilRows[0][1].TopLevel; },
         {"土圧作用: 背面土層 港外 層 2 層厚 0.000 (0 より大きく 100000 以下 (m))"}},
        // Coordinates no section reaches.
        {"block origin far away",
         "block_type",
         [](DesignData& d) { d.Blocks[0].Outline.OriginX = -1e9; },
         // The caisson gone, the check points at its corners stand in the air below the crown.
         {"上部工: ブロック A「ケーソン」 原点 X -1000000000.000 (-100000 以上 100000 以下 (m))",
          "上部工: 上部工の検討点 港内 Ｘ 17.000 Ｙ -10.000 "
          "(壁体のどのブロックの内側にも外形線上にもない)",
          "上部工: 上部工の検討点 港外 Ｘ 5.000 Ｙ -10.000 "
          "(壁体のどのブロックの内側にも外形線上にもない)"}},
        {"polygon vertex far away",
         "tangent_circle",
         [](DesignData& d) {
             d.Blocks[2].Outline.OriginX = 0;
             d.Blocks[2].Outline.OutlineX[0] = -1e9;
         },
         {"上部工: ブロック C「捨石マウンド」 頂点 1 X -1000000000.000 (-100000 以上 100000 以下 "
          "(m))"}},
        {"tide level far away",
         "block_type",
         [](DesignData& d) { d.TideLevelValue[3] = 2e5; },
         {"設計条件 基本条件: 潮位(m) 任意潮位 200000.000 (-100000 以上 100000 以下 (m))"}},
        {"a vertex 100 km out still runs",
         "tangent_circle",
         [](DesignData& d) {
             d.Blocks[2].Outline.OriginX = 0;
             d.Blocks[2].Outline.OutlineX[0] = -1e5;
         },
         {}},
        {"several values, in page order",
         "tangent_circle",
         [](DesignData& d) {
             d.SoilRows[1][1].UnitWeightAir = -19;
             d.ImprovementRatio = -50;
             d.WaterUnitWeight = -10;
         },
         {"設計条件 基本条件: 水の単位体積重量 (kN/m3) -10.000 (0.001 以上 100 以下 (kN/m3))",
          "設計条件 基本条件: 改良地盤の形状 改良率 (％) -50.0 (0.1 以上 100 以下 (%))",
          "土圧作用 背面土層: 土質 単位体積重量 （kN/m3） 空中 港内 層 2 -19.000 (0.001 以上 "
          "100 以下 (kN/m3))"}},
        // The wall type's walls do not speak for a design of another type: a negative B is
        // refused by its own box alone, as the page stores it.
        {"negative width under the tangent-circle type",
         "tangent_circle",
         [](DesignData& d) {
             d.BodyWidth = -5;
             DeriveImprovedBodyValues(d);
         },
         {"改良体: 改良幅 Ｂ -5.000 (0 以上 100000 以下 (m))"}},
        {"walls wider than B left from a wall-type design",
         "tangent_circle",
         [](DesignData& d) {
             d.LongWallBl1 = d.LongWallBl2 = 20;
             DeriveImprovedBodyValues(d);
         },
         {}},
        {"negative width under the wall type, with its short walls",
         "wall_type",
         [](DesignData& d) {
             d.BodyWidth = -5;
             DeriveImprovedBodyValues(d);
         },
         {"改良体: 改良幅 Ｂ -5.000 (0 以上 100000 以下 (m))",
          "改良体: 壁式の諸元 Ｂｓ＝改良幅－（Ｂｌ１＋Ｂｌ２） -13.000 (0 以上 100000 以下 (m))"}},
        {"page order around the seabed",
         "block_type",
         [](DesignData& d) {
             d.BearingUnitWeight = -1;
             d.SeabedSlope[1] = 95;
             d.BodyWidth = -1;
         },
         {"改良体: 改良幅 Ｂ -1.000 (0 以上 100000 以下 (m))",
          "海底面: 傾斜角（度） 港外側傾斜角 95.0 (-90 より大きく 90 未満 (度))",
          "支持層: 砂質土地盤 単位体積重量 （kN/m3） 水中 -1.000 (0.001 以上 100 以下 (kN/m3))"}},
        // The loads act on the wall body: the two rectangles gone, the layers alone make none.
        {"no wall body",
         "block_type",
         [](DesignData& d) { d.Blocks[0].BlockType = d.Blocks[1].BlockType = kBlockEmpty; },
         {"上部工: 壁体のブロックがありません"}},
    };
    expect_found(cases, FindImpossibleInput);
}

// A value of the load table, the seismic tab or a frame of either bearing layer is named as its
// box names itself, by its page, tab, tide level, case group and column, with the value the box
// shows: the dispersion angle as typed, not as held.
TEST(RunChecks, ValuesOfTheLoadTableAreNamedByTheirBoxes) {
    namespace Body = design::BodyReactionSlot;
    namespace Wave = design::WaveForceSlot;
    const EditCase cases[] = {
        {"dispersion angle typed 120",
         "block_type",
         [](DesignData& d) { d.BodyReactions[0][1][Body::DispersionAngle] = 90; },
         {"設計条件 外力 H.W.L 波圧時: 本体工の地盤反力 分散角(°) 波谷 120.000 (0 以上 90 以下 "
          "(度))"}},
        {"dispersion angle typed -10",
         "block_type",
         [](DesignData& d) { d.BodyReactions[3][2][Body::DispersionAngle] = -40; },
         {"設計条件 外力 任意潮位 地震時: 本体工の地盤反力 分散角(°) 港外 -10.000 (0 以上 90 "
          "以下 (度))"}},
        {"ground reaction and width",
         "wall_type",
         [](DesignData& d) {
             d.BodyReactions[1][0][Body::GroundReaction] = -1;
             d.BodyReactions[1][0][Body::DistributionWidth] = -1;
         },
         {"設計条件 外力 L.W.L 波圧時: 本体工の地盤反力 分布幅(m) 波山 -1.000 (0 "
          "(与えられていない) または 0.001 以上 100000 以下 (m))",
          "設計条件 外力 L.W.L 波圧時: 本体工の地盤反力 地盤反力(kN/m) 波山 -1.000 (0 以上 1000000 "
          "以下 (kN/m2))"}},
        {"uplift",
         "block_type",
         [](DesignData& d) { d.WaveForces[0][0][Wave::Uplift] = -1; },
         {"設計条件 外力 H.W.L 波圧時: 波浪 揚圧合力(kN/m) 波山 -1.000 (0 以上 1000000 以下 "
          "(kN/m))"}},
        {"dynamic water pressure",
         "tangent_circle",
         [](DesignData& d) { d.WaveForces[0][2][Wave::DynamicPressure] = -35.75; },
         {"設計条件 外力 H.W.L 地震時: 動水圧 動水圧合力(kN/m) 港外 -35.750 (0 以上 1000000 以下 "
          "(kN/m))"}},
        {"seismic coefficient of the earth pressure",
         "block_type",
         [](DesignData& d) { d.DesignSeismicEarth = 2; },
         {"設計条件 地震時: 設計震度 設計震度 地震時土圧 2.00 (0 以上 1 以下)"}},
        {"unit weight of a clayey bearing layer",
         "wall_type",
         [](DesignData& d) { d.BearingUnitWeight = -1; },
         {"支持層: 粘性土地盤 単位体積重量 （kN/m3） 水中 -1.000 (0.001 以上 100 以下 (kN/m3))"}},
        // The superstructure page stores its two check points into every tide level and case:
        // one line a box, the copies that repeat it silent.
        {"every check point out of range, stored by the page",
         "block_type",
         [](DesignData& d) {
             StoreSuperstructurePage(d, {"200000", "-200000", "100000.5", "1e9"});
         },
         {"上部工: 上部工の検討点 港内 Ｘ 200000.000 (-100000 以上 100000 以下 (m))",
          "上部工: 上部工の検討点 港内 Ｙ -200000.000 (-100000 以上 100000 以下 (m))",
          "上部工: 上部工の検討点 港外 Ｘ 100000.500 (-100000 以上 100000 以下 (m))",
          "上部工: 上部工の検討点 港外 Ｙ 1000000000.000 (-100000 以上 100000 以下 (m))"}},
        {"one box out of range",
         "tangent_circle",
         [](DesignData& d) {
             CheckPointTexts texts = FillSuperstructurePage(d);
             texts[kSeaCheckPointX] = "200000";
             StoreSuperstructurePage(d, texts);
         },
         {"上部工: 上部工の検討点 港外 Ｘ 200000.000 (-100000 以上 100000 以下 (m))"}},
        // A copy that differs from its box (a file written otherwise) speaks for itself, written
        // as the box would show it.
        {"a copy of another tide level that differs from its box",
         "block_type",
         [](DesignData& d) { d.BodyReactions[2][3][Body::CheckPointY] = 200000.25; },
         {"上部工: 検討点 Y 潮位 3 ケース 4 200000.250 (-100000 以上 100000 以下 (m))"}},
        {"the box and a copy that differs from it",
         "block_type",
         [](DesignData& d) {
             d.BodyReactions[0][0][Body::CheckPointX] = 3e5;
             d.BodyReactions[0][2][Body::CheckPointX] = 3e5;
             d.BodyReactions[1][0][Body::CheckPointX] = 4e5;
         },
         {"上部工: 上部工の検討点 港内 Ｘ 300000.000 (-100000 以上 100000 以下 (m))",
          "上部工: 検討点 X 潮位 2 ケース 1 400000.000 (-100000 以上 100000 以下 (m))"}},
        // A check point lies on a block of the wall body, not merely in the box around them:
        // the tangent-circle example's caisson (x 6 to 18 from -9) stands on a mound whose top
        // at -9 spans x 5 to 19; the box x 3 to 21, -10.875 to 5.5 holds air beside the caisson.
        {"a check point in the air inside the box, stored by the page",
         "tangent_circle",
         [](DesignData& d) {
             StoreSuperstructurePage(d, {"4", "0", "19.5", "-9"});
         },
         {"上部工: 上部工の検討点 港内 Ｘ 4.000 Ｙ 0.000 "
          "(壁体のどのブロックの内側にも外形線上にもない)",
          "上部工: 上部工の検討点 港外 Ｘ 19.500 Ｙ -9.000 "
          "(壁体のどのブロックの内側にも外形線上にもない)"}},
        {"check points on the mound's slope and on the caisson's face",
         "tangent_circle",
         [](DesignData& d) {
             StoreSuperstructurePage(d, {"4", "-9.9375", "18", "0"});
         },
         {}},
        {"a copy in the air that differs from its box",
         "tangent_circle",
         [](DesignData& d) {
             d.BodyReactions[1][3][Body::CheckPointX] = 4;
             d.BodyReactions[1][3][Body::CheckPointY] = 0;
         },
         {"上部工: 検討点 X 潮位 2 ケース 4 4.000、上部工: 検討点 Y 潮位 2 ケース 4 0.000 "
          "(壁体のどのブロックの内側にも外形線上にもない)"}},
    };
    expect_found(cases, FindImpossibleInput);
}

// A check judged against a measure of 0 or below passes any value: a safety factor, allowable
// stress or design strength of a check the design's type makes is refused, in a case group that
// is studied; a design strength of 0 (not given) is left to the check, which marks it not computed.
TEST(RunChecks, MeasuresOfTheChecksTheTypeMakes) {
    auto no_seismic_case = [](DesignData& d) {
        for (auto& row : d.CaseSkip) row[2] = row[3] = 1;
    };
    const EditCase cases[] = {
        {"sliding factor 0",
         "block_type",
         [](DesignData& d) { d.SafetyFactor[0][0] = 0; },
         {"設計条件 基本条件: 安全率 滑り出し 常時 0.0 (0.1 以上 100 以下)"}},
        {"sliding and overturning factors negative",
         "wall_type",
         [](DesignData& d) {
             d.SafetyFactor[0][0] = -1.2;
             d.SafetyFactor[1][0] = -1.2;
         },
         {"設計条件 基本条件: 安全率 滑り出し 常時 -1.2 (0.1 以上 100 以下)",
          "設計条件 基本条件: 安全率 転倒 常時 -1.2 (0.1 以上 100 以下)"}},
        {"bearing factor 0, seismic",
         "tangent_circle",
         [](DesignData& d) { d.SafetyFactor[2][1] = 0; },
         {"設計条件 基本条件: 安全率 支持力 地震時 0.0 (0.1 以上 100 以下)"}},
        // The smallest safety factor is the box's step, 0.1, on both sides of a run; below it,
        // in a case group studied, the refusal gives the box's range without the 0 of a check
        // not computed.
        {"bearing factor at the smallest runs",
         "block_type",
         [](DesignData& d) { d.SafetyFactor[2][0] = 0.1; },
         {}},
        {"bearing factor below the smallest",
         "block_type",
         [](DesignData& d) { d.SafetyFactor[2][0] = 0.01; },
         {"設計条件 基本条件: 安全率 支持力 常時 0.01 (0.1 以上 100 以下)"}},
        {"pull-out factor of the wall type",
         "wall_type",
         [](DesignData& d) { d.SafetyFactor[3][1] = 0; },
         {"設計条件 基本条件: 安全率 抜け出し 地震時 0.0 (0.1 以上 100 以下)"}},
        {"pull-out factor unused by the block type",
         "block_type",
         [](DesignData& d) {
             d.SafetyFactor[3] = {0, -1};
         },
         {"設計条件 基本条件: 安全率 抜け出し 地震時 -1.0 (0 (与えられていない: "
          "照査は計算されない) または 0.1 以上 100 以下)"}},
        {"allowable compressive stress",
         "block_type",
         [](DesignData& d) { d.AllowCompStress[0] = 0; },
         {"設計条件 基本条件: 許容応力度（kN/m2） 許容圧縮応力度 常時 0.00 (0.01 以上 100000 以下 "
          "(kN/m2))"}},
        {"allowable shear stress of the wall type",
         "wall_type",
         [](DesignData& d) { d.AllowShearStress[1] = -450; },
         {"設計条件 基本条件: 許容応力度（kN/m2） 許容せん断応力度 地震時 -450.00 (0.01 以上 "
          "100000 以下 (kN/m2))"}},
        // The tangent-circle sliding takes the allowable shear stress as the body's resistance.
        {"allowable stresses of the tangent-circle type",
         "tangent_circle",
         [](DesignData& d) {
             d.AllowCompStress = {0, 0};
             d.AllowShearStress = {-1, -1};
         },
         {"設計条件 基本条件: 許容応力度（kN/m2） 許容せん断応力度 常時 -1.00 (0.01 以上 100000 "
          "以下 (kN/m2))",
          "設計条件 基本条件: 許容応力度（kN/m2） 許容せん断応力度 地震時 -1.00 (0.01 以上 100000 "
          "以下 (kN/m2))"}},
        {"design strength negative",
         "tangent_circle",
         [](DesignData& d) { d.DesignStrength[0] = -1; },
         {"設計条件 基本条件: 設計基準強度（kN/m2） 設計基準強度 常時 -1.00 (0 "
          "(与えられていない: 照査は計算されない) または 0.01 以上 1000000 以下 (kN/m2))"}},
        {"design strength 0 is one not given",
         "tangent_circle",
         [](DesignData& d) {
             d.DesignStrength = {0, 0};
         },
         {}},
        {"design strength unused by the block type",
         "block_type",
         [](DesignData& d) {
             d.DesignStrength = {-5, -5};
         },
         {"設計条件 基本条件: 設計基準強度（kN/m2） 設計基準強度 常時 -5.00 (0 (与えられていない: "
          "照査は計算されない) または 0.01 以上 1000000 以下 (kN/m2))",
          "設計条件 基本条件: 設計基準強度（kN/m2） 設計基準強度 地震時 -5.00 (0 "
          "(与えられていない: 照査は計算されない) または 0.01 以上 1000000 以下 (kN/m2))"}},
        {"seismic factors free when no seismic case is studied",
         "block_type",
         [&](DesignData& d) {
             no_seismic_case(d);
             d.SafetyFactor[0][1] = 0;
             d.AllowShearStress[1] = 0;
         },
         {}},
        {"normal factors still checked without seismic cases",
         "block_type",
         [&](DesignData& d) {
             no_seismic_case(d);
             d.SafetyFactor[1][0] = 0;
         },
         {"設計条件 基本条件: 安全率 転倒 常時 0.0 (0.1 以上 100 以下)"}},
    };
    expect_found(cases, FindImpossibleInput);
}

TEST(RunChecks, TheMessageListsTheValuesUnderOneLine) {
    EXPECT_EQ(ImpossibleInputMessage({"設計条件: 水の単位体積重量 -10.000", "支持層: φ 90.000"}),
              "次の入力値では計算できません。\n設計条件: 水の単位体積重量 -10.000\n支持層: φ "
              "90.000");
}

}  // namespace
}  // namespace kostra::pages
