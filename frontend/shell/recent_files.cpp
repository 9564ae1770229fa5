// The recent-files list of the file menu, kept in the settings store.
#include <QAction>

#include "frontend/shell/main_window.h"
#include "frontend/shell/settings_store.h"
#include "frontend/shell/work_folder.h"

namespace kostra::shell {
namespace {

const QString kSection = QStringLiteral("Recent Files");

QString key(int position) {
    return QStringLiteral("RecentFile%1").arg(position);
}

}  // namespace

// Another instance in another work folder may have changed the list since this one read it: the
// move to the front starts from the list as stored at that moment.
void MainWindow::UpdateFileMenu(const QString& file_name) {
    env_.settings->change([&] {
        GetRecentFiles();
        int npos = kRecentFiles;
        OnRecentFilesList(file_name, npos);
        WriteRecentFiles(file_name, npos);
    });
    GetRecentFiles();
}

// An entry of the same project (the same file pair, however its name was written) is the one
// moved to the front, so that a project holds one entry.
bool MainWindow::OnRecentFilesList(const QString& file_name, int& npos) const {
    for (int k = 1; k <= kRecentFiles; ++k) {
        if (!recent_captions_[k].isEmpty() && SameProject(recent_captions_[k], file_name)) {
            npos = k;
            return true;
        }
    }
    npos = kRecentFiles;
    return false;
}

void MainWindow::WriteRecentFiles(const QString& open_file_name, int npos) {
    for (int i = npos - 1; i >= 1; --i) {
        const QString value = env_.settings->value(kSection, key(i));
        if (!value.isEmpty()) env_.settings->setValue(kSection, key(i + 1), value);
    }
    env_.settings->setValue(kSection, key(1), open_file_name);
}

void MainWindow::GetRecentFiles() {
    // Only the four positions the menu has; other keys of the section are not read.
    for (int k = 1; k <= kRecentFiles; ++k) {
        const QString value = env_.settings->value(kSection, key(k));
        if (value.isEmpty()) break;
        recent_items_[0]->setVisible(true);
        recent_captions_[k] = value;
        QString shown = value;
        recent_items_[k]->setText(shown.replace(QLatin1Char('&'), QStringLiteral("&&")));
        recent_items_[k]->setVisible(true);
    }
}

void MainWindow::openRecentFile(int index) {
    if (RefuseUnreadableInput()) return;
    StoreAllPages();
    if (!AskToSaveChanges(
            QStringLiteral("現在開いているデータが保存されていません。保存しますか？")))
        return;
    loadProject(recent_captions_[index]);
}

}  // namespace kostra::shell
