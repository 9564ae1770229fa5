/*
 * Checks the condition and block values against the design rules and throws InputError naming the
 * file and line of the first value that breaks one. The rule visitors report each value through a
 * callback, which throws for an unsound value, so checking stops at the first fault in visit
 * order. Relations between fields are checked after the single-value rules: the derived Bs here,
 * the derived Dl against the improved-layer span of the block file, and the placement of acting
 * points, forces, check points and wet blocks on the wall body. block_line turns a block rule's
 * field back into its line of the block record.
 */
#include "workcommon/design_checks.h"

#include <algorithm>
#include <charconv>

#include "common/design_rules.h"
#include "common/field_domains.h"
#include "common/improved_span.h"
#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"

namespace kostra {

namespace rules = design_rules;
namespace layout = pair_layout;

namespace {

// The backfill rows a program may use on a side: the larger of the side's two count copies.
int rows_in_use(const ConditionInput& c, int side) {
    // Example: copies 3 and 5 give 5 rows; a negative count gives 0 and any count above kSoilRows
    // gives kSoilRows.
    const int n = std::max(layer_count(c, side, kFirstCopy), layer_count(c, side, kSecondCopy));
    return std::clamp(n, 0, layout::kSoilRows);
}

// Lines of a block record after its type line: sub-kind, spare code, name, origin x, origin y,
// auxiliary value, unit weights; then, of an outline record, count, flag and the X and Y lists.
constexpr int kOriginXOffset = 4;
constexpr int kOriginYOffset = 5;
constexpr int kWeightsOffset = 7;
constexpr int kOutlineXOffset = 12;
// Ceiling division: with 25 points at 10 a line, (25 + 9) / 10 = 3 lines per list.
constexpr int kOutlineListLines =
    (layout::kOutlinePoints + layout::kListLineValues - 1) / layout::kListLineValues;

// Outline point p of the X list sits on head_line + 12 + p / kListLineValues; the Y list starts
// only after all kOutlineListLines of the X list.
int block_line(int head_line, const rules::BlockValue& v) {
    switch (v.field) {
        case rules::BlockField::kOriginX:
            return head_line + kOriginXOffset;
        case rules::BlockField::kOriginY:
            return head_line + kOriginYOffset;
        case rules::BlockField::kWeights:
            return head_line + kWeightsOffset;
        case rules::BlockField::kOutlineX:
            return head_line + kOutlineXOffset + v.point / layout::kListLineValues;
        case rules::BlockField::kOutlineY:
            return head_line + kOutlineXOffset + kOutlineListLines +
                   v.point / layout::kListLineValues;
    }
    // Reached only for a field value outside the enumerators; the type line is cited then.
    return head_line;
}

}  // namespace

// Faults are reported in this order: single condition values, body values, the Bs relation of the
// wall type, then the ground rules over the rows in use.
void check_condition_values(const ConditionInput& c, const std::string& file_label) {
    auto refuse = [&](const rules::ConditionValue& v) {
        if (!v.rule.sound(v.value))
            throw InputError(file_label, v.line, rules::rule_message(v.caption, v.value, v.rule));
    };
    rules::visit_condition_rules(c, refuse);
    rules::visit_body_rules(c, refuse);
    // The relations between fields (common/field_domains.h); the reader checks the copies of
    // the layer counts against the acting points it reads.
    if (c.ImprovementType == kImprovementWall &&
        !field_domains::derived_bs_holds(c.BodyBs, c.BodyWidth, c.LongWallBl1, c.LongWallBl2)) {
        throw InputError(
            file_label, layout::kBodyDimensionFirstLine + 6,
            rules::derived_bs_message(c.BodyBs, c.BodyWidth, c.LongWallBl1, c.LongWallBl2));
    }
    // The ground rules see, per side, only the rows the larger count copy puts in use.
    rules::visit_ground_rules(c, {rows_in_use(c, 0), rows_in_use(c, 1)}, refuse);
}

// height is written only when a layer block exists; otherwise the caller's value stays as it was.
bool improved_layer_span(const BlockInput& blocks, double& height) {
    const LayerSpan span = kostra::improved_layer_span(
        blocks.InputBlocks, [](const InputBlock& b) -> const InputBlock& { return b; });
    if (span.any) height = span.height();
    return span.any;
}

void check_wall_depth(const ConditionInput& c, const BlockInput& blocks,
                      const std::string& file_label) {
    double height = 0;
    // No check for a type other than the wall, or when the block file has no layer block; a
    // failing Dl is cited at the eighth body-dimension line.
    if (c.ImprovementType != kImprovementWall || !improved_layer_span(blocks, height)) return;
    if (field_domains::derived_dl_holds(c.LongWallDl, height, c.ShortWallDs)) return;
    throw InputError(file_label, layout::kBodyDimensionFirstLine + 7,
                     rules::derived_dl_message(c.LongWallDl, height, c.ShortWallDs));
}

field_domains::BodyExtent check_body_places(const ConditionInput& c,
                                            const std::vector<std::string>& block_lines,
                                            const std::string& condition_label,
                                            const std::string& block_label, BodyRules what) {
    field_domains::BodyExtent body = field_domains::wall_body_extent(block_lines);
    // The loads act on the wall body: without a block of it there is nothing to check. Cited at
    // the first block's type line.
    if (what.body_required && !body.any)
        throw InputError(block_label, 3,
                         std::string(rules::kNoWallBody) + "（荷重を受ける壁体がない）");
    // The faults are checked in order: wave, uplift and water-pressure acting points, then named
    // forces, then check points when asked for, then the water conditions of the blocks.
    rules::visit_acting_point_rules(c, body, [&](const rules::PlacedValue& v) {
        if (!v.sound()) throw InputError(condition_label, v.line, rules::placed_message(v));
    });
    rules::visit_named_force_rules(c, body, [&](const rules::PlacedPoint& p) {
        if (!p.sound) throw InputError(condition_label, p.line, rules::force_point_message(p));
    });
    if (what.check_points) {
        rules::visit_check_point_rules(c, body, [&](const rules::PlacedPoint& p) {
            if (!p.sound) throw InputError(condition_label, p.line, rules::point_message(p));
        });
    }
    // Only the first water fault is reported, and its slot is shown one-based as the block number.
    const auto faults = field_domains::find_water_faults(block_lines, rules::studied_water(c));
    if (faults.empty()) return body;
    const auto& [slot, f] = faults.front();
    throw InputError(block_label, f.line,
                     "ブロック " + std::to_string(slot + 1) + " の" + f.caption + " (" + f.text +
                         ") は " + f.sound + " でなければなりません");
}

void check_block_values(const InputBlock& b, int slot, int head_line,
                        const std::string& file_label) {
    // The rule message carries the one-based block number in front of the caption, and the line
    // comes from block_line.
    rules::visit_block_rules(b.BlockType, b, [&](const rules::BlockValue& v) {
        if (!v.rule.sound(v.value)) {
            throw InputError(
                file_label, block_line(head_line, v),
                rules::rule_message("ブロック " + std::to_string(slot + 1) + " の" + v.caption,
                                    v.value, v.rule));
        }
    });
}

}  // namespace kostra
