#pragma once
// The open and save file dialogs behind a small interface: the program shows a QFileDialog,
// tests hand in a file name or cancel.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace kostra::ui {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    // Pairs of description and pattern separated by "|", e.g.
    // "ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd|重力式防波堤ﾃﾞｰﾀ ﾌｧｲﾙ (*.wnt)|*.wnt". Patterns match any case.
    QString filter;
    QString start_folder;
    QWidget* owner = nullptr;
};

class FileDialogPresenter {
  public:
    virtual ~FileDialogPresenter() = default;
    // The full file name chosen, or nothing when the dialog was cancelled. Open takes only a
    // file that exists; save takes any name and never asks before replacing a file.
    virtual std::optional<QString> choose(const FileDialogRequest& request) = 0;
};

class QtFileDialogPresenter : public FileDialogPresenter {
  public:
    std::optional<QString> choose(const FileDialogRequest& request) override;
};

// The Qt name filters of a "description|pattern|..." filter: "description (pattern)" each,
// keeping a description that already names its patterns.
QStringList qt_name_filters(const QString& filter);

}  // namespace kostra::ui
