#include "viewer/viewer_window.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iostream>

#include "common/text_file.h"
#include "viewer/page_render.h"

namespace kostra::viewer {

namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::filesystem::path to_path(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

// The list line of one print data: its name, title and date.
QString entry_text(const std::filesystem::path& folder, const std::string& name) {
    const auto read = read_print_data(folder / name);
    if (const auto* e = std::get_if<PrintReadError>(&read)) {
        return q(name + "   " + error_text(*e));
    }
    const auto& d = std::get<PrintDataDocument>(read);
    const int* s = d.stamp;
    return q(name + "   " + d.title + "   " +
             format("%02d/%02d/%02d %02d:%02d", s[0], s[1], s[2], s[3], s[4]));
}

bool can_show_windows() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::filesystem::path work_folder(const QStringList& arguments) {
    // The print command starts the viewer in the work folder with "/PDTOPEN".
    if (arguments.mid(1).contains(QStringLiteral("/PDTOPEN"), Qt::CaseInsensitive)) {
        return std::filesystem::current_path();
    }
    const QString env = qEnvironmentVariable("KOSTRA_WORK");
    if (!env.isEmpty()) return to_path(env);
    return to_path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                   QStringLiteral("/work"));
}

}  // namespace

std::filesystem::path program_forms() {
    return fixed_forms_folder(to_path(QCoreApplication::applicationDirPath()));
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
}

void PageView::set_pages(std::vector<Page> pages) {
    pages_ = std::move(pages);
    int w = 0;
    int h = kGap;
    for (const Page& page : pages_) {
        w = std::max(w, static_cast<int>(page.width() * kScale));
        h += static_cast<int>(page.height() * kScale) + kGap;
    }
    resize(w + 2 * kGap, h);
    update();
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    int top = kGap;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int w = static_cast<int>(pages_[i].width() * kScale);
        const int h = static_cast<int>(pages_[i].height() * kScale);
        const QRect r((width() - w) / 2, top, w, h);
        top += h + kGap;
        if (!r.intersects(event->rect())) continue;
        p.fillRect(r, Qt::white);
        p.save();
        p.translate(r.topLeft());
        p.scale(kScale, kScale);
        QtPagePainter painter(p);
        paint_page(pages_[i], painter);
        p.restore();
    }
}

ViewerWindow::ViewerWindow(std::filesystem::path folder, std::vector<std::string> names,
                           ui::FileDialogPresenter& dialogs, ui::MessagePresenter& messages,
                           QWidget* parent)
    : QWidget(parent),
      folder_(std::move(folder)),
      names_(std::move(names)),
      dialogs_(dialogs),
      messages_(messages),
      forms_(folder_, program_forms()),
      list_(new QListWidget(this)),
      scroll_(new QScrollArea(this)),
      view_(new PageView),
      print_(new QPushButton(QStringLiteral("印刷"), this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this)) {
    setWindowTitle(QStringLiteral("帳票ビューア"));
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    for (const std::string& n : names_) list_->addItem(entry_text(folder_, n));
    if (names_.empty()) {
        auto* none = new QListWidgetItem(QStringLiteral("印刷する帳票はありません"), list_);
        none->setFlags(Qt::NoItemFlags);
        print_->setEnabled(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    auto* left = new QVBoxLayout;
    left->addWidget(list_);
    left->addLayout(buttons);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(scroll_, 2);
    resize(1280, 800);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { show_selected(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    if (!names_.empty()) list_->setCurrentRow(0);
}

void ViewerWindow::show_selected() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(names_.size())) return;
    try {
        view_->set_pages(layout_file(folder_, names_[static_cast<std::size_t>(row)], forms_));
    } catch (const std::exception& e) {
        // Out of memory or the like: the viewer must end by its own close, never by a crash.
        view_->set_pages({});
        error(QString::fromStdString(e.what()));
    }
    scroll_->verticalScrollBar()->setValue(0);
}

void ViewerWindow::print() {
    ui::FileDialogRequest request;
    request.mode = ui::FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("印刷");
    request.filter = QStringLiteral("PDF ﾌｧｲﾙ (*.pdf)|*.pdf");
    // A file name as the start folder is the dialog's proposed name.
    request.start_folder =
        QDir(QString::fromStdU16String(folder_.u16string())).filePath(QStringLiteral("帳票.pdf"));
    request.owner = this;
    const auto name = dialogs_.choose(request);
    if (!name) return;
    bool written = false;
    try {
        written = write_pdf(layout_folder(folder_, names_, program_forms()), *name);
    } catch (const std::exception&) {
    }
    if (!written) error(QStringLiteral("PDF を書き込めません: ") + *name);
}

void ViewerWindow::error(const QString& text) {
    messages_.show(ui::MessageBox::from_style(16, QStringLiteral("印刷"), text, this));
}

int run_viewer(const QStringList& arguments, ui::FileDialogPresenter& dialogs,
               ui::MessagePresenter& messages) {
    const std::filesystem::path folder = work_folder(arguments);
    const auto names = list_print_data(folder);
    if (!names) {
        std::cerr << "rizirod2: the folder cannot be read: " << folder.string() << "\n";
        return 1;
    }
    const QString pdf = qEnvironmentVariable("KOSTRA_VIEWER_PDF");
    if (!pdf.isEmpty()) {
        if (write_pdf(layout_folder(folder, *names, program_forms()), pdf)) return 0;
        std::cerr << "rizirod2: the PDF cannot be written: " << pdf.toStdString() << "\n";
        return 1;
    }
    ViewerWindow window(folder, *names, dialogs, messages);
    window.show();
    QApplication::exec();
    return 0;
}

int viewer_main(int argc, char** argv) {
    try {
        const bool pdf_only = !qEnvironmentVariableIsEmpty("KOSTRA_VIEWER_PDF");
        if (pdf_only && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // The print command waits for the viewer: with no screen it ends at once.
        if (!can_show_windows()) {
            std::cerr << "rizirod2: no display to show the viewer on\n";
            return 1;
        }
        QApplication app(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("Zorovav"));
        QApplication::setApplicationName(QStringLiteral("Zorovav"));
        if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
            QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));
        }
        ui::QtFileDialogPresenter dialogs;
        ui::QtMessagePresenter messages;
        return run_viewer(QApplication::arguments(), dialogs, messages);
    } catch (const std::exception& e) {
        std::cerr << "rizirod2: " << e.what() << "\n";
        return 1;
    } catch (...) {
        return 1;
    }
}

}  // namespace kostra::viewer
