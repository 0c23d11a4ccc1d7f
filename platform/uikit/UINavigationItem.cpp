/*
 * Holds what one screen gives the bar and reports edits through a single handler. The setters here
 * store the value and then call changed(), without comparing old and new, so setting an equal
 * value also triggers the handler. With no handler set, edits are just stored.
 */
#include "uikit/UINavigationItem.h"

namespace kit {

void UINavigationItem::changed() {
    if (onChange_) {
        // Runs a copy, since the handler may lead to setChangeHandler() on this item, which would
        // destroy the function during its own call.
        auto handler = onChange_;
        handler();
    }
}

void UINavigationItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view) {
    titleView_ = std::move(view);
    changed();
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

// Replaces the whole left list, not just its first entry; null empties it.
void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated) {
    setLeftBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

std::shared_ptr<UIBarButtonItem> UINavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item, bool animated) {
    setRightBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void UINavigationItem::setLeftBarButtonItems(Items items, bool) {
    // Lists never hold null, so the bar can use each entry unchecked.
    std::erase(items, nullptr);
    left_ = std::move(items);
    changed();
}

void UINavigationItem::setRightBarButtonItems(Items items, bool) {
    std::erase(items, nullptr);
    right_ = std::move(items);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    changed();
}

void UINavigationItem::setBackBarButtonItem(std::shared_ptr<UIBarButtonItem> item) {
    backItem_ = std::move(item);
    changed();
}

}  // namespace kit
