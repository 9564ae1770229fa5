#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "common/cp932.h"
#include "common/field_domains.h"
#include "common/text_file.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

using testing::TempFolder;

std::unique_ptr<BlockInput> sample_blocks();

// Distinct values in every field, so a field read into the wrong place shows.
ConditionInput sample_condition() {
    ConditionInput c;
    double next = 0.5;
    auto v = [&next] { return next += 1.25; };
    int n = 0;
    auto i = [&n] { return ++n; };
    c.FileVersion = 10;
    c.DataTitle = to_cp932("防波堤 検討, 断面 A");  // a comma in a text line
    c.DateWords = {6, 5, 4};
    c.TimeWords = {3, 2, 1};
    c.ProjectName = to_cp932("ＫＯＳＴＲＡ港 ㎡ ﾃｽﾄ");
    c.TideSkip = {0, 1, 0, 1};
    c.WaveSkip = 0;
    c.SeismicSkip = 1;
    c.ImprovementType = 2;
    c.ImprovementRatio = 78.5;
    for (auto& row : c.CaseSkip)
        for (int& s : row) s = i() % 2;
    for (double& x : c.TideLevelValue) x = v();
    c.WaterUnitWeight = 10.1;
    c.CohesionBaseLevel = -12.5;
    c.ClayFormulaNormal = 1;
    c.AtRestInWave = 1;
    for (auto& p : c.SafetyFactor)
        for (double& x : p) x = v();
    for (auto* p : {&c.AllowCompStress, &c.AllowShearStress, &c.DesignStrength})
        for (double& x : *p) x = v();
    // Option codes within their values, neighbours differing; the free integers distinct.
    c.SeismicCoefMode = 1;
    c.ApparentSeismicMethod = 3;
    c.ClayFormulaSeismic = 0;
    c.ClaySeismicMethod = 2;
    c.CompareSeabedBand = 0;
    c.CompareDeepLayers = 1;
    c.PhiFormula = 4;
    c.FrictionMode = 0;
    c.BearingFormula = 1;
    c.NegEccentricRule = 0;
    for (int* p : {&c.SeismicOption3, &c.BodyLevelCode, &c.BodyLevelFlag, &c.PageOption1,
                   &c.PageOption2, &c.UsedBlockCount, &c.BearingKind, &c.BearingMeanN})
        *p = i();
    for (double* p : {&c.DesignSeismicEarth,
                      &c.ApparentSeismicValue,
                      &c.DesignSeismicInertia,
                      &c.BodyLevelValue,
                      &c.PlacementRef,
                      &c.BodyDim2,
                      &c.BodyWidth,
                      &c.BodyBottom,
                      &c.ShortWallDs,
                      &c.ShortWallLs,
                      &c.BodyBs,
                      &c.LongWallDl,
                      &c.LongWallLl,
                      &c.LongWallBl1,
                      &c.LongWallBl2,
                      &c.BearingUnitWeight,
                      &c.BearingShapeFactor,
                      &c.BearingPhi,
                      &c.BearingNr,
                      &c.BearingNq,
                      &c.BearingCohesion,
                      &c.BearingCohesionGrad,
                      &c.FrictionCoef,
                      &c.BearingNco})
        *p = v();
    for (auto* p : {&c.RegionalCoef, &c.GroundClassCoef, &c.ImportanceCoef})
        for (double& x : *p) x = v();
    for (auto* p : {&c.BodyTopLevels, &c.BodyBottomLevels, &c.TideLevelValue})
        for (double& x : *p) x = v();
    c.LayerCountCopies = {4, 5, 6, 7};
    c.SeabedSlope = {v(), v()};
    for (auto& g : c.ExternalForces)
        for (auto& f : g) {
            f.Name = to_cp932("外力") + std::to_string(i());
            f.VerticalForce = v();
            f.HorizontalForce = -v();
            f.X = v();
            f.Y = -v();
        }
    for (auto& side : c.SoilRows)
        for (auto& r : side) {
            r.TopLevel = -v();
            r.BottomLevel = -v();
            r.UnitWeightAir = v();
            r.UnitWeightSubmerged = v();
            r.Kind = i() % 2;
            r.FrictionAngle = v();
            r.Cohesion = v();
            r.CohesionGrad = v();
        }
    c.DimPointCount = {50, 3};
    for (auto* l : {&c.DimPointX[0], &c.DimPointX[1], &c.DimPointY[0], &c.DimPointY[1]})
        for (double& x : *l) x = v();
    for (auto& t : c.BodyReactions)
        for (auto& r : t)
            for (double& x : r) x = v();
    for (auto& t : c.WaveForces)
        for (auto& r : t)
            for (double& x : r) x = v();
    // The acting points on the blocks of the fixture's wall body other than the polygon of slot
    // 0, which tests replace: the wave's level and the dynamic water pressure's where a block
    // stands (below the water), the uplift's and the vertical wave's x within the base, the
    // check points along the first edge of the next block's outline; each still its own value.
    {
        std::unique_ptr<BlockInput> blocks = sample_blocks();
        blocks->InputBlocks[0].BlockType = -1;
        const field_domains::BodyExtent body =
            field_domains::wall_body_extent(split_lines(block_file_text(*blocks)));
        const auto widest = [](const std::vector<field_domains::BodySpan>& spans) {
            return *std::max_element(spans.begin(), spans.end(), [](const auto& a, const auto& b) {
                return a.high - a.low < b.high - b.low;
            });
        };
        const field_domains::BodySpan x = widest(body.bases), y = widest(body.levels);
        const field_domains::BodyPoint a = body.outlines.front()[0].a,
                                       b = body.outlines.front()[0].b;
        // The named forces at points of the first edge of the last block, whose outline the
        // tests keep.
        const field_domains::BodyEdge& e = body.outlines.back()[0];
        double along = 0.125;
        for (auto& g : c.ExternalForces)
            for (auto& f : g) {
                f.X = e.a.x + along * (e.b.x - e.a.x);
                f.Y = e.a.y + along * (e.b.y - e.a.y);
                along += 0.05;
            }
        int pair = 0;
        const auto slot = [](int line, int k) {
            int at = k;
            for (int l = 0; l < line; ++l) at += pair_layout::kWaveLineCount[l];
            return static_cast<std::size_t>(at);
        };
        for (std::size_t t = 0; t < 4; ++t)
            for (std::size_t lc = 0; lc < 4; ++lc) {
                auto& r = c.WaveForces[t][lc];
                r[slot(3, 0)] = y.low + 1.0 + 0.01 * pair;
                r[slot(5, 0)] = y.low + 0.5 + 0.01 * pair;
                r[slot(4, 0)] = x.low + 1.0 + 0.01 * pair;
                r[slot(6, 1)] = x.low + 1.5 + 0.01 * pair;
                const double f = 0.1 + 0.05 * pair;
                c.BodyReactions[t][lc][kReactionCheckPointX] = a.x + f * (b.x - a.x);
                c.BodyReactions[t][lc][kReactionCheckPointY] = a.y + f * (b.y - a.y);
                ++pair;
            }
    }
    // A section the readers take for possible, each value still its own: a clayey bearing layer
    // (code 1), seabed slopes and friction angles below 90 degrees.
    c.BearingKind = 1;
    c.SeabedSlope = {12.5, -7.5};
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 15; ++k) c.SoilRows[s][k].FrictionAngle = 10.5 + 0.5 * k + 8 * s;
    // Within the domains of their fields (common/field_domains.h), each still its own value.
    c.DesignSeismicEarth = 0.105;
    c.ApparentSeismicValue = 0.115;
    c.DesignSeismicInertia = 0.125;
    c.RegionalCoef = {0.135, 0.145};
    c.GroundClassCoef = {1.05, 1.15};
    c.ImportanceCoef = {1.25, 1.35};
    c.PageOption1 = 2;
    c.PageOption2 = 3;
    c.UsedBlockCount = 6;
    c.BearingShapeFactor = 0.45;
    c.FrictionCoef = 0.55;
    c.LayerCountCopies = {7, 6, 6, 7};  // each side's two copies one count
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 15; ++k) {
            c.SoilRows[s][k].UnitWeightAir = 15.5 + 0.125 * (15 * s + k);
            c.SoilRows[s][k].UnitWeightSubmerged = 5.5 + 0.125 * (15 * s + k);
        }
    }
    int k = 0;
    for (auto& t : c.BodyReactions)
        for (auto& r : t) r[kReactionSpreadAngle] = -29.5 + 1.5 * k++;
    return c;
}

