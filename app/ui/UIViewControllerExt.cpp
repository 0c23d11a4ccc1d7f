/*
 * Replaces a screen's root view by an empty-state one, posts the menu notification and restyles
 * the navigation bar. The replacement takes its size and centre from the old root, so that view
 * needs its final size before the call.
 */
#include "ui/UIViewControllerExt.h"

#include <algorithm>

#include "foundation/NotificationCenter.h"
#include "ui/EmptyStateView.h"
#include "ui/UIColorExt.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"

namespace app::UIViewControllerExt {

void AddEmptyBackground(kit::UIViewController& screen, const std::string& message, int) {
    const auto root = screen.view();
    auto container = EmptyStateView::make(root->bounds().size, root->center(), message,
                                          EmptyStateView::kScreenLabelHeight);
    container->setBackgroundColor(kit::UIColor::white());
    // A screen already on show swaps the views in place, so the old content leaves the window too.
    if (const auto parent = root->superview()) {
        const auto& siblings = parent->subviews();
        const auto at = std::find(siblings.begin(), siblings.end(), root) - siblings.begin();
        // Inserting at the old root's index pushes that root up by one, and removing it leaves the
        // container in its place. With the root at 1, the container goes to 1, the root moves to 2
        // and then leaves.
        parent->insertSubview(container, static_cast<int>(at));
        root->removeFromSuperview();
    }
    screen.setView(container);
}

void menubuttonfunction(kit::UIViewController&) {
    kit::NotificationCenter::defaultCenter().post("toggleMenu");
}

void transparentNavigationbar(kit::UIViewController& screen) {
    const auto navigation = screen.navigationController();
    if (!navigation) return;
    navigation->navigationBar()->setTranslucent(true);
    navigation->navigationBar()->setBarTintColor(UIColorExt::color(UIColorExt::my::transparent));
}

void SetNavigationbarColors(kit::UIViewController& screen) {
    transparentNavigationbar(screen);
}

}  // namespace app::UIViewControllerExt
