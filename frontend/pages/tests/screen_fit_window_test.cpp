// Every window and dialog of the front end opens inside the screen's available area, on the
// screens of a notebook (1366 x 768) and an office monitor (1280 x 1024) at 100, 125 and 150 %:
// the main window at 800 x 600 where it fits, else as large as fits, centred; a dialog taller
// than the screen scrolls its controls and keeps its buttons in view.
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <vector>

#include "frontend/dialogs/vertex_grid.h"
#include "frontend/geometry/canvas.h"
#include "frontend/geometry/section_drawing.h"
#include "frontend/geometry/view_transform.h"
#include "frontend/pages/tests/pages_fixture.h"
#include "frontend/results/bearing_factor_window.h"
#include "frontend/results/chart_method_window.h"
#include "frontend/results/judgement_summary_window.h"
#include "frontend/results/result_window.h"
#include "frontend/results/tests/chart_fixture.h"
#include "frontend/results/tests/study_fixture.h"
#include "frontend/shell/about_window.h"
#include "frontend/shell/splash_window.h"
#include "frontend/ui/help_presenter.h"
#include "frontend/ui/reading_order.h"
#include "frontend/ui/testing/tab_chain.h"
#include "frontend/ui/twips.h"
#include "qtshell/screen_fit.h"

namespace kostra::pages::testing {
namespace {

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect GlobalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The plain push buttons of a window: its OK, キャンセル, 終了, ... (not the toggles).
std::vector<QPushButton*> ButtonsOf(QWidget* window) {
    std::vector<QPushButton*> out;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isCheckable() && b->isVisibleTo(window)) out.push_back(b);
    }
    return out;
}

TEST(CentredInside, AtItsSizeWhereItFitsElseAsLargeAsFits) {
    const QRect notebook(0, 0, 910, 512);  // 1366 x 768 at 150 %
    struct Case {
        const char* what;
        QSize frame;
        QRect area;
        QRect expected;
    };
    const Case cases[] = {
        {"fits: its size, centred", QSize(800, 600), QRect(0, 0, 1280, 1024),
         QRect(240, 212, 800, 600)},
        {"too high: as high as the area", QSize(800, 600), notebook, QRect(55, 0, 800, 512)},
        {"too wide and high", QSize(1200, 900), notebook, notebook},
        {"an area below a task bar, right of a panel", QSize(400, 300), QRect(64, 30, 800, 570),
         QRect(264, 165, 400, 300)},
        {"a second screen on the right", QSize(800, 600), QRect(1280, 0, 683, 512),
         QRect(1280, 0, 683, 512)},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::CentredInside(c.frame, c.area), c.expected) << c.what;
}

