#include "frontend/pages/edit/block_overlaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include "common/outline_shape.h"
#include "common/tolerances.h"
#include "frontend/data/design_files.h"
#include "frontend/pages/edit/run_checks.h"

namespace kostra::pages {
namespace {

using design::BlockRecord;
using design::DesignData;

// The outline that is weighed for the slot, absolute; none for a type not compared or an
// outline holding an emptied point (the readers refuse that).
std::optional<Outline> weighed_outline(const BlockRecord& b) {
    Outline p;
    switch (b.BlockType) {
        case kBlockPolygon:
        case kBlockSlopedLayer: {
            const auto& o = b.Outline;
            const int n = std::clamp<int>(o.PointCount, 0, design::kDesignOutlinePoints);
            for (int j = 0; j < n; ++j) {
                if (o.OutlineX[j] == design::kUnsetPoint || o.OutlineY[j] == design::kUnsetPoint)
                    return std::nullopt;
                p.push_back({o.OriginX + o.OutlineX[j], o.OriginY + o.OutlineY[j]});
            }
            break;
        }
        case kBlockRectangle:
        case kBlockLevelLayer: {
            // Width and height above the origin, as SEGWORK weighs it.
            const auto& o = b.Outline;
            const double x0 = o.OriginX, x1 = o.OriginX + o.OutlineX[0];
            const double y0 = o.OriginY, y1 = o.OriginY + o.OutlineY[0];
            p = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            break;
        }
        case kBlockFourCorner:
            for (std::size_t k = 0; k < b.Corner.CornerX.size(); ++k)
                p.push_back({b.Corner.CornerX[k], b.Corner.CornerY[k]});
            break;
        default:
            return std::nullopt;
    }
    if (p.size() < 3) return std::nullopt;
    return p;
}

std::string square_metres(double a) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", a);
    return std::string(buf) + " m²";
}

std::string block_name(const DesignData& d, int slot) {
    return std::to_string(slot + 1) + " (" + BlockLetter(d, slot) + ")";
}

// Where the vertical line at x runs inside the outline: pairs of levels, bottom up.
std::vector<std::pair<double, double>> inside_at(const Outline& p, double x) {
    std::vector<double> ys;
    const std::size_t n = p.size();
    for (std::size_t k = 0; k < n; ++k) {
        const OutlinePoint& a = p[k];
        const OutlinePoint& b = p[(k + 1) % n];
        if ((a.x <= x) == (b.x <= x)) continue;  // not crossing, or vertical
        ys.push_back(a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x));
    }
    std::sort(ys.begin(), ys.end());
    std::vector<std::pair<double, double>> out;
    for (std::size_t k = 0; k + 1 < ys.size(); k += 2) out.push_back({ys[k], ys[k + 1]});
    return out;
}

struct Layer {
    int slot;
    Outline outline;
};

// The gap between each pair of layers, the lower first: the height at x between the top of one
// layer and the bottom of the next above it that no layer fills, summed over the width. The
// outlines are straight between their vertices, so the height is straight between the vertices'
// x except where two bounds cross; strips between those x are summed at the midpoints of eight
// slices.
std::map<std::pair<int, int>, double> layer_gaps(const std::vector<Layer>& layers) {
    std::vector<double> xs;
    for (const Layer& l : layers)
        for (const OutlinePoint& q : l.outline) xs.push_back(q.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::map<std::pair<int, int>, double> gaps;
    constexpr int kSlices = 8;
    for (std::size_t s = 0; s + 1 < xs.size(); ++s) {
        const double w = (xs[s + 1] - xs[s]) / kSlices;
        for (int k = 0; k < kSlices; ++k) {
            const double x = xs[s] + (k + 0.5) * w;
            struct Span {
                double bottom, top;
                int slot;
            };
            std::vector<Span> spans;
            for (const Layer& l : layers)
                for (const auto& [lo, hi] : inside_at(l.outline, x))
                    spans.push_back({lo, hi, l.slot});
            std::sort(spans.begin(), spans.end(),
                      [](const Span& a, const Span& b) { return a.bottom < b.bottom; });
            for (std::size_t j = 1; j < spans.size(); ++j) {
                // The highest top below this span's bottom.
                double reach = spans[0].top;
                int below = spans[0].slot;
                for (std::size_t i = 1; i < j; ++i) {
                    if (spans[i].top > reach) {
                        reach = spans[i].top;
                        below = spans[i].slot;
                    }
                }
                const double h = spans[j].bottom - reach;
                if (h > 0 && below != spans[j].slot) {
                    gaps[{std::min(below, spans[j].slot), std::max(below, spans[j].slot)}] += h * w;
                }
            }
        }
    }
    return gaps;
}

}  // namespace

std::vector<std::string> FindBlockOverlaps(const DesignData& d) {
    std::vector<std::pair<int, Outline>> blocks;
    std::vector<Layer> layers;
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        const BlockRecord& b = d.Blocks[i];
        std::optional<Outline> p = weighed_outline(b);
        if (!p) continue;
        blocks.push_back({i, *p});
        if (is_improved_layer(b.BlockType)) layers.push_back({i, *p});
    }
    std::vector<std::string> lines;
    for (std::size_t a = 0; a < blocks.size(); ++a) {
        for (std::size_t b = a + 1; b < blocks.size(); ++b) {
            const double shared = overlap_area(blocks[a].second, blocks[b].second);
            if (shared < kHalfThousandth) continue;  // prints as 0.000 m²
            lines.push_back("ブロック " + block_name(d, blocks[a].first) + " と " +
                            block_name(d, blocks[b].first) + " が重なっています（重なり " +
                            square_metres(shared) + "）。");
        }
    }
    for (const auto& [pair, gap] : layer_gaps(layers)) {
        if (gap < kHalfThousandth) continue;
        lines.push_back("改良土層 " + block_name(d, pair.first) + " と " +
                        block_name(d, pair.second) + " の間に隙間があります（隙間 " +
                        square_metres(gap) + "）。");
    }
    return lines;
}

std::string BlockOverlapQuestion(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text + "重なりは二重に、隙間は無いものとして重量を計算します。計算を続けますか？";
}

std::string SlopedWallLayerRefusal(const DesignData& d) {
    if (d.ImprovementType != kImprovementWall) return {};
    std::string names;
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        if (d.Blocks[i].BlockType != kBlockSlopedLayer) continue;
        names += (names.empty() ? "" : "、") + block_name(d, i);
    }
    if (names.empty()) return {};
    return std::string(design::kWallSlopedLayerMessage) + "\n改良土層 " + names +
           " の上限・下限が水平ではありません。";
}

}  // namespace kostra::pages
