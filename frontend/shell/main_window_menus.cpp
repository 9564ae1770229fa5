// The menu tree and the toolbar of the main window.
#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "frontend/dialogs/options_dialog.h"
#include "frontend/shell/main_window.h"

namespace kostra::shell {

QAction* MainWindow::add_action(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    actions_.insert(name, a);
    return a;
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル"));
    file->setObjectName(QStringLiteral("mnu_file"));
    connect(add_action(file, QStringLiteral("new"), QStringLiteral("新規作成（&N）")),
            &QAction::triggered, this, &MainWindow::newProject);
    connect(add_action(file, QStringLiteral("open"), QStringLiteral("開く（&O）")),
            &QAction::triggered, this, &MainWindow::openProject);
    file->addSeparator();
    connect(add_action(file, QStringLiteral("save"), QStringLiteral("上書き保存（&S）")),
            &QAction::triggered, this, [this] { saveProject(); });
    connect(add_action(file, QStringLiteral("add_save"), QStringLiteral("名前を付けて保存（&A）")),
            &QAction::triggered, this, [this] { saveProjectAs(); });
    file->addSeparator();
    add_action(file, QStringLiteral("printout"), QStringLiteral("帳票印刷（&P）"));
    recent_items_[0] = file->addSeparator();
    recent_items_[0]->setVisible(false);
    for (int k = 1; k <= 5; ++k) {
        recent_items_[k] = add_action(file, QStringLiteral("mnuRecentFile_%1").arg(k),
                                      QStringLiteral("RecentFile%1").arg(k));
        recent_items_[k]->setVisible(false);
        connect(recent_items_[k], &QAction::triggered, this, [this, k] { openRecentFile(k); });
    }
    file->addSeparator();
    connect(add_action(file, QStringLiteral("end"), QStringLiteral("システムの終了")),
            &QAction::triggered, this, &MainWindow::endProgram);

    QMenu* options = menuBar()->addMenu(QStringLiteral("オプション"));
    options->setObjectName(QStringLiteral("mnu_opt"));
    connect(add_action(options, QStringLiteral("custom"), QStringLiteral("カスタマイズ")),
            &QAction::triggered, this, &MainWindow::customize);

    QMenu* view = menuBar()->addMenu(QStringLiteral("表示"));
    view->setObjectName(QStringLiteral("mnu_dsp"));
    add_action(view, QStringLiteral("a_dsp"), QStringLiteral("全体"));
    add_action(view, QStringLiteral("b_dsp"), QStringLiteral("拡大"));
    add_action(view, QStringLiteral("s_dsp"), QStringLiteral("縮小"));

    QMenu* input = menuBar()->addMenu(QStringLiteral("データ入力"));
    input->setObjectName(QStringLiteral("mnu_inp"));
    const QString inputs[] = {QStringLiteral("設計条件"), QStringLiteral("上部工"),
                              QStringLiteral("改良体"),   QStringLiteral("海底面"),
                              QStringLiteral("支持層"),   QStringLiteral("土圧作用点"),
                              QStringLiteral("寸法線")};
    for (int i = 0; i < kPageCount; ++i) {
        connect(add_action(input, QStringLiteral("inp_menu_%1").arg(i), inputs[i]),
                &QAction::triggered, this, [this, i] { inputMenuChosen(i); });
    }

    QMenu* calc = menuBar()->addMenu(QStringLiteral("安定計算"));
    calc->setObjectName(QStringLiteral("mnu_cal"));
    add_action(calc, QStringLiteral("cal"), QStringLiteral("実行"));
    add_action(calc, QStringLiteral("ans"), QStringLiteral("結果表示"));
    calc->addSeparator();
    add_action(calc, QStringLiteral("hensin"), QStringLiteral("偏心傾斜荷重による検討"));

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ"));
    help->setObjectName(QStringLiteral("mnu_hlp"));
    connect(add_action(help, QStringLiteral("help"), QStringLiteral("KOSTRAのヘルプ")),
            &QAction::triggered, this, &MainWindow::showHelp);
    help->addSeparator();
    connect(add_action(help, QStringLiteral("ver"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)")),
            &QAction::triggered, this, &MainWindow::showVersion);
}

void MainWindow::BuildToolbar() {
    toolbar_ = new QToolBar(client_);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar_->setIconSize(QSize(20, 20));
    toolbar_->setGeometry(0, 0, 800, 28);
    QStyle* style = QApplication::style();
    struct Button {
        int index;
        QStyle::StandardPixmap picture;
        const char* text;
        bool group;
    };
    const Button buttons[] = {
        {1, QStyle::SP_FileIcon, "新規", false},
        {2, QStyle::SP_DialogOpenButton, "開く", false},
        {3, QStyle::SP_DialogSaveButton, "上書き保存", false},
        {5, QStyle::SP_MediaPlay, "計算", false},
        {6, QStyle::SP_FileDialogDetailedView, "印刷", false},
        {8, QStyle::SP_TitleBarNormalButton, "全表示", true},
        {9, QStyle::SP_ArrowUp, "拡大", true},
        {10, QStyle::SP_ArrowDown, "縮小", true},
        {12, QStyle::SP_MessageBoxQuestion, "ヘルプ", false},
    };
    // 8, 9 and 10 show the view's mouse mode: at most one pressed, or none.
    auto* group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    int next = 1;
    for (const Button& b : buttons) {
        for (; next < b.index; ++next) toolbar_buttons_[next] = toolbar_->addSeparator();
        QAction* a = toolbar_->addAction(style->standardIcon(b.picture), QString());
        a->setToolTip(QString::fromUtf8(b.text));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(b.index));
        if (b.group) {
            a->setCheckable(true);
            group->addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, i = b.index] { toolbar_clicked(i); });
        toolbar_buttons_[b.index] = a;
        next = b.index + 1;
    }
}

void MainWindow::toolbar_clicked(int index) {
    // Buttons 1 to 3, 5, 6 and 12 run the menu commands; 8 to 10 are the view modes.
    switch (index) {
        case 1:
            return newProject();
        case 2:
            return openProject();
        case 3:
            saveProject();
            return;
        case 5:
            return action(QStringLiteral("cal"))->trigger();
        case 6:
            return action(QStringLiteral("printout"))->trigger();
        case 12:
            return showHelp();
        default:
            return;
    }
}

void MainWindow::showHelp() {
    if (help_) help_->ShowHelpTopics(this);
}

void MainWindow::customize() {
    dialogs::ShowOptionsDialog(
        design(), work_dir(), messages(),
        [this](QWidget* owner) {
            if (help_) help_->ShowHelpTopics(owner);
        },
        this);
}

}  // namespace kostra::shell
