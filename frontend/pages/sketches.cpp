/*
 * Draws the fixed explanatory pictures into white pixmaps. Each function makes a blank pixmap of
 * its own size, opens a painter through begin with antialiasing and an 11-pixel font, draws shapes
 * and captions in pixel coordinates, and ends the painter before returning. mark draws the red
 * square markers and puts back a black pen and no brush, so later strokes are not red. No picture
 * reads any data, so every call returns the same image.
 */
#include "frontend/pages/sketches.h"

#include <QPainter>
#include <QPainterPath>

namespace kostra::pages {

namespace {

QPixmap blank(int w, int h) {
    QPixmap pix(w, h);
    // A new QPixmap's contents are undefined until filled.
    pix.fill(Qt::white);
    return pix;
}

void begin(QPainter& p, QPixmap& pix) {
    p.begin(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // If this family is not installed, Qt's font matching substitutes another. The pixel size
    // fixes the text height independently of screen resolution.
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(11);
    p.setFont(f);
}

void mark(QPainter& p, QPointF at) {
    p.setBrush(Qt::red);
    p.setPen(Qt::red);
    // A 6 by 6 square centred on the point.
    p.drawRect(QRectF(at.x() - 3, at.y() - 3, 6, 6));
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
}

}  // namespace

QPixmap SuperstructureSketch() {
    QPixmap pix = blank(267, 216);
    QPainter p;
    begin(p, pix);
    p.drawText(QRectF(0, 4, 267, 16), Qt::AlignCenter,
               QStringLiteral("改良土を除くブロックを登録"));
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(10, 60, 257, 60);
    p.setPen(Qt::black);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(93, 40, 80, 80));  // body
    p.setBrush(QColor(235, 225, 200));
    p.drawPolygon(QPolygonF({{40, 145}, {73, 120}, {193, 120}, {226, 145}}));  // mound
    p.setBrush(QColor(200, 220, 200));
    p.drawRect(QRectF(53, 145, 160, 45));  // improved soil
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(93, 70, 80, 16), Qt::AlignCenter, QStringLiteral("本体工"));
    p.drawText(QRectF(73, 124, 120, 16), Qt::AlignCenter, QStringLiteral("マウンド"));
    p.drawText(QRectF(53, 160, 160, 16), Qt::AlignCenter, QStringLiteral("改良土"));
    // The check points sit at the body's lower corners: its rectangle spans x 93 to 173 and ends
    // at y 40 + 80 = 120, where the mound begins.
    mark(p, {93, 120});
    mark(p, {173, 120});
    p.drawText(QRectF(0, 194, 267, 16), Qt::AlignCenter, QStringLiteral("■ 上部工の検討点"));
    // The painter must end before the pixmap is returned, so the drawing is complete.
    p.end();
    return pix;
}

QPixmap ImprovedBodySketch() {
    QPixmap pix = blank(260, 170);
    QPainter p;
    begin(p, pix);
    p.setBrush(QColor(200, 220, 200));
    p.drawRect(QRectF(50, 40, 160, 90));
    p.setBrush(Qt::NoBrush);
    p.drawLine(50, 70, 210, 60);
    p.drawLine(50, 100, 210, 100);
    // The placement point is the top left corner of the body rectangle, at (50, 40).
    mark(p, {50, 40});
    p.drawText(QPointF(8, 34), QStringLiteral("配置基準点"));
    p.drawLine(50, 145, 210, 145);
    p.drawText(QRectF(50, 147, 160, 16), Qt::AlignCenter, QStringLiteral("改良幅 B"));
    // Level 130 is the body's bottom, 40 + 90, which is the level labelled Dh.
    p.drawLine(225, 130, 250, 130);
    p.drawText(QPointF(214, 124), QStringLiteral("Dh"));
    p.end();
    return pix;
}

QPixmap WallTypeSketch() {
    QPixmap pix = blank(260, 170);
    QPainter p;
    begin(p, pix);
    p.setBrush(QColor(200, 220, 200));
    p.drawRect(QRectF(40, 30, 40, 120));   // long wall, sea side
    p.drawRect(QRectF(180, 30, 40, 120));  // long wall, harbour side
    // The short wall spans x 80 to 180, exactly the gap between the two long walls.
    p.drawRect(QRectF(80, 30, 100, 40));   // short wall
    p.setBrush(Qt::NoBrush);
    p.drawText(QRectF(40, 12, 40, 16), Qt::AlignCenter, QStringLiteral("Bl1"));
    p.drawText(QRectF(180, 12, 40, 16), Qt::AlignCenter, QStringLiteral("Bl2"));
    p.drawText(QRectF(80, 12, 100, 16), Qt::AlignCenter, QStringLiteral("Bs"));
    p.drawText(QRectF(80, 42, 100, 16), Qt::AlignCenter, QStringLiteral("短壁 Ds"));
    p.drawText(QRectF(80, 100, 100, 16), Qt::AlignCenter, QStringLiteral("長壁 Dl"));
    p.end();
    return pix;
}

