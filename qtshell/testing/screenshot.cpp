/*
 * Grabs a widget's rendering into a named PNG in the build's screenshot folder and returns its
 * path.
 */
#include "qtshell/testing/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace kostra::ui::testing {

QString SaveScreenshot(QWidget* widget, const QString& name) {
    const QString dir = QStringLiteral(KOSTRA_SCREENSHOT_DIR);
    // Made on every call, so the first shot of a run finds the folder.
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

}  // namespace kostra::ui::testing
