#pragma once
// The two sides of the section and the two load cases of a pair, named once for every program:
// the soil tables index the sides 0 sea side, 1 harbour side.

namespace kostra {

inline constexpr int kSeaSide = 0;
inline constexpr int kHarbourSide = 1;

// The side across the body from `side`.
constexpr int other_side(int side) {
    return side == kSeaSide ? kHarbourSide : kSeaSide;
}

// The load case of the same tide level with the load from the other side: wave crest (0) and
// trough (1), the two seismic directions (2 and 3).
constexpr int opposite_load_case(int load_case) {
    return load_case ^ 1;
}

// The index in SeabedSlope of a side (kSeaSide, kHarbourSide): a record holds the two seabed
// slopes (degrees) the harbour side's first, the reverse of the soil tables.
constexpr int seabed_slope_index(int side) {
    return side == kSeaSide ? 1 : 0;
}

template <class Record>
constexpr double seabed_slope(const Record& r, int side) {
    return r.SeabedSlope[seabed_slope_index(side)];
}

}  // namespace kostra
