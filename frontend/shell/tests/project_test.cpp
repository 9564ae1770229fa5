#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScrollBar>

#include "common/cp932.h"
#include "common/testing/ordinary_user.h"
#include "frontend/data/design_files.h"
#include "frontend/data/tests/old_set_fixture.h"
#include "frontend/shell/work_folder.h"
#include "qtshell/testing/screenshot.h"
#include "shell_fixture.h"

namespace kostra::shell::testing {
namespace {

using ui::MessageAnswer;

const QString kChanged = QStringLiteral("検討条件が更新されています。保存しますか？");
const QString kNotSaved =
    QStringLiteral("現在開いているデータが保存されていません。保存しますか？");

std::vector<std::string> lines_of(const QString& path) {
    auto l = read_lines(std::filesystem::path(path.toStdString()));
    return l ? *l : std::vector<std::string>{};
}

// Everything a failed command must leave as it was.
struct Snapshot {
    QString caption, dlg1;
    std::string data_file_name, data_file_path, org, project_name;
    std::array<QString, 5> recent;
    bool operator==(const Snapshot&) const = default;
};

class ProjectTest : public ShellTest {
  protected:
    Snapshot snapshot() {
        Snapshot s{window->windowTitle(),
                   window->projectFileName(),
                   window->design().DataFileName,
                   window->design().DataFilePath,
                   bytes_of(work_file("VELQJKN.ORG")) + bytes_of(work_file("VELQBLK.ORG")),
                   window->design().ProjectName,
                   {}};
        for (int k = 1; k <= 4; ++k) s.recent[k] = recent(k);
        return s;
    }
    void open(const QString& name) {
        files.expect(name);
        window->toolbarButton(2)->trigger();
    }
};

TEST_F(ProjectTest, OpenSaveAndTheQuestionAtClose) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    const QString kvd = root.filePath(QStringLiteral("proj/block_type.KVD"));
    const std::string example_kqd = bytes_of(kqd), example_kvd = bytes_of(kvd);
    start();
    open(kqd);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - block_type"));
    EXPECT_EQ(recent(1), kqd);
    EXPECT_TRUE(window->recentFileAction(1)->isVisible());
    EXPECT_TRUE(messages.boxes().empty());

    window->toolbarButton(3)->trigger();  // 上書き保存
    EXPECT_EQ(bytes_of(kqd), example_kqd);
    EXPECT_EQ(bytes_of(kvd), example_kvd);

    edit(QStringLiteral("東防波堤 改"));
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.boxes().size(), 1u);
    const ui::MessageBox& box = messages.boxes()[0];
    EXPECT_EQ(box.text, kChanged);
    EXPECT_EQ(box.title, QStringLiteral("保存確認"));
    EXPECT_EQ(box.icon, ui::MessageIcon::Information);
    EXPECT_EQ(box.buttons, ui::MessageButtons::YesNoCancel);
    EXPECT_EQ(box.default_button, 1);  // No
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(pages[0]->box()->text(), QStringLiteral("東防波堤 改"));
    // The box as the program shows it.
    auto shown = ui::make_message_box(box);
    shown->show();
    kostra::ui::testing::SaveScreenshot(shown.get(), QStringLiteral("save_question"));
    shown->close();

    messages.expect(MessageAnswer::Yes);
    EXPECT_TRUE(window->close());
    // Only the project-name line (line 5) differs from the example.
    const std::vector<std::string> was =
        lines_of(QStringLiteral(KOSTRA_SOURCE_DIR "/examples/block_type.KQD"));
    const std::vector<std::string> now = lines_of(kqd);
    ASSERT_EQ(now.size(), was.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (i == 4) {
            EXPECT_EQ(now[i], utf8_to_cp932("東防波堤 改"));
        } else {
            EXPECT_EQ(now[i], was[i]) << "line " << i + 1;
        }
    }
    EXPECT_EQ(bytes_of(kvd), example_kvd);

    // Read back, the design is the edited one.
    design::DesignData reread = window->design();
    ASSERT_TRUE(
        design::ReadProjectFiles(reread, ProjectFilesOf(root.filePath("proj/block_type"))).ok());
    EXPECT_TRUE(reread == window->design());
}

