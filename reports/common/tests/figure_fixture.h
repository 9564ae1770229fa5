#pragma once
// Small designs built in code for the section-figure tests, and the drawing records as lines.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "reports/common/section_figure.h"
#include "workcommon/input_writer.h"

namespace kostra::figure_testing {

// Nothing studied, tide levels at 0, no soil layers; blocks added by slot.
struct Design {
    ConditionInput cond;
    CustomInput custom;
    std::unique_ptr<BlockInput> blocks = std::make_unique<BlockInput>();

    Design() {
        cond.FileVersion = kConditionFileVersion;
        cond.DataTitle = sj("試験断面");
        cond.TideSkip = {1, 1, 1, 1};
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

inline bool has_line(const std::vector<std::string>& lines, const std::string& l) {
    for (const auto& x : lines) {
        if (x == l) return true;
    }
    return false;
}

}  // namespace kostra::figure_testing
