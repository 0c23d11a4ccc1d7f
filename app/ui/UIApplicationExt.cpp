/*
 * Finds the screen in front by walking down the controller tree, picks a layout direction from the
 * customer's language, and filters addresses before the system opens them.
 */
#include "ui/UIApplicationExt.h"

#include "net/URL.h"
#include "services/URLOpener.h"
#include "ui/CustomerLanguage.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"

namespace app::UIApplicationExt {

std::shared_ptr<kit::UIViewController> topViewControllerWithController(
    const std::shared_ptr<kit::UIViewController>& controller) {
    // Containers are tested before presented screens, and a stack returns at once. With tabs whose
    // selected stack shows A, and A presenting B, the calls go tabs, stack, A, B and return B. A
    // stack with no visible screen gives null.
    if (auto navigation = std::dynamic_pointer_cast<kit::UINavigationController>(controller)) {
        return topViewControllerWithController(navigation->visibleViewController());
    }
    if (auto tabs = std::dynamic_pointer_cast<kit::UITabBarController>(controller)) {
        // Tabs without a selection fall through to the check for a presented screen.
        if (auto selected = tabs->selectedViewController()) return topViewControllerWithController(selected);
    }
    if (controller) {
        if (auto presented = controller->presentedViewController()) {
            return topViewControllerWithController(presented);
        }
    }
    return controller;
}

kit::UISemanticContentAttribute MySemantic() {
    return customerIsEnglish() ? kit::UISemanticContentAttribute::forceRightToLeft
                               : kit::UISemanticContentAttribute::unspecified;
}

void openWebAddress(const std::string& address) {
    const auto url = kit::URL::parse(address);
    if (!url || !url->isWeb()) {
        if (!address.empty()) kit::URLOpener::recordRefused(address);
        return;
    }
    kit::UIApplication::shared().open(address, {});
}

}  // namespace app::UIApplicationExt
