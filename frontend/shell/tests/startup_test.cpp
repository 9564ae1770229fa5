/*
 * Drives the main window's start-up against the fixture's work and program folders and checks what
 * it leaves there: run results removed, installation files copied when they differ, the default
 * design written, the version read, and one instance per folder through zorovav.lock. Each refused
 * or troubled start is checked for exactly one recorded message box, answered ahead with
 * messages.expect. The layout tests convert pixels to twips at 15 per pixel and trace
 * ComputeLayout's rectangles. The last tests call ComputeLayout and MatchesPattern directly.
 */
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "common/testing/ordinary_user.h"
#include "frontend/data/design_files.h"
#include "frontend/shell/about_window.h"
#include "frontend/shell/splash_window.h"
#include "frontend/shell/window_layout.h"
#include "frontend/shell/work_folder.h"
#include "qtshell/testing/screenshot.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {
namespace {

using kostra::ui::testing::SaveScreenshot;

TEST_F(ShellTest, StartUpPreparesAFreshWorkFolder) {
    // Results of an earlier use; what is no result, or not a plain file, stays.
    QDir().mkpath(work + QStringLiteral("/A.PDT"));
    // DeleteRunResults matches names case-insensitively, so x.pdt falls under *.PDT, while
    // CAL_ANS.TXT fails CAL_AN?.DAT on its extension and so stays.
    for (const char* name : {"CAL_ANZ.DAT", "DAT_PR00.DAT", "x.pdt", "CAL_ANS.TXT", "target",
                             "cal_stop.dat", "CAL_PDT.DAT"})
        write_text(work_file(QString::fromLatin1(name)), "x");
    // B.PDT is a symbolic link to the plain file target; removing the link must leave target in
    // place.
    std::filesystem::create_symlink((work + "/target").toStdString(),
                                    (work + "/B.PDT").toStdString());
    // The user's options stay; an older coefficient table is replaced.
    write_text(work_file("VUZ_DAT.CST"), "user options\r\n");
    // Its content differs from the program copy, so same_bytes is false and the copy is made over
    // it.
    write_text(work_file("sj_keisu"), "old\r\n");

    MainWindow& w = start();
    for (const char* gone :
         {"CAL_ANZ.DAT", "DAT_PR00.DAT", "x.pdt", "B.PDT", "cal_stop.dat", "CAL_PDT.DAT"})
        EXPECT_FALSE(QFileInfo(work_file(QString::fromLatin1(gone))).exists()) << gone;
    // isSymLink looks at the link itself, whereas exists would follow it to target, which still
    // exists.
    EXPECT_FALSE(QFileInfo(work_file("B.PDT")).isSymLink());
    // A.PDT survives because it is a folder; DeleteRunResults takes only regular files and links.
    for (const char* kept : {"CAL_ANS.TXT", "A.PDT", "target"})
        EXPECT_TRUE(QFileInfo::exists(work_file(QString::fromLatin1(kept)))) << kept;
    // VUZ_DAT.CST is copied only when the work folder has none, so the user's version stays.
    EXPECT_EQ(bytes_of(work_file("VUZ_DAT.CST")), "user options\r\n");
    EXPECT_EQ(bytes_of(work_file("sj_keisu")), bytes_of(program + "/sj_keisu"));
    EXPECT_EQ(bytes_of(work_file("SYSVER.DAT")), bytes_of(program + "/SYSVER.DAT"));
    // The tables of the eccentric inclined-load study.
    for (const char* table : {"KS_AB.CSV", "FAI30.CSV", "FAI35.CSV", "FAI40.CSV", "FAI45.CSV"}) {
        const QString name = QString::fromLatin1(table);
        // A non-empty copy shows the program folder really held the table, so the equality below
        // compares content.
        EXPECT_FALSE(bytes_of(work_file(name)).empty()) << table;
        EXPECT_EQ(bytes_of(work_file(name)), bytes_of(program + "/" + name)) << table;
    }

    // The ORG pair is the default design.
    QTemporaryDir other;
    // Writes the reset design into a separate folder to get the expected bytes of the ORG pair.
    design::DesignData defaults;
    design::ResetDesignData(defaults);
    defaults.WorkDir = other.path().toStdString();
    ASSERT_TRUE(design::WriteDesignFiles(defaults, "ORG", 1).ok());
    for (const char* pair : {"VELQJKN.ORG", "VELQBLK.ORG"}) {
        EXPECT_EQ(bytes_of(work_file(pair)), bytes_of(other.filePath(QString::fromLatin1(pair))));
    }

    EXPECT_EQ(w.windowTitle(), QStringLiteral("KOSTRA"));
    EXPECT_EQ(w.pageState().tab_no, 0);
    EXPECT_TRUE(w.pageContainer(0)->isVisible());
    EXPECT_TRUE(w.pageButton(0)->isChecked());
    // Page 0 hides the picture; the click on page 1 below shows it.
    EXPECT_FALSE(w.picture().widget()->isVisible());
    EXPECT_EQ(w.projectFileName(), QStringLiteral("無題"));
    EXPECT_EQ(w.design().DataFileName, "無題");
    EXPECT_EQ(w.design().WorkDir, QDir(work).absolutePath().toStdString());
    EXPECT_TRUE(messages.boxes().empty());
    SaveScreenshot(&w, QStringLiteral("main_window_page0"));

    w.pageButton(1)->click();
    EXPECT_TRUE(w.picture().widget()->isVisible());
    SaveScreenshot(&w, QStringLiteral("main_window_page1"));
}

TEST_F(ShellTest, TheVersionTextShowsInSplashAndAbout) {
    // The quoted first item is read up to its closing quote, giving 1.02.0005, and the ",x" is
    // dropped.
    write_text(program + "/SYSVER.DAT", "\"1.02.0005\",x\r\n");
    MainWindow& w = start();
    EXPECT_EQ(w.design().SysVersion, "1.02.0005");

    SplashWindow splash(QString::fromStdString(w.design().SysVersion));
    splash.show();
    EXPECT_EQ(splash.lblVersion()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.02.0005"));
    EXPECT_EQ(splash.lblProductName()->text(), QStringLiteral("KOSTRA"));
    EXPECT_EQ(splash.size(), QSize(320, 200));
    SaveScreenshot(&splash, QStringLiteral("splash"));
    // A space key press closes the splash.
    QTest::keyClick(&splash, Qt::Key_Space);
    EXPECT_FALSE(splash.isVisible());

    // ﾊﾞｰｼﾞｮﾝ情報 opens the About window modally; OK closes it.
    bool seen = false;
    // The zero timer runs inside the modal loop that trigger opens, so the About window is active
    // by then.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<AboutWindow*>(QApplication::activeModalWidget());
        if (!about) return ADD_FAILURE() << "no About window";
        seen = true;
        EXPECT_EQ(about->windowTitle(), QStringLiteral("KOSTRAのﾊﾞｰｼﾞｮﾝ情報"));
        EXPECT_EQ(about->lblVersion()->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 1.02.0005"));
        EXPECT_EQ(about->parentWidget(), &w);
        SaveScreenshot(about, QStringLiteral("about"));
        QTest::mouseClick(about->cmdOk(), Qt::LeftButton);
        // If the click did not close the dialog, reject ends its modal loop so trigger returns.
        if (about->isVisible()) about->reject();
    });
    w.action(QStringLiteral("ver"))->trigger();
    // seen stays false if no About window was found.
    EXPECT_TRUE(seen);
}

TEST_F(ShellTest, VersionItemIsTheFirstOfTheLine) {
    QDir().mkpath(work);
    // Leading blanks are skipped and an unquoted item ends at the first comma, less trailing
    // blanks: "  1.0.0 , 2" gives "1.0.0". A quoted item keeps its commas. An empty file gives an
    // empty string.
    const std::pair<std::string, QString> cases[] = {
        {"  1.0.0 , 2\r\n", QStringLiteral("1.0.0")},
        {"\"a,b\"\r\n", QStringLiteral("a,b")},
        {"", QString()},
    };
    for (const auto& [text, version] : cases) {
        write_text(work_file("SYSVER.DAT"), text);
        EXPECT_EQ(ReadSysVersion(work), version) << text;
    }
    // A missing file also gives an empty string.
    QFile::remove(work_file("SYSVER.DAT"));
    EXPECT_EQ(ReadSysVersion(work), QString());
}

// A work folder too full for the installation files, and a version file larger than one item
// needs, are said at start-up (title "ロードエラー") with the path and the reason; the start
// goes on. /dev/full takes the open and fails every write with ENOSPC: a full disk.
TEST_F(ShellTest, StartUpSaysWhatItCouldNotCopyOrRead) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString text;
    };
    const Case cases[] = {
        {"a full work folder",
         [&] {
             // The temporary sj_keisu.new is a link to /dev/full, so writing it fails with ENOSPC
             // and the target path is named.
             std::filesystem::create_symlink("/dev/full", (work + "/sj_keisu.new").toStdString());
         },
         QStringLiteral("インストールファイルを作業フォルダにコピーできません。\n%1/sj_keisu: "
                        "ディスクの空き容量が足りません")
             .arg(work)},
        {"an installation file beyond any such file",
         [&] { std::filesystem::resize_file((program + "/FAI30.CSV").toStdString(), 50 << 20); },
         QStringLiteral("インストールファイルを作業フォルダにコピーできません。\n%1/FAI30.CSV: "
                        "ファイルが大きすぎます")
             .arg(program)},
        {"a version file of 50 MB and none to copy",
         [&] {
             // With no program copy, nothing overwrites the oversized work copy, which then
             // exceeds the 64 KiB version limit.
             QFile::remove(program + "/SYSVER.DAT");
             write_text(work_file("SYSVER.DAT"), "1.0\r\n");
             std::filesystem::resize_file(work_file("SYSVER.DAT").toStdString(), 50 << 20);
         },
         QStringLiteral("バージョン情報ファイル(SYSVER.DAT)が読み込めません。\n%1/SYSVER.DAT: "
                        "ファイルが大きすぎます")
             .arg(work)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh: the old window goes and both folders are rebuilt by SetUp
        // before spoiling one.
        window.reset();
        QDir(work).removeRecursively();
        QDir(program).removeRecursively();
        SetUp();
        messages.clear();
        QDir().mkpath(work);
        c.spoil();
        // One OK answer is queued for the single load-error box.
        messages.expect(ui::MessageAnswer::Ok);
        QElapsedTimer clock;
        clock.start();
        MainWindow& w = start();
        // The oversized files must not hold up the start for five seconds or more.
        EXPECT_LT(clock.elapsed(), 5000);
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("ロードエラー"));
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        // The start went on: the window is there with the default design.
        EXPECT_EQ(w.projectFileName(), QStringLiteral("無題"));
        // No case may leave the temporary copy behind.
        EXPECT_FALSE(QFileInfo(work_file("sj_keisu.new")).exists());
    }
}

