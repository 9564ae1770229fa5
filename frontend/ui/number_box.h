#pragma once
// A text box for one number: reads its text by the leading-number rule and shows its value in
// a display format. It selects all of its text when it gets the focus (by Tab or by a click),
// and when the focus goes to another control of the same window it rewrites its text in its
// format and reports the loss. A window change, a menu or a message box taking the focus leaves
// the text as typed.
#include <QLineEdit>
#include <QString>

namespace kostra::ui {

class NumberBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit NumberBox(QWidget* parent = nullptr);
    NumberBox(const QString& format, QWidget* parent = nullptr);

    // Display format such as "###0.000"; empty: the text is never rewritten.
    const QString& format() const { return format_; }

    // The typed text read by the leading-number rule.
    double value() const;
    // Shows value in the box's format (as typed text when the format is empty).
    void setValue(double value);

    // Longest text the user may type (0: no limit). Unlike QLineEdit's maxLength it never cuts
    // a text set by code.
    void setTypingLimit(int limit) { typing_limit_ = limit; }
    // The same limit counted in the bytes the text takes in CP932 (a text line of the files).
    void setTypingByteLimit(int cp932_bytes) {
        typing_limit_ = cp932_bytes;
        limit_in_bytes_ = true;
    }

    // The text in the box's format, as it would be shown after a focus loss.
    QString formattedText() const;

  signals:
    // The focus went to another control; the text has been rewritten in the format.
    void focusLost();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void onTextEdited(const QString& text);
    void onTextChanged(const QString& text);
    int typedLength(const QString& text) const;

    QString format_;
    int typing_limit_ = 0;
    bool limit_in_bytes_ = false;
    bool select_on_click_ = false;
    bool reverting_ = false;
    QString accepted_text_;
};

}  // namespace kostra::ui
