#pragma once
// Small designs built in code for the section-figure tests, and the drawing records as lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "reports/common/section_figure.h"
#include "workcommon/testing/input_writer.h"
#include "workcommon/testing/test_support.h"

namespace kostra::figure_testing {

// Nothing studied, tide levels at 0, no soil layers; blocks added by slot. Unit weights of water,
// the bearing layer and the blocks as the programs' readers require them (above 0).
struct Design {
    ConditionInput cond;
    CustomInput custom;
    std::unique_ptr<BlockInput> blocks = std::make_unique<BlockInput>();

    Design() {
        cond.FileVersion = kConditionFileVersion;
        cond.DataTitle = to_cp932("試験断面");
        cond.TideSkip = {1, 1, 1, 1};
        cond.WaterUnitWeight = 10.1;
        cond.BearingUnitWeight = 10;
        for (auto& row : cond.CaseSkip) row = {1, 1, 1, 1};
        for (auto& b : blocks->InputBlocks) b.BlockType = -1;
        for (int i = 0; i < kBlockSlots; ++i) blocks->PrintOrder[i] = i;
    }
    // The three input files in the folder.
    bool write(const std::filesystem::path& dir) const {
        return write_input_files(dir, cond, custom, *blocks);
    }
    InputBlock& slot(int i) { return blocks->InputBlocks[i]; }
    // A rectangle of type 1 (corners in points 10 to 13, clockwise from bottom left).
    InputBlock& rectangle(int i, double x0, double y0, double w, double h, int type = 1) {
        InputBlock& b = slot(i);
        b.BlockType = static_cast<std::int16_t>(type);
        b.OriginX = x0;
        b.OriginY = y0;
        b.PointCount = 2;
        b.OutlineX[0] = w;
        b.OutlineY[0] = h;
        const double xs[4] = {x0, x0, x0 + w, x0 + w}, ys[4] = {y0, y0 + h, y0 + h, y0};
        for (int k = 0; k < 4; ++k) {
            b.OutlineX[10 + k] = xs[k];
            b.OutlineY[10 + k] = ys[k];
        }
        b.LabelX = x0 + w / 2;
        b.LabelY = y0 + h / 2;
        b.WetUnitWeight = b.SaturatedUnitWeight = 20;
        b.SubmergedUnitWeight = 10;
        return b;
    }
    // A polygon of type 0 or 6, vertices relative to the origin.
    InputBlock& polygon(int i, double x0, double y0, std::vector<std::pair<double, double>> p,
                        int type = 0) {
        InputBlock& b = slot(i);
        b.BlockType = static_cast<std::int16_t>(type);
        b.OriginX = x0;
        b.OriginY = y0;
        b.PointCount = static_cast<std::int16_t>(p.size());
        for (size_t k = 0; k < p.size(); ++k) {
            b.OutlineX[k] = p[k].first;
            b.OutlineY[k] = p[k].second;
        }
        b.WetUnitWeight = b.SaturatedUnitWeight = 20;
        b.SubmergedUnitWeight = 10;
        b.LabelX = x0;
        b.LabelY = y0;
        return b;
    }
};

inline std::vector<std::string> record_lines(const std::string& content) {
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(content);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The records written after the name and page size.
inline std::vector<std::string> drawn(const SectionFigure& fig) {
    auto all = record_lines(fig.out.content());
    return {all.begin() + 2, all.end()};
}

// A written file's lines (empty when it is missing).
inline std::vector<std::string> file_lines(const std::filesystem::path& p) {
    return record_lines(read_file(p).value_or(std::string()));
}

// A drawing's nine head lines: its name, the page size, the page frame, the title strip and the
// title's place, then the title (CP932).
inline std::vector<std::string> drawing_head(const std::string& name, const std::string& title) {
    return {name,
            "46  65",
            "L  100  300 4000  300 0 3",
            "L 4000  300 4000 6200 0 3",
            "L 4000 6200  100 6200 0 3",
            "L  100 6200  100  300 0 3",
            "L  400  300  400 6200 0 3",
            "K  325 6000  150  150   90 2",
            title};
}

// The first n lines (all when fewer).
inline std::vector<std::string> first_lines(const std::vector<std::string>& lines, size_t n) {
    return {lines.begin(), lines.begin() + std::min(n, lines.size())};
}

// An example's project pair as the front end hands it over, with the custom data.
inline void prepare_example(const std::filesystem::path& dir, const std::string& example) {
    const std::filesystem::path source = KOSTRA_SOURCE_DIR;
    std::filesystem::copy_file(source / "examples" / (example + ".KQD"), dir / "VELQJKN.CAL");
    std::filesystem::copy_file(source / "examples" / (example + ".KVD"), dir / "VELQBLK.CAL");
    std::filesystem::copy_file(source / "data" / "VUZ_DAT.CST", dir / "VUZ_DAT.CST");
}

// No record of a drawing holds an infinite or undefined number.
inline void expect_finite(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("nan"), std::string::npos) << what << ": " << l;
        EXPECT_EQ(l.find("inf"), std::string::npos) << what << ": " << l;
    }
}

// A report program run in-process over a design written into a fresh folder.
struct ProgramRun {
    testing::TempFolder dir;
    testing::RunResult result;

    ProgramRun(const Design& d, const MainWork& work) {
        EXPECT_TRUE(d.write(dir.path()));
        result = testing::run_in(dir.path(), work);
    }
    std::vector<std::string> lines(const std::string& name) const { return file_lines(dir / name); }
};

inline bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    for (const auto& x : lines) {
        if (x == l) return true;
    }
    return false;
}

}  // namespace kostra::figure_testing
