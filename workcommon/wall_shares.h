#pragma once
// The shares of the long and the short walls of the wall type in the body's width per metre,
// and the level the short walls reach down to.
#include <optional>

#include "workcommon/block_input.h"
#include "workcommon/condition_input.h"
#include "workcommon/rounding.h"

namespace kostra {

// The long-wall share rl = Ll / (Ll + Ls) and the short-wall share rs = Ls / (Ll + Ls) of the
// wall type, each to the thousandth; false, leaving both untouched, when Ll + Ls is 0.
bool wall_shares(const ConditionInput& cond, double& rl, double& rs);

// The wall reference level Lr of the design: the improved body's top (its highest point,
// improved_body in workcommon/section_geometry.h) less the short-wall depth Ds, the levels taken
// as entered; nullopt without an improved-soil layer. SEGWORK's layer pieces, INWORK's pull-out
// and short-wall bottom and SEGSHT's short-wall label all take it from here, so one design has
// one Lr.
std::optional<double> wall_reference_level(const BlockInput& blocks, double short_wall_ds);

// Lr to the thousandth, the grid INWORK's slice levels and earth-pressure rows are held on: the
// same layer and the same level as the design's Lr.
std::optional<double> wall_reference_level_held(const BlockInput& blocks, double short_wall_ds);

}  // namespace kostra
