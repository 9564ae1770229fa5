#pragma once
// Small designs for the SEGWORK tests: a run context held in memory, blocks added slot by
// slot, and the whole program run over a work folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "common/cp932.h"
#include "common/text_file.h"
#include "segwork/segwork.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra::segtest {

// A design with one improved layer (type 7, 20 m wide, level -10 to -5) that fixes the toe
// points: bottom-right (20, -10) for load cases 0 and 2, bottom-left (0, -10) for 1 and 3.
struct Design {
    ConditionInput cond;
    CustomInput custom;
    BlockInput blocks;
    int used = 0;

    Design() {
        cond.FileVersion = kConditionFileVersion;
        cond.DataTitle = to_cp932("試験断面");
        cond.TideLevelValue = {0.0, -1.0, 1.0, 0.5};
        cond.WaterUnitWeight = 10.1;
        cond.BearingUnitWeight = 10.0;
        cond.DesignSeismicInertia = 0.15;
        cond.BodyWidth = 20.0;
        custom.BackfillVerticalForce = 1;
        custom.PullOutPitch = 1.0;
        for (auto& b : blocks.InputBlocks) b.BlockType = -1;
        for (int i = 0; i < kBlockSlots; ++i) blocks.PrintOrder[i] = i;
    }

    InputBlock& add(int type, const char* name, double ox, double oy) {
        InputBlock& b = blocks.InputBlocks[used++];
        b.BlockType = static_cast<std::int16_t>(type);
        b.Name = to_cp932(name);
        b.OriginX = ox;
        b.OriginY = oy;
        blocks.BlockFileHead[1] = used;
        return b;
    }
    InputBlock& rectangle(int type, const char* name, double ox, double oy, double w, double h,
                          double gt, double gsub, double gsat) {
        InputBlock& b = add(type, name, ox, oy);
        b.OutlineX[0] = w;
        b.OutlineY[0] = h;
        b.WetUnitWeight = gt;
        b.SubmergedUnitWeight = gsub;
        b.SaturatedUnitWeight = gsat;
        return b;
    }
    InputBlock& polygon(int type, const char* name, double ox, double oy,
                        std::initializer_list<std::array<double, 2>> pts, double gt, double gsub,
                        double gsat) {
        InputBlock& b = add(type, name, ox, oy);
        int j = 0;
        for (const auto& p : pts) {
            b.OutlineX[j] = p[0];
            b.OutlineY[j] = p[1];
            ++j;
        }
        b.PointCount = static_cast<std::int16_t>(j);
        b.WetUnitWeight = gt;
        b.SubmergedUnitWeight = gsub;
        b.SaturatedUnitWeight = gsat;
        return b;
    }
    void improved_layer() {
        InputBlock& b = rectangle(7, "改良体", 0, -10, 20, 5, 18, 8, 18);
        b.OutlineY[11] = -5;
        b.OutlineY[10] = -10;
    }
};

// The run context of a test with its streams.
struct Context {
    FixedClock clock{testing::test_time()};
    std::ostringstream boxes, console;
    std::istringstream answers;
    Ui ui{boxes, answers, console, false};
    testing::TempFolder dir;
    WorkContext ctx{dir.path(), clock, ui};
    std::unique_ptr<SegWork> seg;

    explicit Context(const Design& d) {
        ctx.cond = d.cond;
        ctx.custom = d.custom;
        ctx.blocks = d.blocks;
        derive_improved_levels(ctx.blocks, ctx.cond);
        seg = std::make_unique<SegWork>(ctx);
    }
    SegWork& s() { return *seg; }
    std::string file(const std::string& name) const {
        auto bytes = read_file(dir.path() / name);
        return bytes ? cp932_to_utf8(*bytes) : std::string("<missing>");
    }
};

// Runs the whole program over the design in a fresh folder.
struct SegRun {
    testing::TempFolder dir;
    testing::RunResult result;
    explicit SegRun(const Design& d) {
        EXPECT_TRUE(write_input_files(dir.path(), d.cond, d.custom, d.blocks));
        result = testing::run_in(dir.path(), segwork_main_work);
    }
    std::string raw(const std::string& name) const {
        auto bytes = read_file(dir.path() / name);
        return bytes ? *bytes : std::string();
    }
    std::string text(const std::string& name) const { return cp932_to_utf8(raw(name)); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / name);
    }
};

// Caisson, footings on both sides (s = 1): 2 x 1 cells, H 10, ts 1, tf 1, B 10, bf 1, tw 0.5,
// tp 0.4, L 5, tw2 0.5, tp2 0.4, hv 0.3, hh 0.3, hf 0.5; cells 4.3 + 4.3 wide (Bi 8.6), 4 long;
// γt 24; one fill layer of 9 m (H - ts), γ 20. Origin (5, -12).
inline InputBlock& add_caisson(Design& d) {
    InputBlock& b = d.add(2, "ケーソン", 5, -12);
    b.SubKind = 1;
    b.PointCount = 2;
    b.PointFlag = 1;
    b.BodyDims = {10, 1, 1, 0, 10, 1, 0.5, 0.4, 5, 0.5, 0.4, 0, 0.3, 0.3, 0.5, 0};
    b.CellWidths[0] = b.CellWidths[1] = 4.3;
    b.CellWidths[8] = 4;
    b.PartCount = 1;
    b.PartNames[0] = to_cp932("中詰砂");
    b.PartDims[0] = 9;
    b.PartDims[8] = 20;
    b.WetUnitWeight = 24;
    return b;
}

// Compares the named files of the run with the golden copies in the folder below the source
// tree; with KOSTRA_WRITE_GOLDEN set the copies are written anew first.
inline void expect_golden_files(const SegRun& r, const std::string& folder,
                                std::initializer_list<const char*> names) {
    for (const char* name : names) testing::expect_golden_file(folder, name, r.raw(name));
}

}  // namespace kostra::segtest
