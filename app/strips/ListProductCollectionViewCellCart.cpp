// The tile's cart actions: plus, minus, add to cart by the shop's button style, and the wallet-credit road.
#include <string>

#include "cart/ShoppingCart.h"
#include "core/CartButtonType.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "forms/NewRegisterVC.h"
#include "product/AddToCartViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "ui/GlobalFunctions.h"
#include "ui/MainStoryboard.h"
#include "ui/MyUITableViewController.h"
#include "ui/MyUIViewController.h"
#include "ui/PresentHalfScreen.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIColor.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kAddressTitle = "تایید آدرس";

// Tells whether count exceeds a managed stock: with 3 in stock, 3 passes and 4 does not. Unmanaged
// stock has no upper limit here.
bool beyondStock(const ProductsModel& product, std::int64_t count) {
    return product.managing_stock && product.stock_quantity < count;
}

}  // namespace

void ListProductCollectionViewCell::btn_increaseWithSender(const kit::Object::Sender&) {
    // The test uses the count as it would be after the press, so a tile at the full managed stock
    // stays where it is.
    if (!product || beyondStock(*product, orderCount_ + 1)) return;
    if (orderCount_ != 0) {
        // The tile moves first; a later CartChange that finds the same quantity in the cart has
        // nothing to repaint.
        setOrderCount(orderCount_ + 1);
        ShoppingCart::shared().increaseQuantity(product->id);
    } else {
        // From 0 there is no cart line to increase, so the product is added, and the tile's own
        // count is left to CartChange.
        ShoppingCart::shared().addItem(product);
    }
}

void ListProductCollectionViewCell::btn_decreaseWithSender(const kit::Object::Sender&) {
    if (!product || orderCount_ <= 0) return;
    // Removing the last unit is the one step that waits: the count stays at 1 with an activity
    // indicator on minus until the callback sets it to 0. Higher counts drop at once. The callback
    // holds the tile and the button, so both outlive the wait.
    if (orderCount_ == 1) {
        auto minus = btn_minus.lock();
        if (minus) UIViewExt::showActivityIndicatory(minus);
        auto self = sharedAs<ListProductCollectionViewCell>();
        ShoppingCart::shared().removeItem(product->id, [self, minus] {
            if (minus) UIViewExt::deleteActivityIndicatory(minus);
            self->setOrderCount(0);
        });
        return;
    }
    setOrderCount(orderCount_ - 1);
    ShoppingCart::shared().decreaseQuantity(product->id);
}

void ListProductCollectionViewCell::AddToCart(const kit::Object::Sender& sender) {
    if (!product) return;
    // The cart may already hold the whole stock and still take one more; the server has the last word.
    if (product->managing_stock &&
        (!product->in_stock || beyondStock(*product, ShoppingCart::shared().quantity(product->id))))
        return;
    auto navigation = navigationController.lock();
    // A product that is not simple needs its options chosen first, so this test comes before the
    // button style is looked at.
    if (product->type != "simple") return presentOptionChooser(navigation);
    const CartButtonType style = GlobalVariables::shared().ShopSetting.cart_button_type();
    // Credit items skip the half screen and go straight to addOnServer, whose success callback
    // continues to BuyCredit.
    if (style == CartButtonType::keyboard && !product->is_creditItem) {
        if (navigation) presentHalfScreen(navigation, product, false);
        return;
    }
    // A sender that is not a button becomes null, and addOnServer then runs without an indicator.
    addOnServer(std::dynamic_pointer_cast<kit::UIButton>(sender));
}

void ListProductCollectionViewCell::addOnServer(const std::shared_ptr<kit::UIButton>& button) {
    if (button) UIViewExt::showActivityIndicatory(button, false, false, std::nullopt, false);
    auto self = sharedAs<ListProductCollectionViewCell>();
    // Keeps the product that was pressed. The tile may be bound to another one before the reply,
    // and the local cart must receive the one that was sent.
    auto bound = product;
    ShoppingCart::shared().addProductToCart(
        *bound,
        [self, bound, button](const std::string& message) {
            GlobalFunctions::showSuccessWhistle(message);
            // The local cart changes only after the server has accepted the product; the failure
            // callback just clears the indicator and shows the message.
            ShoppingCart::shared().addItem(bound);
            if (button) UIViewExt::deleteActivityIndicatory(button);
            if (bound->is_creditItem) self->BuyCredit();
        },
        [button](const std::string& message) {
            if (button) UIViewExt::deleteActivityIndicatory(button);
            GlobalFunctions::showWarningWhistle(message);
        });
}

void ListProductCollectionViewCell::presentOptionChooser(
    const std::shared_ptr<kit::UINavigationController>& navigation) {
    if (!navigation) return;
    auto chooser = kit::UIStoryboard(kMainStoryboard)
                       .instantiateViewController<AddToCartViewController>("AddToCartViewController");
    if (!chooser) return;
    chooser->ParentViewController = navigation;
    // In UIKit a custom presentation style is what lets the transitioning delegate supply the
    // presentation, so the two settings belong together.
    chooser->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    // The delegate is the screen on top of the stack, provided it derives from one of the two base
    // controllers; with any other screen none is set.
    auto top = navigation->topViewController();
    if (auto base = std::dynamic_pointer_cast<MyUIViewController>(top)) {
        chooser->setTransitioningDelegate(base);
    } else if (auto table = std::dynamic_pointer_cast<MyUITableViewController>(top)) {
        chooser->setTransitioningDelegate(table);
    }
    chooser->Product = product;
    chooser->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Half);
    std::weak_ptr<kit::UINavigationController> weak = navigation;
    navigation->present(chooser, true, [weak] {
        if (auto shown = weak.lock()) UIViewExt::addOverlay(shown->view());
    });
}

void ListProductCollectionViewCell::BuyCredit() {
    auto navigation = navigationController.lock();
    auto storyboard = navigation ? navigation->storyboard() : nullptr;
    // A missing navigation controller also leaves the storyboard null, so this one test covers the
    // push at the end.
    if (!storyboard) return;
    auto form = storyboard->instantiateViewController<NewRegisterVC>("NewRegisterVC");
    if (!form) return;
    form->pageType = NewRegisterVC::RegisterPageTypeEnum::Checkout;
    form->navigationItem()->setTitle(kit::localized(kAddressTitle));
    form->isEditOrNewUser = true;
    // The form owns successCB, so a strong capture of the form would be a cycle that keeps it
    // alive.
    std::weak_ptr<NewRegisterVC> weakForm = form;
    form->successCB = [weakForm, storyboard] {
        auto shown = weakForm.lock();
        // Asks the form for its navigation controller when the callback runs; if the form is gone
        // or no longer on a stack, no shipping screen is pushed.
        auto formNavigation = shown ? shown->navigationController() : nullptr;
        if (!formNavigation) return;
        if (auto shipping = storyboard->instantiateViewController("ChooseShippingMethodTVC"))
            formNavigation->pushViewController(shipping, true);
    };
    navigation->pushViewController(form, true);
}

}  // namespace app
