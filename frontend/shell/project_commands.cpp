// The project commands: new, open, save, save as, and the common end of new and open.
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>
#include <cerrno>

#include "common/file_problem.h"
#include "common/line_cursor.h"
#include "frontend/data/old_import.h"
#include "frontend/pages/edit/improved_body_rules.h"
#include "frontend/pages/page_frame.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/work_folder.h"

namespace kostra::shell {
namespace {

const QString kNotSaved =
    QStringLiteral("現在開いているデータが保存されていません。保存しますか？");
const QString kOpenFilter =
    QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd|重力式防波堤ﾃﾞｰﾀ ﾌｧｲﾙ (*.wnt)|*.wnt");
const QString kSaveFilter = QStringLiteral("ﾃﾞｰﾀ ﾌｧｲﾙ (*.kqd)|*.kqd");
const QString kUnusableName = QStringLiteral(
    "ファイル名に使えない文字があります: %1\n"
    "次の文字はファイル名に使えません: \\ : * ? \" < > | と制御文字");

// The name less its four-character extension.
QString stem_of(const QString& name) {
    return name.left(name.size() - 4);
}

}  // namespace

void MainWindow::setCaption(const QString& title) {
    setWindowTitle(kAppTitle + QStringLiteral(" - ") + title);
}

// Open starts where the last project was, else, run from the build, in the source tree's
// examples.
QString MainWindow::dialogStartFolder() const {
    if (!last_folder_.isEmpty()) return last_folder_;
    const QString build_bin = QFileInfo(QStringLiteral(KOSTRA_BIN_DIR)).canonicalFilePath();
    if (!build_bin.isEmpty() && QFileInfo(env_.program_dir).canonicalFilePath() == build_bin) {
        return QStringLiteral(KOSTRA_SOURCE_DIR "/examples");
    }
    return QDir::homePath();
}

// Save as starts where the engineer keeps projects: the folder of the most recent project
// opened or saved outside the source tree, never in the tree's examples.
QString MainWindow::saveStartFolder() const {
    const QString tree = QFileInfo(QStringLiteral(KOSTRA_SOURCE_DIR)).canonicalFilePath();
    for (int k = 1; k <= kRecentFiles; ++k) {
        if (recent_captions_[k].isEmpty()) continue;
        const QString folder = QFileInfo(recent_captions_[k]).dir().canonicalPath();
        if (folder.isEmpty()) continue;  // gone
        const bool in_tree = !tree.isEmpty() && (folder == tree || folder.startsWith(tree + '/'));
        if (!in_tree) return folder;
    }
    return QDir::homePath();
}

void MainWindow::newProject() {
    if (RefuseUnreadableInput()) return;
    StoreAllPages();
    if (!AskToSaveChanges(kNotSaved)) return;
    setCaption(kUntitled);
    design::ResetDesignData(*design_);
    project_file_name_ = kUntitled;
    ReloadWorkspace(false);
}

void MainWindow::openProject() {
    if (RefuseUnreadableInput()) return;
    StoreAllPages();
    if (!AskToSaveChanges(kNotSaved)) return;
    ui::FileDialogRequest request;
    request.mode = ui::FileDialogRequest::Mode::Open;
    request.filter = kOpenFilter;
    request.start_folder = dialogStartFolder();
    request.owner = this;
    const std::optional<QString> name = env_.files->choose(request);
    if (!name) return;
    loadProject(*name);
}

// Reads a project (.kqd) or imports the older file set (.wnt) in place of the design. Names,
// caption and untitled mark are taken over only when the design was read whole; on a failure
// everything stays as it was.
bool MainWindow::loadProject(const QString& file_name) {
    const QString ext = file_name.right(3).toLower();
    const QString stem = stem_of(file_name);
    design::FileStatus status;
    if (ext == QLatin1String("kqd")) {
        status = design::ReadProjectFiles(*design_, ProjectFilesOf(stem));
    } else if (ext == QLatin1String("wnt")) {
        status = design::ImportOldFileSet(*design_, OldFileSetOf(stem));
    } else {
        // A folder or a missing name (a recent entry) is named with the reason.
        QString text = QStringLiteral("ファイルオープンエラー");
        const QFileInfo info(file_name);
        if (info.isDir() || !info.exists()) {
            text +=
                QLatin1Char('\n') + QString::fromStdString(file_problem_line(
                                        file_name.toStdString(), info.isDir() ? EISDIR : ENOENT));
        }
        messages().show(ui::MessageBox::critical(QStringLiteral("エラー"), text, this));
        return false;
    }
    if (!status.ok()) {
        showFileMessage(status.message);
        return false;
    }
    // The name of the file read, in its case on the disk.
    const QString opened = ProjectFileOf(file_name);
    project_file_name_ = opened;
    design_->DataFileName = opened.toStdString();
    design_->DataFilePath = stem.toStdString();
    setCaption(TitleFromFileName(opened));
    last_folder_ = QFileInfo(opened).absolutePath();
    // A derived figure of the file that disagrees with its sources is said as a reader of the
    // pair says it; the page then works it out afresh.
    QStringList faults;
    for (const pages::DerivedFigureFault& f : pages::DerivedFigureFaults(*design_)) {
        faults << QString::fromStdString(input_error_message(
            InputError(QFileInfo(opened).fileName().toStdString(), f.line, f.message)));
    }
    if (!faults.isEmpty()) {
        messages().show(
            ui::MessageBox::exclamation(QString(), faults.join(QLatin1Char('\n')), this));
    }
    ReloadWorkspace(true);
    return true;
}

bool MainWindow::saveProject() {
    if (RefuseUnreadableInput()) return false;
    StoreShownPage();
    if (untitled()) return saveProjectAs();
    const QString stem = QString::fromStdString(design_->DataFilePath);
    const design::FileStatus status = design::WriteProjectFiles(*design_, ProjectFilesOf(stem));
    if (!status.ok()) {
        showFileMessage(status.message);
        return false;
    }
    writeCalcPair(QStringLiteral("ORG"));
    return true;
}

bool MainWindow::saveProjectAs() {
    if (RefuseUnreadableInput()) return false;
    StoreShownPage();
    ui::FileDialogRequest request;
    request.mode = ui::FileDialogRequest::Mode::Save;
    request.filter = kSaveFilter;
    request.start_folder = saveStartFolder();
    request.owner = this;
    std::optional<QString> chosen = env_.files->choose(request);
    if (!chosen) return false;
    if (const QString refused = UnusableNameCharacters(*chosen); !refused.isEmpty()) {
        messages().show(ui::MessageBox::exclamation(QString(), kUnusableName.arg(refused), this));
        return false;
    }
    // A name typed without the extension gets it, so that the stem is the whole name typed.
    QString name = *chosen;
    if (!name.endsWith(QStringLiteral(".kqd"), Qt::CaseInsensitive)) name += QStringLiteral(".kqd");
    const QString stem = stem_of(name);
    const QString title = TitleFromFileName(name);
    // A project already under that name is replaced only when the user says so.
    for (const QString& ext : {QStringLiteral("KQD"), QStringLiteral("KVD")}) {
        const QString existing = FindPartner(stem, ext);
        if (!QFileInfo::exists(existing)) continue;
        if (!ui::AskToReplaceFile(messages(), QStringLiteral("名前を付けて保存"), existing, this)) {
            return false;
        }
        break;
    }

    // The title is line 2 of the condition file; the old one comes back when the write fails.
    const std::string old_title = design_->DataTitle;
    design_->DataTitle = title.toStdString();
    const design::FileStatus status = design::WriteProjectFiles(*design_, ProjectFilesOf(stem));
    if (!status.ok()) {
        design_->DataTitle = old_title;
        showFileMessage(status.message);
        return false;
    }
    // The name of the file written (my_breakwater.KQD for "my_breakwater").
    const QString written = ProjectFileOf(name);
    project_file_name_ = written;
    design_->DataFileName = written.toStdString();
    design_->DataFilePath = stem.toStdString();
    setCaption(title);
    last_folder_ = QFileInfo(written).absolutePath();
    writeCalcPair(QStringLiteral("ORG"));
    UpdateFileMenu(written);
    return true;
}

void MainWindow::ReloadWorkspace(bool update_recent_files) {
    // Hidden first, so that the page switch does not store the page over the new design.
    pageContainer(frame_.tab_no)->hide();
    pageContainer(frame_.tab_no)->setEnabled(false);
    frame_.tab_no = pages::kConditionsPage;
    pageButton(0)->setChecked(true);
    FillAllPages();
    StoreAllPages();
    writeCalcPair(QStringLiteral("ORG"));
    DeleteRunResults();
    pageContainer(pages::kConditionsPage)->show();
    pageContainer(pages::kConditionsPage)->setEnabled(true);
    if (update_recent_files) UpdateFileMenu(project_file_name_);
    picture_->FitViewToBlocks();
    picture_->paint();
    view_.LastHScroll = 0;
    view_.LastVScroll = 0;
    for (QScrollBar* bar : {horizontal_bar_, vertical_bar_}) {
        const QSignalBlocker quiet(bar);  // the fitted view stays where it is
        bar->setValue(0);
    }
    // Out of any zoom mode, pointer and toolbar included, as at a fresh start.
    page_frame_->leaveZoomMode();
}

}  // namespace kostra::shell
