// The viewer window on the screen: it opens inside the screen at any scale and comes back where
// it was left; the list beside the page, the keys, the zoom kept; what PDF に保存 says; the
// form definitions it cannot read.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>

#include "examples/tests/chain_support.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"
#include "viewer/page_render.h"
#include "viewer/tests/viewer_fixture.h"
#include "viewer/viewer_window.h"
#include "workcommon/testing/test_support.h"

namespace kostra::viewer {
namespace {

QString qpath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// The window's settings of this test program in a folder of its own (a child process: the one
// its parent names), so that no test sees where another one left its window.
const bool settings_isolated = [] {
    static QTemporaryDir own;
    const QString dir = qEnvironmentVariable("KOSTRA_TEST_SETTINGS", own.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir);
    return true;
}();

TEST(WindowGeometry, NinetyPercentCentredOrTheRememberedPlaceBroughtOnScreen) {
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        const char* what;
        QRect remembered;
        QRect expected;
    };
    const Case cases[] = {
        {"none: 90 %, centred", QRect(), QRect(64, 51, 1152, 921)},
        {"inside: kept", QRect(100, 80, 900, 700), QRect(100, 80, 900, 700)},
        {"off to the right and below", QRect(1700, 900, 800, 600), QRect(480, 424, 800, 600)},
        {"larger than the screen", QRect(-50, -20, 1920, 1200), QRect(0, 0, 1280, 1024)},
        {"left of the screen", QRect(-900, 10, 800, 600), QRect(0, 10, 800, 600)},
        {"too small to be a window", QRect(10, 10, 20, 20), QRect(64, 51, 1152, 921)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window_geometry(c.remembered, screen), c.expected) << c.what;
    }
    // With the frame a window manager puts round it (a title bar of 30): the frame inside the
    // screen, 90 % of it without a place remembered.
    const QRect notebook(0, 0, 683, 384);  // 1366 x 768 at 200 %
    const QMargins frame(4, 30, 4, 4);
    EXPECT_EQ(window_geometry(QRect(), notebook, frame), QRect(39, 49, 606, 311));
    EXPECT_EQ(window_geometry(QRect(0, 0, 683, 384), notebook, frame), QRect(4, 30, 675, 350));
    EXPECT_EQ(window_geometry(QRect(300, 200, 500, 300), notebook, frame),
              QRect(179, 80, 500, 300));
    // A second screen to the right: its own area.
    EXPECT_EQ(window_geometry(QRect(1300, 0, 2000, 900), QRect(1280, 0, 1024, 768)),
              QRect(1280, 0, 1024, 768));
    // Left at 200 % (90 % of its area then), opened at 100 %: the place of that session is
    // another size now, and the window opens as without one; on the same area it is kept, and
    // a place remembered without its area (older settings) is brought inside as before.
    const QRect at_100(0, 0, 1366, 768);
    EXPECT_EQ(remembered_on(QRect(39, 49, 606, 311), notebook, at_100), QRect());
    EXPECT_EQ(remembered_on(QRect(39, 49, 606, 311), notebook, notebook), QRect(39, 49, 606, 311));
    EXPECT_EQ(remembered_on(QRect(39, 49, 606, 311), QRect(), at_100), QRect(39, 49, 606, 311));
}

// Run as a child process by EveryButtonInsideTheScreen: the screen and scale its platform gives,
// the settings its parent wrote. The window must lie in the screen's available area with every
// button whole inside it; closed, it leaves its place in the settings.
TEST(ViewerWindowScreen, DISABLED_ChildWindowInsideTheScreen) {
    kostra::testing::TempFolder folder;
    const bool chain = !qEnvironmentVariableIsEmpty("KOSTRA_TEST_CHAIN");
    if (chain) {
        example_chain::prepare_work_folder(folder.path(), "block_type");
        example_chain::run_chain(folder.path());
    } else {
        testing::write_fixture_folder(folder.path());
    }
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << " screen " << area.width() << "x" << area.height();
    // No frame told by the platform (a window manager that puts it on later): room above the
    // window for a title bar, none of it off the screen.
    if (!qEnvironmentVariableIsEmpty("KOSTRA_TEST_NO_FRAME")) {
        EXPECT_EQ(frame, w.geometry());
        const int title = w.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w);
        EXPECT_TRUE(area.contains(frame.adjusted(-1, -title, 1, 1)))
            << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height() << ", a title bar of " << title;
    }
    const auto buttons = w.findChildren<QPushButton*>();
    ASSERT_GE(buttons.size(), 11);
    for (const QPushButton* b : buttons) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        EXPECT_TRUE(area.contains(r)) << b->text().toStdString();
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
            << b->text().toStdString() << ": its text whole";
    }
    for (const QRadioButton* b : w.findChildren<QRadioButton*>()) {
        EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())));
    }
    // The print dialog of 印刷..., grown by "オプション >>": inside the screen, 印刷 and
    // キャンセル in view.
    {
        QPrinter printer;
        auto dialog = make_print_dialog(printer, QStringLiteral("x.pdf"), &w);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QPushButton* options = nullptr;
        for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
            if (b->text().startsWith(QStringLiteral("オプション"))) options = b;
        }
        ASSERT_NE(options, nullptr);
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(options, Qt::LeftButton);
            QTest::qWait(20);
            const QRect outer = dialog->frameGeometry();
            EXPECT_TRUE(area.contains(outer))
                << "print dialog " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                << outer.height() << " (inner " << dialog->geometry().y() << ") after click "
                << click + 1;
            for (const char* name : {"印刷", "キャンセル"}) {
                QPushButton* button = nullptr;
                QStringList texts;
                for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
                    texts << b->text();
                    if (b->text().remove(QLatin1Char('&')).startsWith(QString::fromUtf8(name))) {
                        button = b;
                    }
                }
                ASSERT_NE(button, nullptr) << name << " among " << texts.join(' ').toStdString();
                EXPECT_TRUE(button->isVisible()) << name;
                EXPECT_TRUE(area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                    << name << " after click " << click + 1;
            }
            // The options' captions whole ("先頭のページ" beside its number box).
            if (click == 0) {
                for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
                    if (!b->isVisible() || qobject_cast<const QPushButton*>(b)) continue;
                    EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
                }
            }
            const QString dialog_shot = qEnvironmentVariable("KOSTRA_TEST_SHOT");
            if (click == 0 && !dialog_shot.isEmpty()) {
                kostra::ui::testing::SaveScreenshot(dialog.get(),
                                                    dialog_shot + QStringLiteral("_print_dialog"));
                // The whole screen: where the dialog stands over the window.
                w.screen()->grabWindow(0).save(QStringLiteral(KOSTRA_SCREENSHOT_DIR "/") +
                                               dialog_shot +
                                               QStringLiteral("_print_dialog_screen.png"));
            }
        }
    }
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    if (chain) {
        // Every title of the run as its column shows it: the start of its kind and the case
        // whole (the file's name tells the tide level).
        QTreeWidget* list = w.list();
        const int room = list->header()->sectionSize(1) -
                         2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        int with_tide = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QString title = list->topLevelItem(i)->text(1).simplified();
            const QString shown = ListTitle(title, list->fontMetrics(), room);
            for (const char* tide : {"H.H.W.L.", "H.W.L.", "L.W.L.", "任意潮位"}) {
                const QString name = QString::fromUtf8(tide);
                if (!title.contains(QLatin1Char('[') + name)) continue;
                ++with_tide;
                EXPECT_TRUE(title.startsWith(QLatin1Char('[')) || shown.startsWith(title.left(1)))
                    << shown.toStdString();
                const qsizetype comma = title.lastIndexOf(QLatin1Char(','));
                if (comma > title.indexOf(QLatin1Char('['))) {
                    QString load_case = title.mid(comma + 1);
                    if (load_case.endsWith(QLatin1Char(']'))) load_case.chop(1);
                    EXPECT_TRUE(shown.contains(load_case)) << shown.toStdString();
                }
                EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), room)
                    << shown.toStdString();
                break;
            }
        }
        EXPECT_GT(with_tide, 10);
    }
    const QString shot = qEnvironmentVariable("KOSTRA_TEST_SHOT");
    if (!shot.isEmpty()) {
        if (chain) {
            // The third report, its pages at the width of the view.
            w.list()->setCurrentItem(w.list()->topLevelItem(3));
            w.findChild<QPushButton*>(QStringLiteral("fit_width"))->click();
        }
        kostra::ui::testing::SaveScreenshot(&w, shot);
    }
    // Escape closes as 閉じる does; the place is kept.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zorovav"),
                       QStringLiteral("Zorovav"));
    EXPECT_FALSE(settings.value(QStringLiteral("Viewer/Geometry")).toString().isEmpty());
}

