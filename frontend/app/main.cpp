// zorovav: the front end of the breakwater design system.
#include <QApplication>

#include "frontend/shell/main_window.h"
#include "frontend/shell/settings_store.h"
#include "frontend/ui/application_setup.h"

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
    kostra::shell::MainWindow window(env);
    if (!window.Form_Load()) return 0;  // another instance runs on this work folder
    window.show();
    return app.exec();
}
