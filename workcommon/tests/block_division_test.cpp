#include "workcommon/block_division.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "workcommon/testing/test_support.h"

namespace kostra {
namespace {

struct Outline {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
};

// Area and first moments of a polygon by the shoelace formula (Green's theorem), turned
// positive for a clockwise outline:
//   A = -1/2 sum(c_i),  Sx = -1/6 sum((x_i + x_i+1) c_i),  Sy = -1/6 sum((y_i + y_i+1) c_i),
//   c_i = x_i y_i+1 - x_i+1 y_i.
struct Moments {
    double area = 0;
    double sx = 0;  // integral of x dA
    double sy = 0;  // integral of y dA
};

Moments shoelace(const Outline& o) {
    Moments m;
    const std::size_t n = o.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double c = o.x[i] * o.y[j] - o.x[j] * o.y[i];
        m.area -= c / 2.0;
        m.sx -= (o.x[i] + o.x[j]) * c / 6.0;
        m.sy -= (o.y[i] + o.y[j]) * c / 6.0;
    }
    return m;
}

Moments pieces(const BlockDivision& d) {
    Moments m;
    for (int i = 0; i < d.PieceCount(); ++i) {
        const double a = d.piece_area(i);
        m.area += a;
        m.sx += a * d.PieceCentroidX[i];
        m.sy += a * d.PieceCentroidY[i];
    }
    return m;
}

// The pieces together have the area and first moments of the outline.
void expect_pieces_make_up(const BlockDivision& d, const Outline& o) {
    const Moments want = shoelace(o);
    const Moments got = pieces(d);
    EXPECT_NEAR(got.area, want.area, 1e-9);
    EXPECT_NEAR(got.sx, want.sx, 1e-9);
    EXPECT_NEAR(got.sy, want.sy, 1e-9);
}

// Clockwise outlines, y up, as the front end stores them.
const std::vector<Outline>& clockwise_outlines() {
    static const std::vector<Outline> outlines = {
        {"rectangle off the origin", {1, 1, 4, 4}, {-1, 1, 1, -1}},
        {"right triangle", {0, 0, 3}, {0, 2, 0}},
        {"triangle with its apex at mid height", {0, 0, 3}, {0, 2, 1}},
        {"triangle pointing left", {0, 3, 3}, {1, 2, 0}},
        {"trapezoid wider at the bottom", {0, 1, 3, 4}, {0, 2, 2, 0}},
        {"trapezoid wider at the top", {1, 0, 4, 3}, {0, 2, 2, 0}},
        {"trapezoid with a sloping top", {0, 0, 3, 3}, {0, 1, 2, 0}},
        {"trapezoid with a sloping bottom", {0, 0, 3, 3}, {0, 2, 2, -1}},
        {"parallelogram rising to the right", {0, 0, 3, 3}, {0, 1, 4, 3}},
        {"parallelogram falling to the right", {0, 0, 3, 3}, {3, 4, 1, 0}},
        {"L-shape", {0, 0, 1, 1, 2, 2}, {0, 2, 2, 1, 1, 0}},
        {"step down to the left", {0, 0, 1, 1, 2, 2}, {0, 1, 1, 2, 2, 0}},
        {"notch open to the right", {0, 0, 3, 3, 1, 1, 3, 3}, {0, 3, 3, 2, 2, 1, 1, 0}},
        {"V notch in the top", {0, 0, 1, 1.5, 2, 3, 3}, {0, 2, 2, 1, 2, 2, 0}},
        {"collinear and repeated points",
         {0, 0, 0, 0, 1.5, 3, 3, 1, 1},
         {0, 1, 1, 2, 2, 2, 0, 0, 0}},
        {"house: apex on a strip line", {0, 0, 1, 2, 2}, {0, 2, 3, 2, 0}},
        {"hexagon: top and bottom vertex on one strip line",
         {0, 0, 2, 4, 4, 2},
         {0, 2, 3, 2, 0, -1}},
        {"outline starting at the right side", {4, 4, 1, 1}, {1, -1, -1, 1}},
        {"wall block with a parapet",
         {-5.5, -5.5, -2.1, -2.1, 0.0, 0.0},
         {-3.2, 2.35, 2.35, 4.8, 4.8, -3.2}},
        {"improved layer with a sloping top",
         {0, 0, 20, 30, 30, 10},
         {-10, -5, -3.5, -3.5, -12, -12}},
        {"irregular heptagon",
         {-2.25, -1.8, 0.4, 1.75, 3.1, 2.2, -0.6},
         {0.3, 2.65, 3.4, 2.05, 1.1, -1.45, -0.95}},
    };
    return outlines;
}

TEST(BlockDivision, PiecesAddUpToThePolygonsAreaAndFirstMoments) {
    for (const Outline& o : clockwise_outlines()) {
        SCOPED_TRACE(o.name);
        BlockDivision d;
        ASSERT_EQ(divide_block_polygon(o.x, o.y, d), DivisionStatus::Done);
        expect_pieces_make_up(d, o);
        for (int i = 0; i < d.PieceCount(); ++i) {
            EXPECT_GT(d.piece_area(i), 0.0) << "piece " << i;
            EXPECT_TRUE(d.PieceKind[i] == kPieceTriangle || d.PieceKind[i] == kPieceRectangle);
        }
    }
}

TEST(BlockDivision, StarShapedOutlinesUpToTheBlockFilesRoom) {
    // Outlines around a centre, clockwise, 5 to 118 points at radii of 1 to 4 m (cm steps):
    // concave corners, points on strip lines and strips cut from both ends all occur.
    std::mt19937 rng(2006);
    for (int iter = 0; iter < 300; ++iter) {
        Outline o{"star", {}, {}};
        const int n = 5 + static_cast<int>(rng() % 114);
        for (int i = 0; i < n; ++i) {
            const double a = -2.0 * std::numbers::pi * i / n;
            const double r = 1.0 + 3.0 * static_cast<double>(rng() % 1000) / 1000.0;
            o.x.push_back(std::round(r * std::cos(a) * 100.0) / 100.0);
            o.y.push_back(std::round(r * std::sin(a) * 100.0) / 100.0);
        }
        SCOPED_TRACE("outline " + std::to_string(iter));
        BlockDivision d;
        ASSERT_EQ(divide_block_polygon(o.x, o.y, d), DivisionStatus::Done);
        expect_pieces_make_up(d, o);
    }
}

TEST(BlockDivision, CallersOutlineIsLeftInMetres) {
    const Outline& o = clockwise_outlines()[0];
    std::vector<double> x = o.x;
    std::vector<double> y = o.y;
    BlockDivision d;
    ASSERT_EQ(divide_block_polygon(x, y, d), DivisionStatus::Done);
    EXPECT_EQ(x, o.x);
    EXPECT_EQ(y, o.y);
}

void expect_piece(const BlockDivision& d, int i, double cx, double cy, double base, double height,
                  int kind) {
    SCOPED_TRACE("piece " + std::to_string(i));
    ASSERT_LT(i, d.PieceCount());
    EXPECT_NEAR(d.PieceCentroidX[i], cx, 1e-12);
    EXPECT_NEAR(d.PieceCentroidY[i], cy, 1e-12);
    EXPECT_NEAR(d.PieceBase[i], base, 1e-12);
    EXPECT_NEAR(d.PieceHeight[i], height, 1e-12);
    EXPECT_EQ(d.PieceKind[i], kind);
}

void expect_line(const BlockDivision& d, int i, double x1, double y1, double x2, double y2) {
    SCOPED_TRACE("line " + std::to_string(i));
    ASSERT_LT(i, d.LineCount());
    EXPECT_NEAR(d.LineX1[i], x1, 1e-12);
    EXPECT_NEAR(d.LineY1[i], y1, 1e-12);
    EXPECT_NEAR(d.LineX2[i], x2, 1e-12);
    EXPECT_NEAR(d.LineY2[i], y2, 1e-12);
}

TEST(BlockDivision, RectangleIsOnePieceWithThreeLines) {
    // The rectangle, also when its edges carry extra points on a straight line and a repeated
    // corner: those are dropped before the cut.
    const std::vector<Outline> rectangles = {
        {"plain", {1, 1, 4, 4}, {-1, 1, 1, -1}},
        {"extra points", {1, 1, 1, 1, 2.5, 4, 4, 4, 2}, {-1, 0, 0, 1, 1, 1, 0.25, -1, -1}},
    };
    for (const Outline& o : rectangles) {
        SCOPED_TRACE(o.name);
        BlockDivision d;
        ASSERT_EQ(divide_block_polygon(o.x, o.y, d), DivisionStatus::Done);
        ASSERT_EQ(d.PieceCount(), 1);
        expect_piece(d, 0, 2.5, 0.0, 3.0, 2.0, kPieceRectangle);
        ASSERT_EQ(d.LineCount(), 3);
        expect_line(d, 0, 1, 1, 4, 1);
        expect_line(d, 1, 4, 1, 4, -1);
        expect_line(d, 2, 4, -1, 1, -1);
    }
}

TEST(BlockDivision, RightTriangleExchangesBaseAndHeightWhenTheApexIsLevelWithAnEnd) {
    BlockDivision d;
    // Vertical side 2 m at x = 0, apex (3, 0) level with its foot: base and height exchanged.
    ASSERT_EQ(divide_block_polygon(std::vector<double>{0, 0, 3}, std::vector<double>{0, 2, 0}, d),
              DivisionStatus::Done);
    ASSERT_EQ(d.PieceCount(), 1);
    expect_piece(d, 0, 1.0, 2.0 / 3.0, 3.0, 2.0, kPieceTriangle);
    EXPECT_EQ(d.LineCount(), 0);

    // Apex (3, 1) at mid height: the vertical side stays the base.
    ASSERT_EQ(divide_block_polygon(std::vector<double>{0, 0, 3}, std::vector<double>{0, 2, 1}, d),
              DivisionStatus::Done);
    ASSERT_EQ(d.PieceCount(), 1);
    expect_piece(d, 0, 1.0, 1.0, 2.0, 3.0, kPieceTriangle);
    EXPECT_EQ(d.LineCount(), 0);

    // Vertical side on the right, apex on the left at mid height: one line down the right side.
    ASSERT_EQ(divide_block_polygon(std::vector<double>{0, 3, 3}, std::vector<double>{1, 2, 0}, d),
              DivisionStatus::Done);
    ASSERT_EQ(d.PieceCount(), 1);
    expect_piece(d, 0, 2.0, 1.0, 2.0, 3.0, kPieceTriangle);
    ASSERT_EQ(d.LineCount(), 1);
    expect_line(d, 0, 3, 2, 3, 0);
}

TEST(BlockDivision, PiecesOfAStripComeTopFirst) {
    // Sloping top over a rectangle: the top triangle (0,1) (3,2) (3,1) then the rectangle.
    BlockDivision d;
    ASSERT_EQ(
        divide_block_polygon(std::vector<double>{0, 0, 3, 3}, std::vector<double>{0, 1, 2, 0}, d),
        DivisionStatus::Done);
    ASSERT_EQ(d.PieceCount(), 2);
    expect_piece(d, 0, 2.0, 4.0 / 3.0, 3.0, 1.0, kPieceTriangle);
    expect_piece(d, 1, 1.5, 0.5, 3.0, 1.0, kPieceRectangle);
    ASSERT_EQ(d.LineCount(), 4);
    expect_line(d, 0, 3, 2, 3, 1);
    expect_line(d, 1, 0, 1, 3, 1);
    expect_line(d, 2, 3, 1, 3, 0);
    expect_line(d, 3, 3, 0, 0, 0);
}

TEST(BlockDivision, StripsRunLeftToRightWhateverTheCuttingOrder) {
    // L-shape 2 m wide: its left vertex (0,0) is the first point but its strip holds (1,1) on
    // the cut line, so the right strip (1..2 by 0..1) is cut first, then the left 1 by 2.
    BlockDivision d;
    ASSERT_EQ(divide_block_polygon(std::vector<double>{0, 0, 1, 1, 2, 2},
                                   std::vector<double>{0, 2, 2, 1, 1, 0}, d),
              DivisionStatus::Done);
    ASSERT_EQ(d.PieceCount(), 2);
    expect_piece(d, 0, 0.5, 1.0, 1.0, 2.0, kPieceRectangle);
    expect_piece(d, 1, 1.5, 0.5, 1.0, 1.0, kPieceRectangle);
    // Lines in order of creation: the right strip's three, then the left strip's three.
    ASSERT_EQ(d.LineCount(), 6);
    expect_line(d, 0, 1, 1, 2, 1);
    expect_line(d, 3, 0, 2, 1, 2);
}

TEST(BlockDivision, OutlinesThatCannotBeCutEndInTheErrorStatus) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Outline> bad = {
        {"counter-clockwise rectangle", {0, 1, 1, 0}, {0, 0, 1, 1}},
        {"counter-clockwise triangle", {0, 3, 0}, {0, 0, 2}},
        {"self-crossing bow tie", {0, 0, 2, 2}, {0, 2, 0, 2}},
        {"not a number", {0, 0, nan, 1}, {0, 1, 1, 0}},
    };
    for (const Outline& o : bad) {
        SCOPED_TRACE(o.name);
        BlockDivision d;
        EXPECT_EQ(divide_block_polygon(o.x, o.y, d), DivisionStatus::NoStrip);
    }
}

