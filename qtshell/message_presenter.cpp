/*
 * Turns a MessageBox description into a modal QMessageBox, and maps between the presenter's enums
 * and Qt's buttons and icons. make_message_box builds the box: it breaks each line between phrases
 * with WrapBetweenPhrases and adds the buttons from answers_of. FitLinesOnScreen then cuts a text
 * too tall for the screen down to its first lines and puts the whole text under the details
 * button. QtMessagePresenter::show runs that box and maps Qt's result back to a MessageAnswer.
 * window_presenter finds the presenter stored on a window by set_window_presenter and walks up
 * through the parents.
 */
#include "qtshell/message_presenter.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTextEdit>
#include <QVariant>
#include <algorithm>

#include "qtshell/screen_fit.h"

namespace kostra::ui {
namespace {

QMessageBox::StandardButton standard_button(MessageAnswer a) {
    switch (a) {
        case MessageAnswer::Ok:
            return QMessageBox::Ok;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Abort:
            return QMessageBox::Abort;
        case MessageAnswer::Retry:
            return QMessageBox::Retry;
        case MessageAnswer::Ignore:
            return QMessageBox::Ignore;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
    }
    // Reached only by a value outside the enumerators, which then shows as OK.
    return QMessageBox::Ok;
}

QMessageBox::Icon qt_icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// A line may end after these: Japanese and Latin punctuation, closing brackets, blanks, and the
// separators of a path.
bool EndsAPhrase(QChar c) {
    static const QString marks = QStringLiteral("。、，,．：:；;！？!?）)」』】］]〕 　/\\");
    return marks.contains(c);
}

// Greedy: when the run from start through character i gets wider than width, the line breaks at
// the latest phrase end, and the scan goes on from there. With no phrase end past start, the run
// grows past width and stays whole.
QString WrapLine(const QString& line, const QFontMetrics& metrics, int width) {
    QStringList parts;
    qsizetype start = 0;
    qsizetype last_end = -1;  // the latest place after a phrase, past start
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (last_end > start && metrics.horizontalAdvance(line.mid(start, i + 1 - start)) > width) {
            parts << line.mid(start, last_end - start);
            start = last_end;
        }
        if (EndsAPhrase(line[i])) last_end = i + 1;
    }
    // The rest of the line after the last break, even when it is empty.
    parts << line.mid(start);
    for (QString& p : parts) {
        while (p.size() > 1 && p.endsWith(QLatin1Char(' '))) p.chop(1);
    }
    return parts.join(QLatin1Char('\n'));
}

// A text taller than the screen (a long list of refusals at 200 %): the box shows its first
// lines, as many as fit with the whole text scrolled under the details button, and how many
// lines follow; the box and its buttons stay inside the available area.
void FitLinesOnScreen(QMessageBox& m, const MessageBox& box, int width) {
    const QRect area = AvailableArea(box.owner);
    if (area.isEmpty()) return;
    // The height a box may have inside the window frame.
    const int room = area.height() - FrameExtra(&m, box.owner).height();
    if (m.sizeHint().height() <= room) return;
    // Adding a detailed text makes QMessageBox add the details button with ActionRole, which the
    // loop below reads its caption from.
    m.setDetailedText(box.text);
    // Shown, the details make the box taller: it moves up to stay inside.
    KeepInsideScreenWhenGrown(&m);
    // The details open below the text: room is kept for them.
    const auto* details = m.findChild<QTextEdit*>();
    // The details editor's maximum height plus spacing above and below it (at least 6 pixels
    // each), kept free so the opened details still fit.
    const int details_height =
        details ? details->maximumHeight() + 2 * std::max(m.layout()->spacing(), 6) : 0;
    QString more_caption;
    for (const QAbstractButton* b : m.buttons()) {
        if (m.buttonRole(const_cast<QAbstractButton*>(b)) == QMessageBox::ActionRole)
            more_caption = b->text().remove(QStringLiteral("...")).remove(QChar(0x2026));
    }
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    // Tries the most lines first, then one fewer each time, and stops at the first text that fits.
    // When none fits, the box keeps a single line plus the count.
    for (qsizetype shown = lines.size() - 1; shown >= 1; --shown) {
        const QString more =
            QStringLiteral("ほか %1 行（%2）").arg(lines.size() - shown).arg(more_caption);
        m.setText(WrapBetweenPhrases(
            lines.mid(0, shown).join(QLatin1Char('\n')) + QLatin1Char('\n') + more, m.fontMetrics(),
            width));
        if (m.sizeHint().height() + details_height <= room) return;
    }
}

}  // namespace

QString WrapBetweenPhrases(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = WrapLine(line, metrics, width);
    return lines.join(QLatin1Char('\n'));
}

namespace {
constexpr const char* kPresenterProperty = "kostra_message_presenter";
}  // namespace

void set_window_presenter(QWidget* window, MessagePresenter& presenter) {
    // Only the address is stored, so the presenter must outlive the window and every box its
    // widgets show.
    window->setProperty(kPresenterProperty, QVariant::fromValue(static_cast<void*>(&presenter)));
}

