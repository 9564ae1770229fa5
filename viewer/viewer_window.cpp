#include "viewer/viewer_window.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>

#include "common/text_file.h"
#include "frontend/ui/application_setup.h"
#include "viewer/page_render.h"

namespace kostra::viewer {

namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::filesystem::path to_path(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

// The list columns of one print data: its name, title and date.
QStringList entry_columns(const std::filesystem::path& folder, const std::string& name) {
    const auto read = read_print_data(folder / name);
    if (const auto* e = std::get_if<PrintReadError>(&read)) {
        return {q(name), q(error_text(*e)), QString()};
    }
    const auto& d = std::get<PrintDataDocument>(read);
    const int* s = d.stamp;
    return {q(name), q(d.title).trimmed(),
            q(format("%02d/%02d/%02d %02d:%02d", s[0], s[1], s[2], s[3], s[4]))};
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
    resize_to_pages();
}

void PageView::set_scale(double scale) {
    scale_ = std::clamp(scale, kMinScale, kMaxScale);
    resize_to_pages();
}

void PageView::resize_to_pages() {
    int w = 0;
    for (const Page& page : pages_) w = std::max(w, static_cast<int>(page.width() * scale_));
    resize(w + 2 * kGap, page_top(pages_.size()));
    update();
}

int PageView::page_top(std::size_t i) const {
    int top = kGap;
    for (std::size_t k = 0; k < i && k < pages_.size(); ++k) {
        top += static_cast<int>(pages_[k].height() * scale_) + kGap;
    }
    return top;
}

std::size_t PageView::page_at(int y) const {
    std::size_t i = 0;
    while (i + 1 < pages_.size() && page_top(i + 1) <= y) ++i;
    return i;
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const int w = static_cast<int>(pages_[i].width() * scale_);
        const int h = static_cast<int>(pages_[i].height() * scale_);
        const QRect r((width() - w) / 2, page_top(i), w, h);
        if (!r.intersects(event->rect())) continue;
        p.fillRect(r, Qt::white);
        p.save();
        p.translate(r.topLeft());
        p.scale(scale_, scale_);
        QtPagePainter painter(p);
        paint_page(pages_[i], painter);
        p.restore();
    }
}

QPushButton* ViewerWindow::tool_button(const QString& text, const char* name, const QString& tip) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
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
      list_(new QTreeWidget(this)),
      scroll_(new QScrollArea(this)),
      view_(new PageView),
      page_label_(new QLabel(this)),
      selected_(new QRadioButton(QStringLiteral("選択中の帳票"), this)),
      all_(new QRadioButton(QStringLiteral("すべての帳票"), this)),
      print_(new QPushButton(QStringLiteral("PDF に保存..."), this)),
      printer_(new QPushButton(QStringLiteral("印刷..."), this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this)) {
    setWindowTitle(QStringLiteral("帳票ビューア"));
    printer_dialog = [](QPrinter& printer, QWidget* owner) {
        QPrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(QStringLiteral("印刷"));
        return dialog.exec() == QDialog::Accepted;
    };
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->viewport()->installEventFilter(this);

    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("ファイル"), QStringLiteral("帳票"), QStringLiteral("日付")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    for (const std::string& n : names_) new QTreeWidgetItem(list_, entry_columns(folder_, n));
    for (int c = 0; c < 3; ++c) list_->resizeColumnToContents(c);
    if (names_.empty()) {
        auto* none = new QTreeWidgetItem(list_, {QStringLiteral("印刷する帳票はありません")});
        none->setFlags(Qt::NoItemFlags);
        list_->setFirstColumnSpanned(0, QModelIndex(), true);
        print_->setEnabled(false);
        printer_->setEnabled(false);
    }
    selected_->setChecked(true);

    // Navigation and zoom above the pages.
    auto* first = tool_button(QStringLiteral("|◀"), "first", QStringLiteral("先頭ページ (Home)"));
    auto* prev = tool_button(QStringLiteral("◀"), "previous", QStringLiteral("前ページ (PageUp)"));
    auto* next = tool_button(QStringLiteral("▶"), "next", QStringLiteral("次ページ (PageDown)"));
    auto* last = tool_button(QStringLiteral("▶|"), "last", QStringLiteral("最終ページ (End)"));
    auto* whole =
        tool_button(QStringLiteral("ページ全体"), "fit_page", QStringLiteral("ページ全体を表示"));
    auto* across = tool_button(QStringLiteral("幅に合わせる"), "fit_width",
                               QStringLiteral("ページの幅に合わせる"));
    auto* in = tool_button(QStringLiteral("拡大"), "zoom_in", QStringLiteral("拡大 (Ctrl++)"));
    auto* out = tool_button(QStringLiteral("縮小"), "zoom_out", QStringLiteral("縮小 (Ctrl+-)"));
    page_label_->setObjectName(QStringLiteral("page_number"));
    page_label_->setMinimumWidth(80);
    page_label_->setAlignment(Qt::AlignCenter);
    auto* tools = new QHBoxLayout;
    for (QWidget* wd : std::initializer_list<QWidget*>{first, prev, page_label_, next, last}) {
        tools->addWidget(wd);
    }
    tools->addSpacing(16);
    for (QWidget* wd : std::initializer_list<QWidget*>{whole, across, in, out})
        tools->addWidget(wd);
    tools->addStretch();

    auto* range = new QGroupBox(QStringLiteral("印刷範囲"), this);
    auto* range_layout = new QVBoxLayout(range);
    range_layout->addWidget(selected_);
    range_layout->addWidget(all_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printer_);
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    auto* left = new QVBoxLayout;
    left->addWidget(list_);
    left->addWidget(range);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addLayout(tools);
    right->addWidget(scroll_);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 3);
    resize(1280, 800);

    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { show_selected(); });
    connect(print_, &QPushButton::clicked, this, [this] { print_pdf(); });
    connect(printer_, &QPushButton::clicked, this, [this] { print_printer(); });
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    connect(first, &QPushButton::clicked, this, [this] { go_to_page(0); });
    connect(prev, &QPushButton::clicked, this,
            [this] { go_to_page(current_page() > 0 ? current_page() - 1 : 0); });
    connect(next, &QPushButton::clicked, this, [this] { go_to_page(current_page() + 1); });
    connect(last, &QPushButton::clicked, this,
            [this] { go_to_page(view_->pages().empty() ? 0 : view_->pages().size() - 1); });
    connect(whole, &QPushButton::clicked, this, [this] { fit_page(); });
    connect(across, &QPushButton::clicked, this, [this] { fit_width(); });
    connect(in, &QPushButton::clicked, this, [this] { zoom_by(1.25); });
    connect(out, &QPushButton::clicked, this, [this] { zoom_by(1 / 1.25); });
    auto key = [this](QKeySequence k, auto slot) {
        auto* s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), [next] { next->click(); });
    key(QKeySequence(Qt::Key_PageUp), [prev] { prev->click(); });
    key(QKeySequence(Qt::Key_Home), [first] { first->click(); });
    key(QKeySequence(Qt::Key_End), [last] { last->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [in] { in->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [in] { in->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [out] { out->click(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { go_last_ = false; });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { update_page_label(); });
    if (!names_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
    update_page_label();
}

std::size_t ViewerWindow::current_page() const {
    // The page whose top is at or above the view's top, a few pixels of slack; at the end of
    // the scroll range the last page, which cannot reach the top.
    const QScrollBar* bar = scroll_->verticalScrollBar();
    if (!view_->pages().empty() && bar->maximum() > 0 && bar->value() >= bar->maximum() &&
        go_last_) {
        return view_->pages().size() - 1;
    }
    return view_->page_at(bar->value() + PageView::kGap);
}

void ViewerWindow::go_to_page(std::size_t page) {
    if (view_->pages().empty()) return;
    page = std::min(page, view_->pages().size() - 1);
    go_last_ = page + 1 == view_->pages().size();
    scroll_->verticalScrollBar()->setValue(view_->page_top(page) - PageView::kGap / 2);
    update_page_label();
}

void ViewerWindow::fit_page() {
    if (view_->pages().empty()) return;
    const std::size_t page = current_page();
    const Page& p = view_->pages()[page];
    const QSize room = scroll_->viewport()->size();
    view_->set_scale(std::min((room.width() - 2.0 * PageView::kGap) / p.width(),
                              (room.height() - 2.0 * PageView::kGap) / p.height()));
    go_to_page(page);
}

void ViewerWindow::fit_width() {
    if (view_->pages().empty()) return;
    const std::size_t page = current_page();
    double widest = 0;
    for (const Page& p : view_->pages()) widest = std::max(widest, p.width());
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    view_->set_scale((scroll_->viewport()->width() - bar - 2.0 * PageView::kGap) / widest);
    go_to_page(page);
}

void ViewerWindow::zoom_by(double factor) {
    const std::size_t page = current_page();
    view_->set_scale(view_->scale() * factor);
    go_to_page(page);
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl + wheel zooms; the wheel alone scrolls.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int steps = wheel->angleDelta().y() / 120;
            if (steps != 0) zoom_by(std::pow(1.25, steps));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ViewerWindow::update_page_label() {
    const std::size_t n = view_->pages().size();
    page_label_->setText(n == 0 ? QStringLiteral("- / -")
                                : QStringLiteral("%1 / %2").arg(current_page() + 1).arg(n));
}

void ViewerWindow::show_selected() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row >= static_cast<int>(names_.size())) return;
    try {
        view_->set_pages(layout_file(folder_, names_[static_cast<std::size_t>(row)], forms_));
    } catch (const std::exception& e) {
        // Out of memory or the like: the viewer must end by its own close, never by a crash.
        view_->set_pages({});
        error(QString::fromStdString(e.what()));
    }
    scroll_->verticalScrollBar()->setValue(0);
    update_page_label();
}

std::vector<Page> ViewerWindow::pages_to_print() {
    if (all_->isChecked()) return layout_folder(folder_, names_, program_forms());
    return view_->pages();
}

void ViewerWindow::print_pdf() {
    ui::FileDialogRequest request;
    request.mode = ui::FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("PDF に保存");
    request.filter = QStringLiteral("PDF ﾌｧｲﾙ (*.pdf)|*.pdf");
    // A file name as the start folder is the dialog's proposed name.
    request.start_folder =
        QDir(QString::fromStdU16String(folder_.u16string())).filePath(QStringLiteral("帳票.pdf"));
    request.owner = this;
    const auto name = dialogs_.choose(request);
    if (!name) return;
    bool written = false;
    try {
        written = write_pdf(pages_to_print(), *name);
    } catch (const std::exception&) {
    }
    if (!written) error(QStringLiteral("PDF を書き込めません: ") + *name);
}

void ViewerWindow::print_printer() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("帳票"));
    if (!printer_dialog(printer, this)) return;
    bool printed = false;
    try {
        printed = print_pages(pages_to_print(), printer, printer.resolution());
    } catch (const std::exception&) {
    }
    if (!printed) error(QStringLiteral("印刷できません: ") + printer.printerName());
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
        // Qt's own texts (the file and print dialogs) in Japanese, the IPA Gothic font.
        ui::SetUpJapaneseApplication(app);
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