// Three scales on two screens, offscreen, each in a child process of its own.
TEST(ViewerWindowScreen, EveryButtonInsideTheScreen) {
    kostra::testing::TempFolder folder;
    struct Case {
        const char* scale;
        int width, height;
        const char* remembered;  // "" none
        const char* shot;
        bool frame_told = true;  // the platform tells the window's frame
        const char* area = "";   // the available area remembered with the place
    };
    const Case cases[] = {
        {"1", 1280, 1024, "", ""},
        {"1.25", 1280, 1024, "", ""},
        {"1.5", 1280, 1024, "", "viewer_window_150_percent_1280x1024"},
        {"1", 1366, 768, "", ""},
        {"1.25", 1366, 768, "", ""},
        {"1.5", 1366, 768, "", "viewer_window_150_percent_1366x768"},
        {"2", 1366, 768, "", "viewer_window_200_percent_1366x768"},
        {"1.5", 1366, 768, "", "", false},
        {"2", 1366, 768, "", "", false},
        {"2", 1366, 768, "-400,2000,1920,1200", "", false},
        // Left on a larger screen, then opened on a smaller one.
        {"1.5", 1280, 1024, "1700,900,1800,1100", ""},
        {"1", 1366, 768, "-400,2000,1920,1200", ""},
        // Left at 200 %, opened at 100 %: 90 % of the screen, centred, not 606 x 311 top left.
        {"1", 1366, 768, "39,49,606,311", "", true, "0,0,683,384"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scale) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height) + " " + c.remembered +
                     (c.frame_told ? "" : " no frame told"));
        const auto dir = folder / ("case" + std::to_string(n++));
        std::filesystem::create_directories(dir / "Zorovav");
        if (*c.remembered) {
            ASSERT_TRUE(write_file(dir / "Zorovav" / "Zorovav.ini",
                                   std::string("[Viewer]\nGeometry=\"") + c.remembered + "\"\n" +
                                       (*c.area ? std::string("Area=\"") + c.area + "\"\n" : "")));
        }
        const auto config = dir / "screen.json";
        ASSERT_TRUE(write_file(
            config, format("{\"windowFrameMargins\": %s, \"screens\": [{\"name\": \"s\", "
                           "\"x\": 0, \"y\": 0, \"width\": %d, \"height\": %d, "
                           "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}",
                           c.frame_told ? "true" : "false", c.width, c.height)));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + qpath(config));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
        env.insert(QStringLiteral("KOSTRA_TEST_SETTINGS"), qpath(dir));
        if (!c.frame_told) env.insert(QStringLiteral("KOSTRA_TEST_NO_FRAME"), QStringLiteral("1"));
        if (*c.shot) {
            env.insert(QStringLiteral("KOSTRA_TEST_SHOT"), QString::fromLatin1(c.shot));
            env.insert(QStringLiteral("KOSTRA_TEST_CHAIN"), QStringLiteral("1"));
        }
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=ViewerWindowScreen.DISABLED_Child*")});
        ASSERT_TRUE(child.waitForFinished(300000));
        const QString out = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        // Where it was closed is where it comes back.
        const std::string ini = read_file(dir / "Zorovav" / "Zorovav.ini").value_or("");
        EXPECT_NE(ini.find("Geometry="), std::string::npos) << ini;
        EXPECT_NE(ini.find("Area="), std::string::npos) << "with its screen's area: " << ini;
        if (*c.area) {
            QSettings left(qpath(dir / "Zorovav" / "Zorovav.ini"), QSettings::IniFormat);
            const QStringList g = left.value(QStringLiteral("Viewer/Geometry"))
                                      .toStringList()
                                      .join(QLatin1Char(','))
                                      .split(QLatin1Char(','));
            ASSERT_EQ(g.size(), 4) << ini;
            EXPECT_GT(g[2].toInt(), c.width * 8 / 10) << ini;
            EXPECT_GT(g[1].toInt(), 20) << "centred, not at the top: " << ini;
        }
    }
}

