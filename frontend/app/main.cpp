// zorovav: the front end of the breakwater design system.
#include <QApplication>

#include "frontend/shell/assembly.h"
#include "frontend/shell/settings_store.h"
#include "qtshell/application_setup.h"

int main(int argc, char** argv) {
    kostra::ui::UseJapaneseLocale();
    QApplication app(argc, argv);
    kostra::ui::SetUpJapaneseApplication(app);
    kostra::ui::QtMessagePresenter messages;
    kostra::ui::QtFileDialogPresenter files;
    kostra::shell::QtSettingsStore settings;
    kostra::shell::ShellEnvironment env;
    env.program_dir = QApplication::applicationDirPath();
    env.messages = &messages;
    env.files = &files;
    env.settings = &settings;
    const auto window = kostra::shell::AssembleMainWindow(env);
    // The work folder is held by another instance (0), or unusable (1).
    if (!window->startUp()) return window->refusedStartExitCode();
    window->show();
    return app.exec();
}