class ScreenFitTest : public PagesTest {
  protected:
    // The window inside the area; its plain buttons whole and in view inside it.
    void expect_inside(QWidget* w, const char* name) {
        const QRect area = w->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(w->frameGeometry()))
            << name << " at " << Describe(w->frameGeometry()).toStdString() << ", screen "
            << Describe(area).toStdString();
        for (QPushButton* b : ButtonsOf(w)) {
            EXPECT_TRUE(b->isVisible()) << name << ": " << b->text().toStdString();
            EXPECT_TRUE(area.contains(GlobalRect(b))) << name << ": " << b->text().toStdString();
            // Not scrolled out of the window: the button shows in it.
            EXPECT_TRUE(GlobalRect(w).contains(GlobalRect(b)))
                << name << ": " << b->text().toStdString();
        }
    }

    // A dialog shown: at its designed size where that fits, else scrolling to each control. A
    // dialog sized by its layout (designed empty) shows the size its layout asks or scrolls.
    void check_dialog(QDialog* dialog, const char* name, QSize designed) {
        dialog->show();
        QApplication::processEvents();
        expect_inside(dialog, name);
        const QRect area = dialog->screen()->availableGeometry();
        QWidget* content = ui::ScrolledContent(dialog);
        if (designed.isEmpty() && !content) {
            EXPECT_EQ(dialog->size(), dialog->sizeHint()) << name;
            return;
        }
        if (!designed.isEmpty() && area.width() >= designed.width() &&
            area.height() >= designed.height()) {
            EXPECT_EQ(content, nullptr) << name << " fits: no scrolling";
            EXPECT_EQ(dialog->size(), designed) << name;
            return;
        }
        ASSERT_NE(content, nullptr) << name << " is larger than the screen";
        auto* scroll = qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible() ||
                    scroll->horizontalScrollBar()->isVisible())
            << name;
        // Tab walks the scrolled controls in reading order, each brought into view as it takes
        // the focus, and then the buttons.
        const std::vector<QWidget*> order = ui::ReadingOrder(dialog);
        ASSERT_FALSE(order.empty()) << name;
        order.front()->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> stops;
        int reached = 0;
        bool at_buttons = false;
        for (QWidget* at = QApplication::focusWidget();
             at && dialog->isAncestorOf(at) && stops.size() < 200;
             at = QApplication::focusWidget()) {
            if (!stops.empty() && at == stops.front()) break;
            stops.push_back(at);
            QApplication::processEvents();
            if (content->isAncestorOf(at)) {
                EXPECT_FALSE(at_buttons)
                    << name << ": " << at->objectName().toStdString() << " after the buttons";
                const QRect in_view(at->mapTo(scroll->viewport(), QPoint(0, 0)), at->size());
                EXPECT_TRUE(scroll->viewport()->rect().contains(in_view))
                    << name << ": " << at->objectName().toStdString() << " not brought into view";
                ++reached;
            } else {
                at_buttons = true;
            }
            QTest::keyClick(at, Qt::Key_Tab);
        }
        ui::testing::ExpectReadingOrder(dialog, stops, name);
        EXPECT_TRUE(at_buttons) << name << ": Tab reaches the buttons";
        scroll->verticalScrollBar()->setValue(0);
        scroll->horizontalScrollBar()->setValue(0);
    }

    bool shots() const { return !qEnvironmentVariableIsEmpty("KOSTRA_TEST_SHOT"); }
    void shot(QWidget* w, const char* name) {
        if (shots()) ui::testing::SaveScreenshot(w, QStringLiteral("screen_fit_%1").arg(name));
    }
};

