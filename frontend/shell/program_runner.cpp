#include "frontend/shell/program_runner.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QWidget>
#include <deque>

namespace kostra::shell {
namespace {

// A disabled window still gets its close requests: they are refused while a program runs.
class CloseBlocker : public QObject {
  public:
    explicit CloseBlocker(QWidget* window) : window_(window) {
        if (window_) window_->installEventFilter(this);
    }
    ~CloseBlocker() override {
        if (window_) window_->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Close) return false;
        event->ignore();
        return true;
    }

  private:
    QWidget* window_;
};

QString Unescape(QStringView text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == QLatin1Char('n') || next == QLatin1Char('\\')) {
                out += next == QLatin1Char('n') ? QLatin1Char('\n') : QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::optional<ui::MessageBox> ParseBoxLine(const QString& line, QWidget* owner) {
    static const QString kHead = QStringLiteral("BOX ");
    if (!line.startsWith(kHead)) return std::nullopt;
    const qsizetype blank = line.indexOf(QLatin1Char(' '), kHead.size());
    if (blank < 0) return std::nullopt;
    const QString style = line.mid(kHead.size(), blank - kHead.size());
    const qsizetype colon = line.indexOf(QStringLiteral(": "), blank + 1);
    if (colon < 0) return std::nullopt;
    int code;
    if (style == QLatin1String("ok")) {
        code = 0;  // OK
    } else if (style == QLatin1String("yesno")) {
        code = 4 + 32;  // Yes/No, question icon
    } else {
        return std::nullopt;
    }
    return ui::MessageBox::from_style(code,
                                      Unescape(QStringView(line).mid(blank + 1, colon - blank - 1)),
                                      Unescape(QStringView(line).mid(colon + 2)), owner);
}

ProgramRunner::ProgramRunner(QString program_dir, QString work_dir, ui::MessagePresenter& messages,
                             QWidget* window)
    : program_dir_(std::move(program_dir)),
      work_dir_(std::move(work_dir)),
      messages_(messages),
      window_(window) {}

ProgramEnd ProgramRunner::StartAndWait(const QString& name, const QStringList& arguments,
                                       EndRule rule) {
    const CloseBlocker blocker(window_);
    QProcess process;
    process.setProgram(QDir(program_dir_).filePath(name));
    process.setArguments(arguments);
    process.setWorkingDirectory(work_dir_);
    process.setStandardOutputFile(QProcess::nullDevice());  // read by nobody, never fills up

    QEventLoop loop;
    QByteArray partial;  // standard error up to a line end not yet received
    // A box and whether its question is to be answered No: a malformed yes/no line cannot be
    // asked, and the program must not wait for an answer that never comes.
    std::deque<std::pair<ui::MessageBox, bool>> boxes;
    int shown = 0;
    bool showing = false;
    bool ended = false;
    bool failed_start = false;

    auto take_lines = [&](bool at_end) {
        partial += process.readAllStandardError();
        qsizetype end;
        while ((end = partial.indexOf('\n')) >= 0 || (at_end && !partial.isEmpty())) {
            QByteArray line = end >= 0 ? partial.left(end) : partial;
            partial.remove(0, end >= 0 ? end + 1 : partial.size());
            if (line.endsWith('\r')) line.chop(1);
            const QString text = QString::fromUtf8(line);
            if (auto box = ParseBoxLine(text, window_)) {
                boxes.emplace_back(*box, false);
            } else if (text.startsWith(QLatin1String("BOX ")) || text == QLatin1String("BOX")) {
                // Meant as a box but malformed: shown as it stands rather than lost.
                boxes.emplace_back(ui::MessageBox::plain(name, text, window_),
                                   text.startsWith(QLatin1String("BOX yesno")));
            }
        }
    };
    // Boxes one at a time in the order written; a box open keeps the wait going.
    auto show_boxes = [&] {
        if (showing) return;
        showing = true;
        while (!boxes.empty()) {
            const auto [box, answer_no] = boxes.front();
            boxes.pop_front();
            const ui::MessageAnswer answer = messages_.show(box);
            ++shown;
            if (process.state() != QProcess::Running) continue;
            if (box.buttons == ui::MessageButtons::YesNo) {
                process.write(answer == ui::MessageAnswer::Yes ? "y\n" : "n\n");
            } else if (answer_no) {
                process.write("n\n");
            }
        }
        showing = false;
        if (ended) loop.quit();
    };

    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        take_lines(false);
        show_boxes();
    });
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        take_lines(true);
        show_boxes();
    });
    // A failed start sends no finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        ended = failed_start = true;
        show_boxes();
    });

    process.start(QIODevice::ReadWrite);
    if (!ended) loop.exec();  // a start may fail at once

    QString failure;
    if (failed_start) {
        failure = QStringLiteral("%1 を起動できません。").arg(name);
    } else if (process.exitStatus() == QProcess::CrashExit) {
        failure = QStringLiteral("%1 が異常終了しました。").arg(name);
    } else if (rule == EndRule::Viewer || process.exitCode() == 0) {
        return ProgramEnd::Finished;
    } else if (process.exitCode() == 1) {
        // A program that stops says why in its own box; one that stopped without a word is
        // named, so that the user sees the run has ended.
        if (shown > 0) return ProgramEnd::Stopped;
        messages_.show(ui::MessageBox::exclamation(
            QString(), QStringLiteral("%1 が中断しました。（終了コード 1）").arg(name), window_));
        return ProgramEnd::Stopped;
    } else {
        failure = QStringLiteral("%1 が異常終了しました。（終了コード %2）")
                      .arg(name)
                      .arg(process.exitCode());
    }
    messages_.show(ui::MessageBox::exclamation(QString(), failure, window_));
    return ProgramEnd::Failed;
}

}  // namespace kostra::shell