MessagePresenter& window_presenter(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPresenterProperty);
        if (v.isValid()) return *static_cast<MessagePresenter*>(v.value<void*>());
    }
    // One shared real presenter for widgets that have no presenter set anywhere above them.
    static QtMessagePresenter real;
    return real;
}

std::vector<MessageAnswer> answers_of(MessageButtons buttons) {
    using A = MessageAnswer;
    switch (buttons) {
        case MessageButtons::Ok:
            return {A::Ok};
        case MessageButtons::OkCancel:
            return {A::Ok, A::Cancel};
        case MessageButtons::AbortRetryIgnore:
            return {A::Abort, A::Retry, A::Ignore};
        case MessageButtons::YesNoCancel:
            return {A::Yes, A::No, A::Cancel};
        case MessageButtons::YesNo:
            return {A::Yes, A::No};
        case MessageButtons::RetryCancel:
            return {A::Retry, A::Cancel};
    }
    // Only for a value outside the enumerators.
    return {A::Ok};
}

bool AskToReplaceFile(MessagePresenter& messages, const QString& title, const QString& path,
                      QWidget* owner) {
    // With no '/', lastIndexOf gives -1 and the whole path is the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const MessageBox box{title,
                         name + QStringLiteral(" は既に存在します。\n上書きしますか？"),
                         MessageIcon::Exclamation,
                         MessageButtons::YesNo,
                         1,
                         owner};
    return messages.show(box) == MessageAnswer::Yes;
}

MessageBox MessageBox::from_style(int style, const QString& title, const QString& text,
                                  QWidget* owner) {
    MessageBox box;
    box.title = title;
    box.text = text;
    box.owner = owner;
    // E.g. 323: 323 & 7 = 3 gives YesNoCancel, (323 >> 4) & 7 = 4 gives Information, (323 >> 8) &
    // 3 = 1 gives the second button. Button values 6 and 7 fall back to OK, and icon values 5 to 7
    // fall back to no icon.
    const int buttons = style & 7;
    box.buttons = buttons <= 5 ? static_cast<MessageButtons>(buttons) : MessageButtons::Ok;
    const int icon = (style >> 4) & 7;
    box.icon = icon <= 4 ? static_cast<MessageIcon>(icon) : MessageIcon::None;
    box.default_button = (style >> 8) & 3;
    return box;
}

MessageBox MessageBox::critical(const QString& title, const QString& text, QWidget* owner) {
    return {title, text, MessageIcon::Critical, MessageButtons::Ok, 0, owner};
}

MessageBox MessageBox::exclamation(const QString& title, const QString& text, QWidget* owner) {
    return {title, text, MessageIcon::Exclamation, MessageButtons::Ok, 0, owner};
}

MessageBox MessageBox::information(const QString& title, const QString& text, QWidget* owner) {
    return {title, text, MessageIcon::Information, MessageButtons::Ok, 0, owner};
}

MessageBox MessageBox::plain(const QString& title, const QString& text, QWidget* owner) {
    return {title, text, MessageIcon::None, MessageButtons::Ok, 0, owner};
}

std::unique_ptr<QMessageBox> make_message_box(const MessageBox& box) {
    const QString caption = box.title.isEmpty() ? kProductTitle : box.title;
    auto m = std::make_unique<QMessageBox>(qt_icon(box.icon), caption, QString(),
                                           QMessageBox::NoButton, box.owner);
    // QMessageBox wraps a line wider than half the screen (at most 500 pixels) anywhere
    // between two Japanese characters: the lines are broken between phrases before it does,
    // narrower by the room of the icon and the margins.
    const QScreen* screen = box.owner ? box.owner->screen() : QGuiApplication::primaryScreen();
    const int half = screen ? screen->availableGeometry().width() / 2 : 500;
    // E.g. a 1920-pixel-wide screen: half is 960, capped at 500, minus 110 gives 390. A narrow
    // screen still wraps at no less than 200.
    const int width = std::max(200, std::min(half, 500) - 110);
    m->setText(WrapBetweenPhrases(box.text, m->fontMetrics(), width));
    const std::vector<MessageAnswer> answers = answers_of(box.buttons);
    for (MessageAnswer a : answers) m->addButton(standard_button(a));
    // Runs after the buttons are added, because their height counts in sizeHint.
    FitLinesOnScreen(*m, box, width);
    const std::size_t d = static_cast<std::size_t>(box.default_button);
    // A default position past the last button falls back to the first.
    m->setDefaultButton(standard_button(answers[d < answers.size() ? d : 0]));
    // The close box answers Cancel when there is one, else the only button (OK).
    if (answers.size() == 1) m->setEscapeButton(standard_button(answers[0]));
    return m;
}

MessageAnswer QtMessagePresenter::show(const MessageBox& box) {
    const std::vector<MessageAnswer> answers = answers_of(box.buttons);
    // The box lives only for this call; exec returns the StandardButton that was pressed.
    const int result = make_message_box(box)->exec();
    for (MessageAnswer a : answers) {
        if (result == standard_button(a)) return a;
    }
    // A result that matches no button counts as the last answer, e.g. Cancel for YesNoCancel or No
    // for YesNo.
    return answers.back();
}

}  // namespace kostra::ui
