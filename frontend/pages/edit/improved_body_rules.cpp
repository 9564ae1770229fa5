#include "frontend/pages/edit/improved_body_rules.h"

#include <charconv>

#include "common/design_rules.h"
#include "common/field_domains.h"
#include "common/improved_span.h"
#include "common/pair_layout.h"
#include "frontend/data/number_text.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/picking.h"
#include "frontend/pages/edit/block_slots.h"

namespace kostra::pages {

using design::DesignData;
using design::entered_number;
using design::kDesignBlockSlots;
using design::leading_number;
using geometry::ImprovedBodyFrame;
using geometry::IsImprovedLayer;
using geometry::LayerCorners;
using geometry::ReadLayerCorners;

namespace {

// The fields of the nine boxes in fill order.
template <class Design>
auto body_fields(Design& d) {
    return std::array{&d.PlacementRef, &d.BodyDim2,   &d.BodyWidth,   &d.BodyBottom, &d.ShortWallLs,
                      &d.ShortWallDs,  &d.LongWallLl, &d.LongWallBl1, &d.LongWallBl2};
}

// A corner level as its shortest 15-digit decimal text gives it back, so that a level typed to
// three decimals compares equal to the same level typed again.
double round15(double v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    double out = v;
    std::from_chars(buf, r.ptr, out);
    return out;
}

LayerCorners rounded_corners(const design::BlockRecord& b) {
    LayerCorners c = ReadLayerCorners(b);
    for (double& v : c) v = round15(v);
    return c;
}

int first_layer_slot(const DesignData& d) {
    for (int i = 0; i < kDesignBlockSlots; ++i)
        if (IsImprovedLayer(d.Blocks[i])) return i;
    return -1;
}

int last_layer_slot(const DesignData& d) {
    for (int i = kDesignBlockSlots - 1; i >= 0; --i)
        if (IsImprovedLayer(d.Blocks[i])) return i;
    return -1;
}

double box_number(const PageHost& host, int index) {
    return leading_number(host.BodyBoxText(index));
}

// Gives the lowest layer both bottom corners at Dh, its top as it is.
void extend_lowest_layer(DesignData& d, const ImprovedBodyFrame& f) {
    const int slot = last_layer_slot(d);
    if (slot < 0) return;
    const LayerCorners c = rounded_corners(d.Blocks[slot]);
    RebuildLayerRecord(d, slot, {c[0], c[1], f.Bottom, f.Bottom}, f);
}

// One side's pass from the lowest layer up: layers whose top on that side lies at or below Dh
// go, the first one reaching above Dh gets its bottom corner on that side at Dh.
void refit_side(DesignData& d, const ImprovedBodyFrame& f, bool sea) {
    const double dh = f.Bottom;
    for (int i = kDesignBlockSlots - 1; i >= 0; --i) {
        if (!IsImprovedLayer(d.Blocks[i])) continue;
        LayerCorners c = rounded_corners(d.Blocks[i]);
        const double top = sea ? c[0] : c[1];
        if (dh < top) {
            c[sea ? 3 : 2] = dh;
            RebuildLayerRecord(d, i, c, f);
            return;
        }
        EmptyBlockSlot(d, i);
    }
}

void refit_bottom(EditContext& ctx) {
    DesignData& d = ctx.d;
    const int top_slot = first_layer_slot(d);
    if (top_slot < 0) return;
    const LayerCorners top = rounded_corners(d.Blocks[top_slot]);
    ImprovedBodyFrame f = BodyFrameFromBoxes(ctx.host);
    // Both top corners bound the body: a bottom between them would empty the top layer on one
    // side and with it the whole body.
    if (f.Bottom >= top[0] || f.Bottom >= top[1]) {
        ctx.host.ShowMessage(kAboveBodyTopMessage);
        // The bottom the layers were last fitted to.
        ctx.host.SetBodyBoxText(
            kBodyBottomBox, entered_number(ctx.frame.body_box_value_on_focus, kBodyNumberFormat));
        return;
    }
    refit_side(d, f, true);
    f = BodyFrameFromBoxes(ctx.host);
    refit_side(d, f, false);
    // When a layer boundary slopes across Dh the two passes can end on different layers.
    extend_lowest_layer(d, f);
    ctx.host.ShowWholeView();
}

void move_layers(EditContext& ctx) {
    DesignData& d = ctx.d;
    const double x = box_number(ctx.host, 0), y = box_number(ctx.host, 1);
    for (int i = 0; i < kDesignBlockSlots; ++i) {
        auto& b = d.Blocks[i];
        if (b.BlockType == kBlockSlopedLayer) {
            b.Outline.OriginX = x;
            b.Outline.OriginY = y;
        } else if (b.BlockType == kBlockLevelLayer) {
            b.Outline.OriginX = x;  // its OriginY is its bottom level
            geometry::BuildBlockOutline(d, i);
        } else {
            continue;
        }
        geometry::SetBlockLabelPoint(d, i);
    }
}

void stretch_layers(EditContext& ctx) {
    DesignData& d = ctx.d;
    const double width = box_number(ctx.host, 2);
    for (int i = 0; i < kDesignBlockSlots; ++i) {
        auto& o = d.Blocks[i].Outline;
        if (d.Blocks[i].BlockType == kBlockSlopedLayer) {
            o.OutlineX[1] = o.OutlineX[2] = width;
        } else if (d.Blocks[i].BlockType == kBlockLevelLayer) {
            o.OutlineX[0] = width;
            geometry::BuildBlockOutline(d, i);
        } else {
            continue;
        }
        geometry::SetBlockLabelPoint(d, i);
    }
}

bool holds_layer(const DesignData& d, int slot) {
    return geometry::IsBlockSlot(slot) && IsImprovedLayer(d.Blocks[slot]);
}

// The chosen layer and every layer below it go; the lowest remaining one reaches down to Dh.
void delete_layers_from(EditContext& ctx, int slot) {
    DesignData& d = ctx.d;
    for (int i = slot; i < kDesignBlockSlots; ++i)
        if (IsImprovedLayer(d.Blocks[i])) EmptyBlockSlot(d, i);
    extend_lowest_layer(d, BodyFrameFromBoxes(ctx.host));
    // As after an addition: the view and its bottom label follow the blocks left.
    ctx.host.FitViewToBlocks();
    ctx.host.Repaint();
}

}  // namespace

ImprovedBodyTexts FillImprovedBodyPage(const DesignData& d) {
    ImprovedBodyTexts t;
    const auto fields = body_fields(d);
    for (std::size_t k = 0; k < t.size(); ++k) t[k] = entered_number(*fields[k], kBodyNumberFormat);
    return t;
}

void StoreImprovedBodyPage(DesignData& d, const ImprovedBodyTexts& texts) {
    auto fields = body_fields(d);
    for (std::size_t k = 0; k < texts.size(); ++k) *fields[k] = leading_number(texts[k]);
    DeriveImprovedBodyValues(d);
}

namespace {

LayerSpan layer_span_of(const DesignData& d) {
    return improved_layer_span(
        d.Blocks, [](const design::BlockRecord& b) -> const auto& { return b.Outline; });
}

}  // namespace

void DeriveImprovedBodyValues(DesignData& d) {
    if (!field_domains::derived_bs_holds(d.BodyBs, d.BodyWidth, d.LongWallBl1, d.LongWallBl2))
        d.BodyBs = d.BodyWidth - (d.LongWallBl1 + d.LongWallBl2);
    // Only the wall type has short walls between its long ones; under another type the width
    // is kept a size (a wall width left over from a wall-type design, or a negative B refused
    // by its own box, would otherwise be refused as a wall the design does not have).
    if (d.ImprovementType != kImprovementWall && !(d.BodyBs >= 0)) d.BodyBs = 0;
    const LayerSpan span = layer_span_of(d);
    // Without a layer there is no height to take Ds from.
    if (!span.any) {
        d.LongWallDl = 0;
    } else if (!field_domains::derived_dl_holds(d.LongWallDl, span.height(), d.ShortWallDs)) {
        d.LongWallDl = span.height() - d.ShortWallDs;
    }
}

std::vector<DerivedFigureFault> DerivedFigureFaults(const DesignData& d) {
    std::vector<DerivedFigureFault> out;
    if (d.ImprovementType != kImprovementWall) return out;
    if (!field_domains::derived_bs_holds(d.BodyBs, d.BodyWidth, d.LongWallBl1, d.LongWallBl2)) {
        out.push_back({pair_layout::kBodyDimensionFirstLine + 6,
                       design_rules::derived_bs_message(d.BodyBs, d.BodyWidth, d.LongWallBl1,
                                                        d.LongWallBl2)});
    }
    const LayerSpan span = layer_span_of(d);
    if (span.any && !field_domains::derived_dl_holds(d.LongWallDl, span.height(), d.ShortWallDs)) {
        out.push_back(
            {pair_layout::kBodyDimensionFirstLine + 7,
             design_rules::derived_dl_message(d.LongWallDl, span.height(), d.ShortWallDs)});
    }
    return out;
}

bool WallTabAvailable(const DesignData& d) {
    return d.ImprovementType == kImprovementWall;
}

ImprovedBodyFrame BodyFrameFromBoxes(const PageHost& host) {
    return {box_number(host, kPlacementXBox), box_number(host, kPlacementYBox),
            box_number(host, kBodyWidthBox), box_number(host, kBodyBottomBox)};
}

void RebuildLayerRecord(DesignData& d, int slot, const LayerCorners& c,
                        const ImprovedBodyFrame& f) {
    if (!geometry::IsBlockSlot(slot)) return;
    auto& b = d.Blocks[slot];
    auto& o = b.Outline;
    geometry::ClearLayerSlot(b);
    o.PointCount = 4;
    o.OriginX = f.ReferenceX;
    o.OriginY = f.ReferenceY;
    // Points relative to the placement point, as the drawing and the calculation place them.
    const double xs[4] = {0, f.Width, f.Width, 0};
    for (int j = 0; j < 4; ++j) {
        o.OutlineX[j] = xs[j];
        o.OutlineY[j] = c[j] - o.OriginY;
    }
    geometry::DecideLayerType(d, slot, c, f.Width);
    geometry::SetBlockLabelPoint(d, slot);
}

void RegisterImprovedLayer(EditContext& ctx) {
    ctx.host.ClearModeButtons();
    const int slot = FirstFreeBlockSlot(ctx.d);
    if (slot < 0) {
        ctx.host.ShowMessage(BlockLimitMessage());
        return;
    }
    if (box_number(ctx.host, 2) <= 0) {
        ctx.host.ShowMessage(geometry::kWidthNotSetMessage);
        return;
    }
    if (box_number(ctx.host, 3) == 0) {
        ctx.host.ShowMessage(kBottomNotSetMessage);
        return;
    }
    ctx.view.CurrentBlockIndex = slot;
    ctx.frame.ed_mode =
        geometry::kEditIdle;  // a layer chosen before must not stay the delete's target
    ctx.host.ShowLayerDialog();
    ctx.host.FitViewToBlocks();
    ctx.host.Repaint();
}

void ImprovedBodyBoxLeft(EditContext& ctx, int index) {
    const std::string text =
        entered_number(leading_number(ctx.host.BodyBoxText(index)), kBodyNumberFormat);
    ctx.host.SetBodyBoxText(index, text);
    if (leading_number(text) == ctx.frame.body_box_value_on_focus) return;
    switch (index) {
        case kPlacementXBox:
        case kPlacementYBox:
            move_layers(ctx);
            break;
        case kBodyWidthBox:
            stretch_layers(ctx);
            break;
        case kBodyBottomBox:
            refit_bottom(ctx);
            return;
        default:
            break;
    }
    ctx.host.ShowWholeView();
}

std::string ImprovedLayerModeHint(int index) {
    switch (index) {
        case 1:
            return "編集する壁体ブロックを選択してください。";
        case 2:
            return "削除する壁体ブロックを選択してください。";
        case 3:
            return "No位置を移動する壁体ブロックを選択してください。";
        default:
            return {};
    }
}

void EditImprovedLayersByMouse(EditContext& ctx, int Button, double X, double Y) {
    int& ed_mode = ctx.frame.ed_mode;
    const int mode = ctx.host.SelectedMode();
    if (Button == kLeftButton && mode >= 1 && mode <= 3) {
        if (ed_mode == geometry::kEditChooseBlock) {
            ed_mode = mode == 1   ? geometry::kEditOpenDialog
                      : mode == 2 ? geometry::kEditDeleteBlock
                                  : geometry::kEditMoveLabel;
        } else if (ed_mode == geometry::kEditIdle) {
            ed_mode = geometry::kEditChooseBlock;
            static const char* const prompts[] = {
                "左ボタンで編集／右ボタンで終了", "左ボタンで削除／右ボタンで終了",
                "壁体ブロックNoの移動位置を設定してください。(右ボタンで終了)"};
            ctx.host.SetStatusText(prompts[mode - 1]);
        }
    } else if (Button == kRightButton) {
        ed_mode = geometry::kEditIdle;
        ctx.host.Repaint();
        if (mode >= 1 && mode <= 3) ctx.host.SetStatusText(ImprovedLayerModeHint(mode));
    }
    const geometry::PointXY p = ClickPoint(ctx.view, X, Y);
    int& current = ctx.view.CurrentBlockIndex;
    if (ed_mode == geometry::kEditChooseBlock) {
        current = geometry::PickBlockLabel(ctx.d, p.X, p.Y, 9999.9);
        if (!holds_layer(ctx.d, current)) {
            ed_mode = geometry::kEditIdle;  // a wall block, or nothing found
            return;
        }
        ctx.host.Repaint();
        return;
    }
    if (ed_mode != geometry::kEditOpenDialog && ed_mode != geometry::kEditDeleteBlock &&
        ed_mode != geometry::kEditMoveLabel)
        return;
    if (!holds_layer(ctx.d, current)) {
        ed_mode = geometry::kEditIdle;
        return;
    }
    if (ed_mode == geometry::kEditOpenDialog) {
        ctx.host.ShowLayerDialog();
        ed_mode = geometry::kEditIdle;
        ctx.host.Repaint();
    } else if (ed_mode == geometry::kEditDeleteBlock) {
        ed_mode = geometry::kEditIdle;
        delete_layers_from(ctx, current);
    } else {
        ctx.d.Blocks[current].Outline.LabelX = p.X;
        ctx.d.Blocks[current].Outline.LabelY = p.Y;
        ed_mode = geometry::kEditChooseBlock;
        ctx.host.Repaint();
    }
}

}  // namespace kostra::pages
