#include "frontend/ui/number_box.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <climits>

#include "frontend/data/number_text.h"
#include "frontend/ui/message_presenter.h"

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

bool NumberBox::readable() const {
    return takes_text_ || isReadOnly() || design::is_one_number(text().toStdString());
}

namespace {

QRect rect_in(const QWidget* w, const QWidget* top) {
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

QString caption_of(const QLabel* l) {
    return l->text().remove(QLatin1Char('&')).simplified();
}

}  // namespace

QString NumberBox::fieldName() const {
    if (!field_name_.isEmpty()) return field_name_;
    const QWidget* top = window();
    const QRect me = rect_in(this, top);
    const QLabel* left = nullptr;
    const QLabel* above = nullptr;
    int left_gap = INT_MAX, above_gap = INT_MAX;
    for (const QLabel* l : top->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(top) || caption_of(l).isEmpty()) continue;
        const QRect r = rect_in(l, top);
        const bool same_row = r.top() <= me.center().y() && me.center().y() <= r.bottom();
        if (same_row && r.right() <= me.left() + 2 && me.left() - r.right() < left_gap) {
            left = l;
            left_gap = me.left() - r.right();
        }
        const bool same_column = r.left() <= me.center().x() && me.center().x() <= r.right();
        if (same_column && r.bottom() <= me.top() + 2 && me.top() - r.bottom() < above_gap) {
            above = l;
            above_gap = me.top() - r.bottom();
        }
    }
    if (!left) return above ? caption_of(above) : objectName();
    // A box of a table: other boxes between the row's label and this one.
    const QRect row_left(rect_in(left, top).right(), me.top(),
                         me.left() - rect_in(left, top).right(), me.height());
    bool in_table = false;
    for (const NumberBox* b : top->findChildren<NumberBox*>()) {
        if (b != this && b->isVisibleTo(top) && row_left.intersects(rect_in(b, top)))
            in_table = true;
    }
    if (in_table && above) return caption_of(left) + QLatin1Char(' ') + caption_of(above);
    return caption_of(left);
}

QString NotANumberMessage(const QString& field, const QString& text) {
    switch (design::number_text_kind(text.toStdString())) {
        case design::NumberTextKind::kTooLarge:
            return QStringLiteral(
                       "「%1」の「%2」は大きすぎて扱えません。より小さい数値を入力して"
                       "ください。")
                .arg(field, text);
        case design::NumberTextKind::kTooSmall:
            return QStringLiteral(
                       "「%1」の「%2」は 0 に近すぎて扱えません。0 または、より大きい"
                       "数値を入力してください。")
                .arg(field, text);
        default:
            return QStringLiteral("「%1」の「%2」は数値として読めません。数値を入力してください。")
                .arg(field, text);
    }
}

void NumberBox::refuse() {
    refusal_pending_ = false;
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    window_presenter(this).show(
        MessageBox::exclamation(QString(), NotANumberMessage(fieldName(), text()), window()));
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    selectAll();
}

void NumberBox::refuseLater() {
    // A click that took the focus may run a command that refuses the box itself (one message),
    // or close the window (取消: no message).
    refusal_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (refusal_pending_ && isVisible() && !readable()) refuse();
        refusal_pending_ = false;
    });
}

NumberBox* RefuseUnreadableBox(QWidget* root) {
    for (NumberBox* b : root->findChildren<NumberBox*>()) {
        if (b->readable()) continue;
        b->refuse();
        return b;
    }
    return nullptr;
}

QString NumberBox::formattedText() const {
    if (format_.isEmpty()) return text();
    return QString::fromStdString(design::format_number(value(), format_.toStdString()));
}

void NumberBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange) {
        setFocusPolicy(isReadOnly() ? Qt::ClickFocus : Qt::StrongFocus);
    }
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Back from a message box or a menu, or put back after a refusal: the same visit.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && readable()) {
        text_on_focus_ = text();
    }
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
    if (!readable()) {
        // Qt sends no focus-in to the control that lost the focus again within this event.
        setFocus(reason);
        if (reason == Qt::MouseFocusReason) {
            refuseLater();
        } else {
            refuse();
        }
        return;
    }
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

void NumberBox::onTextEdited(const QString& typed) {
    QString text = typed;
    if (!takes_text_) {
        // An input method in full-width mode: the digits, point and signs as half-width.
        const QString half =
            QString::fromStdString(design::half_width_number_text(typed.toStdString()));
        if (half != typed) {
            const int cursor = cursorPosition();
            reverting_ = true;
            setText(half);
            reverting_ = false;
            setCursorPosition(cursor);
            setModified(true);
            text = half;
        }
    }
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