CustomInput sample_custom() {
    CustomInput k;
    k.WallFrictionAngle = 15;
    k.ClayFailureAngle = {45, 40.5};
    k.ConsolidationCoef = 0.5;
    k.AtRestCoef = 0.45;
    k.ClayNegativeRootRule = 3;
    k.ToeSideConfinement = 1;
    k.SeismicRounding = 1;
    k.HarbourWaterPosition = 0;
    k.SeaWaterPosition = 1;
    k.PullOutPitch = 0.5;
    k.BackfillVerticalForce = 1;
    return k;
}

std::unique_ptr<BlockInput> sample_blocks() {
    auto in = std::make_unique<BlockInput>();
    in->BlockFileHead = {0, 6};
    for (auto& b : in->InputBlocks) b.BlockType = -1;
    double next = 0.0;
    auto v = [&next] { return next += 0.75; };
    auto head = [&](InputBlock& b, int type, const char* name) {
        b.BlockType = static_cast<std::int16_t>(type);
        b.SubKind = 1;
        b.Name = to_cp932(name);
        b.OriginX = v();
        b.OriginY = -v();
        b.AuxValue = v();
        b.WetUnitWeight = 18;
        b.SubmergedUnitWeight = 10;
        b.SaturatedUnitWeight = 20;
        b.SpareValues = {v(), v(), v()};
        b.LabelX = v();
        b.LabelY = v();
        b.CentroidX = v();
        b.CentroidY = v();
    };
    InputBlock& poly = in->InputBlocks[0];
    head(poly, 0, "上部工");
    poly.PointCount = 118;
    // Distinct values on a curve bending down: a clockwise outline with an area.
    for (int k = 0; k < kOutlinePoints; ++k) {
        poly.OutlineX[k] = v();
        poly.OutlineY[k] = -v() - 0.01 * poly.OutlineX[k] * poly.OutlineX[k];
    }
    InputBlock& cell = in->InputBlocks[1];
    head(cell, 2, "ケーソン");
    cell.SubKind = 2;
    cell.PointCount = 2;
    cell.PointFlag = 3;
    // Sizes falling from the height, which stands above the slab; the fill layers' thicknesses,
    // then unit weights within those of soils.
    // A box that closes: H over ts, walls thinner than half of B and L, cells within what the
    // walls and partitions leave; the spares distinct too.
    cell.BodyDims = {20.5, 0.75, 0.5, 11.25, 16.5, 1.25, 0.45, 0.35,
                     15.5, 0.55, 0.3, 12.25, 0.2,  0.15, 0.1,  13.25};
    for (std::size_t k = 0; k < cell.CellWidths.size(); ++k) cell.CellWidths[k] = 1.0 + 0.05 * k;
    cell.PartCount = 8;
    for (int k = 0; k < 8; ++k) cell.PartNames[k] = to_cp932("中詰") + std::to_string(k);
    // Fills thin enough to stand within the inner height H - ts, distinct all the same.
    for (int k = 0; k < 8; ++k) cell.PartDims[k] = 0.01 * (k + 1);
    for (int k = 8; k < pair_layout::kPartDimValues; ++k) cell.PartDims[k] = 10 + 0.25 * k;
    cell.ShapeCount = 148;
    for (int k = 0; k < kShapeValues; ++k) {
        cell.ShapeX[k] = static_cast<float>(v() + 0.1);  // single precision as read
        cell.ShapeY[k] = static_cast<float>(-v() - 0.1);
    }
    cell.ShapeTail = 4;
    InputBlock& corner = in->InputBlocks[3];
    head(corner, 4, "ブロック4");
    corner.Weight = 1234.5;
    corner.BoxWidth = v();
    corner.BoxHeight = v();
    corner.BoxLength = v();
    corner.CornerX = {v(), v(), v(), v()};
    corner.CornerY = {v(), v(), v(), v()};
    corner.ExtraValue = v();
    InputBlock& group = in->InputBlocks[4];
    head(group, 8, "型枠");
    group.Weight = 10;
    group.PointGroupIndex = 1;
    group.MirrorFlag = 1;
    InputBlock& layer6 = in->InputBlocks[6];
    head(layer6, 6, "改良土1");
    layer6.PointCount = 4;
    layer6.OutlineX = {0, 12, 12, 0};
    layer6.OutlineY = {0, -1, -6, -5};
    InputBlock& layer7 = in->InputBlocks[7];
    head(layer7, 7, "改良土2");
    layer7.OutlineX[0] = 12;
    layer7.OutlineY[0] = 5;
    InputBlock& list = in->InputBlocks[9];
    head(list, 5, "点列");
    list.PointCount = 70;
    list.PartCount = 2;
    list.ShapeCount = 74;
    for (int k = 0; k < kPointListValues; ++k) list.ShapeX[k] = v() + 0.1;
    for (int k = 0; k < 20; ++k) in->PrintOrder[k] = 19 - k;
    in->PointGroupCount = 2;
    for (int g = 0; g < 2; ++g) {
        PointGroup& p = in->PointGroups[g];
        p.GroupName = to_cp932("形状") + std::to_string(g);
        p.GroupNote = "note, with comma";
        // Width 10, length 20, height 30 (slots 0, 1, 2), a volume within that box that holds
        // every submerged volume below.
        p.GroupValues = {10, 20, 30, 4, 5, 5000};
        p.VertexCount = 50;
        for (int k = 0; k < 50; ++k) {
            p.VertexX[k] = k * 0.1;
            p.VertexY[k] = k;
            p.VertexZ[k] = k * 2.5;
        }
        p.PairCount = 100;
        p.LinkCount = 100;
        for (int k = 1; k <= 100; ++k) {
            p.PairA[k] = k;
            p.PairB[k] = -k;
            p.LinkA[k] = k;
            p.LinkB[k] = k % 100 + 1;
        }
    }
    return in;
}

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\r\n";
    return s;
}

// Writes the three inputs, applies an edit to the lines of one file, and runs the readers.
struct ReaderRun {
    TempFolder dir;
    ConditionInput cond = sample_condition();
    CustomInput custom = sample_custom();
    std::unique_ptr<BlockInput> blocks = sample_blocks();

