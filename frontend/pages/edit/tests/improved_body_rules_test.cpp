// The improved-body page without Qt: its store and derived values, the registration checks, the
// re-fit of the layers to a changed body and the layer mouse editor. Layers are given by their
// corner levels: sea top, harbour top, harbour bottom, sea bottom.
#include "frontend/pages/edit/improved_body_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "edit_fixture.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using geometry::LayerCorners;
using geometry::ReadLayerCorners;
using testing::EditFixture;

struct SlotLayer {
    int slot;
    LayerCorners c;
};

// After every change: no layer ends above its top, and the lowest one ends at Dh on both sides.
void expect_sound_stack(const DesignData& d, double dh, const char* name) {
    int lowest = -1;
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        if (!geometry::IsImprovedLayer(d.Blocks[i])) continue;
        const LayerCorners c = ReadLayerCorners(d.Blocks[i]);
        EXPECT_GE(c[0], c[3]) << name << " slot " << i;
        EXPECT_GE(c[1], c[2]) << name << " slot " << i;
        lowest = i;
    }
    ASSERT_GE(lowest, 0) << name;
    const LayerCorners c = ReadLayerCorners(d.Blocks[lowest]);
    EXPECT_NEAR(c[2], dh, 1e-9) << name;
    EXPECT_NEAR(c[3], dh, 1e-9) << name;
}

void expect_layers(const DesignData& d, const std::vector<SlotLayer>& want, const char* name) {
    std::vector<int> seen;
    for (const SlotLayer& w : want) {
        const auto& b = d.Blocks[w.slot];
        ASSERT_TRUE(geometry::IsImprovedLayer(b)) << name << " slot " << w.slot;
        const LayerCorners c = ReadLayerCorners(b);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], w.c[k], 1e-9) << name << " corner " << k;
        EXPECT_EQ(b.BlockType, geometry::IsSlopedLayer(w.c) ? 6 : 7) << name << " slot " << w.slot;
        EXPECT_EQ(b.Outline.Name, "L" + std::to_string(w.slot)) << name;  // name kept
        EXPECT_EQ(b.Outline.SaturatedUnitWeight, 18) << name;
        seen.push_back(w.slot);
    }
    for (int i = 0; i < design::kDesignBlockSlots; ++i) {
        if (std::find(seen.begin(), seen.end(), i) != seen.end()) continue;
        EXPECT_FALSE(geometry::IsImprovedLayer(d.Blocks[i])) << name << " slot " << i;
    }
}

const std::vector<SlotLayer> kStack = {
    {2, {-10, -10, -15, -15}}, {3, {-15, -15, -20, -20}}, {4, {-20, -20, -25, -25}}};

struct BottomCase {
    const char* name;
    std::vector<SlotLayer> layers;
    double fitted;      // the box's value when it got the focus
    const char* typed;  // into the bottom box
    std::vector<SlotLayer> after;
    const char* box;  // the box's text afterwards
    bool refused;     // message, box back at the fitted bottom
    bool redrawn;
};

