// Every input page shows whole at the start size of 800 x 600, a smaller window scrolls to
// every control of a page, and no caption of a page or dialog is cut, at the scale this process
// runs with (QT_SCALE_FACTOR: CTest runs these tests at 100, 125 and 150 %).
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <functional>

#include "frontend/dialogs/layer_dialog.h"
#include "frontend/dialogs/options_dialog.h"
#include "frontend/dialogs/polygon_dialog.h"
#include "frontend/dialogs/rectangle_dialog.h"
#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/tests/pages_fixture.h"
#include "frontend/shell/about_window.h"
#include "frontend/shell/splash_window.h"

namespace kostra::pages::testing {
namespace {

int ScalePercent() {
    return qRound(qApp->devicePixelRatio() * 100);
}

QString Named(const QWidget* w) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                       w->objectName());
}

// What a caption needs beyond the width its control has; nothing when it shows whole.
std::optional<QString> CutCaption(QWidget* w) {
    int need = 0;
    QString text;
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        // Text, margin and frame: the size hint less the style's least width of a button,
        // which no caption needs.
        text = b->text();
        if (text.isEmpty()) return std::nullopt;
        QStyleOptionButton option;
        option.initFrom(b);
        const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, b);
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, b);
        need = b->fontMetrics().size(Qt::TextShowMnemonic, text).width() + 2 * frame + margin;
    } else if (auto* o = qobject_cast<QAbstractButton*>(w)) {  // options and check boxes
        text = o->text();
        need = o->sizeHint().width();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        text = l->text();
        if (text.isEmpty() || l->wordWrap()) return std::nullopt;
        need = l->sizeHint().width();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        // The style places the title inside the frame's margins.
        text = g->title();
        if (text.isEmpty()) return std::nullopt;
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = text;
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = g->alignment();
        const QRect title =
            g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        need = title.right() + 1 + title.left();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {  // the longest entry
        text = c->currentText();
        need = c->sizeHint().width();
    } else {
        return std::nullopt;
    }
    if (need <= w->width()) return std::nullopt;
    return QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
        .arg(Named(w), text)
        .arg(need)
        .arg(w->width());
}

// The cut captions among the controls shown in root.
QStringList CutCaptions(QWidget* root) {
    QStringList cut;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root)) continue;
        if (auto why = CutCaption(w)) cut << *why;
    }
    return cut;
}

// A control the user reads or works: its inner parts (a list's scroll bars, a tab strip's
// arrows) come with it.
bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w);
}

// The controls shown in root, and with `frames` the frames and holders around them.
void CollectControls(QWidget* root, QWidget* w, bool frames, std::vector<QWidget*>& out) {
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(root)) continue;
        if (IsControl(child)) {
            out.push_back(child);
        } else {
            if (frames) out.push_back(child);
            CollectControls(root, child, frames, out);
        }
    }
}

std::vector<QWidget*> ControlsOf(QWidget* content, bool frames) {
    std::vector<QWidget*> out;
    CollectControls(content, content, frames, out);
    return out;
}

QRect RectIn(QWidget* w, QWidget* ancestor) {
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// One view of an input page: a tab, and the option that changes its frames.
struct PageView {
    int page;
    int tab;
    const char* name;
    std::function<void(shell::MainWindow&)> choose = nullptr;
};

const std::vector<PageView>& AllPageViews() {
    static const std::vector<PageView> views = {
        {0, 0, "page0_basic"},
        {0, 1, "page0_seismic"},
        {0, 2, "page0_forces"},
        {1, 0, "page1"},
        {2, 0, "page2_body"},
        {2, 1, "page2_wall"},
        {3, 0, "page3"},
        {4, 0, "page4_sandy",
         [](shell::MainWindow& w) { w.bearingLayerPage().bearingOption(0)->click(); }},
        {4, 0, "page4_clayey",
         [](shell::MainWindow& w) { w.bearingLayerPage().bearingOption(1)->click(); }},
        {5, 0, "page5"},
        {6, 0, "page6_points"},
        {6, 1, "page6_layers"},
    };
    return views;
}

class WindowFitTest : public PagesTest {
  protected:
    // The window at an outer size, with a design that has acting points on both sides (the
    // layer tab of page 6 opens only then).
    void start_at(int width, int height) {
        open_example_at(width, height);
        ASSERT_EQ(window->frameGeometry().size(), QSize(width, height));
    }

    // Shows the view; returns the page control.
    PageControl& show(const PageView& v) {
        window->pageButton(v.page)->click();
        auto& page = static_cast<PageControl&>(*window->pageContainer(v.page));
        page.tabs().setTab(v.tab);
        if (v.choose) v.choose(*window);
        QApplication::processEvents();
        EXPECT_TRUE(messages.boxes().empty()) << v.name;
        EXPECT_EQ(page.currentIndex(), v.tab) << v.name;
        return page;
    }

    QString shot_name(const char* view, const char* size) const {
        return QStringLiteral("window_fit_%1_%2_%3").arg(view, size).arg(ScalePercent());
    }
};

TEST_F(WindowFitTest, EveryPageShowsWholeAt800By600) {
    start_at(800, 600);
    for (const PageView& v : AllPageViews()) {
        PageControl& page = show(v);
        QScrollArea* area = page.scrollArea(v.tab);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible())
            << v.name << ": page " << page.tabPage(v.tab)->minimumSizeHint().width()
            << " wide, its view " << area->viewport()->width();
        EXPECT_FALSE(area->verticalScrollBar()->isVisible())
            << v.name << ": page " << page.tabPage(v.tab)->minimumSizeHint().height()
            << " high, its view " << area->viewport()->height();
        // The page area: the visible part of the page widget, inside the window's page control.
        QWidget* viewport = area->viewport();
        EXPECT_TRUE(page.rect().contains(RectIn(viewport, &page))) << v.name;
        for (QWidget* w : ControlsOf(page.tabPage(v.tab), true)) {
            EXPECT_TRUE(viewport->rect().contains(RectIn(w, viewport)))
                << v.name << ": " << Named(w).toStdString() << " lies outside the page";
        }
        const QStringList cut = CutCaptions(&page);
        EXPECT_TRUE(cut.isEmpty()) << v.name << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
        if (v.page == 4 || (v.page == 1 && ScalePercent() == 150)) {
            ui::testing::SaveScreenshot(window.get(), shot_name(v.name, "800x600"));
        }
    }
}

