// オプション > カスタマイズ: the options dialog over the main window on the work folder's
// VUZ_DAT.CST, its ﾍﾙﾌﾟ through the help presenter.
#include <QAbstractButton>
#include <QTimer>

#include "common/text_file.h"
#include "frontend/dialogs/options_dialog.h"
#include "frontend/ui/number_box.h"
#include "run_fixture.h"

namespace kostra::shell::testing {
namespace {

TEST_F(RunTest, CustomiseOpensTheOptionsDialogOverTheMainWindow) {
    start_connected();
    const QString file = work_file(QStringLiteral("VUZ_DAT.CST"));
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KOSTRA_SOURCE_DIR "/data/VUZ_DAT.CST"), file));
    ASSERT_TRUE(write_file(file.toStdString(),
                           "30.000\r\n45,45\r\n0.5\r\n0.5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n"));

    // The dialog is modal: answered from the event loop it runs.
    auto answer = [&](const char* button, QString* shown) {
        QTimer::singleShot(50, [this, button, shown] {
            auto* dialog = qobject_cast<dialogs::OptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->parentWidget(), window.get());
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("カスタマイズ"));
            *shown = dialog->findChild<ui::NumberBox*>(QStringLiteral("txt_gm1_2"))->text();
            dialog->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
        });
    };
    QString shown;
    answer("cmd_ogm_2", &shown);
    trigger("custom");
    EXPECT_EQ(shown, QStringLiteral("30.000"));
    EXPECT_EQ(help.calls, 1);
    EXPECT_NE(help.last_owner, window.get());  // the dialog's own help request
    EXPECT_EQ(window->design().WallFrictionAngle, 30);
    EXPECT_EQ(read_file(file.toStdString()),
              "30\r\n45,45\r\n0.5\r\n0.5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
}  // namespace kostra::shell::testing
