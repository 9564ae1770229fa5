/*
 * Opens help/index.html of the program folder in a single reusable QTextBrowser window, or shows
 * an exclamation box naming the folder when that page is missing. The presenter holds the window
 * through a QPointer. Because the window is deleted on close, a closed window reads as null and
 * the next request builds a new one; otherwise the same window is raised.
 */
#include "frontend/ui/help_presenter.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>

#include "qtshell/message_presenter.h"
#include "qtshell/screen_fit.h"

namespace kostra::ui {
namespace {

// The help window: Escape closes it, as it closes a dialog.
class HelpBrowser : public QTextBrowser {
  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

}  // namespace

HelpWindowPresenter::HelpWindowPresenter(QString program_dir, MessagePresenter& messages)
    : program_dir_(std::move(program_dir)), messages_(messages) {}

// The window has no parent, so the presenter deletes one that is still open. A closed window is
// already gone and the QPointer gives null, which delete ignores.
HelpWindowPresenter::~HelpWindowPresenter() {
    delete window_.data();
}

QTextBrowser* HelpWindowPresenter::window() const {
    return window_.data();
}

void HelpWindowPresenter::showHelpTopics(QWidget* owner) {
    const QString folder = QDir(program_dir_).filePath(QStringLiteral("help"));
    const QString index = QDir(folder).filePath(QStringLiteral("index.html"));
    if (!QFileInfo(index).isFile()) {
        messages_.show(MessageBox::exclamation(
            QString(),
            QStringLiteral("ヘルプが見つかりません。\n%1 に index.html がありません。")
                .arg(QDir::toNativeSeparators(folder)),
            owner));
        return;
    }
    if (!window_) {
        // A window of its own, not owned: it stays open beside the main window.
        window_ = new HelpBrowser;
        window_->setObjectName(QStringLiteral("help_window"));
        window_->setAttribute(Qt::WA_DeleteOnClose);
        window_->setWindowTitle(QStringLiteral("KOSTRAのヘルプ"));
        window_->setOpenExternalLinks(false);
        // Relative links in the pages are resolved in the help folder.
        window_->setSearchPaths({folder});
        window_->resize(640, 480);
        window_->setSource(QUrl::fromLocalFile(index));
        PlaceInsideScreen(window_, owner);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

}  // namespace kostra::ui
