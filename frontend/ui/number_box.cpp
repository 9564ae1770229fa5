#include "frontend/ui/number_box.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "frontend/data/number_text.h"
#include "qtshell/message_presenter.h"

namespace kostra::ui {

NumberBox::NumberBox(QWidget* parent) : NumberBox(QString(), parent) {}

NumberBox::NumberBox(const QString& format, QWidget* parent) : QLineEdit(parent), format_(format) {
    connect(this, &QLineEdit::textEdited, this, &NumberBox::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &NumberBox::onTextChanged);
    // A text set while the user is elsewhere (a page filled, the box left) puts the cursor at
    // its end, which shows a number longer than the box by its last digits: keep its start.
    // (Not hasFocus(): a window that is not active has no focus widget, yet takes keys.)
    connect(this, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (now != 0 && window()->focusWidget() != this) setCursorPosition(0);
    });
}

double NumberBox::value() const {
    return design::leading_number(entered_.toStdString());
}

void NumberBox::setValue(double value) {
    if (format_.isEmpty()) {
        setText(QString::number(value, 'g', 17));
    } else {
        setEnteredText(
            QString::fromStdString(design::entered_number(value, format_.toStdString())));
    }
}

void NumberBox::setText(const QString& text) {
    entered_ = text;
    QLineEdit::setText(text);
}

void NumberBox::setEnteredText(const QString& text) {
    setText(text);
    // An empty text stays empty (a row with nothing to show), as setText leaves it.
    if (!format_.isEmpty() && !takes_text_ && !text.trimmed().isEmpty() && readable())
        showText(formattedText());
}

void NumberBox::showText(const QString& text) {
    if (text == this->text()) return;
    showing_ = true;
    QLineEdit::setText(text);
    showing_ = false;
}

namespace {

bool is_stored_integer(double v) {
    return v == std::floor(v) && v >= -32768.0 && v <= 32767.0;
}

}  // namespace

bool NumberBox::readable() const {
    if (takes_text_ || isReadOnly()) return true;
    const std::string t = entered_.toStdString();
    return design::is_one_number(t) && (!takes_integers_ || is_stored_integer(value()));
}

namespace {

QRect rect_in(const QWidget* w, const QWidget* top) {
    return QRect(w->mapTo(top, QPoint(0, 0)), w->size());
}

QString caption_of(const QLabel* l) {
    return l->text().remove(QLatin1Char('&')).simplified();
}

QString title_of(const QGroupBox* g) {
    return g->title().remove(QLatin1Char('&')).simplified();
}

// A page of a tab control: the widget its stack shows for one tab.
const QTabWidget* tab_control_of(const QWidget* w) {
    const QWidget* stack = w->parentWidget();
    if (!qobject_cast<const QStackedWidget*>(stack)) return nullptr;
    return qobject_cast<const QTabWidget*>(stack->parentWidget());
}

// The area whose labels name a box: its frame, else its tab page, else its window.
const QWidget* scope_of(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p->isWindow() || qobject_cast<const QGroupBox*>(p) || tab_control_of(p)) return p;
    }
    return w->window();
}

bool is_caption(const QLabel* l, const QWidget* scope) {
    // A sunken panel shows a value, not a caption.
    return scope_of(l) == scope && l->isVisibleTo(scope) && l->frameShape() == QFrame::NoFrame &&
           !caption_of(l).isEmpty();
}

