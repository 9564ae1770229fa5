// Start-up and shutdown of the main window, the save question and the results of the last run.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QScrollBar>

#include "frontend/pages/edit/page_frame_rules.h"
#include "frontend/shell/about_window.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/splash_window.h"
#include "frontend/shell/work_folder.h"
#include "frontend/ui/twips.h"
#include "qtshell/screen_fit.h"

namespace kostra::shell {

bool MainWindow::startUp() {
    // One instance per work folder: a second one says so before it touches any file; a folder
    // that cannot be created or written is named with the reason.
    work_dir_ = env_.work_dir.isEmpty() ? ResolveWorkFolder() : env_.work_dir;
    WorkFolderClaim claim = ClaimWorkFolder(work_dir_);
    if (claim.result != WorkFolderClaim::Result::Taken) {
        not_started_ = true;
        refused_start_exit_code_ = claim.result == WorkFolderClaim::Result::Running ? 0 : 1;
        const QString text = claim.result == WorkFolderClaim::Result::Running
                                 ? QStringLiteral("このアプリケーションは既に起動しています。")
                                 : claim.message;
        messages().show(ui::MessageBox::critical(QStringLiteral("ロードエラー"), text, this));
        return false;
    }
    lock_ = std::move(claim.lock);

    design_->WorkDir = QDir::cleanPath(QDir(work_dir_).absolutePath()).toStdString();
    // A work folder too full for the installation files, or a version file that cannot be
    // read, is said; the start goes on.
    QString problem = CopyInstallationFiles(env_.program_dir, work_dir_);
    view_.PicWidth = 6555;
    view_.PicHeight = 6315;
    QString version_problem;
    design_->SysVersion = ReadSysVersion(work_dir_, &version_problem).toStdString();
    if (problem.isEmpty()) problem = version_problem;
    if (!problem.isEmpty()) {
        messages().show(ui::MessageBox::exclamation(QStringLiteral("ロードエラー"), problem, this));
    }

    {
        SplashWindow splash(QString::fromStdString(design_->SysVersion));
        splash.show();
        splash.repaint();
        splash.close();
    }

    // An outer window of 800 x 600 pixels, frame included, in the middle of the screen's
    // available area; as large as fits where the screen (at its scale) is smaller.
    winId();  // the platform window, which knows the frame
    resize(QSize(800, 600) - (frameGeometry().size() - size()));
    ui::PlaceInsideScreen(this, nullptr);
    layOutFrame();
    GetRecentFiles();

    frame_.tabs = kPageCount;
    for (int i = 0; i < kPageCount; ++i) {
        QWidget* page = pageContainer(i);
        page->move(ui::roundedPixels(QPoint(i == pages::kConditionsPage ? 120 : 7380, 1020)));
        page->hide();
        page->setEnabled(false);
    }
    layOutFrame();  // as the first show of the window does
    setWindowTitle(kAppTitle);
    pageContainer(pages::kConditionsPage)->setEnabled(true);
    pageContainer(pages::kConditionsPage)->show();
    frame_.tab_no = pages::kConditionsPage;
    {
        const QSignalBlocker quiet(page_buttons_);
        pageButton(0)->setChecked(true);
    }
    picture_->widget()->hide();
    horizontal_bar_->hide();
    vertical_bar_->hide();

    DeleteRunResults();
    design::ResetDesignData(*design_);
    FillAllPages();
    StoreAllPages();
    writeCalcPair(QStringLiteral("ORG"));
    project_file_name_ = kUntitled;
    design_->DataFileName = kUntitled.toStdString();
    return true;
}

void MainWindow::DeleteRunResults() {
    shell::DeleteRunResults(work_dir_);
}

void MainWindow::showFileMessage(const std::string& text) {
    messages().show(ui::MessageBox::exclamation(QString(), QString::fromStdString(text), this));
}

bool MainWindow::writeCalcPair(const QString& ext) {
    const design::FileStatus status = design::WriteDesignFiles(*design_, ext.toStdString(), 1);
    if (!status.ok()) showFileMessage(status.message);
    if (ext == QLatin1String("ORG")) org_write_failed_ = !status.ok();
    return status.ok();
}

bool MainWindow::AskToSaveChanges(const QString& text) {
    const bool edt_written = writeCalcPair(QStringLiteral("EDT"));
    // A failed write leaves a pair that may look equal: the design then counts as changed.
    const bool changed = !edt_written || org_write_failed_ ||
                         design::CompareCalcFiles(design_->WorkDir, "EDT", "ORG") != 0;
    if (!changed) return true;
    const ui::MessageAnswer answer = messages().show(
        ui::MessageBox{QStringLiteral("保存確認"), text, ui::MessageIcon::Information,
                       ui::MessageButtons::YesNoCancel, 1, this});
    switch (answer) {
        case ui::MessageAnswer::Yes:
            // Go on only when the save completed; a failed or cancelled save keeps the design.
            return untitled() ? saveProjectAs() : saveProject();
        case ui::MessageAnswer::No:
            return true;
        default:
            return false;
    }
}

void MainWindow::showVersion() {
    AboutWindow about(QString::fromStdString(design_->SysVersion), this);
    about.exec();
}

}  // namespace kostra::shell
