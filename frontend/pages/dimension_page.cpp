/*
 * Builds page 5's single tab as a two-by-two grid of four mode options, each posting its own hint
 * to the status bar when it takes focus. Entering the page checks the first mode if none is
 * checked, and each mouse press is handed with the page context to the dimension-point editing
 * rule.
 */
#include "frontend/pages/dimension_page.h"

#include <QAbstractButton>
#include <QGridLayout>

#include "frontend/pages/edit/dimension_points_rules.h"

namespace kostra::pages {

DimensionPage::DimensionPage(PageWindow& window, QWidget* parent)
    : WindowHost(window), control_(new PageControl(kDimensionPage, parent)) {
    QWidget* tab = control_->tabPage(0);
    auto* grid = new QGridLayout(tab);
    modes_ = MakeOptionButtons(tab,
                               {QStringLiteral("上部登録"), QStringLiteral("上部解除"),
                                QStringLiteral("下部登録"), QStringLiteral("下部解除")},
                               QStringLiteral("opt_gm12"));
    for (int i = 0; i < 4; ++i) {
        // Two modes per row: index 2 goes to row 1, column 0, and index 3 to row 1, column 1.
        grid->addWidget(modes_->button(i), i / 2, i % 2);
        OnFocusIn(modes_->button(i), [this, i] { SetStatusText(DimensionModeHint(i)); });
    }
    // Row 2 is empty and takes all spare height, which keeps the two option rows at the top of the
    // tab.
    grid->setRowStretch(2, 1);
}

int DimensionPage::SelectedMode() const {
    return modes_->checkedId();
}

void DimensionPage::enter() {
    // A negative id means no mode is checked; after this, SelectedMode never reports none while
    // the page is shown.
    if (modes_->checkedId() < 0) modes_->select(0);
}

void DimensionPage::mouseDown(int button, double x, double y) {
    EditDimensionPointsByMouse(ctx_, button, x, y);
}

}  // namespace kostra::pages
