#pragma once
// The calculation pair's values checked against the rules of a physically possible section
// (common/design_rules.h), the same the front end applies before a run: a pair written by hand or
// by another program is refused with the file, the line and the value before anything is computed.
#include <array>
#include <string>
#include <vector>

#include "common/field_domains.h"
#include "common/line_cursor.h"

namespace kostra {

struct ConditionInput;
struct InputBlock;

// Throws InputError(file_label, line, ...) for the first value of the condition file that breaks
// a rule.
void check_condition_values(const ConditionInput& c, const std::string& file_label);

// The same for one block slot whose record begins (its type line) at head_line.
void check_block_values(const InputBlock& b, int slot, int head_line,
                        const std::string& file_label);

// The height the improved-soil layer blocks (types 6 and 7) span, from the highest to the lowest
// level of their outlines, as the front end derives Dl from it; false without a layer block.
struct BlockInput;
bool improved_layer_span(const BlockInput& blocks, double& height);

// The relation of the wall type's Dl to the improved-soil layer blocks of the block file: throws
// InputError(file_label, the line of Dl, ...) when they disagree. Nothing to check for another
// type or without a layer block.
void check_wall_depth(const ConditionInput& c, const BlockInput& blocks,
                      const std::string& file_label);

// What the block file's bodies bound in the condition file and the conditions in the block
// file: the acting points of the wave pressure, the uplift and the dynamic water pressure and of
// the named external forces on the wall body (common/design_rules.h), a four-corner block below
// the water with a displaced volume.
// Throws InputError naming the file and line of the value; returns the wall body the blocks make.
struct BodyRules {
    // A design without a block of the wall body is refused (INWORK, whose verdicts close the
    // chain: loads acting on no body would earn them).
    bool body_required = false;
    // The check points of the studied cases lie on the wall body (INWORK, which locates the
    // shear bands from them).
    bool check_points = false;
};
field_domains::BodyExtent check_body_places(const ConditionInput& c,
                                            const std::vector<std::string>& block_lines,
                                            const std::string& condition_label,
                                            const std::string& block_label, BodyRules rules = {});

}  // namespace kostra
