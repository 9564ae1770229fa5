/*
 * Helpers shared by the result windows: label builders, a value setter that shrinks the type until
 * the text fits, window placement, the untitled file message box, and enabling the tide tabs from
 * design.TideSkip.
 */
#include "frontend/results/result_window.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "frontend/data/design_data.h"
#include "frontend/ui/tab_control.h"
#include "qtshell/message_presenter.h"
#include "qtshell/screen_fit.h"

namespace kostra::results {

QLabel* Caption(QWidget* parent, const QRect& geometry, const QString& text, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(align);
    return l;
}

QLabel* ValueLabel(QWidget* parent, const QRect& geometry) {
    auto* l = Caption(parent, geometry, QStringLiteral("***"), Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void ShowValue(QLabel* label, const QString& text) {
    label->setText(text);
    // Each call starts again from the parent's font, so a shorter text set later returns to full
    // size.
    QFont font = label->parentWidget()->font();
    // The room is the contents width less both margins, with 2 pixels more kept as slack.
    const int room = label->contentsRect().width() - 2 * label->margin() - 2;
    const double full = font.pointSizeF();
    if (full <= 0) return;  // a font sized in pixels: left as it is
    // The size shrinks by 5% per step while the text is too wide and the size is above 60% of the
    // full size. At 10 pt, 6.30 is still above 6, so one more step gives about 5.99, and the loop
    // stops there even if the text is still too wide.
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > 0.6 * full) {
        font.setPointSizeF(font.pointSizeF() * 0.95);
    }
    label->setFont(font);
}

void CentreOnScreen(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        ui::FitDialogOnScreen(dialog);
    } else {
        ui::PlaceInsideScreen(window, window->parentWidget());
    }
}

void ShowFileMessage(ui::MessagePresenter& presenter, const std::string& text, QWidget* owner) {
    presenter.show(ui::MessageBox{"", q(text), ui::MessageIcon::Exclamation, ui::MessageButtons::Ok,
                                  0, owner});
}

int SelectStudiedTide(ui::TabControl& tabs, const design::DesignData& design) {
    int first = -1;
    // The loop runs through all four tabs after the first studied one is found, so that every
    // skipped tab is disabled.
    for (int t = 0; t < 4; ++t) {
        if (design.TideSkip[t] == 1) {
            tabs.setTabEnabled(t, false);
        } else if (first < 0) {
            first = t;
            tabs.setTab(t);
        }
    }
    return first;
}

}  // namespace kostra::results
