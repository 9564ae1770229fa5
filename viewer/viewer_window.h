#pragma once
// The print-data viewer's window: the print data of the work folder, the pages of the one
// selected, "印刷" into a PDF of all of them, "閉じる".
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/ui/file_dialog_presenter.h"
#include "frontend/ui/message_presenter.h"
#include "viewer/page_layout.h"

class QListWidget;
class QPushButton;
class QScrollArea;

namespace kostra::viewer {

// Paints a list of pages one under another.
class PageView : public QWidget {
  public:
    explicit PageView(QWidget* parent = nullptr);
    void set_pages(std::vector<Page> pages);
    const std::vector<Page>& pages() const { return pages_; }
    static constexpr double kScale = 0.36;  // pixels per page unit
    static constexpr int kGap = 12;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<Page> pages_;
};

class ViewerWindow : public QWidget {
  public:
    ViewerWindow(std::filesystem::path folder, std::vector<std::string> names,
                 ui::FileDialogPresenter& dialogs, ui::MessagePresenter& messages,
                 QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QPushButton* print_button() const { return print_; }
    QPushButton* close_button() const { return close_; }
    PageView* page_view() const { return view_; }

  private:
    void show_selected();
    void print();
    void error(const QString& text);

    std::filesystem::path folder_;
    std::vector<std::string> names_;
    ui::FileDialogPresenter& dialogs_;
    ui::MessagePresenter& messages_;
    FolderFormSource forms_;
    QListWidget* list_;
    QScrollArea* scroll_;
    PageView* view_;
    QPushButton* print_;
    QPushButton* close_;
};

// The fixed forms folder beside the running program.
std::filesystem::path program_forms();

// The viewer program: "/PDTOPEN" works in the current folder, else in the work folder
// (KOSTRA_WORK or the per-user one). With KOSTRA_VIEWER_PDF set it writes the PDF of every
// print data there without a window. Exit code 0, or 1 when the folder cannot be read or the
// PDF cannot be written.
int viewer_main(int argc, char** argv);

// What viewer_main does once the application exists; the presenters show the window's file
// dialog and boxes.
int run_viewer(const QStringList& arguments, ui::FileDialogPresenter& dialogs,
               ui::MessagePresenter& messages);

}  // namespace kostra::viewer
