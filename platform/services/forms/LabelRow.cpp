/*
 * Shows the row's value as text in the detail label, blank without a value, and turns off
 * selection highlighting.
 */
#include "services/forms/LabelRow.h"

namespace kit {

void LabelCell::setup() {
    Cell::setup();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

void LabelCell::update() {
    Cell::update();
    auto row = this->row();
    if (!row) return;
    if (auto detail = detailTextLabel()) detail->setText(row->displayValue().value_or(""));
}

}  // namespace kit
