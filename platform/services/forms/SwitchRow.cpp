#include "services/forms/SwitchRow.h"

#include "uikit/DescribeText.h"

namespace kit {

void SwitchCell::postInit() {
    Cell::postInit();
    switch_ = make<UISwitch>();
    // The switch, not the row, takes the touch.
    setAccessoryView(switch_);
    // The action lives in this cell, which owns the switch.
    registerAction("switchValueChanged:", [this](const Object::Sender&) { switchChanged(); });
    switch_->addTarget(sharedAs<Object>(), "switchValueChanged:", UIControlEvents::valueChanged);
}

void SwitchCell::setup() {
    Cell::setup();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

void SwitchCell::update() {
    Cell::update();
    auto row = this->row();
    if (!row) return;
    switch_->setOn(row->value().value_or(false));
    switch_->setEnabled(!row->isDisabled());
}

void SwitchCell::switchChanged() {
    if (auto row = this->row()) row->setValue(switch_->isOn());
}

std::string SwitchCell::describeContent() const {
    std::string line = Cell::describeContent();
    if (auto row = this->row(); row && !row->value()) appendPart(line, "unset");
    return line;
}

}  // namespace kit