// Run by EveryWindowInsideTheScreen in a process of its own: the screen and scale its platform
// gives.
TEST_F(ScreenFitTest, DISABLED_ChildEveryWindowInsideTheScreen) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    QWidget* w = window.get();
    const QRect area = w->screen()->availableGeometry();
    // The main window: 800 x 600 where it fits, else as large as fits, centred.
    const QSize expected = QSize(800, 600).boundedTo(area.size());
    EXPECT_EQ(w->frameGeometry().size(), expected);
    EXPECT_EQ(ui::CentredInside(expected, area), w->frameGeometry());
    files.expect(kqd);
    window->openProject();
    window->pageButton(1)->click();
    QApplication::processEvents();
    expect_inside(w, "main window");
    // The section fitted to the picture of that size: the blocks' extents lie inside it.
    const geometry::SectionViewState& view = window->viewState();
    EXPECT_GE(geometry::ToScreenX(view, view.BlockExtents.DataLeftX), 0);
    EXPECT_GE(geometry::ToScreenY(view, view.BlockExtents.DataTopY), 0);
    EXPECT_LE(geometry::ToScreenY(view, view.BlockExtents.DataBottomY), view.PicHeight);
    shot(w, "main_window");

    std::vector<geometry::PointXY> points;
    const std::map<std::string, QSize> designed = {
        {"layer", ui::pixels(QSize(5100, 4995))},
        {"rectangle", ui::pixels(QSize(3915, 5775))},
        {"polygon", QSize(622, 428)},
    };
    for (auto& [name, dialog] : openDialogs(points)) {
        const auto it = designed.find(name);
        // The options dialog is as large as its layout asks.
        check_dialog(dialog.get(), name, it != designed.end() ? it->second : QSize());
        if (std::string(name) == "options" || std::string(name) == "polygon")
            shot(dialog.get(), name);
        dialog->hide();
    }
    {
        shell::AboutWindow about(QStringLiteral("Ver 1.00"), w);
        check_dialog(&about, "about", ui::roundedPixels(QSize(4875, 2880)));
    }
    {
        // The result windows over the files a run leaves, placed as their commands place them.
        results::testing::StudyFixture study;
        study.write();
        results::JudgementSummaryWindow summary(study.design, study.dir, messages, w);
        results::CentreOnScreen(&summary);
        check_dialog(&summary, "judgement summary", ui::pixels(QSize(7455, 3735)));
        results::BearingFactorWindow bearing(study.design, study.dir, messages, w);
        results::CentreOnScreen(&bearing);
        check_dialog(&bearing, "bearing factor", ui::pixels(QSize(7935, 6495)));
        results::testing::ChartFixture chart;
        chart.write();
        results::ChartMethodWindow chart_window(chart.design, chart.dir, messages, w);
        results::CentreOnScreen(&chart_window);
        check_dialog(&chart_window, "chart method", ui::pixels(QSize(7980, 4620)));
    }
    {
        shell::SplashWindow splash(QStringLiteral("Ver 1.00"));
        splash.show();
        expect_inside(&splash, "splash");
    }
    {
        ui::HelpWindowPresenter topics(QStringLiteral(KOSTRA_SOURCE_DIR "/data"), messages);
        topics.showHelpTopics(w);
        ASSERT_NE(topics.window(), nullptr);
        expect_inside(topics.window(), "help window");
        // 640 x 480 inside its frame where that fits.
        const QSize frame = topics.window()->frameGeometry().size() - topics.window()->size();
        EXPECT_EQ(topics.window()->size(), QSize(640, 480).boundedTo(area.size() - frame));
    }
    {
        // Qt's own file dialog, as the presenter opens it over the main window.
        QFileDialog files_dialog(w, QString(), QDir::homePath());
        files_dialog.setOption(QFileDialog::DontUseNativeDialog);
        files_dialog.show();
        QApplication::processEvents();
        expect_inside(&files_dialog, "file dialog");
    }
    {
        auto box = ui::make_message_box(ui::MessageBox{
            QStringLiteral("保存確認"),
            QStringLiteral("現在開いているデータが保存されていません。保存しますか？"),
            ui::MessageIcon::Information, ui::MessageButtons::YesNoCancel, 1, w});
        box->show();
        QApplication::processEvents();
        expect_inside(box.get(), "message box");
    }
    EXPECT_TRUE(messages.boxes().empty());
}

// The section view's type as the screen draws it, at the scale of the view.
class ScreenTypeCanvas : public geometry::RecordingCanvas {
  public:
    explicit ScreenTypeCanvas(const QWidget* view) : view_(view) {}
    std::int32_t DoTextWidth(std::string_view text) const override {
        const QFontMetricsF m(view_->font(), const_cast<QWidget*>(view_));
        return static_cast<std::int32_t>(
            std::ceil(m.horizontalAdvance(
                          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) *
                      15));
    }

  private:
    const QWidget* view_;
};

// Whether the segment from a to b meets the rectangle [left, right] x [top, bottom].
bool SegmentMeets(QPointF a, QPointF b, double left, double top, double right, double bottom) {
    for (int k = 0; k <= 200; ++k) {
        const QPointF p = a + (b - a) * (k / 200.0);
        if (p.x() > left && p.x() < right && p.y() > top && p.y() < bottom) return true;
    }
    return false;
}

