#include "workcommon/block_division.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/numbers.h"
#include "common/tolerances.h"
#include "workcommon/frame.h"

namespace kostra {

namespace {

// The work coordinates are in millimetres (kDivisionSame, kDivisionApart).

struct Pt {
    double x;
    double y;
};

struct Piece {
    double key;  // x of the left side of the strip (m)
    double cx;
    double cy;
    double base;
    double height;
    int kind;
};

struct Line {
    double x1;
    double y1;
    double x2;
    double y2;
};

// The remaining polygon in millimetres and the pieces cut off it so far.
class Divider {
  public:
    Divider(std::span<const double> xs, std::span<const double> ys) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            x_.push_back(xs[i] * 1000.0);
            y_.push_back(ys[i] * 1000.0);
        }
        removed_.assign(x_.size(), 0);
    }

    DivisionStatus run() {
        const long long n0 = static_cast<long long>(x_.size());
        // Every cut takes at least one vertex off and adds at most one on an x the polygon
        // already has; this bound is never reached by a polygon that can be cut at all.
        const long long max_cuts = n0 * n0 + 16;
        long long cuts = 0;
        // A counter-clockwise outline would come out with negative pieces.
        if (signed_area() > kDivisionSame) return DivisionStatus::NoStrip;
        for (;;) {
            compact();
            if (n() < 3) return DivisionStatus::Done;
            if (clean_once()) continue;
            if (!has_width()) return DivisionStatus::Done;
            bool taken = false;
            for (int m = 0; m < n() && !taken; ++m) taken = try_strip(m);
            if (!taken || negative_piece_ || ++cuts > max_cuts) return DivisionStatus::NoStrip;
        }
    }

