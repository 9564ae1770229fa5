#include "workcommon/section_geometry.h"

#include <algorithm>
#include <cmath>

#include "common/block_types.h"
#include "common/tolerances.h"

namespace kostra {

namespace {

// The layer's vertices in world coordinates as listed; a level layer by its corners.
std::vector<Point2D> listed_outline(const InputBlock& b) {
    std::vector<Point2D> p;
    if (b.BlockType == kBlockSlopedLayer) {
        for (int j = 0; j < b.PointCount; ++j)
            p.push_back({b.OriginX + b.OutlineX[j], b.OriginY + b.OutlineY[j]});
    } else if (b.BlockType == kBlockLevelLayer) {
        const double x0 = b.OriginX, x1 = b.OriginX + b.OutlineX[0];
        const double y0 = b.OriginY, y1 = b.OriginY + b.OutlineY[0];
        p = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    }
    return p;
}

double twice_signed_area(const std::vector<Point2D>& p) {
    double a = 0;
    for (std::size_t j = 0; j < p.size(); ++j) {
        const Point2D u = p[j], v = p[(j + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

// Clockwise, a vertex repeated or lying on the line of its neighbours (within kSameValue) left
// out: the same outline however it is listed.
std::vector<Point2D> plain_outline(std::vector<Point2D> p) {
    if (twice_signed_area(p) > 0) std::reverse(p.begin(), p.end());
    bool dropped = true;
    while (dropped && p.size() > 3) {
        dropped = false;
        for (std::size_t j = 0; j < p.size() && p.size() > 3; ++j) {
            const Point2D prev = p[(j + p.size() - 1) % p.size()], next = p[(j + 1) % p.size()];
            const bool repeated = std::hypot(p[j].x - prev.x, p[j].y - prev.y) < kSameValue;
            if (repeated || std::fabs(point_line_distance(prev, next, p[j])) < kSameValue) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(j));
                dropped = true;
                break;
            }
        }
    }
    return p;
}

// The x component of edge j's outward normal (clockwise outline), and the |y| one.
struct EdgeFacing {
    double out_x, out_y;
};
EdgeFacing edge_facing(const std::vector<Point2D>& p, std::size_t j) {
    const Point2D a = p[j], b = p[(j + 1) % p.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    return {-(b.y - a.y) / len, (b.x - a.x) / len};
}

// The face on the side of sign (+1 harbour, -1 sea): the edge facing most nearly that way, if it
// is steeper than 45 degrees; else the outermost vertex. Returns the index of the face's upper
// end and sets the face.
std::size_t find_face(const std::vector<Point2D>& p, int sign, LayerFace& face) {
    const std::size_t n = p.size();
    std::size_t best = 0;
    double best_facing = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double f = sign * edge_facing(p, j).out_x;
        const double mid = sign * (p[j].x + p[(j + 1) % n].x);
        const double best_mid = sign * (p[best].x + p[(best + 1) % n].x);
        // Two edges facing alike: the outer one, so that no listing decides.
        if (j == 0 || f > best_facing || (f == best_facing && mid > best_mid)) {
            best = j;
            best_facing = f;
        }
    }
    const EdgeFacing e = edge_facing(p, best);
    if (best_facing >= std::fabs(e.out_y)) {
        // Clockwise, the harbour face runs down and the sea face up.
        const std::size_t a = best, b = (best + 1) % n;
        face = sign > 0 ? LayerFace{p[a], p[b]} : LayerFace{p[b], p[a]};
        return sign > 0 ? a : b;
    }
    std::size_t outer = 0;
    for (std::size_t j = 1; j < n; ++j) {
        if (sign * p[j].x > sign * p[outer].x || (p[j].x == p[outer].x && p[j].y < p[outer].y))
            outer = j;
    }
    face = {p[outer], p[outer]};
    return outer;
}

// At every abscissa of the open chain, the highest level the chain reaches there.
std::vector<Point2D> upper_boundary(const std::vector<Point2D>& chain) {
    std::vector<double> xs;
    for (const Point2D& q : chain) xs.push_back(q.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<Point2D> top;
    for (double x : xs) {
        std::optional<double> level;
        auto take = [&](double y) { level = level ? std::max(*level, y) : y; };
        for (const Point2D& q : chain)
            if (q.x == x) take(q.y);
        for (std::size_t j = 0; j + 1 < chain.size(); ++j) {
            const Point2D a = chain[j], b = chain[j + 1];
            if ((a.x < x && x < b.x) || (b.x < x && x < a.x))
                take(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
        }
        top.push_back({x, *level});
    }
    return top;
}

double highest(const std::vector<Point2D>& p) {
    double h = p.front().y;
    for (const Point2D& q : p) h = std::max(h, q.y);
    return h;
}

}  // namespace

std::optional<ImprovedLayer> improved_layer(const InputBlock& b, int slot) {
    if (!is_improved_layer(b.BlockType)) return std::nullopt;
    std::vector<Point2D> p = plain_outline(listed_outline(b));
    if (p.size() < 3 || !(std::fabs(twice_signed_area(p)) > kDegenerate)) return std::nullopt;
    ImprovedLayer layer;
    layer.slot = slot;
    const std::size_t from = find_face(p, -1, layer.sea);
    const std::size_t to = find_face(p, +1, layer.harbour);
    std::vector<Point2D> chain;
    for (std::size_t j = from;; j = (j + 1) % p.size()) {
        chain.push_back(p[j]);
        if (j == to) break;
    }
    layer.top = upper_boundary(chain);
    // A face leaning out below its upper corner: the top's corner stands over the face's foot,
    // at its own level (never a step down the face at the top's end).
    const auto [least, greatest] = std::minmax_element(
        p.begin(), p.end(), [](const Point2D& u, const Point2D& v) { return u.x < v.x; });
    if (least->x < layer.top.front().x)
        layer.top.insert(layer.top.begin(), {least->x, layer.top.front().y});
    if (greatest->x > layer.top.back().x) layer.top.push_back({greatest->x, layer.top.back().y});
    layer.outline = std::move(p);
    return layer;
}

ImprovedBody improved_body(const BlockInput& blocks) {
    ImprovedBody body;
    for (int i = 0; i < kBlockSlots; ++i) {
        if (auto layer = improved_layer(blocks.InputBlocks[i], i))
            body.layers.push_back(std::move(*layer));
    }
    if (body.layers.empty()) return body;
    std::optional<double> top_layer_high;
    bool first = true;
    for (const ImprovedLayer& l : body.layers) {
        const double h = highest(l.outline);
        if (!top_layer_high || h - *top_layer_high >= kSameValue) {
            top_layer_high = h;
            body.top = l.top;
        }
        for (const Point2D& q : l.outline) {
            body.sea_edge = first ? q.x : std::min(body.sea_edge, q.x);
            body.harbour_edge = first ? q.x : std::max(body.harbour_edge, q.x);
            body.top_level = first ? q.y : std::max(body.top_level, q.y);
            first = false;
        }
        const bool first_layer = &l == &body.layers.front();
        auto corner = [&](BodyCorner& c, Point2D foot, int sign) {
            c.x = first_layer ? foot.x : sign > 0 ? std::max(c.x, foot.x) : std::min(c.x, foot.x);
            c.level = first_layer ? foot.y : std::min(c.level, foot.y);
        };
        corner(body.sea_corner, l.sea.bottom, -1);
        corner(body.harbour_corner, l.harbour.bottom, +1);
    }
    return body;
}

}  // namespace kostra
