#pragma once
// The screen canvas: the section drawing in twips onto a QPainter in logical pixels (15 twips
// to the pixel; Qt scales them for high-DPI screens).
#include <QColor>
#include <QPainter>
#include <QRectF>

#include "frontend/geometry/canvas.h"

namespace kostra::ui {

class QPainterCanvas : public geometry::Canvas {
  public:
    // Draws through `painter` (origin at the drawing area's top-left corner); Clear fills
    // `area` (logical pixels) with black.
    QPainterCanvas(QPainter& painter, const QRectF& area);

    static QColor colorOf(int palette_number);

  protected:
    void DoClear() override;
    void DoLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void DoBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void DoText(std::int32_t x, std::int32_t y, std::string_view text) override;
    // As the painter's font draws it at the scale of its device.
    std::int32_t DoTextWidth(std::string_view text) const override;

  private:
    void usePen();

    QPainter& painter_;
    QRectF area_;
};

}  // namespace kostra::ui