// The structure between the two seabeds, each inclined by its angle from the level.
QPixmap SeabedSketch() {
    QPixmap pix = blank(257, 150);
    QPainter p;
    begin(p, pix);
    p.drawText(QRectF(4, 4, 120, 14), Qt::AlignLeft, QStringLiteral("港外側"));
    p.drawText(QRectF(133, 4, 120, 14), Qt::AlignRight, QStringLiteral("港内側"));
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(0, 40, 257, 40);  // water level
    p.setPen(Qt::black);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(103, 30, 50, 70);  // the structure
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(128, 64, 0), 2));
    // Both seabed lines start from the structure's lower corners at y 100: x 103 on one side and
    // 103 + 50 = 153 on the other.
    p.drawLine(10, 120, 103, 100);   // sea-side seabed
    p.drawLine(153, 100, 247, 125);  // harbour-side seabed
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The dotted lines are the level references the inclinations are measured from.
    p.drawLine(10, 100, 103, 100);
    p.drawLine(153, 100, 247, 100);
    p.setPen(Qt::red);
    // Qt arc angles are in sixteenths of a degree, counterclockwise from three o'clock. The first
    // rectangle is centred at (103, 100) and sweeps from 180 over 12 degrees. The second is
    // centred at (153, 100) and sweeps from 346 to 360 degrees.
    p.drawArc(QRectF(43, 70, 120, 60), 180 * 16, 12 * 16);
    p.drawArc(QRectF(93, 70, 120, 60), 346 * 16, 14 * 16);
    p.drawText(QRectF(20, 124, 100, 14), Qt::AlignLeft, QStringLiteral("港外側傾斜角"));
    p.drawText(QRectF(137, 130, 116, 14), Qt::AlignRight, QStringLiteral("港内側傾斜角"));
    p.end();
    return pix;
}

// The structure with acting points on its two faces, numbered in placing order from the top,
// and the backfill layers between consecutive points.
QPixmap ActingPointSketch() {
    QPixmap pix = blank(257, 190);
    QPainter p;
    begin(p, pix);
    p.drawText(QRectF(4, 2, 100, 14), Qt::AlignLeft, QStringLiteral("港外側"));
    p.drawText(QRectF(153, 2, 100, 14), Qt::AlignRight, QStringLiteral("港内側"));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(98, 20, 60, 150);
    p.setBrush(Qt::NoBrush);
    // Three point levels bound two layers, so layer k runs from levels[k] to levels[k + 1].
    const int levels[3] = {40, 95, 165};
    const QColor soil[2] = {QColor(235, 215, 170), QColor(200, 185, 150)};
    for (int k = 0; k < 2; ++k) {
        // The soil fills stop one pixel short of the structure's faces at x 98 and 158.
        p.fillRect(QRectF(20, levels[k], 77, levels[k + 1] - levels[k]), soil[k]);
        p.fillRect(QRectF(159, levels[k], 77, levels[k + 1] - levels[k]), soil[k]);
        p.drawText(QRectF(20, levels[k], 77, levels[k + 1] - levels[k]), Qt::AlignCenter,
                   QStringLiteral("第%1層").arg(k + 1));
        p.drawText(QRectF(159, levels[k], 77, levels[k + 1] - levels[k]), Qt::AlignCenter,
                   QStringLiteral("第%1層").arg(k + 1));
    }
    p.setPen(Qt::darkCyan);
    for (int k = 0; k < 3; ++k) {
        // The markers sit on both faces, at the left and right edges of the structure.
        for (int x : {98, 158}) p.drawRect(QRectF(x - 3, levels[k] - 3, 6, 6));
        p.drawText(QRectF(104, levels[k] - 14, 20, 12), Qt::AlignLeft, QString::number(k + 1));
        p.drawText(QRectF(132, levels[k] - 14, 20, 12), Qt::AlignRight, QString::number(k + 1));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 172, 257, 16), Qt::AlignCenter, QStringLiteral("作用点は上から順に登録"));
    p.end();
    return pix;
}

}  // namespace kostra::pages
