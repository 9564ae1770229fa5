/*
 * Shows Qt's own non-native file dialog for one open or save request and returns the chosen path,
 * or nothing when cancelled. The request's filter text, with descriptions and patterns alternating
 * between "|" marks, is turned into Qt name filters first.
 */
#include "frontend/ui/file_dialog_presenter.h"

#include <QFileDialog>

namespace kostra::ui {

// Takes the parts two at a time, and a trailing odd part is dropped. "Project (*.KQD)|*.KQD" stays
// "Project (*.KQD)", while "Project|*.KQD" becomes "Project (*.KQD)".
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

std::optional<QString> QtFileDialogPresenter::choose(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title, request.start_folder);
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
    }
    // A cancelled dialog, or one with nothing selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace kostra::ui
