#include "frontend/geometry/view_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tolerances.h"

namespace kostra::geometry {

using design::BlockRecord;
using design::DesignData;
using design::kUnsetPoint;

namespace {

bool emptied(double x, double y) {
    return x == kUnsetPoint || y == kUnsetPoint;
}

// The extremes of the points taken so far; the first point sets all four.
struct PointSpan {
    bool any = false;
    double left = 0, right = 0, bottom = 0, top = 0;
};

void take_point(PointSpan& e, double x, double y) {
    if (!e.any) {
        e = {true, x, x, y, y};
        return;
    }
    e.left = std::min(e.left, x);
    e.right = std::max(e.right, x);
    e.bottom = std::min(e.bottom, y);
    e.top = std::max(e.top, y);
}

template <std::size_t N>
void take_points(PointSpan& s, const std::array<double, N>& x, const std::array<double, N>& y,
                 int count) {
    const int end = std::clamp(count, 0, static_cast<int>(N));
    for (int k = 0; k < end; ++k) take_point(s, x[k], y[k]);
}

void take_block(PointSpan& s, const BlockRecord& b) {
    switch (b.BlockType) {
        case kBlockPolygon:
        case kBlockSlopedLayer: {
            const auto& o = b.Outline;
            const int n = std::clamp<int>(o.PointCount, 0, design::kDesignOutlinePoints);
            for (int k = 0; k < n; ++k)
                if (!emptied(o.OutlineX[k], o.OutlineY[k]))
                    take_point(s, o.OriginX + o.OutlineX[k], o.OriginY + o.OutlineY[k]);
            break;
        }
        case kBlockRectangle:
        case kBlockLevelLayer:
            for (int k = 10; k <= 13; ++k)
                if (!emptied(b.Outline.OutlineX[k], b.Outline.OutlineY[k]))
                    take_point(s, b.Outline.OutlineX[k], b.Outline.OutlineY[k]);
            break;
        case kBlockCaisson:
        case kBlockOpenCells:
            take_points(s, b.Body.ShapeX, b.Body.ShapeY, b.Body.ShapeCount);
            break;
        case kBlockFourCorner:
            take_points(s, b.Corner.CornerX, b.Corner.CornerY, 4);
            break;
        case kBlockPointList:
            take_points(s, b.PointList.ShapeX, b.PointList.ShapeY, b.PointList.ShapeCount);
            break;
        case kBlockPointGroup:
            take_points(s, b.Group.CornerX, b.Group.CornerY, 4);
            break;
        default:
            break;
    }
}

// Margins of one direction: 10 % of the span on the high side, then 10 % of the enlarged span
// on the low side; 1 m on each side for a span below 10 m.
void add_margins(double& low, double& high) {
    if (high - low >= 10.0) {
        high += 0.1 * (high - low);
        low -= 0.1 * (high - low);
    } else {
        high += 1.0;
        low -= 1.0;
    }
}

}  // namespace

std::int32_t FixTwips(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::trunc(v), lo, hi));
}

std::int32_t AddTwips(std::int32_t a, std::int32_t d) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + d;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t ToScreenX(const SectionViewState& s, double x) {
    return FixTwips((x - s.ViewLeftX) * s.ViewScale);
}

std::int32_t ToScreenY(const SectionViewState& s, double y) {
    return FixTwips((s.ViewTopY - y) * s.ViewScale);
}

PointXY ToWorld(const SectionViewState& s, double px, double py) {
    if (s.ViewScale == 0.0) return {s.ViewLeftX, s.ViewTopY};
    return {px / s.ViewScale + s.ViewLeftX, s.ViewTopY - py / s.ViewScale};
}

void FitViewToBlocks(SectionViewState& s, const DesignData& d) {
    PointSpan e;
    for (const BlockRecord& b : d.Blocks) take_block(e, b);
    const bool any_block = e.any;
    s.BlockExtents = {e.left, e.top, e.bottom, any_block};
    // Without a block the view stands for a 10 m square from the origin.
    if (!any_block) e = {false, 0.0, 10.0, 0.0, 10.0};
    s.ViewLeftX = e.left;
    s.ViewRightX = e.right;
    s.ViewBottomY = e.bottom;
    s.ViewTopY = e.top;

    // The studied tide levels stay in view with their labels, above the crest as well (a
    // design whose superstructure is deleted).
    if (any_block) {
        for (int t = 0; t < 4; ++t) {
            if (d.TideSkip[t] != 0) continue;
            s.ViewTopY = std::max(s.ViewTopY, d.TideLevelValue[t]);
            s.ViewBottomY = std::min(s.ViewBottomY, d.TideLevelValue[t]);
        }
    }

    add_margins(s.ViewLeftX, s.ViewRightX);
    const double top_level = s.ViewTopY, bottom_level = s.ViewBottomY;
    add_margins(s.ViewBottomY, s.ViewTopY);
    FitViewScale(s, 1);
    // Two lines of the level labels above the highest level, where the margin under the lowest
    // spares them: in a short picture the labels of levels close together need that room.
    if (any_block && s.ViewScale > 0) {
        const double lack = top_level + kLevelLabelsAbove / s.ViewScale - s.ViewTopY;
        const double spare = bottom_level - s.ViewBottomY - kLevelLabelsBelow / s.ViewScale;
        const double shift = std::min(lack, spare);
        if (shift > 0) {
            s.ViewTopY += shift;
            s.ViewBottomY += shift;
        }
    }
}