// The caption of the label left of the box in its frame, after the head of its row when that
// is another label, with the column heading above it when boxes stand side by side in its
// row; else the label above it, else an option left of it.
QString caption_name(const NumberBox* me_box) {
    const QWidget* scope = scope_of(me_box);
    const QRect me = rect_in(me_box, scope);
    const auto in_row = [&me](const QRect& r) {
        return r.top() <= me.center().y() && me.center().y() <= r.bottom();
    };
    std::vector<QRect> row_captions;
    std::vector<const QLabel*> captions;
    const QLabel* left = nullptr;
    const QLabel* head = nullptr;
    const QLabel* above = nullptr;
    int left_gap = INT_MAX, above_gap = INT_MAX;
    for (const QLabel* l : scope->findChildren<QLabel*>()) {
        if (!is_caption(l, scope)) continue;
        captions.push_back(l);
        const QRect r = rect_in(l, scope);
        if (in_row(r)) row_captions.push_back(r);
        if (in_row(r) && r.right() <= me.left() + 2) {
            if (me.left() - r.right() < left_gap) {
                left = l;
                left_gap = me.left() - r.right();
            }
            if (!head || r.left() < rect_in(head, scope).left()) head = l;
        }
        const bool same_column = r.left() <= me.center().x() && me.center().x() <= r.right();
        if (same_column && r.bottom() <= me.top() + 2 && me.top() - r.bottom() < above_gap) {
            above = l;
            above_gap = me.top() - r.bottom();
        }
    }
    if (!left) {
        if (above) return caption_of(above);
        // A value of an option: the option's caption.
        const QAbstractButton* option = nullptr;
        int option_left = INT_MIN;
        for (const QAbstractButton* b : scope->findChildren<QAbstractButton*>()) {
            const QRect r = rect_in(b, scope);
            if (scope_of(b) == scope && b->isCheckable() && b->isVisibleTo(scope) && in_row(r) &&
                r.right() <= me.left() + 2 && r.left() > option_left) {
                option = b;
                option_left = r.left();
            }
        }
        return option ? option->text().remove(QLatin1Char('&')).simplified() : me_box->objectName();
    }
    // The row's head names the row when no other box stands between it and this box's label.
    const int head_right = rect_in(head, scope).right(), left_left = rect_in(left, scope).left();
    bool own_head = head != left;
    // A box of a table: another box in its row with no caption between them.
    bool in_table = false;
    for (const NumberBox* b : scope->findChildren<NumberBox*>()) {
        if (b == me_box || scope_of(b) != scope || !b->isVisibleTo(scope)) continue;
        const QRect r = rect_in(b, scope);
        if (!in_row(r)) continue;
        if (r.left() >= head_right && r.right() <= left_left) own_head = false;
        const int from = std::min(r.right(), me.right()), to = std::max(r.left(), me.left());
        bool apart = false;
        for (const QRect& c : row_captions) apart = apart || (c.left() >= from && c.right() <= to);
        if (!apart) in_table = true;
    }
    QString name = caption_of(left);
    if (own_head) name = caption_of(head) + QLatin1Char(' ') + name;
    // A row named as another one of its frame ("作用位置(m)" under each force): after the row
    // above it.
    const QRect l_rect = rect_in(left, scope);
    const QLabel* row_above = nullptr;
    int repeats = 0, above_row_gap = INT_MAX;
    for (const QLabel* l : captions) {
        if (caption_of(l) == caption_of(left)) ++repeats;
        const QRect r = rect_in(l, scope);
        const bool over = r.left() <= l_rect.right() && l_rect.left() <= r.right();
        if (l != left && over && r.bottom() <= l_rect.top() + 2 &&
            l_rect.top() - r.bottom() < above_row_gap) {
            row_above = l;
            above_row_gap = l_rect.top() - r.bottom();
        }
    }
    if (repeats > 1 && row_above) name = caption_of(row_above) + QLatin1Char(' ') + name;
    if (in_table && above) name += QLatin1Char(' ') + caption_of(above);
    return name;
}

}  // namespace

QString NumberBox::fieldName() const {
    if (!field_name_.isEmpty()) return field_name_;
    // Outer places first: the window's, the page's and its tab's before the colon, the frames'
    // after it.
    QStringList head, body{caption_.isEmpty() ? caption_name(this) : caption_};
    const QWidget* top = window();
    auto place_of = [](const QWidget* w) {
        return w->property(kFieldPlaceProperty).toString().simplified();
    };
    for (const QWidget* p = parentWidget(); p && p != top; p = p->parentWidget()) {
        if (const auto* g = qobject_cast<const QGroupBox*>(p); g && !title_of(g).isEmpty()) {
            body.prepend(title_of(g));
        }
        if (!place_of(p).isEmpty()) head.prepend(place_of(p));
        if (const QTabWidget* tabs = tab_control_of(p); tabs && tabs->count() > 1) {
            QString tab = tabs->tabText(tabs->indexOf(const_cast<QWidget*>(p)));
            if (tab != place_of(tabs)) head.prepend(tab.remove(QLatin1Char('&')).simplified());
        }
    }
    if (!place_of(top).isEmpty()) head.prepend(place_of(top));
    if (qobject_cast<const QDialog*>(top) && !top->windowTitle().isEmpty()) {
        head.prepend(top->windowTitle());
    }
    const QString name = body.join(QLatin1Char(' '));
    return head.isEmpty() ? name : head.join(QLatin1Char(' ')) + QStringLiteral(": ") + name;
}

