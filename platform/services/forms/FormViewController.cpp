/*
 * Shows a form as a table and moves focus between its rows. The table's questions are answered
 * from the form at the time of asking, through sectionAt() and rowAt(), which turn positions into
 * objects or null. The form reports changes back through its weak delegate link, and
 * rowsHaveChanged() then reloads the table. For navigation, navigate() finds the focused row, asks
 * neighbourRow() for the target and hands it to focus().
 */
#include "services/forms/FormViewController.h"

#include "services/forms/BaseCell.h"

namespace kit {

// Each constructor makes an empty form and setForm() replaces null with one, so the methods below
// use form_ without a null check.
FormViewController::FormViewController() : form_(make<Form>()) {}

FormViewController::FormViewController(UITableViewStyle style)
    : UITableViewController(style), form_(make<Form>()) {}

FormViewController::FormViewController(const Coder& coder)
    : UITableViewController(coder), form_(make<Form>()) {}

FormViewController::FormViewController(std::string nibName)
    : UITableViewController(std::move(nibName)), form_(make<Form>()) {}

void FormViewController::postInit() {
    UITableViewController::postInit();
    // Until this link is made, a change in the form reloads nothing.
    form_->setDelegate(weakAs<FormViewController>());
}

void FormViewController::setForm(std::shared_ptr<Form> form) {
    if (!form) form = make<Form>();
    // The old form lets go of the screen first, so its later changes no longer reload this table.
    // Setting the same form again also works, because the link is made anew below.
    if (form_) form_->setDelegate({});
    form_ = std::move(form);
    form_->setDelegate(weakAs<FormViewController>());
    rowsHaveChanged();
}

void FormViewController::rowsHaveChanged() {
    if (!isViewLoaded()) return;
    if (auto table = tableView()) table->reloadData();
}

std::shared_ptr<Section> FormViewController::sectionAt(int section) const {
    const auto& all = form_->allSections();
    // Also rejects a negative index, which the cast to size_t would turn into a huge one.
    if (section < 0 || section >= static_cast<int>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(section)];
}

std::shared_ptr<BaseRow> FormViewController::rowAt(const IndexPath& indexPath) const {
    auto section = sectionAt(indexPath.section);
    if (!section) return nullptr;
    // Must be the same list that numberOfRows() counts, or the table's positions would point at
    // the wrong rows.
    auto rows = section->rows();
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(indexPath.row)];
}

int FormViewController::numberOfSections(const std::shared_ptr<UITableView>&) {
    return static_cast<int>(form_->allSections().size());
}

int FormViewController::numberOfRows(const std::shared_ptr<UITableView>&, int section) {
    auto found = sectionAt(section);
    return found ? static_cast<int>(found->rows().size()) : 0;
}

std::shared_ptr<UITableViewCell> FormViewController::cellForRow(const std::shared_ptr<UITableView>&,
                                                                const IndexPath& indexPath) {
    auto row = rowAt(indexPath);
    // A position with no row behind it still gets a blank cell, not null.
    if (!row) return make<UITableViewCell>(UITableViewCellStyle::default_, std::nullopt);
    // The row keeps its own cell, and no cell is taken from the table for reuse. The refresh comes
    // first, so the table receives current content.
    row->updateCell();
    return row->baseCell();
}

std::optional<std::string> FormViewController::titleForHeader(const std::shared_ptr<UITableView>&,
                                                              int section) {
    auto found = sectionAt(section);
    // A header with a viewMaker gets no title here; viewForHeader() answers for it instead.
    if (!found || !found->header() || found->header()->viewMaker) return std::nullopt;
    return found->header()->title;
}

std::optional<std::string> FormViewController::titleForFooter(const std::shared_ptr<UITableView>&,
                                                              int section) {
    auto found = sectionAt(section);
    if (!found || !found->footer() || found->footer()->viewMaker) return std::nullopt;
    return found->footer()->title;
}

std::optional<CGFloat> FormViewController::heightForRow(const std::shared_ptr<UITableView>&,
                                                        const IndexPath& indexPath) {
    auto row = rowAt(indexPath);
    if (!row) return std::nullopt;
    return row->baseCell()->preferredHeight();
}

