#pragma once
// Improved-soil layers: the body under the wall, a rectangle from the reference point X over the
// improvement width B and down to Dh, filled from the top down by layers in block slots, the
// slot number giving the depth order. A layer is typed by its upper limits only; it ends on the
// upper limits of the next deeper layer, the deepest on Dh. A sloped layer (type 6) is a
// four-point polygon about (reference X, reference Y), a level one (type 7) a rectangle.
#include <array>
#include <optional>
#include <string>

#include "frontend/data/design_data.h"
#include "frontend/geometry/vertex_order.h"

namespace kostra::geometry {

// The improved body as the improved-body page's boxes 0 to 3 give it.
struct ImprovedBodyFrame {
    double ReferenceX = 0;  // the layers' OriginX
    double ReferenceY = 0;  // OriginY of a sloped layer
    double Width = 0;       // improvement width B
    double Bottom = 0;      // lower limit Dh of the body
};

// What the layer dialog takes from the designer.
struct ImprovedLayerEntry {
    std::string Name;
    double UpperSea = 0;  // upper limit on the sea side (m)
    double UpperHarbour = 0;
    double SaturatedUnitWeight = 0;  // kN/m3
    double WetUnitWeight = 0;
    double SubmergedUnitWeight = 0;
};

// Corner elevations of a layer (m): 0 upper sea side, 1 upper harbour side, 2 lower harbour
// side, 3 lower sea side.
using LayerCorners = std::array<double, 4>;

// A level or a sloped pair of limits on the sea and the harbour side.
struct LayerLimits {
    double Sea = 0;
    double Harbour = 0;
};

inline constexpr const char* kWidthNotSetMessage = "改良幅 Ｂ が設定されていません。";
inline constexpr const char* kInputErrorMessage = "入力に誤りがあります。";
inline constexpr const char* kUpperLimitMessage = "上限値に誤りがあります。";

inline bool IsBlockSlot(int slot) {
    return slot >= 0 && slot < design::kDesignBlockSlots;
}

bool IsImprovedLayer(const design::BlockRecord& b);

// The corner elevations of a stored layer: a sloped one's from OriginY + points 0 to 3, a level
// one's from its absolute corners 11, 12, 13 and 10.
LayerCorners ReadLayerCorners(const design::BlockRecord& b);

// Sloped when either limit differs by 0.0001 or more between the two sides.
bool IsSlopedLayer(const LayerCorners& c);

// Frees the slot's outline for a rebuild: type -1, the outline points emptied, the label point,
// the auxiliary point, the value after the origin and the flag after the point count zeroed.
// The name, the origin, the point count and the unit weights stay.
void ClearLayerSlot(design::BlockRecord& b);

// Type decision once the corners are stored: a sloped layer becomes type 6 as it is; a level one
// a type-7 rectangle of width B standing on corner 2, with its outline corners built.
void DecideLayerType(design::DesignData& d, int slot, const LayerCorners& c, double width);

// Stores the corners (X 0, B, B, 0) clockwise relative to the slot's OriginX and OriginY, then
// decides the type. The slot's origin and point count are set by the caller.
void StoreLayerCorners(design::DesignData& d, int slot, const LayerCorners& c, double width,
                       const NoticeSink& notice);

// Rebuilds every layer from the deepest up at the frame's reference point and width, each ending
// on the upper limits of the next deeper one, and recomputes their label points.
void RecutImprovedLayers(design::DesignData& d, const ImprovedBodyFrame& f,
                         const NoticeSink& notice);

// Upper limits of the layer above slot `slot` (the last layer in a lower-numbered slot); none
// without one, whose upper limits may then stand anywhere in the coordinate domain.
std::optional<LayerLimits> UpperLimitsAbove(const design::DesignData& d, int slot);

// Lower limits the layer in `slot` gets from the re-cut: the upper limits of the next deeper
// layer (the first layer in a higher-numbered slot), or Dh when there is none (`deepest`).
LayerLimits LowerLimitsBelow(const design::DesignData& d, int slot, const ImprovedBodyFrame& f,
                             bool& deepest);

// The value the input-error refusal of the layer dialog names, in the order it is checked:
// a unit weight not above 0, or an upper limit below its lower limit (`lower`, m).
struct LayerRefusal {
    enum Item { kNone = -1, kSaturated, kWet, kSubmerged, kUpperSea, kUpperHarbour };
    Item item = kNone;
    double lower = 0;
};
LayerRefusal RefusedLayerItem(const design::DesignData& d, int slot, const ImprovedLayerEntry& e,
                              const ImprovedBodyFrame& f);

// The layer dialog's checks before anything is stored: the width, the three unit weights, each
// lower limit not above its upper limit, each upper limit not above the layer above. Returns the
// message of the first failure, or an empty text.
std::string CheckImprovedLayer(const design::DesignData& d, int slot, const ImprovedLayerEntry& e,
                               const ImprovedBodyFrame& f);

// Stores a checked layer into `slot` (name, weights, origin, its upper limits down to Dh),
// resets its block order to the slot and re-cuts all layers.
void StoreImprovedLayer(design::DesignData& d, int slot, const ImprovedLayerEntry& e,
                        const ImprovedBodyFrame& f, const NoticeSink& notice);

}  // namespace kostra::geometry
