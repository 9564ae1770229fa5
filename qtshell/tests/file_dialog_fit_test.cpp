// The open and save dialogs lie inside the screen's available area of a notebook (1366 x 768)
// at 150 and 200 %, their file-type row and buttons in view; their date column shows the whole
// date and time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "qtshell/file_dialog_presenter.h"
#include "qtshell/testing/screenshot.h"

namespace kostra::ui {
namespace {

// A rectangle as "x,y wxh", for failure messages.
QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widget's rectangle in screen coordinates, to compare with the available area.
QRect GlobalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Run in a child process on the screen and at the scale its parent sets.
TEST(FileDialogFit, DISABLED_ChildOpenAndSaveInsideTheScreen) {
    // One file of the first filter's type, so the detail view has a row whose date column can be
    // measured.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("断面.kqd")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Shown before any dialog opens, so the dialog takes this window's screen and the area read
    // below is that screen's.
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    const QRect area = owner.screen()->availableGeometry();
    for (const auto mode : {FileDialogRequest::Mode::Open, FileDialogRequest::Mode::Save}) {
        const bool open = mode == FileDialogRequest::Mode::Open;
        SCOPED_TRACE(open ? "open" : "save");
        FileDialogRequest r;
        r.mode = mode;
        r.title = open ? QStringLiteral("開く") : QStringLiteral("名前を付けて保存");
        r.filter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd|重力式防波堤ﾃﾞｰﾀ ﾌｧｲﾙ (*.wnt)|*.wnt");
        r.start_folder = dir.path();
        r.owner = &owner;
        // choose() blocks in the dialog's own event loop; a zero timer queued before it runs this
        // check once the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return ADD_FAILURE() << "no file dialog";
            QTest::qWait(300);  // placed once more after the show; the listing loads
            // The detail view changes the dialog's layout, so events are processed before its
            // frame is read.
            dialog->setViewMode(QFileDialog::Detail);
            QApplication::processEvents();
            const QRect frame = dialog->frameGeometry();
            EXPECT_TRUE(area.contains(frame))
                << Describe(frame).toStdString() << " in " << Describe(area).toStdString();
            // The file-type row and the buttons whole inside the dialog and the screen.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (!types || !buttons) return ADD_FAILURE() << "no file-type row or buttons";
            // Each widget must be visible, lie whole inside the dialog, in dialog coordinates, and
            // lie whole inside the screen's area.
            for (const QWidget* w :
                 {static_cast<const QWidget*>(types), static_cast<const QWidget*>(buttons)}) {
                EXPECT_TRUE(w->isVisible());
                EXPECT_TRUE(dialog->rect().contains(QRect(w->mapTo(dialog, QPoint()), w->size())))
                    << w->objectName().toStdString();
                EXPECT_TRUE(area.contains(GlobalRect(w))) << w->objectName().toStdString();
            }
            // No button narrower than its size hint, so no button text is cut.
            for (QAbstractButton* b : buttons->buttons()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            }
            // The date column as wide as its contents ("2026/12/13 2:40").
            auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (!tree) return ADD_FAILURE() << "no detail view";
            QHeaderView* header = tree->header();
            // The file system model's fourth column, the modified date.
            const int date = 3;
            const QModelIndex first = tree->model()->index(0, date, tree->rootIndex());
            if (first.isValid()) {
                const QString text = first.data().toString();
                const int needed = tree->fontMetrics().horizontalAdvance(text);
                // Wider than the text alone; the next check adds a focus margin on each side, e.g.
                // text of 100 px with a margin of 2 needs at least 104 px.
                EXPECT_GT(header->sectionSize(date), needed) << text.toStdString();
                // The text and the margins a cell draws around it.
                const int margin =
                    tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree);
                EXPECT_GE(header->sectionSize(date), needed + 2 * margin) << text.toStdString();
            } else {
                ADD_FAILURE() << "no file listed";
            }
            // Set by the parent only for the run at scale 2, so only one pair of shots is written.
            if (qgetenv("KOSTRA_TEST_SHOT") == "1") {
                testing::SaveScreenshot(dialog, open ? QStringLiteral("file_dialog_open_fit")
                                                     : QStringLiteral("file_dialog_save_fit"));
            }
            // Rejected whatever the checks found, so choose() returns nothing and the next mode
            // can run.
            dialog->reject();
        });
        QtFileDialogPresenter p;
        EXPECT_EQ(p.choose(r), std::nullopt);
    }
}

// Starts this same program once per scale, each run doing only the disabled child test on a screen
// and scale set through the environment.
TEST(FileDialogFit, OpenAndSaveInsideANotebookScreenAtEveryScale) {
    QTemporaryDir folder;
    // A one-screen 1366 x 768 layout at 96 dpi for the offscreen platform.
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "{\"screens\": [{\"name\": \"s\", \"x\": 0, \"y\": 0, \"width\": 1366, \"height\": 768, "
        "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    f.close();
    for (const char* scale : {"1", "1.5", "2"}) {
        SCOPED_TRACE(scale);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The config file given after "offscreen:" replaces the platform's default screen.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=") + config);
        // Qt divides the screen by this factor: at 2 the window sees 683 x 384 logical pixels, at
        // 1.5 about 911 x 512.
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
        if (QByteArray(scale) == "2") env.insert(QStringLiteral("KOSTRA_TEST_SHOT"), "1");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // --gtest_also_run_disabled_tests is needed because the filter alone would skip a
        // DISABLED_ test.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=FileDialogFit.DISABLED_Child*")});
        // Waits up to two minutes; the child's output is merged into one channel for the failure
        // message.
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString out = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        // An exit code of 0 alone would also come from a filter that matched no test; the PASSED
        // line shows that the child test ran.
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    }
}

}  // namespace
}  // namespace kostra::ui
