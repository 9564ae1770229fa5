#pragma once
// The tide level and load case a stability check works on, with the two switches derived from
// the load case, and the names that head every check's print data.
#include <string>

#include "common/load_cases.h"
#include "common/sides.h"
#include "workcommon/case_names.h"

namespace kostra {

inline constexpr int kTideLevels = 4;
inline constexpr int kLoadCases = 4;

// SideIndex of the side whose earth pressure pushes: 0 (sea side) in load cases 0 and 2,
// 1 (harbour side) in load cases 1 and 3.
constexpr int active_side(int load_case) {
    return load_case % 2 == 0 ? kSeaSide : kHarbourSide;
}

struct CheckCase {
    int TideLevel = 0;
    int LoadCase = 0;
    int SeismicCase = 0;
    int ActiveSide = 0;
};

constexpr CheckCase check_case(int tide, int load_case) {
    return {tide, load_case, seismic_case(load_case), active_side(load_case)};
}

// The pair of the same tide level with the load from the other side.
constexpr CheckCase opposite_pair(const CheckCase& p) {
    return check_case(p.TideLevel, opposite_load_case(p.LoadCase));
}

}  // namespace kostra
