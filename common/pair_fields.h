#pragma once
// Helpers for the field visits of the condition file (the front end's and the console
// programs'): a visitor's codes(first, n, field) and numbers(first, n) take one line of values,
// its number(x) one value a line.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "common/pair_layout.h"

namespace kostra::pair_layout {

// A line of switches, each 0 or 1.
template <class V, class T, std::size_t N>
void switch_line(V& v, std::array<T, N>& a) {
    v.codes(a.data(), N, kCaseSwitch);
}

// A line of numbers.
template <class V, std::size_t N>
void number_line(V& v, std::array<double, N>& a) {
    v.numbers(a.data(), N);
}

// Numbers one a line.
template <class V>
void number_lines(V& v, std::initializer_list<double*> fields) {
    for (double* x : fields) v.number(*x);
}

// The external forces, soil rows, dimension points and body reactions: sections both sides'
// records hold under the same names. A text's visit carries the blanks written for it when empty.
template <class V, class R>
void visit_forces_to_reactions(V& v, R& rec) {
    for (auto& group : rec.ExternalForces) {
        for (auto& f : group) {
            v.text(f.Name, "外力名称", kForceNameBlanks);
            number_lines(v, {&f.VerticalForce, &f.HorizontalForce, &f.X, &f.Y});
        }
    }
    for (auto& side : rec.SoilRows) {
        for (auto& r : side) {
            number_lines(v,
                         {&r.TopLevel, &r.BottomLevel, &r.UnitWeightAir, &r.UnitWeightSubmerged});
            v.code(r.Kind, kSoilKind);
            number_lines(v, {&r.FrictionAngle, &r.Cohesion, &r.CohesionGrad});
        }
    }
    v.codes(rec.DimPointCount.data(), rec.DimPointCount.size(), kDimPointCount);
    for (auto& list : rec.DimPointX) v.number_tens(list.data(), list.size());
    for (auto& list : rec.DimPointY) v.number_tens(list.data(), list.size());
    for (auto& tide : rec.BodyReactions) {
        for (auto& record : tide) {
            for (double& x : record) v.number(x);
        }
    }
}

}  // namespace kostra::pair_layout
