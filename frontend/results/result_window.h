#pragma once
// What the result windows share: their placement, their file messages and the tide tabs that
// follow the studied tide levels.
#include <QRect>
#include <QString>
#include <QStringList>
#include <Qt>
#include <string>

#include "frontend/results/study_input.h"

class QLabel;
class QWidget;

namespace kostra::design {
struct DesignData;
}
namespace kostra::ui {
class MessagePresenter;
class TabControl;
}  // namespace kostra::ui

namespace kostra::results {

inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A fixed caption placed at its geometry.
QLabel* Caption(QWidget* parent, const QRect& geometry, const QString& text,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A sunken value field, right-aligned, showing "***" until a value is set.
QLabel* ValueLabel(QWidget* parent, const QRect& geometry);
// Shows text in a value field whole: a text wider than the field (計算不能 in a narrow column)
// is drawn in a smaller type rather than cut.
void ShowValue(QLabel* label, const QString& text);

// Centres a window on the screen of its owner (or the primary screen).
void CentreOnScreen(QWidget* window);
// An untitled box with the exclamation icon and OK.
void ShowFileMessage(ui::MessagePresenter& presenter, const std::string& text, QWidget* owner);
// Disables the tab of every tide level not studied (TideSkip 1) and makes the first studied one
// current; returns it, -1 when none is studied.
int SelectStudiedTide(ui::TabControl& tabs, const design::DesignData& design);

// The line under a tide's rows of an eccentric study: "計算不能 ×：" and the reason of each row
// not computed, each reason once; empty when every studied row is computed.
template <class Study>
QString NotComputedNote(const Study& study, int tide) {
    QStringList reasons;
    for (int c = 0; tide >= 0 && c < 4; ++c) {
        if (!study.studied(tide, c)) continue;
        const QString reason = q(study.not_computed_reason(tide, c));
        if (!reason.isEmpty() && !reasons.contains(reason)) reasons << reason;
    }
    return reasons.isEmpty()
               ? QString()
               : q(kNotComputedText) + QStringLiteral(" ×：") + reasons.join(QString());
}

}  // namespace kostra::results
