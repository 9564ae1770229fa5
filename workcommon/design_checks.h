#pragma once
// The calculation pair's values checked against the rules of a physically possible section
// (common/design_rules.h), the same the front end applies before a run: a pair written by hand or
// by another program is refused with the file, the line and the value before anything is computed.
#include <array>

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

}  // namespace kostra
