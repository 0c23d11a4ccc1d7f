/*
 * Keeps a list of child controllers as tabs and shows the view of the selected one behind a tab
 * bar. Taps, index changes and new lists all end in select(), which moves the index, updates the
 * bar, swaps the views and brackets the swap with appearance calls when the controller is visible.
 * The index is -1 while nothing is selected. Before the view is loaded a selection is only
 * recorded, and loadView then installs it.
 */
#include "uikit/UITabBarController.h"

#include <algorithm>

#include "uikit/LayoutContainerView.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarItem.h"

namespace kit {

namespace {

using TabContainerView = LayoutContainerView<UITabBarController>;

}  // namespace

UITabBarController::UITabBarController() = default;

UITabBarController::UITabBarController(const Coder& coder) : UIViewController(coder) {}

void UITabBarController::postInit() {
    UIViewController::postInit();
    // Made here and not in loadView, since tabs can be set and selected before the view exists and
    // both steps write to the bar.
    tabBar_ = make<UITabBar>();
}

void UITabBarController::loadView() {
    auto container = make<TabContainerView>(UIScreen::main().bounds(), sharedAs<UITabBarController>());
    setView(container);
    container->addSubview(tabBar_);
    if (auto selected = selectedViewController()) install(selected);
}

// Only the selected tab is handed on for appearance changes; the other tabs stay children but are
// not on screen.
std::vector<std::shared_ptr<UIViewController>> UITabBarController::childrenForAppearance() const {
    if (auto selected = selectedViewController()) return {selected};
    return {};
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    // Covers both -1 and an index that no longer fits the list.
    if (selected_ < 0 || selected_ >= static_cast<int>(tabs_.size())) return nullptr;
    return tabs_[static_cast<std::size_t>(selected_)];
}

void UITabBarController::setViewControllers(Tabs controllers, bool) {
    auto self = sharedAs<UITabBarController>();
    std::erase(controllers, nullptr);
    auto previous = selectedViewController();
    // Loops over a copy, so a callback that changes tabs_ cannot upset the iteration.
    for (auto& old : Tabs(tabs_)) {
        if (std::find(controllers.begin(), controllers.end(), old) != controllers.end()) continue;
        // The old selected tab stays a child until select() below has taken its view away and
        // ended its appearance transition.
        if (old == previous) continue;
        old->willMove(nullptr);
        if (auto view = old->viewIfLoaded(); view && view->superview() == viewIfLoaded())
            view->removeFromSuperview();
        old->removeFromParent();
    }
    for (auto& controller : controllers) {
        // Tabs kept from the old list are children already and must not be told again that they
        // moved.
        if (controller->parent() == self) continue;
        addChild(controller);
        controller->didMove(self);
    }
    // Worked out before the move below empties controllers.
    bool keepsSelected = std::find(controllers.begin(), controllers.end(), previous) != controllers.end();
    tabs_ = std::move(controllers);
    syncItems();
    int count = static_cast<int>(tabs_.size());
    int next = -1;
    if (keepsSelected) {
        next = static_cast<int>(std::find(tabs_.begin(), tabs_.end(), previous) - tabs_.begin());
    } else if (count > 0) {
        // Stays as near the old index as the new list allows: index 3 with two new tabs becomes 1,
        // and -1 becomes 0.
        next = std::clamp(selected_, 0, count - 1);
    }
    select(next, previous);
    if (previous && !keepsSelected) {
        previous->willMove(nullptr);
        previous->removeFromParent();
    }
}

void UITabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size()) || index == selected_) return;
    select(index, selectedViewController());
}

void UITabBarController::setSelectedViewController(const std::shared_ptr<UIViewController>& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it != tabs_.end()) setSelectedIndex(static_cast<int>(it - tabs_.begin()));
}

// The caller passes the old controller because tabs_ may already hold the new list, where the old
// index would find another one.
void UITabBarController::select(int index, const std::shared_ptr<UIViewController>& old) {
    // Keeps this controller alive while the appearance calls run code of the tabs.
    auto keep = sharedAs<UITabBarController>();
    selected_ = index;
    auto now = selectedViewController();
    tabBar_->setSelectedItem(now ? now->tabBarItem() : nullptr);
    // The same screen may only have moved to another index, so its view stays and no appearance
    // call is made.
    if (old == now) return;
    bool visible = isVisible();
    // The new view goes in before the old one comes out, and both begin calls come before the
    // removal.
    if (now && isViewLoaded()) install(now);
    if (visible && old && old->isVisible()) old->beginAppearanceTransition(false, false);
    if (visible && now) now->beginAppearanceTransition(true, false);
    if (old) {
        // Leaves the view alone when it has been moved to some other parent.
        if (auto view = old->viewIfLoaded(); view && view->superview() == viewIfLoaded())
            view->removeFromSuperview();
    }
    if (visible && old) old->endAppearanceTransition();
    if (visible && now) now->endAppearanceTransition();
}

std::optional<std::string> UITabBarController::simulateTapTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return "no such tab";
    // The bar is checked even before the view is loaded; the container can only be checked once it
    // exists.
    if (auto refusal = tabBar_->touchRefusal()) return *refusal;
    if (isViewLoaded()) {
        if (auto refusal = view()->touchRefusal()) return *refusal;
    }
    auto item = tabs_[static_cast<std::size_t>(index)]->tabBarItem();
    if (!item->isEnabled()) return "disabled";
    auto target = tabs_[static_cast<std::size_t>(index)];
    // The delegate is also asked, and told, when the tab tapped is already selected; only the
    // switch itself is skipped.
    if (auto listener = delegate()) {
        if (!listener->shouldSelect(*this, target)) return "refused by the delegate";
    }
    if (index != selected_) select(index, selectedViewController());
    // Fetched again, because the selection may have released or replaced the delegate.
    if (auto listener = delegate()) listener->didSelect(*this, target);
    return std::nullopt;
}

void UITabBarController::install(const std::shared_ptr<UIViewController>& controller) {
    installChildViewAtBack(controller);
}

void UITabBarController::syncItems() {
    std::vector<std::shared_ptr<UITabBarItem>> items;
    for (auto& tab : tabs_) items.push_back(tab->tabBarItem());
    tabBar_->setItems(std::move(items));
}

void UITabBarController::layoutContent() {
    auto container = viewIfLoaded();
    if (!container) return;
    CGRect area = container->bounds();
    // With bounds 667 high from 0, the bar starts at 667 - 49 = 618.
    tabBar_->setFrame({area.minX(), area.maxY() - UITabBar::height, area.width(), UITabBar::height});
    if (auto selected = selectedViewController()) {
        if (auto view = selected->viewIfLoaded(); view && view->superview() == container) {
            // The tab's view gets the full area and so reaches under the bar.
            view->setFrame(area);
            selected->layoutViewIfNeeded();
        }
    }
}

}  // namespace kit
