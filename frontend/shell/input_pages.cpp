// The input pages in the window's page containers, and the frame that ties them to the
// section view and the toolbar.
#include <QLabel>
#include <QScrollBar>

#include "frontend/pages/conditions_page.h"
#include "frontend/pages/page_frame.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/section_picture.h"

namespace kostra::shell {
namespace {

// Page 0 with its fill, store and tab frames.
class ConditionsInputPage : public InputPage {
  public:
    explicit ConditionsInputPage(pages::ConditionsPage* page) : page_(page) {}
    QWidget* widget() override { return page_; }
    void fill() override { page_->fill(); }
    void store() override { page_->store(); }
    void switch_in() override { page_->enable_shown_frame(); }
    void disable_tab_frames() override { page_->disable_tab_frames(); }

  private:
    pages::ConditionsPage* page_;
};

// A page control whose page issue has not filled its tabs yet.
class TabbedInputPage : public InputPage {
  public:
    explicit TabbedInputPage(pages::PageControl* page) : page_(page) {}
    QWidget* widget() override { return page_; }

  private:
    pages::PageControl* page_;
};

}  // namespace

void MainWindow::InstallInputPages() {
    pages::PageFrameParts parts;
    parts.design = design_.get();
    parts.view = &view_;
    parts.frame = &frame_;
    parts.pic_gm = dynamic_cast<SectionPicture&>(*picture_).view();
    parts.hsb_gm = hsb_gm_;
    parts.vsb_gm = vsb_gm_;
    parts.messages = env_.messages;
    parts.owner = this;

    conditions_page_ = new pages::ConditionsPage(*design_);
    connect(conditions_page_, &pages::ConditionsPage::hintChanged, panel1_, &QLabel::setText);
    parts.tab_gm[0] = conditions_page_;
    install_page(0, std::make_unique<ConditionsInputPage>(conditions_page_));
    for (int i = 1; i < kPageCount; ++i) {
        auto* page = new pages::PageControl(i);
        parts.tab_gm[i] = page;
        install_page(i, std::make_unique<TabbedInputPage>(page));
    }
    page_frame_ = new pages::PageFrame(parts, this);
    page_frame_->setViewButtons([this](int pressed) { ShowViewButtons(pressed); });
}

void MainWindow::ShowViewButtons(int pressed) {
    for (int i : {8, 9, 10}) {
        if (QAction* b = toolbar_buttons_[i]) b->setChecked(i == pressed);
    }
}

void MainWindow::ShowWholeView() {
    page_frame_->ShowWholeView();
}

void MainWindow::BeginZoomIn() {
    page_frame_->BeginZoomIn();
}

void MainWindow::BeginZoomOut() {
    page_frame_->BeginZoomOut();
}

}  // namespace kostra::shell
