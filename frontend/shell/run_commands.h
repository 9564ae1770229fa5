#pragma once
// The commands of the main window that run programs and show results: the run (実行, button 5),
// the print (帳票印刷, button 6), the result commands (結果表示, 偏心傾斜荷重による検討), the view
// commands 全体, 拡大 and 縮小 (menu 表示, buttons 8 to 10), the pan by the scroll bars and the
// cursor coordinates in panel 2.
#include <QObject>
#include <QString>
#include <QStringList>
#include <string_view>

#include "common/chain_programs.h"
#include "frontend/shell/program_runner.h"

namespace kostra::shell {

class MainWindow;
class ResultWindows;

// The programs of a run, in the order they are started: the chain's (common/chain_programs.txt).
inline const QStringList kWorkProgramOrder = [] {
    QStringList names;
    for (std::string_view p : kChainPrograms)
        names << QString::fromLatin1(p.data(), static_cast<qsizetype>(p.size()));
    return names;
}();

// The view procedures of the picture box: fit all, zoom-in mode and zoom-out mode (the system's
// procedures, named as such).
class ViewProcedures {
  public:
    virtual ~ViewProcedures() = default;
    virtual void ShowWholeView() = 0;
    virtual void BeginZoomIn() = 0;
    virtual void BeginZoomOut() = 0;
};

// Shows toolbar button 8, 9 or 10 pressed or released (the view's mouse mode); pressing one
// releases the others.
void SetViewButtonPressed(MainWindow& window, int index, bool pressed);

// Text of panel 2 for a cursor at world point (x, y) m: "X:" f(x) " Y:" f(y), f clamped to
// ±999.99, two decimals, padded to 7 characters.
QString CursorText(double x, double y);

class RunCommands : public QObject {
  public:
    // Lives as long as the window (its child).
    RunCommands(MainWindow& window, ResultWindows& results, ViewProcedures& view);

    void runCalculation();
    void showPrintData();
    void showResults();
    void studyEccentricLoad();
    void showWholeView();
    void zoomIn();
    void zoomOut();
    void horizontalScrolled(int value);
    void verticalScrolled(int value);
    void cursorMoved(int x, int y);

  private:
    // The first steps of the print and result commands: the EDT pair written from the pages,
    // the file of the last run required (else its box, false), the changed-data notice when the
    // design differs from the one of the last run. After a run that stopped the box says where
    // first, and goes on with stopped_line; a command that needs what the run did not make
    // (an empty stopped_line) refuses as without its file.
    struct LastRunCheck {
        QString file, title, missing, second_line, stopped_line;
    };
    bool checkLastRun(const LastRunCheck& check);
    bool viewFitted() const;
    ProgramRunner runner();

    MainWindow& window_;
    ResultWindows& results_;
    ViewProcedures& view_;
};

// Connects the commands above to the window's commands, scroll bars and picture box
// (AssembleMainWindow does).
RunCommands& ConnectRunCommands(MainWindow& window, ResultWindows& results, ViewProcedures& view);

}  // namespace kostra::shell