// Each level label of the section view as drawn: every text near the line of its level (within
// a line, its leader ending on that line), no two texts sharing a line, all whole in the
// picture; no leader through a text but its own underline at its foot, and no text over the
// acting points of page 6 (their boxes and numbers).
void ExpectLabelsAtTheirLevels(MainWindow& window, const QWidget* view) {
    const geometry::SectionViewState& v = window.viewState();
    const design::DesignData& d = window.design();
    ScreenTypeCanvas c(view);
    geometry::DrawLevelLabels(c, d, v);
    struct Placed {
        std::string text;
        int x, top, right, leader_end;
    };
    std::vector<Placed> placed;
    std::vector<geometry::DrawItem> leaders;
    for (const geometry::DrawItem& item : c.items) {
        if (item.kind == geometry::DrawItem::Kind::Text) {
            placed.push_back({item.text, item.x1, item.y1, item.x1 + c.TextWidth(item.text), 0});
        } else if (item.kind == geometry::DrawItem::Kind::Line && !placed.empty()) {
            placed.back().leader_end = item.y2;
            leaders.push_back(item);
        }
    }
    ScreenTypeCanvas markers(view);
    geometry::DrawActionPoints(markers, d, v);
    std::vector<QRect> marks;
    for (const geometry::DrawItem& item : markers.items) {
        if (item.kind == geometry::DrawItem::Kind::Box)
            marks.push_back(QRect(QPoint(item.x1, item.y1), QPoint(item.x2, item.y2)));
        if (item.kind == geometry::DrawItem::Kind::Text) {
            // The digits, not the blank before them.
            const int blank = markers.TextWidth(" ");
            marks.push_back(QRect(item.x1 + blank, item.y1, markers.TextWidth(item.text) - blank,
                                  geometry::kLevelLabelFoot));
        }
    }
    static const std::pair<const char*, int> kTides[] = {
        {"H.W.L.", 0}, {"L.W.L.", 1}, {"H.H.W.L.", 2}, {"任意", 3}};
    int studied = 0;
    for (int t = 0; t < 4; ++t) studied += d.TideSkip[t] == 0;
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(studied + 2));
    for (const Placed& p : placed) {
        double level = 0;
        if (p.text.starts_with("天端高")) level = v.BlockExtents.DataTopY;
        if (p.text.starts_with("下限高")) level = v.BlockExtents.DataBottomY;
        for (const auto& [name, t] : kTides)
            if (p.text.starts_with(name)) level = d.TideLevelValue[t];
        const int line = geometry::ToScreenY(v, level);
        EXPECT_EQ(p.leader_end, line) << p.text;
        EXPECT_LE(std::abs(p.top + geometry::kLevelLabelFoot - line), geometry::kLevelLabelLine)
            << p.text << " at " << p.top << ", its level at " << line;
        EXPECT_GE(line, 0) << p.text << ": the level's line in view";
        EXPECT_LE(line, v.PicHeight) << p.text << ": the level's line in view";
        EXPECT_GE(p.top, 0) << p.text << " cut at the top";
        EXPECT_LE(p.top + geometry::kLevelLabelLine, v.PicHeight) << p.text << " cut at the foot";
        EXPECT_GE(p.x, 0) << p.text << " cut at the left";
        for (const Placed& q : placed) {
            if (&q == &p) continue;
            const bool apart = p.right <= q.x || q.right <= p.x ||
                               p.top + geometry::kLevelLabelLine <= q.top ||
                               q.top + geometry::kLevelLabelLine <= p.top;
            EXPECT_TRUE(apart) << p.text << " (" << p.top << ") meets " << q.text << " (" << q.top
                               << ")";
        }
        // Above the foot, where the underline runs, no line crosses the text.
        for (const geometry::DrawItem& l : leaders) {
            EXPECT_FALSE(SegmentMeets(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2), p.x, p.top, p.right,
                                      p.top + geometry::kLevelLabelFoot - 1))
                << p.text << " crossed by the line " << l.x1 << "," << l.y1 << " to " << l.x2 << ","
                << l.y2 << " (text " << p.x << " to " << p.right << ")";
        }
        const QRect text(QPoint(p.x, p.top), QPoint(p.right, p.top + geometry::kLevelLabelFoot));
        for (const QRect& m : marks) {
            EXPECT_FALSE(text.intersects(m))
                << p.text << " over an acting point's mark at " << m.x() << "," << m.y();
        }
    }
}

