// The help: menu KOSTRAのヘルプ and toolbar button 12 open one window at the contents page.
#include <QTextBrowser>

#include "qtshell/testing/screenshot.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

TEST_F(RunTest, HelpOpensOneWindowAtTheContents) {
    // The help pages as the build copied them into the program folder.
    const QString installed = QStringLiteral(KOSTRA_BIN_DIR "/help/index.html");
    ASSERT_TRUE(QFile::exists(installed));
    QDir().mkpath(QDir(program).filePath("help"));
    ASSERT_TRUE(QFile::copy(installed, QDir(program).filePath("help/index.html")));
    start_connected();
    ui::HelpWindowPresenter real(program, boxes);
    window->setHelpPresenter(&real);

    trigger("help");
    QTextBrowser* help_window = real.window();
    ASSERT_NE(help_window, nullptr);
    EXPECT_TRUE(help_window->isVisible());
    EXPECT_EQ(help_window->documentTitle(), "目次");
    EXPECT_TRUE(help_window->toPlainText().contains("偏心傾斜荷重による検討"));
    ui::testing::SaveScreenshot(help_window, QStringLiteral("help_window"));

    click_button(12);
    EXPECT_EQ(real.window(), help_window);  // the same window, raised
    EXPECT_TRUE(help_window->isVisible());
    help_window->close();
    click_button(12);  // closed: a new one
    EXPECT_NE(real.window(), nullptr);
    EXPECT_TRUE(real.window()->isVisible());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(RunTest, HelpWithoutItsFolderSaysSo) {
    start_connected();
    ui::HelpWindowPresenter real(program, boxes);
    window->setHelpPresenter(&real);
    boxes.expect(ui::MessageAnswer::Ok);
    trigger("help");
    EXPECT_EQ(real.window(), nullptr);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.contains(QDir(program).filePath("help")));
    EXPECT_EQ(boxes.boxes()[0].icon, ui::MessageIcon::Exclamation);

    // The recording presenter of the other tests sees the toolbar button too.
    window->setHelpPresenter(&help);
    click_button(12);
    EXPECT_EQ(help.calls, 1);
    EXPECT_EQ(help.last_owner, window.get());
}

}  // namespace
}  // namespace kostra::shell::testing