TEST_F(ProjectTest, SaveAsAddsTheExtensionToANameTypedWithoutIt) {
    start();
    QDir().mkpath(root.filePath("proj"));
    write_text(root.filePath("pro.KQD"), "other project");
    // The box being edited is saved with the rest: the project name on line 5.
    edit(QStringLiteral("東防波堤 改"));
    files.expect(root.filePath("proj/copy"));
    window->action("add_save")->trigger();
    EXPECT_TRUE(QFileInfo::exists(root.filePath("proj/copy.KQD")));
    EXPECT_EQ(lines_of(root.filePath("proj/copy.KQD")).at(4), utf8_to_cp932("東防波堤 改"));
    EXPECT_TRUE(QFileInfo::exists(root.filePath("proj/copy.KVD")));
    EXPECT_EQ(bytes_of(root.filePath("pro.KQD")), "other project");
    EXPECT_EQ(lines_of(root.filePath("proj/copy.KQD")).at(1), "copy");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - copy"));
    EXPECT_EQ(recent(1), root.filePath("proj/copy.KQD"));  // the file written
    EXPECT_FALSE(window->untitled());
    EXPECT_EQ(window->design().DataFilePath, root.filePath("proj/copy").toStdString());
    // Saved: nothing to ask at close.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ProjectTest, YesAtCloseKeepsTheDesignWhenTheSaveDoesNotComplete) {
    // A titled project whose folder has gone, then an untitled one whose dialog is cancelled.
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start();
    open(kqd);
    edit(QStringLiteral("edited"));
    QDir(root.filePath("proj")).removeRecursively();
    messages.expect(MessageAnswer::Yes);
    messages.expect(MessageAnswer::Ok);  // the writer's message
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.texts().back(),
              "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n" + kqd + ": フォルダがありません");
    EXPECT_EQ(window->design().ProjectName, "edited");

    messages.clear();
    messages.expect(MessageAnswer::No);
    window->action("new")->trigger();
    messages.clear();
    edit(QStringLiteral("edited again"));
    messages.expect(MessageAnswer::Yes);
    files.expect_cancel();
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->design().ProjectName, "edited again");
    EXPECT_EQ(files.requests().back().mode, ui::FileDialogRequest::Mode::Save);
}

// A folder where the writer puts its temporary file makes the write of that pair fail.
class BlockedPair {
  public:
    BlockedPair(const QString& work, const char* name)
        : path_(QDir(work).filePath(QString::fromLatin1(name) + ".tmp" +
                                    QString::number(QCoreApplication::applicationPid()))) {
        QDir().mkpath(path_);
    }
    ~BlockedPair() { QDir(path_).removeRecursively(); }

  private:
    QString path_;
};

TEST_F(ProjectTest, AFailedWriteOfTheEdtOrOrgPairCountsAsAChange) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start();
    open(kqd);
    const std::string original = window->design().ProjectName;
    // The temporary file's place taken by a folder: the reason is that one.
    const auto calc_message = [&](const char* ext) {
        return "計算用条件ﾌｧｲﾙ(VELQJKN)に書き込み出来ません。\n" +
               work_file(QStringLiteral("VELQJKN.") + QLatin1String(ext)) + ": フォルダです";
    };

    // Saved with a failing ORG write, then edited back: EDT equals the older ORG, yet the
    // project file holds the edit.
    edit(QStringLiteral("edited"));
    {
        BlockedPair blocked(work, "VELQJKN.ORG");
        messages.expect(MessageAnswer::Ok);
        window->toolbarButton(3)->trigger();
    }
    EXPECT_EQ(messages.texts().back(), calc_message("ORG"));
    edit(QString::fromStdString(original));
    messages.clear();
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.texts(), std::vector<QString>{kChanged});

    // Saved for real; then an edit whose EDT write fails leaves the older EDT, equal to ORG.
    window->toolbarButton(3)->trigger();
    messages.clear();
    window->StoreAllPages();
    EXPECT_TRUE(window->AskToSaveChanges(kChanged));  // unchanged: no question, EDT = ORG
    EXPECT_TRUE(messages.boxes().empty());
    messages.clear();
    edit(QStringLiteral("edited"));
    BlockedPair blocked(work, "VELQJKN.EDT");
    messages.expect(MessageAnswer::Ok);
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.texts(), (std::vector<QString>{calc_message("EDT"), kChanged}));
}