    testing::RunResult run(WorkContext* out = nullptr) {
        EXPECT_TRUE(write_input_files(dir.path(), cond, custom, *blocks));
        return read_back(out);
    }
    testing::RunResult read_back(WorkContext* out = nullptr) {
        return testing::run_in(dir.path(), [out](WorkContext& ctx) {
            read_condition_files(ctx);
            read_block_file(ctx);
            if (out) {
                out->cond = ctx.cond;
                out->custom = ctx.custom;
                out->blocks = ctx.blocks;
            }
        });
    }
    void edit(const char* file, int line_no, const std::string& text) {
        auto lines = *read_lines(dir / file);
        ASSERT_LE(line_no, static_cast<int>(lines.size()));
        lines[line_no - 1] = text;
        ASSERT_TRUE(write_file(dir / file, join(lines)));
    }
    void truncate(const char* file, int keep_lines) {
        auto lines = *read_lines(dir / file);
        lines.resize(keep_lines);
        ASSERT_TRUE(write_file(dir / file, join(lines)));
    }
};

struct Captured {
    FixedClock clock{testing::test_time()};
    std::ostringstream boxes, console;
    std::istringstream in;
    Ui ui{boxes, in, console, false};
    WorkContext ctx{".", clock, ui};
};

TEST(ConditionInput, ReadsEveryFieldAsWritten) {
    ReaderRun r;
    Captured got;
    auto result = r.run(&got.ctx);
    ASSERT_EQ(result.exit_code, 0) << result.boxes;
    EXPECT_EQ(got.ctx.cond, r.cond);
    EXPECT_EQ(got.ctx.custom, r.custom);
    EXPECT_EQ(*got.ctx.blocks.InputBlocks.data(), r.blocks->InputBlocks[0]);
    EXPECT_EQ(got.ctx.blocks, *r.blocks);
    EXPECT_EQ(read_lines(r.dir / "VELQJKN.CAL")->size(), 591u);
    EXPECT_EQ(read_lines(r.dir / "VUZ_DAT.CST")->size(), 11u);
}

TEST(ConditionInput, LinesLandInTheirFields) {
    ReaderRun r;
    ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
    r.edit("VELQJKN.CAL", 2, to_cp932("タイトル"));
    r.edit("VELQJKN.CAL", 9, "55.5");
    r.edit("VELQJKN.CAL", 13, "1,0,1,1");  // CaseSkip of tide level 3
    r.edit("VELQJKN.CAL", 69, "11");
    r.edit("VELQJKN.CAL", 70, "12");
    r.edit("VELQJKN.CAL", 71, "11");                 // into [3]
    r.edit("VELQJKN.CAL", 72, "12");                 // into [2]
    r.edit("VELQJKN.CAL", 76, "0.25");               // harbour side slope
    r.edit("VELQJKN.CAL", 93, to_cp932("外力, A"));  // first external force name
    r.edit("VELQJKN.CAL", 127, "1");                 // SoilKind of sea-side row 0
    r.edit("VELQJKN.CAL", 363, "7,8");
    r.edit("VELQJKN.CAL", 480, "1,2,3,4,5,6,7,8");  // wave values 0..7 of (0, 0)
    r.edit("VELQJKN.CAL", 591, "22.5,23.5");        // wave values 22, 23 of (3, 3)
    Captured got;
    ASSERT_EQ(r.read_back(&got.ctx).exit_code, 0);
    const ConditionInput& c = got.ctx.cond;
    EXPECT_EQ(c.FileVersion, 10);
    EXPECT_EQ(c.DataTitle, to_cp932("タイトル"));
    EXPECT_EQ(c.ImprovementRatio, 55.5);
    EXPECT_EQ(c.CaseSkip[3], (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_EQ(c.LayerCountCopies, (std::array<int, 4>{11, 12, 12, 11}));
    EXPECT_EQ(c.SeabedSlope[0], 0.25);
    EXPECT_EQ(c.ExternalForces[0][0].Name, to_cp932("外力, A"));
    EXPECT_EQ(c.SoilRows[0][0].Kind, 1);
    EXPECT_EQ(c.DimPointCount, (std::array<int, 2>{7, 8}));
    EXPECT_EQ(c.WaveForces[0][0][7], 8.0);
    EXPECT_EQ(c.WaveForces[3][3][22], 22.5);
    EXPECT_EQ(c.WaveForces[3][3][23], 23.5);
}

TEST(ConditionInput, RefusesOtherVersions) {
    for (const char* first : {"untitled", "*000000", "*000004", "*000011"}) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        r.edit("VELQJKN.CAL", 1, first);
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, 1) << first;
        EXPECT_NE(result.boxes.find("BOX ok error: 条件設定ファイル (VELQJKN.CAL) の 1 行目"),
                  std::string::npos)
            << result.boxes;
    }
}

// The system's message, then the file's path and the reason.
TEST(ConditionInput, MissingFilesStopWithTheSystemMessages) {
    struct Case {
        const char* file;
        const char* box;
        bool folder;  // a folder in the file's place instead of no file
        const char* reason;
    } cases[] = {
        {"VELQJKN.CAL",
         "BOX ok error: 条件設定ファイル (VELQJKN.CAL) が見つかりません。\\n"
         "インストールが正常に行われていない可能性があります。\\n",
         false, "ファイルがありません"},
        {"VUZ_DAT.CST",
         "BOX ok error: カスタムデータ (VUZ_DAT.CST) が見つかりません。\\n"
         "インストールが正常に行われていない可能性があります。\\n",
         false, "ファイルがありません"},
        {"VELQBLK.CAL",
         "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) が見つかりません。\\n"
         "インストールが正常に行われていない可能性があります。\\n",
         false, "ファイルがありません"},
        // Not missing but a folder: the reason first.
        {"VELQBLK.CAL",
         "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) を読み込めません（フォルダです）。\\n",
         true, "フォルダです"},
        {"VELQJKN.CAL",
         "BOX ok error: 条件設定ファイル (VELQJKN.CAL) を読み込めません（フォルダです）。\\n", true,
         "フォルダです"},
    };
    for (const auto& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        std::filesystem::remove(r.dir / c.file);
        if (c.folder) std::filesystem::create_directory(r.dir / c.file);
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.boxes, c.box + (r.dir / c.file).string() + ": " + c.reason + "\n");
    }
}

