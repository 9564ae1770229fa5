/*
 * Builds the main window and installs its input pages, then uses each double of StandIns that is
 * set or else a real part the window owns (results, help), hands the window its help presenter,
 * and connects the run commands to the chosen results and view procedures.
 */
#include "frontend/shell/assembly.h"

#include "frontend/shell/result_windows.h"
#include "frontend/shell/run_commands.h"
#include "frontend/ui/help_presenter.h"

namespace kostra::shell {

std::unique_ptr<MainWindow> AssembleMainWindow(const ShellEnvironment& env,
                                               const StandIns& stand_ins) {
    auto window = std::make_unique<MainWindow>(env);
    window->installInputPages();
    ResultWindows* results = stand_ins.results;
    if (!results) {
        window->own_results_ = std::make_unique<QtResultWindows>(*window);
        results = window->own_results_.get();
    }
    HelpPresenter* help = stand_ins.help;
    if (!help) {
        window->own_help_ =
            std::make_unique<ui::HelpWindowPresenter>(env.program_dir, *env.messages);
        help = window->own_help_.get();
    }
    window->setHelpPresenter(help);
    ViewProcedures& view = stand_ins.view ? *stand_ins.view : window->viewProcedures();
    window->run_commands_ = &ConnectRunCommands(*window, *results, view);
    return window;
}

}  // namespace kostra::shell