    // Orders the pieces left to right and, within a strip, top down. The exchange sort keeps the
    // system's order of pieces with equal keys.
    void sort_pieces() {
        const std::size_t count = pieces_.size();
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = i + 1; j < count; ++j) {
                const Piece& a = pieces_[i];
                const Piece& b = pieces_[j];
                if (b.key <= a.key && (b.key != a.key || a.cy <= b.cy)) {
                    std::swap(pieces_[i], pieces_[j]);
                }
            }
        }
    }

    void store(BlockDivision& d) const {
        d = BlockDivision{};
        for (const Piece& p : pieces_) {
            d.PieceCentroidX.push_back(p.cx);
            d.PieceCentroidY.push_back(p.cy);
            d.PieceBase.push_back(p.base);
            d.PieceHeight.push_back(p.height);
            d.PieceKind.push_back(p.kind);
        }
        for (const Line& l : lines_) {
            d.LineX1.push_back(l.x1);
            d.LineY1.push_back(l.y1);
            d.LineX2.push_back(l.x2);
            d.LineY2.push_back(l.y2);
        }
    }

  private:
    int n() const { return static_cast<int>(x_.size()); }
    int next(int i) const { return i + 1 < n() ? i + 1 : 0; }
    int prev(int i) const { return i > 0 ? i - 1 : n() - 1; }
    Pt at(int i) const { return {x_[i], y_[i]}; }

    // Shoelace area (mm2), positive for a counter-clockwise outline.
    double signed_area() const {
        double sum = 0.0;
        for (int i = 0; i < n(); ++i) sum += x_[i] * y_[next(i)] - x_[next(i)] * y_[i];
        return sum / 2.0;
    }

    // False when all points lie within the x tolerance of each other: a sliver without width,
    // nothing left to cut.
    bool has_width() const {
        for (int i = 1; i < n(); ++i) {
            if (std::fabs(x_[i] - x_[0]) > kDivisionApart) return true;
        }
        return false;
    }

    // Drops the points flagged as removed.
    void compact() {
        std::size_t k = 0;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            if (removed_[i]) continue;
            x_[k] = x_[i];
            y_[k] = y_[i];
            ++k;
        }
        x_.resize(k);
        y_.resize(k);
        removed_.assign(k, 0);
    }

    // Flags the first point that repeats its predecessor or lies on the straight line through
    // its neighbours; false when there is none.
    bool clean_once() {
        for (int i = 0; i < n(); ++i) {
            const int p = prev(i);
            const int q = next(i);
            const double ax = x_[q] - x_[p];
            const double ay = y_[q] - y_[p];
            const double bx = x_[i] - x_[p];
            const double by = y_[i] - y_[p];
            bool on_line = (std::fabs(ax) < kDivisionSame && std::fabs(bx) < kDivisionSame) ||
                           (std::fabs(ay) < kDivisionSame && std::fabs(by) < kDivisionSame);
            if (!on_line) {
                // c: offset of point i from the chord prev-next, measured along x (or y).
                bool defined = false;
                double c = 0.0;
                if (std::fabs(ay) > kDivisionApart) {
                    c = ax * by / ay - bx;
                    defined = true;
                }
                if (std::fabs(by) > kDivisionApart) {
                    c = bx * ay / by - ax;
                    defined = true;
                }
                // With both rises too small to divide by, the point is taken as a corner.
                on_line = defined && std::fabs(c) < kDivisionSame;
            }
            if (on_line) {
                removed_[i] = 1;
                return true;
            }
        }
        return false;
    }

    // Seen from k, the winding of the strip outline P1 -> P3 -> P4 -> P2 -> P1.
    static double winding(Pt k, const Pt (&corner)[4]) {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) {
            const Pt u = corner[i];
            const Pt v = corner[(i + 1) % 4];
            double d = std::atan2(v.y - k.y, v.x - k.x) - std::atan2(u.y - k.y, u.x - k.x);
            if (d > kPi) {
                d -= 2.0 * kPi;
            } else if (d < -kPi) {
                d += 2.0 * kPi;
            }
            sum += d;
        }
        return sum;
    }

    // True when no other vertex of the polygon lies inside the strip P1 P2 P4 P3.
    bool strip_is_clear(Pt p1, Pt p2, Pt p3, Pt p4, int w, int pos, int a, int b) const {
        const Pt corner[4] = {p1, p3, p4, p2};
        for (int k = 0; k < n(); ++k) {
            if (k == w || k == pos || k == a || k == b || removed_[k]) continue;
            if (x_[k] < p1.x || x_[k] > p2.x) continue;
            if (std::fabs(winding(at(k), corner)) <= kPi) continue;
            const double nx = x_[next(k)];
            const double px = x_[prev(k)];
            if (std::fabs(x_[k] - p1.x) < kDivisionSame) {
                // On the left side, its edges going off to the left: outside the strip.
                if (classify_in_interval(p1.x, p2.x, nx) <= 1 &&
                    classify_in_interval(p1.x, p2.x, px) <= 1) {
                    continue;
                }
                return false;
            }
            if (std::fabs(x_[k] - p2.x) < kDivisionSame) {
                const int cn = classify_in_interval(p1.x, p2.x, nx);
                if (cn < 3) return false;
                const int cp = classify_in_interval(p1.x, p2.x, px);
                if (cn <= 3 && cp <= 3) continue;
                return false;
            }
            return false;
        }
        return true;
    }

    // Cuts the strip at vertex m when m is a convex extreme whose strip holds no other vertex.
    bool try_strip(int m) {
        int w = -1;
        int pos = -1;
        for (int s = 1; s < n() && w < 0; ++s) {
            const int k = (m - s + n()) % n();
            if (std::fabs(x_[k] - x_[m]) > kDivisionApart) w = k;
        }
        for (int s = 1; s < n() && pos < 0; ++s) {
            const int k = (m + s) % n();
            if (std::fabs(x_[k] - x_[m]) > kDivisionApart) pos = k;
        }
        if (w < 0 || pos < 0) return false;

        const double dx1 = x_[w] - x_[m];
        const double dx2 = x_[pos] - x_[m];
        const double z = (y_[w] - y_[m]) / dx1 - (y_[pos] - y_[m]) / dx2;
        const bool left = dx1 > 0.0 && dx2 > 0.0;
        const bool right = dx1 < 0.0 && dx2 < 0.0;
        if (!(z < 0.0 || std::fabs(z) < kDivisionSame) || !(left || right)) return false;

        // The vertical edge A..B at the extreme lies between w and pos.
        const int a = next(w);
        const int b = prev(pos);
        const std::vector<double> saved_x = x_;
        const std::vector<double> saved_y = y_;
        const std::vector<char> saved_removed = removed_;
        for (int k = a;; k = next(k)) {
            removed_[k] = 1;
            if (k == b) break;
        }
        const Pt pa = at(a);
        const Pt pb = at(b);
        const double cut = left ? std::min(x_[w], x_[pos]) : std::max(x_[w], x_[pos]);
        const bool w_nearer = left ? x_[w] <= x_[pos] : x_[w] >= x_[pos];
        Pt w_side = at(w);
        Pt pos_side = at(pos);
        if (x_[w] != x_[pos]) {
            if (w_nearer) {
                // New point where the cut line meets the edge B -> pos.
                const double yn = y_[pos] - (x_[pos] - cut) * (y_[pos] - pb.y) / (x_[pos] - pb.x);
                x_[b] = cut;
                y_[b] = yn;
                removed_[b] = 0;
                pos_side = {cut, yn};
            } else {
                // New point where the cut line meets the edge w -> A.
                const double yn = y_[w] - (x_[w] - cut) * (y_[w] - pa.y) / (x_[w] - pa.x);
                x_[a] = cut;
                y_[a] = yn;
                removed_[a] = 0;
                w_side = {cut, yn};
            }
        }
        // Corners: P1, P3 on the left side, P2, P4 on the right (lower, upper when clockwise).
        Pt p1, p2, p3, p4;
        if (left) {
            p1 = pa;
            p2 = w_side;
            p3 = pb;
            p4 = pos_side;
        } else {
            p1 = pos_side;
            p2 = pb;
            p3 = w_side;
            p4 = pa;
        }
        if (!strip_is_clear(p1, p2, p3, p4, w, pos, a, b)) {
            x_ = saved_x;
            y_ = saved_y;
            removed_ = saved_removed;
            return false;
        }
        add_pieces(p1, p2, p3, p4);
        return true;
    }

    void add_piece(double key, double cx, double cy, double base, double height, int kind) {
        // Only an outline that runs the wrong way or crosses itself gives a negative piece.
        if (base * height < 0.0) negative_piece_ = true;
        pieces_.push_back({key, cx, cy, base / 1000.0, height / 1000.0, kind});
    }
    // A triangle by its three corners; centroid in metres.
    void add_triangle(double key, Pt a, Pt b, Pt c, double base, double height) {
        add_piece(key, (a.x + b.x + c.x) / 3000.0, (a.y + b.y + c.y) / 3000.0, base, height,
                  kPieceTriangle);
    }
    void add_line(double x1, double y1, double x2, double y2) {
        lines_.push_back({x1 / 1000.0, y1 / 1000.0, x2 / 1000.0, y2 / 1000.0});
    }

    // Splits the strip into at most three pieces.
    void add_pieces(Pt p1, Pt p2, Pt p3, Pt p4) {
        const double y1 = p1.y;
        const double y2 = p2.y;
        const double y3 = p3.y;
        const double y4 = p4.y;
        const double xl = p3.x;
        const double xr = p4.x;
        const double key = xl / 1000.0;
        const double width = xr - xl;

        if (std::fabs(y4 - y2) < kDivisionSame) {
            // Right side a point: one triangle on the left side.
            if (std::fabs(y3 - y1) > kDivisionApart) {
                double base = y3 - y1;
                double height = width;
                if (std::fabs(y4 - y3) < kDivisionSame || std::fabs(y4 - y1) < kDivisionSame) {
                    std::swap(base, height);
                }
                add_triangle(key, p3, p1, p4, base, height);
            }
        } else if (std::fabs(y3 - y1) < kDivisionSame) {
            // Left side a point: one triangle on the right side.
            if (std::fabs(y4 - y2) > kDivisionApart) {
                double base = y4 - y2;
                double height = width;
                if (std::fabs(y3 - y4) < kDivisionSame || std::fabs(y3 - y2) < kDivisionSame) {
                    std::swap(base, height);
                }
                add_triangle(key, p3, p4, p2, base, height);
                add_line(p4.x, p4.y, p2.x, p2.y);
            }
        } else if (y1 <= y4 && y2 <= y3) {
            // Trapezoid: top triangle, rectangle, bottom triangle.
            const double top_hi = std::max(y3, y4);
            const double top_lo = std::min(y3, y4);
            const double bot_hi = std::max(y1, y2);
            const double bot_lo = std::min(y1, y2);
            if (std::fabs(y4 - y3) > kDivisionApart) {
                const double cx = y3 <= y4 ? (xr + xr + xl) / 3.0 : (xl + xl + xr) / 3.0;
                add_piece(key, cx / 1000.0, (y4 + y3 + top_lo) / 3000.0, width, top_hi - top_lo,
                          kPieceTriangle);
                if (y3 <= y4) add_line(xr, y4, xr, y3);
            }
            if (std::fabs(top_lo - bot_hi) > kDivisionApart) {
                add_piece(key, (xr + xl) / 2000.0, (top_lo + bot_hi) / 2000.0, width,
                          top_lo - bot_hi, kPieceRectangle);
                add_line(xl, top_lo, xr, top_lo);
                add_line(xr, top_lo, xr, bot_hi);
                add_line(xr, bot_hi, xl, bot_hi);
            }
            if (std::fabs(y2 - y1) > kDivisionApart) {
                const double cx =
                    y2 <= y1 ? (p2.x + p2.x + p1.x) / 3.0 : (p1.x + p1.x + p2.x) / 3.0;
                add_piece(key, cx / 1000.0, (y2 + y1 + bot_hi) / 3000.0, p2.x - p1.x,
                          bot_hi - bot_lo, kPieceTriangle);
                if (y2 <= y1) add_line(p2.x, y1, p2.x, y2);
            }
        } else if (y1 <= y4) {
            // The sides do not overlap, the right one higher: split along P3 -> P2.
            add_triangle(key, p3, p4, p2, y4 - y2, width);
            add_triangle(key, p1, p3, p2, y3 - y1, width);
            add_line(p3.x, p3.y, p2.x, p2.y);
            add_line(p4.x, p4.y, p2.x, p2.y);
        } else {
            // The left side higher: split along P1 -> P4.
            add_triangle(key, p3, p1, p4, y3 - y1, width);
            add_triangle(key, p1, p4, p2, y4 - y2, width);
            add_line(p1.x, p1.y, p4.x, p4.y);
            add_line(p4.x, p4.y, p2.x, p2.y);
        }
    }

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<char> removed_;
    std::vector<Piece> pieces_;
    std::vector<Line> lines_;
    bool negative_piece_ = false;
};

}  // namespace

