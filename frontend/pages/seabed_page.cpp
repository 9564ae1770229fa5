#include "frontend/pages/seabed_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "frontend/pages/edit/seabed_page.h"
#include "frontend/pages/page_window.h"
#include "frontend/ui/number_box.h"

namespace kostra::pages {

namespace {

// The structure between the two seabeds, each inclined by its angle from the level.
QPixmap seabed_sketch() {
    QPixmap pix(257, 150);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(QRectF(4, 4, 120, 14), Qt::AlignLeft, QStringLiteral("港外側"));
    p.drawText(QRectF(133, 4, 120, 14), Qt::AlignRight, QStringLiteral("港内側"));
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawLine(0, 40, 257, 40);  // water level
    p.setPen(Qt::black);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(103, 30, 50, 70);  // the structure
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(128, 64, 0), 2));
    p.drawLine(10, 120, 103, 100);   // sea-side seabed
    p.drawLine(153, 100, 247, 125);  // harbour-side seabed
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(10, 100, 103, 100);
    p.drawLine(153, 100, 247, 100);
    p.setPen(Qt::red);
    p.drawArc(QRectF(43, 70, 120, 60), 180 * 16, 12 * 16);
    p.drawArc(QRectF(93, 70, 120, 60), 346 * 16, 14 * 16);
    p.drawText(QRectF(20, 124, 100, 14), Qt::AlignLeft, QStringLiteral("港外側傾斜角"));
    p.drawText(QRectF(137, 130, 116, 14), Qt::AlignRight, QStringLiteral("港内側傾斜角"));
    return pix;
}

}  // namespace

SeabedPage::SeabedPage(design::DesignData& d, QWidget* parent)
    : d_(d), control_(new PageControl(kSeabedPage, parent)) {
    QWidget* tab = control_->tabPage(0);
    auto* layout = new QVBoxLayout(tab);
    auto* frame = new QGroupBox(QStringLiteral("傾斜角（度）"), tab);
    frame->setObjectName(QStringLiteral("fra_gm9_0"));
    auto* grid = new QGridLayout(frame);
    const QString captions[2] = {QStringLiteral("港内側傾斜角"), QStringLiteral("港外側傾斜角")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(captions[i], frame);
        label->setObjectName(QStringLiteral("lbl_gm9_%1").arg(i));
        txt_gm9_[i] = new ui::NumberBox(QString::fromLatin1(kSeabedFormat), frame);
        txt_gm9_[i]->setObjectName(QStringLiteral("txt_gm9_%1").arg(i));
        txt_gm9_[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(label, i, 0);
        grid->addWidget(txt_gm9_[i], i, 1);
    }
    layout->addWidget(frame);
    auto* image = new QLabel(tab);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(seabed_sketch());
    layout->addWidget(image);
    layout->addStretch(1);
}

void SeabedPage::fill() {
    const SeabedTexts t = FillSeabedPage(d_);
    for (int i = 0; i < 2; ++i) txt_gm9_[i]->setText(ToQt(t[i]));
}

void SeabedPage::store() {
    StoreSeabedPage(d_, {FromQt(txt_gm9_[0]->text()), FromQt(txt_gm9_[1]->text())});
}

}  // namespace kostra::pages
