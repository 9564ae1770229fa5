#pragma once
// Saves what a window shows, so that a person can look at every window after a test run.
#include <QString>

class QWidget;

namespace kostra::ui::testing {

// Writes widget->grab() as <build folder>/screenshots/<name>.png; returns the file path.
QString SaveScreenshot(QWidget* widget, const QString& name);

}  // namespace kostra::ui::testing
