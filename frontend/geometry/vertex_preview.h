#pragma once
// The polygon dialog's preview: the working vertex list fitted into the preview picture and
// drawn as a closed line with the vertex numbers.
#include <vector>

#include "frontend/geometry/canvas.h"
#include "frontend/geometry/view_state.h"

namespace kostra::geometry {

// Drawing area of the preview picture, twips.
inline constexpr double kPreviewWidth = 5700.0;
inline constexpr double kPreviewHeight = 5100.0;

struct PreviewFit {
    double scale = 1.0;     // twips per metre, at least 1
    double origin_x = 0.0;  // world point at the lower left corner of the drawing area, m
    double origin_y = 0.0;
};

// Fits the bounding box of the points at 80 % into the drawing area, centred; a span that is
// not greater than 0 counts as 1 m. No points: the box of the point (0, 0).
PreviewFit FitPreview(const std::vector<PointXY>& WorkPoints);

// Draws the outline (palette colour 15) and each vertex's number (colour 10) 70 twips left of
// and 75 twips above its point: numbers[k] for vertex k when numbers holds one for every vertex
// (the rows of the grid the vertices were typed in), else k + 1. Fewer than two points draw
// nothing. Does not clear.
void DrawVertexPreview(Canvas& canvas, const std::vector<PointXY>& WorkPoints,
                       const std::vector<int>& numbers = {});

}  // namespace kostra::geometry
