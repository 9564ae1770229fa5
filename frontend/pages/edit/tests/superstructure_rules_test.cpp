// The superstructure page's check points and add buttons, and the wall-block mouse editor driven
// click by click through fractional twips.
#include "frontend/pages/edit/superstructure_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "edit_fixture.h"
#include "frontend/pages/edit/block_slots.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using testing::EditFixture;

// The first-level store writes level 0 only, and the page store writes all four levels t = 0..3.
// As the checks show, the first text lands in both [t][0][0] and [t][2][0], the second in
// [t][2][1], the third in [t][1][0] and the fourth in [t][3][1].
TEST(SuperstructurePage, CheckPointsGoToLevelZeroAtOnceAndToEveryLevelOnStore) {
    EditFixture f;
    DesignData& d = *f.d;
    // A marker on level 1, so a changed value would show that the first-level store reached past
    // level 0.
    d.BodyReactions[1][0][0] = 3;
    StoreCheckPointsOfFirstLevel(d, {"12.5", "-10", "5", "abc"});
    EXPECT_EQ(d.BodyReactions[0][0][0], 12.5);
    EXPECT_EQ(d.BodyReactions[0][2][0], 12.5);
    EXPECT_EQ(d.BodyReactions[0][2][1], -10);
    EXPECT_EQ(d.BodyReactions[0][1][0], 5);
    EXPECT_EQ(d.BodyReactions[0][3][1], 0);  // no number: 0
    EXPECT_EQ(d.BodyReactions[1][0][0], 3);  // other levels wait for the store

    StoreSuperstructurePage(d, {"12.5", "-10", "5", "-9.25"});
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(d.BodyReactions[t][0][0], 12.5) << t;
        EXPECT_EQ(d.BodyReactions[t][2][1], -10) << t;
        EXPECT_EQ(d.BodyReactions[t][1][0], 5) << t;
        EXPECT_EQ(d.BodyReactions[t][3][1], -9.25) << t;
    }
    // Fill reads the stored numbers back as three-decimal texts, so 12.5 becomes "12.500" and
    // -9.25 becomes "-9.250".
    EXPECT_EQ(FillSuperstructurePage(d), (CheckPointTexts{"12.500", "-10.000", "5.000", "-9.250"}));
}

// Slots 0 and 2 are taken, so slot 1 is the first free one. The dialog opens over it and becomes
// the current block, and the view is fitted once even though the dialog was cancelled.
TEST(SuperstructurePage, AddButtonsOpenTheDialogOverTheFirstFreeSlotOrRefuseAFullTable) {
    EditFixture f;
    f.rectangle(0, 0, 0, 10, 5);
    f.rectangle(2, 0, 0, 10, 5);
    AddWallBlock(f.ctx, 1);  // cancelled: the dialog writes nothing
    EXPECT_EQ(f.view.CurrentBlockIndex, 1);
    EXPECT_EQ(f.host.block_dialogs, std::vector<int>{1});
    // BlockType -1 marks the slot as still empty.
    EXPECT_EQ(f.d->Blocks[1].BlockType, -1);
    EXPECT_EQ(f.host.fits, 1);

    // Slots 0..16 hold rectangles and 17..19 hold layers, so layers count toward the limit of 20
    // and every slot is full.
    for (int i = 0; i < 17; ++i) f.rectangle(i, 0, 0, 1, 1);
    for (int i = 17; i < 20; ++i) f.layer(i, {-10.0 - i, -10.0 - i, -11.0 - i, -11.0 - i});
    // Both values of the second argument meet the same limit, and no further dialog opens, so
    // block_dialogs keeps only the earlier entry.
    for (int index : {0, 1}) {
        f.host.messages.clear();
        AddWallBlock(f.ctx, index);
        EXPECT_EQ(f.host.messages,
                  std::vector<std::string>{
                      "ﾌﾞﾛｯｸ数が最大値( 20)に達しています。これ以上の追加はできません。"});
    }
    EXPECT_EQ(f.host.block_dialogs.size(), 1u);
}