TEST_F(ProjectTest, AFailedOpenLeavesEverythingAsItWas) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    const QString lone = copy_example(QStringLiteral("wall_type"), QStringLiteral("lone"));
    QFile::remove(root.filePath("lone/wall_type.KVD"));
    write_text(root.filePath("x.txt"), "text");
    const QString vanished = copy_example(QStringLiteral("tangent_circle"), QStringLiteral("gone"));
    // A folder in the recent list (an entry written by hand): third after the two opens.
    const QString folder = root.filePath("a folder");
    QDir().mkpath(folder);
    settings.setValue(QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"), folder);
    start();
    open(vanished);
    open(kqd);
    QDir(root.filePath("gone")).removeRecursively();
    edit(QStringLiteral("edited"));
    window->StoreAllPages();
    const Snapshot before = snapshot();
    const design::DesignData design_before = window->design();

    struct Case {
        const char* what;
        QString text;
        std::function<void()> command;
    };
    const Case cases[] = {
        {".KQD without .KVD",
         QStringLiteral("壁体構成ﾌﾞﾛｯｸﾌｧｲﾙ(.KVD)が読み込み出来ません。\n%1: ファイルがありません")
             .arg(root.filePath("lone/wall_type.KVD")),
         [&] { open(lone); }},
        {"x.txt", QStringLiteral("ファイルオープンエラー"), [&] { open(root.filePath("x.txt")); }},
        {"a folder as a recent entry",
         QStringLiteral("ファイルオープンエラー\n%1: フォルダです").arg(folder),
         [&] { window->recentFileAction(3)->trigger(); }},
        {"vanished recent entry",
         QStringLiteral("条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。\n%1: ファイルがありません")
             .arg(vanished),
         [&] { window->recentFileAction(2)->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        messages.expect(MessageAnswer::No);  // the save question: the edit is not saved
        messages.expect(MessageAnswer::Ok);
        c.command();
        ASSERT_EQ(messages.boxes().size(), 2u);
        EXPECT_EQ(messages.boxes()[1].text, c.text);
        EXPECT_TRUE(snapshot() == before);
        EXPECT_TRUE(window->design() == design_before);
    }
    EXPECT_EQ(messages.boxes()[1].title, QString());
    EXPECT_EQ(recent(2), vanished);  // still listed
}

TEST_F(ProjectTest, OpenErrorBoxOfAnUnknownExtension) {
    write_text(root.filePath("x.txt"), "text");
    start();
    messages.expect(MessageAnswer::Ok);
    files.expect(root.filePath("x.txt"));
    window->action("open")->trigger();
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].title, QStringLiteral("エラー"));
    EXPECT_EQ(messages.boxes()[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA"));
    EXPECT_TRUE(window->untitled());
}

TEST_F(ProjectTest, AFailedSaveAsKeepsCaptionAndUntitledMark) {
    start();
    const std::string title = window->design().DataTitle;
    files.expect(root.filePath("no/such/folder/p.kqd"));
    messages.expect(MessageAnswer::Ok);
    EXPECT_FALSE(window->saveProjectAs());
    EXPECT_EQ(messages.texts().back(), "条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n" +
                                           root.filePath("no/such/folder/p.KQD") +
                                           ": フォルダがありません");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA"));
    EXPECT_TRUE(window->untitled());
    EXPECT_EQ(window->design().DataTitle, title);
    EXPECT_TRUE(recent(1).isEmpty());
}

// 名前を付けて保存 onto a project already there asks first, naming the file found (its partner
// found in any case of its extension): いいえ leaves both files byte for byte and the window as
// it was, はい replaces them.
TEST_F(ProjectTest, SaveAsOntoAnExistingProjectAsksFirst) {
    start();
    QDir().mkpath(root.filePath("proj"));
    write_text(root.filePath("proj/pier.KQD"), "old condition file");
    write_text(root.filePath("proj/pier.kvd"), "old block file");
    write_text(root.filePath("proj/half.KVD"), "a block file alone");
    struct Case {
        const char* typed;
        const char* named;  // in the question
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"proj/pier", "pier.KQD", MessageAnswer::No},
        {"proj/half.kqd", "half.KVD", MessageAnswer::No},
        {"proj/pier.kqd", "pier.KQD", MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        const Snapshot before = snapshot();
        files.expect(root.filePath(c.typed));
        messages.expect(c.answer);
        const bool saved = window->saveProjectAs();
        ASSERT_EQ(messages.boxes().size(), 1u);
        const ui::MessageBox& box = messages.boxes()[0];
        EXPECT_EQ(box.text, QString::fromUtf8(c.named) +
                                QStringLiteral(" は既に存在します。\n上書きしますか？"));
        EXPECT_EQ(box.title, QStringLiteral("名前を付けて保存"));
        EXPECT_EQ(box.buttons, ui::MessageButtons::YesNo);
        EXPECT_EQ(box.default_button, 1);
        if (c.answer == MessageAnswer::No) {
            EXPECT_FALSE(saved);
            EXPECT_EQ(bytes_of(root.filePath("proj/pier.KQD")), "old condition file");
            EXPECT_EQ(bytes_of(root.filePath("proj/pier.kvd")), "old block file");
            EXPECT_EQ(bytes_of(root.filePath("proj/half.KVD")), "a block file alone");
            EXPECT_FALSE(QFileInfo::exists(root.filePath("proj/half.KQD")));
            EXPECT_TRUE(snapshot() == before);
            EXPECT_TRUE(window->untitled());
            continue;
        }
        EXPECT_TRUE(saved);
        EXPECT_EQ(lines_of(root.filePath("proj/pier.KQD")).at(1), "pier");
        EXPECT_NE(bytes_of(root.filePath("proj/pier.kvd")), "old block file");
        EXPECT_EQ(QDir(root.filePath("proj")).entryList(QDir::Files),
                  (QStringList{"half.KVD", "pier.KQD", "pier.kvd"}));
        EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - pier"));
    }
}

// Save as takes the name typed, marks and blanks and all; a name holding a character that a
// Windows file name cannot hold is refused with a message naming it, and nothing is written.
TEST_F(ProjectTest, SaveAsTakesTheNameTypedOrNamesTheCharactersItCannotHold) {
    const QString folder = root.filePath("names");
    QDir().mkpath(folder);
    start();
    struct Case {
        QString typed;    // the file name in the folder
        QString refused;  // the characters named, or empty: saved under the name typed
    };
    const Case cases[] = {
        {QStringLiteral("x;y|z&$HOME'q\"*?<>.kqd"), QStringLiteral("| \" * ? < >")},
        {QStringLiteral("a\\b:c\\.kqd"), QStringLiteral("\\ :")},
        {QStringLiteral("tab\there.kqd"), QStringLiteral("制御文字")},
        {QStringLiteral("x;y&$HOME'q (1) 断面#~.kqd"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        messages.clear();
        const Snapshot before = snapshot();
        files.expect(QDir(folder).filePath(c.typed));
        if (!c.refused.isEmpty()) {
            messages.expect(MessageAnswer::Ok);
            EXPECT_FALSE(window->saveProjectAs());
            ASSERT_EQ(messages.boxes().size(), 1u);
            EXPECT_EQ(messages.boxes()[0].text,
                      "ファイル名に使えない文字があります: " + c.refused +
                          "\n次の文字はファイル名に使えません: \\ : * ? \" < > | と制御文字");
            EXPECT_EQ(messages.boxes()[0].icon, ui::MessageIcon::Exclamation);
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
            EXPECT_TRUE(snapshot() == before);
            EXPECT_TRUE(window->untitled());
            if (&c == cases) {
                auto box = ui::make_message_box(messages.boxes()[0]);
                box->adjustSize();
                ui::testing::SaveScreenshot(box.get(), QStringLiteral("save_as_unusable_name"));
            }
            continue;
        }
        EXPECT_TRUE(window->saveProjectAs());
        EXPECT_TRUE(messages.boxes().empty());
        const QString stem = c.typed.left(c.typed.size() - 4);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{stem + ".KQD", stem + ".KVD"}));
        EXPECT_EQ(lines_of(QDir(folder).filePath(stem + ".KQD")).at(1),
                  utf8_to_cp932(stem.toStdString()));
        EXPECT_EQ(window->windowTitle(), "KOSTRA - " + stem.left(stem.indexOf('.')));
        // The recent list holds the file written.
        EXPECT_EQ(recent(1), QDir(folder).filePath(stem + ".KQD"));
    }
}

// A write-protected pair is not replaced by 上書き保存: the box names the file and the reason,
// the files and their modes stay, and the design still counts as unsaved.
TEST_F(ProjectTest, SaveOverWriteProtectedProjectFilesIsRefused) {
    KOSTRA_RUN_AS_ORDINARY_USER();
    const QString kqd = copy_example(QStringLiteral("block_type"));
    const QString kvd = root.filePath(QStringLiteral("proj/block_type.KVD"));
    start();
    open(kqd);
    const QFile::Permissions read_only =
        QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    for (const QString& f : {kqd, kvd}) QFile::setPermissions(f, read_only);
    const std::string kqd_before = bytes_of(kqd), kvd_before = bytes_of(kvd);
    edit(QStringLiteral("edited"));
    messages.expect(MessageAnswer::Ok);
    window->toolbarButton(3)->trigger();  // 上書き保存
    EXPECT_EQ(messages.texts(), std::vector<QString>{"条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。\n" +
                                                     kqd + ": アクセスが拒否されました"});
    EXPECT_EQ(bytes_of(kqd), kqd_before);
    EXPECT_EQ(bytes_of(kvd), kvd_before);
    for (const QString& f : {kqd, kvd}) EXPECT_EQ(QFile::permissions(f), read_only);
    EXPECT_EQ(QDir(root.filePath("proj")).entryList(QDir::Files),
              (QStringList{"block_type.KQD", "block_type.KVD"}));
    messages.clear();
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.texts(), std::vector<QString>{kChanged});
}

TEST_F(ProjectTest, ALowerCasePairOpensAndSavesInPlace) {
    const QString dir = root.filePath("lower");
    QDir().mkpath(dir);
    for (const char* ext : {"KQD", "KVD"}) {
        QFile::copy(QStringLiteral(KOSTRA_SOURCE_DIR "/examples/block_type.") + ext,
                    dir + "/pier." + QString::fromLatin1(ext).toLower());
    }
    start();
    open(dir + "/pier.kqd");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - pier"));
    EXPECT_TRUE(messages.boxes().empty());
    edit(QStringLiteral("edited"));
    window->action("save")->trigger();
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), (QStringList{"pier.kqd", "pier.kvd"}));
    EXPECT_NE(bytes_of(dir + "/pier.kqd").find("edited"), std::string::npos);
}

