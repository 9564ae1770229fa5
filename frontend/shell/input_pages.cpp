// The input pages in the window's page containers, and the frame that ties them to the
// section view and the view commands.
#include <QLabel>
#include <QScrollBar>

#include "frontend/geometry/view_transform.h"
#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/conditions_page.h"
#include "frontend/pages/dimension_page.h"
#include "frontend/pages/earth_pressure_page.h"
#include "frontend/pages/edit/run_checks.h"
#include "frontend/pages/improved_body_page.h"
#include "frontend/pages/page_frame.h"
#include "frontend/pages/seabed_page.h"
#include "frontend/pages/superstructure_page.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/run_commands.h"
#include "frontend/shell/section_picture.h"
#include "frontend/ui/number_box.h"

namespace kostra::shell {
namespace {

// The view procedures of the commands 全体, 拡大 and 縮小 are the page frame's.
class FrameViewProcedures : public ViewProcedures {
  public:
    // Each view command is forwarded to the frame, which must outlive this object.
    explicit FrameViewProcedures(pages::PageFrame& frame) : frame_(frame) {}
    void ShowWholeView() override { frame_.ShowWholeView(); }
    void BeginZoomIn() override { frame_.BeginZoomIn(); }
    void BeginZoomOut() override { frame_.BeginZoomOut(); }

  private:
    pages::PageFrame& frame_;
};

}  // namespace

void MainWindow::installInputPages() {
    pages::PageFrameParts parts;
    parts.design = design_.get();
    parts.view = &view_;
    parts.frame = &frame_;
    // Must be a SectionPicture: a reference dynamic_cast throws std::bad_cast otherwise.
    parts.section = dynamic_cast<SectionPicture&>(*picture_).view();
    parts.horizontal_bar = horizontal_bar_;
    parts.vertical_bar = vertical_bar_;
    parts.messages = env_.messages;
    parts.owner = this;

    // The conditions page takes only the design; it is made before page_window_, which the pages
    // after it are built on.
    auto conditions = std::make_unique<pages::ConditionsPage>(*design_);
    conditions_page_ = conditions.get();
    connect(conditions_page_, &pages::ConditionsPage::hintChanged, panel1_, &QLabel::setText);
    parts.page_controls[pages::kConditionsPage] = conditions_page_;
    installPage(pages::kConditionsPage, std::move(conditions));
    // The whole-view callback reads page_frame_, which is only set further down, so it must not be
    // called while the pages below are being constructed.
    page_window_ = std::make_unique<pages::PageWindow>(
        pages::PageWindow{*design_,
                          view_,
                          frame_,
                          *env_.messages,
                          this,
                          [this](const QString& text) { panel1_->setText(text); },
                          [this] { picture_->paint(); },
                          [this] { geometry::FitViewToBlocks(view_, *design_); },
                          [this] { page_frame_->ShowWholeView(); },
                          {},
                          {}});
    auto seabed = std::make_unique<pages::SeabedPage>(*design_);
    seabed_page_ = seabed.get();
    // For the conditions page the page object itself is the control entry; the other pages give
    // their widget().
    parts.page_controls[pages::kSeabedPage] = seabed->widget();
    installPage(pages::kSeabedPage, std::move(seabed));
    auto bearing = std::make_unique<pages::BearingLayerPage>(*page_window_);
    bearing_layer_page_ = bearing.get();
    parts.page_controls[pages::kBearingLayerPage] = bearing->widget();
    installPage(pages::kBearingLayerPage, std::move(bearing));
    auto earth = std::make_unique<pages::EarthPressurePage>(*page_window_);
    earth_pressure_page_ = earth.get();
    parts.page_controls[pages::kEarthPressurePage] = earth->widget();
    installPage(pages::kEarthPressurePage, std::move(earth));
    auto superstructure_page = std::make_unique<pages::SuperstructurePage>(*page_window_);
    // A raw pointer is kept before the page is moved into the window, so the editors below can
    // reach it; it stays valid while pages_ holds the page.
    auto* superstructure = superstructure_page.get();
    parts.page_controls[pages::kSuperstructurePage] = superstructure->widget();
    installPage(pages::kSuperstructurePage, std::move(superstructure_page));
    auto improved_body_page = std::make_unique<pages::ImprovedBodyPage>(*page_window_);
    auto* improved_body = improved_body_page.get();
    parts.page_controls[pages::kImprovedBodyPage] = improved_body->widget();
    installPage(pages::kImprovedBodyPage, std::move(improved_body_page));
    auto dimension_page = std::make_unique<pages::DimensionPage>(*page_window_);
    auto* dimension = dimension_page.get();
    parts.page_controls[pages::kDimensionPage] = dimension->widget();
    installPage(pages::kDimensionPage, std::move(dimension_page));
    // The picture box takes the focus on a click, so a typed box is stored before the editor runs.
    parts.section->setFocusPolicy(Qt::ClickFocus);
    // The frame is built only once every page control is set and the section has its focus policy.
    page_frame_ = new pages::PageFrame(parts, this);
    // A box refuses a text with the range a run refuses its value by.
    for (pages::PageControl* page : parts.page_controls) {
        for (ui::NumberBox* box :
             page ? page->findChildren<ui::NumberBox*>() : QList<ui::NumberBox*>()) {
            // The range words are computed when asked, from the design as it is then and the box's
            // field name, not fixed here.
            box->setRangeWords([this, box] {
                return QString::fromStdString(
                    pages::BoxRange(*design_, box->fieldName().toStdString()));
            });
        }
    }
    page_frame_->setViewButtons([this](int pressed) { showViewButtons(pressed); });
    // Made after the frame, since it keeps a reference to it.
    view_procedures_ = std::make_unique<FrameViewProcedures>(*page_frame_);
    // The earth-pressure editor goes through the member pointer; the other editors call the page
    // pointers captured above.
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

// kNoViewButton releases all three view buttons; any other value presses just that button and
// leaves the others as they are.
void MainWindow::showViewButtons(int pressed) {
    if (pressed == pages::kNoViewButton) {
        for (int i : {pages::kWholeViewButton, pages::kZoomInButton, pages::kZoomOutButton}) {
            SetViewButtonPressed(*this, i, false);
        }
    } else {
        SetViewButtonPressed(*this, pressed, true);
    }
}

}  // namespace kostra::shell
