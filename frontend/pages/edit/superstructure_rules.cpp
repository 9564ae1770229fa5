/*
 * Runs the superstructure page's check-point boxes and its wall-block mouse editor. The check
 * points are shown from load cases 0 and 1 of tide level 0, and stored back into all four cases,
 * then into every level. Mouse editing is a state machine kept in ctx.frame.ed_mode. Each click
 * first advances that state from the selected mode, then acts on the new state. The chosen block
 * is ctx.view.CurrentBlockIndex, and ctx.view.MarkerPoint holds the reference point that moves are
 * measured from.
 */
#include "frontend/pages/edit/superstructure_rules.h"

#include <cmath>

#include "common/tolerances.h"
#include "frontend/data/number_text.h"
#include "frontend/geometry/block_outline.h"
#include "frontend/geometry/improved_layers.h"
#include "frontend/geometry/picking.h"
#include "frontend/pages/edit/block_slots.h"

namespace kostra::pages {

using design::DesignData;
using design::leading_number;

namespace {

// The record of load case c holds the harbour-side point for cases 0 and 2.
int box_of_case(int c) {
    // Gives the X box; its Y box is the next one, e.g. case 3 reads boxes 2 and 3.
    return (c == 0 || c == 2) ? kHarbourCheckPointX : kSeaCheckPointX;
}

// The && keeps d.Blocks from being indexed with a slot IsBlockSlot rejects, such as a failed pick.
bool holds_wall_block(const DesignData& d, int slot) {
    return geometry::IsBlockSlot(slot) && (d.Blocks[slot].BlockType == kBlockPolygon ||
                                           d.Blocks[slot].BlockType == kBlockRectangle);
}

// Step 1 of a left click: the next state by the mode and the state before, with its prompt.
void advance_left(EditContext& ctx, int mode) {
    // Each (mode, state before) pair appears once in the table. A pair with no row leaves the
    // state and status text unchanged, e.g. kEditMoveBlock stays as it is, so every later left
    // click moves the block again. Mode 2 runs idle → choose (pick the block) → pick reference →
    // move.
    int& ed = ctx.frame.ed_mode;
    struct Row {
        int mode, before, after;
        const char* prompt;
    };
    static const Row rows[] = {
        {1, geometry::kEditChooseBlock, geometry::kEditOpenDialog, nullptr},
        {2, geometry::kEditChooseBlock, geometry::kEditPickReference,
         "移動先を指定してください。(右ボタンで終了)"},
        {2, geometry::kEditPickReference, geometry::kEditMoveBlock, nullptr},
        {3, geometry::kEditChooseBlock, geometry::kEditPickReference,
         "複写先を指定してください。(右ボタンで終了)"},
        {3, geometry::kEditPickReference, geometry::kEditCopyBlock, nullptr},
        {4, geometry::kEditChooseBlock, geometry::kEditDeleteBlock, nullptr},
        {5, geometry::kEditChooseBlock, geometry::kEditMoveLabel, nullptr},
        {1, geometry::kEditIdle, geometry::kEditChooseBlock, "左ボタンで編集／右ボタンで終了"},
        {2, geometry::kEditIdle, geometry::kEditChooseBlock,
         "移動する壁体ブロックの基準点を選択してください。(右ボタンで終了)"},
        {3, geometry::kEditIdle, geometry::kEditCopyChoose,
         "複写する壁体ブロックの基準点を選択してください。(右ボタンで終了)"},
        {4, geometry::kEditIdle, geometry::kEditChooseBlock, "左ボタンで削除／右ボタンで終了"},
        {5, geometry::kEditIdle, geometry::kEditChooseBlock,
         "壁体ブロックNoの移動位置を設定してください。(右ボタンで終了)"},
    };
    for (const Row& r : rows) {
        if (r.mode != mode || r.before != ed) continue;
        ed = r.after;
        if (r.prompt) ctx.host.SetStatusText(r.prompt);
        return;
    }
}

// A coordinate shifted back to zero can keep a floating-point remainder, so anything below
// kSameValue is stored as exactly 0.
void zero_small(double& v) {
    if (std::fabs(v) < kSameValue) v = 0;
}

// The chosen block's reference vertex goes to the clicked point, or to a vertex of any block
// within 45 twips of it.
void move_block(EditContext& ctx, geometry::PointXY p) {
    DesignData& d = ctx.d;
    const int slot = ctx.view.CurrentBlockIndex;
    double px = p.X, py = p.Y;
    // 45 twips become drawing units by dividing by ViewScale; px and py stay at the click unless
    // the pick replaces them with a vertex.
    geometry::PickBlockVertex(d, p.X, p.Y, 45.0 / ctx.view.ViewScale, px, py, -1);
    auto& o = d.Blocks[slot].Outline;
    // The shift is measured from the reference point. E.g. marker (2, 3) and snapped point (5, 3)
    // give dx 3, dy 0, and origin, centroid and label all move by that.
    const double dx = px - ctx.view.MarkerPoint.X, dy = py - ctx.view.MarkerPoint.Y;
    for (double* v : {&o.OriginX, &o.CentroidX, &o.LabelX}) {
        *v += dx;
        zero_small(*v);
    }
    for (double* v : {&o.OriginY, &o.CentroidY, &o.LabelY}) {
        *v += dy;
        zero_small(*v);
    }
    // The marker follows the block, so the next move is measured from where this one ended.
    ctx.view.MarkerPoint = {px, py};
    geometry::BuildBlockOutline(d, slot);
    ctx.host.Repaint();
}

// The chosen block copied into the first free slot, which becomes the chosen block.
bool copy_block(EditContext& ctx) {
    DesignData& d = ctx.d;
    const int n = FirstFreeBlockSlot(d);
    if (n < 0) {
        ctx.host.ShowMessage(BlockLimitMessage());
        // A full table ends the copy: the state returns to idle and the caller skips the move.
        ctx.frame.ed_mode = geometry::kEditIdle;
        return false;
    }
    d.Blocks[n] = d.Blocks[ctx.view.CurrentBlockIndex];
    ctx.view.CurrentBlockIndex = n;
    // In the move state the caller's move_block places the copy at this click, and later clicks
    // keep moving the copy, not the original.
    ctx.frame.ed_mode = geometry::kEditMoveBlock;
    geometry::BuildBlockOutline(d, n);
    d.BlockOrder[n] = static_cast<design::Int>(n);
    geometry::SetBlockLabelPoint(d, n);
    return true;
}

}  // namespace

CheckPointTexts FillSuperstructurePage(const DesignData& d) {
    namespace Body = design::BodyReactionSlot;
    // Cases 2 and 3 are not read: the store gives them the same points as cases 0 and 1.
    const auto& h = d.BodyReactions[0][0];
    const auto& s = d.BodyReactions[0][1];
    CheckPointTexts t;
    double v[4];
    v[kHarbourCheckPointX] = h[Body::CheckPointX];
    v[kHarbourCheckPointY] = h[Body::CheckPointY];
    v[kSeaCheckPointX] = s[Body::CheckPointX];
    v[kSeaCheckPointY] = s[Body::CheckPointY];
    for (int k = 0; k < 4; ++k) t[k] = design::entered_number(v[k], kCheckPointFormat);
    return t;
}

void StoreCheckPointsOfFirstLevel(DesignData& d, const CheckPointTexts& texts) {
    for (int c = 0; c < 4; ++c) {
        // Y follows X in the texts.
        auto& r = d.BodyReactions[0][c];
        r[design::BodyReactionSlot::CheckPointX] = leading_number(texts[box_of_case(c)]);
        // E.g. case 2 takes X from texts[0] and Y from texts[1].
        r[design::BodyReactionSlot::CheckPointY] = leading_number(texts[box_of_case(c) + 1]);
    }
}

int CheckPointShownCase(int c) {
    // Agrees with the cases FillSuperstructurePage reads, 0 for the harbour boxes and 1 for the
    // sea boxes.
    return box_of_case(c) == kHarbourCheckPointX ? 0 : 1;
}

void StoreSuperstructurePage(DesignData& d, const CheckPointTexts& texts) {
    // Level 0 must be written first: the loop below copies slots 0 and 1 of each case from level 0
    // to levels 1 to 3.
    StoreCheckPointsOfFirstLevel(d, texts);
    for (int t = 1; t < 4; ++t)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 2; ++k) d.BodyReactions[t][c][k] = d.BodyReactions[0][c][k];
}

