#pragma once
// The Tab chain as a user walks it, and the check that it reads the window: frame by frame,
// top to bottom, left to right, a frame's controls together.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <set>
#include <vector>

namespace kostra::ui::testing {

// The controls of root that Tab visits, from `first` (given the focus) on until the focus leaves
// root or comes back.
inline std::vector<QWidget*> TabStops(QWidget* root, QWidget* first, int limit = 300) {
    first->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops;
    QWidget* at = QApplication::focusWidget();
    while (at && root->isAncestorOf(at) && static_cast<int>(stops.size()) < limit) {
        if (!stops.empty() && at == stops.front()) break;
        stops.push_back(at);
        // A grid moves from cell to cell on Tab and lets the focus go from its last cell.
        if (auto* grid = qobject_cast<QAbstractItemView*>(at); grid && grid->model()) {
            const auto* m = grid->model();
            grid->setCurrentIndex(m->index(m->rowCount() - 1, m->columnCount() - 1));
        }
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    return stops;
}

inline QString NameOf(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                       w->objectName());
}

// Every stop of the chain takes input: no read-only box, no label.
inline void ExpectOnlyInputStops(const std::vector<QWidget*>& stops, const std::string& where) {
    for (QWidget* w : stops) {
        const auto* box = qobject_cast<QLineEdit*>(w);
        const auto* spin = qobject_cast<QAbstractSpinBox*>(w);
        const auto* text = qobject_cast<QTextEdit*>(w);
        const auto* plain = qobject_cast<QPlainTextEdit*>(w);
        const bool read_only = (box && box->isReadOnly()) || (spin && spin->isReadOnly()) ||
                               (text && text->isReadOnly()) || (plain && plain->isReadOnly());
        EXPECT_FALSE(read_only || qobject_cast<QLabel*>(w))
            << where << ": " << NameOf(w).toStdString() << " takes no input";
    }
}

// b follows a in reading order: not above it, or up to its right in a row they share (their
// heights overlapping).
inline bool ReadsAfter(const QRect& a, const QRect& b) {
    const bool same_row = b.top() <= a.bottom() && a.top() <= b.bottom();
    return b.top() >= a.top() || (same_row && b.left() >= a.left());
}

// Each step of the chain, seen from the innermost frame holding both controls, goes from one
// part of it (a control or a frame within it) to a part after it in reading order, and never
// back into a frame it has left.
inline void ExpectReadingOrder(QWidget* root, const std::vector<QWidget*>& stops,
                               const std::string& where) {
    auto chain_up = [root](QWidget* w) {
        std::vector<QWidget*> up;  // w and its holders below root, innermost first
        for (; w && w != root; w = w->parentWidget()) up.push_back(w);
        return up;
    };
    auto rect = [root](QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    std::set<QWidget*> left_behind;
    for (std::size_t k = 1; k < stops.size(); ++k) {
        const auto up_a = chain_up(stops[k - 1]);
        const auto up_b = chain_up(stops[k]);
        // The parts of the innermost common holder.
        auto ia = up_a.rbegin();
        auto ib = up_b.rbegin();
        while (ia != up_a.rend() && ib != up_b.rend() && *ia == *ib) ++ia, ++ib;
        if (ia == up_a.rend() || ib == up_b.rend()) continue;  // one holds the other
        EXPECT_TRUE(ReadsAfter(rect(*ia), rect(*ib)))
            << where << ": " << NameOf(stops[k - 1]).toStdString() << " -> "
            << NameOf(stops[k]).toStdString();
        for (auto it = ia; it != up_a.rend(); ++it) left_behind.insert(*it);
        for (auto it = ib; it != up_b.rend(); ++it) {
            EXPECT_FALSE(left_behind.count(*it))
                << where << ": back into " << NameOf(*it).toStdString() << " at "
                << NameOf(stops[k]).toStdString();
        }
    }
}

}  // namespace kostra::ui::testing
