#pragma once
// The main window of the front end: toolbar, page buttons, the drawing of the cross-section
// (pic_gm with its scroll bars), the seven input pages and the status bar; the start-up and
// shutdown, the page switch, the project commands and the recent-files list. Each command is one
// action, shared by the menu and the toolbar; AssembleMainWindow (assembly.h) puts the pages in
// and connects the run, result, print and view commands.
#include <QHash>
#include <QLockFile>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>

#include "frontend/data/design_data.h"
#include "frontend/data/design_files.h"
#include "frontend/geometry/view_state.h"
#include "frontend/pages/input_page.h"
#include "frontend/shell/picture_view.h"
#include "qtshell/file_dialog_presenter.h"
#include "qtshell/message_presenter.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;

namespace kostra::pages {
class BearingLayerPage;
class ConditionsPage;
class EarthPressurePage;
class PageFrame;
class SeabedPage;
struct PageWindow;
}  // namespace kostra::pages

namespace kostra::shell {

class ResultWindows;
class RunCommands;
class SettingsStore;
class ViewProcedures;
struct StandIns;

inline constexpr int kPageCount = 7;
inline constexpr int kRecentFiles = 4;

// The window's commands: one action each, in its menu and, where it has one, on its toolbar
// button (the button's tool button carries the object name "Toolbar1_<n>").
struct WindowCommands {
    QAction* new_project = nullptr;      // 新規作成, button 1
    QAction* open_project = nullptr;     // 開く, button 2
    QAction* save = nullptr;             // 上書き保存, button 3
    QAction* save_as = nullptr;          // 名前を付けて保存
    QAction* print = nullptr;            // 帳票印刷, button 6
    QAction* end = nullptr;              // システムの終了
    QAction* customize = nullptr;        // カスタマイズ
    QAction* whole_view = nullptr;       // 全体, button 8
    QAction* zoom_in = nullptr;          // 拡大, button 9
    QAction* zoom_out = nullptr;         // 縮小, button 10
    QAction* run = nullptr;              // 実行, button 5
    QAction* results = nullptr;          // 結果表示
    QAction* eccentric_study = nullptr;  // 偏心傾斜荷重による検討
    QAction* help = nullptr;             // KOSTRAのヘルプ, button 12
    QAction* version = nullptr;          // バージョン情報
};

// Where the window works and how it talks to the user; tests hand in their own.
struct ShellEnvironment {
    QString program_dir;  // the executables and the installation data
    QString work_dir;     // empty: ResolveWorkFolder()
    ui::MessagePresenter* messages = nullptr;
    ui::FileDialogPresenter* files = nullptr;
    SettingsStore* settings = nullptr;
};

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The frame alone: menus, toolbar, picture and empty page containers. AssembleMainWindow
    // builds the whole window.
    explicit MainWindow(const ShellEnvironment& env, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up. False when another instance holds the work folder, or the folder cannot be
    // created or written: its box has been shown and the program ends without touching any
    // file.
    bool startUp();
    // The exit code of a start that startUp refused: 0 for a second instance, 1 for a work
    // folder that cannot be used.
    int refusedStartExitCode() const { return refused_start_exit_code_; }

    // State shared with the pages, the drawing and the dialogs.
    design::DesignData& design() { return *design_; }
    geometry::SectionViewState& viewState() { return view_; }
    geometry::PageFrameState& pageState() { return frame_; }
    const QString& workDir() const { return work_dir_; }
    const QString& programDir() const { return env_.program_dir; }
    ui::MessagePresenter& messages() { return *env_.messages; }
    // The project's full name (FileName of the file dialog dlg1), "無題" while untitled.
    const QString& projectFileName() const { return project_file_name_; }
    bool untitled() const;

    // The pages and the drawing the window holds (installed at start-up).
    void installPage(int index, std::unique_ptr<pages::InputPage> page);
    pages::InputPage& page(int index) { return *pages_[index]; }
    QWidget* pageContainer(int index) { return pages_[index]->widget(); }
    void installPicture(std::unique_ptr<PictureView> picture);
    PictureView& picture() { return *picture_; }
    void setHelpPresenter(HelpPresenter* help) { help_ = help; }
    const WindowCommands& commands() const { return commands_; }
    // A menu item by its object name ("new", "open", "cal", "printout", "a_dsp", "inp_menu_5",
    // ...), as tests and help topics find it.
    QAction* action(const QString& name) const { return actions_.value(name); }
    // Toolbar button 1 to 12 (4, 7 and 11 are separators): the action of its command.
    QAction* toolbarButton(int index) const { return toolbar_buttons_[index]; }
    QAbstractButton* pageButton(int index) const;
    QScrollBar* horizontalBar() const { return horizontal_bar_; }
    QScrollBar* verticalBar() const { return vertical_bar_; }
    // Panel 1 (hints of the pages) or 2 (cursor coordinates) of the status bar stv_gm.
    QLabel* statusPanel(int panel) const { return panel == 1 ? panel1_ : panel2_; }
    QToolBar* mainToolBar() const { return toolbar_; }

    // Steps the commands share. The system's own procedures keep their names (StoreAllPages to
    // DeleteRunResults, ReloadWorkspace, and the recent-files procedures below).
    void StoreAllPages();
    // A box of the pages whose text is not a number: refused (message, focus), true. Every
    // command that stores the pages asks it first and stops on true.
    bool RefuseUnreadableInput();
    void FillAllPages();
    void StoreShownPage();
    bool AskToSaveChanges(const QString& text);  // true: go on, false: stop the command
    void DeleteRunResults();
    // WriteDesignFiles(ext, 1) with the writer's box on failure; remembers a failed ORG write.
    bool writeCalcPair(const QString& ext);
    void showFileMessage(const std::string& text);

    // Page switch and commands.
    void showPage(int index);
    void inputMenuChosen(int index);
    void newProject();
    void openProject();
    bool saveProject();    // true when the project was written
    bool saveProjectAs();  // true when the project was written
    void endProgram() { close(); }
    void showVersion();
    void showHelp();
    void customize();  // オプション > カスタマイズ
    void ReloadWorkspace(bool update_recent_files);

    // The input pages and their frame: the click in the section view, the overlays of the page
    // shown, and the view procedures that the commands 全体, 拡大 and 縮小 call.
    pages::PageFrame& pageFrame() { return *page_frame_; }
    pages::ConditionsPage& conditionsPage() { return *conditions_page_; }
    ViewProcedures& viewProcedures() { return *view_procedures_; }
    pages::SeabedPage& seabedPage() { return *seabed_page_; }
    pages::BearingLayerPage& bearingLayerPage() { return *bearing_layer_page_; }
    pages::EarthPressurePage& earthPressurePage() { return *earth_pressure_page_; }

    // Recent-files list (the system's procedures UpdateFileMenu to GetRecentFiles).
    void UpdateFileMenu(const QString& file_name);
    bool OnRecentFilesList(const QString& file_name, int& npos) const;
    void WriteRecentFiles(const QString& open_file_name, int npos);
    void GetRecentFiles();
    void openRecentFile(int index);
    QAction* recentFileAction(int index) const { return recent_items_[index]; }

    // Layout of the window frame for its outer size in twips (Form_Resize).
    void layOutFrame();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend std::unique_ptr<MainWindow> AssembleMainWindow(const ShellEnvironment& env,
                                                          const StandIns& stand_ins);
    void buildWindow();
    void buildMenus();
    void buildToolbar();
    void installInputPages();
    // Toolbar buttons 8 to 10 shown as the view mode: 0 all released, else that one pressed.
    void showViewButtons(int pressed);
    QAction* addMenuItem(QMenu* menu, const QString& name, const QString& caption);
    bool loadProject(const QString& file_name);
    QString dialogStartFolder() const;
    QString saveStartFolder() const;
    void setCaption(const QString& title);

    ShellEnvironment env_;
    QString work_dir_;
    std::unique_ptr<QLockFile> lock_;
    bool not_started_ = false;
    int refused_start_exit_code_ = 0;
    std::unique_ptr<design::DesignData> design_;
    geometry::SectionViewState view_;
    geometry::PageFrameState frame_;
    QString project_file_name_;
    QString last_folder_;
    bool org_write_failed_ = false;

    QWidget* client_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QFrame* page_button_frame_ = nullptr;
    QButtonGroup* page_buttons_ = nullptr;
    std::array<std::unique_ptr<pages::InputPage>, kPageCount> pages_;
    std::unique_ptr<PictureView> picture_;
    QScrollBar* horizontal_bar_ = nullptr;
    QScrollBar* vertical_bar_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    HelpPresenter* help_ = nullptr;
    // What the assembly adds: the real result windows and help unless a test stands in for them,
    // and the run, result, print and view commands (a child of the window).
    std::unique_ptr<ResultWindows> own_results_;
    std::unique_ptr<HelpPresenter> own_help_;
    RunCommands* run_commands_ = nullptr;
    pages::ConditionsPage* conditions_page_ = nullptr;
    pages::PageFrame* page_frame_ = nullptr;
    std::unique_ptr<ViewProcedures> view_procedures_;
    // What the pages and their editors use of the window (boxes, status bar, repaint).
    std::unique_ptr<pages::PageWindow> page_window_;
    pages::SeabedPage* seabed_page_ = nullptr;
    pages::BearingLayerPage* bearing_layer_page_ = nullptr;
    pages::EarthPressurePage* earth_pressure_page_ = nullptr;
    WindowCommands commands_;
    QHash<QString, QAction*> actions_;
    std::array<QAction*, 13> toolbar_buttons_{};
    std::array<QAction*, 6> recent_items_{};
    std::array<QString, 6> recent_captions_;
};

// The product title of the captions.
inline const QString kAppTitle = ui::kProductTitle;
inline const QString kUntitled = QStringLiteral("無題");

}  // namespace kostra::shell
