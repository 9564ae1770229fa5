#include "frontend/shell/main_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>

#include "frontend/geometry/view_transform.h"
#include "frontend/pages/edit/page_frame_rules.h"
#include "frontend/pages/page_window.h"
#include "frontend/shell/result_windows.h"
#include "frontend/shell/run_commands.h"  // ViewProcedures, owned here
#include "frontend/shell/section_picture.h"
#include "frontend/shell/window_layout.h"
#include "frontend/ui/help_presenter.h"
#include "frontend/ui/number_box.h"
#include "frontend/ui/twips.h"
#include "qtshell/message_presenter.h"

namespace kostra::shell {
namespace {

// Page buttons in the order of the menu データ入力: page 6 stands left of page 5.
constexpr std::array<int, kPageCount> kPageButtonLeft = {0, 840, 1680, 2520, 3360, 5040, 4200};
const std::array<QString, kPageCount> kPageNames = {
    QStringLiteral("設計条件"), QStringLiteral("上部工"), QStringLiteral("改良体"),
    QStringLiteral("海底面"),   QStringLiteral("支持層"), QStringLiteral("寸法線"),
    QStringLiteral("土圧作用")};

// The plain container the window holds until its page is installed.
class EmptyPage : public pages::InputPage {
  public:
    explicit EmptyPage(QWidget* container) : container_(container) {}
    QWidget* widget() override { return container_; }

  private:
    QWidget* container_;
};

}  // namespace

MainWindow::MainWindow(const ShellEnvironment& env, QWidget* parent)
    : QMainWindow(parent), env_(env), design_(std::make_unique<design::DesignData>()) {
    // The boxes of the pages tell their refusals through the window's presenter.
    if (env_.messages) ui::set_window_presenter(this, *env_.messages);
    buildWindow();
    buildMenus();
    buildToolbar();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildWindow() {
    client_ = new QWidget(this);
    setCentralWidget(client_);

    page_button_frame_ = new QFrame(client_);
    page_button_frame_->setObjectName(QStringLiteral("frm_menu"));
    page_button_frame_->setGeometry(ui::roundedPixels(QRect(0, 420, 9135, 570)));
    page_buttons_ = new QButtonGroup(this);
    for (int i = 0; i < kPageCount; ++i) {
        auto* b = new QPushButton(kPageNames[i], page_button_frame_);
        b->setObjectName(QStringLiteral("opt_menu_%1").arg(i));
        b->setCheckable(true);
        b->setGeometry(ui::roundedPixels(QRect(kPageButtonLeft[i], 0, 855, 555)));
        page_buttons_->addButton(b, i);
    }
    page_buttons_->setExclusive(true);
    // An option button runs the page switch when it becomes the selected one.
    connect(page_buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) showPage(id);
    });

    // Scroll bars first: the picture lies in front of them.
    vertical_bar_ = new QScrollBar(Qt::Vertical, client_);
    vertical_bar_->setObjectName(QStringLiteral("vsb_gm"));
    horizontal_bar_ = new QScrollBar(Qt::Horizontal, client_);
    horizontal_bar_->setObjectName(QStringLiteral("hsb_gm"));
    for (QScrollBar* bar : {vertical_bar_, horizontal_bar_}) {
        bar->setRange(-32768, 32767);  // each change only reports its direction
        bar->setValue(0);
    }
    vertical_bar_->setGeometry(ui::roundedPixels(QRect(360, 1080, 6615, 6855)));
    horizontal_bar_->setGeometry(ui::roundedPixels(QRect(120, 1320, 7095, 6375)));
    installPicture(std::make_unique<SectionPicture>(*design_, view_, client_));

    for (int i = 0; i < kPageCount; ++i) {
        auto* container = new QFrame(client_);
        container->setObjectName(QStringLiteral("tab_gm_%1").arg(i));
        container->setFrameShape(QFrame::StyledPanel);
        container->setGeometry(
            ui::roundedPixels(QRect(i == pages::kConditionsPage ? 120 : 7380, 1020,
                                    i == pages::kConditionsPage ? 11655 : 4335, 6375)));
        container->hide();
        container->setEnabled(false);
        pages_[i] = std::make_unique<EmptyPage>(container);
    }