TEST_F(ProjectTest, NewAsksForTheEditsAndResets) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start();
    open(kqd);
    edit(QStringLiteral("edited"));
    messages.expect(MessageAnswer::Cancel);
    window->toolbarButton(1)->trigger();
    EXPECT_EQ(messages.texts().back(), kNotSaved);
    EXPECT_EQ(window->design().ProjectName, "edited");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - block_type"));

    messages.expect(MessageAnswer::No);
    window->action("new")->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - 無題"));
    EXPECT_TRUE(window->untitled());
    EXPECT_EQ(window->design().ProjectName, "");
    EXPECT_EQ(design::used_block_count(window->design()), 0);
}

TEST_F(ProjectTest, AnOlderFileSetOpensThroughOpen) {
    const QString dir = root.filePath("old");
    QDir().mkpath(dir);
    design::testdata::sample_set(2301).write((dir + "/harbour").toStdString());
    start();
    open(dir + "/harbour.WNT");
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - harbour"));
    design::DesignData imported = window->design();
    ASSERT_TRUE(design::ImportOldDesignFiles(imported, (dir + "/harbour").toStdString()).ok());
    EXPECT_TRUE(imported == window->design());
    // Saved as a project pair beside the older set.
    window->action("save")->trigger();
    EXPECT_TRUE(QFileInfo::exists(dir + "/harbour.KQD"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/harbour.KVD"));
}

TEST_F(ProjectTest, TheOpenDialogStartsWhereTheLastProjectWas) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    start();
    files.expect_cancel();
    window->action("open")->trigger();
    EXPECT_EQ(files.requests().back().start_folder, QDir::homePath());
    EXPECT_EQ(files.requests().back().filter,
              QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd|重力式防波堤ﾃﾞｰﾀ ﾌｧｲﾙ (*.wnt)|*.wnt"));
    open(kqd);
    files.expect_cancel();
    window->action("add_save")->trigger();
    EXPECT_EQ(files.requests().back().start_folder, root.filePath("proj"));
    EXPECT_EQ(files.requests().back().filter, QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd"));
    EXPECT_EQ(files.requests().back().mode, ui::FileDialogRequest::Mode::Save);

    // Run from the build's program folder: the examples of the source tree.
    ShellEnvironment env = environment();
    env.program_dir = QStringLiteral(KOSTRA_BIN_DIR);
    env.work_dir = root.filePath("work2");
    MainWindow from_build(env);
    ASSERT_TRUE(from_build.startUp());
    files.expect_cancel();
    from_build.openProject();
    EXPECT_EQ(files.requests().back().start_folder, QStringLiteral(KOSTRA_SOURCE_DIR "/examples"));
}

// Run from the build, open starts in the source tree's examples, but save as never offers to
// write the engineer's project there: it starts in the folder of the last project opened or
// saved elsewhere, else in the home folder.
TEST_F(ProjectTest, SaveAsStartsWhereTheLastProjectOutsideTheSourceTreeWas) {
    ShellEnvironment env = environment();
    env.program_dir = QStringLiteral(KOSTRA_BIN_DIR);
    auto window_from_build = AssembleMainWindow(env, recording());
    MainWindow& from_build = *window_from_build;
    ASSERT_TRUE(from_build.startUp());
    auto save_folder = [&] {
        files.expect_cancel();
        from_build.saveProjectAs();
        return files.requests().back().start_folder;
    };
    auto open_file = [&](const QString& name) {
        files.expect(name);
        from_build.openProject();
        return files.requests().back().start_folder;
    };
    const QString examples = QStringLiteral(KOSTRA_SOURCE_DIR "/examples");
    EXPECT_EQ(save_folder(), QDir::homePath());
    EXPECT_EQ(open_file(examples + "/block_type.KQD"), examples);
    EXPECT_EQ(from_build.projectFileName(), examples + "/block_type.KQD");
    EXPECT_EQ(save_folder(), QDir::homePath());

    // A project of the engineer's, then an example again: save as goes to the project's folder.
    const QString mine = copy_example(QStringLiteral("wall_type"), QStringLiteral("harbour"));
    const QString harbour = QFileInfo(root.filePath("harbour")).canonicalFilePath();
    open_file(mine);
    EXPECT_EQ(save_folder(), harbour);
    EXPECT_EQ(open_file(examples + "/tangent_circle.KQD"), harbour);
    EXPECT_EQ(save_folder(), harbour);

    // A project saved in another folder of the engineer's leads from then on.
    QDir().mkpath(root.filePath("quay"));
    files.expect(root.filePath("quay/east"));
    from_build.saveProjectAs();
    EXPECT_EQ(save_folder(), QFileInfo(root.filePath("quay")).canonicalFilePath());

    // The list outlives the window: a new start offers that folder at once; a folder that is
    // gone is passed over.
    QDir(root.filePath("quay")).removeRecursively();
    window_from_build.reset();
    MainWindow again(env);
    ASSERT_TRUE(again.startUp());
    files.expect_cancel();
    again.saveProjectAs();
    EXPECT_EQ(files.requests().back().start_folder, harbour);
}

// Save as looks at every position of the list: with the three newest projects in the source
// tree (its examples, or another folder of it), the fourth one's folder is offered.
TEST_F(ProjectTest, SaveAsStartsAtTheFourthRecentProjectWhenOnlyItLiesOutsideTheTree) {
    const QString mine = copy_example(QStringLiteral("wall_type"), QStringLiteral("harbour"));
    const QString harbour = QFileInfo(root.filePath("harbour")).canonicalFilePath();
    const QString tree = QStringLiteral(KOSTRA_SOURCE_DIR);
    const QString listed[] = {tree + "/examples/block_type.KQD", tree + "/data/pier.KQD",
                              tree + "/examples/tangent_circle.KQD", mine};
    for (int k = 1; k <= 4; ++k) {
        settings.setValue("Recent Files", QStringLiteral("RecentFile%1").arg(k), listed[k - 1]);
    }
    auto save_folder = [&] {
        MainWindow w(environment());
        EXPECT_TRUE(w.startUp());
        files.expect_cancel();
        w.saveProjectAs();
        return files.requests().back().start_folder;
    };
    EXPECT_EQ(save_folder(), harbour);
    // That folder gone: none is left outside the tree.
    QDir(root.filePath("harbour")).removeRecursively();
    EXPECT_EQ(save_folder(), QDir::homePath());
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
}  // namespace kostra::shell::testing
