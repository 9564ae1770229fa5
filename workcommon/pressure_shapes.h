#pragma once
// The pieces of a row's earth-pressure distribution: the part in compression, cut at the level
// where the strength changes sign, split into one rectangle or one or two triangles. LOADWORK
// integrates the pieces into its force rows; the load report prints, draws and numbers the same
// pieces, so that its tables and diagram agree with the rows one for one.
#include <array>
#include <vector>

namespace kostra {

// Corners of the compressive part: 0 the axis at the top, 1 the pressure at the top, 2 the axis
// at the bottom, 3 the pressure at the bottom.
enum PressureCorner : int { kAxisTop = 0, kPressureTop = 1, kAxisBottom = 2, kPressureBottom = 3 };

struct PressurePiece {
    int shape = 0;                 // 1 rectangle over all four corners, 0 triangle
    std::array<int, 3> corners{};  // of a triangle
    double width = 0;              // pressure extent (kN/m2)
    double height = 0;             // m
    double centroid_pressure = 0;
    double centroid_level = 0;
};

struct RowPressurePieces {
    bool compressive = false;   // false: the row is at or below zero throughout
    std::array<double, 4> p{};  // pressures of the corners
    std::array<double, 4> y{};  // levels of the corners
    std::vector<PressurePiece> pieces;
};

// The compressive part of the distribution from (top, pt) down to (bottom, pb) and its pieces:
// a rectangle when the top and bottom widths agree to 0.001, otherwise a triangle over each
// width that is not 0 to 0.001. Earth pressure is never tensile: a row whose strength crosses
// zero is cut at that level (the cut level of the piece rounded to 0.001).
RowPressurePieces row_pressure_pieces(double top, double bottom, double pt, double pb);

}  // namespace kostra
