#pragma once
// The improved-body page without Qt: the fill texts and the store of its nine boxes with the two
// derived values, the registration of a new layer, the re-fit of the layers to a changed body
// dimension, the two record steps the re-fit and the layer editor share, and the layer editor.
#include <array>
#include <string>
#include <vector>

#include "frontend/data/design_data.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/pages/edit/page_host.h"

namespace kostra::pages {

inline constexpr const char* kBodyNumberFormat = "###0.000";
inline constexpr const char* kBottomNotSetMessage = "改良下限標高 Ｄｈ が設定されていません。";
inline constexpr const char* kAboveBodyTopMessage = "改良体上限を超えます。";

// The nine boxes in fill order: placement X, placement Y, B, Dh, then Ls, Ds, Ll, Bl1, Bl2.
using ImprovedBodyTexts = std::array<std::string, 9>;

// Boxes of the body tab (txt_gm6), also their places in ImprovedBodyTexts.
inline constexpr int kPlacementXBox = 0;  // PlacementRef, the layers' reference X
inline constexpr int kPlacementYBox = 1;  // BodyDim2, hidden: it only carries its value
inline constexpr int kBodyWidthBox = 2;   // B
inline constexpr int kBodyBottomBox = 3;  // Dh
inline constexpr int kBodyTabTexts = 4;   // the wall tab's boxes (txt_gm7) follow in the texts

ImprovedBodyTexts FillImprovedBodyPage(const design::DesignData& d);

// Stores the nine boxes as read by the leading-number rule, then the derived values.
void StoreImprovedBodyPage(design::DesignData& d, const ImprovedBodyTexts& texts);

// Bs = B - (Bl1 + Bl2), under a type other than the wall type 0 where that is negative; Dl =
// the span of the layer levels less Ds (0 without a layer). A figure held within what a reader
// of the pair accepts of its sources stays as held (as the file or the last derivation gave it),
// so that a design stored with nothing changed keeps every digit of its files.
void DeriveImprovedBodyValues(design::DesignData& d);

// The wall type's derived figures against their sources, as a reader of the calculation pair
// checks them: for each figure off by more than the reader accepts, its line in the condition
// file and the reader's words. Empty for another type and for a sound design.
struct DerivedFigureFault {
    int line = 0;
    std::string message;
};
std::vector<DerivedFigureFault> DerivedFigureFaults(const design::DesignData& d);

// The wall-type dimensions tab is offered under the wall type of improvement only.
bool WallTabAvailable(const design::DesignData& d);

// The body as the page's boxes give it now.
geometry::ImprovedBodyFrame BodyFrameFromBoxes(const PageHost& host);

// Writes the layer in `slot` from its corner levels (0 sea top, 1 harbour top, 2 harbour bottom,
// 3 sea bottom) at the frame's placement and width: a sloped layer as four points relative to
// the placement point (type 6), a level one as a rectangle standing on its bottom (type 7). The
// name and the unit weights stay; the label point is recomputed.
void RebuildLayerRecord(design::DesignData& d, int slot, const geometry::LayerCorners& c,
                        const geometry::ImprovedBodyFrame& f);

// "登録": a new layer in the first free slot through the layer dialog, after the checks of the
// width and the bottom level. The mode buttons are cleared and the layer editor goes idle.
void RegisterImprovedLayer(EditContext& ctx);

// A body box (txt_gm6(0 .. 4)) loses the focus: its text is re-formatted and, when the value
// differs from the one it held when it got the focus, the layers follow the changed dimension.
void ImprovedBodyBoxLeft(EditContext& ctx, int index);

// Hint of the mode button `index` (1 to 3); empty for the hidden button 0.
std::string ImprovedLayerModeHint(int index);

// Mouse editing of the layers: mode 1 edit, 2 delete (the chosen layer and every layer below
// it), 3 place the layer's letter.
void EditImprovedLayersByMouse(EditContext& ctx, int Button, double X, double Y);

}  // namespace kostra::pages
