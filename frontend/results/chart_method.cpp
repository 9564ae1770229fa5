/*
 * Reads the four chart files into curves of equal N and looks up N for one case point. ChartItems
 * splits a chart's text into items and hands them out one by one as checked numbers;
 * ParseChartText takes them in a fixed order into curves, and ReadChartFiles runs it for each file
 * in turn, stopping at the first fault. LookupChart crosses a horizontal line at the case's tanθ
 * with each curve, picks the bracketing pair from the crossings, measures the point's distance to
 * both curves and interpolates N. ChartTables holds both the curves and the working state of the
 * last lookup, which each lookup overwrites.
 */
#include "frontend/results/chart_method.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/file_problem.h"
#include "common/text_file.h"
#include "frontend/data/bearing_factors.h"
#include "frontend/geometry/segment_helpers.h"

namespace kostra::results {
namespace {

// A centric case point is taken just right of the chart's left edge, so that it lies between
// the edge and the first crossing.
constexpr double kLeftEdge = 1e-9;

// The items of a chart text: numbers separated by commas and line ends.
class ChartItems {
  public:
    explicit ChartItems(std::string_view text) {
        for (const std::string& line : split_lines(text)) {
            // Blank lines give no items. A line without a comma is one item, and a trailing comma
            // gives an empty item, which next() later refuses.
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            std::size_t start = 0;
            while (true) {
                const std::size_t comma = line.find(',', start);
                // When no comma is left, comma - start is huge, so substr takes the rest of the
                // line.
                items_.push_back(line.substr(start, comma - start));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        }
    }
    // The next item as a number; what is wrong with it otherwise.
    std::string next(double& v) {
        if (pos_ >= items_.size()) return "項目が足りません。";
        std::string_view s = items_[pos_++];
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        // std::from_chars does not accept a leading '+', so it is dropped here.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
            return "数値でない項目があります。";
        }
        // from_chars also reads "inf" and "nan"; those are refused as not numbers too.
        if (!std::isfinite(v)) return "数値でない項目があります。";
        return {};
    }
    std::string next_count(int& n, int low, int high, std::string_view what) {
        double v = 0;
        if (std::string e = next(v); !e.empty()) return e;
        // A fraction such as 2.5, or a count outside low..high, is refused with the caller's
        // message.
        if (v != std::floor(v) || v < low || v > high) return std::string(what);
        n = static_cast<int>(v);
        return {};
    }
    std::string next_position(double& v) {
        if (std::string e = next(v); !e.empty()) return e;
        if (std::fabs(v) > kChartUnitLimit) return "図の範囲を超える座標があります。";
        return {};
    }
    bool at_end() const { return pos_ >= items_.size(); }

