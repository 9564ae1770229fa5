/*
 * paintEvent draws the frame, then clips and translates a QPainter to the contents rectangle so
 * that the canvas origin is the drawing area's corner. It then runs PaintSection, followed by the
 * optional overlay on the same canvas. Mouse events are converted to twips from that same corner
 * and re-emitted as signals.
 */
#include "frontend/ui/section_view.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>

#include "frontend/geometry/section_drawing.h"
#include "frontend/ui/qpainter_canvas.h"
#include "frontend/ui/twips.h"

namespace kostra::ui {

SectionView::SectionView(const design::DesignData& design, const geometry::SectionViewState& view,
                         QWidget* parent)
    : QFrame(parent), design_(design), view_(view) {
    // The border takes 2 pixels a side: the drawing area is 60 twips smaller than the box.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // At 8 points the widest tide label, "H.W.L.  +5.200", fits within its 1180-twip offset.
    setFont(QFont(QStringLiteral("IPAGothic"), 8));
    setMouseTracking(true);
    // WA_OpaquePaintEvent tells Qt not to erase the background before paintEvent, so the painting
    // must cover the whole contents area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SectionView::setOverlay(Overlay overlay) {
    overlay_ = std::move(overlay);
}

QSize SectionView::sizeHint() const {
    return pixels(QSize(6615, 6375));
}

void SectionView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setClipRect(area);
    painter.translate(area.topLeft());
    QPainterCanvas canvas(painter, QRectF(0, 0, area.width(), area.height()));
    geometry::PaintSection(canvas, design_, view_);
    if (overlay_) overlay_(canvas);
}

QPoint SectionView::twipsOf(const QPointF& position) const {
    // Event positions are in widget coordinates, which include the frame border. Subtracting the
    // contentsRect corner matches the origin the painter is translated to.
    return roundedTwips(position - contentsRect().topLeft());
}

void SectionView::mousePressEvent(QMouseEvent* event) {
    const QPoint t = twipsOf(event->position());
    emit mousePressed(event->button(), t.x(), t.y());
}

void SectionView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint t = twipsOf(event->position());
    emit mouseMoved(event->buttons(), t.x(), t.y());
}

}  // namespace kostra::ui