TEST(ConditionInput, ShortOrMalformedFilesStopNamingFileAndLine) {
    struct Case {
        const char* file;
        int line;  // 0: truncate to `keep` lines instead of editing
        const char* text;
        int keep;
        const char* expect;  // start of the box text
    } cases[] = {
        {"VELQJKN.CAL", 0, "", 0, "条件設定ファイル (VELQJKN.CAL) の 1 行目"},
        {"VELQJKN.CAL", 0, "", 100, "条件設定ファイル (VELQJKN.CAL) の 101 行目"},
        {"VELQJKN.CAL", 0, "", 590, "条件設定ファイル (VELQJKN.CAL) の 591 行目"},
        {"VELQJKN.CAL", 14, "1.0,2.0,abc,4", 0, "条件設定ファイル (VELQJKN.CAL) の 14 行目"},
        {"VELQJKN.CAL", 6, "0,0,0", 0, "条件設定ファイル (VELQJKN.CAL) の 6 行目"},
        {"VELQJKN.CAL", 15, "10.1x", 0, "条件設定ファイル (VELQJKN.CAL) の 15 行目"},
        {"VELQJKN.CAL", 15, "nan", 0, "条件設定ファイル (VELQJKN.CAL) の 15 行目"},
        {"VELQJKN.CAL", 14, "1e308,0,2.5,1", 0,
         "条件設定ファイル (VELQJKN.CAL) の 14 行目が正しくありません。\\n"
         "数値「1e308」が大きすぎます（±1000000000 まで）。\n"},
        {"VELQJKN.CAL", 14, "1.5,1e-400,2.5,1", 0,
         "条件設定ファイル (VELQJKN.CAL) の 14 行目が正しくありません。\\n"
         "数値「1e-400」が小さすぎます。\n"},
        {"VELQJKN.CAL", 14, "1.5,-1.5e9,2.5,1", 0,
         "条件設定ファイル (VELQJKN.CAL) の 14 行目が正しくありません。\\n"
         "数値「-1.5e9」が大きすぎます（±1000000000 まで）。\n"},
        {"VELQJKN.CAL", 8, "4294967297", 0, "条件設定ファイル (VELQJKN.CAL) の 8 行目"},
        {"VELQJKN.CAL", 69, "15", 0, "条件設定ファイル (VELQJKN.CAL) の 69 行目"},
        {"VELQJKN.CAL", 363, "51,0", 0, "条件設定ファイル (VELQJKN.CAL) の 363 行目"},
        {"VUZ_DAT.CST", 0, "", 10, "カスタムデータ (VUZ_DAT.CST) の 11 行目"},
        {"VUZ_DAT.CST", 2, "45", 0, "カスタムデータ (VUZ_DAT.CST) の 2 行目"},
        {"VELQBLK.CAL", 0, "", 1, "初期条件設定ファイル (VELQBLK.CAL) の 2 行目"},
        {"VELQBLK.CAL", 0, "", 500, "初期条件設定ファイル (VELQBLK.CAL) の 501 行目"},
    };
    for (const auto& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        if (c.line == 0) {
            r.truncate(c.file, c.keep);
        } else {
            r.edit(c.file, c.line, c.text);
        }
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, 1) << c.file << " " << c.line << " " << c.keep;
        EXPECT_EQ(result.boxes.rfind(std::string("BOX ok error: ") + c.expect, 0), 0u)
            << result.boxes;
    }
}

// Option codes and switches outside their values, and texts longer than the work programs'
// line: each stops naming the line and the value, whatever the neighbouring lines hold.
TEST(ConditionInput, CodesOutsideTheirValuesAndLongTextsStop) {
    const std::string long254(254, 'a');
    const std::string long255(255, 'a');
    std::string wide;
    for (int k = 0; k < 128; ++k) wide += to_cp932("港");  // 256 bytes
    struct Case {
        const char* file;
        int line;
        std::string text;
        std::string reason;  // empty: accepted
    } cases[] = {
        {"VELQJKN.CAL", 2, long254, ""},
        {"VELQJKN.CAL", 2, long255, "タイトルの長さ (255 バイト) が 254 バイトを超えています"},
        {"VELQJKN.CAL", 5, wide, "業務名称の長さ (256 バイト) が 254 バイトを超えています"},
        {"VELQJKN.CAL", 93, long255, "外力名称の長さ (255 バイト) が 254 バイトを超えています"},
        {"VELQJKN.CAL", 6, "0,1,2,1", "検討の有無 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 7, "-1,1", "検討の有無 (-1) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 8, "7", "改良形式 (7) が範囲 0～2 を外れています"},
        {"VELQJKN.CAL", 8, "-1", "改良形式 (-1) が範囲 0～2 を外れています"},
        {"VELQJKN.CAL", 13, "0,0,0,3", "検討の有無 (3) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 17, "2", "粘性土土圧強度式 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 18, "2", "静止土圧の使用 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 26, "2", "設計震度の求め方 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 27, "9", "見かけの震度の求め方 (9) が範囲 0～3 を外れています"},
        {"VELQJKN.CAL", 28, "9", ""},  // read and written back unchanged
        {"VELQJKN.CAL", 29, "-1", "粘性土土圧強度式 (-1) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 30, "4", "粘性土土圧計算方法 (4) が範囲 0～3 を外れています"},
        {"VELQJKN.CAL", 31, "2", "土圧強度の比較 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 32, "-1", "土圧強度の比較 (-1) が範囲 0～1 を外れています"},
        // Soil kinds: 0 sandy, 1 clayey; a 2 would be clayey to one check and sandy to another.
        {"VELQJKN.CAL", 78, "2", "支持層タイプ (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 78, "-1", "支持層タイプ (-1) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 127, "2", "土質 (2) が範囲 0～1 を外れています"},      // sea side, row 1
        {"VELQJKN.CAL", 362 - 3, "7", "土質 (7) が範囲 0～1 を外れています"},  // harbour, row 15
        {"VELQJKN.CAL", 127, "1", ""},
        {"VELQJKN.CAL", 82, "6", "Φを求める式 (6) が範囲 -1～5 を外れています"},
        {"VELQJKN.CAL", 82, "-1", ""},  // no formula chosen
        {"VELQJKN.CAL", 88, "2", "摩擦係数の求め方 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 90, "2", "支持力計算式 (2) が範囲 0～1 を外れています"},
        {"VELQJKN.CAL", 92, "2", "負の偏心量の扱い (2) が範囲 0～1 を外れています"},
        // A switch is 0 or 1: another value would be the second choice to one program and
        // something else to the next.
        {"VUZ_DAT.CST", 6, "2", "端趾圧の側方拘束圧 (2) が範囲 0～1 を外れています"},
        {"VELQBLK.CAL", 6, long255, "ブロック名称の長さ (255 バイト) が 254 バイトを超えています"},
    };
    for (const auto& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        r.edit(c.file, c.line, c.text);
        auto result = r.read_back();
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.line));
        if (c.reason.empty()) {
            EXPECT_EQ(result.exit_code, 0) << result.boxes;
            continue;
        }
        const std::string label = std::string(c.file) == "VELQJKN.CAL" ? "条件設定ファイル"
                                  : std::string(c.file) == "VUZ_DAT.CST" ? "カスタムデータ"
                                                                         : "初期条件設定ファイル";
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.boxes, "BOX ok error: " + label + " (" + c.file + ") の " +
                                    std::to_string(c.line) + " 行目が正しくありません。\\n" +
                                    c.reason + "。\n");
    }
}

