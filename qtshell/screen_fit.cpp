#include "qtshell/screen_fit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace kostra::ui {
namespace {

const QString kScrollName = QStringLiteral("screen_fit_scroll");
constexpr int kButtonSpacing = 6;
constexpr int kRowMargin = 8;

QSize ExtraOf(const QWidget* window) {
    return window->frameGeometry().size() - window->size();
}

QMargins MarginsOf(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// Puts the frame of `extra` beyond the window's size at `at`. A window not created yet is
// placed by its frame when the platform makes it; a created one whose frame the platform does
// not know yet is placed by its inside, the frame's borders alike and the title bar above.
void MoveFrameTo(QWidget* window, QPoint at, QSize extra) {
    if (!window->testAttribute(Qt::WA_WState_Created) || ExtraOf(window) == extra) {
        window->move(at);
        return;
    }
    const int border = extra.width() / 2;
    window->move(at + QPoint(border, extra.height() - border));
}

// How long after the first show a frame the window manager gives late is still fitted.
constexpr int kFrameWaitMs = 3000;

// Brings the window inside the area once more after it is shown, when the window manager has
// given it its real frame (a title bar the size before the show did not count) or put it
// elsewhere: at once, and again while the first moments after the show bring a frame of
// another size. A window of fixed size is moved only.
class KeepInsideOnShow : public QObject {
  public:
    explicit KeepInsideOnShow(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !shown_.isValid()) {
            shown_.start();
            QTimer::singleShot(0, this, [this] { fit(); });
            return false;
        }
        if (!shown_.isValid() || (event->type() != QEvent::Move && event->type() != QEvent::Resize))
            return false;
        if (shown_.elapsed() > kFrameWaitMs) {
            window_->removeEventFilter(this);
            deleteLater();
            return false;
        }
        // The window manager has told its frame: fitted to it once more.
        if (MarginsOf(window_) != margins_) QTimer::singleShot(0, this, [this] { fit(); });
        return false;
    }

  private:
    void fit() {
        QWidget* w = window_;
        margins_ = MarginsOf(w);
        const QRect area = AvailableArea(w);
        QRect frame = w->frameGeometry();
        if (area.isEmpty() || area.contains(frame)) return;
        if (w->minimumSize() != w->maximumSize()) {
            frame.setSize(frame.size().boundedTo(area.size()));
            w->resize(frame.size() - ExtraOf(w));
        }
        w->move(InsideArea(frame, area).topLeft());
    }

    QWidget* window_;
    QElapsedTimer shown_;
    QMargins margins_;
};

// Keeps a window's frame inside the area whenever it grows while shown (a dialog that shows
// more of itself on a button): moved, its size kept; one taller than the area keeps its bottom,
// where its buttons are, in view.
class KeepInsideWhenGrown : public QObject {
  public:
    explicit KeepInsideWhenGrown(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && window_->isVisible()) {
            const QRect area = AvailableArea(window_);
            const QRect frame = window_->geometry().marginsAdded(FrameMargins(window_));
            if (!area.isEmpty() && !area.contains(frame)) {
                window_->move(window_->pos() +
                              (InsideArea(frame, area).topLeft() - frame.topLeft()));
            }
        }
        return false;
    }

  private:
    QWidget* window_;
};

// Scrolls a control of content into view when it takes the focus other than by a click.
class ScrollToFocus : public QObject {
  public:
    ScrollToFocus(QScrollArea* scroll, QWidget* content)
        : QObject(scroll), scroll_(scroll), content_(content) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn) return false;
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) return false;
        auto* now = qobject_cast<QWidget*>(watched);
        if (!now || !content_->isAncestorOf(now)) return false;
        const QPoint centre = now->mapTo(content_, QPoint(now->width() / 2, now->height() / 2));
        scroll_->ensureVisible(centre.x(), centre.y(), now->width() / 2 + kRowMargin,
                               now->height() / 2 + kRowMargin);
        return false;
    }

  private:
    QScrollArea* scroll_;
    QWidget* content_;
};