// Run by LevelLabelsAtEveryScale in a process of its own: the three examples, then the block
// example with its superstructure (caisson and crown) deleted, the tide levels above the crest
// that is left.
TEST_F(ScreenFitTest, DISABLED_LevelLabelsChild) {
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    for (const char* name : {"tangent_circle", "wall_type", "block_type"}) {
        SCOPED_TRACE(name);
        const QString kqd = copy_example(QString::fromLatin1(name), QString::fromLatin1(name));
        start_window();
        files.expect(kqd);
        window->openProject();
        show_page(kSuperstructurePage);
        QApplication::processEvents();
        ExpectLabelsAtTheirLevels(*window, section());
        ui::testing::SaveScreenshot(window.get(),
                                    QStringLiteral("level_labels_%1_%2").arg(name, scale));
        show_page(kEarthPressurePage);  // the acting points drawn beside the labels
        QApplication::processEvents();
        ui::testing::SaveScreenshot(
            window.get(), QStringLiteral("level_labels_acting_points_%1_%2").arg(name, scale));
        show_page(kSuperstructurePage);
        if (std::string_view(name) != "block_type") {
            window->close();
            window.reset();
        }
    }
    auto* remove = window->findChild<QAbstractButton*>(QStringLiteral("opt_gm3_4"));
    ASSERT_NE(remove, nullptr);
    click(remove);
    design::DesignData& d = window->design();
    for (const int order : {0, 1}) {  // A, B
        int slot = -1;
        for (int i = 0; i < design::kDesignBlockSlots; ++i)
            if (is_used_block(d.Blocks[i].BlockType) && d.BlockOrder[i] == order) slot = i;
        ASSERT_GE(slot, 0) << order;
        const design::BlockRecord& b = d.Blocks[slot];
        const design::SectionHead& head = is_cellular_body(b.BlockType)
                                              ? static_cast<const design::SectionHead&>(b.Body)
                                              : b.Outline;
        const double x = head.LabelX, y = head.LabelY;
        click(x, y);  // chosen
        click(x, y);  // deleted
        QApplication::processEvents();
        ASSERT_EQ(d.Blocks[slot].BlockType, -1) << order;
    }
    ASSERT_EQ(d.TideSkip[0], 0);
    ASSERT_LT(window->viewState().BlockExtents.DataTopY, d.TideLevelValue[0]);
    ExpectLabelsAtTheirLevels(*window, section());
    ui::testing::SaveScreenshot(
        window.get(), QStringLiteral("level_labels_superstructure_deleted_%1").arg(scale));
}

// Runs the disabled tests that filter names in a process of their own, on the offscreen screen
// the JSON describes (written to config) at the scale given, with each flag set to 1; its one
// test passes.
void RunChild(const QString& config, const QString& screens, const char* scale,
              const QString& filter, const std::vector<QString>& flags) {
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(screens.toUtf8());
    f.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    for (const QString& flag : flags) env.insert(flag, QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), filter});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString out = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// Two screens at three scales, each in a process of its own (the scale is read at start).
TEST(ScreenFit, EveryWindowInsideTheScreen) {
    QTemporaryDir folder;
    struct Case {
        const char* scale;
        int width, height;
        bool shots;
    };
    const Case cases[] = {
        {"1", 1366, 768, false},  {"1.25", 1366, 768, false},  {"1.5", 1366, 768, true},
        {"1", 1280, 1024, false}, {"1.25", 1280, 1024, false}, {"1.5", 1280, 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        const QString config =
            folder.filePath(QStringLiteral("screen_%1x%2.json").arg(c.width).arg(c.height));
        std::vector<QString> flags;
        if (c.shots) flags.push_back(QStringLiteral("KOSTRA_TEST_SHOT"));
        RunChild(
            config,
            QStringLiteral("{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                           "\"dpr\": 1}]}")
                .arg(c.width)
                .arg(c.height),
            c.scale, QStringLiteral("--gtest_filter=ScreenFitTest.DISABLED_Child*"), flags);
    }
}

// Run by MainWindowFrameInsideTheScreen in a process of its own. The window, title bar
// included, lies inside the area: its frame where the platform tells it, else room above it for
// the title bar a window manager will put there (as large as fits at scales where 800 x 600 does
// not, it would otherwise fill the area and have its title bar put off the screen).
TEST_F(ScreenFitTest, DISABLED_FramedChildMainWindowInsideTheScreen) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start_window();
    QWidget* w = window.get();
    files.expect(kqd);
    window->openProject();
    window->pageButton(1)->click();
    QApplication::processEvents();
    const QRect area = w->screen()->availableGeometry();
    const QRect inner = w->geometry();
    const bool told = w->frameGeometry() != inner;
    EXPECT_EQ(told, qEnvironmentVariableIsEmpty("KOSTRA_TEST_NO_FRAME"));
    EXPECT_TRUE(area.contains(w->frameGeometry())) << Describe(w->frameGeometry()).toStdString();
    if (!told) {
        const int title = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
        EXPECT_GE(inner.top() - area.top(), title) << Describe(inner).toStdString();
        EXPECT_TRUE(area.contains(inner.adjusted(-1, -title, 1, 1)))
            << Describe(inner).toStdString() << " in " << Describe(area).toStdString();
    }
    expect_inside(w, "main window");
    shot(w, told ? "main_window_framed" : "main_window_frame_untold");
    // The whole screen: the room left above the window.
    if (shots() && !told) {
        w->screen()->grabWindow(0).save(QStringLiteral(
            KOSTRA_SCREENSHOT_DIR "/screen_fit_main_window_frame_untold_screen.png"));
    }
}

