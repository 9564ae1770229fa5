#pragma once
// The bearing charts of the chart method (FAI30.CSV .. FAI45.CSV, installation data copied into
// the work folder) and the lookup of the bearing factor N of one case point (|ε|, tanθ) between
// the chart's curves of equal N. Chart units: x = 100 |ε|, y = 100 tanθ. Plain C++.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kostra::results {

inline constexpr int kChartCount = 4;  // φ 30°, 35°, 40°, 45°
inline constexpr int kMaxChartCurves = 25;
inline constexpr int kMaxCurvePoints = 125;
// Points and labels beyond this many chart units would not keep 16-bit drawing positions.
inline constexpr double kChartUnitLimit = 1000;

struct ChartCurve {
    double NValue = 0;
    int PointCount = 0;
    std::vector<double> X;
    std::vector<double> Y;
    int Hit = 0;  // the last lookup's case line crosses the curve at (HitX, HitY)
    double HitX = 0;
    double HitY = 0;
    double NLabelX = 0;
    double NLabelY = 0;
};

struct ChartTables {
    std::array<std::vector<ChartCurve>, kChartCount> ChartCurves;
    std::array<int, kChartCount> ChartCurveCount{};
    // Working state of the last lookup.
    std::array<int, 2> BracketCurve{};
    std::array<double, 2> BracketDistance{};
    int BracketState = -1;  // 0 before the first curve, 1 between two, 2 beyond the last
};

std::string_view ChartFileName(int chart);  // "FAI30.CSV" ...

// Reads one chart's text: the curve count (2 to 25), then per curve its N, point count (2 to
// 125) and label point, then its points; numbers separated by commas and line ends. Returns
// what is wrong (UTF-8), empty when the chart was read whole into curves.
std::string ParseChartText(std::string_view text, std::vector<ChartCurve>& curves);

// Fills the tables from the four chart files of the work folder. A missing or damaged file
// ends the reading: it and the later charts stay empty. Returns the message of that file
// (UTF-8, shown with the critical icon), empty when all four were read.
std::string ReadChartFiles(const std::filesystem::path& work_dir, ChartTables& tables);

// The bearing factor at |ε| = eps and tanθ = tanTheta (magnitudes taken, as shown to 0.001)
// from chart ChartIndex, interpolated by distance between the pair of neighbouring curves that
// brackets the case point, rounded to 0.1 (to 0.01 when the pair's outer N is below 1), never
// below 0. N is 0 without a chart, without curves or when the case line crosses no curve.
void LookupChart(ChartTables& tables, int ChartIndex, double eps, double tanTheta, double& N);

// The largest N of chart's curves, the N its outer curve stands for; for chart -1 (none chosen)
// the largest of every chart read. 0 when no curve is read.
double ChartTopN(const ChartTables& tables, int chart);

// The foot of P on the line P1P2: 0 when it lies on the segment, 1 beside it, -1 (outputs
// unchanged) for a segment of no length.
int ProjectPointOnSegment(double x1, double y1, double x2, double y2, double px, double py,
                          double& outX, double& outY);
// Dot product of the vectors P1P2 and P3P4.
double DotProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4);

}  // namespace kostra::results
