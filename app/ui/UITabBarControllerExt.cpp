/*
 * Places a submit bar along the bottom of the tab controller's view and later finds it by tag, so
 * no reference is kept. Hiding keeps the bar and its button for a later show, while removing it
 * means it must be added again. Adding does not look for an existing bar, so remove the old one
 * first.
 */
#include "ui/UITabBarControllerExt.h"

#include "ui/UIColorExt.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"

namespace app::UITabBarControllerExt {

namespace {

constexpr kit::CGFloat kBarHeight = 50;
constexpr const char* kTitle = "Submit And Continue";
constexpr const char* kNormalImage = "greenbackground 2";
constexpr const char* kHighlightedImage = "greenbg_highlighted 2";

// The search covers the whole view tree, so no other view under the controller may use this tag.
// The result is null when there is no bar.
std::shared_ptr<kit::UIView> findBar(kit::UITabBarController& controller) {
    return controller.view()->viewWithTag(kContinueBarTag);
}

}  // namespace

void continueButtonAddToBottom(kit::UITabBarController& controller,
                               const std::shared_ptr<kit::Object>& target, const std::string& targetName) {
    const auto view = controller.view();
    const kit::CGRect bounds = view->bounds();
    const kit::CGRect frame = view->frame();

    // The position is worked out once: in a view 800 high the bar starts at y 750.
    auto container =
        kit::make<kit::UIView>(kit::CGRect{0, bounds.size.height - kBarHeight, frame.size.width, kBarHeight});
    container->setTag(kContinueBarTag);
    container->setBackgroundColor(UIColorExt::color(UIColorExt::my::priceColor));

    // The origin is zero because the button is placed in the container's coordinates.
    auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, frame.size.width, kBarHeight});
    button->setTitle(kTitle, kit::UIControlState::normal);
    button->setContentHorizontalAlignment(kit::UIControlContentHorizontalAlignment::center);
    button->setBackgroundImage(kit::UIImage::named(kNormalImage), kit::UIControlState::normal);
    // The colon marks an action that takes the sender, so callers pass the bare name: "submit"
    // becomes "submit:".
    button->addTarget(target, targetName + ":", kit::UIControlEvents::touchUpInside);
    button->setBackgroundImage(kit::UIImage::named(kHighlightedImage), kit::UIControlState::highlighted);
    button->setTag(kContinueButtonTag);

    container->addSubview(button);
    // Added last, so it lies above the subviews already there.
    view->addSubview(container);
}

void continueButtonRemove(kit::UITabBarController& controller) {
    if (auto bar = findBar(controller)) bar->removeFromSuperview();
}

void continueButtonHide(kit::UITabBarController& controller) {
    if (auto bar = findBar(controller)) bar->setHidden(true);
}

void continueButtonShow(kit::UITabBarController& controller) {
    if (auto bar = findBar(controller)) bar->setHidden(false);
}

}  // namespace app::UITabBarControllerExt