    panel1_ = new QLabel(this);
    panel2_ = new QLabel(this);
    panel2_->setMinimumWidth(150);
    statusBar()->setObjectName(QStringLiteral("stv_gm"));
    statusBar()->addWidget(panel1_, 1);
    statusBar()->addPermanentWidget(panel2_);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::installPage(int index, std::unique_ptr<pages::InputPage> page) {
    QWidget* old = pages_[index]->widget();
    QWidget* w = page->widget();
    w->setParent(client_);
    w->setGeometry(old->geometry());
    w->setVisible(old->isVisible());
    w->setEnabled(old->isEnabled());
    // A page that is its own container goes with the container.
    if (dynamic_cast<QWidget*>(pages_[index].get()) == old) (void)pages_[index].release();
    old->deleteLater();
    old->hide();
    pages_[index] = std::move(page);
}

void MainWindow::installPicture(std::unique_ptr<PictureView> picture) {
    QWidget* w = picture->widget();
    w->setParent(client_);
    if (picture_) {
        QWidget* old = picture_->widget();
        w->setGeometry(old->geometry());
        w->setVisible(old->isVisible());
        old->hide();
        old->deleteLater();
    } else {
        w->setGeometry(ui::roundedPixels(QRect(360, 1320, 6615, 6375)));
    }
    w->raise();
    picture_ = std::move(picture);
}

QAbstractButton* MainWindow::pageButton(int index) const {
    return page_buttons_->button(index);
}

bool MainWindow::untitled() const {
    return project_file_name_ == kUntitled;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layOutFrame();
}

void MainWindow::layOutFrame() {
    const QSize outer = frameGeometry().size();
    auto layout =
        ComputeLayout(outer.width() * ui::kTwipsPerPixel, outer.height() * ui::kTwipsPerPixel);
    if (!layout) return;  // minimized or very small: keep the last layout
    vertical_bar_->setGeometry(ui::roundedPixels(layout->vertical_bar));
    horizontal_bar_->setGeometry(ui::roundedPixels(layout->horizontal_bar));
    picture_->widget()->setGeometry(ui::roundedPixels(layout->section));
    const int old_width = view_.PicWidth, old_height = view_.PicHeight;
    const bool fitted = geometry::ViewIsAsFitted(view_, old_width, old_height);
    view_.PicWidth = layout->PicWidth;
    view_.PicHeight = layout->PicHeight;
    if (view_.ViewScale > 0 && (old_width != view_.PicWidth || old_height != view_.PicHeight)) {
        // The section stays in view: the whole design fitted again while the view is the fit's,
        // else the same centre at the same scale.
        if (fitted) {
            picture_->FitViewToBlocks();
        } else {
            geometry::KeepViewCentre(view_, old_width, old_height);
        }
        picture_->paint();
    }
    pageContainer(pages::kConditionsPage)->setGeometry(ui::roundedPixels(layout->page0));
    for (int i = pages::kConditionsPage + 1; i < kPageCount; ++i)
        pageContainer(i)->setGeometry(ui::roundedPixels(layout->pages));
    if (toolbar_) toolbar_->setGeometry(0, 0, client_->width(), ui::pixels(420));
}

void MainWindow::StoreAllPages() {
    // Every page but the dimension page, which has no store step.
    for (int i : {pages::kConditionsPage, pages::kSuperstructurePage, pages::kImprovedBodyPage,
                  pages::kSeabedPage, pages::kBearingLayerPage, pages::kEarthPressurePage}) {
        pages_[i]->store();
    }
}

bool MainWindow::RefuseUnreadableInput() {
    return ui::RefuseUnreadableBox(client_) != nullptr;
}

void MainWindow::FillAllPages() {
    // The pages up to the bearing layer and the earth-pressure page have a fill step.
    for (int i = pages::kConditionsPage; i <= pages::kBearingLayerPage; ++i) pages_[i]->fill();
    pages_[pages::kEarthPressurePage]->fill();
}

void MainWindow::StoreShownPage() {
    // Page 5 has no store step; the others are stored when they are left.
    // Visible within the window: a page hidden by ReloadWorkspace is not stored.
    if (pageContainer(frame_.tab_no)->isVisibleTo(client_) &&
        frame_.tab_no != pages::kDimensionPage) {
        pages_[frame_.tab_no]->store();
    }
}

void MainWindow::showPage(int index) {
    if (index != frame_.tab_no && pageContainer(frame_.tab_no)->isVisibleTo(client_) &&
        ui::RefuseUnreadableBox(pageContainer(frame_.tab_no))) {
        // The page stays, its button chosen again.
        const QSignalBlocker quiet(page_buttons_);
        pageButton(frame_.tab_no)->setChecked(true);
        return;
    }
    StoreShownPage();
    pageContainer(frame_.tab_no)->hide();
    pageContainer(frame_.tab_no)->setEnabled(false);
    pages_[pages::kConditionsPage]->disableTabFrames();
    panel1_->clear();
    pageContainer(index)->setEnabled(true);
    if (index == pages::kSuperstructurePage || index == pages::kImprovedBodyPage) {
        frame_.ed_mode = geometry::kEditIdle;
    }
    if (index <= pages::kBearingLayerPage || index == pages::kEarthPressurePage)
        pages_[index]->fill();
    pages_[index]->enter();
    // Page 0 takes the picture box's place, its scroll bars included.
    const bool picture_shown = index != pages::kConditionsPage;
    picture_->widget()->setVisible(picture_shown);
    horizontal_bar_->setVisible(picture_shown);
    vertical_bar_->setVisible(picture_shown);
    pageContainer(index)->show();
    frame_.tab_no = index;
    picture_->paint();
}

void MainWindow::inputMenuChosen(int index) {
    // The menu lists the earth-pressure page before the dimension page.
    const int page = index == pages::kDimensionPage       ? pages::kEarthPressurePage
                     : index == pages::kEarthPressurePage ? pages::kDimensionPage
                                                          : index;
    pageButton(page)->setChecked(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (not_started_) return event->accept();
    if (RefuseUnreadableInput()) return event->ignore();
    StoreAllPages();
    if (AskToSaveChanges(QStringLiteral("検討条件が更新されています。保存しますか？"))) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace kostra::shell