TEST_F(WindowFitTest, ASmallerWindowScrollsToEveryControlOfAPage) {
    start_at(640, 480);
    for (const PageView& v : AllPageViews()) {
        PageControl& page = show(v);
        QScrollArea* area = page.scrollArea(v.tab);
        QWidget* viewport = area->viewport();
        const QRect visible = viewport->rect();
        ASSERT_TRUE(page.rect().contains(RectIn(viewport, &page))) << v.name;
        ASSERT_GT(visible.height(), 100) << v.name;
        bool scrolled = false;
        for (QWidget* w : ControlsOf(page.tabPage(v.tab), false)) {
            // Scrolled as far as the bars go to put the control at the top left of the view.
            const QPoint at = w->mapTo(page.tabPage(v.tab), QPoint(0, 0));
            area->horizontalScrollBar()->setValue(at.x());
            area->verticalScrollBar()->setValue(at.y());
            const QRect r = RectIn(w, viewport);
            // A control larger than the view shows its top left part.
            const QRect needed(r.topLeft(), r.size().boundedTo(visible.size()));
            EXPECT_TRUE(visible.contains(needed))
                << v.name << ": " << Named(w).toStdString() << " cannot be scrolled to";
            scrolled |=
                area->verticalScrollBar()->value() > 0 || area->horizontalScrollBar()->value() > 0;
        }
        // The controls keep the sizes they need: the page scrolls instead of squeezing them.
        const QStringList cut = CutCaptions(&page);
        EXPECT_TRUE(cut.isEmpty()) << v.name << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
        if (v.page == 4) {
            area->verticalScrollBar()->setValue(0);
            area->horizontalScrollBar()->setValue(0);
            ui::testing::SaveScreenshot(window.get(), shot_name(v.name, "640x480"));
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            ui::testing::SaveScreenshot(window.get(), shot_name(v.name, "640x480_scrolled"));
            EXPECT_TRUE(scrolled) << "page 4 is taller than the page area at 640 x 480";
        }
    }
}

// The dialogs and windows opened over the main window, each as it first shows.
TEST_F(WindowFitTest, EveryCaptionOfTheDialogsShowsWhole) {
    start_window();
    std::vector<geometry::PointXY> points;
    std::vector<std::pair<const char*, std::unique_ptr<QWidget>>> dialogs;
    for (auto& [name, dialog] : openDialogs(points)) dialogs.emplace_back(name, std::move(dialog));
    dialogs.emplace_back(
        "about", std::make_unique<shell::AboutWindow>(QStringLiteral("Ver 1.00"), window.get()));
    dialogs.emplace_back("splash",
                         std::make_unique<shell::SplashWindow>(QStringLiteral("Ver 1.00")));
    for (auto& [name, dialog] : dialogs) {
        dialog->show();
        QApplication::processEvents();
        const QStringList cut = CutCaptions(dialog.get());
        EXPECT_TRUE(cut.isEmpty()) << name << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
        if (ScalePercent() == 150) {
            ui::testing::SaveScreenshot(dialog.get(),
                                        QStringLiteral("window_fit_%1_150").arg(name));
        }
        dialog->hide();
    }
}

}  // namespace
}  // namespace kostra::pages::testing
