#pragma once
// A text box for one number: reads the text entered by the leading-number rule and shows its
// value in a display format. The format is for showing only: the box holds the text entered
// (typed, or set by code) apart from what it shows, so a value of more digits than the format
// shows is handed on whole until another is typed. It selects all of its text when it gets the
// focus (by Tab or by a click), and when the focus goes to another control of the same window
// it shows its value in its format and reports the loss. A window change, a menu or a message box
// taking the focus leaves the text as typed. Full-width digits, point and signs are typed as their
// half-width forms; a text that is not one number as a whole is refused when the focus leaves: a
// message names the box, the focus stays and nothing is reported. A read-only box is no Tab stop (a
// click still focuses it, to select and copy).
#include <QLineEdit>
#include <QString>
#include <functional>

namespace kostra::ui {

class NumberBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit NumberBox(QWidget* parent = nullptr);
    NumberBox(const QString& format, QWidget* parent = nullptr);

    // Display format such as "###0.000"; empty: the text is never rewritten.
    const QString& format() const { return format_; }

    // The text entered read by the leading-number rule.
    double value() const;
    // Takes value whole and shows it in the box's format (as typed text when the format is
    // empty).
    void setValue(double value);

    // The text the value is read from: as typed, or as set by code (setText included), never
    // the box's rewriting of it in its format.
    const QString& enteredText() const { return entered_; }
    // Takes text as entered and shows it as it stands.
    void setText(const QString& text);
    // Takes text as entered and shows it in the box's format (an empty text, or one that is not
    // one number, as it stands).
    void setEnteredText(const QString& text);

    // Longest text the user may type (0: no limit). Unlike QLineEdit's maxLength it never cuts
    // a text set by code.
    void setTypingLimit(int limit) { typing_limit_ = limit; }
    // The same limit counted in the bytes the text takes in CP932 (a text line of the files).
    void setTypingByteLimit(int cp932_bytes) {
        typing_limit_ = cp932_bytes;
        limit_in_bytes_ = true;
    }

    // The value in the box's format, as it is shown after a focus loss.
    QString formattedText() const;
    // The value as entered, every digit, in the box's format where that holds them all
    // (design::entered_number): how a message names the value.
    QString valueText() const;
    // How a message names what the box holds: valueText(), or kEmptyBoxWords for a box left
    // empty (read as 0, but no 0 was typed).
    QString messageText() const;
    bool isEmpty() const { return entered_.trimmed().isEmpty(); }

    // The text entered when the user last came into the box.
    const QString& textOnFocus() const { return text_on_focus_; }

    // The box takes a name, not a number: any text is kept as typed.
    void setTakesText() { takes_text_ = true; }
    bool takesText() const { return takes_text_; }
    // The box's field is a 16-bit integer: a fraction or a number beyond -32768..32767 is
    // refused by name, never rounded into the field behind the user's back.
    void setTakesIntegers() { takes_integers_ = true; }
    // Whether the text can be stored: a name box, a box that cannot be edited, or a text that
    // is one number as a whole (an empty text included; a whole number for an integer box).
    bool readable() const;

    // What the messages call the box, a name no other box shares: where it is (the dialog's
    // title, or the page and its tab; then the places its containers name and the frames it
    // sits in) and, by default, the caption of the label left of it in its frame (with the
    // column heading above it when it sits in a row of boxes), else the label above it.
    // "設計条件 基本条件: 安全率 滑り出し 常時".
    QString fieldName() const;
    // The whole name, in place of the one above.
    void setFieldName(const QString& name) { field_name_ = name; }
    // What the box is called in its frame, in place of its label's caption (a box whose label
    // is not beside it); its place still leads the name.
    void setCaption(const QString& caption) { caption_ = caption; }

    // The values the box takes, in words ("0.1 以上 100 以下"), for its refusals; asked when a
    // refusal is made, so that it follows the design. None: the refusal names no range.
    void setRangeWords(std::function<QString()> words) { range_words_ = std::move(words); }
    QString rangeWords() const { return range_words_ ? range_words_() : QString(); }

    // Ends the user's visit to the box as a focus loss would, the focus staying: the value
    // shown in the format, the loss reported, and a new visit begun from that text. A
    // command that reads the window while the box is being edited sees what the box will show.
    void commitTyping();

    // Tells the user that the text is not a number, by the message box of the window, and puts
    // the focus back in the box with its text selected.
    void refuse();

  signals:
    // The focus went to another control; the value is shown in the format.
    void focusLost();

  protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void onTextEdited(const QString& text);
    void onTextChanged(const QString& text);
    int typedLength(const QString& text) const;
    void refuseLater();
    // Shows text without taking it as entered.
    void showText(const QString& text);

    QString format_;
    int typing_limit_ = 0;
    bool limit_in_bytes_ = false;
    bool select_on_click_ = false;
    bool reverting_ = false;
    bool showing_ = false;
    QString entered_;
    QString accepted_text_;
    bool takes_text_ = false;
    bool takes_integers_ = false;
    bool refusal_pending_ = false;
    QString field_name_;
    QString caption_;
    QString text_on_focus_;
    std::function<QString()> range_words_;
};

// The property of a container that names the place of the boxes in it (a page, or the case a
// tab or an option shows in them: "H.W.L 波圧時"); part of the boxes' names in the messages.
inline constexpr char kFieldPlaceProperty[] = "fieldPlace";

// The message that refuses text typed into a number box or a grid cell named field: a number
// too large (or too near 0) to be held is called so, any other text unreadable; with the values
// the box takes (range, in words) where it has them.
// What a message says of a box left empty, in place of its value.
inline constexpr const char* kEmptyBoxWords = "空欄";

// Each line of a refusal that names an empty box of root by its field name and its value read
// as 0 ("name 0.0 (range)") with kEmptyBoxWords in place of the 0.
QStringList NameEmptyBoxes(const QWidget* root, QStringList lines);

QString NotANumberMessage(const QString& field, const QString& text,
                          const QString& range = QString());

// The message that refuses a number typed into a box whose field holds integers only.
QString NotAnIntegerMessage(const QString& field, const QString& text);

// The first box below root whose text cannot be stored, refused (message, focus); nullptr when
// every box can be stored, and then the box below root being edited is committed. Commands that
// store what the window shows call it first.
NumberBox* RefuseUnreadableBox(QWidget* root);

}  // namespace kostra::ui