// At 150 and 200 % on a notebook's screen, with the frame the platform tells and with none told.
TEST(ScreenFit, MainWindowFrameInsideTheScreen) {
    QTemporaryDir folder;
    struct Case {
        const char* scale;
        bool frame_told;
        bool shots;
    };
    const Case cases[] = {
        {"1.5", true, false}, {"1.5", false, false}, {"2", true, true}, {"2", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + (c.frame_told ? " frame told" : " no frame told"));
        const QString config = folder.filePath(QStringLiteral("screen_%1.json").arg(c.frame_told));
        std::vector<QString> flags;
        if (!c.frame_told) flags.push_back(QStringLiteral("KOSTRA_TEST_NO_FRAME"));
        if (c.shots) flags.push_back(QStringLiteral("KOSTRA_TEST_SHOT"));
        RunChild(config,
                 QStringLiteral("{\"windowFrameMargins\": %1, \"screens\": [{\"name\": \"s\", "
                                "\"x\": 0, \"y\": 0, \"width\": 1366, \"height\": 768, "
                                "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                     .arg(c.frame_told ? QStringLiteral("true") : QStringLiteral("false")),
                 c.scale, QStringLiteral("--gtest_filter=ScreenFitTest.DISABLED_FramedChild*"),
                 flags);
    }
}

// Run by RefusalsAndLabelsAtTwoHundredPercent in a process of its own (1366 x 768 at 200 %).
// 実行 refuses every check point out of range by one line a box, as the superstructure page
// shows it; the refusal box, and one of a list longer than the screen, lie inside the screen with
// OK in view, the whole list scrolled under the details button. No level label of the section
// view is struck through by another level's leader.
TEST_F(ScreenFitTest, DISABLED_AtTwoHundredPercentRefusalsAndLabels) {
    const QString kqd = copy_example(QStringLiteral("tangent_circle"));
    start_window();
    files.expect(kqd);
    window->openProject();
    show_page(kSuperstructurePage);
    QApplication::processEvents();
    const QRect area = window->screen()->availableGeometry();

    geometry::RecordingCanvas labels;
    geometry::DrawLevelLabels(labels, window->design(), window->viewState());
    int texts = 0;
    for (const geometry::DrawItem& t : labels.items) {
        if (t.kind != geometry::DrawItem::Kind::Text) continue;
        ++texts;
        for (const geometry::DrawItem& l : labels.items) {
            if (l.kind != geometry::DrawItem::Kind::Line) continue;
            EXPECT_FALSE(l.y1 > t.y1 && l.y1 < t.y1 + geometry::kLevelLabelFoot)
                << t.text << " struck at " << l.y1;
        }
    }
    EXPECT_EQ(texts, 6) << "four tide levels, crest and bottom";
    ui::testing::SaveScreenshot(window.get(), QStringLiteral("level_labels_200_percent"));

    const char* const typed[4] = {"200000", "-200000", "100000.5", "300000"};
    QStringList names, shown;
    for (int i = 0; i < 4; ++i) {
        auto* box = window->findChild<ui::NumberBox*>(QStringLiteral("txt_gm3_%1").arg(i));
        ASSERT_NE(box, nullptr);
        type(box, QString::fromLatin1(typed[i]));
        names << box->fieldName();
        shown << box->text();
    }
    // A check point lies within a section's reach of the origin.
    const QString range = QStringLiteral(" (-100000 以上 100000 以下 (m))");
    auto run_refused = [&]() -> ui::MessageBox {
        messages.clear();
        messages.expect(MessageAnswer::No);  // not saved
        messages.expect(MessageAnswer::Ok);
        window->action(QStringLiteral("cal"))->trigger();
        EXPECT_EQ(messages.boxes().size(), 2u);
        return messages.boxes().empty() ? ui::MessageBox{} : messages.boxes().back();
    };
    // The box, shown as the program shows it: inside the screen, OK whole in it.
    auto expect_shown_inside = [&](const ui::MessageBox& refusal, const char* name) {
        auto box = ui::make_message_box(refusal);
        box->show();
        QApplication::processEvents();
        expect_inside(box.get(), name);
        ui::testing::SaveScreenshot(box.get(), QString::fromLatin1(name));
        return box;
    };
    const ui::MessageBox four = run_refused();
    QStringList lines = four.text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5) << four.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("次の入力値では計算できません。"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[1 + i], names[i] + QLatin1Char(' ') + shown[i] + range);
    }
    expect_shown_inside(four, "run_refused_check_points_200_percent");

    // Every vertex of the mound far out besides: a list taller than the screen.
    auto& mound = window->design().Blocks[2].Outline;
    ASSERT_EQ(mound.Name, "捨石マウンド");
    for (int k = 0; k < mound.PointCount; ++k) mound.OutlineY[k] = -2e5;
    mound.OriginX = 2e5;
    const ui::MessageBox many = run_refused();
    EXPECT_GT(many.text.count(QLatin1Char('\n')), 10);
    auto box = expect_shown_inside(many, "run_refused_long_list_200_percent");
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("次の入力値では計算できません。")));
    EXPECT_TRUE(box->text().contains(QStringLiteral("ほか"))) << box->text().toStdString();
    EXPECT_EQ(box->detailedText(), many.text);
    // The whole list under the details button, still inside the screen.
    QAbstractButton* details = nullptr;
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == QMessageBox::ActionRole) details = b;
    }
    ASSERT_NE(details, nullptr);
    details->click();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(box->frameGeometry()))
        << Describe(box->frameGeometry()).toStdString();
    ui::testing::SaveScreenshot(box.get(), QStringLiteral("run_refused_long_list_details"));
}

