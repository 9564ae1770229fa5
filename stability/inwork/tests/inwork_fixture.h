#pragma once
// A small wall-type design shared by the INWORK tests: one improved-soil rectangle (type 7) of
// 10 x 10 m with its origin at (0, -10), the result file and judgement table as OUTWORK leaves
// them for tide level 0, load case 0, and one earth-pressure record per studied pair.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "stability/inwork/inwork.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra::testing {

struct InworkDesign {
    ConditionInput cond;
    CustomInput custom;
    std::unique_ptr<BlockInput> blocks = std::make_unique<BlockInput>();
    std::unique_ptr<ResultFile> result = std::make_unique<ResultFile>();
    JudgementTable judge;
    std::vector<EarthPressureRecord> pressures;

    InworkDesign() {
        cond.FileVersion = kConditionFileVersion;
        cond.DataTitle = "TEST";
        cond.ImprovementType = kImprovementWall;
        cond.ImprovementRatio = 50;
        cond.WaterUnitWeight = 10.1;
        cond.TideSkip = {0, 1, 1, 1};
        for (auto& row : cond.CaseSkip) row = {1, 1, 1, 1};
        cond.CaseSkip[0][0] = 0;
        cond.SafetyFactor = {{{1.2, 1.0}, {1.2, 1.1}, {2.5, 1.5}, {1.2, 1.0}}};
        cond.AllowCompStress = {200, 300};
        cond.AllowShearStress = {50, 75};
        cond.DesignStrength = {400, 600};
        cond.ShortWallDs = 0;
        cond.ShortWallLs = 2;
        cond.LongWallLl = 2;
        cond.DesignSeismicInertia = 0.15;
        cond.CohesionBaseLevel = 0;
        cond.BearingUnitWeight = 8;
        cond.BearingCohesion = 40;
        cond.BearingCohesionGrad = 2;
        // Harbour side: one row of γ' 9 over 2 m; sea side: no row.
        cond.SoilRows[1][0] = {0, -2, 18, 9, 0, 30, 0, 0};
        cond.SoilRows[1][1].TopLevel = -2;
        cond.LayerCountCopies = {0, 1, 1, 0};

        // Check point (6, 2), distribution width 5, dispersion angle typed 30°, q 200.
        for (auto& tide : cond.BodyReactions) tide.fill({6, 2, 5, 0, 200, 0});

        custom.AtRestCoef = 0.5;
        custom.ToeSideConfinement = 0;
        custom.PullOutPitch = 0;

        for (auto& b : blocks->InputBlocks) b.BlockType = -1;
        InputBlock& body = blocks->InputBlocks[0];
        body.BlockType = 7;
        body.Name = "BODY";
        body.OriginX = 0;
        body.OriginY = -10;
        body.PointCount = 1;
        body.OutlineX[0] = 10;
        body.OutlineY[0] = 10;
        body.OutlineY[12] = 0;  // upper and lower limit levels
        body.OutlineY[13] = -10;
        body.SubmergedUnitWeight = 8;
        body.SaturatedUnitWeight = 18;
        body.WetUnitWeight = 18;

        // The OUTWORK fixture pair: V 1460, H 550, Mr 9200, Mo 2700 over B 10.
        auto& k = result->CaseForces[0][0];
        k[0] = 1500;
        k[11] = 50;
        k[14] = 20;
        k[15] = -10;
        k[6] = 300;
        k[8] = 250;
        k[7] = 50;
        k[16] = 9000;
        k[23] = 100;
        k[30] = 200;
        k[27] = 100;
        k[24] = 1500;
        k[22] = 1200;
        result->ResultTail[0] = 10;
        result->ActiveRowCount = 2;
        result->PassiveRowCount = 2;
        result->PassiveLayerTable[0].top_level = -10;
        result->PassiveLayerTable[1].top_level = -12;
        result->preset_external_checks();
        result->ExternalCheckRecord[0][0] = {1.949, 3.407, 194.005, 97.995, 598.0};
        result->LoadedWidth[0][0] = 10;

        judge.computed[0][0][kItemGroundReaction] = 194.005;
        judge.required[0][0][kRequiredBearing] = 598.0;

        pressures.push_back(one_slice_record(40, 60, 20, 30));
    }