// Values no section can have: refused with the line and the value, and only where a program uses
// them (the rows of the layers in use, a sandy layer's friction angle, the tangent-circle type's
// ratio). The sample is a tangent-circle design on a clayey bearing layer with 7 sea-side and 6
// harbour-side backfill layers.
TEST(ConditionInput, PhysicallyImpossibleValuesStop) {
    struct Edit {
        int line;
        const char* text;
    };
    struct Case {
        std::vector<Edit> edits;
        int line;            // 0: accepted
        std::string reason;  // the message line after the file and line
    } cases[] = {
        {{{15, "0"}}, 15, "設計条件: 水の単位体積重量 (0) は 0 より大きい値 でなければなりません"},
        {{{9, "150"}},
         9,
         "設計条件: 改良率 (150) は 0 (与えられていない (接円式以外)) または 0.1 以上 100 以下 "
         "(%) でなければなりません"},
        {{{9, "0"}}, 9, "設計条件: 改良率 (0) は 0 より大きく 100 以下 (%) でなければなりません"},
        {{{9, "100"}}, 0, ""},
        // The block type takes no ratio, but the field keeps its domain.
        {{{8, "0"}, {9, "150"}},
         9,
         "設計条件: 改良率 (150) は 0 (与えられていない (接円式以外)) または 0.1 以上 100 以下 "
         "(%) でなければなりません"},
        {{{8, "0"}, {9, "0"}}, 0, ""},
        {{{14, "1.5,-1000000000,2.5,1"}},
         14,
         "設計条件: 潮位 Ｌ．Ｗ．Ｌ (-1000000000) は -100000 以上 100000 以下 (m) "
         "でなければなりません"},
        {{{79, "-0.5"}},
         79,
         "支持層: 単位体積重量 水中 (-0.5) は 0 (使われない) または 0.001 以上 100 以下 (kN/m3) "
         "でなければなりません"},
        {{{78, "0"}, {83, "-10"}},
         83,
         "支持層: φ (-10) は 0 以上 90 未満 (度) でなければなりません"},
        {{{78, "0"}, {83, "0"}}, 0, ""},  // a sandy bearing layer may be without friction
        {{{83, "-10"}}, 83, "支持層: φ (-10) は 0 以上 90 未満 (度) でなければなりません"},
        {{{83, "0"}}, 0, ""},  // the clayey layer takes no φ
        {{{76, "90"}},
         76,
         "海底面: 港内側傾斜角 (90) は -90 より大きく 90 未満 (度) でなければなりません"},
        {{{77, "-90"}},
         77,
         "海底面: 港外側傾斜角 (-90) は -90 より大きく 90 未満 (度) でなければなりません"},
        {{{60, "-1"}}, 60, "改良体: 改良幅 Ｂ (-1) は 0 以上 100000 以下 (m) でなければなりません"},
        // Sea-side backfill layer 1 (lines 123-130), made sandy; its friction angle.
        {{{127, "0"}, {128, "-30"}},
         128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (-30) は 0 以上 90 未満 (度) "
         "でなければなりません"},
        {{{127, "0"}, {128, "0"}},
         128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (0) は 0 より大きく 90 未満 (度) "
         "でなければなりません"},
        {{{127, "0"}, {128, "1000000000"}},
         128,
         "土圧作用: 背面土層 港外 層 1 内部摩擦角 (1000000000) は 0 以上 90 未満 (度) "
         "でなければなりません"},
        {{{127, "1"}, {128, "0"}}, 0, ""},  // a clayey layer has no friction angle
        {{{126, "-0.5"}},
         126,
         "土圧作用: 背面土層 港外 層 1 単位体積重量 水中 (-0.5) は 0 (使われない) または 0.001 "
         "以上 100 以下 (kN/m3) でなければなりません"},
        {{{125, "0"}},
         125,
         "土圧作用: 背面土層 港外 層 1 単位体積重量 空中 (0) は 0 より大きい値 "
         "でなければなりません"},
        // Two acting points at one level: a layer without thickness.
        {{{123, "-3"}, {131, "-3"}},
         131,
         "土圧作用: 背面土層 港外 層 1 層厚 (0) は 0 より大きく 100000 以下 (m) "
         "でなければなりません"},
        // Harbour-side layer 6 is the last in use (lines 243 + 5 * 8 = 283-290), 7 is not.
        {{{283 + 2, "0"}},
         285,
         "土圧作用: 背面土層 港内 層 6 単位体積重量 空中 (0) は 0 より大きい値 "
         "でなければなりません"},
        {{{291 + 2, "0"}}, 0, ""},
    };
    for (const Case& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        for (const Edit& e : c.edits) r.edit("VELQJKN.CAL", e.line, e.text);
        auto result = r.read_back();
        SCOPED_TRACE(std::string(c.edits[0].text) + " at " + std::to_string(c.edits[0].line));
        if (c.line == 0) {
            EXPECT_EQ(result.exit_code, 0) << result.boxes;
            continue;
        }
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.boxes, "BOX ok error: 条件設定ファイル (VELQJKN.CAL) の " +
                                    std::to_string(c.line) + " 行目が正しくありません。\\n" +
                                    c.reason + "。\n");
    }
}

// The block file's unit weights and coordinates of the blocks the front end edits, by the same
// rules. Block 1 is a polygon of 118 vertices from line 3; its unit weights on line 10, its X list
// on lines 15-26 and its Y list on lines 27-38.
TEST(BlockInput, PhysicallyImpossibleValuesStop) {
    struct Case {
        int line;
        const char* text;
        std::string reason;  // empty: accepted
    } cases[] = {
        {10, "18,10,0,1,2,3",
         "ブロック 1 の単位体積重量 飽和 (0) は 0 より大きい値 でなければなりません"},
        {10, "18,-0.5,20,1,2,3",
         "ブロック 1 の単位体積重量 水中 (-0.5) は 0 (使われない) または 0.001 以上 100 以下 "
         "(kN/m3) でなければなりません"},
        {10, "0,10,20,1,2,3",
         "ブロック 1 の単位体積重量 湿潤 (0) は 0 より大きい値 でなければなりません"},
        {10, "18,10,20,0,0,0", ""},  // the spare values are free
        {15, "-1000000000,1,2,3,4,5,6,7,8,9",
         "ブロック 1 の頂点 1 X (-1000000000) は -100000 以上 100000 以下 (m) "
         "でなければなりません"},
        // The last Y line holds points 111 to 118.
        {38, "-1,-2,-3,-4,-5,-6,-7,-200000",
         "ブロック 1 の頂点 118 Y (-200000) は -100000 以上 100000 以下 (m) でなければなりません"},
        {7, "-1000000000",
         "ブロック 1 の原点 X (-1000000000) は -100000 以上 100000 以下 (m) でなければなりません"},
    };
    for (const Case& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        r.edit("VELQBLK.CAL", c.line, c.text);
        auto result = r.read_back();
        SCOPED_TRACE(std::to_string(c.line) + ": " + c.text);
        if (c.reason.empty()) {
            EXPECT_EQ(result.exit_code, 0) << result.boxes;
            continue;
        }
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.boxes, "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の " +
                                    std::to_string(c.line) + " 行目が正しくありません。\\n" +
                                    c.reason + "。\n");
    }
}

// What a line holds past its number, and line ends of another system: refused, never read as the
// leading number or as one long line.
TEST(ConditionInput, BytesAfterANumberAndForeignLineEndsStop) {
    struct Case {
        int line;
        std::string text;  // 0 line: the whole file with its CR LF turned into CR
        int stop_line;
        std::string reason;
    } cases[] = {
        {15, std::string("10.1\0junk", 9), 15, "余分な文字があります（「10.1<NUL>junk」）"},
        {15, std::string("10.1\0", 5), 15, "余分な文字があります（「10.1<NUL>」）"},
        {3, std::string("6,5,4\0x", 7), 3, "余分な文字があります（「4<NUL>x」）"},
        // Bytes after a number of a list are bytes too many, not a value too few.
        {19, "1.2x,1", 19, "余分な文字があります（「1.2x」）"},
        {19, std::string("1.2\0,1", 6), 19, "余分な文字があります（「1.2<NUL>」）"},
        {1, "*000010abc", 1, "バージョン行「*000010abc」が読めません"},
        {1, "*", 1, "バージョン行「*」が読めません"},
        {1, "*000010  ", 0, ""},
        {0, "", 1, "行末が CR LF ではありません（CR だけで改行されています）"},
    };
    for (const Case& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        if (c.line == 0) {
            std::string bytes = *read_file(r.dir / "VELQJKN.CAL");
            std::string cr;
            for (std::size_t k = 0; k < bytes.size(); ++k)
                if (!(bytes[k] == '\n' && k > 0 && bytes[k - 1] == '\r')) cr += bytes[k];
            ASSERT_TRUE(write_file(r.dir / "VELQJKN.CAL", cr));
        } else {
            r.edit("VELQJKN.CAL", c.line, c.text);
        }
        auto result = r.read_back();
        SCOPED_TRACE(std::to_string(c.line));
        if (c.stop_line == 0) {
            EXPECT_EQ(result.exit_code, 0) << result.boxes;
            continue;
        }
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.boxes, "BOX ok error: 条件設定ファイル (VELQJKN.CAL) の " +
                                    std::to_string(c.stop_line) + " 行目が正しくありません。\\n" +
                                    c.reason + "。\n");
    }
}

