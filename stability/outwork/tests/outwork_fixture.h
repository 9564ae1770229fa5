#pragma once
// A work folder prepared as LOADWORK leaves it, for in-process runs of OUTWORK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "stability/outwork/outwork.h"
#include "workcommon/result_file.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra::outwork_test {

// The hand-checked pair: tide level 0, load case 0, B = 10.
//  V = 1500 - 50 + 20 - 10 = 1460, H = 300 + 250 = 550, passive 50,
//  Mr = 9000 + 100 + 200 - 100 = 9200, Mo = 1500 + 1200 = 2700.
inline void fill_forces(CaseForceRecord& f) {
    f = {};
    f[0] = 1500;
    f[1] = 1200;  // without the unimproved soil (wall type)
    f[2] = 300;   // the unimproved soil between the short walls
    f[11] = 50;
    f[14] = 20;
    f[15] = -10;
    f[6] = 300;
    f[8] = 250;
    f[7] = 50;
    f[16] = 9000;
    f[23] = 100;
    f[30] = 200;
    f[27] = 100;
    f[24] = 1500;
    f[22] = 1200;
}

struct OutworkFolder {
    testing::TempFolder dir;
    ConditionInput cond;
    CustomInput custom;
    std::unique_ptr<BlockInput> blocks = std::make_unique<BlockInput>();
    std::unique_ptr<ResultFile> result = std::make_unique<ResultFile>();

    OutworkFolder() {
        cond.FileVersion = kConditionFileVersion;
        cond.DataTitle = "FIXTURE";
        cond.ImprovementType = 0;
        cond.WaterUnitWeight = 10.1;
        for (auto& row : cond.CaseSkip) row = {1, 1, 1, 1};
        cond.CaseSkip[0][0] = 0;
        cond.SafetyFactor[0] = {1.2, 1.0};  // sliding
        cond.SafetyFactor[1] = {1.2, 1.1};  // overturning
        cond.SafetyFactor[2] = {2.5, 2.5};  // bearing capacity
        cond.AllowShearStress = {150, 200};
        cond.BearingKind = 0;
        cond.FrictionMode = 1;
        cond.BearingPhi = 35;
        cond.FrictionCoef = 0.6;
        cond.BearingCohesion = 40;
        cond.BearingCohesionGrad = 2;
        cond.CohesionBaseLevel = -10;  // top of the passive table's last row: c = 40
        cond.BearingShapeFactor = 0.5;
        cond.BearingUnitWeight = 10;
        cond.BearingNr = 20;
        cond.BearingNq = 25;
        cond.BearingNco = 5.3;
        cond.LongWallLl = 2;
        cond.ShortWallLs = 2;
        // One soil row on each side, gamma' 9 and 2 m thick: q' = 18.
        for (int side = 0; side < 2; ++side) {
            cond.SoilRows[side][0] = {0, -2, 18, 9, 0, 30, 0, 0};
            cond.SoilRows[side][1] = {-2, -20, 18, 10, 0, 30, 0, 0};
        }
        cond.LayerCountCopies = {1, 1, 1, 1};
        for (auto& b : blocks->InputBlocks) b.BlockType = -1;

        result->ResultTail[0] = 10;
        for (auto& tide : result->CaseForces)
            for (auto& f : tide) fill_forces(f);
        result->ActiveRowCount = 3;
        result->PassiveRowCount = 3;
        for (int i = 0; i < 3; ++i) {
            result->ActiveLayerTable[i].top_level = -5.0 * i;
            result->PassiveLayerTable[i].top_level = -5.0 * i;
            result->ActiveLayerTable[i].cohesion_bottom = 25;
            result->PassiveLayerTable[i].cohesion_bottom = 30;
        }
    }

    void write() {
        ASSERT_TRUE(write_input_files(dir.path(), cond, custom, *blocks));
        ASSERT_TRUE(write_result_file(dir / "CAL_ANS.DAT", *result, ResultStage::kLoadwork));
    }

    testing::RunResult run(bool write_inputs = true) {
        if (write_inputs) write();
        return testing::run_in(dir.path(), outwork_main_work);
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
    // The lines of a print-data file (CP932 converted to UTF-8).
    std::vector<std::string> lines(const std::string& name) const {
        auto raw = read_lines(dir / name);
        EXPECT_TRUE(raw.has_value()) << name;
        std::vector<std::string> out;
        if (raw)
            for (auto& l : *raw) out.push_back(cp932_to_utf8(l));
        return out;
    }
    ResultFile read_result() const {
        ResultFile r;
        EXPECT_EQ(read_result_file(dir / "CAL_ANS.DAT", ResultStage::kOutwork, r),
                  ResultReadStatus::kOk);
        return r;
    }
    JudgementTable read_judgement() const {
        JudgementTable t;
        std::string error;
        auto text = read_file(dir / "CAL_ANZ.DAT");
        EXPECT_TRUE(text.has_value());
        if (text) {
            EXPECT_TRUE(parse_judgement_text(*text, t, error)) << error;
        }
        return t;
    }
};

// The field line "NN  ..." of a print file, or "" when it is missing.
inline std::string field(const std::vector<std::string>& lines, const std::string& number) {
    for (std::size_t i = 2; i < lines.size(); ++i)
        if (lines[i].rfind(number + "  ", 0) == 0) return lines[i];
    return "";
}

}  // namespace kostra::outwork_test
