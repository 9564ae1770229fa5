// The earth-pressure diagram DOATU_<t><c>.PZK: the active and passive pressures of the layers as
// polygons on either side of a zero-pressure axis drawn against level, every piece numbered as
// the force tables number it, the pressures at the layer boundaries and the levels labelled.
// Points are computed in the diagram frame (x along the pressure axis, y down with depth) and
// turned a quarter onto the page: page x = y, page y = 5900 - x.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/cp932.h"
#include "common/text_file.h"
#include "common/tolerances.h"
#include "reports/common/plot_mapping.h"
#include "reports/loadsht/loadsht.h"
#include "workcommon/numeric_helpers.h"
#include "workcommon/pressure_shapes.h"

namespace kostra {
namespace {

constexpr int kPageHeight = 5900;
constexpr double kCentreX = 100 + 570 + 3600 / 2;  // 2470
constexpr double kCentreY = 600 + 2900 / 2;        // 2050
constexpr int kChar = 60;                          // label character size
constexpr int kLevelAnchorX = kPageHeight - 460;

struct Point {
    int x = 0;
    int y = 0;
};

enum class Side { Left, Right };

// One layer of a side: its compressive part and the four corners in the diagram frame.
struct DiagramLayer {
    RowPressurePieces part;
    double top_pressure = 0;        // of the compressive part, else as read
    double bottom_pressure = 0;     // the same
    std::array<Point, 4> corner{};  // At, Bt, Ab, Bb (on the axis when nothing is compressed)
};

struct DiagramSide {
    double sign = 1;
    std::vector<DiagramLayer> layers;
    double top_level = 0;
    double bottom_level = 0;
};

class PressureDiagram {
  public:
    PressureDiagram(const LoadReport& r, const std::string& name)
        : r_(r),
          out_(format(to_cp932("%s  土圧図[%s %s]").c_str(), name.c_str(),
                      tide_level_name(r.tide).c_str(), load_case_name(r.load_case).c_str()),
               46, 67, 1) {}

    void compute();
    void write();
    const DrawingWriter& drawing() const { return out_; }

  private:
    int cut(double v) const;
    Point diagram_point(double v, double z) const;
    Point page(double x, double y) const;
    void line(Point a, Point b, int style);
    void text(double x, double y, int size, int width, const std::string& t);
    void frame();
    void polygons(const DiagramSide& side, const char* title);
    void number(Point a, Point b, Point c, int n);
    void pressure_labels(const DiagramSide& side, const char* text_format, Side where);
    void levels();
    void place_label(const std::string& text1, const std::string& text2, Point anchor, int len,
                     Side where);
    void find_label_slot(double& x, double& y, int len, bool two);
    void leader(Point anchor, double x, double y, int len, Side where);

