/*
 * Draws the polygon dialog's preview. FitPreview turns the bounding box of the working points into
 * a scale and a world origin. DrawVertexPreview maps each point through them into twips, flipping
 * Y because the picture's y grows downwards, then draws the closed outline and the vertex numbers.
 */
#include "frontend/geometry/vertex_preview.h"

#include <algorithm>
#include <string>

#include "frontend/geometry/view_transform.h"

namespace kostra::geometry {

PreviewFit FitPreview(const std::vector<PointXY>& WorkPoints) {
    const PointXY first = WorkPoints.empty() ? PointXY{} : WorkPoints.front();
    double min_x = first.X, max_x = first.X, min_y = first.Y, max_y = first.Y;
    for (const PointXY& p : WorkPoints) {
        if (p.X < min_x) min_x = p.X;
        if (p.X > max_x) max_x = p.X;
        if (p.Y < min_y) min_y = p.Y;
        if (p.Y > max_y) max_y = p.Y;
    }
    double dx = max_x - min_x;
    double dy = max_y - min_y;
    const double cx = min_x + dx / 2;
    const double cy = min_y + dy / 2;
    // A single point or a flat list has a span of 0; taking it as 1 keeps the division finite, and
    // the centre, taken before, still sits on the points.
    if (!(dx > 0)) dx = 1;
    if (!(dy > 0)) dy = 1;
    PreviewFit f;
    // Example: a 4 x 2 m box gives 0.8 * min(5700 / 4, 5100 / 2) = 0.8 * 1425 = 1140 twips per
    // metre.
    f.scale = 0.8 * std::min(kPreviewWidth / dx, kPreviewHeight / dy);
    // Written as !(>= 1) so that a NaN scale is also replaced by 1.
    if (!(f.scale >= 1)) f.scale = 1;
    // Puts the box centre at the middle of the drawing area: half the area's width, in metres, to
    // the left of cx.
    f.origin_x = cx - kPreviewWidth / 2 / f.scale;
    f.origin_y = cy - kPreviewHeight / 2 / f.scale;
    return f;
}

void DrawVertexPreview(Canvas& canvas, const std::vector<PointXY>& WorkPoints,
                       const std::vector<int>& numbers) {
    const std::size_t n = WorkPoints.size();
    // A numbers list of any other length falls back to k + 1.
    const bool own_numbers = numbers.size() == n;
    if (n < 2) return;
    const PreviewFit f = FitPreview(WorkPoints);
    auto sx = [&](std::size_t k) { return FixTwips((WorkPoints[k].X - f.origin_x) * f.scale); };
    auto sy = [&](std::size_t k) {
        return FixTwips(kPreviewHeight - (WorkPoints[k].Y - f.origin_y) * f.scale);
    };
    auto number = [&](std::size_t k) {
        canvas.SetColor(10);
        canvas.Text(AddTwips(sx(k), -70), AddTwips(sy(k), -75),
                    std::to_string(own_numbers ? numbers[k] : static_cast<int>(k + 1)));
    };
    // Each pass draws edge k-1 to k and numbers vertex k-1; the last pass also closes the outline
    // back to vertex 0 and numbers the last vertex, so each vertex is numbered once.
    for (std::size_t k = 1; k < n; ++k) {
        canvas.SetColor(15);
        canvas.Line(sx(k - 1), sy(k - 1), sx(k), sy(k));
        number(k - 1);
        if (k == n - 1) {
            canvas.SetColor(15);
            canvas.Line(sx(k), sy(k), sx(0), sy(0));
            number(k);
        }
    }
}

}  // namespace kostra::geometry