// Run by DoubleClickAndScratchDesignAtTwoHundredPercent (1366 x 768 at 200 %). The polygon
// dialog scrolls there: a double click on a vertex cell opens its editor in that cell, and the
// value typed lands in it. A design typed from scratch without acting points is refused by
// 実行 saying where to register them, in a box inside the screen.
TEST_F(ScreenFitTest, DISABLED_DoubleClickAndScratchDesignChildAtTwoHundredPercent) {
    start_window();
    std::vector<geometry::PointXY> points;
    auto polygon = std::make_unique<dialogs::PolygonDialog>(
        window->design(), points, dialogs::BlockDialogInput{}, messages, window.get());
    ui::testing::ShowActive(polygon.get());
    expect_inside(polygon.get(), "polygon dialog");
    ASSERT_NE(ui::ScrolledContent(polygon.get()), nullptr) << "the dialog scrolls at 200 %";
    auto* grid = polygon->findChild<dialogs::VertexGrid*>();
    ASSERT_NE(grid, nullptr);
    // The grid runs out of the scrolled view: a focus that brought it whole into view would
    // scroll the dialog under the pointer.
    auto* scroll = qobject_cast<QScrollArea*>(
        ui::ScrolledContent(polygon.get())->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->viewport()->rect().contains(
        QRect(grid->mapTo(scroll->viewport(), QPoint(0, 0)), grid->size())));
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        const QPoint cell = grid->visualItemRect(grid->item(row, 1)).center();
        ASSERT_TRUE(grid->viewport()->rect().contains(cell));
        // Press, release, double click and release at one place on the screen, as a mouse
        // sends them: the first press gives the grid the focus.
        const int scrolled = scroll->verticalScrollBar()->value();
        const QPoint at = grid->viewport()->mapToGlobal(cell);
        auto here = [&] { return grid->viewport()->mapFromGlobal(at); };
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, here());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, here());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, here());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, here());
        QApplication::processEvents();
        EXPECT_EQ(scroll->verticalScrollBar()->value(), scrolled) << "the dialog stays";
        // The cell's editor: a line edit in the grid, with the focus.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "no focus")
            << " row " << grid->currentRow();
        EXPECT_EQ(editor->parentWidget(), grid->viewport());
        EXPECT_TRUE(grid->visualItemRect(grid->item(row, 1)).intersects(editor->geometry()));
        EXPECT_EQ(grid->currentRow(), row);
        EXPECT_EQ(grid->currentColumn(), 1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1.5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid->item(row, 1)->text(), QStringLiteral("1.500"));
        for (int other = row + 1; other < 6; ++other) {
            EXPECT_EQ(grid->item(other, 1)->text(), QString()) << other;
        }
    }
    shot(polygon.get(), "polygon_dialog_double_click_200_percent");
    messages.expect(MessageAnswer::No);  // the vertices typed are dropped
    polygon->reject();
    polygon.reset();

    // Only the bearing layer filled in a design from scratch, and one block drawn.
    auto& d = window->design();
    d.Blocks[0].BlockType = kBlockRectangle;
    d.Blocks[0].Outline.OutlineX[0] = 10;
    d.Blocks[0].Outline.OutlineY[0] = 5;
    d.Blocks[0].Outline.SaturatedUnitWeight = d.Blocks[0].Outline.WetUnitWeight =
        d.Blocks[0].Outline.SubmergedUnitWeight = 20;
    d.TideSkip[0] = 0;
    d.CaseSkip[0][0] = 0;  // H.W.L. 波圧時 波の山 studied
    window->FillAllPages();
    messages.clear();
    messages.expect(MessageAnswer::No);  // not saved
    messages.expect(MessageAnswer::Ok);
    window->action(QStringLiteral("cal"))->trigger();
    ASSERT_EQ(messages.boxes().size(), 2u);
    const QString text = messages.boxes().back().text;
    for (const char* line : {"土圧作用 土圧作用点: 港外 の作用点が登録されていません (2 点以上 "
                             "15 点以下。土圧作用点 のタブで、図をクリックして登録します)",
                             "土圧作用 土圧作用点: 港内 の作用点が登録されていません (2 点以上 "
                             "15 点以下。土圧作用点 のタブで、図をクリックして登録します)"}) {
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(QString::fromUtf8(line)))
            << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("背面土層の数"))) << text.toStdString();
    auto box = ui::make_message_box(messages.boxes().back());
    box->show();
    QApplication::processEvents();
    expect_inside(box.get(), "scratch design refused");
    shot(box.get(), "run_refused_scratch_design_200_percent");
}

