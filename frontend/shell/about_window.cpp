/*
 * Builds the fixed-size version dialog: every size and position is given in twips and turned into
 * pixels by roundedPixels, the children are an icon, a bold title, a version label, a read-only
 * notice and the default OK button, and the dialog is fitted on screen last.
 */
#include "frontend/shell/about_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "frontend/shell/main_window.h"
#include "frontend/ui/twips.h"
#include "qtshell/screen_fit.h"

namespace kostra::shell {

AboutWindow::AboutWindow(const QString& sys_version, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(kAppTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    setFixedSize(ui::roundedPixels(QSize(4875, 2880)));
    // Reparents each child to the dialog and gives its rectangle in twips, the same unit as the
    // dialog's size.
    auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setParent(this);
        w->setGeometry(ui::roundedPixels(QRect(left, top, width, height)));
    };
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    place(icon, 240, 180, 540, 540);
    auto* title = new QLabel(kAppTitle);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    place(title, 1080, 360, 3300, 225);
    place(new QLabel(QStringLiteral("for Windows")), 2040, 660, 1305, 285);
    // The version text comes from the caller, after a fixed prefix.
    version_ = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + sys_version);
    version_->setObjectName(QStringLiteral("lblVersion"));
    place(version_, 780, 1050, 3225, 225);
    auto* notice = new QLineEdit(QStringLiteral("Qt 6 による Linux 版"));
    notice->setReadOnly(true);
    notice->setFocusPolicy(Qt::ClickFocus);  // shown, not typed: no Tab stop
    place(notice, 300, 1770, 4275, 270);
    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("cmdOk"));
    // As the default button, OK takes Enter, and its click accepts the dialog.
    ok_->setDefault(true);
    place(ok_, 2760, 2160, 1310, 405);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    // Runs after every child is placed, on the dialog's final fixed size.
    ui::FitDialogOnScreen(this);
}

}  // namespace kostra::shell