// VUZ_DAT.CST texts through the reader of the file and through the programs' input step: both
// refuse the same line, and what they accept they read alike.
TEST(ConditionInput, CustomDataLineByLine) {
    const std::string good =
        "15\r\n45,40.5\r\n0.5\r\n0.45\r\n3\r\n1\r\n1\r\n0\r\n1\r\n0.5\r\n1\r\n";
    struct Case {
        const char* what;
        std::string text;  // "" = no file
        int failing_line;  // 0 = read
        double first;      // line 1 when read
    } cases[] = {
        {"missing", "", 1, 0},
        {"ten lines", good.substr(0, good.rfind("1\r\n")), 11, 0},
        {"one value on line 2", "15\r\n45\r\n0.5\r\n0.45\r\n3\r\n1\r\n1\r\n0\r\n1\r\n0.5\r\n1\r\n",
         2, 0},
        {"a number for an integer",
         "15\r\n45,40.5\r\n0.5\r\n0.45\r\n3\r\n0.5\r\n1\r\n0\r\n1\r\n0.5\r\n1\r\n", 6, 0},
        {"no number on line 3",
         "15\r\n45,40.5\r\nx\r\n0.45\r\n3\r\n1\r\n1\r\n0\r\n1\r\n0.5\r\n1\r\n", 3, 0},
        {"exponent", "1e-3\r\n45,40.5\r\n0.5\r\n0.45\r\n3\r\n1\r\n1\r\n0\r\n1\r\n0.5\r\n1\r\n", 0,
         0.001},
        {"LF ends", "15\n45,40.5\n0.5\n0.45\n3\n1\n1\n0\n1\n0.5\n1\n", 0, 15},
        {"trailing blanks",
         "15  \r\n45,40.5 \r\n0.5\t\r\n0.45\r\n3 \r\n1\r\n1\r\n0\r\n1\r\n0.5\r\n1 \r\n", 0, 15},
    };
    for (const Case& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        const auto file = r.dir / "VUZ_DAT.CST";
        std::filesystem::remove(file);
        if (!c.text.empty()) {
            ASSERT_TRUE(write_file(file, c.text));
        }
        const auto direct = read_custom_data_file(file);
        WorkContext* none = nullptr;
        Captured out;
        const auto result = r.read_back(c.failing_line == 0 ? &out.ctx : none);
        if (c.failing_line == 0) {
            ASSERT_TRUE(direct.has_value()) << c.what;
            CustomInput want = sample_custom();
            want.WallFrictionAngle = c.first;
            EXPECT_EQ(*direct, want) << c.what;
            EXPECT_EQ(result.exit_code, 0) << c.what << result.boxes;
            EXPECT_EQ(out.ctx.custom, want) << c.what;
            continue;
        }
        EXPECT_FALSE(direct.has_value()) << c.what;
        EXPECT_EQ(result.exit_code, 1) << c.what;
        if (c.text.empty()) continue;  // the missing file has its own message
        try {
            LineCursor in(split_lines(c.text), "カスタムデータ (VUZ_DAT.CST)");
            in.check_fields(field_domains::custom_file());
            (void)read_custom_data(in);
            ADD_FAILURE() << c.what;
        } catch (const InputError& e) {
            EXPECT_EQ(e.line_no(), c.failing_line) << c.what;
            EXPECT_NE(result.boxes.find(e.what()), std::string::npos) << c.what << result.boxes;
        }
        const std::string named = "BOX ok error: カスタムデータ (VUZ_DAT.CST) の " +
                                  std::to_string(c.failing_line) + " 行目";
        EXPECT_EQ(result.boxes.rfind(named, 0), 0u) << c.what << result.boxes;
    }
}

// Slot 0 (outline) takes lines 3-39, slot 1 (type 2) lines 40-102; slot 2 starts at line 103.
TEST(BlockInput, CountsBeyondTheirRoomsStop) {
    struct Case {
        int line;
        const char* text;
    } cases[] = {
        {3 + 10, "119"},                     // outline PointCount
        {3 + 10, "-1"},     {40 + 10, "0"},  // type 2 cell count below 1
        {40 + 11, "9"},                      // type 2 cell count above 8
        {40 + 18, "9"},                      // PartCount
        {40 + 18, "65537"},                  // 1 in its low 16 bits: checked on the 32-bit value
        {40 + 31, "149"},                    // ShapeCount
        {40 + 0, "70000"},                   // block code out of the 16-bit range
    };
    for (const auto& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        r.edit("VELQBLK.CAL", c.line, c.text);
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, 1) << c.line << " " << c.text;
        EXPECT_EQ(result.boxes.rfind("BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の " +
                                         std::to_string(c.line) + " 行目",
                                     0),
                  0u)
            << result.boxes;
    }
}

TEST(BlockInput, PointGroupCountsAndIndexesAreChecked) {
    struct Case {
        const char* what;
        void (*spoil)(BlockInput&);
    } cases[] = {
        {"group count", [](BlockInput& b) { b.PointGroupCount = 21; }},
        {"vertex count", [](BlockInput& b) { b.PointGroups[1].VertexCount = 51; }},
        {"pair count", [](BlockInput& b) { b.PointGroups[0].PairCount = 101; }},
        {"link count", [](BlockInput& b) { b.PointGroups[1].LinkCount = 101; }},
        {"group index", [](BlockInput& b) { b.InputBlocks[4].PointGroupIndex = 2; }},
        {"negative index", [](BlockInput& b) { b.InputBlocks[4].PointGroupIndex = -1; }},
    };
    for (const auto& c : cases) {
        ReaderRun r;
        // The writer writes only the lists within the rooms it has; give it room for the count.
        if (std::string(c.what) == "group count") {
            ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
            auto lines = *read_lines(r.dir / "VELQBLK.CAL");
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (lines[k] == "2" && k > 0 && lines[k - 1].find(',') != std::string::npos &&
                    std::count(lines[k - 1].begin(), lines[k - 1].end(), ',') == 19) {
                    lines[k] = "21";
                }
            }
            ASSERT_TRUE(write_file(r.dir / "VELQBLK.CAL", join(lines)));
        } else if (std::string(c.what) == "vertex count" || std::string(c.what) == "pair count" ||
                   std::string(c.what) == "link count") {
            ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
            auto text = *read_file(r.dir / "VELQBLK.CAL");
            const char* from = std::string(c.what) == "vertex count" ? "\r\n50\r\n" : "\r\n100\r\n";
            const char* to = std::string(c.what) == "vertex count" ? "\r\n51\r\n" : "\r\n101\r\n";
            auto pos = text.rfind(from);
            ASSERT_NE(pos, std::string::npos);
            text.replace(pos, std::strlen(from), to);
            ASSERT_TRUE(write_file(r.dir / "VELQBLK.CAL", text));
        } else {
            c.spoil(*r.blocks);
            ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        }
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, 1) << c.what;
        EXPECT_EQ(result.boxes.rfind("BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の ", 0), 0u)
            << c.what << ": " << result.boxes;
    }
}

