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

}  // namespace kostra::pair_layout
