/*
 * Turns mouse clicks into edits of the design's acting-point lists, one per side: the page's point
 * option chooses the side a left click adds to, or the delete mode. Each edit updates the
 * point-number text and repaints through the host.
 */
#include "frontend/pages/edit/acting_point_editor.h"

#include "common/tolerances.h"
#include "frontend/data/number_text.h"
#include "frontend/geometry/picking.h"

namespace kostra::pages {

namespace {

constexpr double kSnapRadius = 9999.9;  // any distance
constexpr double kDeleteRadius = 1.0;

void place(EarthPressureLogic& page, int side, geometry::PointXY click) {
    EditContext& ctx = page.context();
    design::ActionPointSet& p = ctx.d.ActionPoints[side];
    if (PointCount(ctx.d, side) >= design::kDesignMaxActionPoints) {
        ctx.host.ShowMessage(kActingPointLimitMessage);
        return;
    }
    double ox = 0, oy = 0;
    if (geometry::PickBlockVertex(ctx.d, click.X, click.Y, kSnapRadius, ox, oy, -1) < 0) return;
    // A vertex that already holds a point on this side is not added again.
    if (geometry::PickActionPoint(ctx.d, ox, oy, kSameLevel, side) >= 0) return;
    p.X[p.n] = ox;
    p.Y[p.n] = oy;
    ++p.n;
    page.SetPointNumber(design::format_number(p.n, kNumberFormat));
    ctx.host.Repaint();
}

void delete_near(EarthPressureLogic& page, int side, geometry::PointXY click) {
    EditContext& ctx = page.context();
    const int i = geometry::PickActionPoint(ctx.d, click.X, click.Y, kDeleteRadius, side);
    if (i < 0) return;
    ctx.view.SelectedSide = side;
    design::ActionPointSet& p = ctx.d.ActionPoints[side];
    const int n = PointCount(ctx.d, side);
    // Later points move down one slot; e.g. with 3 points and i = 0, slots 0 and 1 take the old 1
    // and 2, and slot 2 is zeroed.
    for (int j = i; j + 1 < n; ++j) {
        p.X[j] = p.X[j + 1];
        p.Y[j] = p.Y[j + 1];
    }
    p.X[n - 1] = p.Y[n - 1] = 0.0;
    p.n = static_cast<design::Int>(n - 1);
    // The index may come from the other side: keep it within this side's points.
    int& k = ctx.view.SelectedPointIndex;
    // When the side empties, the index becomes -1 and the label shows 0.
    if (k >= p.n) k = p.n - 1;
    page.SetPointNumber(design::format_number(k + 1, kNumberFormat));
    ctx.host.Repaint();
}

}  // namespace

void EditActingPointsByMouse(EarthPressureLogic& page, int Button, double X, double Y) {
    EditContext& ctx = page.context();
    if (Button == kRightButton) {
        ctx.view.SelectedSide = kNoSide;
        return;
    }
    if (Button != kLeftButton) return;
    const int mode = page.values().point_option;
    if (mode < 0 || mode > 2) return;
    const geometry::PointXY click = ClickPoint(ctx.view, X, Y);
    if (mode == kDeletePointOption) {
        ctx.view.SelectedSide = kNoSide;
        // Both sides are tried, so one click can remove a point from each.
        delete_near(page, 0, click);
        delete_near(page, 1, click);
        return;
    }
    // Any other mode in range is the side index itself.
    ctx.view.SelectedSide = mode;
    place(page, mode, click);
}

}  // namespace kostra::pages
