/*
 * Mirrors the bar's current index in current_, updating it from currentChanged so that tabChanged
 * can carry the previous tab. setTabEnabled blocks the bar's signals and restores any index Qt
 * moved, keeping current_ and the bar in step without a report.
 */
#include "frontend/ui/tab_control.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace kostra::ui {

TabControl::TabControl(QTabWidget* tabs) : QObject(tabs), tabs_(tabs), bar_(tabs->tabBar()) {
    current_ = bar_->currentIndex();
    connect(bar_, &QTabBar::currentChanged, this, &TabControl::onCurrentChanged);
}

TabControl::TabControl(QTabBar* bar) : QObject(bar), bar_(bar) {
    current_ = bar_->currentIndex();
    connect(bar_, &QTabBar::currentChanged, this, &TabControl::onCurrentChanged);
}

int TabControl::count() const {
    return bar_->count();
}

void TabControl::onCurrentChanged(int index) {
    const int previous = current_;
    current_ = index;
    if (previous != index) emit tabChanged(previous, index);
}

void TabControl::setTab(int index) {
    // Out-of-range and already-current indices return early. Otherwise the change comes back
    // through onCurrentChanged, which emits tabChanged.
    if (index < 0 || index >= bar_->count() || index == current_) return;
    if (tabs_) {
        tabs_->setCurrentIndex(index);
    } else {
        bar_->setCurrentIndex(index);
    }
}

bool TabControl::isTabEnabled(int index) const {
    return bar_->isTabEnabled(index);
}

void TabControl::setTabEnabled(int index, bool enabled) {
    // Qt moves the current tab off a disabled one; put it back without a report.
    const QSignalBlocker block(bar_);
    if (tabs_) {
        tabs_->setTabEnabled(index, enabled);
    } else {
        bar_->setTabEnabled(index, enabled);
    }
    // A current_ of -1, as on an empty bar, is never restored.
    if (current_ >= 0 && bar_->currentIndex() != current_) {
        bar_->setCurrentIndex(current_);
    }
}

}  // namespace kostra::ui