// Two reports of different widths: a portrait one and one of a landscape page.
void write_two_reports(const std::filesystem::path& dir) {
    for (int r = 0; r < 2; ++r) {
        PrintDataWriter w = testing::document(r == 0 ? "縦の帳票" : "横の図");
        if (r == 0) {
            for (int p = 0; p < 4; ++p) {
                w.page_form("QVX_PAGE.PFM");
                w.fieldf(0, "%d", p + 1);
            }
        } else {
            DrawingWriter d("D_TURN.PZK", 46, 65);
            d.text(325, 6000, 150, 150, 90, 2, to_cp932("《 ブ ロ ッ ク 分 割 図 》"));
            testing::save(dir / "D_TURN.PZK", d.content());
            w.drawing_page("D_TURN.PZK");
        }
        w.end();
        testing::save(dir / (r == 0 ? "DB001POR.PDT" : "DB002LAN.PDT"), w.content());
    }
    // Reports enough to page through the list.
    for (int i = 3; i < 40; ++i) {
        PrintDataWriter w = testing::document("一覧の帳票 " + std::to_string(i) +
                                              " とても長い題名の帳票がここに続きます");
        w.page_form("QVX_PAGE.PFM");
        w.end();
        testing::save(dir / format("DB%03dLST.PDT", i), w.content());
    }
}

