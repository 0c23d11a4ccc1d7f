/*
 * Styles a button's cell and clears its selection on a tap, before the row's selection hook runs.
 */
#include "services/forms/ButtonRow.h"

namespace kit {

void ButtonCell::setup() {
    Cell::setup();
    setAccessoryType(UITableViewCellAccessoryType::none);
}

void ButtonCell::update() {
    Cell::update();
    auto row = baseRow();
    if (!row) return;
    // Checked first because asking for the label could create one for an untitled row.
    if (row->title()) titleLabel()->setTextAlignment(NSTextAlignment::center);
    setSelectionStyle(row->isDisabled() ? UITableViewCellSelectionStyle::none
                                        : UITableViewCellSelectionStyle::default_);
}

void ButtonCell::didSelect() {
    if (auto row = baseRow()) row->deselect();
}

}  // namespace kit
