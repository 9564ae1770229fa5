#pragma once
// Cell layout shared by the cellular bodies of types 2 and 3: sizes, cell centres, the mean
// positions of the walls and haunches, and the cell widths and lengths grouped by value.
#include <string>
#include <vector>

namespace kostra {

struct SegWork;

// Distinct values of a list in first-seen order (exact comparison) with their multiplicities.
struct ValueGroups {
    std::vector<double> values;
    std::vector<int> counts;
};
ValueGroups group_equal_values(const std::vector<double>& list);

// A (width, length) pair of cell groups with the product of their multiplicities.
struct CellPair {
    double e = 0;
    double f = 0;
    int count = 0;
};
// Every pair of a value of the second list (outer loop) with one of the first (inner loop).
std::vector<CellPair> pair_value_groups(const ValueGroups& first, const ValueGroups& second);

struct CellLayout {
    int s = 0;   // footing arrangement (SubKind)
    int nx = 0;  // cells across
    int ny = 0;  // cells along
    int cf = 0;  // number of footings
    int fill_count = 0;
    double H = 0, ts = 0, tf = 0;
    double B = 0, bf = 0, tw = 0, tp = 0;
    double L = 0, tw2 = 0, tp2 = 0;
    double hv = 0, hh = 0, hf = 0;
    double Bi = 0;  // inner width
    double Li = 0;  // inner length
    std::vector<double> e, f, centres;
    double xm = 0, xw = 0, xh = 0, xp = 0, x0 = 0, xf = 0, xfh = 0;
    std::vector<double> widths;  // distinct cell widths
    std::vector<int> width_mult;
    std::vector<double> width_centres;  // mean centre of the cells of each width
    std::vector<double> lengths;        // distinct cell lengths
    std::vector<int> length_mult;
    std::vector<CellPair> pairs;

    // Mean centre of the cells whose width lies within 0.0001 of e.
    double width_centre(double e) const;
};

// Reads the layout of body slot i; stops with an "error" box naming the block when a count
// lies outside its limits (cells 1 to 8, fill layers 0 to 8) or a divisor of the wall
// positions is zero. with_haunch_centre: also the centre of the horizontal haunches (type 2).
CellLayout build_cell_layout(const SegWork& s, int i, bool with_haunch_centre);

// The standard parts of a type 2 body (bottom slab, walls, haunches, footing, footing haunch).
struct StandardPart {
    std::string name;  // CP932, 16 bytes
    double d1 = 0, d2 = 0, d3 = 0;
    int q = 1;
    int count = 0;
    double x = 0, y = 0;
};
std::vector<StandardPart> build_caisson_parts(const CellLayout& g);

}  // namespace kostra