std::optional<CGFloat> FormViewController::heightForHeader(const std::shared_ptr<UITableView>&, int section) {
    auto found = sectionAt(section);
    return found ? found->headerHeight() : std::nullopt;
}

std::optional<CGFloat> FormViewController::heightForFooter(const std::shared_ptr<UITableView>&, int section) {
    auto found = sectionAt(section);
    return found ? found->footerHeight() : std::nullopt;
}

std::shared_ptr<UIView> FormViewController::viewForHeader(const std::shared_ptr<UITableView>&, int section) {
    auto found = sectionAt(section);
    return found ? found->headerView() : nullptr;
}

std::shared_ptr<UIView> FormViewController::viewForFooter(const std::shared_ptr<UITableView>&, int section) {
    auto found = sectionAt(section);
    return found ? found->footerView() : nullptr;
}

void FormViewController::didSelectRow(const std::shared_ptr<UITableView>& tableView,
                                      const IndexPath& indexPath) {
    auto row = rowAt(indexPath);
    if (!row) return;
    // A tap on an entry row gives it the keyboard; a tap elsewhere takes the keyboard away, which is a blur.
    if (!row->canBecomeFocused() || !row->baseCell()->cellBecomeFirstResponder()) {
        // Also reached when the row can take focus but its cell refuses, so an earlier entry does
        // not keep the keyboard.
        if (tableView) tableView->endEditing(true);
    }
    row->didSelect();
}

std::shared_ptr<BaseRow> FormViewController::focusedRow() const {
    for (const auto& row : form_->rows()) {
        // A row whose cell is not made yet cannot hold focus, so hasCell() is asked before the
        // cell is touched.
        if (row->hasCell() && row->baseCell()->isCellFirstResponder()) return row;
    }
    return nullptr;
}

// Walks the shown rows from the given one, without wrapping round. Take A, a disabled B, C and a
// button D: next from A gives C, or B with stopDisabledRow. Next from C gives D, or null with the
// skip flag if D cannot be focused. The enabled flag is not looked at here but in navigate(). A
// row that is not shown has no neighbour.
std::shared_ptr<BaseRow> FormViewController::neighbourRow(const std::shared_ptr<BaseRow>& row,
                                                          FocusDirection direction) const {
    auto rows = form_->rows();
    auto at = std::find(rows.begin(), rows.end(), row);
    if (at == rows.end()) return nullptr;
    // Signed, so that a step back from row 0 reaches -1 and ends the loop.
    auto index = static_cast<long>(at - rows.begin());
    const long step = direction == FocusDirection::next ? 1 : -1;
    for (long i = index + step; i >= 0 && i < static_cast<long>(rows.size()); i += step) {
        const auto& candidate = rows[static_cast<std::size_t>(i)];
        // Tested before the skip flag, so with stopDisabledRow a disabled row is returned even if
        // it cannot be focused.
        if (candidate->isDisabled()) {
            if (navigationOptions_ & RowNavigationOptions::stopDisabledRow) return candidate;
            continue;
        }
        if ((navigationOptions_ & RowNavigationOptions::skipCanNotBecomeFirstResponderRow) &&
            !candidate->canBecomeFocused()) {
            continue;
        }
        return candidate;
    }
    return nullptr;
}

bool FormViewController::navigate(FocusDirection direction) {
    if (!(navigationOptions_ & RowNavigationOptions::enabled)) return false;
    auto current = focusedRow();
    if (!current) return false;
    auto target = neighbourRow(current, direction);
    // False as well when the target was found but refused focus.
    return target && focus(target);
}

bool FormViewController::focus(const std::shared_ptr<BaseRow>& row) {
    if (!row || !row->canBecomeFocused()) return false;
    // A row without an index path, or a screen not loaded yet, only misses the scroll; the cell is
    // still asked to take the keyboard.
    if (auto path = row->indexPath(); path && isViewLoaded()) {
        if (auto table = tableView())
            table->scrollToRow(*path, UITableViewScrollPosition::none, animateScroll_);
    }
    return row->baseCell()->cellBecomeFirstResponder();
}

}  // namespace kit
