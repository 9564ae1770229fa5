#pragma once
// The measure a check judges against: a required safety factor, an allowable stress or a design
// strength. Only a positive one means anything; a check whose measure is zero, negative or not a
// number is not judged but recorded as not computed and failed, never passed.
#include <string>

#include "common/print_data.h"

namespace kostra {

inline bool required_value_given(double v) {
    return v > 0;  // false for NaN too
}

// The reason shown in the check's notice, e.g. "必要安全率 (0.000) が 0
// 以下のため判定できません。".
inline std::string required_value_reason(const char* what_utf8, double v) {
    return std::string(what_utf8) + " (" + input_figure(v, 1, 3) +
           ") が 0 以下のため判定できません。";
}

}  // namespace kostra
