#pragma once
// A drop-down list for the pages and windows: the mouse wheel steps its choice only while it has
// the keyboard focus; otherwise the wheel goes on to the page under it (which scrolls), so that
// scrolling past the list never changes a stored choice. A click or Tab gives it the focus.
#include <QComboBox>

namespace kostra::ui {

class ComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit ComboBox(QWidget* parent = nullptr);

  protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kostra::ui