  private:
    std::vector<std::string> items_;
    std::size_t pos_ = 0;
};

double distance(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Distance from (e, h) to a curve: to the foot on a segment, else to the segment's first point
// (and the last point on the last segment).
double curve_distance(const ChartCurve& curve, double e, double h) {
    double best = 999;
    for (int i = 0; i + 1 < curve.PointCount; ++i) {
        double fx = 0, fy = 0;
        const int code = ProjectPointOnSegment(curve.X[i], curve.Y[i], curve.X[i + 1],
                                               curve.Y[i + 1], e, h, fx, fy);
        // When the foot falls outside the segment (code 1), or the segment has no length (code
        // -1), the segment's first point stands in for it.
        double d = code == 0 ? distance(e, h, fx, fy) : distance(e, h, curve.X[i], curve.Y[i]);
        if (d <= best) best = d;
        // Only the last segment also measures to its end point, so the curve's final point is
        // counted once.
        if (code != 0 && i == curve.PointCount - 2) {
            d = distance(e, h, curve.X[i + 1], curve.Y[i + 1]);
            if (d <= best) best = d;
        }
    }
    return best;
}

}  // namespace

std::string_view ChartFileName(int chart) {
    static constexpr std::string_view names[kChartCount] = {"FAI30.CSV", "FAI35.CSV", "FAI40.CSV",
                                                            "FAI45.CSV"};
    return names[chart];
}

std::string ParseChartText(std::string_view text, std::vector<ChartCurve>& curves) {
    ChartItems items(text);
    // Curves are gathered locally, so the caller's vector is left as it was on any failure.
    std::vector<ChartCurve> read;
    int count = 0;
    if (std::string e = items.next_count(count, 2, kMaxChartCurves, "曲線数が正しくありません。");
        !e.empty()) {
        return e;
    }
    for (int j = 0; j < count; ++j) {
        ChartCurve c;
        std::string e = items.next(c.NValue);
        if (e.empty()) {
            e = items.next_count(c.PointCount, 2, kMaxCurvePoints, "点数が正しくありません。");
        }
        if (e.empty()) e = items.next_position(c.NLabelX);
        if (e.empty()) e = items.next_position(c.NLabelY);
        c.X.resize(c.PointCount);
        c.Y.resize(c.PointCount);
        for (int k = 0; k < c.PointCount && e.empty(); ++k) {
            e = items.next_position(c.X[k]);
            if (e.empty()) e = items.next_position(c.Y[k]);
        }
        if (!e.empty()) return e;
        read.push_back(std::move(c));
    }
    // Items after the declared curves make the whole chart unreadable.
    if (!items.at_end()) return "最後の曲線の後に項目があります。";
    curves = std::move(read);
    return {};
}

std::string ReadChartFiles(const std::filesystem::path& work_dir, ChartTables& tables) {
    // Every chart is cleared first, so a failing file leaves it and all later charts empty.
    for (int i = 0; i < kChartCount; ++i) {
        tables.ChartCurves[i].clear();
        tables.ChartCurveCount[i] = 0;
    }
    for (int i = 0; i < kChartCount; ++i) {
        const std::string name(ChartFileName(i));
        const std::string head = "--- ERROR ---\n\nデータファイル" + name;
        const auto path = work_dir / name;
        int fault = 0;
        const auto text = read_file(path, &fault, kWorkFileLimit);
        if (!text) return head + "が開けません!\n" + file_problem_line(path, fault);
        std::vector<ChartCurve> curves;
        const std::string wrong = ParseChartText(*text, curves);
        if (!wrong.empty()) return head + "が読み込めません!\n" + path.string() + ": " + wrong;
        tables.ChartCurveCount[i] = static_cast<int>(curves.size());
        tables.ChartCurves[i] = std::move(curves);
    }
    return {};
}

void LookupChart(ChartTables& tables, int ChartIndex, double eps, double tanTheta, double& N) {
    // -1 marks that no bracket was found; it stays so on the early returns.
    tables.BracketState = -1;
    if (ChartIndex < 0 || ChartIndex >= kChartCount || tables.ChartCurveCount[ChartIndex] < 2) {
        N = 0;
        return;
    }
    std::vector<ChartCurve>& curves = tables.ChartCurves[ChartIndex];
    const int n = tables.ChartCurveCount[ChartIndex];
    // The charts are drawn for magnitudes.
    const double e = 100 * std::max(std::fabs(eps), kLeftEdge);
    const double h = 100 * std::fabs(tanTheta);

    bool crossed = false;
    for (ChartCurve& c : curves) {
        c.Hit = 0;
        c.HitX = 0;
        c.HitY = 0;
        // A curve whose first point lies below the case line is left uncrossed (Hit 0).
        if (c.Y[0] < h) continue;
        for (int i = 0; i + 1 < c.PointCount; ++i) {
            double x = 0, y = 0;
            // The case line runs from x −10 to 110, past the chart's 0..100 width. Only the first
            // crossing segment of each curve is kept.
            if (geometry::IntersectSegments(-10, h, 110, h, c.X[i], c.Y[i], c.X[i + 1], c.Y[i + 1],
                                            x, y) == 0) {
                c.Hit = 1;
                c.HitX = x;
                c.HitY = y;
                crossed = true;
                break;
            }
        }
    }
    if (!crossed) {
        N = 0;  // the case line passes above every curve
        return;
    }

    double previous = 0;
    int last = 0;
    for (int j = 0; j < n; ++j) {
        if (curves[j].Hit != 1) continue;
        last = j;
        // For example, with crossings at x 20, 45 and 70 on curves 0, 1 and 2: e = 50 gives the
        // pair {1, 2} (state 1), and e = 10 gives {0, 1} (state 0). Uncrossed curves are skipped,
        // and previous keeps the last crossing.
        if (previous < e && e <= curves[j].HitX) {
            tables.BracketCurve = j == 0 ? std::array<int, 2>{0, 1} : std::array<int, 2>{j - 1, j};
            tables.BracketState = j == 0 ? 0 : 1;
            break;
        }
        previous = curves[j].HitX;
    }
    if (tables.BracketState == -1) {
        // With crossings at 20, 45 and 70, e = 80 brackets nothing. If curve 2 is not the chart's
        // last, it pairs with the next curve (state 1); otherwise with curve 1 (state 2).
        if (last < n - 1) {
            tables.BracketCurve = {last, last + 1};
            tables.BracketState = 1;
        } else {
            tables.BracketCurve = {last - 1, last};
            tables.BracketState = 2;
        }
    }

    for (int k = 0; k < 2; ++k) {
        tables.BracketDistance[k] = curve_distance(curves[tables.BracketCurve[k]], e, h);
    }
    const double n0 = curves[tables.BracketCurve[0]].NValue;
    const double n1 = curves[tables.BracketCurve[1]].NValue;
    const double d0 = tables.BracketDistance[0];
    const double d1 = tables.BracketDistance[1];
    double denominator = 0;
    // Take n0 10, n1 20, d0 1 and d1 3. State 1 gives 10 + 10·1/4 = 12.5. State 0 extrapolates
    // outward: 10 − 10·1/2 = 5. For state 2 with d0 4 and d1 1: 20 + 10·1/3 ≈ 23.3.
    switch (tables.BracketState) {
        case 0:
            denominator = d1 - d0;
            break;
        case 1:
            denominator = d0 + d1;
            break;
        default:
            denominator = d0 - d1;
            break;
    }
    // Equal distances in states 0 and 2, or both distances 0, leave the smaller N of the pair.
    double value = std::min(n0, n1);
    if (denominator != 0) {
        switch (tables.BracketState) {
            case 0:
                value = n0 + (n0 - n1) * d0 / denominator;
                break;
            case 1:
                value = n0 - (n0 - n1) * d0 / denominator;
                break;
            default:
                value = n1 - (n0 - n1) * d1 / denominator;
                break;
        }
    }
    value = std::max(value, 0.0);
    // The step depends on the pair's second curve: 0.1 when its N is at least 1, else 0.01.
    N = design::RoundToUnit(value, n1 >= 1 ? 0.1 : 0.01, 0);
}

double ChartTopN(const ChartTables& tables, int chart) {
    double top = 0;
    for (int i = 0; i < kChartCount; ++i) {
        // Chart −1 takes every chart; any other value takes only that chart.
        if (chart >= 0 && i != chart) continue;
        for (const ChartCurve& c : tables.ChartCurves[i]) top = std::max(top, c.NValue);
    }
    return top;
}

int ProjectPointOnSegment(double x1, double y1, double x2, double y2, double px, double py,
                          double& outX, double& outY) {
    // along is (P2 − P1)·(P − P1). Divided by the squared length, it gives s, the foot's fraction
    // of the way from P1 to P2.
    const double along = DotProduct2D(x1, y1, x2, y2, x1, y1, px, py);
    const double length2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // The function returns before writing the outputs, so a caller must not use them on −1.
    if (std::fabs(length2) < kDegenerate) return -1;
    const double s = along / length2;
    outX = (1 - s) * x1 + s * x2;
    outY = (1 - s) * y1 + s * y2;
    // For instance, s = 1.2 lies beyond P2 and gives 1. Ends of s = 0 and s = 1 count as on the
    // segment.
    return s < 0 || s > 1 ? 1 : 0;
}

double DotProduct2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4) {
    return (x2 - x1) * (x4 - x3) + (y2 - y1) * (y4 - y3);
}

}  // namespace kostra::results
