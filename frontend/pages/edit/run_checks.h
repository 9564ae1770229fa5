#pragma once
// The values a run refuses: input the pages accept while typing but that no breakwater can
// have, so that the calculation never judges a physically impossible section. Checked on the
// stored design just before the calculation pair is written, by the rules the console programs'
// readers apply too (common/design_rules.h), and the measures of the checks the design's
// improvement type makes: a safety factor, allowable stress or design strength of 0 or below
// (a design strength of 0, one not given, is left to the check, which marks it not computed).
#include <string>
#include <vector>

#include "frontend/data/design_data.h"

namespace kostra::pages {

// One line per offending value, "<page>: <caption> <value> (<what a sound value is>)" with the
// value as its box shows it, e.g. "設計条件: 水の単位体積重量 -10.000 (0 より大きい値)"; in page
// order. Empty for a design that may run.
std::vector<std::string> FindImpossibleInput(const design::DesignData& d);

// What the page box named box_name (its NumberBox::fieldName) takes, in words, by the range a
// run refuses its value by: "0.1 以上 100 以下" for a safety factor of a case studied. Empty for
// a box that shows no value of the condition file.
std::string BoxRange(const design::DesignData& d, const std::string& box_name);

// The letter the section drawing gives the block in slot, by its calculation order ("A" to "Z"):
// how the messages before a run name a block.
std::string BlockLetter(const design::DesignData& d, int slot);

// The text of the box that refuses the run for these lines.
std::string ImpossibleInputMessage(const std::vector<std::string>& lines);

}  // namespace kostra::pages
