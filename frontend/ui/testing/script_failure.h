#pragma once
// How a test double of a presenter fails the running test: defined by the Qt test entry.
#include <QString>

namespace kostra::ui::testing {

void ReportScriptFailure(const QString& what);

}  // namespace kostra::ui::testing
