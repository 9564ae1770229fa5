#include "frontend/ui/number_box.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include "frontend/data/number_text.h"

namespace kostra::ui {

NumberBox::NumberBox(QWidget* parent) : NumberBox(QString(), parent) {}

NumberBox::NumberBox(const QString& format, QWidget* parent) : QLineEdit(parent), format_(format) {
    connect(this, &QLineEdit::textEdited, this, &NumberBox::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &NumberBox::onTextChanged);
}

double NumberBox::value() const {
    return design::leading_number(text().toStdString());
}

void NumberBox::setValue(double value) {
    if (format_.isEmpty()) {
        setText(QString::number(value, 'g', 17));
    } else {
        setText(QString::fromStdString(design::format_number(value, format_.toStdString())));
    }
}

QString NumberBox::formattedText() const {
    if (format_.isEmpty()) return text();
    return QString::fromStdString(design::format_number(value(), format_.toStdString()));
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that follows a focus by click would place the cursor; select all after it.
    select_on_click_ = event->reason() == Qt::MouseFocusReason;
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    select_on_click_ = false;
    const Qt::FocusReason reason = event->reason();
    // Another window (a message box, a dialog) or a menu took the focus: the user comes back.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (!format_.isEmpty()) setText(formattedText());
    emit focusLost();
}

void NumberBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (select_on_click_) selectAll();
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (select_on_click_) selectAll();
    select_on_click_ = false;
}

int NumberBox::typedLength(const QString& text) const {
    if (!limit_in_bytes_) return static_cast<int>(text.size());
    // CP932 takes one byte for ASCII and the half-width katakana, two for every other character.
    int bytes = 0;
    for (char32_t c : text.toUcs4()) bytes += c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 1 : 2;
    return bytes;
}

void NumberBox::onTextEdited(const QString& text) {
    if (typing_limit_ > 0 && typedLength(text) > typing_limit_ &&
        typedLength(text) > typedLength(accepted_text_)) {
        // Typed or pasted past the limit: take the edit back.
        const int cursor = cursorPosition() - static_cast<int>(text.size() - accepted_text_.size());
        reverting_ = true;
        setText(accepted_text_);
        reverting_ = false;
        setCursorPosition(std::max(cursor, 0));
        return;
    }
    accepted_text_ = text;
}

void NumberBox::onTextChanged(const QString& text) {
    // Qt reports the typed text as changed after an edit taken back above: a stale report.
    if (!reverting_ && text == this->text()) accepted_text_ = text;
}

}  // namespace kostra::ui
