#include "frontend/pages/dimension_page.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>

#include "frontend/pages/edit/dimension_points.h"

namespace kostra::pages {

DimensionPage::DimensionPage(PageWindow& window, QWidget* parent)
    : WindowHost(window), control_(new PageControl(kDimensionPage, parent)) {
    QWidget* tab = control_->tabPage(0);
    auto* grid = new QGridLayout(tab);
    modes_ = MakeOptionButtons(tab,
                               {QStringLiteral("上部登録"), QStringLiteral("上部解除"),
                                QStringLiteral("下部登録"), QStringLiteral("下部解除")},
                               QStringLiteral("opt_gm12"));
    for (QAbstractButton* b : modes_->buttons()) {
        const int index = modes_->id(b);
        grid->addWidget(b, index / 2, index % 2);
        OnFocusIn(b, [this, index] { SetStatusText(DimensionModeHint(index)); });
    }
    grid->setRowStretch(2, 1);
}

int DimensionPage::SelectedMode() const {
    return CheckedOption(modes_);
}

void DimensionPage::switch_in() {
    if (CheckedOption(modes_) < 0) modes_->button(0)->setChecked(true);
}

void DimensionPage::mouseDown(int button, double x, double y) {
    EditDimensionPointsByMouse(ctx_, button, x, y);
}

}  // namespace kostra::pages
