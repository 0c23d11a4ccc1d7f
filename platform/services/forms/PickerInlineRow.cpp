/*
 * Opens a wheel of texts under a row and carries the choice back. A tap on the row's cell toggles
 * it: expand() makes a PickerRow with a weak link to its owner, and collapse() drops it, each then
 * telling the form that the shown rows changed. The wheel's cell keeps no options of its own but
 * reads them from the owner through pickerRow(). A choice is written to the owner's value and the
 * owner's cell is refreshed.
 */
#include "services/forms/PickerInlineRow.h"

#include <algorithm>

#include "services/forms/Form.h"
#include "services/forms/Section.h"

namespace kit {

void PickerInlineCell::setup() {
    Cell::setup();
    setAccessoryType(UITableViewCellAccessoryType::none);
}

void PickerInlineCell::update() {
    Cell::update();
    auto row = this->row();
    if (!row) return;
    if (auto detail = detailTextLabel()) detail->setText(row->displayValue().value_or(""));
    setSelectionStyle(row->isDisabled() ? UITableViewCellSelectionStyle::none
                                        : UITableViewCellSelectionStyle::default_);
}

void PickerInlineCell::didSelect() {
    auto row = std::dynamic_pointer_cast<PickerInlineRow>(baseRow());
    if (!row) return;
    row->deselect();
    row->toggleInlineRow();
}

void PickerCell::postInit() {
    Cell::postInit();
    picker_ = make<UIPickerView>();
    contentView()->addSubview(picker_);
    // The cell owns the picker, so the picker gets weak pointers back; strong ones would keep both
    // alive.
    picker_->setDataSource(std::weak_ptr<UIPickerViewDataSource>(sharedAs<PickerCell>()));
    picker_->setDelegate(std::weak_ptr<UIPickerViewDelegate>(sharedAs<PickerCell>()));
}

std::shared_ptr<PickerInlineRow> PickerCell::pickerRow() const {
    auto row = std::dynamic_pointer_cast<PickerRow>(baseRow());
    // Null when the cell has no picker row or the owner is gone; the wheel then has no entries.
    return row ? row->owner() : nullptr;
}

void PickerCell::setup() {
    Cell::setup();
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    setHeight(216);
}

void PickerCell::update() {
    Cell::update();
    // Reloaded before selecting, so the index found below fits the entries the wheel holds.
    picker_->reloadAllComponents();
    auto owner = pickerRow();
    if (!owner || !owner->value()) return;
    const auto& options = owner->options();
    auto at = std::find(options.begin(), options.end(), *owner->value());
    // With options "a", "b", "c" and the value "b", entry 1 is selected. A value that is not among
    // the options selects nothing, and the value itself stays.
    if (at != options.end()) picker_->selectRow(static_cast<int>(at - options.begin()), 0);
}

void PickerCell::layoutSubviews() {
    Cell::layoutSubviews();
    picker_->setFrame(contentView()->bounds());
}

int PickerCell::numberOfRowsInComponent(const std::shared_ptr<UIPickerView>&, int) {
    auto owner = pickerRow();
    return owner ? static_cast<int>(owner->options().size()) : 0;
}

std::optional<std::string> PickerCell::titleForRow(const std::shared_ptr<UIPickerView>&, int row, int) {
    auto owner = pickerRow();
    if (!owner || row < 0 || row >= static_cast<int>(owner->options().size())) return std::nullopt;
    return owner->options()[static_cast<std::size_t>(row)];
}

void PickerCell::didSelectRow(const std::shared_ptr<UIPickerView>&, int row, int) {
    auto owner = pickerRow();
    if (!owner || row < 0 || row >= static_cast<int>(owner->options().size())) return;
    owner->setValue(owner->options()[static_cast<std::size_t>(row)]);
    // A choice of the customer shows at once; values set by the program wait for a refresh.
    owner->updateCell();
}

void PickerInlineRow::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // An open wheel has to reload, or it would go on showing the old options. The value is left
    // alone even if the new list lacks it.
    if (inline_ && inline_->hasCell()) inline_->updateCell();
}

void PickerInlineRow::expand() {
    // Does nothing when already open, so a row has at most one wheel.
    if (inline_ || isDisabled() || isHidden()) return;
    inline_ = make<PickerRow>();
    // Set before attach(), because the wheel's cell may be made there and reads its options
    // through this link. It is weak because this row already owns the wheel.
    inline_->owner_ = weakAs<PickerInlineRow>();
    // The wheel belongs to this row's section without being one of its rows.
    if (auto owner = section()) inline_->attach(owner);
    // Comes last, when shownInlineRow() already returns the wheel, so that the reload can include
    // it.
    if (auto owner = form()) owner->rowsHaveChanged();
}

void PickerInlineRow::collapse() {
    if (!inline_) return;
    // Detached while still held; the form is told only after the reset, when shownInlineRow() is
    // null again.
    inline_->detach();
    inline_.reset();
    if (auto owner = form()) owner->rowsHaveChanged();
}

void PickerInlineRow::toggleInlineRow() {
    // Closing is not subject to the checks in expand(), so a row disabled while open can still be
    // closed.
    if (inline_) {
        collapse();
    } else {
        expand();
    }
}

std::shared_ptr<BaseRow> PickerInlineRow::shownInlineRow() const {
    return inline_;
}

}  // namespace kit
