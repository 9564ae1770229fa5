/*
 * Wraps a QButtonGroup it owns so that only the button turned on is reported through selected.
 * Each added button is made checkable first, and clearAll briefly drops exclusivity so that every
 * button can be switched off.
 */
#include "frontend/ui/option_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace kostra::ui {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent), group_(new QButtonGroup(this)) {
    // idToggled fires for the button going off as well as the one going on; only the on edge is
    // passed on.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) emit selected(id);
    });
}

void OptionGroup::addButton(QAbstractButton* button, int id) {
    button->setCheckable(true);
    group_->addButton(button, id);
}

QAbstractButton* OptionGroup::button(int id) const {
    return group_->button(id);
}

int OptionGroup::checkedId() const {
    return group_->checkedId();
}

void OptionGroup::select(int id) {
    if (QAbstractButton* b = group_->button(id)) b->setChecked(true);
}

void OptionGroup::clearAll() {
    // An exclusive group keeps one button on; lift the rule for the moment of clearing.
    group_->setExclusive(false);
    for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
    group_->setExclusive(true);
}

}  // namespace kostra::ui