    // One layer from 0 to -2 m: cohesion 5 at the top and 6 at the bottom (gradient 0.5 below
    // the reference level 0), with the given active and passive pressures.
    static EarthPressureRecord one_slice_record(double at, double ab, double pt, double pb,
                                                double top = 0) {
        EarthPressureRecord r;
        const double c0 = 5 + 0.5 * top;  // 5 at the top, whatever its level
        r.active.push_back({1, top, top - 2, at, ab, 0.5, c0});
        r.passive.push_back({1, top, top - 2, pt, pb});
        return r;
    }

    // Short walls 3 m deep: the pull-out study starts at -3 m, so the standard slice moves
    // there.
    void with_short_walls() {
        cond.ShortWallDs = 3;
        for (auto& p : pressures) p = one_slice_record(40, 60, 20, 30, -3);
    }

    bool has_wall_body() const {
        for (const auto& b : blocks->InputBlocks)
            if (is_used_block(b.BlockType) && !is_improved_layer(b.BlockType)) return true;
        return false;
    }

    void study(int tide, int load_case) {
        cond.TideSkip[tide] = 0;
        cond.CaseSkip[tide][load_case] = 0;
    }

    // Writes every input of INWORK into the folder, the blocks with a wall body.
    void write(const std::filesystem::path& dir) const {
        const BlockInput with_body = blocks_with_body();
        ASSERT_TRUE(write_input_files(dir, cond, custom, with_body));
        ASSERT_TRUE(write_result_file(dir / "CAL_ANS.DAT", *result, ResultStage::kOutwork));
        ASSERT_TRUE(write_file(dir / "CAL_ANZ.DAT", judgement_text(judge)));
        std::string dat;
        for (const auto& p : pressures) append_earth_pressure_record(dat, p);
        ASSERT_TRUE(write_file(dir / "DAT_ANS.DAT", dat));
    }

    // The blocks with a wall body the check point (6, 2) lies on: a rectangle 5 to 7, 0 to 4
    // above the body, clear of both bands (7.155 to 10 and 0 to 4.845) and of their inner edges.
    BlockInput blocks_with_body() const {
        BlockInput with_body = *blocks;
        if (!has_wall_body()) {
            for (auto& b : with_body.InputBlocks) {
                if (is_used_block(b.BlockType)) continue;
                b.BlockType = kBlockRectangle;
                b.Name = "WALL";
                b.OriginX = 5;
                b.OriginY = 0;
                b.PointCount = 1;
                b.OutlineX[0] = 2;
                b.OutlineY[0] = 4;
                b.WetUnitWeight = b.SaturatedUnitWeight = 22.5;
                b.SubmergedUnitWeight = 12.4;
                break;
            }
        }
        return with_body;
    }
};

// An InworkRun over the design without files, for the single checks; boxes are captured.
struct Bench {
    TempFolder dir;
    FixedClock clock{test_time()};
    std::ostringstream boxes, console;
    std::istringstream answers;
    Ui ui{boxes, answers, console, false};
    WorkContext ctx{dir.path(), clock, ui};
    std::unique_ptr<InworkRun> run;

    explicit Bench(const InworkDesign& d) {
        ctx.cond = d.cond;
        ctx.custom = d.custom;
        ctx.blocks = *d.blocks;
        // The wall body as INWORK's reader finds it in the pair the design writes.
        ctx.body =
            field_domains::wall_body_extent(split_lines(block_file_text(d.blocks_with_body())));
        ctx.cond.DateWords = {6, 1, 2};
        ctx.cond.TimeWords = {3, 4, 5};
        derive_improved_levels(ctx.blocks, ctx.cond);
        run = std::make_unique<InworkRun>(ctx);
        run->result = *d.result;
        run->result.preset_internal_checks();
        run->judge = d.judge;
        std::string dat;
        for (const auto& p : d.pressures) append_earth_pressure_record(dat, p);
        run->pressures.emplace(dat);
    }

    // The lines of a print file in UTF-8.
    std::vector<std::string> lines(const std::string& name) const {
        auto bytes = read_file(dir / name);
        if (!bytes) return {};
        return split_lines(cp932_to_utf8(*bytes));
    }
};

inline bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const auto& l : lines)
        if (l == line) return true;
    return false;
}

}  // namespace kostra::testing
