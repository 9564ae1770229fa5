// The condition file's line map against the example projects: each section starts on its line
// and its lines hold the values the layout gives.
#include "common/pair_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text_file.h"

namespace kostra {
namespace {

namespace layout = pair_layout;

// Counts comma-separated values as commas plus one, so an empty line or a line without commas
// counts as one value.
int values_on(const std::string& line) {
    return static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1;
}

// Each instance loads one example project's condition file, named by the parameter plus ".KQD"
// under the source tree's examples directory.
class PairLayoutExample : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        auto read = read_lines(std::string(KOSTRA_SOURCE_DIR "/examples/") + GetParam() + ".KQD");
        // A failed read stops the test here, before any line is indexed.
        ASSERT_TRUE(read);
        lines_ = std::move(*read);
    }
    // Line n, 1-based.
    const std::string& line(int n) const { return lines_.at(static_cast<std::size_t>(n - 1)); }
    // atoi takes the leading integer, so a line that does not start with one reads as 0.
    int int_on(int n) const { return std::atoi(line(n).c_str()); }

    std::vector<std::string> lines_;
};

TEST_P(PairLayoutExample, SectionsStartOnTheirLines) {
    // The exact line count is checked first because line() uses at(), which throws for a line past
    // the end.
    ASSERT_EQ(static_cast<int>(lines_.size()), layout::kConditionLines);
    const std::string version = std::to_string(layout::kConditionVersion);
    // The first line is an asterisk followed by the version zero-padded to kVersionDigits; for
    // example, version 7 with four digits gives "*0007".
    EXPECT_EQ(line(1), "*" + std::string(layout::kVersionDigits - version.size(), '0') + version);

    // Each side's count is kept so the layer counts below can be compared with it.
    int action_points[layout::kActionPointSides];
    for (int side = 0; side < layout::kActionPointSides; ++side) {
        // Each side's block is a one-value count line followed by lines of kActionPointsPerLine
        // values each.
        const int first = layout::kActionPointFirstLine + side * layout::kActionPointLines;
        SCOPED_TRACE("action points of side " + std::to_string(side));
        EXPECT_EQ(values_on(line(first)), 1);
        action_points[side] = int_on(first);
        EXPECT_GE(action_points[side], layout::kActionPointCount.low);
        EXPECT_LE(action_points[side], layout::kActionPointCount.high);
        for (int k = 1; k < layout::kActionPointLines; ++k) {
            EXPECT_EQ(values_on(line(first + k)), layout::kActionPointsPerLine);
        }
    }
    for (int n = 0; n < layout::kBodyDimensionLines; ++n) {
        EXPECT_EQ(values_on(line(layout::kBodyDimensionFirstLine + n)), 1);
    }
    // The layer counts are one less than their side's action points.
    for (int k = 0; k < layout::kLayerCountLines; ++k) {
        EXPECT_EQ(int_on(layout::kLayerCountFirstLine + k),
                  action_points[layout::kLayerCountSide[k]] - 1);
    }
    for (int n = layout::kSoilFirstLine; n < layout::kDimPointFirstLine; ++n) {
        EXPECT_EQ(values_on(line(n)), 1) << "line " << n;
    }
    EXPECT_EQ(values_on(line(layout::kDimPointFirstLine)), layout::kDimPointSides);
    for (int n = layout::kDimPointFirstLine + 1; n < layout::kBodyReactionFirstLine; ++n) {
        EXPECT_EQ(values_on(line(n)), layout::kListLineValues) << "line " << n;
    }
    for (int n = layout::kBodyReactionFirstLine; n < layout::kWaveForceFirstLine; ++n) {
        EXPECT_EQ(values_on(line(n)), 1) << "line " << n;
    }
    // Wave-force lines repeat in groups of kWaveLines, and this runs to the file's last line.
    for (int n = layout::kWaveForceFirstLine; n <= layout::kConditionLines; ++n) {
        // k is the line's place within its group, which selects the expected value count.
        const int k = (n - layout::kWaveForceFirstLine) % layout::kWaveLines;
        EXPECT_EQ(values_on(line(n)), layout::kWaveLineCount[k]) << "line " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, PairLayoutExample,
                         testing::Values("block_type", "wall_type", "tangent_circle"));

}  // namespace
}  // namespace kostra
