// The menu tree and the toolbar of the main window.
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "frontend/dialogs/options_dialog.h"
#include "frontend/pages/edit/page_frame_rules.h"
#include "frontend/shell/main_window.h"

namespace kostra::shell {

// Creates the menu item and records it in actions_ under its object name, which is how action()
// finds it; a second item with the same name would replace the first in the hash.
QAction* MainWindow::addMenuItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    actions_.insert(name, a);
    return a;
}

// Only some commands are connected here; the view, run, result, eccentric-study and print actions
// are created bare, and AssembleMainWindow connects them as main_window.h states.
void MainWindow::buildMenus() {
    WindowCommands& c = commands_;
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("mnu_file"));
    c.new_project = addMenuItem(file, QStringLiteral("new"), QStringLiteral("新規作成（&N）"));
    connect(c.new_project, &QAction::triggered, this, &MainWindow::newProject);
    c.open_project = addMenuItem(file, QStringLiteral("open"), QStringLiteral("開く（&O）"));
    connect(c.open_project, &QAction::triggered, this, &MainWindow::openProject);
    file->addSeparator();
    c.save = addMenuItem(file, QStringLiteral("save"), QStringLiteral("上書き保存（&S）"));
    // The lambda drops saveProject's bool, since a menu trigger has no use for whether the project
    // was written.
    connect(c.save, &QAction::triggered, this, [this] { saveProject(); });
    c.save_as =
        addMenuItem(file, QStringLiteral("add_save"), QStringLiteral("名前を付けて保存（&A）"));
    connect(c.save_as, &QAction::triggered, this, [this] { saveProjectAs(); });
    file->addSeparator();
    c.print = addMenuItem(file, QStringLiteral("printout"), QStringLiteral("帳票印刷（&P）"));
    // recent_items_ has six slots: slot 0 is the separator above the list, slots 1 to 5 are the
    // file entries. All start hidden and stay so until the recent-files procedures fill them.
    recent_items_[0] = file->addSeparator();
    recent_items_[0]->setVisible(false);
    for (int k = 1; k <= 5; ++k) {
        recent_items_[k] = addMenuItem(file, QStringLiteral("mnuRecentFile_%1").arg(k),
                                       QStringLiteral("RecentFile%1").arg(k));
        recent_items_[k]->setVisible(false);
        // k is captured by value, so each entry opens its own slot, 1 to 5, not the loop's last
        // value.
        connect(recent_items_[k], &QAction::triggered, this, [this, k] { openRecentFile(k); });
    }
    file->addSeparator();
    c.end = addMenuItem(file, QStringLiteral("end"), QStringLiteral("システムの終了"));
    connect(c.end, &QAction::triggered, this, &MainWindow::endProgram);

    QMenu* options = menuBar()->addMenu(QStringLiteral("オプション"));
    options->setObjectName(QStringLiteral("mnu_opt"));
    c.customize = addMenuItem(options, QStringLiteral("custom"), QStringLiteral("カスタマイズ"));
    connect(c.customize, &QAction::triggered, this, &MainWindow::customize);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示"));
    view->setObjectName(QStringLiteral("mnu_dsp"));
    c.whole_view = addMenuItem(view, QStringLiteral("a_dsp"), QStringLiteral("全体"));
    c.zoom_in = addMenuItem(view, QStringLiteral("b_dsp"), QStringLiteral("拡大"));
    c.zoom_out = addMenuItem(view, QStringLiteral("s_dsp"), QStringLiteral("縮小"));

    QMenu* input = menuBar()->addMenu(QStringLiteral("データ入力"));
    input->setObjectName(QStringLiteral("mnu_inp"));
    const QString inputs[] = {QStringLiteral("設計条件"), QStringLiteral("上部工"),
                              QStringLiteral("改良体"),   QStringLiteral("海底面"),
                              QStringLiteral("支持層"),   QStringLiteral("土圧作用点"),
                              QStringLiteral("寸法線")};
    // Index i runs 0 to 6 and follows the order of inputs, so "inp_menu_3" is 海底面 and opens page 3
    // through inputMenuChosen.
    for (int i = 0; i < kPageCount; ++i) {
        connect(addMenuItem(input, QStringLiteral("inp_menu_%1").arg(i), inputs[i]),
                &QAction::triggered, this, [this, i] { inputMenuChosen(i); });
    }

    QMenu* calc = menuBar()->addMenu(QStringLiteral("安定計算"));
    calc->setObjectName(QStringLiteral("mnu_cal"));
    c.run = addMenuItem(calc, QStringLiteral("cal"), QStringLiteral("実行"));
    c.results = addMenuItem(calc, QStringLiteral("ans"), QStringLiteral("結果表示"));
    calc->addSeparator();
    c.eccentric_study =
        addMenuItem(calc, QStringLiteral("hensin"), QStringLiteral("偏心傾斜荷重による検討"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("mnu_hlp"));
    c.help = addMenuItem(help, QStringLiteral("help"), QStringLiteral("KOSTRAのヘルプ"));
    connect(c.help, &QAction::triggered, this, &MainWindow::showHelp);
    help->addSeparator();
    c.version = addMenuItem(help, QStringLiteral("ver"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
    connect(c.version, &QAction::triggered, this, &MainWindow::showVersion);
}

// Needs buildMenus to have run first, because every button takes its action from commands_, and a
// null action would fail at setIcon.
void MainWindow::buildToolbar() {
    toolbar_ = new QToolBar(client_);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(20, 20));
    toolbar_->setGeometry(0, 0, 800, 28);
    QStyle* style = QApplication::style();
    struct Button {
        int index;
        QAction* command;
        QStyle::StandardPixmap picture;
        const char* tip;
        bool view_mode;
    };
    const WindowCommands& c = commands_;
    // The entries must stay in ascending index order, because the loop below fills each gap with a
    // separator. Tracing 1, 2, 3, 5, 6, 8, 9, 10, 12 (view buttons as numbered in the header) puts
    // separators at 4, 7 and 11, and slot 0 stays null.
    const Button buttons[] = {
        {1, c.new_project, QStyle::SP_FileIcon, "新規", false},
        {2, c.open_project, QStyle::SP_DialogOpenButton, "開く", false},
        {3, c.save, QStyle::SP_DialogSaveButton, "上書き保存", false},
        {5, c.run, QStyle::SP_MediaPlay, "計算", false},
        {6, c.print, QStyle::SP_FileDialogDetailedView, "印刷", false},
        {pages::kWholeViewButton, c.whole_view, QStyle::SP_TitleBarNormalButton, "全表示", true},
        {pages::kZoomInButton, c.zoom_in, QStyle::SP_ArrowUp, "拡大", true},
        {pages::kZoomOutButton, c.zoom_out, QStyle::SP_ArrowDown, "縮小", true},
        {12, c.help, QStyle::SP_MessageBoxQuestion, "ヘルプ", false},
    };
    // 8, 9 and 10 show the view's mouse mode: at most one pressed, or none.
    auto* group = new QActionGroup(this);
    // ExclusiveOptional lets the pressed view button be released again, so none pressed is a valid
    // state, as showViewButtons(0) needs.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    int next = 1;
    for (const Button& b : buttons) {
        // next is one past the last filled index, so each skipped index gets a separator stored in
        // toolbar_buttons_ as well.
        for (; next < b.index; ++next) toolbar_buttons_[next] = toolbar_->addSeparator();
        QAction* a = b.command;
        a->setIcon(style->standardIcon(b.picture));
        // The same action sits in the menu, where the icon is kept hidden so only the toolbar
        // shows it.
        a->setIconVisibleInMenu(false);
        a->setToolTip(QString::fromUtf8(b.tip));
        if (b.view_mode) {
            a->setCheckable(true);
            group->addAction(a);
        }
        toolbar_->addAction(a);
        // The tool button that Qt made for the action gets the "Toolbar1_<n>" name that tests look
        // for.
        toolbar_->widgetForAction(a)->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.index));
        toolbar_buttons_[b.index] = a;
        next = b.index + 1;
    }
}

// Does nothing until a help presenter has been set.
void MainWindow::showHelp() {
    if (help_) help_->showHelpTopics(this);
}

void MainWindow::customize() {
    dialogs::ShowOptionsDialog(
        design(), workDir(), messages(),
        [this](QWidget* owner) {
            // The options dialog's own help request opens the topics owned by the dialog, not by
            // the main window, and is likewise skipped without a presenter.
            if (help_) help_->showHelpTopics(owner);
        },
        this);
}

}  // namespace kostra::shell