TEST(BlockDivision, DegenerateOutlinesGiveNoPieces) {
    const std::vector<Outline> empty = {
        {"no points", {}, {}},
        {"two points", {0, 1}, {0, 1}},
        {"all on one line", {0, 1, 2, 3}, {0, 1, 2, 3}},
        // 0.0005 mm wide: narrower than the x tolerance, ends instead of searching forever.
        {"sliver", {0, -0.0000005, 0}, {0, 1, 2}},
    };
    for (const Outline& o : empty) {
        SCOPED_TRACE(o.name);
        BlockDivision d;
        EXPECT_EQ(divide_block_polygon(o.x, o.y, d), DivisionStatus::Done);
        EXPECT_EQ(d.PieceCount(), 0);
        EXPECT_EQ(d.LineCount(), 0);
    }
}

TEST(BlockDivision, LongOutlinesAreNotLimitedToAHundredPieces) {
    // A staircase of 60 steps (122 points, more than the block file's 118): 60 rectangles of
    // 1 by k m plus the division lines; area sum(k) = 1830 m2.
    Outline o{"staircase", {}, {}};
    o.x.push_back(0);
    o.y.push_back(0);
    for (int k = 1; k <= 60; ++k) {
        o.x.push_back(k - 1);
        o.y.push_back(k);
        o.x.push_back(k);
        o.y.push_back(k);
    }
    o.x.push_back(60);
    o.y.push_back(0);
    BlockDivision d;
    ASSERT_EQ(divide_block_polygon(o.x, o.y, d), DivisionStatus::Done);
    EXPECT_EQ(d.PieceCount(), 60);
    EXPECT_GT(d.LineCount(), 100);
    EXPECT_NEAR(pieces(d).area, 1830.0, 1e-9);
    EXPECT_NEAR(pieces(d).sx, shoelace(o).sx, 1e-9);
    for (int i = 1; i < d.PieceCount(); ++i)
        EXPECT_LT(d.PieceCentroidX[i - 1], d.PieceCentroidX[i]);
}