// A mode change drops any chosen block back to ed_mode 0 and repaints only when something was
// chosen. The second call starts from 0, so the repaint count stays at 1.
TEST(SuperstructurePage, ModeChangeDropsTheHighlight) {
    EditFixture f;
    f.frame.ed_mode = 3;
    SuperstructureModeChanged(f.ctx);
    EXPECT_EQ(f.frame.ed_mode, 0);
    EXPECT_EQ(f.host.repaints, 1);
    SuperstructureModeChanged(f.ctx);  // nothing chosen: no redraw
    EXPECT_EQ(f.host.repaints, 1);
    EXPECT_EQ(SuperstructureModeHint(2), "移動する壁体ブロックを選択してください。");
}

// Block A (slot 0) 10 x 5 on (0, 0), label (5, 2.5); block B (slot 1) 4 x 4 on (20, 0).
struct WallEditor : EditFixture {
    // A's label (5, 2.5) is the centre of its 10 x 5 outline, and B's label is (22, 2), the centre
    // of its 4 x 4 outline.
    WallEditor() {
        rectangle(0, 0, 0, 10, 5);
        rectangle(1, 20, 0, 4, 4);
    }
    // Metre coordinates are turned into twips by tx and ty, so the editor receives fractional
    // twips just as it would from a mouse.
    void click(int button, double x, double y) { EditWallBlocksByMouse(ctx, button, tx(x), ty(y)); }
    void left(double x, double y) { click(kLeftButton, x, y); }
    const design::OutlineSection& a() const { return d->Blocks[0].Outline; }
};

struct MoveCase {
    const char* name;
    geometry::PointXY reference;  // click choosing the reference vertex
    // Left clicks after the reference; each one moves A again from where the reference vertex then
    // stands.
    std::vector<geometry::PointXY> targets;
    geometry::PointXY origin;  // where A's origin ends
    bool exact;                // snapped onto a vertex: no rounding of the click
};

// Mode 2 goes through three steps: clicking A's label chooses A (ed_mode 1), a click near a vertex
// fixes the reference (ed_mode 3), and each target click moves A (ed_mode 4). The snap radius is
// about 0.327 m, so 0.22 m snaps and 0.5 m does not.
TEST(WallBlockEditor, MoveLandsTheReferenceVertexOnTheClickOrOnANearbyVertex) {
    // 45 twips at 137.5 twips/m is 0.327 m.
    const MoveCase cases[] = {
        // 0.22 m from B's corner (20, 0): snapped exactly.
        {"snap", {0.1, 0.1}, {{20.2, 0.1}}, {20, 0}, true},
        // 0.5 m from it: the click point itself.
        {"far", {0.1, 0.1}, {{20.4, 0.3}}, {20.4, 0.3}, false},
        // Two moves: onto B's top corner (20, 4), then on by (+10, +6) from there.
        {"twice", {0.1, 0.1}, {{20.1, 4.1}, {30, 10}}, {30, 10}, false},
        // Reference (10, 0); the origin comes to 0.00004, below 0.0001: stored 0.
        {"zeroed", {9.9, 0.1}, {{10.00004, 30}}, {0, 30}, false},
    };
    for (const MoveCase& c : cases) {
        WallEditor f;
        f.host.mode = 2;
        f.left(5, 2.5);
        EXPECT_EQ(f.frame.ed_mode, 1) << c.name;
        f.left(c.reference.X, c.reference.Y);
        EXPECT_EQ(f.frame.ed_mode, 3) << c.name;
        EXPECT_EQ(f.host.status, "移動先を指定してください。(右ボタンで終了)");
        for (const auto& t : c.targets) f.left(t.X, t.Y);
        EXPECT_EQ(f.frame.ed_mode, 4) << c.name;
        // A snapped landing copies a vertex coordinate, so equality holds exactly; a landing on
        // the click point goes through the twips conversion, so only nearness holds.
        if (c.exact) {
            EXPECT_EQ(f.a().OriginX, c.origin.X) << c.name;
            EXPECT_EQ(f.a().OriginY, c.origin.Y) << c.name;
        } else {
            EXPECT_NEAR(f.a().OriginX, c.origin.X, 1e-9) << c.name;
            EXPECT_NEAR(f.a().OriginY, c.origin.Y, 1e-9) << c.name;
        }
        // The label and the corners followed.
        EXPECT_NEAR(f.a().LabelX - f.a().OriginX, 5, 1e-4) << c.name;
        // For A, outline point 12 lies 10 m, its width, right of the origin, so this shows the
        // outline moved with the origin.
        EXPECT_NEAR(f.a().OutlineX[12], f.a().OriginX + 10, 1e-12) << c.name;
    }
}

