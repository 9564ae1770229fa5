#pragma once
// The shares of the long and the short walls of the wall type in the body's width per metre.
#include "workcommon/condition_input.h"

namespace kostra {

// The long-wall share rl = Ll / (Ll + Ls) and the short-wall share rs = Ls / (Ll + Ls) of the
// wall type, each to the thousandth; false, leaving both untouched, when Ll + Ls is 0.
bool wall_shares(const ConditionInput& cond, double& rl, double& rs);

}  // namespace kostra
