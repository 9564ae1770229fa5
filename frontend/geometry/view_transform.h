#pragma once
// The view transform of the section view: world metres (X right, Y up) to picture-box twips
// (x right, y down, origin top left), its inverse, and the fit of the view to the blocks.
#include <cstdint>

#include "frontend/data/design_data.h"
#include "frontend/geometry/view_state.h"

namespace kostra::geometry {

// Truncates towards zero into the 32-bit range: a far point at a high zoom saturates instead
// of overflowing; NaN gives 0.
std::int32_t FixTwips(double v);

// a + d in twips, saturated to the 32-bit range (marker offsets around a saturated point).
std::int32_t AddTwips(std::int32_t a, std::int32_t d);

std::int32_t ToScreenX(const SectionViewState& s, double x);
std::int32_t ToScreenY(const SectionViewState& s, double y);

// World point of a picture position in twips, unrounded; before the first fit (ViewScale 0)
// the view's top-left corner (ViewLeftX, ViewTopY).
PointXY ToWorld(const SectionViewState& s, double px, double py);

// Fits the whole design into the picture box and records BlockExtents; does not repaint.
void FitViewToBlocks(SectionViewState& s, const design::DesignData& d);

// Twips left of the structure that the level labels take: the widest text offset (1240), the
// gap to the leader (45), the shift of the texts where the type is wider than its 80 twips a
// character (150 at 200 %, see kLevelLabelClear) and a pixel.
inline constexpr double kLevelLabelRoom = 1450.0;
// Twips a fit keeps above the highest level (two lines of labels) and under the lowest.
inline constexpr double kLevelLabelsAbove = 400.0;
inline constexpr double kLevelLabelsBelow = 60.0;

// Scales the span ViewLeftX..ViewRightX by ViewBottomY..ViewTopY into PicWidth x PicHeight,
// centred. Mode 1 adds 1000 twips of room on the left for the level labels, more where a narrow
// picture would leave less than kLevelLabelRoom left of DataLeftX. A picture size below 1 twip
// counts as 1; the scale is at least 1 twip per metre.
void FitViewScale(SectionViewState& s, int mode);

// True while the view is as a fit for a picture of width x height twips left it: no scroll or
// zoom since.
bool ViewIsAsFitted(const SectionViewState& s, int width, int height);

// After the picture changed from old_width x old_height twips to PicWidth x PicHeight: the world
// point that was at its centre stays at its centre, at the same scale.
void KeepViewCentre(SectionViewState& s, int old_width, int old_height);

}  // namespace kostra::geometry