// After the first move, A's reference stands at (20, 0). A middle click in state 4 moves it again,
// snapping (20.1, 4.1) onto B's corner (20, 4), and A stays in state 4. A right click ends at idle
// and puts back the choose hint.
TEST(WallBlockEditor, MiddleClickRepeatsTheStateAndRightClickEndsWithTheHint) {
    WallEditor f;
    f.host.mode = 2;
    f.left(5, 2.5);
    f.left(0.1, 0.1);
    f.left(20.1, 0.1);                  // onto (20, 0)
    f.click(kMiddleButton, 20.1, 4.1);  // on to (20, 4)
    EXPECT_EQ(f.a().OriginY, 4);
    EXPECT_EQ(f.frame.ed_mode, 4);
    f.click(kRightButton, 0, 0);
    EXPECT_EQ(f.frame.ed_mode, 0);
    EXPECT_EQ(f.host.status, "移動する壁体ブロックを選択してください。");
    EXPECT_EQ(f.a().OriginY, 4);  // the right click moves nothing
}

// Slot 4 is the source and slots 0..2 are taken, so the copy goes to slot 3 with BlockOrder 3. Its
// label is recomputed as its outline centre (52, 1) plus the +20 shift, giving (72, 1). The
// source's hand-placed (60, 8) is not carried over, and the source itself does not move.
TEST(WallBlockEditor, CopyLandsInTheFirstFreeSlotWithItsOwnNumberAndComputedLabel) {
    WallEditor f;
    f.rectangle(2, 40, 0, 2, 2);
    auto& src = f.rectangle(4, 50, 0, 4, 2);
    src.Outline.LabelX = 60;  // placed by hand
    src.Outline.LabelY = 8;
    f.host.mode = 3;
    // The click on the hand-placed label (60, 8) is what chooses slot 4.
    f.left(60, 8);
    EXPECT_EQ(f.view.CurrentBlockIndex, 4);
    EXPECT_EQ(f.host.status, "複写する壁体ブロックの基準点を選択してください。(右ボタンで終了)");
    f.left(50.1, 0.1);  // reference (50, 0)
    EXPECT_EQ(f.host.status, "複写先を指定してください。(右ボタンで終了)");
    f.left(70, 0);
    EXPECT_EQ(f.view.CurrentBlockIndex, 3);
    EXPECT_EQ(f.frame.ed_mode, 4);
    EXPECT_EQ(f.d->BlockOrder[3], 3);
    const auto& copy = f.d->Blocks[3].Outline;
    EXPECT_EQ(f.d->Blocks[3].BlockType, 1);
    EXPECT_NEAR(copy.OriginX, 70, 1e-9);
    // Label from the copy's outline: (50 + 4/2, 0 + 2/2), then moved by +20.
    EXPECT_NEAR(copy.LabelX, 72, 1e-9);
    EXPECT_NEAR(copy.LabelY, 1, 1e-9);
    EXPECT_EQ(f.d->Blocks[4].Outline.OriginX, 50);  // the original stays
    EXPECT_EQ(f.d->Blocks[4].Outline.LabelX, 60);
}

// Two blocks from WallEditor, 15 more rectangles and 3 layers fill all 20 slots. Choosing a block
// to copy therefore shows the limit message at once, stays idle and does not repaint.
TEST(WallBlockEditor, CopyWithAFullTableShowsTheLimitAndChoosesNothing) {
    WallEditor f;
    for (int i = 2; i < 17; ++i) f.rectangle(i, 40 + i, 0, 1, 1);
    for (int i = 17; i < 20; ++i) f.layer(i, {-10.0 - i, -10.0 - i, -11.0 - i, -11.0 - i});
    f.host.mode = 3;
    f.left(5, 2.5);
    EXPECT_EQ(f.host.messages, std::vector<std::string>{BlockLimitMessage()});
    EXPECT_NE(f.host.messages[0].find("( 20)"), std::string::npos);
    EXPECT_EQ(f.frame.ed_mode, 0);
    EXPECT_EQ(f.host.repaints, 0);
}

