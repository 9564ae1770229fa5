#include "frontend/shell/program_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <deque>

#include "common/file_problem.h"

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

// Why a program cannot be started, as the readers word it: missing, a folder, not executable.
QString StartProblem(const QString& path) {
    struct stat st {};
    int error = 0;
    if (::stat(path.toLocal8Bit().constData(), &st) != 0) {
        error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        error = EISDIR;
    } else if (::access(path.toLocal8Bit().constData(), X_OK) != 0) {
        error = errno;
    }
    if (error == 0) return {};
    return QString::fromStdString(file_problem_line(path.toStdString(), error));
}

}  // namespace

void LineCollector::add(QByteArrayView data) {
    while (!data.isEmpty()) {
        const qsizetype end = data.indexOf('\n');
        const QByteArrayView piece = end >= 0 ? data.first(end) : data;
        // What runs past the bound is dropped up to the line end.
        const qsizetype room = kMaxLineBytes - partial_.size();
        if (room > 0) partial_.append(piece.first(std::min(room, piece.size())));
        if (end < 0) return;
        lines_.push_back(partial_);
        partial_.clear();
        data = data.sliced(end + 1);
    }
}

void LineCollector::finish() {
    if (!partial_.isEmpty()) lines_.push_back(partial_);
    partial_.clear();
}

std::vector<QByteArray> LineCollector::take() {
    std::vector<QByteArray> lines;
    lines.swap(lines_);
    return lines;
}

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
    LineCollector collector;
    QString other_text;  // the lines of standard error that are no box, up to kMaxOtherBytes
    // A box and whether its question is to be answered No: a malformed yes/no line cannot be
    // asked, and the program must not wait for an answer that never comes.
    std::deque<std::pair<ui::MessageBox, bool>> boxes;
    int shown = 0;
    bool showing = false;
    bool ended = false;
    bool failed_start = false;

    auto take_lines = [&](bool at_end) {
        collector.add(process.readAllStandardError());
        if (at_end) collector.finish();
        for (QByteArray& line : collector.take()) {
            if (line.endsWith('\r')) line.chop(1);
            const QString text = QString::fromUtf8(line);
            if (auto box = ParseBoxLine(text, window_)) {
                boxes.emplace_back(*box, false);
            } else if (text.startsWith(QLatin1String("BOX ")) || text == QLatin1String("BOX")) {
                // Meant as a box but malformed: shown as it stands rather than lost.
                boxes.emplace_back(ui::MessageBox::plain(name, text, window_),
                                   text.startsWith(QLatin1String("BOX yesno")));
            } else if (!text.isEmpty() && other_text.size() < kMaxOtherBytes) {
                if (!other_text.isEmpty()) other_text += QLatin1Char('\n');
                other_text += text.left(kMaxOtherBytes - other_text.size());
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
        QString why = StartProblem(process.program());
        if (why.isEmpty()) why = process.program() + QStringLiteral(": ") + process.errorString();
        failure += QLatin1Char('\n') + why;
    } else if (process.exitStatus() == QProcess::CrashExit) {
        failure = QStringLiteral("%1 が異常終了しました。").arg(name);
    } else if (process.exitCode() == 0) {
        return ProgramEnd::Finished;
    } else if (rule == EndRule::Viewer) {
        // Any code ends the viewer's wait; a viewer that ended with a code and said why only on
        // its standard error has that text shown.
        if (shown == 0 && !other_text.isEmpty()) {
            messages_.show(
                ui::MessageBox::exclamation(QString(),
                                            QStringLiteral("%1 が終了しました。（終了コード %2）\n")
                                                    .arg(name)
                                                    .arg(process.exitCode()) +
                                                other_text,
                                            window_));
        }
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
