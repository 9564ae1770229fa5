#include "viewer/viewer_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <iostream>
#include <new>

#include "common/file_problem.h"
#include "common/run_stop.h"
#include "common/text_file.h"
#include "qtshell/application_setup.h"
#include "qtshell/screen_fit.h"
#include "viewer/page_render.h"
#include "viewer/report_document.h"
#include "viewer/run_stop_pages.h"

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

// The window's last place, in the user's settings as the front end keeps its recent files.
QSettings viewer_settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Zorovav"),
                     QStringLiteral("Zorovav"));
}
const QString kGeometryKey = QStringLiteral("Viewer/Geometry");
// The available area of the screen the geometry was left on, at the scale of that session.
const QString kAreaKey = QStringLiteral("Viewer/Area");

// "x,y,width,height"; an empty rectangle when the text is none.
QRect parse_geometry(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return {};
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

// A PDF name typed without its extension gets it, so that the file shows under the *.pdf filter.
QString with_pdf_extension(const QString& name) {
    return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? name
               : name + QStringLiteral(".pdf");
}

// What a report cannot show as written, a line each, at most ten and how many more.
QString problem_lines(const std::vector<LayoutProblem>& problems) {
    constexpr std::size_t kShown = 10;
    QStringList lines;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) {
        lines << q(problem_text(problems[i]));
    }
    if (problems.size() > kShown)
        lines << QStringLiteral("ほか %1 件").arg(problems.size() - kShown);
    return lines.join(QLatin1Char('\n'));
}

// A form definition that cannot be read: "<file> <line> 行目: <reason>".
QString form_problem(const PrintReadError& e) {
    if (e.line <= 0) return q(e.file + ": " + e.reason);
    return q(format("%s %d 行目: %s", e.file.c_str(), e.line, e.reason.c_str()));
}

// Widens the print dialog to the width its contents ask when its options are shown.
class PrintDialogWidth : public QObject {
  public:
    explicit PrintDialogWidth(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            QTimer::singleShot(0, this, [this] {
                if (!dialog_->isVisible()) return;
                const QRect area = ui::AvailableArea(dialog_);
                const QMargins frame = ui::FrameMargins(dialog_);
                const int room = area.width() - frame.left() - frame.right();
                const int wanted = std::min(dialog_->sizeHint().width(), room);
                if (dialog_->width() < wanted) dialog_->resize(wanted, dialog_->height());
            });
        }
        return false;
    }

  private:
    QWidget* dialog_;
};

// Draws the title column through ListTitle, in the room the cell leaves for its text.
class TitleDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 1 || option->rect.width() <= 0) return;
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        const int margin =
            style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
        option->text =
            ListTitle(option->text, option->fontMetrics, option->rect.width() - 2 * margin);
    }
};

}  // namespace

