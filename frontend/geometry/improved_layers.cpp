/*
 * Keeps the improved soil layers of a design, the slots of sloped-layer or level-layer type,
 * stacked in one body frame: a higher slot number lies deeper, and each layer's bottom is the top
 * of the next deeper one, or the frame bottom for the deepest. A typed layer is checked by
 * CheckImprovedLayer, then StoreImprovedLayer writes it and RecutImprovedLayers rebuilds every
 * layer from the deepest slot up so the stack stays joined. Each layer is stored as a four-corner
 * polygon and then kept as a level rectangle unless its top or bottom slopes.
 */
#include "frontend/geometry/improved_layers.h"

#include <cmath>
#include <vector>

#include "common/block_points.h"
#include "common/field_domains.h"
#include "common/tolerances.h"
#include "frontend/geometry/block_outline.h"

namespace kostra::geometry {

using design::BlockRecord;
using design::DesignData;
using design::kUnsetPoint;

bool IsImprovedLayer(const BlockRecord& b) {
    return b.BlockType == kBlockSlopedLayer || b.BlockType == kBlockLevelLayer;
}

// Absolute elevations in the order sea-side top, harbour-side top, harbour-side bottom, sea-side
// bottom; a sloped layer adds the origin to its relative vertices, while a level layer reads the
// rectangle corners, which its build stored absolute.
LayerCorners ReadLayerCorners(const BlockRecord& b) {
    const auto& o = b.Outline;
    if (b.BlockType == kBlockSlopedLayer) {
        return {o.OriginY + o.OutlineY[0], o.OriginY + o.OutlineY[1], o.OriginY + o.OutlineY[2],
                o.OriginY + o.OutlineY[3]};
    }
    return {o.OutlineY[kCornerTopLeft], o.OutlineY[kCornerTopRight], o.OutlineY[kCornerBottomRight],
            o.OutlineY[kCornerBottomLeft]};
}

bool IsSlopedLayer(const LayerCorners& c) {
    // Each edge's two ends are compared, so tops 5.0 and 5.0 over bottoms -10 and -10 stay level.
    return std::fabs(c[0] - c[1]) >= kLevelTop || std::fabs(c[2] - c[3]) >= kLevelTop;
}

void ClearLayerSlot(BlockRecord& b) {
    auto& o = b.Outline;
    b.BlockType = kBlockEmpty;
    o.AuxValue = 0;
    o.LabelX = o.LabelY = 0;
    o.CentroidX = o.CentroidY = 0;
    o.PointFlag = 0;
    o.OutlineX.fill(kUnsetPoint);
    o.OutlineY.fill(kUnsetPoint);
}

// For c = {5, 5, -10, -10} and width 20, a level layer gets X[0] = 20, Y[0] = 15 and OriginY =
// -10, so the rectangle build puts its corners from the bottom up.
void DecideLayerType(DesignData& d, int slot, const LayerCorners& c, double width) {
    if (!IsBlockSlot(slot)) return;
    BlockRecord& b = d.Blocks[slot];
    if (IsSlopedLayer(c)) {
        b.BlockType = kBlockSlopedLayer;  // the stored polygon is the outline
        return;
    }
    auto& o = b.Outline;
    o.OutlineX[0] = width;
    o.OutlineY[0] = c[0] - c[2];
    o.OriginY = c[2];
    for (int k = 1; k <= 3; ++k) o.OutlineX[k] = o.OutlineY[k] = kUnsetPoint;
    o.PointCount = 2;
    b.BlockType = kBlockLevelLayer;
    BuildBlockOutline(d, slot);
}

void StoreLayerCorners(DesignData& d, int slot, const LayerCorners& c, double width,
                       const NoticeSink& notice) {
    if (!IsBlockSlot(slot)) return;
    BlockRecord& b = d.Blocks[slot];
    // Elevations are stored relative to the origin, where the drawing and the calculation
    // place them.
    const double oy = b.Outline.OriginY;
    const std::vector<PointXY> corners = {
        {0, c[0] - oy}, {width, c[1] - oy}, {width, c[2] - oy}, {0, c[3] - oy}};
    StoreVerticesClockwise(corners, b, notice);
    DecideLayerType(d, slot, c, width);
}

void RecutImprovedLayers(DesignData& d, const ImprovedBodyFrame& f, const NoticeSink& notice) {
    bool have_pair = false;
    LayerLimits pair;  // upper limits of the layer rebuilt last, the next deeper one
    // The deepest slot comes first so its top is known before the layer above takes that top as
    // its bottom; corners are read before ClearLayerSlot fills the arrays with the unset mark.
    for (int i = design::kDesignBlockSlots - 1; i >= 0; --i) {
        BlockRecord& b = d.Blocks[i];
        if (!IsImprovedLayer(b)) continue;
        LayerCorners c = ReadLayerCorners(b);
        ClearLayerSlot(b);
        b.Outline.OriginX = f.ReferenceX;
        b.Outline.OriginY = f.ReferenceY;
        b.Outline.PointCount = 4;
        if (have_pair) {
            c[3] = pair.Sea;
            c[2] = pair.Harbour;
        }
        have_pair = true;
        pair = {c[0], c[1]};
        StoreLayerCorners(d, i, c, f.Width, notice);
        SetBlockLabelPoint(d, i);
    }
}

std::optional<LayerLimits> UpperLimitsAbove(const DesignData& d, int slot) {
    std::optional<LayerLimits> above;
    // The last improved layer before the slot is the nearest one above it; none leaves the result
    // empty.
    for (int i = 0; i < slot && i < design::kDesignBlockSlots; ++i) {
        if (!IsImprovedLayer(d.Blocks[i])) continue;
        const LayerCorners c = ReadLayerCorners(d.Blocks[i]);
        above = LayerLimits{c[0], c[1]};
    }
    return above;
}

LayerLimits LowerLimitsBelow(const DesignData& d, int slot, const ImprovedBodyFrame& f,
                             bool& deepest) {
    for (int i = slot + 1; i < design::kDesignBlockSlots; ++i) {
        if (i < 0 || !IsImprovedLayer(d.Blocks[i])) continue;
        const LayerCorners c = ReadLayerCorners(d.Blocks[i]);
        deepest = false;
        return {c[0], c[1]};
    }
    deepest = true;
    return {f.Bottom, f.Bottom};
}

LayerRefusal RefusedLayerItem(const DesignData& d, int slot, const ImprovedLayerEntry& e,
                              const ImprovedBodyFrame& f) {
    // Refused where typed as a run would refuse them.
    const field_domains::Domain& weight = field_domains::unit_weight_in_use();
    if (!weight.sound(e.SaturatedUnitWeight)) return {LayerRefusal::kSaturated};
    if (!weight.sound(e.WetUnitWeight)) return {LayerRefusal::kWet};
    if (!weight.sound(e.SubmergedUnitWeight)) return {LayerRefusal::kSubmerged};
    bool deepest = false;
    const LayerLimits lower = LowerLimitsBelow(d, slot, f, deepest);
    // An upper limit lower than the top of the layer beneath is refused, reporting that top as the
    // value.
    if (lower.Sea > e.UpperSea) return {LayerRefusal::kUpperSea, lower.Sea};
    if (lower.Harbour > e.UpperHarbour) return {LayerRefusal::kUpperHarbour, lower.Harbour};
    return {};
}

std::string CheckImprovedLayer(const DesignData& d, int slot, const ImprovedLayerEntry& e,
                               const ImprovedBodyFrame& f) {
    if (f.Width <= 0) return kWidthNotSetMessage;
    if (RefusedLayerItem(d, slot, e, f).item != LayerRefusal::kNone) return kInputErrorMessage;
    const std::optional<LayerLimits> above = UpperLimitsAbove(d, slot);
    if (above && (e.UpperSea > above->Sea || e.UpperHarbour > above->Harbour))
        return kUpperLimitMessage;
    return {};
}

void StoreImprovedLayer(DesignData& d, int slot, const ImprovedLayerEntry& e,
                        const ImprovedBodyFrame& f, const NoticeSink& notice) {
    if (!IsBlockSlot(slot)) return;
    auto& o = d.Blocks[slot].Outline;
    o.PointCount = 4;
    o.Name = e.Name;
    o.SaturatedUnitWeight = e.SaturatedUnitWeight;
    o.WetUnitWeight = e.WetUnitWeight;
    o.SubmergedUnitWeight = e.SubmergedUnitWeight;
    o.OriginX = f.ReferenceX;
    o.OriginY = f.ReferenceY;
    // The frame bottom passed here is then replaced by RecutImprovedLayers with the top of the
    // next deeper layer, so only the deepest layer keeps it.
    StoreLayerCorners(d, slot, {e.UpperSea, e.UpperHarbour, f.Bottom, f.Bottom}, f.Width, notice);
    d.BlockOrder[slot] = static_cast<design::Int>(slot);
    RecutImprovedLayers(d, f, notice);
}

}  // namespace kostra::geometry
