/*
 * Builds the chooser from its storyboard, hands it the screen beneath and the product, and
 * presents it in the half-height style. Everything the popup needs is set before it is presented,
 * and the dimming runs from the completion closure.
 */
#include "ui/PresentHalfScreen.h"

#include "ui/CountChooserPopup.h"
#include "ui/MyUITableViewController.h"
#include "ui/MyUIViewController.h"
#include "ui/UIViewOverlays.h"

namespace app {

namespace {

// Each screen base class is tried on its own, since either can act as the delegate. Another kind
// of screen gives null, and the popup's delegate is then left as it was.
std::shared_ptr<kit::UIViewControllerTransitioningDelegate> transitionFor(
    const std::shared_ptr<kit::UIViewController>& screen) {
    if (auto base = std::dynamic_pointer_cast<MyUIViewController>(screen)) return base;
    if (auto table = std::dynamic_pointer_cast<MyUITableViewController>(screen)) return table;
    return nullptr;
}

}  // namespace

void presentHalfScreen(const std::shared_ptr<kit::UINavigationController>& navigationController,
                       const std::shared_ptr<ProductsModel>& product, bool changeCount) {
    if (!navigationController) return;
    auto popup = MyUIViewController::storyboardInstance("ChooseCountViewController");
    auto chooser = std::dynamic_pointer_cast<CountChooserPopup>(popup);
    auto beneath = navigationController->topViewController();
    // A missing popup also ends here: casting a null pointer gives a null chooser.
    if (!chooser || !beneath) return;

    chooser->ParentViewController = beneath;
    popup->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    if (auto delegate = transitionFor(beneath)) popup->setTransitioningDelegate(delegate);
    chooser->Product = product;
    chooser->ChangeCount = changeCount;
    if (auto base = std::dynamic_pointer_cast<MyUIViewController>(popup)) {
        base->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Half);
    }
    navigationController->present(popup, true, [chooser] {
        // The closure keeps the chooser alive, but the screen is held weakly, so one that has gone
        // by now gets no overlay.
        if (auto parent = chooser->ParentViewController.lock()) UIViewExt::addOverlay(parent->view());
    });
}

}  // namespace app