// Titles alike but for the tide level or the case, in a list too narrow for them: each cut
// between its kind and its case, so that both read in the list (the file's name tells the tide
// level).
TEST(ViewerWindowList, ACutTitleKeepsTheTideLevelAndTheCase) {
    kostra::testing::TempFolder folder;
    const struct {
        const char* file;
        const char* tide;
        const char* case_name;
    } reports[] = {{"DB000BLK.PDT", "H.W.L.", "波の山"},
                   {"DB010BLK.PDT", "H.W.L.", "波の谷"},
                   {"DB100BLK.PDT", "L.W.L.", "波の山"}};
    for (const auto& r : reports) {
        char tide[16];
        std::snprintf(tide, sizeof tide, "%-8s", r.tide);  // as segwork pads it
        PrintDataWriter w =
            testing::document(std::string("壁体重量  [") + tide + "]波圧時," + r.case_name);
        w.page_form("QVX_PAGE.PFM");
        w.end();
        testing::save(folder / r.file, w.content());
    }
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.resize(700, 400);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeWidget* list = w.list();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    w.splitter()->setSizes(
        {list->header()->sectionSize(0) + list->header()->sectionSize(2) + 150, 600});
    QApplication::processEvents();
    const int room = list->header()->sectionSize(1) -
                     2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    for (int i = 0; i < 3; ++i) {
        const QString title = list->topLevelItem(i)->text(1);
        ASSERT_GT(list->fontMetrics().horizontalAdvance(title), room) << "the title is cut";
        const QString shown = ListTitle(title, list->fontMetrics(), room);
        EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), room);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("壁体")) &&
                    shown.endsWith(QString::fromUtf8(reports[i].case_name)))
            << shown.toStdString();
    }
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window_list_cut_titles"));
}

