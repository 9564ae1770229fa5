#pragma once
// A tab strip as the system's windows use it: every change of the current tab reports the
// previous and the new tab (also a change set from code, or made inside the handler), and a tab
// can be disabled without the current tab moving. Over a QTabWidget, or a bare QTabBar whose
// tabs carry no controls of their own.
#include <QObject>

class QTabBar;
class QTabWidget;

namespace kostra::ui {

class TabControl : public QObject {
    Q_OBJECT

  public:
    explicit TabControl(QTabWidget* tabs);
    explicit TabControl(QTabBar* bar);

    int tab() const { return current_; }
    // Makes index current; reports the change when it differs from the current tab.
    void setTab(int index);
    bool isTabEnabled(int index) const;
    // Enables or disables a tab; the current tab stays current, disabled or not.
    void setTabEnabled(int index, bool enabled);
    int count() const;

  signals:
    void tabChanged(int previous, int current);

  private:
    void onCurrentChanged(int index);

    QTabWidget* tabs_ = nullptr;
    QTabBar* bar_ = nullptr;
    int current_ = -1;
};

}  // namespace kostra::ui
