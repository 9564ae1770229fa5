/*
 * Connects the section view to the input pages. Clicks from the view become button codes and go to
 * ClickSectionView, whose outcome either leaves the zoom mode, redraws, or hands the click to the
 * editor registered for the page it names. The overlay callback installed on the view draws what
 * OverlaysOfPage selects for the shown page. The view procedures set the mode in the shared
 * PageFrameState, the pointer and the toolbar buttons. The shown page is looked up on each call as
 * the first page control that is not hidden.
 */
#include "frontend/pages/page_frame.h"

#include <QBitmap>
#include <QPainter>
#include <QScrollBar>

#include "frontend/geometry/section_drawing.h"
#include "frontend/geometry/view_transform.h"
#include "frontend/pages/page_control.h"
#include "frontend/ui/section_view.h"
#include "qtshell/message_presenter.h"

namespace kostra::pages {

// With a Qt bitmap cursor, a mask bit of 0 is transparent; with mask 1, shape 1 is black and shape
// 0 is white.
QCursor MagnifierCursor() {
    // Bit 1 of the bitmap is black; the mask makes the lens, its rim and the handle opaque.
    QBitmap shape(32, 32);
    QBitmap mask(32, 32);
    shape.fill(Qt::color0);
    mask.fill(Qt::color0);
    QPainter ps(&shape);
    QPainter pm(&mask);
    // The rim and handle go into both bitmaps, so they come out opaque and black.
    for (QPainter* p : {&ps, &pm}) {
        p->setPen(QPen(Qt::color1, 2));
        p->drawEllipse(QRect(1, 1, 18, 18));  // rim of the lens
        p->setPen(QPen(Qt::color1, 4));
        p->drawLine(17, 17, 29, 29);  // handle
    }
    // This disc is drawn into the mask only, which makes the glass opaque white.
    pm.setBrush(Qt::color1);
    pm.setPen(Qt::NoPen);
    pm.drawEllipse(QRect(2, 2, 16, 16));  // the lens is white inside
    // The plus is drawn into the shape only, so it shows black over the white glass.
    ps.setPen(QPen(Qt::color1, 1));
    ps.drawLine(6, 10, 14, 10);  // a plus on the glass
    ps.drawLine(10, 6, 10, 14);
    ps.end();
    pm.end();
    // The hot spot is the bitmap's corner, not the lens centre.
    return QCursor(shape, mask, 0, 0);
}

PageFrame::PageFrame(const PageFrameParts& parts, QObject* parent) : QObject(parent), p_(parts) {
    // Held as QPointer, a page control deleted elsewhere reads as null instead of dangling.
    for (int i = 0; i < kInputPages; ++i) page_controls_[i] = p_.page_controls[i];
    p_.section->setOverlay([this](geometry::Canvas& c) { drawOverlays(c); });
    connect(p_.section, &ui::SectionView::mousePressed, this,
            [this](Qt::MouseButton button, int x, int y) {
                // Left is 1, right is 2, and every other button counts as middle (4).
                const int code = button == Qt::LeftButton    ? kLeftButton
                                 : button == Qt::RightButton ? kRightButton
                                                             : kMiddleButton;
                sectionClicked(code, x, y);
            });
    // The tab connection is made only if page 6's control exists when the frame is built.
    if (PageControl* earth = p_.page_controls[kEarthPressurePage]) {
        connect(&earth->tabs(), &ui::TabControl::tabChanged, this,
                [this](int, int tab) { earthPressureTabChosen(tab); });
    }
}

// Controls are checked in page order, and the first visible one wins. When none is visible, the
// result is {-1, -1}.
ShownPage PageFrame::shown() const {
    for (int i = 0; i < kInputPages; ++i) {
        const PageControl* page = page_controls_[i];
        if (page && !page->isHidden()) return {i, page->currentIndex()};
    }
    return {-1, -1};
}

void PageFrame::setEditor(PageEditor which, Editor editor) {
    editors_[static_cast<int>(which)] = std::move(editor);
}

// Leaves any zoom mode, resets the pointer, releases the view buttons and queues a redraw after
// the fit.
void PageFrame::ShowWholeView() {
    // Setting a bar may pan through the shell's handler; the fit that follows sets the view anew.
    p_.view->LastHScroll = 0;
    if (p_.horizontal_bar) p_.horizontal_bar->setValue(0);
    p_.view->LastVScroll = 0;
    if (p_.vertical_bar) p_.vertical_bar->setValue(0);
    p_.frame->bs_mode = kViewClicksToEditor;
    geometry::FitViewToBlocks(*p_.view, *p_.design);
    p_.section->unsetCursor();
    if (view_buttons_) view_buttons_(kNoViewButton);
    paintSection();
}

// Nothing is redrawn; the next click in the view does the zoom.
void PageFrame::BeginZoomIn() {
    p_.section->setCursor(MagnifierCursor());
    p_.frame->bs_mode = kViewZoomIn;
    if (view_buttons_) view_buttons_(kZoomInButton);
}

void PageFrame::BeginZoomOut() {
    p_.section->setCursor(MagnifierCursor());
    p_.frame->bs_mode = kViewZoomOut;
    if (view_buttons_) view_buttons_(kZoomOutButton);
}

void PageFrame::leaveZoomMode() {
    p_.frame->bs_mode = kViewClicksToEditor;
    p_.section->unsetCursor();
    if (view_buttons_) view_buttons_(kNoViewButton);
}

void PageFrame::sectionClicked(int button, int x, int y) {
    // The shown page is passed in, so the outcome and its editor depend on the page and tab
    // visible at the moment of the click.
    const ClickOutcome r = ClickSectionView(*p_.design, *p_.frame, *p_.view, shown(), button, x, y);
    switch (r.kind) {
        case ClickOutcome::Kind::LeftZoomMode:
            leaveZoomMode();
            return;
        case ClickOutcome::Kind::Zoomed:
            paintSection();
            return;
        case ClickOutcome::Kind::ToEditor:
            // An empty std::function tests false, so a click routed to a page with no editor is
            // dropped.
            if (const Editor& e = editors_[static_cast<int>(r.editor)]) e(button, x, y);
            return;
        case ClickOutcome::Kind::Nothing:
            return;
    }
}

void PageFrame::paintSection() {
    // update() schedules a repaint, and the overlays are drawn during it through the callback set
    // in the constructor.
    p_.section->update();
}

void PageFrame::drawOverlays(geometry::Canvas& c) {
    // The layers are drawn in a fixed order: the highlighted block first and the dimension points
    // last, each on top of the ones before.
    const PageOverlays o = OverlaysOfPage(*p_.frame, *p_.view, shown());
    const auto& d = *p_.design;
    const auto& v = *p_.view;
    if (o.highlight_block)
        geometry::DrawBlock(c, d, v, v.CurrentBlockIndex, geometry::kDrawHighlight);
    if (o.ref_marker) geometry::DrawRefMarker(c, d, v);
    if (o.action_points) geometry::DrawActionPoints(c, d, v);
    if (o.layer_span) geometry::DrawLayerSpan(c, d, v, v.SelectedPointIndex);
    if (o.dimension_points) geometry::DrawDimensionPoints(c, d, v);
}

void PageFrame::earthPressureTabChosen(int tab) {
    // Only the change to tab 1 is checked. It needs an n of at least 2 in both ActionPoints
    // entries 0 and 1.
    if (tab == 1) {
        const auto& points = p_.design->ActionPoints;
        if (points[0].n < 2 || points[1].n < 2) {
            if (p_.messages) {
                p_.messages->show(ui::MessageBox::exclamation(
                    QString(), QStringLiteral("土圧作用点が設定されていません。"), p_.owner));
            }
            // Back to the acting points; that change runs the tab-0 step at once.
            page_controls_[kEarthPressurePage]->tabs().setTab(0);
            return;
        }
    }
    // Runs for tab 0 and for an accepted tab 1. A refused tab 1 returns above, and its step comes
    // from the tab-0 change instead.
    if (earth_pressure_tab_) earth_pressure_tab_(tab);
}

}  // namespace kostra::pages
