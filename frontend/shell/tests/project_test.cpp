#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QScrollBar>

#include "common/cp932.h"
#include "frontend/data/design_files.h"
#include "frontend/data/tests/old_set_fixture.h"
#include "frontend/shell/work_folder.h"
#include "frontend/ui/testing/screenshot.h"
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
                   window->dlg1_FileName(),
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
        window->toolbar_button(2)->trigger();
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
    EXPECT_TRUE(window->mnuRecentFile(1)->isVisible());
    EXPECT_TRUE(messages.boxes().empty());

    window->toolbar_button(3)->trigger();  // 上書き保存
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
    files.expect(root.filePath("proj/copy"));
    window->action("add_save")->trigger();
    EXPECT_TRUE(QFileInfo::exists(root.filePath("proj/copy.KQD")));
    EXPECT_TRUE(QFileInfo::exists(root.filePath("proj/copy.KVD")));
    EXPECT_EQ(bytes_of(root.filePath("pro.KQD")), "other project");
    EXPECT_EQ(lines_of(root.filePath("proj/copy.KQD")).at(1), "copy");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA - copy"));
    EXPECT_EQ(recent(1), root.filePath("proj/copy.kqd"));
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
    EXPECT_EQ(messages.texts().back(), QStringLiteral("条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。"));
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
    const QString calc_message = QStringLiteral("計算用条件ﾌｧｲﾙ(VELQJKN)に書き込み出来ません。");

    // Saved with a failing ORG write, then edited back: EDT equals the older ORG, yet the
    // project file holds the edit.
    edit(QStringLiteral("edited"));
    {
        BlockedPair blocked(work, "VELQJKN.ORG");
        messages.expect(MessageAnswer::Ok);
        window->toolbar_button(3)->trigger();
    }
    EXPECT_EQ(messages.texts().back(), calc_message);
    edit(QString::fromStdString(original));
    messages.clear();
    messages.expect(MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(messages.texts(), std::vector<QString>{kChanged});

    // Saved for real; then an edit whose EDT write fails leaves the older EDT, equal to ORG.
    window->toolbar_button(3)->trigger();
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
    EXPECT_EQ(messages.texts(), (std::vector<QString>{calc_message, kChanged}));
}

TEST_F(ProjectTest, AFailedOpenLeavesEverythingAsItWas) {
    const QString kqd = copy_example(QStringLiteral("block_type"));
    const QString lone = copy_example(QStringLiteral("wall_type"), QStringLiteral("lone"));
    QFile::remove(root.filePath("lone/wall_type.KVD"));
    write_text(root.filePath("x.txt"), "text");
    const QString vanished = copy_example(QStringLiteral("tangent_circle"), QStringLiteral("gone"));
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
        {"vanished recent entry",
         QStringLiteral("条件ﾌｧｲﾙ(.KQD)が読み込み出来ません。\n%1: ファイルがありません")
             .arg(vanished),
         [&] { window->mnuRecentFile(2)->trigger(); }},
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
    EXPECT_FALSE(window->add_save_Click());
    EXPECT_EQ(messages.texts().back(), QStringLiteral("条件ﾌｧｲﾙ(.KQD)に書き込み出来ません。"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KOSTRA"));
    EXPECT_TRUE(window->untitled());
    EXPECT_EQ(window->design().DataTitle, title);
    EXPECT_TRUE(recent(1).isEmpty());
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
    window->toolbar_button(1)->trigger();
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
    ASSERT_TRUE(from_build.Form_Load());
    files.expect_cancel();
    from_build.open_Click();
    EXPECT_EQ(files.requests().back().start_folder, QStringLiteral(KOSTRA_SOURCE_DIR "/examples"));
}

}  // namespace
}  // namespace kostra::shell::testing