TEST(ImprovedBodyRefit, BottomLevelClipsExtendsOrRemovesTheLowestLayers) {
    const BottomCase cases[] = {
        {"raised to -18",
         kStack,
         -25,
         "-18",
         {{2, {-10, -10, -15, -15}}, {3, {-15, -15, -18, -18}}},
         "-18.000",
         false,
         true},
        {"raised to exactly -20",
         kStack,
         -25,
         "-20",
         {{2, {-10, -10, -15, -15}}, {3, {-15, -15, -20, -20}}},
         "-20.000",
         false,
         true},
        {"lowered to -30",
         kStack,
         -25,
         "-30",
         {{2, {-10, -10, -15, -15}}, {3, {-15, -15, -20, -20}}, {4, {-20, -20, -30, -30}}},
         "-30.000",
         false,
         true},
        {"at the top", kStack, -25, "-10", kStack, "-25.000", true, false},
        {"retyped", kStack, -25, "-25", kStack, "-25.000", false, false},
        // Less than the box shows is a change all the same: held as typed.
        {"lowered by less than the box shows",
         kStack,
         -25,
         "-25.0004",
         {{2, {-10, -10, -15, -15}},
          {3, {-15, -15, -20, -20}},
          {4, {-20, -20, -25.0004, -25.0004}}},
         "-25.0004",
         false,
         true},
        // Sloped bottom lifted on the sea side, lowered on the harbour side: level at -24.
        {"sloped lowest layer",
         {{0, {-10, -10, -23, -25}}},
         -25,
         "-24",
         {{0, {-10, -10, -24, -24}}},
         "-24.000",
         false,
         true},
        // Between the two tops of a sloping top layer: refused, not the whole body emptied.
        {"between the tops",
         {{0, {-8, -10, -20, -20}}},
         -20,
         "-9",
         {{0, {-8, -10, -20, -20}}},
         "-20.000",
         true,
         false},
        // A boundary sloping across the new bottom: the harbour pass ends on A, the sea pass on
        // B; A ends level from -5 to -15.
        {"boundary across",
         {{0, {-5, -5, -20, -12}}, {1, {-12, -20, -25, -25}}},
         -25,
         "-15",
         {{0, {-5, -5, -15, -15}}},
         "-15.000",
         false,
         true},
        // Two changes since the last store (-25): refused back to -30, the fitted bottom.
        {"refused after a change",
         {{2, {-10, -10, -30, -30}}},
         -30,
         "-10",
         {{2, {-10, -10, -30, -30}}},
         "-30.000",
         true,
         false},
    };
    for (const BottomCase& c : cases) {
        EditFixture f;
        f.d->BodyBottom = -25;  // the last store
        for (const SlotLayer& l : c.layers) f.layer(l.slot, l.c);
        f.set_body_boxes(0, 0, 20, c.fitted);
        f.frame.body_box_value_on_focus = c.fitted;
        f.host.boxes[3] = c.typed;
        ImprovedBodyBoxLeft(f.ctx, 3);
        EXPECT_EQ(f.host.boxes[3], c.box) << c.name;
        EXPECT_EQ(f.host.messages.size(), c.refused ? 1u : 0u) << c.name;
        if (c.refused && !f.host.messages.empty()) {
            EXPECT_EQ(f.host.messages[0], "改良体上限を超えます。");
        }
        EXPECT_EQ(f.host.repaints, c.redrawn ? 1 : 0) << c.name;
        expect_layers(*f.d, c.after, c.name);
        expect_sound_stack(*f.d, design::leading_number(c.box), c.name);
        EXPECT_EQ(f.d->BodyBottom, -25) << c.name;  // the page is not stored
    }
}

TEST(ImprovedBodyRefit, WidthAndPlacementMoveEveryLayer) {
    EditFixture f;
    f.layer(0, {-8, -10, -15, -15});
    f.layer(1, {-15, -15, -25, -25});
    f.rectangle(2, 40, 0, 4, 4);
    f.set_body_boxes(0, 0, 20, -25);
    f.frame.body_box_value_on_focus = 20;
    f.host.boxes[2] = "25";
    ImprovedBodyBoxLeft(f.ctx, 2);
    const auto& sloped = f.d->Blocks[0].Outline;
    const auto& level = f.d->Blocks[1].Outline;
    EXPECT_EQ(sloped.OutlineX[0], 0);
    EXPECT_EQ(sloped.OutlineX[1], 25);
    EXPECT_EQ(sloped.OutlineX[2], 25);
    EXPECT_EQ(sloped.OutlineX[3], 0);
    EXPECT_EQ(level.OutlineX[0], 25);
    EXPECT_EQ(level.OutlineX[12], 25);
    EXPECT_EQ(level.LabelX, 12.5);
    EXPECT_EQ(f.host.whole_views, 1);

    f.frame.body_box_value_on_focus = 0;
    f.host.boxes[0] = "3";
    ImprovedBodyBoxLeft(f.ctx, 0);
    EXPECT_EQ(f.host.boxes[0], "3.000");
    EXPECT_EQ(sloped.OriginX, 3);
    EXPECT_EQ(level.OriginX, 3);
    EXPECT_EQ(level.OutlineX[10], 3);
    EXPECT_EQ(level.OriginY, -25);  // a level layer keeps its levels
    EXPECT_EQ(ReadLayerCorners(f.d->Blocks[0]), (LayerCorners{-8, -10, -15, -15}));
    EXPECT_EQ(f.d->Blocks[2].Outline.OriginX, 40);  // the wall block stays
    EXPECT_EQ(f.host.whole_views, 2);
}