    const LoadReport& r_;
    DrawingWriter out_;
    DiagramSide active_, passive_;
    double sx_ = 1, sy_ = 1, v_mid_ = 0, z_mid_ = 0;
    Point axis_top_, axis_bottom_;
    LabelBox box_;  // the last label of a group
};

int PressureDiagram::cut(double v) const {
    const auto c = plot_cut(v);
    if (!c) r_.ctx.stop("(ERROR)-土圧図の座標が求まりません.");
    return *c;
}

Point PressureDiagram::diagram_point(double v, double z) const {
    double x = 0, y = 0;
    transform_point_xy(v, z_mid_, v_mid_, z, 1, 0, sx_, sy_, kCentreX, kCentreY, x, y);
    return {cut(x), cut(y)};
}

// The quarter turn onto the page.
Point PressureDiagram::page(double x, double y) const {
    double px = 0, py = 0;
    transform_point(x, y, 0, 0, 0, 1, 1, 0, kPageHeight, px, py);
    return {cut(px), cut(py)};
}

void PressureDiagram::line(Point a, Point b, int style) {
    const Point p = page(a.x, a.y);
    const Point q = page(b.x, b.y);
    out_.straight_line(p.x, p.y, q.x, q.y, style, 2);
}

void PressureDiagram::text(double x, double y, int size, int width, const std::string& t) {
    const Point p = page(x, y);
    out_.text(p.x, p.y, size, size, 90, width, t);
}

DiagramSide side_of(const LoadReport& r, bool passive) {
    const CaseWorkData& w = r.work;
    DiagramSide side;
    const bool sea_side_active = r.load_case == 0 || r.load_case == 2;
    side.sign = (sea_side_active == passive) ? 1.0 : -1.0;
    const int first = passive ? r.passive_first() : r.active_first();
    const int end = passive ? r.passive_end() : r.active_end();
    auto level = [&](int i) {
        return passive ? w.passive_work[i].top_level : w.active_work[i].top_level;
    };
    side.top_level = level(first);
    side.bottom_level = level(end);
    for (int i = first; i < end; ++i) {
        const Pair& s =
            passive ? w.passive_strength[i].strength : w.active_strength[i].strength_horizontal;
        DiagramLayer layer;
        layer.part = row_pressure_pieces(level(i), level(i + 1), s[0], s[1]);
        if (layer.part.compressive) {
            layer.top_pressure = layer.part.p[kPressureTop];
            layer.bottom_pressure = layer.part.p[kPressureBottom];
        } else {
            layer.part.y = {level(i), level(i), level(i + 1), level(i + 1)};
            layer.top_pressure = s[0];
            layer.bottom_pressure = s[1];
        }
        side.layers.push_back(layer);
    }
    return side;
}

void PressureDiagram::compute() {
    const CaseWorkData& w = r_.work;
    active_ = side_of(r_, false);
    passive_ = side_of(r_, true);
    // The level span covers the layers of both sides.
    double z_top = w.active_work[r_.active_first()].top_level;
    double z_bot = w.active_work[r_.active_end()].top_level;
    bool first_side = true;
    for (const DiagramSide* s : {&active_, &passive_}) {
        if (s->layers.empty()) continue;
        z_top = first_side ? s->top_level : std::max(z_top, s->top_level);
        z_bot = first_side ? s->bottom_level : std::min(z_bot, s->bottom_level);
        first_side = false;
    }
    double v_max = -999999.9;
    double v_min = 999999.9;
    auto take = [&](double v) {
        v_max = std::max(v_max, v);
        v_min = std::min(v_min, v);
    };
    for (int i = 0; i + 1 < w.passive_row_count; ++i) {
        take(passive_.sign * w.passive_strength[i].strength[0]);
        take(passive_.sign * w.passive_strength[i].strength[1]);
    }
    for (int i = 0; i + 1 < w.active_row_count; ++i) {
        take(active_.sign * w.active_strength[i].strength_horizontal[0]);
        take(active_.sign * w.active_strength[i].strength_horizontal[1]);
    }
    // Both spans are checked before anything is divided by them.
    if (std::fabs(v_max - v_min) < kSameValue) stop_with_error(r_.ctx, 57);
    if (std::fabs(z_top - z_bot) < kSameValue) stop_with_error(r_.ctx, 63);
    sx_ = 3600 / std::fabs(v_max - v_min);
    sy_ = 2900 / std::fabs(z_top - z_bot);
    v_mid_ = (v_max + v_min) / 2;
    z_mid_ = (z_top + z_bot) / 2;

    axis_top_ = diagram_point(0, z_top);
    axis_bottom_ = diagram_point(0, z_bot);
    for (DiagramSide* s : {&active_, &passive_}) {
        for (DiagramLayer& layer : s->layers) {
            const auto& p = layer.part.p;
            const auto& y = layer.part.y;
            for (int k = 0; k < 4; ++k) {
                layer.corner[k] =
                    diagram_point(layer.part.compressive ? s->sign * p[k] : 0.0, y[k]);
            }
        }
    }
}

void PressureDiagram::frame() {
    static const char* const full_width_tide[4] = {"Ｈ.Ｗ.Ｌ.", "Ｌ.Ｗ.Ｌ.", "Ｈ.Ｈ.Ｗ.Ｌ.",
                                                   "任意潮位"};
    out_.rectangle(0, kPageHeight, 3900, 0, 0, 3);
    out_.straight_line(300, kPageHeight, 300, 0, 0, 3);
    out_.text_record(
        format("K %4d %4d %4d %4d 90 3", 225, 5800, 150, 150),
        format(to_cp932("（土圧図）［%s %s］").c_str(), to_cp932(full_width_tide[r_.tide]).c_str(),
               load_case_name(r_.load_case).c_str()));
}

// The number n of a piece at the centroid of its page points.
void PressureDiagram::number(Point a, Point b, Point c, int n) {
    const Point pa = page(a.x, a.y), pb = page(b.x, b.y), pc = page(c.x, c.y);
    const int x = cut((pa.x + pb.x + pc.x) / 3.0);
    const int y = cut((pa.y + pb.y + pc.y) / 3.0);
    out_.text_record(format("K %4d %4d   60   60   90 2", x + 30, y + 15), format("%d", n));
}

// The polygons of a side: per layer its compressive part, the pieces numbered in the order the
// force rows hold them, the diagonal only between two triangles.
void PressureDiagram::polygons(const DiagramSide& side, const char* title) {
    if (side.layers.empty()) return;
    int n = 1;
    for (const DiagramLayer& layer : side.layers) {
        if (!layer.part.compressive) continue;
        const auto& c = layer.corner;
        if (layer.top_pressure > 0) line(c[kAxisTop], c[kPressureTop], 0);
        if (layer.bottom_pressure > 0) line(c[kAxisBottom], c[kPressureBottom], 0);
        line(c[kPressureTop], c[kPressureBottom], 0);
        const auto& pieces = layer.part.pieces;
        if (pieces.size() == 2) line(c[kPressureTop], c[kAxisBottom], 1);
        for (const PressurePiece& piece : pieces) {
            if (piece.shape == 1) {
                // The mean of the four corners.
                Point p[4];
                for (int k = 0; k < 4; ++k) p[k] = page(c[k].x, c[k].y);
                const int x = cut((p[0].x + p[1].x + p[2].x + p[3].x) / 4.0);
                const int y = cut((p[0].y + p[1].y + p[2].y + p[3].y) / 4.0);
                out_.text_record(format("K %4d %4d   60   60   90 2", x + 30, y + 15),
                                 format("%d", n));
            } else {
                number(c[piece.corners[0]], c[piece.corners[1]], c[piece.corners[2]], n);
            }
            ++n;
        }
    }
    // The caption under the diagram, below the lowest level of both sides so that it never
    // stands in the other side's diagram, half way out to the side's pressure: to its widest
    // pressure where its last layer is in tension (that layer lies on the axis).
    const Point bb = side.layers.back().corner[kPressureBottom];
    int far_x = bb.x;
    if (!side.layers.back().part.compressive) {
        for (const DiagramLayer& layer : side.layers) {
            if (!layer.part.compressive) continue;
            for (int k : {kPressureTop, kPressureBottom}) {
                if (std::abs(layer.corner[k].x - axis_top_.x) > std::abs(far_x - axis_top_.x))
                    far_x = layer.corner[k].x;
            }
        }
    }
    const int x = (axis_top_.x + far_x) / 2 - 350;
    const int y = std::max(bb.y, axis_bottom_.y) + 150;
    text(x, y, 100, 2, to_cp932(title));
}

void PressureDiagram::find_label_slot(double& x, double& y, int len, bool two) {
    y = box_.place(x, y, len, two);
}

void PressureDiagram::leader(Point anchor, double x, double y, int len, Side where) {
    const double w = 0.5 * len * kChar;
    const bool right = where == Side::Right;
    const double near_end = right ? x : x + w;
    const double far_end = right ? x + w : x;
    const double bend_x = right ? near_end - 0.5 * kChar : near_end + 0.5 * kChar;
    const double start_x = right ? anchor.x + 0.5 * kChar : anchor.x - 0.5 * kChar;
    auto page_line = [&](double x1, double y1, double x2, double y2) {
        const Point a = page(x1, y1), b = page(x2, y2);
        out_.straight_line(a.x, a.y, b.x, b.y, 0, 2);
    };
    page_line(near_end, y, far_end, y);
    page_line(start_x, anchor.y, bend_x, anchor.y);
    page_line(bend_x, anchor.y, near_end, y);
}

void PressureDiagram::place_label(const std::string& text1, const std::string& text2, Point anchor,
                                  int len, Side where) {
    double y = anchor.y;
    double x =
        where == Side::Right ? anchor.x + 1.5 * kChar : anchor.x - 1.5 * kChar - 0.5 * len * kChar;
    const bool two = text1 != text2;
    find_label_slot(x, y, len, two);
    text(x, y - 0.25 * kChar, kChar, 2, text1);
    leader(anchor, x, y, len, where);
    if (two) text(x, y + 1.25 * kChar, kChar, 2, text2);
}

// The pressures at the layer boundaries of a side: the bottom of the layer above and the top of
// the layer below, one line when they agree. A pressure below zero is never printed.
void PressureDiagram::pressure_labels(const DiagramSide& side, const char* text_format,
                                      Side where) {
    box_ = LabelBox{};
    if (side.layers.empty()) return;
    auto text_of = [&](double p) { return p < 0 ? std::string(15, ' ') : format(text_format, p); };
    double prev = side.layers.front().top_pressure;
    Point prev_point = side.layers.front().corner[kPressureTop];
    for (const DiagramLayer& layer : side.layers) {
        const double cur = layer.top_pressure;
        if (prev < 0 && cur < 0) {
            prev = layer.bottom_pressure;
            prev_point = layer.corner[kPressureBottom];
            continue;
        }
        const Point anchor = prev < cur ? layer.corner[kPressureTop] : prev_point;
        const std::string text1 = text_of(prev);
        place_label(text1, text_of(cur), anchor, static_cast<int>(text1.size()) - 2, where);
        prev = layer.bottom_pressure;
        prev_point = layer.corner[kPressureBottom];
    }
    if (prev >= 0) {
        const std::string t = text_of(prev);
        place_label(t, t, prev_point, static_cast<int>(t.size()) - 2, where);
    }
}

void PressureDiagram::levels() {
    const CaseWorkData& w = r_.work;
    std::vector<double> list;
    auto insert = [&list](double level, double tolerance) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (std::fabs(*it - level) < tolerance) return;
            if (*it < level) {
                list.insert(it, level);
                return;
            }
        }
    };
    if (!active_.layers.empty()) {
        for (int i = r_.active_first(); i <= r_.active_end(); ++i)
            list.push_back(w.active_work[i].top_level);
    }
    if (!passive_.layers.empty()) {
        for (int i = r_.passive_first(); i <= r_.passive_end(); ++i) {
            const double z = w.passive_work[i].top_level;
            if (list.empty()) {
                list.push_back(z);
            } else {
                insert(z, kSameValue);
            }
        }
    }
    // The level where a layer's pressure passes zero.
    for (const DiagramSide* side : {&active_, &passive_}) {
        for (const DiagramLayer& layer : side->layers) {
            if (!layer.part.compressive || list.empty()) continue;
            insert(layer.part.y[kAxisTop], kSameValue);
            insert(layer.part.y[kAxisBottom], kSameValue);
        }
    }
    for (int tide : {2, 1}) {
        const double z = r_.cond().TideLevelValue[tide];
        if (list.empty() || z > list.front()) continue;
        insert(z, kSameValue);
    }
    box_ = LabelBox{};
    for (double level : list) {
        const int y = cut((z_mid_ - level) * sy_ + kCentreY);
        const std::string t = format(" %+7.3lf ", level);
        place_label(t, t, {kLevelAnchorX, y}, static_cast<int>(t.size()), Side::Right);
    }
}

