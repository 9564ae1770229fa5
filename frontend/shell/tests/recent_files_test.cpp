#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <future>
#include <thread>

#include "frontend/shell/settings_store.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {
namespace {

using ui::MessageAnswer;

class RecentFilesTest : public ShellTest {
  protected:
    // Projects A to E, each a copy of the block-type example in a folder of its own.
    QString project(const char* name) {
        return copy_example(QStringLiteral("block_type"), QString::fromLatin1(name));
    }
    void open(const QString& name) {
        files.expect(name);
        window->action("open")->trigger();
    }
    QStringList shown() const {
        QStringList s;
        for (int k = 1; k <= 5; ++k) {
            if (window->recentFileAction(k)->isVisible()) s << window->recentFileAction(k)->text();
        }
        return s;
    }
};

TEST_F(RecentFilesTest, AnOpenedFileMovesToTheFront) {
    const QString a = project("A"), b = project("B"), c = project("C"), d = project("D"),
                  e = project("E");
    start();
    EXPECT_FALSE(window->recentFileAction(0)->isVisible());
    for (const QString& p : {a, b, c}) open(p);
    EXPECT_EQ(shown(), (QStringList{c, b, a}));
    open(a);
    EXPECT_EQ(shown(), (QStringList{a, c, b}));
    EXPECT_TRUE(window->recentFileAction(0)->isVisible());
    open(d);
    open(e);  // a fifth file: the oldest (B) drops out
    EXPECT_EQ(shown(), (QStringList{e, d, a, c}));
    EXPECT_EQ(recent(4), c);
    EXPECT_TRUE(settings.value("Recent Files", "RecentFile5").isEmpty());

    // A plain save leaves the list; an entry opens like the open command.
    window->action("save")->trigger();
    EXPECT_EQ(shown(), (QStringList{e, d, a, c}));
    window->recentFileAction(4)->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - block_type"));
    EXPECT_EQ(window->projectFileName(), c);
    EXPECT_EQ(shown(), (QStringList{c, e, d, a}));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(RecentFilesTest, CancelAtTheSaveQuestionOfAnEntryChangesNothing) {
    const QString a = project("A"), b = project("B");
    start();
    open(a);
    open(b);
    edit(QStringLiteral("edited"));
    messages.expect(MessageAnswer::Cancel);
    window->recentFileAction(2)->trigger();
    EXPECT_EQ(messages.texts(), std::vector<QString>{QStringLiteral(
                                    "現在開いているデータが保存されていません。保存しますか？")});
    EXPECT_EQ(window->projectFileName(), b);
    EXPECT_EQ(window->design().ProjectName, "edited");
    EXPECT_EQ(shown(), (QStringList{b, a}));
}

TEST_F(RecentFilesTest, OnlyFourKeysAreRead) {
    for (int k = 1; k <= 6; ++k) {
        settings.setValue("Recent Files", QStringLiteral("RecentFile%1").arg(k),
                          QStringLiteral("/p/f%1.KQD").arg(k));
    }
    start();
    EXPECT_EQ(shown(), (QStringList{"/p/f1.KQD", "/p/f2.KQD", "/p/f3.KQD", "/p/f4.KQD"}));
}

TEST_F(RecentFilesTest, TheComparisonIsExact) {
    const QString a = project("A");
    start();
    open(a);
    int npos = 0;
    EXPECT_TRUE(window->OnRecentFilesList(a, npos));
    EXPECT_EQ(npos, 1);
    EXPECT_FALSE(window->OnRecentFilesList(a.toUpper(), npos));
    EXPECT_EQ(npos, 4);
    // A name holding "&" shows as it is, not as a keyboard mark.
    settings.setValue("Recent Files", "RecentFile1", "/p/R&D.KQD");
    window->GetRecentFiles();
    EXPECT_EQ(window->recentFileAction(1)->text(), QStringLiteral("/p/R&&D.KQD"));
    EXPECT_TRUE(window->OnRecentFilesList(QStringLiteral("/p/R&D.KQD"), npos));
}

// The list names the file written or read, in its case on the disk, and a project holds one
// entry however its name was written.
TEST_F(RecentFilesTest, AProjectIsListedOnceUnderTheNameOfItsFile) {
    const QString other = project("B");
    start();
    QDir().mkpath(root.filePath("A"));
    files.expect(root.filePath("A/my_breakwater"));  // save as, typed without extension
    window->action("add_save")->trigger();
    const QString written = root.filePath("A/my_breakwater.KQD");
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(recent(1), written);
    EXPECT_EQ(window->projectFileName(), written);
    EXPECT_EQ(shown(), QStringList{written});

    open(written);  // the real file reopened: still one entry
    EXPECT_EQ(shown(), QStringList{written});
    open(other);
    open(written);
    EXPECT_EQ(shown(), (QStringList{written, other}));
    EXPECT_TRUE(recent(3).isEmpty());

    // A name in another case of the extension, as an earlier version listed it, is the same
    // project: opening it opens the real file and replaces that entry.
    const QString lower = root.filePath("A/my_breakwater.kqd");
    settings.setValue("Recent Files", "RecentFile1", other);
    settings.setValue("Recent Files", "RecentFile2", lower);
    window->GetRecentFiles();
    window->recentFileAction(2)->trigger();
    EXPECT_EQ(window->projectFileName(), written);
    EXPECT_EQ(shown(), (QStringList{written, other}));
    EXPECT_TRUE(messages.boxes().empty());

    // Names of other projects stay apart: another stem, or the older file set of the same stem.
    int npos = 0;
    EXPECT_FALSE(window->OnRecentFilesList(root.filePath("A/my_breakwater2.KQD"), npos));
    EXPECT_FALSE(window->OnRecentFilesList(root.filePath("A/my_breakwater.WNT"), npos));
    EXPECT_TRUE(window->OnRecentFilesList(lower, npos));
    EXPECT_EQ(npos, 1);
}

// Two instances, each in a work folder of its own, share the user's list in one INI file.
class RecentFilesTwoInstancesTest : public RecentFilesTest {
  protected:
    // This instance, its list in the INI file.
    void start_on(SettingsStore& store) {
        ShellEnvironment env = environment();
        env.settings = &store;
        window = AssembleMainWindow(env, recording());
        install_recording_pages();
        ASSERT_TRUE(window->startUp());
        window->show();
    }
    // The other instance: this test program run again, which opens `project` with the same INI
    // file and ends.
    void other_instance_opens(const QString& ini, const QString& project) {
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KOSTRA_TEST_INI"), ini);
        env.insert(QStringLiteral("KOSTRA_TEST_OPEN"), project);
        other.setProcessEnvironment(env);
        other.setProcessChannelMode(QProcess::MergedChannels);
        other.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=RecentFilesTwoInstancesTest.DISABLED_*")});
        ASSERT_TRUE(other.waitForFinished(120000));
        const QString out = QString::fromUtf8(other.readAll());
        ASSERT_EQ(other.exitCode(), 0) << out.toStdString();
        ASSERT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    }
};

// Run by the test below as the other instance.
TEST_F(RecentFilesTwoInstancesTest, DISABLED_OtherInstanceOpensAProject) {
    QtSettingsStore store(qEnvironmentVariable("KOSTRA_TEST_INI"));
    start_on(store);
    open(qEnvironmentVariable("KOSTRA_TEST_OPEN"));
    EXPECT_EQ(window->projectFileName(), qEnvironmentVariable("KOSTRA_TEST_OPEN"));
    window->close();
}

TEST_F(RecentFilesTwoInstancesTest, EachChangeStartsFromTheStoredList) {
    const QString bt = project("A"), poly = copy_example(QStringLiteral("wall_type"), "B");
    const QString other = copy_example(QStringLiteral("tangent_circle"), "C");
    const QString ini = root.filePath("Zorovav.ini");
    QtSettingsStore store(ini);
    start_on(store);
    open(bt);
    other_instance_opens(ini, poly);
    open(bt);  // this instance's menu still lists bt alone
    QtSettingsStore stored(ini);
    auto list = [&] {
        QStringList l;
        for (int k = 1; k <= 5; ++k) {
            const QString v = stored.value("Recent Files", QStringLiteral("RecentFile%1").arg(k));
            if (!v.isEmpty()) l << v;
        }
        return l;
    };
    EXPECT_EQ(list(), (QStringList{bt, poly})) << "one entry per project, none lost";
    EXPECT_EQ(shown(), (QStringList{bt, poly})) << "the menu shows what is stored";

    // The other instance opens a third project, this one saves under a new name: the list
    // keeps all four, the newest first.
    other_instance_opens(ini, other);
    files.expect(root.filePath("A/renamed"));
    window->action("add_save")->trigger();
    const QString renamed = root.filePath("A/renamed.KQD");
    EXPECT_EQ(list(), (QStringList{renamed, other, bt, poly}));
    EXPECT_EQ(shown(), (QStringList{renamed, other, bt, poly}));
    EXPECT_TRUE(messages.boxes().empty());
}

// A store that counts the writes made outside a change.
class WatchedStore : public MemorySettingsStore {
  public:
    void setValue(const QString& section, const QString& key, const QString& value) override {
        if (!inside_) ++outside;
        MemorySettingsStore::setValue(section, key, value);
    }
    void change(const std::function<void()>& step) override {
        inside_ = true;
        step();
        inside_ = false;
    }
    int outside = 0;

  private:
    bool inside_ = false;
};

// Every move of the list, by open, save as or an entry, is one change of the store.
TEST_F(RecentFilesTwoInstancesTest, TheListChangesOnlyInsideOneChangeOfTheStore) {
    const QString a = project("A"), b = project("B");
    WatchedStore store;
    start_on(store);
    open(a);
    open(b);
    window->recentFileAction(2)->trigger();
    files.expect(root.filePath("A/renamed"));
    window->action("add_save")->trigger();
    EXPECT_EQ(shown(), (QStringList{root.filePath("A/renamed.KQD"), a, b}));
    EXPECT_EQ(store.outside, 0);
}

// Two instances change the list at the same moment, each through a store of its own on the one
// INI file. The first reads the count, then waits (up to a second) for the other's change before
// it writes the count + 1: taking the lock, the other waits for the first and counts on from its
// write; without it the other writes the old count + 1 meanwhile, and one change is lost.
TEST(QtSettingsStore, ChangesOfTwoInstancesTakeTurns) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Zorovav.ini");
    QtSettingsStore first(ini), second(ini);
    auto count = [](const QtSettingsStore& s) { return s.value("Recent Files", "Count").toInt(); };
    std::promise<void> first_inside, second_done;
    std::future<void> second_finished = second_done.get_future();
    std::thread other([&] {
        first_inside.get_future().wait();
        second.change(
            [&] { second.setValue("Recent Files", "Count", QString::number(count(second) + 1)); });
        second_done.set_value();
    });
    first.change([&] {
        const int n = count(first);
        first_inside.set_value();
        second_finished.wait_for(std::chrono::seconds(1));
        first.setValue("Recent Files", "Count", QString::number(n + 1));
    });
    other.join();
    EXPECT_EQ(count(QtSettingsStore(ini)), 2);
}

TEST(QtSettingsStore, KeepsTheListInAnIniFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Zorovav.ini");
    {
        QtSettingsStore store(ini);
        store.setValue("Recent Files", "RecentFile1", "/p/堤.KQD");
    }
    QtSettingsStore again(ini);
    EXPECT_EQ(again.value("Recent Files", "RecentFile1"), QStringLiteral("/p/堤.KQD"));
    EXPECT_TRUE(again.value("Recent Files", "RecentFile2").isEmpty());
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("[Recent%20Files]"));
}

}  // namespace
}  // namespace kostra::shell::testing