void FitViewScale(SectionViewState& s, int mode) {
    // A picture squeezed to nothing by the layout still gets a finite view.
    const double width = std::max(s.PicWidth, 1);
    const double height = std::max(s.PicHeight, 1);

    const double dx0 = s.ViewRightX - s.ViewLeftX;
    const double dy = s.ViewTopY - s.ViewBottomY;
    const double cy = s.ViewBottomY + dy / 2;
    const double sy = height / dy;
    const double scale0 = std::min(width / dx0, sy);
    // The view widened on the left by the metres that t twips cover at the first scale.
    struct View {
        double scale, cx;
    };
    auto widened = [&](double t) {
        View v{scale0, s.ViewLeftX + dx0 / 2};
        if (mode == 1) {
            const double m = t / scale0;
            const double dx = dx0 + m;
            v.cx = s.ViewLeftX + dx / 2 - m;
            v.scale = std::min(width / dx, sy);
        }
        if (v.scale < 1.0) v.scale = 1.0;
        return v;
    };
    // Room for the level labels: 1000 twips, more when the labels need it in a narrow picture.
    View v = widened(1000.0);
    const double data_left = s.BlockExtents.DataLeftX;
    auto room = [&](const View& w) {
        return (data_left - (w.cx - width * 0.5 / w.scale)) * w.scale;
    };
    if (mode == 1 && s.BlockExtents.Found && s.ViewLeftX <= data_left &&
        data_left <= s.ViewRightX && width > kLevelLabelRoom && v.scale > 1.0 &&
        room(v) < kLevelLabelRoom) {
        double low = 1000.0, high = 2000.0;
        for (int k = 0; k < 60 && room(widened(high)) < kLevelLabelRoom; ++k) high *= 2;
        if (room(widened(high)) >= kLevelLabelRoom) {
            for (int k = 0; k < 60; ++k) {
                const double mid = (low + high) / 2;
                (room(widened(mid)) < kLevelLabelRoom ? low : high) = mid;
            }
            v = widened(high);
        }
    }
    s.ViewScale = v.scale;
    s.ViewLeftX = v.cx - width * 0.5 / s.ViewScale;
    s.ViewBottomY = cy - height * 0.5 / s.ViewScale;
    s.ViewRightX = v.cx + width * 0.5 / s.ViewScale;
    s.ViewTopY = cy + height * 0.5 / s.ViewScale;
}

bool ViewIsAsFitted(const SectionViewState& s, int width, int height) {
    if (!(s.ViewScale > 0)) return false;
    // A fit leaves the right and bottom edges where the picture ends; a scroll or zoom moves
    // the left and top edges or the scale and leaves them.
    const double right = s.ViewLeftX + std::max(width, 1) / s.ViewScale;
    const double bottom = s.ViewTopY - std::max(height, 1) / s.ViewScale;
    const double tolerance =
        kArithmeticNoise * (std::abs(right) + std::abs(bottom) + 1.0 / s.ViewScale);
    return std::abs(right - s.ViewRightX) <= tolerance &&
           std::abs(bottom - s.ViewBottomY) <= tolerance;
}

void KeepViewCentre(SectionViewState& s, int old_width, int old_height) {
    if (!(s.ViewScale > 0)) return;
    const double cx = s.ViewLeftX + std::max(old_width, 1) * 0.5 / s.ViewScale;
    const double cy = s.ViewTopY - std::max(old_height, 1) * 0.5 / s.ViewScale;
    s.ViewLeftX = cx - std::max(s.PicWidth, 1) * 0.5 / s.ViewScale;
    s.ViewTopY = cy + std::max(s.PicHeight, 1) * 0.5 / s.ViewScale;
}

}  // namespace kostra::geometry
