#include "qtshell/file_dialog_presenter.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "qtshell/screen_fit.h"

namespace kostra::ui {

QStringList qt_name_filters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        const QString named = QLatin1Char('(') + pattern + QLatin1Char(')');
        filters << (description.endsWith(named) ? description
                                                : description + QLatin1Char(' ') + named);
    }
    return filters;
}

namespace {

// Qt's dialog reads double quotes in its name box as a list of names ("a" "b"): a name holding
// one would be refused or shortened to another name. The save dialog takes such a name as typed,
// and its caller judges it.
class FileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    void TakeQuotedNamesAsTyped() {
        name_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!name_ || !buttons) return;
        // After the dialog's own check of the name, which turns the button off.
        connect(name_, &QLineEdit::textChanged, this, [buttons](const QString& text) {
            if (!quoted(text)) return;
            for (QAbstractButton* b : buttons->buttons()) {
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->setEnabled(true);
            }
        });
    }
    void accept() override {
        if (!name_ || !quoted(name_->text())) return QFileDialog::accept();
        const QString text = name_->text();
        typed_ = QDir::isAbsolutePath(text) ? text : directory().filePath(text);
        QDialog::accept();
    }
    // The name as typed when it holds a double quote; else nothing (the dialog's own choice).
    const std::optional<QString>& typed() const { return typed_; }

  private:
    static bool quoted(const QString& text) { return text.contains(QLatin1Char('"')); }
    QLineEdit* name_ = nullptr;
    std::optional<QString> typed_;
};

}  // namespace

std::optional<QString> QtFileDialogPresenter::choose(const FileDialogRequest& request) {
    FileDialog dialog(request.owner, request.title, request.start_folder);
    dialog.setNameFilters(qt_name_filters(request.filter));
    // Patterns match name.KQD and name.kqd alike.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (request.mode == FileDialogRequest::Mode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.TakeQuotedNamesAsTyped();
    }
    // The size, type and date columns as wide as their texts ("2026/12/13 12:16"); the names
    // take the room left.
    if (auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    // Inside the screen's available area at any scale: as large as fits, centred.
    PlaceInsideScreen(&dialog, request.owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (dialog.typed()) return dialog.typed();
    if (dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace kostra::ui