TEST_F(ShellTest, ASecondInstanceSaysSoAndTouchesNoFile) {
    QDir().mkpath(work);
    // The test process holds the lock, and with it Qt's flock. The start's own open gets a
    // separate file description, so its flock fails and the holder counts as live.
    QLockFile held(work_file("zorovav.lock"));
    ASSERT_TRUE(held.tryLock(0));
    write_text(work_file("CAL_ANZ.DAT"), "x");
    // A file a normal start would delete; the listing must be unchanged afterwards.
    const QStringList before = QDir(work).entryList(QDir::Files);
    // The recent-file entry is not shown, and settings gains no value, so a refused start leaves
    // the settings alone.
    settings.setValue("Recent Files", "RecentFile1", "/p/a.KQD");

    messages.expect(ui::MessageAnswer::Ok);
    MainWindow second(environment());
    EXPECT_FALSE(second.startUp());
    // A second instance ends with 0, unlike an unusable work folder, which ends with 1.
    EXPECT_EQ(second.refusedStartExitCode(), 0);
    ASSERT_EQ(messages.boxes().size(), 1u);
    const ui::MessageBox& box = messages.boxes()[0];
    EXPECT_EQ(box.text, QStringLiteral("このアプリケーションは既に起動しています。"));
    EXPECT_EQ(box.title, QStringLiteral("ロードエラー"));
    EXPECT_EQ(box.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(box.buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(QDir(work).entryList(QDir::Files), before);
    EXPECT_FALSE(second.recentFileAction(1)->isVisible());
    EXPECT_EQ(settings.size(), 1u);
    EXPECT_TRUE(second.close());  // no question on the way out
}

TEST_F(ShellTest, TheLockOfAProcessThatEndedDoesNotBlock) {
    QProcess ended;
    // Running true and waiting for its end gives a process id that names no live process.
    ended.start(QStringLiteral("true"), {});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 pid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    QDir().mkpath(work);
    // A lock as this program leaves it, but naming a process that has ended.
    std::string lock;
    {
        // A real QLockFile shows this program's lock format; its bytes are read before the lock is
        // released at the block's end.
        QLockFile model(root.filePath("model.lock"));
        ASSERT_TRUE(model.tryLock(0));
        lock = bytes_of(root.filePath("model.lock"));
    }
    const std::string own_pid = std::to_string(QCoreApplication::applicationPid());
    // The content must start with this process's id and a newline. The substring from that newline
    // on is then put behind the ended process's id.
    ASSERT_EQ(lock.compare(0, own_pid.size() + 1, own_pid + "\n"), 0);
    write_text(work_file("zorovav.lock"), std::to_string(pid) + lock.substr(own_pid.size()));
    start();
    EXPECT_TRUE(messages.boxes().empty());
}

// A lock file that nobody holds is taken over whatever it holds and however young it is; one
// that a live process holds (by its flock, whatever it holds) is a second start.
TEST_F(ShellTest, OnlyALockThatALiveProcessHoldsBlocksTheStart) {
    KOSTRA_RUN_AS_ORDINARY_USER();
    QDir().mkpath(work);
    const QString lock = work_file("zorovav.lock");
    // Empty, unreadable and foreign contents are all taken over, since nobody holds their flock.
    for (const std::string damaged : {"", "garbage\n\xff\xfe", "99999999\nzorovav\n"}) {
        write_text(lock, damaged);
        messages.clear();
        start();
        EXPECT_TRUE(messages.boxes().empty()) << damaged;
        // rfind at position 0 is a starts-with test: the new lock begins with this process's id.
        EXPECT_EQ(
            bytes_of(lock).rfind(std::to_string(QCoreApplication::applicationPid()) + "\n", 0), 0u)
            << damaged;
        window.reset();  // the window ends, the lock goes
        EXPECT_FALSE(QFileInfo::exists(lock));
    }

    // Held by another process, with a content of its own.
    write_text(lock, "not a lock of ours\n");
    QProcess holder;
    // The flock tool holds an exclusive lock on the file while sleep runs, up to 30 seconds.
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-x"), lock, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    QTest::qWait(300);  // the flock is taken
    messages.expect(ui::MessageAnswer::Ok);
    MainWindow second(environment());
    EXPECT_FALSE(second.startUp());
    EXPECT_EQ(messages.texts(), std::vector<QString>{"このアプリケーションは既に起動しています。"});
    // A live holder's file is neither removed nor rewritten.
    EXPECT_EQ(bytes_of(lock), "not a lock of ours\n");
    holder.kill();
    holder.waitForFinished();
}

// A work folder that cannot be created or written is named with the reason; nothing starts.
TEST_F(ShellTest, AnUnusableWorkFolderIsNamedWithTheReason) {
    // Not derived here.
    KOSTRA_RUN_AS_ORDINARY_USER();
    const QString read_only = root.filePath("read_only");
    QDir().mkpath(read_only);
    const QString file = root.filePath("a_file");
    write_text(file, "x");
    struct Case {
        QString work;
        QString text;
    };
    // read_only exists, so its claim fails at the lock and then at the probe write (EACCES).
    // read_only/work cannot be created in it. A plain file cannot serve as the folder.
    const Case cases[] = {
        {read_only, "作業フォルダに書き込めません。\n" + read_only + ": アクセスが拒否されました"},
        {read_only + "/work",
         "作業フォルダを作成できません。\n" + read_only + "/work: アクセスが拒否されました"},
        {file, "作業フォルダを作成できません。\n" + file + ": フォルダではありません"},
    };
    // Write permission is taken away only after the cases are built, and it is restored at the end
    // so the temporary root can be removed.
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::ExeOwner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work.toStdString());
        work = c.work;
        messages.clear();
        messages.expect(ui::MessageAnswer::Ok);
        MainWindow w(environment());
        EXPECT_FALSE(w.startUp());
        EXPECT_EQ(w.refusedStartExitCode(), 1) << "the program ends as failed";
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, c.text);
        EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("ロードエラー"));
        EXPECT_EQ(messages.boxes()[0].icon, ui::MessageIcon::Critical);
        EXPECT_TRUE(w.close());  // no question on the way out
    }
    // Neither a lock nor a probe file may be left in the folder.
    EXPECT_TRUE(QDir(read_only).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QFile::setPermissions(read_only, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ShellTest, ALockThatCannotBeRemovedIsNamedWithTheReason) {
    // A folder where the lock file should be.
    QDir().mkpath(work_file("zorovav.lock"));
    messages.expect(ui::MessageAnswer::Ok);
    MainWindow w(environment());
    EXPECT_FALSE(w.startUp());
    EXPECT_EQ(w.refusedStartExitCode(), 1);
    EXPECT_EQ(messages.texts(), std::vector<QString>{"作業フォルダに書き込めません。\n" +
                                                     work_file("zorovav.lock") + ": フォルダです"});
    // Rebuilds the recorded box as a widget only for the screenshot.
    auto box = ui::make_message_box(messages.boxes()[0]);
    box->adjustSize();
    SaveScreenshot(box.get(), QStringLiteral("startup_work_folder_error"));
}

TEST_F(ShellTest, LayoutFollowsTheWindowSize) {
    MainWindow& w = start();
    // 800 x 600 pixels = 12000 x 9000 twips: picture (W - 5280) x (H - 2625) = 6720 x 6375.
    EXPECT_EQ(w.frameGeometry().size(), QSize(800, 600));
    // The section (360, 1320, 6720, 6375) in twips divided by 15 gives (24, 88, 448, 425).
    EXPECT_EQ(w.picture().widget()->geometry(), QRect(24, 88, 448, 425));
    // 6720 less the 60-twip border gives 6660; 6375 less 60 gives 6315.
    EXPECT_EQ(w.viewState().PicWidth, 6660);
    EXPECT_EQ(w.viewState().PicHeight, 6315);
    // The pages lie at W - 4500 = 7500 twips, which is 500 pixels.
    for (int i = 1; i < kPageCount; ++i) EXPECT_EQ(w.pageContainer(i)->x(), 500) << i;
    EXPECT_EQ(w.verticalBar()->geometry(), QRect(24, 72, 448, 457));    // 6855 twips high
    EXPECT_EQ(w.horizontalBar()->geometry(), QRect(8, 88, 480, 425));   // 7200 twips wide
    // 11675 twips is 778⅓ pixels, shown as 778.
    EXPECT_EQ(w.pageContainer(0)->geometry(), QRect(8, 68, 778, 461));  // (W - 325) x (H - 2085)

    // Narrowed to 5200 twips or less: the last layout stays.
    const QSize frame = w.frameGeometry().size() - w.size();
    // 346 pixels is 5190 twips, at most 5200, so ComputeLayout gives nothing and the geometry is
    // left as it was.
    w.resize(QSize(346, 600) - frame);
    EXPECT_EQ(w.picture().widget()->geometry(), QRect(24, 88, 448, 425));
    EXPECT_EQ(w.viewState().PicWidth, 6660);
    w.resize(QSize(900, 700) - frame);  // 13500 x 10500 twips
    // (13500 - 5280) / 15 = 548 and (10500 - 2625) / 15 = 525; PicWidth is 8220 - 60 = 8160.
    EXPECT_EQ(w.picture().widget()->size(), QSize(548, 525));
    EXPECT_EQ(w.viewState().PicWidth, 8160);
    // 13500 - 4500 = 9000 twips, which is 600 pixels.
    EXPECT_EQ(w.pageContainer(3)->x(), 600);
}

TEST(WindowLayout, KeepsTheLastLayoutBelowTheThresholds) {
    EXPECT_FALSE(ComputeLayout(5200, 9000));
    EXPECT_FALSE(ComputeLayout(12000, 2100));
    // One pixel (15 twips) above each threshold is enough.
    ASSERT_TRUE(ComputeLayout(5215, 2115));
    EXPECT_EQ(ComputeLayout(12000, 9000)->page0, QRect(120, 1020, 11675, 6915));
}

TEST(RunResults, PatternsMatchInAnyCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // '?' needs exactly one character, so CAL_AN.DAT puts the dot under '?' and then fails. '*'
    // may match nothing, as in DAT_.DAT. With no leading '*', XDAT_1.DAT fails at its first
    // character.
    const Case cases[] = {
        {"x.pdt", "*.PDT", true},
        {"DB0000CK.PDT", "*.PDT", true},
        {"a.pdtx", "*.PDT", false},
        {"CAL_ANS.DAT", "CAL_AN?.DAT", true},
        {"cal_anz.dat", "CAL_AN?.DAT", true},
        {"CAL_AN.DAT", "CAL_AN?.DAT", false},
        {"CAL_ANS.TXT", "CAL_AN?.DAT", false},
        {"DAT_.DAT", "DAT_*.DAT", true},
        {"DAT_SD01.DAT", "DAT_*.DAT", true},
        {"XDAT_1.DAT", "DAT_*.DAT", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesPattern(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)),
                  c.match)
            << c.name << ' ' << c.pattern;
    }
}

}  // namespace
}  // namespace kostra::shell::testing