// Narrower still, as at 200 %: the middle between the tide level and the case goes, then the
// tide level, then the kind is cut on its right, never the case, in each form of title the
// programs write: eight kinds of one case stay apart.
TEST(ViewerWindowList, ANarrowTitleCutsItsMiddleNeverTheTideLevelOrTheCase) {
    const QFontMetrics m(QApplication::font());
    const struct {
        const char* title;
        const char* tide;
        const char* case_name;
    } titles[] = {
        {"壁体重量  [H.W.L.  ]波圧時,波の山", "H.W.L.", "波の山"},
        {"壁体重量  [L.W.L.  ]波圧時,波の山", "L.W.L.", "波の山"},
        {"土圧      [H.H.W.L.]地震時,港内側", "H.H.W.L.", "港内側"},
        {"地盤反力度の検討 [任意潮位]地震時,港外側", "任意潮位", "港外側"},
        {"ブロック式  土圧図[L.W.L. 波圧時,波の谷]", "L.W.L.", "波の谷"},
        {"ブロック重量 [H.W.L.  波圧時,波の山]", "H.W.L.", "波の山"},
        {"滑動 [H.W.L.  波圧時,波の山]", "H.W.L.", "波の山"},
    };
    const QChar dots(0x2026);
    for (const auto& c : titles) {
        const QString title = QString::fromUtf8(c.title);
        const QString simple = title.simplified();
        const QString kind = simple.left(simple.indexOf(QLatin1Char('['))).trimmed();
        const QString tide = QString::fromUtf8(c.tide);
        const QString case_name = QString::fromUtf8(c.case_name);
        const QString end = QStringLiteral("[") + tide + QStringLiteral("]") + dots + case_name;
        const QString least = kind + end;
        const int whole = m.horizontalAdvance(title.simplified());
        const QString first = kind.left(1) + dots + case_name;
        for (int width = whole + 10; width >= m.horizontalAdvance(first); --width) {
            const QString shown = ListTitle(title, m, width);
            ASSERT_LE(m.horizontalAdvance(shown), width) << shown.toStdString();
            ASSERT_TRUE(shown.endsWith(case_name + (shown.endsWith(']') ? "]" : "")))
                << c.title << " at " << width << ": " << shown.toStdString();
            // The kind and the tide level whole while they fit with the case; then the kind
            // whole, then its start.
            if (width >= m.horizontalAdvance(least)) {
                ASSERT_TRUE(shown.startsWith(kind) && shown.contains(QStringLiteral("[") + tide))
                    << c.title << " at " << width << ": " << shown.toStdString();
            } else {
                ASSERT_TRUE(shown.startsWith(kind.left(1)))
                    << c.title << " at " << width << ": " << shown.toStdString();
            }
        }
        EXPECT_EQ(ListTitle(title, m, m.horizontalAdvance(least)), least);
        // Narrower, the tide level goes (the file's name tells it), the kind and the case stay.
        EXPECT_EQ(ListTitle(title, m, m.horizontalAdvance(least) - 1), kind + dots + case_name);
    }
    // Two kinds of one case at the width of the shorter kind's least title: told apart.
    const int narrow = m.horizontalAdvance(QStringLiteral("滑動[H.W.L.]") + dots + "波の山");
    EXPECT_NE(ListTitle(QString::fromUtf8(titles[5].title), m, narrow),
              ListTitle(QString::fromUtf8(titles[6].title), m, narrow));
}

TEST(ViewerWindowList, SplitterColumnsKeysAndTheZoomKept) {
    kostra::testing::TempFolder folder;
    write_two_reports(folder.path());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.resize(1100, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTreeWidget* list = w.list();
    ASSERT_EQ(list->topLevelItemCount(), 39);

    // The splitter between list and page moves.
    QSplitter* splitter = w.splitter();
    ASSERT_EQ(splitter->count(), 2);
    const int before = splitter->sizes()[0];
    splitter->setSizes({before + 120, splitter->sizes()[1] - 120});
    EXPECT_NEAR(splitter->sizes()[0], before + 120, 2);
    EXPECT_EQ(splitter->widget(0), list);
    EXPECT_EQ(splitter->widget(1), w.scroll_area());

    // The columns: file and date resized by their headers, the date whole in view, the title
    // cut before it with its whole text in the tool tip.
    QHeaderView* header = list->header();
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(header->sectionResizeMode(2), QHeaderView::Interactive);
    const QString date = list->topLevelItem(0)->text(2);
    EXPECT_EQ(date, QStringLiteral("26/12/12 16:22"));
    EXPECT_GE(header->sectionSize(2), list->fontMetrics().horizontalAdvance(date));
    EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2),
              list->viewport()->width());
    EXPECT_EQ(header->sectionViewportPosition(1) + header->sectionSize(1),
              header->sectionViewportPosition(2))
        << "the title ends where the date begins";
    QTreeWidgetItem* long_title = list->topLevelItem(5);
    EXPECT_EQ(long_title->toolTip(1), long_title->text(1));
    header->resizeSection(0, header->sectionSize(0) + 40);
    EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2),
              list->viewport()->width());
    kostra::ui::testing::SaveScreenshot(&w, QStringLiteral("viewer_window_list"));

    // The paging keys in the list move the selection; on the page they turn pages.
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 38);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 0);
    QTest::keyClick(list, Qt::Key_PageDown);
    const int paged = list->indexOfTopLevelItem(list->currentItem());
    EXPECT_GT(paged, 5);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 0);
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("1 / 4")) << "the pages did not turn";
    w.scroll_area()->setFocus();
    QTest::keyClick(w.scroll_area(), Qt::Key_PageDown);
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("2 / 4"));
    QTest::keyClick(w.scroll_area(), Qt::Key_End);
    EXPECT_EQ(w.page_label()->text(), QStringLiteral("4 / 4"));
    EXPECT_EQ(list->indexOfTopLevelItem(list->currentItem()), 0) << "the list stays";

    // The zoom: a percentage stays; a fit is made again for the report picked.
    auto pick = [&](int row) { list->setCurrentItem(list->topLevelItem(row)); };
    w.zoom_by(1.25);
    const double scale = w.page_view()->scale();
    pick(1);
    EXPECT_DOUBLE_EQ(w.page_view()->scale(), scale);
    pick(0);
    w.fit_width();
    const double portrait = w.page_view()->scale();
    pick(1);
    EXPECT_EQ(w.zoom(), ViewerWindow::Zoom::FitWidth);
    EXPECT_NEAR(w.page_view()->scale(), portrait * kPageWidth / kPageHeight, portrait * 0.02)
        << "the landscape page as wide as the view";
    w.fit_page();
    pick(0);
    EXPECT_EQ(w.zoom(), ViewerWindow::Zoom::FitPage);
    const QSize room = w.scroll_area()->viewport()->size();
    const double tall = kPageHeight * w.page_view()->scale();
    const double wide = kPageWidth * w.page_view()->scale();
    EXPECT_LE(tall, room.height());
    EXPECT_LE(wide, room.width());
    EXPECT_TRUE(tall > 0.9 * room.height() || wide > 0.9 * room.width())
        << "the portrait page whole";
}