QString ListTitle(const QString& title, const QFontMetrics& metrics, int width) {
    QString t = title.simplified();
    t.replace(QStringLiteral(" ]"), QStringLiteral("]"));
    t.replace(QStringLiteral("[ "), QStringLiteral("["));
    const auto fits = [&](const QString& s) { return metrics.horizontalAdvance(s) <= width; };
    if (fits(t)) return t;
    const QString dots(QChar(0x2026));
    const qsizetype open = t.indexOf(QLatin1Char('['));
    const qsizetype close = t.indexOf(QLatin1Char(']'), open + 1);
    if (open < 0 || close < 0) return metrics.elidedText(t, Qt::ElideMiddle, width);
    // The tide level is the bracket's first word, the case what follows the last comma.
    const QString tail = t.mid(open);
    const QString tide = t.mid(open + 1, close - open - 1).section(QLatin1Char(' '), 0, 0);
    const qsizetype comma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype case_start = comma > open ? comma + 1 : close + 1;
    QString load_case = t.mid(case_start);
    if (load_case.endsWith(QLatin1Char(']'))) load_case.chop(1);
    qsizetype between_start = open + 1 + tide.size();
    if (between_start < t.size() && t[between_start] == QLatin1Char(']')) ++between_start;
    const QString between =
        t.mid(between_start, std::max<qsizetype>(case_start - between_start, 0));
    // The kind of report (the name before the bracket), the tide level and the case tell the
    // reports apart: the middle between the tide level and the case is cut first, then the tide
    // level (the file's name tells it too), then the kind on its right; never the case.
    const QString kind = t.left(open).trimmed();
    const QString kept = QLatin1Char('[') + tide + QLatin1Char(']');
    const int middle = width - metrics.horizontalAdvance(kind + kept + load_case);
    if (!between.isEmpty() && middle >= metrics.horizontalAdvance(dots))
        return kind + kept + metrics.elidedText(between, Qt::ElideMiddle, middle) + load_case;
    const QString end = kept + dots + load_case;
    if (fits(kind + end)) return kind + end;
    if (kind.isEmpty()) return fits(end) ? end : tide + dots + load_case;
    if (fits(kind + dots + load_case)) return kind + dots + load_case;
    const QString cut =
        metrics.elidedText(kind, Qt::ElideRight, width - metrics.horizontalAdvance(load_case));
    if (!cut.isEmpty() && cut != dots) return cut + load_case;
    // Qt's cut may want a little more room than the glyphs take.
    if (fits(kind.left(1) + dots + load_case)) return kind.left(1) + dots + load_case;
    return dots + load_case;
}

QRect remembered_on(const QRect& remembered, const QRect& remembered_area, const QRect& available) {
    if (remembered_area.isValid() && remembered_area != available) return {};
    return remembered;
}

QRect window_geometry(const QRect& remembered, const QRect& available, const QMargins& frame) {
    if (available.isEmpty()) return remembered.isValid() ? remembered : QRect(0, 0, 1280, 800);
    // The window inside its frame, the frame inside the area.
    const QRect room = available.marginsRemoved(frame);
    QRect r = remembered;
    if (!r.isValid() || r.width() < 200 || r.height() < 150) {
        r = QRect(QPoint(0, 0), QSize(available.width() * 9 / 10, available.height() * 9 / 10)
                                    .shrunkBy(frame)
                                    .boundedTo(room.size()));
        r.moveCenter(room.center());
        return r;
    }
    r.setWidth(std::min(r.width(), room.width()));
    r.setHeight(std::min(r.height(), room.height()));
    r.moveLeft(std::clamp(r.left(), room.left(), room.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), room.top(), room.bottom() - r.height() + 1));
    return r;
}

std::unique_ptr<QPrintDialog> make_print_dialog(QPrinter& printer, const QString& file,
                                                QWidget* owner) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
    dialog->setWindowTitle(QStringLiteral("印刷"));
    // "オプション >>" grows it downwards: it moves up to stay on the screen, and as wide as its
    // options ask where the screen has room (at its least width "先頭のページ" is cut).
    ui::KeepInsideScreenWhenGrown(dialog.get());
    dialog->installEventFilter(new PrintDialogWidth(dialog.get()));
    // Qt proposes the home folder for printing to a file.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
        name->setText(file);
    }
    return dialog;
}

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
    // As wide as its text: the row fits beside the list on a small screen.
    b->setMaximumWidth(fontMetrics().horizontalAdvance(text) +
                       3 * fontMetrics().averageCharWidth());
    return b;
}

