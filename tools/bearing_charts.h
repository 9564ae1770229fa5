#pragma once
// The bearing charts FAI30.CSV to FAI45.CSV of the chart method of the eccentric inclined-load
// study on a sandy layer: curves of equal bearing factor N over the eccentricity ratio |ε| and
// the inclination tanθ of the resultant, one chart per angle φ of 30°, 35°, 40° and 45°. N is
// the factor of the full base width B, Q = γ B N / 2, modelled for a strip on sand as
//   N(ε, t) = Nγ(φ) (1 − |ε|)² (1 − θ/φ)²,  θ = atan t,
// with Terzaghi's Nγ (the fit of sj_keisu), Meyerhof's effective width B − 2e and Meyerhof's
// inclination factor of the self-weight term; N is 0 from t = tan φ and |ε| = 1 on.
#include <string>
#include <string_view>
#include <vector>

namespace kostra::tools {

inline constexpr int kBearingCharts = 4;
inline constexpr int kChartPoints = 125;  // points of a level curve

// φ in degrees, the chart's top edge tanθ and its levels N in decreasing order (the last is 0).
struct ChartLevels {
    int phi = 0;
    double top = 0;
    std::vector<double> levels;
};
const ChartLevels& chart_levels(int chart);
std::string_view chart_file_name(int chart);  // "FAI30.CSV" ...

// Terzaghi's Nγ: Nq = e^((3π/2 − φ) tan φ) / (2 cos²(45° + φ/2)), Nγ = 1.1 (Nq − 1) tan(1.3 φ).
double gamma_factor(double phi_degrees);
// The model N at |ε| and tanθ (magnitudes taken).
double chart_model_n(double phi_degrees, double eccentric_ratio, double tan_theta);

struct ChartPoint {
    double x = 0;  // 100 |ε|
    double y = 0;  // 100 tanθ
};
struct GeneratedCurve {
    double n = 0;
    std::vector<ChartPoint> points;  // from the highest point down to tanθ 0, three decimals
    ChartPoint label;                // where the drawing writes the curve's N, beside the curve
};
// The curves of a chart in file order (decreasing N), labels placed.
std::vector<GeneratedCurve> bearing_chart(int chart);
// The chart file: the curve count, then per curve "N,points,label x,label y" and its points;
// CR LF.
std::string bearing_chart_text(int chart);

// Whether the drawing writes the label of curve i of a chart (the in-between levels it leaves
// out: curves 2 and 6 at 40°, 2, 4, 6 and 8 at 45°).
bool label_drawn(int chart, int curve);

// A label's frame in drawing units as the chart drawing places its text (character size 55):
// the curve's N centred on the label point, or "N=" above and right of it.
struct LabelBox {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 < x2, y2 < y1 (y grows downwards)
};
LabelBox value_label_box(int chart, ChartPoint label, std::string_view text);
LabelBox n_equals_box(int chart, ChartPoint label);
// The chart frame in drawing units: |ε| 0 to 1, tanθ 0 to the chart's top edge.
LabelBox chart_frame(int chart);

// A curve as the drawing draws it: straight segments through its points 0, 1, 6, 11, ... and
// its last point, in drawing units.
struct DrawnSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
std::vector<DrawnSegment> drawn_segments(int chart, const std::vector<ChartPoint>& points);
// Distance between a label's frame and a segment; 0 when they touch or cross.
double box_distance(const LabelBox& b, const DrawnSegment& s);
// The shortest decimal text of a level ("12.5", "0.75").
std::string level_text(double n);

}  // namespace kostra::tools
