#pragma once
// Starts one console program of the system and waits for it: the program from the program folder
// with the work folder current, its BOX lines on standard error shown as message boxes one at a
// time, the answer of a yes/no box written to its standard input. The caller disables the main
// window; the wait runs a local event loop, so the window repaints meanwhile.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "qtshell/message_presenter.h"

class QWidget;

namespace kostra::shell {

enum class ProgramEnd { Finished, Stopped, Failed };

// How an exit code ends the wait. Run: 0 finished, 1 stopped, anything else a failure with its
// box. Viewer: any code ends the wait as finished; only a failed start or a crash is a failure.
enum class EndRule { Run, Viewer };

// One BOX line, "BOX <style> <caption>: <text>", as a message box; nullopt for any other line.
// "\n" in caption and text is a line break, "\\" a backslash.
std::optional<ui::MessageBox> ParseBoxLine(const QString& line, QWidget* owner);

// The lines of a program's standard error as they arrive. A line is kept up to kMaxLineBytes;
// the rest of a longer one is dropped up to its line end, so that a program writing without a
// line end never grows the front end.
class LineCollector {
  public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;
    void add(QByteArrayView data);
    // The last line, when it has no line end.
    void finish();
    // The complete lines since the last take.
    std::vector<QByteArray> take();

  private:
    QByteArray partial_;
    std::vector<QByteArray> lines_;
};

class ProgramRunner {
  public:
    // Boxes go through `messages`, owned by `window`, which also stays closed to close requests
    // while a program runs.
    ProgramRunner(QString program_dir, QString work_dir, ui::MessagePresenter& messages,
                  QWidget* window);

    // The system's procedure StartAndWait. Runs <program dir>/<name> with the arguments until it
    // has ended and all its boxes are closed. A failure shows an untitled exclamation box naming
    // the program, and so does a stop (exit code 1) of a run's program that showed no box of its
    // own. A line that begins "BOX " but is no box line is shown as it stands, with the program's
    // name as its title. A program that cannot be started is named with its path and the reason. A
    // viewer that ends with a code other than 0 and showed no box has the other text of its
    // standard error shown (at most kMaxOtherBytes characters).
    static constexpr qsizetype kMaxOtherBytes = 4000;
    ProgramEnd StartAndWait(const QString& name, const QStringList& arguments, EndRule rule);

  private:
    QString program_dir_;
    QString work_dir_;
    ui::MessagePresenter& messages_;
    QWidget* window_;
};

}  // namespace kostra::shell
