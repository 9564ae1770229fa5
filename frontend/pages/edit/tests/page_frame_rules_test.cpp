/*
 * Tests the rules that decide what a click on the section view does and which overlays the page
 * frame draws. ClickSectionView takes the design, frame mode, view state, the page and tab shown,
 * a button and a pixel position, and returns an outcome: a zoom that changes the view, leaving a
 * zoom mode, a route to a page editor, or nothing. OverlaysOfPage derives overlay flags from the
 * frame's edit mode, the view's current block and selected point, and the page and tab. Each test
 * starts from one fixture design with a single used block and a fixed view.
 */
#include "frontend/pages/edit/page_frame_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/geometry/view_transform.h"

namespace kostra::pages {
namespace {

using design::DesignData;
using geometry::PageFrameState;
using geometry::SectionViewState;
using Kind = ClickOutcome::Kind;

struct PageFrameClick : ::testing::Test {
    PageFrameClick() : d(std::make_unique<DesignData>()) {
        design::ResetDesignData(*d);
        // Block 3 is made the only used block, so FirstUsedBlock returns 3; setting it back to -1
        // leaves the design with no used block.
        d->Blocks[3].BlockType = 1;
        view.ViewScale = 100.0;
        view.ViewLeftX = -10.0;
        view.ViewTopY = 20.0;
        // A 6000 by 4000 picture puts its centre at pixel (3000, 2000), the point a zoom must
        // bring the clicked spot to.
        view.PicWidth = 6000;
        view.PicHeight = 4000;
    }
    std::unique_ptr<DesignData> d;
    SectionViewState view;
    PageFrameState frame;
};

// The cases show the zoom factor is 1.35 in and 0.65 out, clamped to the range 0.00001 to 10000:
// 8000 × 1.35 = 10800 becomes 10000, and 0.000012 × 0.65 = 0.0000078 becomes 0.00001.
TEST_F(PageFrameClick, ZoomClickScalesClampsAndCentresTheClickedPoint) {
    struct Case {
        int mode;
        int button;
        double scale;
        double expected;
    };
    const Case cases[] = {
        {kViewZoomIn, kLeftButton, 100.0, 135.0},
        {kViewZoomOut, kLeftButton, 100.0, 65.0},
        {kViewZoomIn, kMiddleButton, 100.0, 135.0},   // middle as left
        {kViewZoomIn, kLeftButton, 8000.0, 10000.0},  // not 10800
        {kViewZoomIn, kLeftButton, 10000.0, 10000.0},
        {kViewZoomOut, kLeftButton, 0.000012, 0.00001},
        {kViewZoomOut, kLeftButton, 0.00001, 0.00001},
    };
    for (const Case& c : cases) {
        view.ViewScale = c.scale;
        frame.bs_mode = c.mode;
        // The world point under the click is taken before the zoom, so it can be compared with the
        // picture's centre afterwards.
        const geometry::PointXY clicked = geometry::ToWorld(view, 1500.0, 900.0);
        const auto r = ClickSectionView(*d, frame, view, {1, 0}, c.button, 1500.0, 900.0);
        EXPECT_EQ(r.kind, Kind::Zoomed);
        EXPECT_DOUBLE_EQ(view.ViewScale, c.expected) << c.scale;
        EXPECT_EQ(frame.bs_mode, c.mode) << "the mode stays on";
        const geometry::PointXY middle =
            geometry::ToWorld(view, view.PicWidth / 2.0, view.PicHeight / 2.0);
        // The tolerance grows with the coordinate's size, so large and small coordinates are held
        // to the same relative precision.
        EXPECT_NEAR(middle.X, clicked.X, 1e-9 * (1 + std::abs(clicked.X)));
        EXPECT_NEAR(middle.Y, clicked.Y, 1e-9 * (1 + std::abs(clicked.Y)));
    }
    // By hand: at 100 twips/m the click (1500, 900) is x = 15 - 10 = 5, y = 20 - 9 = 11; after a
    // zoom in (135) the left edge is 5 - 3000 / 135 and the top 11 + 2000 / 135.
    view.ViewScale = 100.0;
    view.ViewLeftX = -10.0;
    view.ViewTopY = 20.0;
    frame.bs_mode = kViewZoomIn;
    ClickSectionView(*d, frame, view, {3, 0}, kLeftButton, 1500.0, 900.0);
    // The new left edge is the clicked x less half the picture width at the new scale: 5 − 3000 /
    // 135.
    EXPECT_NEAR(view.ViewLeftX, 5.0 - 3000.0 / 135.0, 1e-12);
    EXPECT_NEAR(view.ViewTopY, 11.0 + 2000.0 / 135.0, 1e-12);
}

TEST_F(PageFrameClick, RightButtonLeavesAZoomModeAlsoWithoutBlocks) {
    for (bool blocks : {true, false}) {
        // Once cleared, block 3 stays unused for the rest of the loop, so the second pass checks
        // both zoom modes without a block.
        if (!blocks) d->Blocks[3].BlockType = -1;
        for (int mode : {kViewZoomIn, kViewZoomOut}) {
            frame.bs_mode = mode;
            const SectionViewState before = view;
            const auto r = ClickSectionView(*d, frame, view, {1, 0}, kRightButton, 10, 10);
            EXPECT_EQ(r.kind, Kind::LeftZoomMode);
            EXPECT_EQ(frame.bs_mode, kViewClicksToEditor);
            EXPECT_EQ(view.ViewScale, before.ViewScale);
        }
    }
}

TEST_F(PageFrameClick, WithoutABlockClicksDoNothing) {
    d->Blocks[3].BlockType = -1;
    EXPECT_EQ(FirstUsedBlock(*d), -1);
    frame.bs_mode = kViewZoomIn;
    // Without a used block even a zoom mode neither zooms nor changes the scale.
    EXPECT_EQ(ClickSectionView(*d, frame, view, {1, 0}, kLeftButton, 10, 10).kind, Kind::Nothing);
    EXPECT_EQ(view.ViewScale, 100.0);
    frame.bs_mode = kViewClicksToEditor;
    for (int page = 0; page < kInputPages; ++page) {
        EXPECT_EQ(ClickSectionView(*d, frame, view, {page, 0}, kLeftButton, 10, 10).kind,
                  Kind::Nothing);
    }
}

// Only pages 1, 2 and 5, and tab 0 of page 6, route a click to an editor; every other page or tab
// gives Nothing.
TEST_F(PageFrameClick, ClickGoesToTheEditorOfThePageShown) {
    EXPECT_EQ(FirstUsedBlock(*d), 3);
    struct Case {
        int page;
        int tab;
        PageEditor editor;
    };
    const Case cases[] = {
        {0, 0, PageEditor::None},         {0, 1, PageEditor::None},
        {1, 0, PageEditor::WallBlocks},   {2, 0, PageEditor::ImprovedLayers},
        {2, 1, PageEditor::None},         {3, 0, PageEditor::None},
        {4, 0, PageEditor::None},         {5, 0, PageEditor::DimensionPoints},
        {6, 0, PageEditor::ActingPoints}, {6, 1, PageEditor::None},
    };
    for (const Case& c : cases) {
        const auto r = ClickSectionView(*d, frame, view, {c.page, c.tab}, kRightButton, 5, 5);
        EXPECT_EQ(r.editor, c.editor) << c.page << "/" << c.tab;
        EXPECT_EQ(r.kind, c.editor == PageEditor::None ? Kind::Nothing : Kind::ToEditor);
    }
    // In a zoom mode no editor gets the click.
    frame.bs_mode = kViewZoomOut;
    EXPECT_EQ(ClickSectionView(*d, frame, view, {1, 0}, kLeftButton, 5, 5).kind, Kind::Zoomed);
}

// The cases show that a highlight needs edit mode 1, 3 or 4, a page 1 or 2 and a current block
// from 0 to 19. A reference marker also needs mode 3 or 4. Action points show on page 6, the layer
// span only on its tab 1 with a point selected, and dimension points on page 5 with a point
// selected.
TEST_F(PageFrameClick, OverlaysFollowThePageTabModeAndCurrentBlock) {
    struct Case {
        int page;
        int tab;
        int ed_mode;
        int current;
        int selected;
        PageOverlays o;
    };
    const Case cases[] = {
        {1, 0, 1, 3, -1, {true, false, false, false, false}},
        {2, 1, 1, 0, -1, {true, false, false, false, false}},
        {1, 0, 1, -1, -1, {}},
        {1, 0, 3, 4, -1, {true, true, false, false, false}},
        {2, 0, 4, 19, -1, {true, true, false, false, false}},
        {1, 0, 3, -1, -1, {}},  // no current block: no marker either
        {1, 0, 4, 20, -1, {}},  // beyond the slots
        {1, 0, 2, 3, -1, {}},
        {3, 0, 1, 3, -1, {}},
        {6, 0, 0, -1, 2, {false, false, true, false, false}},
        {6, 1, 0, -1, -1, {false, false, true, false, false}},
        {6, 1, 0, -1, 0, {false, false, true, true, false}},
        {5, 0, 1, 3, 0, {false, false, false, false, true}},
        {0, 2, 1, 3, 0, {}},
    };
    for (const Case& c : cases) {
        frame.ed_mode = c.ed_mode;
        view.CurrentBlockIndex = c.current;
        view.SelectedPointIndex = c.selected;
        const PageOverlays o = OverlaysOfPage(frame, view, {c.page, c.tab});
        const auto row = ::testing::Message()
                         << c.page << "/" << c.tab << " ed " << c.ed_mode << " block " << c.current;
        EXPECT_EQ(o.highlight_block, c.o.highlight_block) << row;
        EXPECT_EQ(o.ref_marker, c.o.ref_marker) << row;
        EXPECT_EQ(o.action_points, c.o.action_points) << row;
        EXPECT_EQ(o.layer_span, c.o.layer_span) << row;
        EXPECT_EQ(o.dimension_points, c.o.dimension_points) << row;
    }
}

}  // namespace
}  // namespace kostra::pages
