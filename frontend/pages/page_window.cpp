#include "frontend/pages/page_window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QPushButton>

namespace kostra::pages {

namespace {

class FocusInFilter : public QObject {
  public:
    FocusInFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) action_();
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
    if (w_.block_dialog) w_.block_dialog(block_type);
}

void OnFocusIn(QWidget* widget, std::function<void()> action) {
    widget->installEventFilter(new FocusInFilter(widget, std::move(action)));
}

QButtonGroup* MakeOptionButtons(QWidget* parent, const QStringList& captions, const QString& name) {
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions[i], parent);
        b->setCheckable(true);
        b->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        group->addButton(b, i);
    }
    return group;
}

void ClearOptionButtons(QButtonGroup* group) {
    // An exclusive group keeps one button checked; let go of it for the moment.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

int CheckedOption(const QButtonGroup* group) {
    return group->checkedId();
}

}  // namespace kostra::pages