void AddWallBlock(EditContext& ctx, int index) {
    const int slot = FirstFreeBlockSlot(ctx.d);
    if (slot < 0) {
        ctx.host.ShowMessage(BlockLimitMessage());
        return;
    }
    // The slot is chosen before the dialog opens; index 0 opens dialog type 0 and any other index
    // type 1.
    ctx.view.CurrentBlockIndex = slot;
    ctx.host.ShowBlockDialog(index == 0 ? 0 : 1);
    ctx.host.FitViewToBlocks();
    ctx.host.Repaint();
}

void SuperstructureModeChanged(EditContext& ctx) {
    // With no edit under way nothing is reset or repainted.
    if (ctx.frame.ed_mode == geometry::kEditIdle) return;
    ctx.frame.ed_mode = geometry::kEditIdle;
    ctx.host.Repaint();
}

std::string SuperstructureModeHint(int index) {
    static const char* const hints[] = {
        "登録するブロックタイプを指定して詳細設定ボタンを押してください。",
        "編集する壁体ブロックを選択してください。",
        "移動する壁体ブロックを選択してください。",
        "複写する壁体ブロックを選択してください。",
        "削除する壁体ブロックを選択してください。",
        "No位置を移動する壁体ブロックを選択してください。"};
    // An index outside 0 to 5 gives an empty hint.
    return index >= 0 && index < 6 ? hints[index] : std::string{};
}

