#include "frontend/dialogs/block_dialog_support.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "frontend/data/number_text.h"
#include "frontend/ui/message_presenter.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/screen_fit.h"

namespace kostra::dialogs {

QString formatted(double value) {
    return QString::fromStdString(design::format_number(value, kNumberFormat));
}

double shown_value(const ui::NumberBox* box) {
    return design::leading_number(box->formattedText().toStdString());
}

QLabel* add_label(QWidget* parent, const QString& name, const QString& text, QRect r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

ui::NumberBox* add_box(QWidget* parent, const QString& name, QRect r, int typing_limit,
                       bool number) {
    auto* b = new ui::NumberBox(number ? QString::fromLatin1(kNumberFormat) : QString(), parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setTypingLimit(typing_limit);
    if (!number) b->setTakesText();
    return b;
}

namespace {

// Enter in a box presses no button (no auto default), but Enter on a focused button presses
// that button, as Space does.
class DialogButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

}  // namespace

QPushButton* add_button(QWidget* parent, const QString& name, const QString& text, QRect r) {
    auto* b = new DialogButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setAutoDefault(false);
    return b;
}

void center_on_screen(QDialog* dialog) {
    ui::FitDialogOnScreen(dialog);
}

void exclamation(ui::MessagePresenter& messages, const QString& text, QWidget* owner) {
    messages.show(ui::MessageBox::exclamation(QString(), text, owner));
}

}  // namespace kostra::dialogs
