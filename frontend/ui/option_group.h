#pragma once
// A group of option buttons as the pages use it: a selection, by a click or from code, reports
// the button now selected, once (never the old button's going off); the group can also be left
// with no button selected, as a window starts.
#include <QObject>

class QAbstractButton;
class QButtonGroup;

namespace kostra::ui {

class OptionGroup : public QObject {
    Q_OBJECT

  public:
    explicit OptionGroup(QObject* parent = nullptr);

    void addButton(QAbstractButton* button, int id);
    QAbstractButton* button(int id) const;
    // The selected button's id, -1 when none is selected.
    int checkedId() const;
    // Selects button id from code; reports it when it was not selected.
    void select(int id);
    // No button selected; nothing is reported.
    void clearAll();

  signals:
    void selected(int id);

  private:
    QButtonGroup* group_;
};

}  // namespace kostra::ui
