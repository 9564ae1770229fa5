#pragma once
// The world-to-plot mapping of the section figures and the one checked cut of a double to
// integer plot units. The figures lie on the page turned by a quarter turn: elevation Y runs
// along the page's x axis (higher = smaller x), the section's X along the page's y axis (larger
// X = smaller y).
#include <optional>

namespace kostra {

// A plot coordinate beyond this many units (or not a finite number) cannot be drawn.
inline constexpr double kPlotUnitLimit = 1e9;

// The page frame of the report drawings (plot units).
inline constexpr int kPageLeft = 100;
inline constexpr int kPageRight = 4000;
inline constexpr int kPageBottom = 300;
inline constexpr int kPageTop = 6200;

// Cuts toward zero to plot units; empty when the value is not finite or beyond kPlotUnitLimit.
std::optional<int> plot_cut(double value);

struct PlotPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// A plot position before the cut: what a line is clipped with when an end cannot be cut.
struct PlotPosition {
    double x = 0;
    double y = 0;
};

// A rectangle of the page in plot units; by default the report drawings' page frame.
struct PlotFrame {
    double left = kPageLeft;
    double right = kPageRight;
    double bottom = kPageBottom;
    double top = kPageTop;
};

// Clips the segment a-b to the frame. Returns false when the segment is not finite or lies
// wholly outside the frame; otherwise a and b are moved onto the frame where they left it.
bool clip_to_page(PlotPosition& a, PlotPosition& b, const PlotFrame& frame = {});

struct PlotMapping {
    // The extents; each direction starts from the first value it takes (XTaken, YTaken).
    double MinX = 0;
    double MaxX = 0;
    double MinY = 0;
    double MaxY = 0;
    bool XTaken = false;
    bool YTaken = false;
    double Scale = 1;  // plot units per metre
    int OriginX = 0;   // plot x of Y = MinY
    int OriginY = 0;   // plot y of X = MinX
    int TextHeight = 70;
    int CircleSize = 50;
    double TopElevation = 0;
    double BottomElevation = 0;

    // Empty again, before a new fit.
    void reset_extents();
    // The first world X or Y sets both extremes of its direction; a later one that reaches beyond
    // them widens them (ties keep the old value). A value that is not finite or lies beyond
    // kPlotUnitLimit metres widens nothing.
    void widen_x(double x);
    void widen_y(double y);
    // Makes a fit possible whatever the design holds: a direction that took no value spans 0 to
    // 10, and a span below 0.0001 m is widened by 1 m on each side.
    void settle_extents();

    // px = OriginX - trunc((Y - MinY) x Scale), py = OriginY - trunc((X - MinX) x Scale); empty
    // when the cut is out of range.
    std::optional<int> plot_x(double y) const;
    std::optional<int> plot_y(double x) const;
    std::optional<PlotPoint> plot(double x, double y) const;
    // The same positions before the cut (for clipping).
    PlotPosition position(double x, double y) const;
};

// The block division diagrams' fit (extents settled first): scale = 4000 / dx or 2600 / dy,
// whichever is smaller; a third of the free room along the page's x axis goes below the
// structure (MinY is lowered), the section is centred across the page beside the title strip and
// the labels' room; OriginX = 3600. Needs TextHeight.
void compute_drawing_scale(PlotMapping& map);

// The study-conditions figure's fit: scale = 2500 / dx or 3000 / dy, whichever is smaller, the
// structure centred on plot (2300, 3250); MinY is kept.
void compute_figure_scale(PlotMapping& map);

}  // namespace kostra
