/*
 * Gives each caption a child page covering the whole frame, with a tab strip drawn over their top.
 * Tab changes reported by the TabControl go to showPage, which shows only the chosen page.
 */
#include "frontend/results/tab_pages.h"

#include <QTabBar>

namespace kostra::results {

TabPages::TabPages(QWidget* parent, const QRect& geometry, const QStringList& captions)
    : QFrame(parent), bar_(new QTabBar(this)) {
    setGeometry(geometry);
    setFrameShape(QFrame::StyledPanel);
    for (const QString& caption : captions) {
        auto* page = new QWidget(this);
        page->setGeometry(rect());
        pages_.push_back(page);
        bar_->addTab(caption);
    }
    bar_->setDrawBase(false);
    bar_->setExpanding(true);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    // The pages were created after the bar and would otherwise cover the strip.
    bar_->raise();
    control_ = new ui::TabControl(bar_);
    connect(control_, &ui::TabControl::tabChanged, this, [this](int, int to) { showPage(to); });
    // Shows the starting tab's page, since tabChanged only reports later changes.
    showPage(bar_->currentIndex());
}

void TabPages::showPage(int index) {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // An index matching no page hides every page.
        pages_[i]->setVisible(static_cast<int>(i) == index);
    }
}

}  // namespace kostra::results
