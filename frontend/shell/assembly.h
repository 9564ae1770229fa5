#pragma once
// The main window as the program runs it: the frame, the seven input pages with their frame and
// view procedures, the result windows, the help and the run, result, print and view commands.
// zorovav and every window test build it here; a test may stand in for what it watches.
#include <memory>

#include "frontend/shell/main_window.h"

namespace kostra::shell {

// Doubles a test puts in place of the real parts; null: the real one.
struct StandIns {
    ResultWindows* results = nullptr;  // the windows of frontend/results
    ViewProcedures* view = nullptr;    // the page frame's fit and zoom modes
    HelpPresenter* help = nullptr;     // the help window over help/ of the program folder
};

std::unique_ptr<MainWindow> AssembleMainWindow(const ShellEnvironment& env,
                                               const StandIns& stand_ins = {});

}  // namespace kostra::shell