TEST(ViewerWindowPdf, SaysWhatItWroteAndWhyItCouldNot) {
    kostra::testing::TempFolder folder;
    write_two_reports(folder.path());
    ui::ScriptedFileDialogPresenter dialogs;
    ui::ScriptedMessagePresenter messages;
    ViewerWindow w(folder.path(), *list_print_data(folder.path()), dialogs, messages);
    w.show();
    // The forms folder of this test program is missing: said in the status bar.
    const auto* forms = w.status_bar()->findChild<QLabel*>(QStringLiteral("form_errors"));
    ASSERT_NE(forms, nullptr);
    EXPECT_TRUE(forms->text().startsWith(QStringLiteral("帳票定義を読み込めません: ")));
    EXPECT_TRUE(forms->text().contains(QStringLiteral("forms: フォルダがありません")));

    // The whole document (4 + 1 + 37 pages): the status bar names the file and its pages, and
    // so does the box that names the forms without their definition.
    w.print_all_option()->click();
    const auto pdf = folder / "全部.pdf";
    dialogs.expect(qpath(pdf));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    EXPECT_EQ(w.status_bar()->currentMessage().toStdString(),
              QStringLiteral("PDF に保存しました: %1 (42 ページ)").arg(qpath(pdf)).toStdString());
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_TRUE(messages.boxes()[0].text.startsWith(
        QStringLiteral(
            "PDF に保存しました: %1 (42 ページ)\n次の帳票は配置できないところがあります。\n")
            .arg(qpath(pdf))));
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("PDF に保存"));
    messages.clear();
    // A FIFO is refused at once with its reason; a box names the file.
    const auto fifo = folder / "fifo.pdf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    dialogs.expect(qpath(fifo));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text,
              QStringLiteral("PDF を書き込めません。\n%1: 通常のファイルではありません")
                  .arg(qpath(fifo)));
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("PDF に保存")) << "the command, not 印刷";
    EXPECT_TRUE(w.status_bar()->currentMessage().isEmpty());
    // So is a folder under the name.
    messages.clear();
    const auto folder_pdf = folder / "folder.pdf";
    ASSERT_TRUE(std::filesystem::create_directory(folder_pdf));
    dialogs.expect(qpath(folder_pdf));
    messages.expect(ui::MessageAnswer::Ok);
    QTest::mouseClick(w.print_button(), Qt::LeftButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("PDF に保存"));
    EXPECT_TRUE(messages.boxes()[0].text.startsWith(QStringLiteral("PDF を書き込めません。\n")))
        << messages.boxes()[0].text.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(folder_pdf)) << "the folder is left as it was";
}

}  // namespace
}  // namespace kostra::viewer
