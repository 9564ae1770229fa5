#pragma once
// The text of an overburden sum of unit weight times thickness terms, as the check print data
// show it: "γ1xh1+γ2xh2… ＝ total kN/㎡".
#include <array>
#include <string>
#include <vector>

namespace kostra {

struct OverburdenTerm {
    double unit_weight = 0;  // γ' (kN/m3)
    double thickness = 0;    // h (m)
};

enum class OverburdenLayout {
    kOneLine,     // all terms and the total in line 1
    kThreeLines,  // terms 1-4, 5-8, 9 and later; the total after the last term
};

// CP932 texts; lines 2 and 3 are empty in the one-line layout. The caller passes the total as
// the sum of the rounded term values.
std::array<std::string, 3> format_overburden_sum(const std::vector<OverburdenTerm>& terms,
                                                 double total, OverburdenLayout layout);

}  // namespace kostra
