#include "frontend/results/chart_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/chart_drawing_layout.h"
#include "common/cp932.h"
#include "common/print_data.h"
#include "frontend/data/number_text.h"

namespace kostra::results {
namespace {

constexpr double kScale = chart_layout::kScaleX;  // drawing units per chart unit across
constexpr int kX0 = chart_layout::kOriginX;
constexpr int kY0 = chart_layout::kOriginY;
constexpr int kCurveWidth = 3;
constexpr int kGridWidth = 2;

int fix(double v) {
    return static_cast<int>(std::trunc(v));
}
int nearest(double v) {
    return static_cast<int>(std::nearbyint(v));  // half to the even neighbour
}

// The shortest decimal text of a curve's N.
std::string value_text(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

class ChartPen {
  public:
    explicit ChartPen(std::string_view name) : out_(name, 46, 35) {}
    void line(int x1, int y1, int x2, int y2, int width = kGridWidth) {
        out_.straight_line(x1, y1, x2, y2, 0, width);
    }
    void text(double x, double y, int h, std::string_view utf8) {
        out_.text(nearest(x), nearest(y), h, h, 0, 2, to_cp932(utf8));
    }
    // A frame around a text of n characters of size h at (x, y).
    void box(double x, double y, int n, int h) {
        const int x1 = nearest(x - h / 4.0);
        const int y1 = nearest(y + h / 10.0);
        const int x2 = nearest(x + n * h / 2.0 + h / 4.0);
        const int y2 = nearest((y - h) - h / 10.0);
        line(x1, y1, x1, y2);
        line(x1, y2, x2, y2);
        line(x2, y2, x2, y1);
        line(x2, y1, x1, y1);
    }
    const std::string& content() const { return out_.content(); }

  private:
    DrawingWriter out_;
};

int point_x(double x) {
    return chart_layout::drawn_x(x);
}

}  // namespace

std::string RightAlign5(int n) {
    const std::string s = "    " + std::to_string(n);
    return s.substr(s.size() - 5);
}

std::string WriteEccentricChart(std::string_view name, const std::vector<ChartCurve>& curves, int k,
                                double eccentric_ratio, double tan_theta) {
    ChartPen pen(name);
    // A chart of m tanθ lines, up to (m − 1) / 10, fills the height of the page.
    const int m = k == 0 ? 7 : k == 1 ? 8 : 9;
    const double scale_y = chart_layout::scale_y(10 * (m - 1));
    auto point_y = [m](double y) { return chart_layout::drawn_y(y, 10 * (m - 1)); };
    for (const ChartCurve& c : curves) {
        // Every fifth point from point 1, and the last.
        int from = 0;
        auto to = [&](int i) {
            pen.line(point_x(c.X[from]), point_y(c.Y[from]), point_x(c.X[i]), point_y(c.Y[i]),
                     kCurveWidth);
            from = i;
        };
        for (int i = 1; i <= c.PointCount - 3; i += 5) to(i);
        if (c.PointCount > 1) to(c.PointCount - 1);
    }
    const int top = point_y(10.0 * (m - 1));
    const int right = point_x(100);

    int h = 50;
    for (int i = 0; i <= 10; ++i) {
        const int x = kX0 + fix(kScale * (10 * i));
        pen.line(x, kY0, x, top);
        if (i % 2 == 0) {
            const std::string t = design::format_number(0.1 * i, "0.0");
            pen.text(x - t.size() * h / 4.0, kY0 + fix(1.5 * h), h, t);
        }
    }
    h = 60;
    // The |ε| title: "ε" between two strokes, from x to x + h.
    const int title_x = kX0 + fix(90 * kScale) - h / 2;
    const int title_h = h;
    {
        const int x = title_x;
        const int y = kY0 + fix(2.6 * h);
        pen.text(x, y, h, "ε");
        pen.line(x, y - h, x, y);
        pen.line(x + h, y - h, x + h, y);
    }
    h = 50;
    for (int i = 0; i <= m - 1; ++i) {
        const int y = point_y(10 * i);
        pen.line(kX0, y, right, y);
        const std::string t = design::format_number(0.1 * i, "0.0");
        pen.text(kX0 - h / 2.0 - t.size() * h / 2.0, y + h / 2.0, h, t);
    }
    h = 60;
    pen.text(kX0 - 5 * h, point_y(10 * (m - 1) - 5) + h / 2.0, h, "tanθ");
    static constexpr std::string_view titles[] = {"φ＝30ﾟ", "φ＝35ﾟ", "φ＝40ﾟ", "φ＝45ﾟ"};
    pen.text(kX0 + fix(50 * kScale) - 7.0 * h / 4, top - h / 2.0, h, titles[k]);

    h = chart_layout::kLabelSize;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const bool left_out =
            (k == 2 && (i == 2 || i == 6)) || (k == 3 && (i == 2 || i == 4 || i == 6 || i == 8));
        if (left_out) continue;
        const std::string t = value_text(curves[i].NValue);
        const int x = point_x(curves[i].NLabelX) - nearest(t.size() * h / 4.0);
        pen.text(x, point_y(curves[i].NLabelY) + h / 2.0, h, t);
    }
    if (!curves.empty()) {
        const ChartCurve& last = curves.back();
        pen.text(point_x(last.NLabelX) + h / 2.0, point_y(last.NLabelY) - h, h, "N=");
    }

    h = 50;
    // The case point, on the chart drawn for magnitudes; its lines end at the frame.
    const double eps = std::fabs(eccentric_ratio);
    const double tan = std::fabs(tan_theta);
    const int px = kX0 + fix(std::min(kScale * (100 * eps), static_cast<double>(right - kX0)));
    const int py = kY0 - fix(std::min(scale_y * (100 * tan), static_cast<double>(kY0 - top)));
    pen.line(px, py, kX0, py);
    pen.line(px, py, px, kY0);
    // Each value stands inside its box: the box is drawn round the value's place, the figures
    // raised 0.15 h above it, so that their descent stays clear of the box's foot. The |ε| value
    // and its box stand 0.4 h lower, so that the box's top keeps clear of the |ε| labels above it;
    // the tanθ value h / 4 further left, clear of the tanθ labels beside it.
    const double raise = std::round(0.15 * h);
    const std::string te = design::format_number(eps, "0.000");
    double ex = px - te.size() * h / 4.0;
    {
        // A value that would meet the |ε| title beside it stands clear of it, on the side nearer
        // its place: its box h / 2 from the title's strokes.
        const double clear = h / 4.0 + h / 2.0;
        const double before = title_x - clear - te.size() * h / 2.0;
        const double after = title_x + title_h + clear;
        if (before < ex && ex < after) ex = ex - before < after - ex ? before : after;
    }
    const int ey = kY0 + fix(2.6 * h) + 2 * h / 5;
    pen.text(ex, ey - raise, h, te);
    pen.box(nearest(ex), ey, static_cast<int>(te.size()), h);
    const std::string tt = design::format_number(tan, "0.000");
    const double tx = kX0 - tt.size() * h / 2.0 - 11.0 * h / 4;
    const double ty = py + h / 2.0;
    pen.text(tx, ty - raise, h, tt);
    pen.box(nearest(tx), nearest(ty), static_cast<int>(tt.size()), h);
    return pen.content();
}

}  // namespace kostra::results
