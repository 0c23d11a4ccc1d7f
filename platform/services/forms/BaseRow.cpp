/*
 * Keeps a form row's state in step with its section, form, cell and table. The form, screen and
 * index path are looked up through the weak section link on each call, so a detached row simply
 * finds none. Joining a form makes the cell and evaluates the hidden condition; a value change
 * then runs through the form, validation and the change hook.
 */
#include "services/forms/BaseRow.h"

#include "services/forms/BaseCell.h"
#include "services/forms/Form.h"
#include "services/forms/FormViewController.h"
#include "services/forms/Section.h"

namespace kit {

BaseRow::BaseRow(std::optional<std::string> tag) : tag_(std::move(tag)) {}

void BaseRow::setHidden(std::optional<Condition> condition) {
    hidden_ = std::move(condition);
    evaluateHidden();
}

void BaseRow::evaluateHidden() {
    auto owner = form();
    bool now = false;
    // Outside a form a condition over rows gives false, so a row with "$email == nil" counts as
    // shown until it joins one.
    if (hidden_) now = owner ? hidden_->evaluate(*owner) : hidden_->evaluateAlone();
    if (now == isHidden_) return;
    // Stored before the form is told, so that it reads the new state.
    isHidden_ = now;
    if (owner) owner->rowsHaveChanged();
}

std::shared_ptr<Form> BaseRow::form() const {
    auto owner = section();
    return owner ? owner->form() : nullptr;
}

std::optional<IndexPath> BaseRow::indexPath() const {
    auto owner = form();
    return owner ? owner->indexPath(*this) : std::nullopt;
}

std::shared_ptr<BaseCell> BaseRow::baseCell() {
    if (cell_) return cell_;
    cell_ = makeCell();
    // The link and cell_ are both set before the set-up calls, so code there can reach the row,
    // and baseCell() returns this cell instead of making a second.
    cell_->row_ = weakAs<BaseRow>();
    cell_->setup();
    callCellSetup();
    return cell_;
}

void BaseRow::updateCell() {
    auto cell = baseCell();
    cell->update();
    callCellUpdate();
}

void BaseRow::reload(UITableViewRowAnimation animation) {
    auto screen = formViewController();
    auto path = indexPath();
    if (!screen || !path || !screen->isViewLoaded()) return;
    if (auto table = screen->tableView()) table->reloadRows({*path}, animation);
}

void BaseRow::select(bool animated, UITableViewScrollPosition position) {
    auto screen = formViewController();
    auto path = indexPath();
    if (!screen || !path || !screen->isViewLoaded()) return;
    if (auto table = screen->tableView()) table->selectRow(*path, animated, position);
}

void BaseRow::deselect(bool animated) {
    auto screen = formViewController();
    auto path = indexPath();
    if (!screen || !path || !screen->isViewLoaded()) return;
    if (auto table = screen->tableView()) table->deselectRow(*path, animated);
}

void BaseRow::didSelect() {
    if (disabled_) return;
    // Holds the row alive in case a callback below removes it from its form.
    auto keep = sharedAs<BaseRow>();
    if (auto owner = section()) owner->rowWasSelected(keep);
    baseCell()->didSelect();
    callOnCellSelection();
}

bool BaseRow::canBecomeFocused() {
    return !isHidden_ && !disabled_ && baseCell()->cellCanBecomeFirstResponder();
}

void BaseRow::cellDidBeginEditing() {}

void BaseRow::cellDidEndEditing() {
    // Under onChangeAfterBlurred, leaving the field validates nothing yet; it only lets the next
    // value change do so.
    wasBlurred_ = true;
    if (validationOptions_ == ValidationOptions::onBlur) validate();
}

std::shared_ptr<FormViewController> BaseRow::formViewController() const {
    auto owner = form();
    return owner ? owner->delegate() : nullptr;
}

void BaseRow::valueDidChange() {
    auto keep = sharedAs<BaseRow>();
    wasChanged_ = true;
    // The form hears first and validation follows, so the change hook sees up-to-date hidden
    // states and errors.
    if (auto owner = form()) owner->rowValueHasBeenChanged(keep);
    if (validationOptions_ == ValidationOptions::onChange ||
        (validationOptions_ == ValidationOptions::onChangeAfterBlurred && wasBlurred_)) {
        validate();
    }
    callOnChange();
}

void BaseRow::setValidationErrors(std::vector<ValidationError> errors) {
    // An unchanged list causes no refresh and no hook, so validating repeatedly with the same
    // outcome is quiet.
    if (errors == errors_) return;
    errors_ = std::move(errors);
    // The refresh comes first, so the hook's own look stays until the next refresh.
    if (!cell_) return;
    updateCell();
    callOnValidationChanged();
}

void BaseRow::attach(const std::shared_ptr<Section>& section) {
    section_ = section;
    ensureCellInForm();
}

void BaseRow::detach() {
    section_.reset();
}

void BaseRow::ensureCellInForm() {
    if (!form()) return;
    // The cell comes first because its set-up hook may set the hidden condition, which is then
    // evaluated against the form.
    baseCell();
    evaluateHidden();
}

}  // namespace kit
