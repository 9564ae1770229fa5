/*
 * Holds the helpers that the block and option dialogs build with: labels, number or name boxes and
 * buttons placed at fixed rectangles, number formatting with kNumberFormat, and range words taken
 * from a field domain. EntryDialog snapshots the entered text of every NumberBox child when
 * keepOpenedEntries is called. It compares against that snapshot when Escape or the close box
 * calls reject, so a subclass must fill its boxes before taking it.
 */
#include "frontend/dialogs/block_dialog_support.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "frontend/data/number_text.h"
#include "frontend/ui/number_box.h"
#include "qtshell/message_presenter.h"
#include "qtshell/screen_fit.h"

namespace kostra::dialogs {

QString formatted(double value) {
    return QString::fromStdString(design::format_number(value, kNumberFormat));
}

// Parses the leading number of the box's value text instead of asking the box for value().
double shown_value(const ui::NumberBox* box) {
    return design::leading_number(box->valueText().toStdString());
}

QString range_words(const field_domains::Domain& domain) {
    return QString::fromStdString(field_domains::describe(domain));
}

void take_range(ui::NumberBox* box, const field_domains::Domain& domain) {
    // The lambda holds domain by reference and runs later, whenever the box needs its range words,
    // so domain must outlive the box.
    box->setRangeWords([&domain] { return range_words(domain); });
}

QString refused_value_line(const ui::NumberBox* box, const field_domains::Domain& domain) {
    // Example: a box named X holding T, with a domain described as R, gives "X T (R)".
    return box->fieldName() + QLatin1Char(' ') + box->messageText() + QStringLiteral(" (") +
           range_words(domain) + QLatin1Char(')');
}

QLabel* add_label(QWidget* parent, const QString& name, const QString& text, QRect r) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

ui::NumberBox* add_box(QWidget* parent, const QString& name, QRect r, int typing_limit,
                       bool number) {
    // Number boxes get kNumberFormat; a name box gets an empty format and is switched to text
    // below.
    auto* b = new ui::NumberBox(number ? QString::fromLatin1(kNumberFormat) : QString(), parent);
    b->setObjectName(name);
    b->setGeometry(r);
    // A number is taken whole and shown as the box rounds it; only a name has a length.
    if (!number) {
        b->setTypingLimit(typing_limit);
        b->setTakesText();
    }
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
        // Only the keypad modifier is ignored, so keypad Enter clicks too; Shift+Enter or
        // Ctrl+Enter goes to QPushButton's own handling.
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

EntryDialog::EntryDialog(ui::MessagePresenter& messages, QWidget* owner)
    : QDialog(owner), messages_(messages) {
    ui::set_window_presenter(this, messages_);
}

void EntryDialog::keepOpenedEntries() {
    // Snapshot and later comparisons both use findChildren order, so unchanged() can compare the
    // two lists directly.
    opened_entries_ = entries();
}

QStringList EntryDialog::entries() const {
    QStringList out;
    for (const ui::NumberBox* b : findChildren<ui::NumberBox*>()) out << b->enteredText();
    return out;
}

void EntryDialog::discard() {
    // Calls the base reject directly, bypassing the question that the override below asks.
    QDialog::reject();
}

void EntryDialog::reject() {
    if (unchanged()) {
        discard();
        return;
    }
    // Yes goes through finish, which may refuse and keep the dialog open; No discards; Cancel or
    // any other answer leaves everything as typed.
    const ui::MessageAnswer answer = messages_.show(ui::MessageBox{
        windowTitle(), QStringLiteral("入力したデータが登録されていません。登録しますか？"),
        ui::MessageIcon::Information, ui::MessageButtons::YesNoCancel, 1, this});
    switch (answer) {
        case ui::MessageAnswer::Yes:
            finish();  // a refusal keeps the dialog open as typed
            return;
        case ui::MessageAnswer::No:
            discard();
            return;
        default:
            return;
    }
}

}  // namespace kostra::dialogs
