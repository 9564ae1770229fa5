/*
 * Builds page 3: two number boxes in a group frame above the seabed sketch. fill and store move
 * their texts between DesignData and the boxes through FillSeabedPage and StoreSeabedPage. Index 0
 * is the harbour side and index 1 the sea side on both paths, matching the caption order here.
 */
#include "frontend/pages/seabed_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "frontend/pages/edit/seabed_rules.h"
#include "frontend/pages/page_window.h"
#include "frontend/pages/sketches.h"
#include "frontend/ui/number_box.h"

namespace kostra::pages {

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
        // Both boxes share the page's number format and are right-aligned.
        slope_boxes_[i] = new ui::NumberBox(QString::fromLatin1(kSeabedFormat), frame);
        slope_boxes_[i]->setObjectName(QStringLiteral("txt_gm9_%1").arg(i));
        slope_boxes_[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(label, i, 0);
        grid->addWidget(slope_boxes_[i], i, 1);
    }
    layout->addWidget(frame);
    auto* image = new QLabel(tab);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(SeabedSketch());
    layout->addWidget(image);
    // The stretch keeps the frame and the sketch at the top of a taller tab.
    layout->addStretch(1);
}

void SeabedPage::fill() {
    const SeabedTexts t = FillSeabedPage(d_);
    for (int i = 0; i < 2; ++i) slope_boxes_[i]->setEnteredText(ToQt(t[i]));
}

void SeabedPage::store() {
    // The two texts are passed in box order, 0 then 1, to match the order fill reads them in.
    StoreSeabedPage(
        d_, {FromQt(slope_boxes_[0]->enteredText()), FromQt(slope_boxes_[1]->enteredText())});
}

}  // namespace kostra::pages