// Moves the dialog's controls into a scrolled area and its buttons into a row under it; returns
// the dialog's new inner size, no larger than `room`.
QSize ScrollContent(QDialog* dialog, QSize room) {
    if (QLayout* layout = dialog->layout()) {
        layout->activate();  // every control at its place
        delete layout;       // the controls keep their places
    }
    std::vector<QPushButton*> buttons;
    std::vector<QWidget*> controls;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        auto* b = qobject_cast<QPushButton*>(w);
        if (b && !b->isCheckable()) {
            buttons.push_back(b);
        } else {
            controls.push_back(w);
        }
    }
    // The buttons in the order they stood, left to right, then top to bottom.
    std::sort(buttons.begin(), buttons.end(), [](const QWidget* a, const QWidget* b) {
        return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
    });

    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(kScrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the controls in it take the focus, not the area
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("screen_fit_content"));
    QRect used;
    for (QWidget* w : controls) {
        const bool hidden = w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        const QRect place = w->geometry();
        w->setParent(content);
        w->setGeometry(place);
        w->setVisible(!hidden);
        if (!hidden) used |= place;
    }
    // The controls' area, with the margin they had on the right and below.
    const QSize whole = dialog->size();
    const QSize content_size(std::min(whole.width(), used.right() + 1 + kRowMargin),
                             std::min(whole.height(), used.bottom() + 1 + kRowMargin));
    content->setFixedSize(content_size);
    scroll->setWidget(content);

    int row_height = 0, row_width = kRowMargin;
    for (const QPushButton* b : buttons) {
        row_height = std::max(row_height, b->height());
        row_width += b->width() + kButtonSpacing;
    }
    if (!buttons.empty()) row_height += 2 * kRowMargin;

    const int bar = dialog->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    int width = std::max(content_size.width(), row_width);
    int height = content_size.height() + row_height;
    const bool narrower = width > room.width();
    if (narrower) {
        width = room.width();
        height += bar;
    }
    if (height > room.height()) {
        height = room.height();
        if (!narrower) width = std::min(room.width(), width + bar);
    }
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setFixedSize(width, height);
    scroll->setGeometry(0, 0, width, height - row_height);

    // Right-aligned under the scrolled controls, in the order they stood.
    int x = width - kRowMargin;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        QPushButton* b = *it;
        x -= b->width();
        b->move(x, height - row_height + kRowMargin + (row_height - 2 * kRowMargin - b->height()));
        b->raise();
        x -= kButtonSpacing;
    }
    // A control reached by Tab is scrolled whole into view (ensureWidgetVisible would show only
    // a box's cursor). A control clicked is where the pointer is: scrolled, it would move away
    // from under a double click's second press (a grid would edit another row).
    qApp->installEventFilter(new ScrollToFocus(scroll, content));
    return dialog->size();
}

}  // namespace

QRect CentredInside(QSize frame, const QRect& available) {
    const QSize size = frame.boundedTo(available.size());
    return QRect(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2, size.width(),
                 size.height());
}

QRect InsideArea(const QRect& frame, const QRect& area) {
    QRect r = frame;
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    if (r.height() > area.height()) r.moveBottom(area.bottom());
    return r;
}

QMargins EstimatedFrame(const QWidget* window) {
    const Qt::WindowType type = window->windowType();
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint) || type == Qt::SplashScreen ||
        type == Qt::Popup || type == Qt::ToolTip) {
        return QMargins();
    }
    const int title =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                 window->fontMetrics().height() + 12);
    constexpr int kBorder = 4;
    return QMargins(kBorder, title + kBorder, kBorder, kBorder);
}

QMargins FrameMargins(const QWidget* window) {
    const QMargins own = MarginsOf(window);
    const bool known = own.left() > 0 || own.top() > 0 || own.right() > 0 || own.bottom() > 0;
    return known ? own : EstimatedFrame(window);
}

QRect AvailableArea(const QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize FrameExtra(const QWidget* window, const QWidget* owner) {
    const QSize own = ExtraOf(window);
    if (own.width() > 0 || own.height() > 0) return own.expandedTo(QSize(0, 0));
    if (owner && owner->window()->isVisible()) {
        const QSize theirs = ExtraOf(owner->window());
        if (theirs.width() > 0 || theirs.height() > 0) return theirs.expandedTo(QSize(0, 0));
    }
    // No frame told yet: room for the one a window manager will give.
    const QMargins m = EstimatedFrame(window);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

void PlaceInsideScreen(QWidget* window, const QWidget* owner) {
    const QRect area = AvailableArea(owner ? owner : window);
    if (area.isEmpty()) return;
    const QSize extra = FrameExtra(window, owner);
    const QRect frame = CentredInside(window->size() + extra, area);
    window->resize(frame.size() - extra);
    MoveFrameTo(window, frame.topLeft(), extra);
    new KeepInsideOnShow(window);
}

void FitDialogOnScreen(QDialog* dialog) {
    const QWidget* owner = dialog->parentWidget();
    const QRect area = AvailableArea(owner ? owner : dialog);
    if (area.isEmpty()) return;
    const QSize extra = FrameExtra(dialog, owner);
    QSize size = dialog->size();
    const QSize room = area.size() - extra;
    if (size.width() > room.width() || size.height() > room.height()) {
        size = ScrollContent(dialog, room);
    }
    MoveFrameTo(dialog, CentredInside(size + extra, area).topLeft(), extra);
    new KeepInsideOnShow(dialog);
}

void KeepInsideWhenFrameKnown(QWidget* window) {
    new KeepInsideOnShow(window);
}

void KeepInsideScreenWhenGrown(QWidget* window) {
    new KeepInsideWhenGrown(window);
}

QWidget* ScrolledContent(const QDialog* dialog) {
    auto* scroll = dialog->findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly);
    return scroll ? scroll->widget() : nullptr;
}

}  // namespace kostra::ui
