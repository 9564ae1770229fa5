#pragma once
// The print-data viewer's window: the print data of the work folder in reading order, the pages
// of the one selected with page navigation and zoom, printing of the selected report or of all
// of them onto a printer or into a PDF, "閉じる". It opens inside the screen's available area and
// comes back at its last size and place.
#include <QRect>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qtshell/file_dialog_presenter.h"
#include "qtshell/message_presenter.h"
#include "viewer/page_layout.h"

class QFontMetrics;
class QLabel;
class QPrintDialog;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTreeWidget;

namespace kostra::viewer {

// Paints a list of pages one under another, each at its own orientation, at a zoom.
class PageView : public QWidget {
  public:
    explicit PageView(QWidget* parent = nullptr);
    void set_pages(std::vector<Page> pages);
    const std::vector<Page>& pages() const { return pages_; }
    // Pixels per page unit (0.1 mm).
    double scale() const { return scale_; }
    void set_scale(double scale);
    // The top of page i in the widget, in pixels; the page under a height.
    int page_top(std::size_t i) const;
    std::size_t page_at(int y) const;
    static constexpr double kScale = 0.36;  // the zoom a report opens at
    static constexpr double kMinScale = 0.08;
    static constexpr double kMaxScale = 2.0;
    static constexpr int kGap = 12;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void resize_to_pages();
    std::vector<Page> pages_;
    double scale_ = kScale;
};

// A report's title as the list shows it in `width` pixels: blanks run together; whole when it
// fits, else the kind of report (its name before the bracket), the tide level and the case,
// which tell the reports apart, with the middle between the tide level and the case cut
// ("滑動[H.W.L.]…波の山"); narrower, the tide level left out (the file's name tells it:
// "滑動…波の山"), then the kind cut on its right ("ブロック…波の山"): the case is never cut.
QString ListTitle(const QString& title, const QFontMetrics& metrics, int width);

class ViewerWindow : public QWidget {
  public:
    ViewerWindow(std::filesystem::path folder, std::vector<std::string> names,
                 ui::FileDialogPresenter& dialogs, ui::MessagePresenter& messages,
                 QWidget* parent = nullptr);

    // The print data: file, title and date in columns.
    QTreeWidget* list() const { return list_; }
    QPushButton* print_button() const { return print_; }      // into a PDF file
    QPushButton* printer_button() const { return printer_; }  // onto a printer
    QRadioButton* print_all_option() const { return all_; }
    QPushButton* close_button() const { return close_; }
    PageView* page_view() const { return view_; }
    QScrollArea* scroll_area() const { return scroll_; }
    QLabel* page_label() const { return page_label_; }
    QSplitter* splitter() const { return splitter_; }
    // What was done ("PDF に保存しました: ...") and the form definitions that cannot be read.
    QStatusBar* status_bar() const { return status_; }
    // What the report shown cannot show as written (hidden when it shows all).
    QLabel* problems_label() const { return problems_; }
    // Above the pages after a run that stopped: where it stopped (hidden otherwise).
    QLabel* stop_label() const { return stop_; }
    // The page at the top of the view, from 0.
    std::size_t current_page() const;

    // Page navigation and zoom, as the buttons and keys do them.
    void go_to_page(std::size_t page);
    void fit_page();
    void fit_width();
    void zoom_by(double factor);

    // The zoom kept when another report is picked: a scale, or a fit to the view.
    enum class Zoom { Scale, FitPage, FitWidth };
    Zoom zoom() const { return zoom_; }

    // The printer dialog (make_print_dialog); tests replace it (return false: cancelled).
    std::function<bool(QPrinter&, QWidget*)> printer_dialog;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void place_on_screen();
    void page_key(int key);
    void show_form_errors();
    void show_selected();
    void print_pdf();
    void print_printer();
    QString proposed_pdf() const;
    // The pages to print and what they cannot show as written.
    std::vector<Page> pages_to_print(std::vector<LayoutProblem>& problems);
    void show_problems(const std::vector<LayoutProblem>& problems);
    // After printing: a box naming the reports that do not show all they hold.
    void warn_of_problems(const QString& done, const std::vector<LayoutProblem>& problems,
                          const QString& title = QStringLiteral("印刷"));
    void update_page_label();
    // An error box titled by the command that met it.
    void error(const QString& text, const QString& title = QStringLiteral("印刷"));
    QPushButton* tool_button(const QString& text, const char* name, const QString& tip);

    std::filesystem::path folder_;
    std::vector<std::string> names_;
    ui::FileDialogPresenter& dialogs_;
    ui::MessagePresenter& messages_;
    FolderFormSource forms_;
    QTreeWidget* list_;
    QScrollArea* scroll_;
    PageView* view_;
    QLabel* page_label_;
    QRadioButton* selected_;
    QRadioButton* all_;
    QPushButton* print_;
    QPushButton* printer_;
    QPushButton* close_;
    QSplitter* splitter_;
    QStatusBar* status_;
    QLabel* problems_;
    QLabel* stop_;
    // The program the run of these reports stopped at ("" where is not known); nullopt after a
    // whole run.
    std::optional<std::string> stopped_;
    std::vector<LayoutProblem> shown_problems_;
    Zoom zoom_ = Zoom::Scale;
    bool go_last_ = false;  // the last page was asked for: shown even when it cannot reach the top
};

// Where the window opens inside its frame: a remembered geometry (empty: none) brought inside
// the available area of the screen with its frame, no larger than it; without one 90 % of the
// area, frame included, centred.
QRect window_geometry(const QRect& remembered, const QRect& available,
                      const QMargins& frame = QMargins());

// The geometry remembered, left on a screen whose available area was remembered_area (empty: not
// known), for a screen of area `available`: none when the area differs (another screen, or the
// same at another scale, where a place of that session means another size), so that the window
// opens as without one.
QRect remembered_on(const QRect& remembered, const QRect& remembered_area, const QRect& available);

// The print dialog of the printer command, its printing to a file proposing file.
std::unique_ptr<QPrintDialog> make_print_dialog(QPrinter& printer, const QString& file,
                                                QWidget* owner);

// The fixed forms folder beside the running program.
std::filesystem::path program_forms();

// The viewer program: "/PDTOPEN" works in the current folder, else in the work folder
// (KOSTRA_WORK or the per-user one). With KOSTRA_VIEWER_PDF set it writes the PDF of every
// print data there without a window; after a run that stopped the PDF opens with a page saying
// where, each page says so, and the exit code is 1. Exit code 0, or 1 when the folder cannot be
// read or the
// PDF cannot be written, a form definition cannot be read or a report does not show all it
// holds (a print data, form or drawing that cannot be read, a missing form definition or
// sketch: each named on stderr; the pages are written all the same).
int viewer_main(int argc, char** argv);

// What viewer_main does once the application exists; the presenters show the window's file
// dialog and boxes.
int run_viewer(const QStringList& arguments, ui::FileDialogPresenter& dialogs,
               ui::MessagePresenter& messages);

}  // namespace kostra::viewer