TEST(BlockInput, EmptiedVertexOfAPolygonBlockStops) {
    struct Case {
        const char* what;
        int type;
        int count;
        int vertex;
        bool x;
        int exit_code;
    } cases[] = {
        {"polygon, X of the last vertex", 0, 5, 4, true, 1},
        {"improved layer, Y of vertex 1", 6, 4, 0, false, 1},
        {"polygon, beyond the count", 0, 5, 5, true, 0},
        {"level layer, element 1", 7, 2, 1, true, 0},
    };
    for (const Case& c : cases) {
        ReaderRun r;
        InputBlock& b = r.blocks->InputBlocks[0];
        b.BlockType = static_cast<std::int16_t>(c.type);
        b.PointCount = static_cast<std::int16_t>(c.count);
        if (c.type == kBlockLevelLayer) {
            b.OutlineX[0] = 12;  // width and height of a level layer
            b.OutlineY[0] = 5;
        }
        (c.x ? b.OutlineX : b.OutlineY)[c.vertex] = 9999.0;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
        if (c.exit_code == 1) {
            EXPECT_EQ(result.boxes.rfind("BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の ", 0),
                      0u)
                << c.what;
            EXPECT_NE(result.boxes.find("ブロック 1 の頂点 " + std::to_string(c.vertex + 1) +
                                        " が空き点"),
                      std::string::npos)
                << result.boxes;
        }
    }
}

TEST(BlockInput, IntegersKeepTheirLow16BitsAndShapesSinglePrecision) {
    ReaderRun r;
    ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
    r.edit("VELQBLK.CAL", 40 + 2, "70000");  // the spare code of the type 2 body
    r.edit("VELQBLK.CAL", 40 + 32, "0.1,0.2,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1.1");
    Captured got;
    const auto back = r.read_back(&got.ctx);
    ASSERT_EQ(back.exit_code, 0) << back.boxes;
    const InputBlock& cell = got.ctx.blocks.InputBlocks[1];
    EXPECT_EQ(cell.SpareCode, 70000 - 65536);
    EXPECT_EQ(cell.ShapeX[0], static_cast<double>(0.1f));
    EXPECT_NE(cell.ShapeX[0], 0.1);
    EXPECT_EQ(cell.ShapeX[9], static_cast<double>(1.1f));
    // Type 5 keeps doubles.
    EXPECT_EQ(got.ctx.blocks.InputBlocks[9].ShapeX[0], r.blocks->InputBlocks[9].ShapeX[0]);
}

// A code outside the block kinds, in a used or an empty slot, and a polygon or a sloped layer
// without vertices: the block would be weighed as nothing.
TEST(BlockInput, UnknownBlockCodesAndEmptyPolygonsStop) {
    struct Case {
        int line;
        const char* text;
        const char* reason;
    } cases[] = {
        {3, "9", "ブロックの種類 (9) が範囲 -1～8 を外れています"},
        {3, "100", "ブロックの種類 (100) が範囲 -1～8 を外れています"},
        {3, "32767", "ブロックの種類 (32767) が範囲 -1～8 を外れています"},
        {3, "-2", "ブロックの種類 (-2) が範囲 -1～8 を外れています"},
        {3 + 10, "0", "ブロック 1 (種類 0) の頂点の数が 0 です"},
    };
    for (const auto& c : cases) {
        ReaderRun r;
        ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
        r.edit("VELQBLK.CAL", c.line, c.text);
        auto result = r.read_back();
        EXPECT_EQ(result.exit_code, 1) << c.text;
        EXPECT_EQ(result.boxes, "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の " +
                                    std::to_string(c.line) + " 行目が正しくありません。\\n" +
                                    c.reason + "。\n")
            << c.text;
    }
    // A sloped layer without vertices, and the kinds whose outline may be empty.
    for (int type : {6, 1, 7, -1}) {
        ReaderRun r;
        r.blocks->InputBlocks[0].BlockType = static_cast<std::int16_t>(type);
        r.blocks->InputBlocks[0].PointCount = 0;
        r.blocks->InputBlocks[0].OutlineY[0] = 5;  // the height of a rectangle or level layer
        auto result = r.run();
        EXPECT_EQ(result.exit_code, type == 6 ? 1 : 0) << type << " " << result.boxes;
    }
}

// Outlines that cannot be weighed, in a polygon block and in a sloped layer: refused naming the
// block and the line (the count line, or the X line of the first vertex concerned); an outline
// given counter-clockwise is read turned round its first vertex.
TEST(BlockInput, DegenerateOutlinesStopAndCounterClockwiseOnesAreTurned) {
    struct Case {
        const char* what;
        int type;
        std::vector<double> x, y;
        int line;            // 0: read
        const char* reason;  // after "ブロック 1 (種類 t) "
    };
    const std::vector<double> top_x = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 12, 10};
    const std::vector<double> top_y = {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0, 2, 0};
    const Case cases[] = {
        {"two vertices",
         6,
         {0, 24},
         {-11, -10},
         13,
         "の外形は異なる頂点が 2 つしかありません（3 つ以上必要です）"},
        {"one vertex",
         0,
         {3},
         {4},
         13,
         "の外形は異なる頂点が 1 つしかありません（3 つ以上必要です）"},
        {"four identical vertices",
         6,
         {5, 5, 5, 5},
         {-12, -12, -12, -12},
         13,
         "の外形は異なる頂点が 1 つしかありません（3 つ以上必要です）"},
        {"three vertices on a line",
         0,
         {0, 24, 48},
         {-11, -10, -9},
         15,
         "の外形は頂点が一直線上に並び、面積がありません"},
        {"crossing edges",
         6,
         {0, 24, 24, 0},
         {-11, -16, -10, -16},
         15,
         "の外形は辺 1-2 と辺 3-4 が交わっています"},
        {"crossing edges from vertex 11 (second X line)", 0, top_x, top_y, 16,
         "の外形は辺 11-12 と辺 13-14 が交わっています"},
        {"sound and clockwise", 6, {0, 24, 24, 0}, {-11, -10, -16, -16}, 0, ""},
        {"counter-clockwise", 6, {0, 0, 24, 24}, {-11, -16, -16, -10}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun r;
        InputBlock& b = r.blocks->InputBlocks[0];
        b.BlockType = static_cast<std::int16_t>(c.type);
        b.PointCount = static_cast<std::int16_t>(c.x.size());
        for (std::size_t k = 0; k < c.x.size(); ++k) {
            b.OutlineX[k] = c.x[k];
            b.OutlineY[k] = c.y[k];
        }
        Captured got;
        auto result = r.run(&got.ctx);
        if (c.line == 0) {
            ASSERT_EQ(result.exit_code, 0) << result.boxes;
            // Both read as the clockwise outline (0,-11), (24,-10), (24,-16), (0,-16).
            const InputBlock& read = got.ctx.blocks.InputBlocks[0];
            EXPECT_EQ((std::vector<double>(read.OutlineX.begin(), read.OutlineX.begin() + 4)),
                      (std::vector<double>{0, 24, 24, 0}));
            EXPECT_EQ((std::vector<double>(read.OutlineY.begin(), read.OutlineY.begin() + 4)),
                      (std::vector<double>{-11, -10, -16, -16}));
            EXPECT_EQ(read.OutlineX[4], b.OutlineX[4]) << "points after the count untouched";
            continue;
        }
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.boxes, "BOX ok error: 初期条件設定ファイル (VELQBLK.CAL) の " +
                                    std::to_string(c.line) +
                                    " 行目が正しくありません。\\nブロック 1 (種類 " +
                                    std::to_string(c.type) + ") " + c.reason + "。\n");
    }
}

