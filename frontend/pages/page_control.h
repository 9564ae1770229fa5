#pragma once
// tab_gm(i): the tabbed control of one input page, its tabs named as the page lists them, each
// tab a plain widget the page fills with its controls, inside a scroll area so that a window
// too small for the page still reaches every control.
#include <QRect>
#include <QTabWidget>
#include <QWidget>

#include "frontend/ui/tab_control.h"

class QScrollArea;

namespace kostra::pages {

// Captions of the tabs of page i (0 to 6), tab 0 first.
QStringList PageTabCaptions(int page);

class PageControl : public QTabWidget {
    Q_OBJECT
  public:
    // The control of page `page` with one empty widget per tab.
    explicit PageControl(int page, QWidget* parent = nullptr);

    int page() const { return page_; }
    // The page widget of tab k, where the page places its controls.
    QWidget* tabPage(int k) const;
    // The scroll area around the page widget of tab k.
    QScrollArea* scrollArea(int k) const;
    // A rectangle in twips from the control's top left corner (tab strip included), in pixels
    // of the page widgets.
    QRect placeOnPage(int left, int top, int width, int height) const;
    // The tab strip that reports the tab left and the tab chosen.
    ui::TabControl& tabs() { return *tabs_; }

  private:
    int page_;
    ui::TabControl* tabs_;
};

}  // namespace kostra::pages
