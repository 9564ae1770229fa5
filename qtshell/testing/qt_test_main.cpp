// Test entry of the Qt test executables: GoogleTest inside a QApplication on the offscreen
// platform, with the standard paths in test mode and the work folder in a temporary folder, so
// no user settings or files are touched. Locale, Qt's own texts and font as in the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "qtshell/application_setup.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    kostra::ui::UseJapaneseLocale();
    QApplication app(argc, argv);
    QTemporaryDir work;
    qputenv("KOSTRA_WORK", work.path().toLocal8Bit());
    kostra::ui::SetUpJapaneseApplication(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
