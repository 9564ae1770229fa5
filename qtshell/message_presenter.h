#pragma once
// Message boxes behind a small interface: the program shows them with QMessageBox, tests answer
// them from a script and check every box that was shown.
#include <QString>
#include <memory>
#include <vector>

class QFontMetrics;
class QMessageBox;
class QWidget;

namespace kostra::ui {

// The product title as the main window's caption shows it; a box without a title of its own is
// captioned with it, as a Windows program's untitled box shows its application's title.
inline const QString kProductTitle = QStringLiteral("KOSTRA");

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBox {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int default_button = 0;  // position of the default among the buttons, 0 = the first
    QWidget* owner = nullptr;

    // A box by the classic style number: buttons + icon (16, 32, 48, 64) + default (256, 512),
    // e.g. 323 = Yes/No/Cancel, information icon, the second button as default.
    static MessageBox from_style(int style, const QString& title, const QString& text,
                                 QWidget* owner = nullptr);
    // An OK box with the critical, exclamation, information or no icon.
    static MessageBox critical(const QString& title, const QString& text, QWidget* owner = nullptr);
    static MessageBox exclamation(const QString& title, const QString& text,
                                  QWidget* owner = nullptr);
    static MessageBox information(const QString& title, const QString& text,
                                  QWidget* owner = nullptr);
    static MessageBox plain(const QString& title, const QString& text, QWidget* owner = nullptr);
};

class MessagePresenter {
  public:
    virtual ~MessagePresenter() = default;
    // Shows the box, waits for the answer.
    virtual MessageAnswer show(const MessageBox& box) = 0;
};

// The real boxes: a modal QMessageBox with the owner as parent.
class QtMessagePresenter : public MessagePresenter {
  public:
    MessageAnswer show(const MessageBox& box) override;
};

// The presenter that shows the boxes of a window's own controls (a number box refusing its
// text): set on the window, found from any widget inside it or inside a window it owns.
void set_window_presenter(QWidget* window, MessagePresenter& presenter);
// The presenter set on w, its window or an owner above it; the real boxes when none is.
MessagePresenter& window_presenter(const QWidget* w);

// Asks before a file is replaced: "<name> は既に存在します。\n上書きしますか？" (the name without
// its folder), いいえ the default. True when the answer is はい.
bool AskToReplaceFile(MessagePresenter& messages, const QString& title, const QString& path,
                      QWidget* owner = nullptr);

// The QMessageBox that QtMessagePresenter shows for box, not yet shown (for screenshots); an
// empty title shows as kProductTitle.
std::unique_ptr<QMessageBox> make_message_box(const MessageBox& box);

// The text as a box shows it: each line wider than `width` pixels broken between phrases, after
// a 。、，： or a bracket's end, a blank, or a folder separator of a path, never inside a word
// ("できませ" / "ん。"). A run without such a place stays whole.
QString WrapBetweenPhrases(const QString& text, const QFontMetrics& metrics, int width);

// The answers a box with these buttons can give, in button order.
std::vector<MessageAnswer> answers_of(MessageButtons buttons);

}  // namespace kostra::ui