TEST(ImprovedBodyRecords, RebuildKeepsASlopedLayerRelativeToThePlacementPoint) {
    EditFixture f;
    // Placement (5, -3), B 20: the sea top -8 is stored as -8 - (-3) = -5.
    f.layer(4, {-8, -10, -20, -20}, {5, -3, 20, -20});
    const auto& o = f.d->Blocks[4].Outline;
    EXPECT_EQ(f.d->Blocks[4].BlockType, 6);
    EXPECT_EQ(o.OriginY, -3);
    EXPECT_EQ(o.OutlineY[0], -5);
    EXPECT_EQ(o.OutlineY[2], -17);
    EXPECT_EQ(o.OutlineX[1], 20);
    EXPECT_EQ(ReadLayerCorners(f.d->Blocks[4]), (LayerCorners{-8, -10, -20, -20}));
    // Label: placement plus the mean of the four points, (5 + 10, -3 + (-5 - 7 - 17 - 17) / 4).
    EXPECT_DOUBLE_EQ(o.LabelX, 15);
    EXPECT_DOUBLE_EQ(o.LabelY, -3 - 11.5);
    EXPECT_EQ(f.d->Blocks[4].Outline.Name, "L4");
}

TEST(ImprovedBodyPage, StoreDerivesBsAndDl) {
    EditFixture f;
    ImprovedBodyTexts t{"0", "0", "20", "-22", "4", "2", "6", "2.5", "3"};
    StoreImprovedBodyPage(*f.d, t);
    EXPECT_EQ(f.d->BodyBs, 14.5);   // 20 - (2.5 + 3)
    EXPECT_EQ(f.d->LongWallDl, 0);  // no layer: no height (not the scan's start values)
    f.layer(0, {-10, -10, -15, -15});
    f.layer(1, {-15, -15, -22, -22});
    t[7] = "1.23456";
    StoreImprovedBodyPage(*f.d, t);
    EXPECT_EQ(f.d->LongWallDl, 10);  // (-10 - -22) - 2
    EXPECT_EQ(f.d->LongWallBl1, 1.23456);
    EXPECT_EQ(FillImprovedBodyPage(*f.d)[7], "1.23456");  // shown 1.235 by its box
    EXPECT_EQ(FillImprovedBodyPage(*f.d)[3], "-22.000");
}

// A derived figure held within what the readers of the pair accept of its sources stays as
// held, to the file's last digit (B 20.00004, Bl1 = Bl2 = 3.00004 give 13.99996, 0.00008 off the
// held 14.00004); one beyond is worked out afresh, and named as a reader names it.
TEST(ImprovedBodyPage, DerivedFiguresHeldWithinWhatTheReadersAcceptStay) {
    EditFixture f;
    DesignData& d = *f.d;
    d.ImprovementType = kImprovementWall;
    f.layer(0, {-10, -10, -15, -15});
    f.layer(1, {-15, -15, -22, -22});  // 12 high
    const struct {
        double bs, b, bl, bs_after;
        double dl, ds, dl_after;
    } cases[] = {
        {14.00004, 20.00004, 3.00004, 14.00004, 10.00004, 2.00004, 10.00004},
        {14.000004, 20.000004, 3.000004, 14.000004, 10.000004, 2, 10.000004},
        {14.0005, 20, 3, 14.0005, 10.0015, 2, 10.0015},  // at the limits: kept
        {14.0006, 20, 3, 14, 10.0016, 2, 10},            // beyond: worked out
        {15, 20, 3, 14, 9, 2, 10},
    };
    for (const auto& c : cases) {
        d.BodyBs = c.bs;
        d.BodyWidth = c.b;
        d.LongWallBl1 = d.LongWallBl2 = c.bl;
        d.LongWallDl = c.dl;
        d.ShortWallDs = c.ds;
        const bool sound = c.bs == c.bs_after && c.dl == c.dl_after;
        EXPECT_EQ(DerivedFigureFaults(d).empty(), sound) << c.bs;
        DeriveImprovedBodyValues(d);
        EXPECT_EQ(d.BodyBs, c.bs_after) << c.bs;
        EXPECT_EQ(d.LongWallDl, c.dl_after) << c.dl;
        EXPECT_TRUE(DerivedFigureFaults(d).empty()) << c.bs;
    }

    // Named at their lines, with the figures as the file writes them.
    d.BodyBs = 15;
    d.LongWallDl = 10.002;
    const std::vector<DerivedFigureFault> faults = DerivedFigureFaults(d);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].line, 64);
    EXPECT_EQ(
        faults[0].message,
        "改良体: 壁式の諸元 Ｂｓ (15) が 改良幅 Ｂ － (Ｂｌ１ ＋ Ｂｌ２) = 14 と一致しません");
    EXPECT_EQ(faults[1].line, 65);
    EXPECT_EQ(faults[1].message,
              "改良体: 壁式の諸元 Ｄｌ (10.002) が 改良土ブロックの高さ － Ｄｓ = 12 － 2 = 10 "
              "と一致しません");
    // Another type has no walls to hold them to.
    d.ImprovementType = kImprovementBlock;
    EXPECT_TRUE(DerivedFigureFaults(d).empty());
}

