#pragma once
// The tab control of the result windows: a framed area with the tab strip at its top and one
// page per tab over the whole area, so that a control keeps its position relative to the tab
// control on every tab, as the windows place them.
#include <QFrame>
#include <QStringList>
#include <vector>

#include "frontend/ui/tab_control.h"

class QTabBar;

namespace kostra::results {

// The tide-level tabs of the result windows: the system's own names of the tide levels, alike in
// every window.
inline const QStringList kTideTabCaptions = {QStringLiteral("H.W.L."), QStringLiteral("L.W.L."),
                                             QStringLiteral("H.H.W.L."),
                                             QStringLiteral("任意潮位")};

class TabPages : public QFrame {
    Q_OBJECT

  public:
    TabPages(QWidget* parent, const QRect& geometry, const QStringList& captions);

    QWidget* page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    ui::TabControl& control() { return *control_; }
    QTabBar* bar() const { return bar_; }

  private:
    void showPage(int index);

    QTabBar* bar_;
    std::vector<QWidget*> pages_;
    ui::TabControl* control_;
};

}  // namespace kostra::results
