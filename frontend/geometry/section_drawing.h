#pragma once
// Drawing of the cross-section into the picture box: blocks with their reference cross and
// letter, the superstructure check points, the editing markers and point sets of the pages,
// and the level labels. Every routine draws at once onto the canvas through the view
// transform; marker sizes and text offsets are fixed twips at every zoom.
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/view_state.h"

namespace kostra::geometry {

// Colour sets of DrawBlock and DrawBlockLabel.
inline constexpr int kDrawNormal = 0;
inline constexpr int kDrawHighlight = 1;

// Block slot i (0 to 19): reference cross, letter and outline; nothing for an empty slot.
// Leaves the outline's colour and line style set (dotted after a type 2 or 3 body).
void DrawBlock(Canvas& c, const design::DesignData& d, const SectionViewState& s, int i,
               int highlight);
// The letter of block slot i at its label point.
void DrawBlockLabel(Canvas& c, const design::DesignData& d, const SectionViewState& s, int i,
                    int highlight);

// Superstructure check point of every studied tide level and load case, in the line style
// the canvas has.
void DrawCasePoints(Canvas& c, const design::DesignData& d, const SectionViewState& s);
// Reference vertex of a block move or copy (MarkerPoint).
void DrawRefMarker(Canvas& c, const design::DesignData& d, const SectionViewState& s);
// Earth-pressure action points of both sides, boxed and numbered from 1 on each side.
void DrawActionPoints(Canvas& c, const design::DesignData& d, const SectionViewState& s);
// Backfill layer i of SelectedSide: the segment between its action points i and i + 1.
void DrawLayerSpan(Canvas& c, const design::DesignData& d, const SectionViewState& s, int i);
// Dimension-line change points of both lists, numbered left of the marker.
void DrawDimensionPoints(Canvas& c, const design::DesignData& d, const SectionViewState& s);

// Label text of tide level t (0 H.W.L., 1 L.W.L., 2 H.H.W.L., 3 任意) at level v, with the
// text offset d in twips left of the leader's end; the sign always stands in the same column.
struct LevelLabel {
    std::string text;
    int offset = 0;
};
LevelLabel TideLevelLabel(int t, double v);

// The height a level label takes in twips (a line of the section view's 8-point type).
inline constexpr std::int32_t kLevelLabelLine = 200;
// A level's leader runs this far below the top of its label written above it, at the text's foot.
inline constexpr std::int32_t kLevelLabelFoot = 170;
// A leader of a text moved off its level runs under the text and bends this far left of the
// structure to reach its level.
inline constexpr std::int32_t kLevelLabelBend = 90;
// A text ends at least this far left of the structure: clear of its leader's bend (45 + 90), of
// the acting points' boxes on the structure's face (45 about the point) and of the numbers the
// dimension page writes left of a point there (from 190 twips left of a point numbered 1 to 9,
// the digits from 210 left of one numbered 10 and more).
inline constexpr std::int32_t kLevelLabelClear = 210;
// Tide levels studied, crest and lowest point, left of the structure at the extents of the
// last fit.
void DrawLevelLabels(Canvas& c, const design::DesignData& d, const SectionViewState& s);

// The section as the picture box repaints it: clear, every used block, the check points and
// the level labels. The pages' overlays follow through the picture box.
void PaintSection(Canvas& c, const design::DesignData& d, const SectionViewState& s);

}  // namespace kostra::geometry
