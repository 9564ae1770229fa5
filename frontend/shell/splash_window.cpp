/*
 * Draws the borderless start-up window: a fixed 320 x 200 widget showing the product title and the
 * version text in white labels over a painted picture. The labels' geometry comes from
 * ui::roundedPixels. The picture is repainted on each paint event, and any key closes the window.
 */
#include "frontend/shell/splash_window.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "frontend/shell/main_window.h"
#include "frontend/ui/twips.h"
#include "qtshell/screen_fit.h"

namespace kostra::shell {

SplashWindow::SplashWindow(const QString& sys_version, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(320, 200);
    product_ = new QLabel(kAppTitle, this);
    product_->setObjectName(QStringLiteral("lblProductName"));
    product_->setGeometry(ui::roundedPixels(QRect(510, 810, 3780, 360)));
    QFont title = product_->font();
    title.setPointSize(16);
    title.setBold(true);
    product_->setFont(title);
    version_ = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + sys_version, this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    version_->setGeometry(ui::roundedPixels(QRect(3000, 1665, 1545, 240)));
    for (QLabel* l : {product_, version_}) l->setStyleSheet(QStringLiteral("color: white;"));
    // Placed inside the screen with no reference widget.
    ui::PlaceInsideScreen(this, nullptr);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    // The picture: sea above a breakwater section on improved ground.
    QPainter p(this);
    // The gradient runs over the widget's height, so the sea darkens from top to bottom.
    QLinearGradient sea(0, 0, 0, height());
    sea.setColorAt(0, QColor(20, 60, 120));
    sea.setColorAt(1, QColor(10, 30, 70));
    p.fillRect(rect(), sea);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 140, 120));
    // The ground band fills the bottom 30 pixels, y 170 to 200 of the fixed height.
    p.drawRect(0, 170, width(), 30);  // improved ground
    p.setBrush(QColor(190, 190, 190));
    // The mound's base lies on the ground's top edge at y 170; the caisson, 60 wide from x 100,
    // rests on its top at y 120.
    p.drawPolygon(QPolygon(
        {QPoint(20, 170), QPoint(110, 120), QPoint(150, 120), QPoint(240, 170)}));  // mound
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(100, 100, 60, 20);  // caisson
}

// Any key closes the window; the event is not inspected.
void SplashWindow::keyPressEvent(QKeyEvent*) {
    close();
}

}  // namespace kostra::shell
