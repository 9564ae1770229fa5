#include "frontend/ui/combo_box.h"

#include <QWheelEvent>

namespace kostra::ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);  // the wheel gives no focus
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        event->ignore();  // on to the parent
    }
}

}  // namespace kostra::ui
