/*
 * Turns search bar events into an active flag and calls to a weakly held updater. Beginning an
 * edit activates the controller, typing only notifies, and cancel empties the bar before
 * deactivating, so an updater told of the change finds the text already cleared.
 */
#include "uikit/UISearchController.h"

namespace kit {

UISearchController::UISearchController(std::shared_ptr<UIViewController> results)
    : results_(std::move(results)) {}

void UISearchController::postInit() {
    UIViewController::postInit();
    searchBar_ = make<UISearchBar>(CGRect{{0, 0}, {UISearchBar::barHeight * 8, UISearchBar::barHeight}});
    // The bar keeps only a weak pointer to its delegate, so this makes no ownership cycle.
    if (auto self = sharedAs<UISearchController>()) {
        searchBar_->setDelegate(std::static_pointer_cast<UISearchBarDelegate>(self));
    }
}

void UISearchController::notifyUpdater() {
    auto updater = updater_.lock();
    auto self = sharedAs<UISearchController>();
    if (updater && self) updater->updateSearchResults(self);
}

void UISearchController::setActive(bool active) {
    if (active == active_) return;
    // Stored before resigning and notifying, so code called from either sees the new state.
    active_ = active;
    if (!active_ && searchBar_->isFirstResponder()) searchBar_->resignFirstResponder();
    notifyUpdater();
}

void UISearchController::searchBarTextDidBeginEditing(const std::shared_ptr<UISearchBar>&) {
    setActive(true);
}

void UISearchController::searchBarTextDidChange(const std::shared_ptr<UISearchBar>&, const std::string&) {
    notifyUpdater();
}

void UISearchController::searchBarCancelButtonClicked(const std::shared_ptr<UISearchBar>&) {
    searchBar_->setText("");
    setActive(false);
}

}  // namespace kit
