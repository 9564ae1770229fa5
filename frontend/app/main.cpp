// zorovav: the front end of the breakwater design system.
#include <QApplication>

#include "frontend/shell/main_window.h"
#include "frontend/shell/result_windows.h"
#include "frontend/shell/run_commands.h"
#include "frontend/shell/settings_store.h"
#include "frontend/ui/application_setup.h"
#include "frontend/ui/help_presenter.h"

int main(int argc, char** argv) {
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
    kostra::ui::HelpWindowPresenter help(env.program_dir, messages);
    kostra::shell::MainWindow window(env);
    kostra::shell::QtResultWindows results(window);
    kostra::shell::ConnectRunCommands(window, results, &window.view_procedures());
    window.set_help_presenter(&help);
    if (!window.startUp()) return 0;  // the work folder is held by another instance, or unusable
    window.show();
    return app.exec();
}
