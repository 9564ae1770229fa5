#pragma once
// Division of a polygon block (a wall-body block or an improved-soil layer) into right
// triangles and rectangles whose areas and centroids the callers sum up, with the division
// lines the block diagrams draw.
#include <span>
#include <string_view>
#include <vector>

namespace kostra {

struct WorkContext;

// Piece kinds.
inline constexpr int kPieceTriangle = 3;   // area = base x height / 2
inline constexpr int kPieceRectangle = 4;  // area = base x height

// The pieces and division lines of one polygon, all in metres. The piece lists run parallel:
// piece i has centroid (PieceCentroidX[i], PieceCentroidY[i]), PieceBase[i], PieceHeight[i] and
// PieceKind[i]. They run from the leftmost strip to the rightmost and, within a strip, from the
// highest centroid to the lowest; the division lines keep their order of creation.
struct BlockDivision {
    std::vector<double> PieceCentroidX;
    std::vector<double> PieceCentroidY;
    std::vector<double> PieceBase;
    std::vector<double> PieceHeight;
    std::vector<int> PieceKind;
    std::vector<double> LineX1;
    std::vector<double> LineY1;
    std::vector<double> LineX2;
    std::vector<double> LineY2;

    int PieceCount() const { return static_cast<int>(PieceKind.size()); }
    int LineCount() const { return static_cast<int>(LineX1.size()); }
    // Area of piece i (m2).
    double piece_area(int i) const;
};

enum class DivisionStatus {
    Done,     // the polygon has been cut up completely
    NoStrip,  // no vertex gives a strip: the outline is not clockwise or not simple, or has a
              // coordinate that is not a finite number; the pieces found so far are kept
};

// Cuts the outline X[i], Y[i] (m, clockwise with y up, as the front end stores polygons) into
// vertical strips and the strips into pieces. The outline is copied; the caller's arrays are
// not touched. X and Y must have the same length. Points on a straight edge and repeated points
// are dropped first; fewer than three points give no piece and Done.
DivisionStatus divide_block_polygon(std::span<const double> X, std::span<const double> Y,
                                    BlockDivision& division);

// divide_block_polygon for the programs: stops with the " ERROR:ブロック分割 " box (caption
// "error", exit code 1) when the outline cannot be divided; `block` (UTF-8, e.g.
// "ブロック 3「マウンド」") adds a line naming the block.
void require_block_division(const WorkContext& ctx, std::span<const double> X,
                            std::span<const double> Y, BlockDivision& division,
                            std::string_view block = {});

// Places v against the interval [a, b] (tolerance kDivisionSame, mm): 1 at a, 3 at b, 0 left of a,
// 2 inside, 4 right of b.
int classify_in_interval(double a, double b, double v);

}  // namespace kostra
