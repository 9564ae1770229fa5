// The places of the body's loads: a design whose blocks make no wall body is refused where the
// body is required, at the first block's type line.
#include "workcommon/design_checks.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "common/block_types.h"
#include "common/design_rules.h"
#include "common/line_cursor.h"
#include "workcommon/testing/input_writer.h"

namespace kostra {
namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// An improved level layer from -25 to -10 m and, when `body`, a 12 m x 8 m rectangle on it.
std::vector<std::string> block_lines(bool body) {
    auto in = std::make_unique<BlockInput>();
    in->BlockFileHead = {0, body ? 2 : 1};
    for (auto& b : in->InputBlocks) b.BlockType = kBlockEmpty;
    InputBlock& layer = in->InputBlocks[0];
    layer.BlockType = kBlockLevelLayer;
    layer.OriginY = -25;
    layer.OutlineX[0] = 22;
    layer.OutlineY[0] = 15;
    if (body) {
        InputBlock& r = in->InputBlocks[1];
        r.BlockType = kBlockRectangle;
        r.OriginX = 5;
        r.OriginY = -10;
        r.OutlineX[0] = 12;
        r.OutlineY[0] = 8;
    }
    return lines_of(block_file_text(*in));
}

TEST(BodyPlaces, NoWallBodyIsRefusedWhereTheBodyIsRequired) {
    const struct {
        bool body, required, refused;
    } cases[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.body) + " " + std::to_string(c.required));
        ConditionInput cond;
        BodyRules rules;
        rules.body_required = c.required;
        try {
            check_body_places(cond, block_lines(c.body), "C", "B", rules);
            EXPECT_FALSE(c.refused);
        } catch (const InputError& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_EQ(e.file_label(), "B");
            EXPECT_EQ(e.line_no(), 3);
            EXPECT_EQ(std::string(e.what()),
                      std::string(design_rules::kNoWallBody) + "（荷重を受ける壁体がない）");
        }
    }
}

}  // namespace
}  // namespace kostra
