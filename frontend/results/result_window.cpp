#include "frontend/results/result_window.h"

#include <QDialog>
#include <QLabel>
#include <QWidget>

#include "frontend/data/design_data.h"
#include "frontend/ui/message_presenter.h"
#include "frontend/ui/screen_fit.h"
#include "frontend/ui/tab_control.h"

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
