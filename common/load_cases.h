#pragma once
// The load cases of a tide level: 0 and 1 the wave crest and trough, 2 and 3 the seismic cases
// (load from the sea side, from the harbour side). Shared by the calculation programs and the
// front end, which both pick the normal or seismic element of a pair by them.

namespace kostra {

// 1 in the seismic load cases 2 and 3, else 0: selects element 1 of every normal/seismic pair.
constexpr int seismic_case(int load_case) {
    return load_case > 1 ? 1 : 0;
}

}  // namespace kostra