TEST(ImprovedBodyPage, RegistrationChecksTheWidthAndTheBottomFirst) {
    struct Case {
        const char* width;
        const char* bottom;
        const char* message;  // nullptr: the dialog opens
    };
    const Case cases[] = {
        {"0", "-20", "改良幅 Ｂ が設定されていません。"},
        {"-1", "-20", "改良幅 Ｂ が設定されていません。"},
        {"20", "0", "改良下限標高 Ｄｈ が設定されていません。"},
        {"20", "5", nullptr},
    };
    for (const Case& c : cases) {
        EditFixture f;
        f.layer(0, {-10, -10, -20, -20});
        f.host.boxes[2] = c.width;
        f.host.boxes[3] = c.bottom;
        f.host.mode = 2;
        RegisterImprovedLayer(f.ctx);
        EXPECT_EQ(f.host.mode, -1) << c.width << c.bottom;
        EXPECT_EQ(f.host.layer_dialogs, c.message ? 0 : 1);
        if (c.message) {
            EXPECT_EQ(f.host.messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_EQ(f.view.CurrentBlockIndex, 1);
        }
    }
    EditFixture f;
    for (int i = 0; i < 20; ++i) f.rectangle(i, 0, 0, 1, 1);
    f.set_body_boxes(0, 0, 0, 0);
    RegisterImprovedLayer(f.ctx);
    EXPECT_EQ(f.host.messages.at(0).find("( 20)") != std::string::npos, true);
    EXPECT_EQ(f.host.mode_clears, 1);
}

TEST(ImprovedBodyPage, WallTabOnlyUnderTheWallType) {
    EditFixture f;
    for (int type : {0, 1, 2}) {
        f.d->ImprovementType = type;
        EXPECT_EQ(WallTabAvailable(*f.d), type == 1) << type;
    }
}

// Layers -10..-15, -15..-20 in slots 2 and 3, a wall block in slot 4, -20..-25 in slot 5; body
// (0, 0), B 20, Dh -25.
struct LayerEditor : EditFixture {
    LayerEditor() {
        layer(2, {-10, -10, -15, -15});
        layer(3, {-15, -15, -20, -20});
        rectangle(4, 40, 0, 4, 4);
        layer(5, {-20, -20, -25, -25});
        set_body_boxes(0, 0, 20, -25);
    }
    void click(int mode, double x, double y, int button = kLeftButton) {
        host.mode = mode;
        EditImprovedLayersByMouse(ctx, button, tx(x), ty(y));
    }
};

TEST(LayerEditor, DeleteRemovesTheChosenLayerAndThoseBelowAndExtendsTheRest) {
    {
        LayerEditor f;
        f.click(2, 10, -17);  // letter of slot 3 at (10, -17.5)
        EXPECT_EQ(f.view.CurrentBlockIndex, 3);
        EXPECT_EQ(f.host.status, "左ボタンで削除／右ボタンで終了");
        f.click(2, -40, 40);
        EXPECT_EQ(f.frame.ed_mode, 0);
        expect_layers(*f.d, {{2, {-10, -10, -25, -25}}}, "slot 3");
        EXPECT_EQ(f.d->Blocks[2].Outline.OutlineY[0], 15);  // height -10 - -25
        EXPECT_EQ(f.d->Blocks[4].BlockType, 1);
        EXPECT_EQ(f.d->Blocks[4].Outline.OriginX, 40);
    }
    {  // the top layer: none left, nothing rebuilt
        LayerEditor f;
        f.click(2, 10, -12.5);
        f.click(2, 10, -12.5);
        expect_layers(*f.d, {}, "top");
        EXPECT_EQ(f.d->Blocks[4].BlockType, 1);
        EXPECT_EQ(f.host.repaints, 2);
        EXPECT_EQ(f.host.fits, 1) << "the view and its level labels follow the blocks left";
    }
    {  // chosen under 編集, deleted under 削除 without a new choice
        LayerEditor f;
        f.click(1, 10, -17);
        f.click(2, 10, -12);
        expect_layers(*f.d, {{2, {-10, -10, -25, -25}}}, "mode switched");
        EXPECT_EQ(f.host.layer_dialogs, 0);
    }
}

TEST(LayerEditor, LetterPlacementAndItsReturnOnARefit) {
    LayerEditor f;
    f.click(3, 10, -22.5);
    f.click(3, 1, -21);
    f.click(3, 2, -22);
    f.click(3, 3, -23);
    EXPECT_EQ(f.frame.ed_mode, 1);
    EXPECT_NEAR(f.d->Blocks[5].Outline.LabelX, 3, 1e-12);
    EXPECT_NEAR(f.d->Blocks[5].Outline.LabelY, -23, 1e-12);
    f.click(3, 0, 0, kRightButton);
    EXPECT_EQ(f.host.status, "No位置を移動する壁体ブロックを選択してください。");
    EXPECT_EQ(f.frame.ed_mode, 0);
    f.frame.body_box_value_on_focus = -25;
    f.host.boxes[3] = "-26";
    ImprovedBodyBoxLeft(f.ctx, 3);
    EXPECT_EQ(f.d->Blocks[5].Outline.LabelX, 10);  // back at the centre
    EXPECT_EQ(f.d->Blocks[5].Outline.LabelY, -23);
}

TEST(LayerEditor, ChoicesThatFindNoLayerAndTheRegistrationReturnToIdle) {
    {  // a wall block's letter: idle, nothing highlighted
        LayerEditor f;
        f.click(1, 42, 2);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_EQ(f.host.repaints, 0);
        EXPECT_EQ(f.host.status, "左ボタンで編集／右ボタンで終了");
    }
    {  // nothing within 9999.9 m: no later click touches a record
        LayerEditor f;
        const DesignData before = *f.d;
        f.click(2, 20000, 0);
        f.click(2, 20000, 0);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_TRUE(*f.d == before);
    }
    {  // a middle click in state 1 chooses again
        LayerEditor f;
        f.click(1, 10, -12);
        f.click(1, 10, -17, kMiddleButton);
        EXPECT_EQ(f.frame.ed_mode, 1);
        EXPECT_EQ(f.view.CurrentBlockIndex, 3);
    }
    {  // "登録" after a choice under 削除 (dialog cancelled): the next click chooses anew
        LayerEditor f;
        f.click(2, 10, -12);
        RegisterImprovedLayer(f.ctx);
        EXPECT_EQ(f.view.CurrentBlockIndex, 0);
        EXPECT_EQ(f.frame.ed_mode, 0);
        f.click(2, 10, -22);
        EXPECT_EQ(f.frame.ed_mode, 1);
        EXPECT_EQ(f.view.CurrentBlockIndex, 5);
        expect_layers(
            *f.d, {{2, {-10, -10, -15, -15}}, {3, {-15, -15, -20, -20}}, {5, {-20, -20, -25, -25}}},
            "after registration");
    }
}

}  // namespace
}  // namespace kostra::pages