TEST(ScreenFit, DoubleClickAndScratchDesignAtTwoHundredPercent) {
    QTemporaryDir folder;
    RunChild(
        folder.filePath(QStringLiteral("screen.json")),
        QStringLiteral("{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": 1366, "
                       "\"height\": 768, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                       "\"dpr\": 1}]}"),
        "2",
        QStringLiteral("--gtest_filter=ScreenFitTest.DISABLED_DoubleClickAndScratchDesignChild*"),
        {QStringLiteral("KOSTRA_TEST_SHOT")});
}

// The level labels on a notebook's screen at 100, 150 and 200 %.
TEST(ScreenFit, LevelLabelsAtEveryScale) {
    QTemporaryDir folder;
    for (const char* scale : {"1", "1.5", "2"}) {
        SCOPED_TRACE(scale);
        RunChild(folder.filePath(QStringLiteral("screen.json")),
                 QStringLiteral("{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, "
                                "\"width\": 1366, \"height\": 768, \"logicalDpi\": 96, "
                                "\"logicalBaseDpi\": 96, \"dpr\": 1}]}"),
                 scale, QStringLiteral("--gtest_filter=ScreenFitTest.DISABLED_LevelLabelsChild"),
                 {});
    }
}

TEST(ScreenFit, RefusalsAndLabelsAtTwoHundredPercent) {
    QTemporaryDir folder;
    RunChild(folder.filePath(QStringLiteral("screen.json")),
             QStringLiteral("{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": 1366, "
                            "\"height\": 768, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                            "\"dpr\": 1}]}"),
             "2", QStringLiteral("--gtest_filter=ScreenFitTest.DISABLED_AtTwoHundredPercent*"), {});
}

}  // namespace
}  // namespace kostra::pages::testing
