/*
 * Computes a Tab order from where widgets lie. Collect keeps the direct children that take Tab
 * focus or contain such controls, sorts them into rows with SortInRows, and recurses into holders
 * so that a frame's controls stay together. OrderTabsByPosition chains the result with
 * setTabOrder. TabOrderKeeper is one application-wide event filter; it reruns that ordering for
 * each registered root of the window just before a Tab or Shift+Tab press is handled.
 */
#include "frontend/ui/reading_order.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace kostra::ui {

namespace {

// A widget Tab stops at; a scroll area only holds its page.
bool IsControl(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           !qobject_cast<const QScrollArea*>(w);
}

bool HoldsControls(const QWidget* w) {
    for (const QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        if (IsControl(child) || HoldsControls(child)) return true;
    }
    return false;
}

struct Unit {
    QWidget* widget;
    QRect rect;  // in root's coordinates
};

// Rows top to bottom, each left to right; at the same place a control comes before a holder
// (a tab strip before the pages under it).
void SortInRows(std::vector<Unit>& units) {
    auto key = [](const Unit& u, bool by_row) {
        const int holder = IsControl(u.widget) ? 0 : 1;
        return by_row ? std::tuple(u.rect.top(), u.rect.left(), holder)
                      : std::tuple(u.rect.left(), u.rect.top(), holder);
    };
    std::stable_sort(units.begin(), units.end(),
                     [&](const Unit& a, const Unit& b) { return key(a, true) < key(b, true); });
    for (auto row = units.begin(); row != units.end();) {
        // The row: the highest unit left and those starting above its middle.
        const int limit = row->rect.top() + std::max(row->rect.height(), 2) / 2;
        const auto end =
            std::find_if(row, units.end(), [&](const Unit& u) { return u.rect.top() >= limit; });
        std::stable_sort(
            row, end, [&](const Unit& a, const Unit& b) { return key(a, false) < key(b, false); });
        row = end;
    }
}

void Collect(QWidget* root, QWidget* container, std::vector<QWidget*>& out) {
    std::vector<Unit> units;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        if (IsControl(child) || HoldsControls(child)) {
            units.push_back({child, QRect(child->mapTo(root, QPoint(0, 0)), child->size())});
        }
    }
    SortInRows(units);
    for (const Unit& u : units) {
        if (IsControl(u.widget)) {
            out.push_back(u.widget);
        } else {
            Collect(root, u.widget, out);
        }
    }
}

// Orders the registered roots of a window before its Tab keys are handled.
class TabOrderKeeper : public QObject {
  public:
    static TabOrderKeeper& instance() {
        // Created once on first use as a child of qApp and installed as an application event
        // filter, so it sees key presses aimed at every widget.
        static auto* keeper = [] {
            auto* k = new TabOrderKeeper(qApp);
            qApp->installEventFilter(k);
            return k;
        }();
        return *keeper;
    }

    void add(QWidget* root) { roots_.push_back(root); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // Roots are held as QPointers, so destroyed ones read as null; they are dropped here
        // before root-> is used.
        roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
        for (const QPointer<QWidget>& root : roots_) {
            if (root->window() == window && root->isVisible()) OrderTabsByPosition(root);
        }
        // Returning false lets the key press go on to Qt's own focus handling, which then follows
        // the order just set.
        return false;
    }

  private:
    using QObject::QObject;
    std::vector<QPointer<QWidget>> roots_;
};

}  // namespace

std::vector<QWidget*> ReadingOrder(QWidget* root) {
    std::vector<QWidget*> out;
    Collect(root, root, out);
    return out;
}

void OrderTabsByPosition(QWidget* root) {
    const std::vector<QWidget*> order = ReadingOrder(root);
    for (std::size_t k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

void KeepTabsInReadingOrder(QWidget* root) {
    // Without a QApplication there is no event filter to install, and the call does nothing.
    if (!qApp) return;
    TabOrderKeeper::instance().add(root);
}

}  // namespace kostra::ui