// Mode 4 deletes on the second click wherever it lands. The slot is emptied (type -1, blank name,
// weight 0, every outline point 9999) but keeps its BlockOrder, and B stays untouched.
TEST(WallBlockEditor, DeleteEditAndLabelActOnTheChosenBlock) {
    {
        WallEditor f;
        f.d->BlockOrder[0] = 7;
        f.host.mode = 4;
        f.left(5, 2.5);
        f.left(300, -200);  // anywhere
        const auto& b = f.d->Blocks[0];
        EXPECT_EQ(b.BlockType, -1);
        EXPECT_EQ(b.Outline.Name, "");
        EXPECT_EQ(b.Outline.WetUnitWeight, 0);
        for (int k = 0; k < design::kDesignOutlinePoints; ++k) {
            ASSERT_EQ(b.Outline.OutlineX[k], 9999.0) << k;
            ASSERT_EQ(b.Outline.OutlineY[k], 9999.0) << k;
        }
        EXPECT_EQ(f.d->BlockOrder[0], 7);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_EQ(f.d->Blocks[1].BlockType, 1);
        EXPECT_EQ(f.host.fits, 1) << "the view and its level labels follow the blocks left";
    }
    {
        // (22, 2) is B's label, so edit mode chooses slot 1, and the next click, wherever it is,
        // opens the dialog for that slot and returns to idle.
        WallEditor f;
        f.host.mode = 1;
        f.left(22, 2);
        f.left(-5, -5);
        EXPECT_EQ(f.host.block_dialogs, std::vector<int>{1});
        EXPECT_EQ(f.view.CurrentBlockIndex, 1);
        EXPECT_EQ(f.frame.ed_mode, 0);
    }
    {
        // In label mode, each click after the choice moves the label to the click point while A
        // stays chosen and its origin stays put. The last click, (3, -1), is where the label ends.
        WallEditor f;
        f.host.mode = 5;
        f.left(5, 2.5);
        f.left(1, 1);
        f.left(2, 2);
        f.left(3, -1);
        EXPECT_NEAR(f.a().LabelX, 3, 1e-12);
        EXPECT_NEAR(f.a().LabelY, -1, 1e-12);
        EXPECT_EQ(f.a().OriginX, 0);
        EXPECT_EQ(f.frame.ed_mode, 1);  // still chosen
    }
}

TEST(WallBlockEditor, ClicksThatFindNoWallBlockReturnToIdle) {
    {  // a layer's letter is nearest
        // The layer's label at (10, -12.5) is nearer to (10, -12) than A's label is, and choosing
        // a layer leaves the wall editor idle. The click at (-3, -3) then counts as a first click
        // again, so it only chooses.
        WallEditor f;
        f.layer(2, {-10, -10, -15, -15});  // label (10, -12.5)
        f.host.mode = 1;
        f.left(10, -12);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_EQ(f.host.repaints, 0);
        f.left(-3, -3);  // chooses again, no dialog
        EXPECT_TRUE(f.host.block_dialogs.empty());
    }
    {  // every label farther than 9999.9 m
        // Beyond the 9999.9 m reach nothing is chosen, so CurrentBlockIndex stays -1, and a second
        // click deletes nothing.
        WallEditor f;
        f.host.mode = 4;
        f.left(20000, 0);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_EQ(f.view.CurrentBlockIndex, -1);
        f.left(20000, 0);
        EXPECT_EQ(f.d->Blocks[0].BlockType, 1);
        EXPECT_EQ(f.d->Blocks[1].BlockType, 1);
    }
    {  // the chosen block was emptied before the next click
        // The second click finds its chosen slot now of type -1, falls back to idle and rewrites
        // nothing.
        WallEditor f;
        f.host.mode = 2;
        f.left(5, 2.5);
        EmptyBlockSlot(*f.d, 0);
        f.left(1, 1);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_EQ(f.d->Blocks[0].BlockType, -1);
    }
    {  // mode 登録: nothing
        WallEditor f;
        // Mode 0 never acts on a mouse click; the whole design compares equal to the copy taken
        // before.
        f.host.mode = 0;
        const DesignData before = *f.d;
        f.left(5, 2.5);
        f.left(5, 2.5);
        EXPECT_EQ(f.frame.ed_mode, 0);
        EXPECT_TRUE(*f.d == before);
    }
}

}  // namespace
}  // namespace kostra::pages