TEST(BlockDivision, ClassifiesAgainstAnInterval) {
    struct Case {
        double v;
        int want;
    };
    const Case cases[] = {{-1, 0}, {0.00005, 1}, {1, 2}, {2 - 0.00005, 3}, {2, 3}, {3, 4}};
    for (const Case& c : cases) EXPECT_EQ(classify_in_interval(0, 2, c.v), c.want) << c.v;
}

TEST(BlockDivision, ProgramStopsWhenAnOutlineCannotBeDivided) {
    testing::TempFolder dir;
    auto r = testing::run_in(dir.path(), [](WorkContext& ctx) {
        BlockDivision d;
        require_block_division(ctx, std::vector<double>{0, 1, 1, 0},
                               std::vector<double>{0, 0, 1, 1}, d);
    });
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.boxes, "BOX ok error:  ERROR:ブロック分割 \n");
    // The programs add the block on a line of its own.
    auto named = testing::run_in(dir.path(), [](WorkContext& ctx) {
        BlockDivision d;
        require_block_division(ctx, std::vector<double>{0, 1, 1, 0},
                               std::vector<double>{0, 0, 1, 1}, d, "ブロック 3「マウンド」");
    });
    EXPECT_EQ(named.exit_code, 1);
    EXPECT_EQ(
        named.boxes,
        "BOX ok error:  ERROR:ブロック分割 \\nブロック 3「マウンド」の外形を分割できません。\n");

    auto ok = testing::run_in(dir.path(), [](WorkContext& ctx) {
        BlockDivision d;
        require_block_division(ctx, std::vector<double>{0, 0, 1, 1},
                               std::vector<double>{0, 1, 1, 0}, d);
        if (d.PieceCount() != 1) ctx.stop("pieces");
    });
    EXPECT_EQ(ok.exit_code, 0);
    EXPECT_EQ(ok.boxes, "");
}

}  // namespace
}  // namespace kostra
