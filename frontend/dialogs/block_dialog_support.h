#pragma once
// What the block and option dialogs share: the number boxes and buttons they create, the
// screen centring, the exclamation box, and the question before typed input is dropped.
#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>

#include "common/field_domains.h"

class QLabel;
class QPushButton;
class QWidget;

namespace kostra::ui {
class MessagePresenter;
class NumberBox;
}  // namespace kostra::ui

namespace kostra::dialogs {

// What a block dialog takes from the page that opens it.
struct BlockDialogInput {
    bool edit = false;  // the page's mode is not 登録: edit the block in `slot`
    int slot = -1;      // CurrentBlockIndex
};

inline constexpr const char* kNumberFormat = "###0.000";

QString formatted(double value);

// A domain in words, as the messages give a box's range.
QString range_words(const field_domains::Domain& domain);
// The box refuses a text with the range of domain.
void take_range(ui::NumberBox* box, const field_domains::Domain& domain);
// A refused value on a line of its own: the box's name, the value as entered and its range.
QString refused_value_line(const ui::NumberBox* box, const field_domains::Domain& domain);

QLabel* add_label(QWidget* parent, const QString& name, const QString& text, QRect r);
// A number box, or a name box of at most typing_limit characters.
ui::NumberBox* add_box(QWidget* parent, const QString& name, QRect r, int typing_limit,
                       bool number = true);
// A button that Enter in a box does not press; Enter on the button itself does.
QPushButton* add_button(QWidget* parent, const QString& name, const QString& text, QRect r);

// Places the dialog at the centre of its screen's available area; one too large for it scrolls
// its controls and keeps its buttons in view.
void center_on_screen(QDialog* dialog);

// Exclamation box with an OK button and no title.
void exclamation(ui::MessagePresenter& messages, const QString& text, QWidget* owner);

// A dialog whose typed input is not dropped without a question, as a changed project is not
// closed without one: Escape and the close box ask once anything differs from the opening (はい
// stores as 終了 does, いいえ drops, キャンセル stays as typed). 取消 (discard) drops at once.
class EntryDialog : public QDialog {
  public:
    EntryDialog(ui::MessagePresenter& messages, QWidget* owner);

    // "終了": a refusal leaves the dialog open as typed.
    virtual void finish() = 0;
    void reject() override;
    // "取消".
    void discard();

  protected:
    // Takes the texts as opened; called once the dialog is filled.
    void keepOpenedEntries();
    // The texts the user can change: every box's, in creation order.
    virtual QStringList entries() const;
    // Every box as opened: "終了" on a record opened for editing keeps it as it stands (nothing
    // rebuilt from the boxes, whose figures the record holds to every digit).
    bool unchanged() const { return entries() == opened_entries_; }

    ui::MessagePresenter& messages_;

  private:
    QStringList opened_entries_;
};

}  // namespace kostra::dialogs
