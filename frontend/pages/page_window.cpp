/*
 * Implements the window side of the page logic's host. Each PageHost call is forwarded to the
 * matching PageWindow callback when one is set, and does nothing when it is unset. Message texts
 * become exclamation boxes over the window's owner. Block dialogs fall back to the dialog
 * functions when no override is given. Two helpers wire widgets: a focus-in event filter and a
 * builder of numbered option buttons. Strings cross between std::string and QString as UTF-8.
 */
#include "frontend/pages/page_window.h"

#include <QEvent>
#include <QPushButton>

#include "frontend/dialogs/polygon_dialog.h"
#include "frontend/dialogs/rectangle_dialog.h"

namespace kostra::pages {

namespace {

class FocusInFilter : public QObject {
  public:
    FocusInFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) action_();
        // The base result lets the focus event reach the widget as usual; the action runs before
        // the widget handles it.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

}  // namespace

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

std::string FromQt(const QString& text) {
    return text.toStdString();
}

void WindowHost::ShowMessage(const std::string& text) {
    // The box is left with an empty title.
    ui::MessageBox box;
    box.text = ToQt(text);
    box.icon = ui::MessageIcon::Exclamation;
    box.owner = w_.owner;
    w_.messages.show(box);
}

void WindowHost::SetStatusText(const std::string& text) {
    if (w_.set_status) w_.set_status(ToQt(text));
}

void WindowHost::Repaint() {
    if (w_.repaint) w_.repaint();
}

void WindowHost::FitViewToBlocks() {
    if (w_.fit_view) w_.fit_view();
}

void WindowHost::ShowWholeView() {
    if (w_.whole_view) w_.whole_view();
}

void WindowHost::ShowBlockDialog(int block_type) {
    if (w_.block_dialog) {
        w_.block_dialog(block_type);
        return;
    }
    // A new block under "登録", else the chosen block.
    const dialogs::BlockDialogInput in{SelectedMode() != 0, w_.view.CurrentBlockIndex};
    // Any type other than kBlockPolygon opens the rectangle dialog.
    if (block_type == kBlockPolygon) {
        dialogs::ShowPolygonDialog(w_.d, w_.view.WorkPoints, in, w_.messages, w_.owner);
    } else {
        dialogs::ShowRectangleDialog(w_.d, in, w_.messages, w_.owner);
    }
}

void OnFocusIn(QWidget* widget, std::function<void()> action) {
    // The filter is parented to the widget, so it is deleted along with it.
    widget->installEventFilter(new FocusInFilter(widget, std::move(action)));
}

ui::OptionGroup* MakeOptionButtons(QWidget* parent, const QStringList& captions,
                                   const QString& name) {
    auto* group = new ui::OptionGroup(parent);
    for (int i = 0; i < captions.size(); ++i) {
        // The buttons are parented but not laid out; the page places them. Each button's group id
        // equals its index, so for example name "opt_gm6" and index 2 give "opt_gm6_2" with id 2.
        auto* b = new QPushButton(captions[i], parent);
        b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        group->addButton(b, i);
    }
    return group;
}

}  // namespace kostra::pages
