// The input pages in the window's page containers, and the frame that ties them to the
// section view and the toolbar.
#include <QLabel>
#include <QScrollBar>

#include "frontend/geometry/view_transform.h"
#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/conditions_page.h"
#include "frontend/pages/dimension_page.h"
#include "frontend/pages/earth_pressure_page.h"
#include "frontend/pages/improved_body_page.h"
#include "frontend/pages/page_frame.h"
#include "frontend/pages/seabed_page.h"
#include "frontend/pages/superstructure_page.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/run_commands.h"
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

// The view procedures of the 表示 menu and toolbar buttons 8 to 10 are the page frame's.
class FrameViewProcedures : public ViewProcedures {
  public:
    explicit FrameViewProcedures(pages::PageFrame& frame) : frame_(frame) {}
    void ShowWholeView() override { frame_.ShowWholeView(); }
    void BeginZoomIn() override { frame_.BeginZoomIn(); }
    void BeginZoomOut() override { frame_.BeginZoomOut(); }

  private:
    pages::PageFrame& frame_;
};

// A page with fill and store (pages 3 and 4), owning its controls' logic.
template <typename Page>
class FilledInputPage : public InputPage {
  public:
    explicit FilledInputPage(std::unique_ptr<Page> page) : page_(std::move(page)) {}
    QWidget* widget() override { return page_->widget(); }
    void fill() override { page_->fill(); }
    void store() override { page_->store(); }

  private:
    std::unique_ptr<Page> page_;
};

// Pages 1, 2 and 5 with their mouse editors; page 5 has no fill or store.
template <typename Page>
class EditedInputPage : public InputPage {
  public:
    explicit EditedInputPage(Page* page) : page_(page) {}
    QWidget* widget() override { return page_->widget(); }
    void fill() override {
        if constexpr (requires(Page & p) { p.fill(); }) page_->fill();
    }
    void store() override {
        if constexpr (requires(Page & p) { p.store(); }) page_->store();
    }
    void switch_in() override { page_->switch_in(); }

  private:
    std::unique_ptr<Page> page_;
};

// Page 6: no fill; its store derives the layer levels; entering it chooses a mouse mode.
class EarthPressureInputPage : public InputPage {
  public:
    explicit EarthPressureInputPage(std::unique_ptr<pages::EarthPressurePage> page)
        : page_(std::move(page)) {}
    QWidget* widget() override { return page_->widget(); }
    void store() override { page_->store(); }
    void switch_in() override { page_->switch_in(); }

  private:
    std::unique_ptr<pages::EarthPressurePage> page_;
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
    install_page(pages::kConditionsPage, std::make_unique<ConditionsInputPage>(conditions_page_));
    page_window_ = std::make_unique<pages::PageWindow>(
        pages::PageWindow{*design_,
                          view_,
                          frame_,
                          *env_.messages,
                          this,
                          [this](const QString& text) { panel1_->setText(text); },
                          [this] { picture_->Paint(); },
                          [this] { geometry::FitViewToBlocks(view_, *design_); },
                          [this] { page_frame_->ShowWholeView(); },
                          {},
                          {}});
    auto seabed = std::make_unique<pages::SeabedPage>(*design_);
    seabed_page_ = seabed.get();
    parts.tab_gm[3] = seabed->widget();
    install_page(pages::kSeabedPage,
                 std::make_unique<FilledInputPage<pages::SeabedPage>>(std::move(seabed)));
    auto bearing = std::make_unique<pages::BearingLayerPage>(*page_window_);
    bearing_layer_page_ = bearing.get();
    parts.tab_gm[4] = bearing->widget();
    install_page(pages::kBearingLayerPage,
                 std::make_unique<FilledInputPage<pages::BearingLayerPage>>(std::move(bearing)));
    auto earth = std::make_unique<pages::EarthPressurePage>(*page_window_);
    earth_pressure_page_ = earth.get();
    parts.tab_gm[6] = earth->widget();
    install_page(pages::kEarthPressurePage,
                 std::make_unique<EarthPressureInputPage>(std::move(earth)));
    auto* superstructure = new pages::SuperstructurePage(*page_window_);
    parts.tab_gm[1] = superstructure->widget();
    install_page(pages::kSuperstructurePage,
                 std::make_unique<EditedInputPage<pages::SuperstructurePage>>(superstructure));
    auto* improved_body = new pages::ImprovedBodyPage(*page_window_);
    parts.tab_gm[2] = improved_body->widget();
    install_page(pages::kImprovedBodyPage,
                 std::make_unique<EditedInputPage<pages::ImprovedBodyPage>>(improved_body));
    auto* dimension = new pages::DimensionPage(*page_window_);
    parts.tab_gm[5] = dimension->widget();
    install_page(pages::kDimensionPage,
                 std::make_unique<EditedInputPage<pages::DimensionPage>>(dimension));
    // The picture box takes the focus on a click, so a typed box is stored before the editor runs.
    parts.pic_gm->setFocusPolicy(Qt::ClickFocus);
    page_frame_ = new pages::PageFrame(parts, this);
    page_frame_->setViewButtons([this](int pressed) { ShowViewButtons(pressed); });
    view_procedures_ = std::make_unique<FrameViewProcedures>(*page_frame_);
    page_frame_->setEditor(pages::PageEditor::ActingPoints, [this](int button, double x, double y) {
        earth_pressure_page_->mouseDown(button, x, y);
    });
    page_frame_->setEditor(pages::PageEditor::WallBlocks,
                           [superstructure](int button, double x, double y) {
                               superstructure->mouseDown(button, x, y);
                           });
    page_frame_->setEditor(pages::PageEditor::ImprovedLayers,
                           [improved_body](int button, double x, double y) {
                               improved_body->mouseDown(button, x, y);
                           });
    page_frame_->setEditor(
        pages::PageEditor::DimensionPoints,
        [dimension](int button, double x, double y) { dimension->mouseDown(button, x, y); });
    page_frame_->setEarthPressureTabStep([this](int tab) { earth_pressure_page_->tabChosen(tab); });
}

void MainWindow::ShowViewButtons(int pressed) {
    if (pressed == 0) {
        for (int i : {8, 9, 10}) SetViewButtonPressed(*this, i, false);
    } else {
        SetViewButtonPressed(*this, pressed, true);
    }
}

}  // namespace kostra::shell
