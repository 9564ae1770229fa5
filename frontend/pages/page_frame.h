#pragma once
// The frame of the input pages in the main window: the click in the section view (zoom or the
// mouse editor of the page shown), the overlays of the page shown, the view procedures of the
// toolbar and the 表示 menu (ShowWholeView, BeginZoomIn, BeginZoomOut) and the tab change of
// page 6. The main window owns it and calls these procedures.
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

#include "frontend/data/design_data.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/view_state.h"
#include "frontend/pages/edit/page_frame_rules.h"

class QScrollBar;

namespace kostra::ui {
class MessagePresenter;
class SectionView;
}  // namespace kostra::ui

namespace kostra::pages {

class PageControl;

// What the frame works on; all of it belongs to the main window.
struct PageFrameParts {
    design::DesignData* design = nullptr;
    geometry::SectionViewState* view = nullptr;
    geometry::PageFrameState* frame = nullptr;
    ui::SectionView* section = nullptr;    // pic_gm
    QScrollBar* horizontal_bar = nullptr;  // hsb_gm
    QScrollBar* vertical_bar = nullptr;    // vsb_gm
    ui::MessagePresenter* messages = nullptr;
    QWidget* owner = nullptr;                               // of the message boxes
    std::array<PageControl*, kInputPages> page_controls{};  // tab_gm(0) to tab_gm(6)
};

// The magnifier pointer of the zoom modes: 32 x 32 monochrome, hot spot top left.
QCursor MagnifierCursor();

class PageFrame : public QObject {
    Q_OBJECT

  public:
    explicit PageFrame(const PageFrameParts& parts, QObject* parent = nullptr);

    // The page shown is the page control not hidden; its tab is the control's current tab.
    ShownPage shown() const;

    // View procedures: fit all (mode 0), zoom-in mode (1), zoom-out mode (2); the system's
    // procedures, named as such.
    void ShowWholeView();
    void BeginZoomIn();
    void BeginZoomOut();
    // Clicks go to the page editor again: mode 0, the default pointer, the view buttons
    // released. Nothing is redrawn.
    void leaveZoomMode();
    // Click in the section view: button 1 left, 2 right, 4 middle; position in twips.
    void sectionClicked(int button, int x, int y);
    // Redraws the section with the overlays of the page shown.
    void paintSection();

    // The toolbar shows the view mode: 0 every view button released, 9 "拡大" or 10 "縮小"
    // pressed.
    void setViewButtons(std::function<void(int pressed)> show) { view_buttons_ = std::move(show); }
    // The mouse editors of the pages; a page without one ignores its clicks.
    using Editor = std::function<void(int button, double x, double y)>;
    void setEditor(PageEditor which, Editor editor);
    // Page 6's own steps on a tab change (side and layer selection), after the frame's check.
    void setEarthPressureTabStep(std::function<void(int tab)> step) {
        earth_pressure_tab_ = std::move(step);
    }

  private:
    void drawOverlays(geometry::Canvas& c);
    void earthPressureTabChosen(int tab);

    PageFrameParts p_;
    // The page controls; the shell may put other pages in their place.
    std::array<QPointer<PageControl>, kInputPages> page_controls_;
    std::function<void(int)> view_buttons_;
    std::array<Editor, 5> editors_;
    std::function<void(int)> earth_pressure_tab_;
};

}  // namespace kostra::pages
