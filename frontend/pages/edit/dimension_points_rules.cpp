/*
 * Mouse editing of the two change-point lists of the dimension line, driven by ctx.frame.sn_mode:
 * a left click while idle takes the mode from the host's selected option, and that same click then
 * adds or deletes a point in list m. Every add or delete attempt returns the mode to idle, so each
 * later edit needs another left click.
 */
#include "frontend/pages/edit/dimension_points_rules.h"

#include "common/tolerances.h"
#include "frontend/geometry/picking.h"

namespace kostra::pages {

std::string DimensionModeHint(int index) {
    static const char* const hints[] = {
        "ブロック分割図の上部に表示する寸法線の変化点を登録してください。",
        "ブロック分割図の上部に表示する寸法線の変化点を解除してください。",
        "ブロック分割図の下部に表示する寸法線の変化点を登録してください。",
        "ブロック分割図の下部に表示する寸法線の変化点を解除してください。"};
    // An index outside 0 to 3 gives an empty hint.
    return index >= 0 && index < 4 ? hints[index] : std::string{};
}

void EditDimensionPointsByMouse(EditContext& ctx, int Button, double X, double Y) {
    int& sn = ctx.frame.sn_mode;
    // The host's option index 0 to 3 maps onto the four modes in hint order; any other index
    // leaves the mode idle. A right click cancels any mode.
    if (Button == kLeftButton && sn == geometry::kDimensionIdle) {
        const int mode = ctx.host.SelectedMode();
        if (mode >= 0 && mode <= 3) sn = geometry::kDimensionAddUpper + mode;
    } else if (Button == kRightButton) {
        sn = geometry::kDimensionIdle;
    }
    const geometry::PointXY p = ClickPoint(ctx.view, X, Y);
    design::DesignData& d = ctx.d;
    // Both upper modes edit list 0; both lower modes edit list 1.
    const int m = sn <= geometry::kDimensionDeleteUpper ? 0 : 1;
    auto& count = d.DimPointCount[m];
    auto& xs = d.DimPointX[m];
    auto& ys = d.DimPointY[m];
    if (sn == geometry::kDimensionAddUpper || sn == geometry::kDimensionAddLower) {
        sn = geometry::kDimensionIdle;
        double px = 0, py = 0;
        // The click snaps to a block vertex within 1 m; no vertex, or a vertex already in the list
        // within kSameLevel, adds nothing.
        if (geometry::PickBlockVertex(d, p.X, p.Y, 1.0, px, py, -1) < 0) return;
        if (geometry::PickDimensionPoint(d, px, py, kSameLevel, m) >= 0) return;
        if (count >= design::kDesignMaxDimPoints) {
            ctx.host.ShowMessage(kDimensionLimitMessage);
            return;
        }
        xs[count] = px;
        ys[count] = py;
        ++count;
        ctx.host.Repaint();
    } else if (sn == geometry::kDimensionDeleteUpper || sn == geometry::kDimensionDeleteLower) {
        sn = geometry::kDimensionIdle;
        const int k = geometry::PickDimensionPoint(d, p.X, p.Y, 1.0, m);
        if (k < 0) return;
        const int n = count;
        // Later points shift down one slot and the freed last slot is zeroed, keeping the list
        // packed from index 0.
        for (int i = k; i + 1 < n; ++i) {
            xs[i] = xs[i + 1];
            ys[i] = ys[i + 1];
        }
        xs[n - 1] = ys[n - 1] = 0;
        count = n - 1;
        ctx.host.Repaint();
    }
}

}  // namespace kostra::pages