double BlockDivision::piece_area(int i) const {
    const double a = PieceBase[i] * PieceHeight[i];
    return PieceKind[i] == kPieceRectangle ? a : 0.5 * a;
}

int classify_in_interval(double a, double b, double v) {
    if (std::fabs(v - a) < kDivisionSame) return 1;
    if (std::fabs(v - b) < kDivisionSame) return 3;
    if (v < a) return 0;
    if (v <= b) return 2;
    return 4;
}

DivisionStatus divide_block_polygon(std::span<const double> X, std::span<const double> Y,
                                    BlockDivision& division) {
    if (X.size() != Y.size()) {
        throw std::invalid_argument("divide_block_polygon: X and Y differ in length");
    }
    division = BlockDivision{};
    for (std::size_t i = 0; i < X.size(); ++i) {
        if (!std::isfinite(X[i]) || !std::isfinite(Y[i])) return DivisionStatus::NoStrip;
    }
    Divider divider(X, Y);
    const DivisionStatus status = divider.run();
    divider.sort_pieces();
    divider.store(division);
    return status;
}

void require_block_division(const WorkContext& ctx, std::span<const double> X,
                            std::span<const double> Y, BlockDivision& division,
                            std::string_view block) {
    if (divide_block_polygon(X, Y, division) != DivisionStatus::Done) {
        std::string text = " ERROR:ブロック分割 ";
        if (!block.empty()) text += "\n" + std::string(block) + "の外形を分割できません。";
        ctx.stop(text);
    }
}

}  // namespace kostra