void EditWallBlocksByMouse(EditContext& ctx, int Button, double X, double Y) {
    int& ed = ctx.frame.ed_mode;
    const int mode = ctx.host.SelectedMode();
    if (Button == kLeftButton) {
        // Any other button leaves the state unchanged, and the click is still handled by that
        // state below.
        advance_left(ctx, mode);
    } else if (Button == kRightButton) {
        ed = geometry::kEditIdle;
        ctx.host.Repaint();
        if (mode >= 0 && mode <= 5) ctx.host.SetStatusText(SuperstructureModeHint(mode));
    }
    const geometry::PointXY p = ClickPoint(ctx.view, X, Y);
    DesignData& d = ctx.d;
    int& current = ctx.view.CurrentBlockIndex;
    // The free-slot test comes before the pick, so a full table stops a copy before any block is
    // chosen. The state then falls into the choose step within this same click.
    if (ed == geometry::kEditCopyChoose) {
        ed = geometry::kEditChooseBlock;
        if (FirstFreeBlockSlot(d) < 0) {
            ctx.host.ShowMessage(BlockLimitMessage());
            ed = geometry::kEditIdle;
            return;
        }
    }
    if (ed == geometry::kEditChooseBlock) {
        current = geometry::PickBlockLabel(d, p.X, p.Y, 9999.9);
        if (!holds_wall_block(d, current)) {
            ed = geometry::kEditIdle;  // a layer, another kind of block, or nothing found
            return;
        }
        ctx.host.Repaint();
        return;
    }
    // Every action below indexes d.Blocks[current], so a slot that does not hold a wall block ends
    // the edit instead.
    if (ed < geometry::kEditOpenDialog || ed > geometry::kEditMoveLabel) return;
    if (!holds_wall_block(d, current)) {
        ed = geometry::kEditIdle;
        return;
    }
    switch (ed) {
        case geometry::kEditOpenDialog:
            // The block type is 0 or 1 here, the same dialog choice AddWallBlock makes.
            ctx.host.ShowBlockDialog(d.Blocks[current].BlockType);
            ed = geometry::kEditIdle;
            ctx.host.Repaint();
            break;
        case geometry::kEditPickReference:
            // The picked vertex becomes MarkerPoint, the point move_block measures its shift from.
            // The state stays until the next left click advances it.
            geometry::PickBlockVertex(d, p.X, p.Y, 9999.9, ctx.view.MarkerPoint.X,
                                      ctx.view.MarkerPoint.Y, current);
            ctx.host.Repaint();
            break;
        case geometry::kEditCopyBlock:
            // Copy and move happen on one click, so the copy lands at the clicked point.
            if (copy_block(ctx)) move_block(ctx, p);
            break;
        case geometry::kEditMoveBlock:
            move_block(ctx, p);
            break;
        case geometry::kEditDeleteBlock:
            EmptyBlockSlot(d, current);
            ed = geometry::kEditIdle;
            // As after an addition: the view and its crest label follow the blocks left.
            ctx.host.FitViewToBlocks();
            ctx.host.Repaint();
            break;
        case geometry::kEditMoveLabel:
            d.Blocks[current].Outline.LabelX = p.X;
            d.Blocks[current].Outline.LabelY = p.Y;
            // Back to choosing, so the next left click advances to kEditMoveLabel again and places
            // the same block's label once more.
            ed = geometry::kEditChooseBlock;
            ctx.host.Repaint();
            break;
        default:
            break;
    }
}

}  // namespace kostra::pages
