/*
 * Implements the canvas primitives on a borrowed QPainter. Each Do* call converts twip coordinates
 * with exactPixels, sets the pen or colour from the canvas's current Color and Style, and then
 * draws. DoTextWidth goes the other way, from measured pixels back to twips. The canvas keeps only
 * a reference, so the painter must outlive it.
 */
#include "frontend/ui/qpainter_canvas.h"

#include <QFontMetricsF>
#include <QPen>
#include <QString>
#include <cmath>

#include "frontend/ui/twips.h"

namespace kostra::ui {

QPainterCanvas::QPainterCanvas(QPainter& painter, const QRectF& area)
    : painter_(painter), area_(area) {
    // With antialiasing off and plain source-over blending, lines stay hard single pixels on the
    // black background.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QColor QPainterCanvas::colorOf(int palette_number) {
    const geometry::Rgb c = geometry::PaletteColor(palette_number);
    return QColor(c.r, c.g, c.b);
}

void QPainterCanvas::DoClear() {
    painter_.fillRect(area_, Qt::black);
}

void QPainterCanvas::usePen() {
    // Width 0: a cosmetic pen, one device pixel at every scale, as the picture box draws.
    QPen pen(colorOf(Color()), 0,
             Style() == geometry::LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    usePen();
    painter_.drawLine(exactPixels(QPointF(x1, y1)), exactPixels(QPointF(x2, y2)));
}

void QPainterCanvas::DoBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    usePen();
    // normalized swaps the corners, so a box given with x2 < x1 or y2 < y1 still gets a positive
    // width and height.
    painter_.drawRect(
        QRectF(exactPixels(QPointF(x1, y1)), exactPixels(QPointF(x2, y2))).normalized());
}

void QPainterCanvas::DoText(std::int32_t x, std::int32_t y, std::string_view text) {
    painter_.setPen(colorOf(Color()));
    // The point is the text's top left: the baseline lies one ascent lower.
    const QFontMetricsF metrics(painter_.font());
    QPointF at = exactPixels(QPointF(x, y));
    at.ry() += metrics.ascent();
    painter_.drawText(at, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::int32_t QPainterCanvas::DoTextWidth(std::string_view text) const {
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    const double pixels = metrics.horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // The width is rounded up, never truncated. At 15 twips to the pixel, 10.5 pixels gives 157.5,
    // reported as 158, so text measured to fit is never narrower than drawn.
    return static_cast<std::int32_t>(std::ceil(pixels * kTwipsPerPixel));
}

}  // namespace kostra::ui