TEST(BlockInput, PointGroupValuesGoToTheirSlots) {
    ReaderRun r;
    ASSERT_TRUE(write_input_files(r.dir.path(), r.cond, r.custom, *r.blocks));
    auto text = *read_file(r.dir / "VELQBLK.CAL");
    // The writer puts slots 0, 2, 1, 5, 3, 4 on the line: 10,30,20,5000,4,5 for the sample's
    // 10, 20, 30, 4, 5, 5000. A line of its own order lands in the slots the same way.
    const std::string written = "\r\n10,30,20,5000,4,5\r\n";
    auto pos = text.find(written);
    ASSERT_NE(pos, std::string::npos);
    text.replace(pos, written.size(), "\r\n10,20,30,5000,4,5\r\n");
    ASSERT_TRUE(write_file(r.dir / "VELQBLK.CAL", text));
    Captured got;
    ASSERT_EQ(r.read_back(&got.ctx).exit_code, 0);
    EXPECT_EQ(got.ctx.blocks.PointGroups[0].GroupValues,
              (std::array<double, 6>{10, 30, 20, 4, 5, 5000}));
}

TEST(BlockInput, LongTextsAreKeptWhole) {
    ReaderRun r;
    std::string long_name;
    for (int k = 0; k < 40; ++k) long_name += to_cp932("改");  // 80 bytes
    r.blocks->InputBlocks[0].Name = long_name;
    r.cond.ProjectName = std::string(64, ' ');
    r.cond.ExternalForces[1][2].Name = to_cp932("１２３４５６７８９０１２３４５６７８９０");
    Captured got;
    ASSERT_EQ(r.run(&got.ctx).exit_code, 0);
    EXPECT_EQ(got.ctx.blocks.InputBlocks[0].Name, long_name);
    EXPECT_EQ(got.ctx.cond.ProjectName.size(), 64u);
    EXPECT_EQ(got.ctx.cond.ExternalForces[1][2].Name.size(), 40u);
    EXPECT_EQ(got.ctx.cond.ExternalForces[1][2].VerticalForce,
              r.cond.ExternalForces[1][2].VerticalForce);
}

InputBlock layer(int type, double ox, double oy) {
    InputBlock b;
    b.BlockType = static_cast<std::int16_t>(type);
    b.OriginX = ox;
    b.OriginY = oy;
    return b;
}

TEST(ImprovedLevels, ToePointsFromLayersOfTypes6And7) {
    BlockInput in;
    for (auto& b : in.InputBlocks) b.BlockType = -1;
    // Type 6: a sloping layer, outline clockwise, origin (0, -10).
    InputBlock l6 = layer(6, 0, -10);
    l6.PointCount = 4;
    l6.OutlineX = {0, 20, 20, 0};
    l6.OutlineY = {0, 1, -5, -4};  // bottom right (20, -15), bottom left (0, -14)
    in.InputBlocks[2] = l6;
    ConditionInput c;
    ASSERT_TRUE(derive_improved_levels(in, c));
    EXPECT_EQ(c.BodyTopLevels, (std::array<double, 4>{20, 0, 20, 0}));
    EXPECT_EQ(c.BodyBottomLevels, (std::array<double, 4>{-15, -14, -15, -14}));

    // A type 7 layer farther right but higher: its x with the type 6 y.
    InputBlock l7 = layer(7, -2, -12);
    l7.OutlineX[0] = 25;  // right edge 23
    l7.OutlineY[0] = 2;
    in.InputBlocks[5] = l7;
    ASSERT_TRUE(derive_improved_levels(in, c));
    EXPECT_EQ(c.BodyTopLevels[0], 23);
    EXPECT_EQ(c.BodyBottomLevels[0], -15);
    EXPECT_EQ(c.BodyTopLevels[1], -2);
    EXPECT_EQ(c.BodyBottomLevels[1], -14);
}

TEST(ImprovedLevels, LowerPointLeftOfTheCandidateIsNotTaken) {
    BlockInput in;
    for (auto& b : in.InputBlocks) b.BlockType = -1;
    InputBlock l6 = layer(6, 0, 0);
    l6.PointCount = 4;
    l6.OutlineX = {10, 10, 8, 8};
    l6.OutlineY = {-10, -11, -12, -10};  // (8, -12) lower, but farther left: not the bottom right
    in.InputBlocks[0] = l6;
    ConditionInput c;
    ASSERT_TRUE(derive_improved_levels(in, c));
    EXPECT_EQ(c.BodyTopLevels[0], 10);
    EXPECT_EQ(c.BodyBottomLevels[0], -11);
    EXPECT_EQ(c.BodyTopLevels[1], 8);
    EXPECT_EQ(c.BodyBottomLevels[1], -12);
}

TEST(ImprovedLevels, DesignWithoutImprovedLayerStops) {
    TempFolder dir;
    auto result = testing::run_in(dir.path(), [](WorkContext& ctx) {
        for (auto& b : ctx.blocks.InputBlocks) b.BlockType = -1;
        ctx.blocks.InputBlocks[0].BlockType = 1;
        require_improved_levels(ctx);
    });
    EXPECT_EQ(result.exit_code, 1);
    // The block type codes are internal: the box names the page where layers are registered.
    EXPECT_EQ(result.boxes.rfind("BOX ok error: 改良土層がありません。", 0), 0u) << result.boxes;
    EXPECT_NE(result.boxes.find("改良体 › 登録"), std::string::npos) << result.boxes;
}

TEST(Studied, BothSwitchesMustBeZero) {
    ConditionInput c;
    c.TideSkip = {0, 1, 0, 2};
    c.CaseSkip[0] = {0, 1, 2, -1};
    c.CaseSkip[1] = {0, 0, 0, 0};
    c.CaseSkip[3] = {0, 0, 0, 0};
    EXPECT_TRUE(studied(c, 0, 0));
    EXPECT_FALSE(studied(c, 0, 1));
    EXPECT_FALSE(studied(c, 0, 2));
    EXPECT_FALSE(studied(c, 0, 3));
    EXPECT_FALSE(studied(c, 1, 0));  // tide level off
    EXPECT_TRUE(studied(c, 2, 3));
    EXPECT_FALSE(studied(c, 3, 0));  // a value other than 0 or 1 is not studied
}

}  // namespace
}  // namespace kostra

namespace kostra {
namespace {

// A side without action points has no backfill layer: the front end writes n - 1 = -1.
TEST(ConditionInput, SideWithoutBackfillLayersIsAccepted) {
    ReaderRun r;
    r.cond.LayerCountCopies = {-1, -1, -1, -1};
    Captured got;
    ASSERT_EQ(r.run(&got.ctx).exit_code, 0);
    EXPECT_EQ(got.ctx.cond.LayerCountCopies, (std::array<int, 4>{-1, -1, -1, -1}));
}

}  // namespace
}  // namespace kostra
