#pragma once
// The chart drawing of the chart-method study ("M_HSK" t c "H.PZK"): the chart's curves and
// labels, its |ε| and tanθ grid and the case point with its two values. Plain C++.
#include <string>
#include <string_view>
#include <vector>

#include "frontend/results/chart_method.h"

namespace kostra::results {

// The decimal text of n with four blanks in front, its last five characters: the text of an
// integer field of a drawing record (1950 gives " 1950", -25 "  -25").
std::string RightAlign5(int n);

// The drawing of chart k (0 to 3 for φ 30° to 45°) with the case point at 2e/B and tanθ, both
// taken as magnitudes; a point outside the chart ends its lines at the chart's frame. The chart
// lies where common/chart_drawing_layout.h puts it, filling the width of the drawing's page.
// CP932, CR LF.
std::string WriteEccentricChart(std::string_view name, const std::vector<ChartCurve>& curves, int k,
                                double eccentric_ratio, double tan_theta);

}  // namespace kostra::results
