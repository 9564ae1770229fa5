#include "frontend/ui/screen_fit.h"

#include <QApplication>
#include <QDialog>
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

// Brings the window inside the area once more after it is shown, when the window manager has
// given it its real frame (a title bar the size before the show did not count) or put it
// elsewhere. A window of fixed size is moved only.
class KeepInsideOnShow : public QObject {
  public:
    explicit KeepInsideOnShow(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        QTimer::singleShot(0, window_, [w = window_] {
            const QRect area = AvailableArea(w);
            const QRect frame = w->frameGeometry();
            if (area.isEmpty() || area.contains(frame)) return;
            const QRect fitted = CentredInside(frame.size(), area);
            if (w->minimumSize() != w->maximumSize()) w->resize(fitted.size() - ExtraOf(w));
            w->move(fitted.topLeft());
        });
        window_->removeEventFilter(this);
        deleteLater();
        return false;
    }

  private:
    QWidget* window_;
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
    // A control reached by Tab or a click is scrolled whole into view (ensureWidgetVisible would
    // show only a box's cursor).
    QObject::connect(
        qApp, &QApplication::focusChanged, scroll, [scroll, content](QWidget*, QWidget* now) {
            if (!now || !content->isAncestorOf(now)) return;
            const QPoint centre = now->mapTo(content, QPoint(now->width() / 2, now->height() / 2));
            scroll->ensureVisible(centre.x(), centre.y(), now->width() / 2 + kRowMargin,
                                  now->height() / 2 + kRowMargin);
        });
    return dialog->size();
}

}  // namespace

QRect CentredInside(QSize frame, const QRect& available) {
    const QSize size = frame.boundedTo(available.size());
    return QRect(available.x() + (available.width() - size.width()) / 2,
                 available.y() + (available.height() - size.height()) / 2, size.width(),
                 size.height());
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
        return ExtraOf(owner->window()).expandedTo(QSize(0, 0));
    }
    return QSize(0, 0);
}

void PlaceInsideScreen(QWidget* window, const QWidget* owner) {
    const QRect area = AvailableArea(owner ? owner : window);
    if (area.isEmpty()) return;
    const QSize extra = FrameExtra(window, owner);
    const QRect frame = CentredInside(window->size() + extra, area);
    window->resize(frame.size() - extra);
    window->move(frame.topLeft());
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
    dialog->move(CentredInside(size + extra, area).topLeft());
    new KeepInsideOnShow(dialog);
}

QWidget* ScrolledContent(const QDialog* dialog) {
    auto* scroll = dialog->findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly);
    return scroll ? scroll->widget() : nullptr;
}

}  // namespace kostra::ui