void PressureDiagram::write() {
    frame();
    line(axis_top_, axis_bottom_, 0);
    polygons(active_, "（主働土圧図）");
    polygons(passive_, "（受働土圧図）");
    const bool sea_side_active = r_.load_case == 0 || r_.load_case == 2;
    pressure_labels(active_, " pa=%6.3lfkN/m\\U2 ", sea_side_active ? Side::Left : Side::Right);
    pressure_labels(passive_, " pp=%6.3lfkN/m\\U2 ", sea_side_active ? Side::Right : Side::Left);
    levels();
}

}  // namespace

double LabelBox::place(double x, double y, int len, bool two) {
    const double w = 0.5 * len * kChar;
    // The x ranges meet, and the new box starts above the last one's lower edge.
    if (x <= right && left <= x + w && y - 1.5 * kChar <= lower) y = lower + 1.5 * kChar;
    left = x;
    right = x + w;
    lower = two ? y + 1.5 * kChar : y;
    return y;
}

void write_pressure_diagram(const LoadReport& r, PrintDataWriter& pdt) {
    const std::string name = format("DOATU_%1d%1d.PZK", r.tide, r.load_case);
    PressureDiagram diagram(r, name);
    diagram.compute();
    diagram.write();
    save_print_file(r, name, diagram.drawing().content());
    pdt.drawing_page(name);
}

}  // namespace kostra
