// Every command of the main window's menus has its topic in the installed help's 目次, and the
// help command opens the help the build installed beside the programs.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <map>

#include "frontend/shell/assembly.h"
#include "frontend/shell/settings_store.h"
#include "frontend/ui/help_presenter.h"
#include "qtshell/file_dialog_presenter.h"
#include "qtshell/message_presenter.h"
#include "qtshell/testing/screenshot.h"
#include "qtshell/testing/scripted_presenters.h"

namespace kostra {
namespace {

// A caption as 目次 writes it: without its access key "（&N）" or "(&A)", half-width kana made
// full-width (ﾊﾞｰｼﾞｮﾝ情報 is バージョン情報).
QString plain_caption(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[（(]&.[）)]$")));
    return text.normalized(QString::NormalizationForm_KC);
}

class HelpTopics : public ::testing::Test {
  protected:
    HelpTopics() {
        env.program_dir = QStringLiteral(KOSTRA_BIN_DIR);
        env.work_dir = root.filePath(QStringLiteral("work"));
        env.messages = &boxes;
        env.files = &files;
        env.settings = &settings;
    }
    QTemporaryDir root;
    ui::ScriptedMessagePresenter boxes;
    ui::ScriptedFileDialogPresenter files;
    shell::MemorySettingsStore settings;
    shell::ShellEnvironment env;
};

TEST_F(HelpTopics, EveryMenuCommandIsATopicOfTheContents) {
    QFile index(QStringLiteral(KOSTRA_BIN_DIR "/help/index.html"));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly)) << "help not installed in the program folder";
    const QString contents = QString::fromUtf8(index.readAll());
    std::map<QString, QString> topics;  // link text -> page
    const QRegularExpression link(QStringLiteral("<a href=\"([^\"]+)\">([^<]+)</a>"));
    for (auto m = link.globalMatch(contents); m.hasNext();) {
        const auto match = m.next();
        topics[match.captured(2)] = match.captured(1);
    }

    const auto window = shell::AssembleMainWindow(env);
    int commands = 0;
    for (QAction* menu : window->menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) continue;
            // The recent files share one topic; they are hidden until filled.
            const QString caption = item->objectName().startsWith(QStringLiteral("mnuRecentFile"))
                                        ? QStringLiteral("最近使ったファイル")
                                        : plain_caption(item->text());
            ++commands;
            const auto it = topics.find(caption);
            ASSERT_NE(it, topics.end()) << menu->text().toStdString() << " > "
                                        << caption.toStdString() << " has no topic in 目次";
            EXPECT_TRUE(QFile::exists(QStringLiteral(KOSTRA_BIN_DIR "/help/") + it->second))
                << it->second.toStdString();
        }
    }
    // 6 + 5 recent files, 1, 3, 7, 3, 2 items: the whole tree was walked.
    EXPECT_EQ(commands, 27);
}

TEST_F(HelpTopics, TheHelpCommandOpensTheInstalledContents) {
    ui::HelpWindowPresenter help(env.program_dir, boxes);
    const auto window = shell::AssembleMainWindow(env, {nullptr, nullptr, &help});
    window->commands().help->trigger();
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(help.window()->documentTitle(), QStringLiteral("目次"));
    EXPECT_TRUE(help.window()->isVisible());
}

}  // namespace
}  // namespace kostra
