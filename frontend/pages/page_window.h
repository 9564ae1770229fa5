#pragma once
// What the superstructure, dimension-line and improved-body pages need of the main window, and
// the window side of the page logic's host: boxes, the status bar, the section view and the
// modal dialogs.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "frontend/data/design_data.h"
#include "frontend/dialogs/layer_dialog.h"
#include "frontend/geometry/view_state.h"
#include "frontend/pages/edit/page_host.h"
#include "frontend/ui/option_group.h"
#include "qtshell/message_presenter.h"

namespace kostra::pages {

struct PageWindow {
    design::DesignData& d;
    geometry::SectionViewState& view;
    geometry::PageFrameState& frame;
    ui::MessagePresenter& messages;
    QWidget* owner = nullptr;
    std::function<void(const QString&)> set_status;  // panel 1 of the status bar
    std::function<void()> repaint;                   // paintSection
    std::function<void()> fit_view;                  // FitViewToBlocks, no redraw
    std::function<void()> whole_view;                // ShowWholeView
    // The polygon (0) or rectangle (1) block dialog over CurrentBlockIndex; empty:
    // dialogs::ShowPolygonDialog and dialogs::ShowRectangleDialog.
    std::function<void(int block_type)> block_dialog;
    // The layer dialog; empty: dialogs::ShowLayerDialog.
    std::function<int(const dialogs::LayerDialogInput&)> layer_dialog;
};

// The window side of PageHost; a page adds its mode buttons and boxes.
class WindowHost : public PageHost {
  public:
    explicit WindowHost(PageWindow& w) : w_(w), ctx_{w.d, w.view, w.frame, *this} {}

    void ShowMessage(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void Repaint() override;
    void FitViewToBlocks() override;
    void ShowWholeView() override;
    void ShowBlockDialog(int block_type) override;
    void ShowLayerDialog() override {}
    int SelectedMode() const override { return -1; }
    void ClearModeButtons() override {}
    std::string BodyBoxText(int) const override { return {}; }
    void SetBodyBoxText(int, const std::string&) override {}

  protected:
    PageWindow& w_;
    EditContext ctx_;
};

// Runs `action` whenever `widget` gets the focus (a control's got-focus procedure).
void OnFocusIn(QWidget* widget, std::function<void()> action);

// Graphical option buttons (checkable push buttons) of one group, named <name>_<index>.
ui::OptionGroup* MakeOptionButtons(QWidget* parent, const QStringList& captions,
                                   const QString& name);

QString ToQt(const std::string& text);
std::string FromQt(const QString& text);

}  // namespace kostra::pages