ViewerWindow::ViewerWindow(std::filesystem::path folder, std::vector<std::string> names,
                           ui::FileDialogPresenter& dialogs, ui::MessagePresenter& messages,
                           QWidget* parent)
    : QWidget(parent),
      folder_(std::move(folder)),
      names_(reading_order(std::move(names))),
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
      close_(new QPushButton(QStringLiteral("閉じる"), this)),
      splitter_(new QSplitter(Qt::Horizontal, this)),
      status_(new QStatusBar(this)),
      problems_(new QLabel(this)),
      stop_(new QLabel(this)),
      stopped_(read_run_stop(folder_)) {
    setWindowTitle(QStringLiteral("帳票ビューア"));
    printer_dialog = [this](QPrinter& printer, QWidget* owner) {
        return make_print_dialog(printer, proposed_pdf(), owner)->exec() == QDialog::Accepted;
    };
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setFocusPolicy(Qt::StrongFocus);
    scroll_->viewport()->installEventFilter(this);

    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("ファイル"), QStringLiteral("帳票"), QStringLiteral("日付")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // A title cut keeps its kind, tide level and case, which tell reports apart
    // ("壁体重量[L.W.L.]…波の山").
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setItemDelegate(new TitleDelegate(list_));
    for (const std::string& n : names_) {
        auto* item = new QTreeWidgetItem(list_, entry_columns(folder_, n));
        item->setToolTip(1, item->text(1));
    }
    // File and date whole, widened by their headers; the title takes the rest of the list's
    // width, elided (whole in its tool tip), so the date never runs off.
    QHeaderView* header = list_->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int c : {0, 2}) list_->resizeColumnToContents(c);
    int title_width = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        title_width = std::max(
            title_width, list_->fontMetrics().horizontalAdvance(list_->topLevelItem(i)->text(1)));
    }
    title_width = std::min(title_width + 12, fontMetrics().averageCharWidth() * 28);
    if (names_.empty()) {
        const QString notice = QStringLiteral("印刷する帳票はありません");
        auto* none = new QTreeWidgetItem(list_, {notice});
        none->setFlags(Qt::NoItemFlags);
        list_->setFirstColumnSpanned(0, QModelIndex(), true);
        // The notice runs across the columns: the list is widened to hold it whole.
        title_width = std::max(title_width, list_->fontMetrics().horizontalAdvance(notice) +
                                                4 * list_->fontMetrics().averageCharWidth() -
                                                list_->columnWidth(0) - list_->columnWidth(2));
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
    page_label_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000 / 000")) + 8);
    page_label_->setAlignment(Qt::AlignCenter);
    auto* tools = new QHBoxLayout;
    for (QWidget* wd : std::initializer_list<QWidget*>{first, prev, page_label_, next, last}) {
        tools->addWidget(wd);
    }
    tools->addSpacing(12);
    for (QWidget* wd : std::initializer_list<QWidget*>{whole, across, in, out})
        tools->addWidget(wd);
    tools->addStretch();

    auto* range = new QGroupBox(QStringLiteral("印刷範囲"), this);
    auto* range_layout = new QHBoxLayout(range);
    range_layout->addWidget(selected_);
    range_layout->addWidget(all_);
    range_layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printer_);
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    // The page tools across the top; under them the list and the page side by side, the
    // splitter between them.
    splitter_->addWidget(list_);
    splitter_->addWidget(scroll_);
    splitter_->setChildrenCollapsible(false);
    // A larger window widens the page; the list keeps its width.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // Under them the print range and the buttons, then the status bar.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(range);
    bottom->addLayout(buttons, 1);
    status_->setSizeGripEnabled(false);
    problems_->setObjectName(QStringLiteral("layout_problems"));
    // Its text never widens the window: what does not fit is in the tool tip.
    problems_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    problems_->hide();
    status_->addPermanentWidget(problems_, 1);
    stop_->setObjectName(QStringLiteral("run_stopped"));
    if (stopped_) {
        stop_->setText(q(stopped_run_line(*stopped_)));
        QPalette red = stop_->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        stop_->setPalette(red);
    }
    stop_->setVisible(stopped_.has_value());
    auto* main = new QVBoxLayout(this);
    main->addWidget(stop_);
    main->addLayout(tools);
    main->addWidget(splitter_, 1);
    main->addLayout(bottom);
    main->addWidget(status_);
    place_on_screen();
    main->activate();
    const int list_width = list_->columnWidth(0) + title_width + list_->columnWidth(2) +
                           list_->frameWidth() * 2 + list_->verticalScrollBar()->sizeHint().width();
    splitter_->setSizes({std::min(list_width, width() / 2), width()});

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
    // The paging keys move in the list when it has the focus, else they turn pages.
    for (const int k : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End}) {
        key(QKeySequence(k), [this, k] { page_key(k); });
    }
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [in] { in->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [in] { in->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [out] { out->click(); });
    key(QKeySequence(Qt::Key_Escape), [this] { close_->click(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::actionTriggered, this,
            [this] { go_last_ = false; });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { update_page_label(); });
    if (!names_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
    scroll_->setFocus();
    update_page_label();
    show_form_errors();
}

void ViewerWindow::place_on_screen() {
    const QSettings settings = viewer_settings();
    const auto stored = [&settings](const QString& key) {
        return parse_geometry(settings.value(key).toStringList().join(QLatin1Char(',')));
    };
    QRect remembered = stored(kGeometryKey);
    QScreen* screen =
        remembered.isValid() ? QGuiApplication::screenAt(remembered.center()) : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    remembered = remembered_on(remembered, stored(kAreaKey), available);
    winId();  // the platform window, which may know the frame
    setGeometry(window_geometry(remembered, available, ui::FrameMargins(this)));
    // The frame the window manager gives when shown must lie inside the screen too.
    ui::KeepInsideWhenFrameKnown(this);
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QSettings settings = viewer_settings();
    settings.setValue(kGeometryKey, text(geometry()));
    if (const QScreen* s = screen()) settings.setValue(kAreaKey, text(s->availableGeometry()));
    QWidget::closeEvent(event);
}

void ViewerWindow::page_key(int key) {
    if (list_->hasFocus() && list_->topLevelItemCount() > 0) {
        const int count = list_->topLevelItemCount();
        const int row = std::max(0, list_->indexOfTopLevelItem(list_->currentItem()));
        const int rows = std::max(
            1, list_->viewport()->height() /
                       std::max(1, list_->visualItemRect(list_->topLevelItem(0)).height()) -
                   1);
        const int to = key == Qt::Key_Home     ? 0
                       : key == Qt::Key_End    ? count - 1
                       : key == Qt::Key_PageUp ? row - rows
                                               : row + rows;
        list_->setCurrentItem(list_->topLevelItem(std::clamp(to, 0, count - 1)));
        return;
    }
    const std::size_t n = view_->pages().size();
    switch (key) {
        case Qt::Key_Home:
            go_to_page(0);
            break;
        case Qt::Key_End:
            go_to_page(n == 0 ? 0 : n - 1);
            break;
        case Qt::Key_PageUp:
            go_to_page(current_page() > 0 ? current_page() - 1 : 0);
            break;
        default:
            go_to_page(current_page() + 1);
            break;
    }
}

void ViewerWindow::show_form_errors() {
    const auto& errors = forms_.library().errors();
    if (errors.empty()) return;
    QStringList all;
    for (const PrintReadError& e : errors) all << form_problem(e);
    QString text = QStringLiteral("帳票定義を読み込めません: ") + all.front();
    if (all.size() > 1) text += QStringLiteral(" (ほか %1 件)").arg(all.size() - 1);
    auto* label = new QLabel(text, status_);
    label->setObjectName(QStringLiteral("form_errors"));
    label->setToolTip(all.join(QLatin1Char('\n')));
    status_->addWidget(label, 1);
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
    zoom_ = Zoom::FitPage;
    if (view_->pages().empty()) return;
    const std::size_t page = current_page();
    const Page& p = view_->pages()[page];
    const QSize room = scroll_->viewport()->size();
    view_->set_scale(std::min((room.width() - 2.0 * PageView::kGap) / p.width(),
                              (room.height() - 2.0 * PageView::kGap) / p.height()));
    go_to_page(page);
}

void ViewerWindow::fit_width() {
    zoom_ = Zoom::FitWidth;
    if (view_->pages().empty()) return;
    const std::size_t page = current_page();
    double widest = 0;
    for (const Page& p : view_->pages()) widest = std::max(widest, p.width());
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    view_->set_scale((scroll_->viewport()->width() - bar - 2.0 * PageView::kGap) / widest);
    go_to_page(page);
}

void ViewerWindow::zoom_by(double factor) {
    zoom_ = Zoom::Scale;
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
    std::vector<LayoutProblem> problems;
    try {
        std::vector<Page> pages =
            layout_file(folder_, names_[static_cast<std::size_t>(row)], forms_, &problems);
        // A report the run wrote that is missing from the folder is named whatever is shown.
        for (LayoutProblem& p : record_problems(folder_)) problems.push_back(std::move(p));
        if (stopped_) mark_stopped_run(pages, *stopped_);
        view_->set_pages(std::move(pages));
    } catch (const std::exception& e) {
        // Out of memory or the like: the viewer must end by its own close, never by a crash.
        view_->set_pages({});
        error(QString::fromStdString(e.what()));
    }
    shown_problems_ = problems;
    show_problems(problems);
    scroll_->verticalScrollBar()->setValue(0);
    // The zoom chosen stays: a fit is made again for the pages of this report.
    if (zoom_ == Zoom::FitPage) fit_page();
    if (zoom_ == Zoom::FitWidth) fit_width();
    update_page_label();
}

void ViewerWindow::show_problems(const std::vector<LayoutProblem>& problems) {
    problems_->setVisible(!problems.empty());
    if (problems.empty()) return;
    QString text = QStringLiteral("帳票を配置できません: ") + q(problem_text(problems.front()));
    if (problems.size() > 1) text += QStringLiteral(" (ほか %1 件)").arg(problems.size() - 1);
    problems_->setText(text);
    problems_->setToolTip(problem_lines(problems));
}

std::vector<Page> ViewerWindow::pages_to_print(std::vector<LayoutProblem>& problems) {
    if (!all_->isChecked()) {
        problems = shown_problems_;
        return view_->pages();
    }
    // The whole document: each page also carries its number in it.
    std::vector<Page> pages = layout_folder(folder_, names_, program_forms(), &problems);
    if (stopped_) make_stopped_run_document(pages, *stopped_);
    number_document_pages(pages);
    return pages;
}

QString ViewerWindow::proposed_pdf() const {
    return QDir(QString::fromStdU16String(folder_.u16string()))
        .filePath(QStringLiteral("帳票.pdf"));
}

void ViewerWindow::print_pdf() {
    ui::FileDialogRequest request;
    request.mode = ui::FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("PDF に保存");
    request.filter = QStringLiteral("PDF ﾌｧｲﾙ (*.pdf)|*.pdf");
    // A file name as the start folder is the dialog's proposed name.
    request.start_folder = proposed_pdf();
    request.owner = this;
    const auto chosen = dialogs_.choose(request);
    if (!chosen) return;
    const QString name = with_pdf_extension(*chosen);
    const std::filesystem::path target = to_path(name);
    // A FIFO or a folder under the name is refused before anything is laid out; a PDF there
    // is replaced only when the user says so.
    std::string problem = pdf_target_problem(target);
    if (problem.empty() && QFileInfo::exists(name) &&
        !ui::AskToReplaceFile(messages_, request.title, name, this)) {
        return;
    }
    std::size_t count = 0;
    std::vector<LayoutProblem> problems;
    if (problem.empty()) {
        try {
            const std::vector<Page> pages = pages_to_print(problems);
            count = pages.size();
            problem = save_pdf(pages, target, q(design_title(folder_, names_)));
        } catch (const std::bad_alloc&) {
            problem = file_problem_line(target, ENOMEM);
        }
    }
    if (!problem.empty()) {
        status_->clearMessage();
        error(pdf_failure_text(problem), request.title);
        return;
    }
    const QString saved = QStringLiteral("PDF に保存しました: %1 (%2 ページ)").arg(name).arg(count);
    status_->showMessage(saved);
    warn_of_problems(saved, problems, request.title);
}

void ViewerWindow::print_printer() {
    QPrinter printer(QPrinter::HighResolution);
    // As PDF に保存 writes it: the design's title, the system as creator, a file proposed in
    // the work folder.
    const QString title = q(design_title(folder_, names_));
    printer.setDocName(title.isEmpty() ? QStringLiteral("帳票") : title);
    printer.setCreator(QStringLiteral("KOSTRA"));
    if (!printer_dialog(printer, this)) return;
    bool printed = false;
    std::vector<LayoutProblem> problems;
    const bool to_file = printer.outputFormat() == QPrinter::PdfFormat;
    try {
        const std::vector<Page> pages = pages_to_print(problems);
        if (to_file) {
            // Into a PDF file just as PDF に保存 writes one, whole or not at all.
            const std::string problem = save_pdf(pages, to_path(printer.outputFileName()), title);
            if (!problem.empty()) {
                error(pdf_failure_text(problem));
                return;
            }
            printed = true;
        } else {
            printed = print_pages(pages, printer, printer.resolution());
        }
    } catch (const std::exception&) {
    }
    if (!printed) {
        error(QStringLiteral("印刷できません: ") + printer.printerName());
        return;
    }
    warn_of_problems(to_file
                         ? QStringLiteral("PDF に保存しました: %1").arg(printer.outputFileName())
                         : QStringLiteral("印刷しました。"),
                     problems);
}

void ViewerWindow::warn_of_problems(const QString& done, const std::vector<LayoutProblem>& problems,
                                    const QString& title) {
    if (problems.empty()) return;
    messages_.show(ui::MessageBox::exclamation(
        title,
        done + QStringLiteral("\n次の帳票は配置できないところがあります。\n") +
            problem_lines(problems),
        this));
}

void ViewerWindow::error(const QString& text, const QString& title) {
    messages_.show(ui::MessageBox::from_style(16, title, text, this));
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
        const std::filesystem::path target = to_path(pdf);
        std::string problem = pdf_target_problem(target);
        int code = 0;
        if (problem.empty()) {
            // Each definition that cannot be read is named; the pages are laid out all the same.
            const FormLibrary library(program_forms());
            std::vector<PrintReadError> errors = library.errors();
            // The installed forms come with their list.
            if (!library.has_manifest()) {
                errors.push_back(
                    {kFormManifest, 0, "インストールされた帳票定義の一覧がありません"});
            }
            for (const PrintReadError& e : errors) {
                std::cerr << "rizirod2: 帳票定義を読み込めません。\n"
                          << form_problem(e).toStdString() << "\n";
                code = 1;
            }
            const auto order = reading_order(*names);
            std::vector<LayoutProblem> problems;
            std::vector<Page> pages = layout_folder(folder, order, program_forms(), &problems);
            // The reports of a run that stopped are written, but never as a finished run's.
            if (const auto stopped = read_run_stop(folder)) {
                make_stopped_run_document(pages, *stopped);
                std::cerr << "rizirod2: " << stopped_run_line(*stopped) << "\n";
                code = 1;
            }
            number_document_pages(pages);
            problem = save_pdf(pages, target, q(design_title(folder, order)));
            // A report that does not show all it holds is named; its pages are in the PDF.
            if (!problems.empty()) {
                std::cerr << "rizirod2: 帳票を配置できません。\n";
                for (const LayoutProblem& p : problems) std::cerr << problem_text(p) << "\n";
                code = 1;
            }
        }
        if (problem.empty()) return code;
        std::cerr << "rizirod2: " << pdf_failure_text(problem).toStdString() << "\n";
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