QString NotANumberMessage(const QString& field, const QString& text, const QString& range) {
    // The box's range closes the request: "…数値を入力してください（0.1 以上 100 以下）。"
    const QString end =
        range.isEmpty() ? QStringLiteral("。") : QStringLiteral("（%1）。").arg(range);
    switch (design::number_text_kind(text.toStdString())) {
        case design::NumberTextKind::kTooLarge:
            return QStringLiteral(
                       "「%1」の「%2」は大きすぎて扱えません（±1000000000 まで）。より小さい"
                       "数値を入力してください")
                       .arg(field, text) +
                   end;
        case design::NumberTextKind::kTooSmall:
            return QStringLiteral(
                       "「%1」の「%2」は 0 に近すぎて扱えません。0 または、より大きい"
                       "数値を入力してください")
                       .arg(field, text) +
                   end;
        default:
            return QStringLiteral("「%1」の「%2」は数値として読めません。数値を入力してください")
                       .arg(field, text) +
                   end;
    }
}

QString NotAnIntegerMessage(const QString& field, const QString& text) {
    return QStringLiteral(
               "「%1」は整数を保存する欄です。「%2」は保存できません。-32768 から 32767 までの"
               "整数を入力してください。")
        .arg(field, text);
}

void NumberBox::refuse() {
    refusal_pending_ = false;
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    const bool number = design::is_one_number(entered_.toStdString());
    const QString message = takes_integers_ && number
                                ? NotAnIntegerMessage(fieldName(), entered_)
                                : NotANumberMessage(fieldName(), entered_, rangeWords());
    window_presenter(this).show(MessageBox::exclamation(QString(), message, window()));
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
    // A toolbar button or a default button takes no focus: the box being typed into is still
    // in its visit, its text as typed.
    auto* editing = qobject_cast<NumberBox*>(root->window()->focusWidget());
    if (editing && (editing == root || root->isAncestorOf(editing))) editing->commitTyping();
    return nullptr;
}

void NumberBox::commitTyping() {
    if (isReadOnly() || !readable()) return;
    // An emptied box stays empty: read as 0, it holds no 0 that was typed.
    if (!format_.isEmpty() && !isEmpty()) showText(formattedText());
    emit focusLost();
    // The leave rules measure a change from the value on entry: they start again from here.
    QFocusEvent again(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(this, &again);
}

QString NumberBox::formattedText() const {
    if (format_.isEmpty()) return entered_;
    return QString::fromStdString(design::format_number(value(), format_.toStdString()));
}

QString NumberBox::valueText() const {
    if (format_.isEmpty() || takes_text_) return entered_;
    return QString::fromStdString(design::entered_number(value(), format_.toStdString()));
}

QString NumberBox::messageText() const {
    return isEmpty() && !takes_text_ ? QString::fromUtf8(kEmptyBoxWords) : valueText();
}

QStringList NameEmptyBoxes(const QWidget* root, QStringList lines) {
    for (const NumberBox* box : root->findChildren<NumberBox*>()) {
        if (!box->isEmpty() || box->takesText() || box->value() != 0) continue;
        const QString head = box->fieldName() + QLatin1Char(' ');
        for (QString& line : lines) {
            if (!line.startsWith(head)) continue;
            // The value ends at the blank before the range.
            const qsizetype end = line.indexOf(QLatin1Char(' '), head.size());
            const QString value = line.mid(head.size(), end < 0 ? -1 : end - head.size());
            if (design::leading_number(value.toStdString()) != 0 ||
                !design::is_one_number(value.toStdString()))
                continue;
            line.replace(head.size(), value.size(), QString::fromUtf8(kEmptyBoxWords));
        }
    }
    return lines;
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
        text_on_focus_ = entered_;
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
    if (!format_.isEmpty() && !isEmpty()) showText(formattedText());
    setCursorPosition(0);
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
    // The box's own showing of its value in the format leaves the text entered.
    if (!showing_ && text == this->text()) entered_ = text;
    // Qt reports the typed text as changed after an edit taken back above: a stale report.
    if (!reverting_ && text == this->text()) accepted_text_ = text;
}

}  // namespace kostra::ui
