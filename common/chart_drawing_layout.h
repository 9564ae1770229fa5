#pragma once
// Where the chart drawing of the eccentric inclined-load study (chart method, "M_HSK" t c
// "H.PZK") puts its chart, in drawing units (x to the right, y downwards): the chart fills the
// drawing's page, |ε| 0 to 1 across its width and tanθ 0 to the chart's top edge down its
// height. Shared by the drawing and by the generator of the chart files, which places each
// curve's label where the drawing writes it. Chart units: x = 100 |ε|, y = 100 tanθ.

namespace kostra::chart_layout {

inline constexpr double kScaleX = 34.0;  // drawing units per chart unit across
inline constexpr int kOriginX = 400;     // |ε| = 0
inline constexpr int kOriginY = 6040;    // tanθ = 0
inline constexpr int kTop = 440;         // the chart's top edge
inline constexpr int kLabelSize = 55;    // character size of the curve labels and "N="

// Drawing units per chart unit down a chart whose top edge lies top_units chart units up.
constexpr double scale_y(int top_units) {
    return static_cast<double>(kOriginY - kTop) / top_units;
}

// Where chart point x, y is drawn (cut towards zero, as every position of the drawing), on a
// chart whose top edge lies top_units chart units up. The product comes first, so that the
// top edge falls on kTop exactly.
inline int drawn_x(double x) {
    return kOriginX + static_cast<int>(kScaleX * x);
}
inline int drawn_y(double y, int top_units) {
    return kOriginY - static_cast<int>(y * (kOriginY - kTop) / top_units);
}

}  // namespace kostra::chart_layout
