// The product page's buttons: more information, reviews, the wish-list heart, sharing and adding to the cart.
#include <algorithm>

#include "cart/ShoppingCart.h"
#include "core/CartButtonType.h"
#include "core/GlobalVariables.h"
#include "models/CustomerModel.h"
#include "product/AddToCartViewController.h"
#include "product/CommentsViewController.h"
#include "product/NewProductDetailsViewController.h"
#include "product/ProductMoreInfoViewController.h"
#include "services/UIActivityViewController.h"
#include "ui/GlobalFunctions.h"
#include "ui/PresentHalfScreen.h"
#include "ui/UIColorExt.h"
#include "ui/UIImageExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kWishAction = "btn_addWishList:";

// A linear search through the current customer's list; an empty list gives false.
bool inWishList(std::int64_t id) {
    const auto& list = currentCustomer().WishList;
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void NewProductDetailsViewController::btn_compare_(const kit::Object::Sender&) {
    auto navigation = navigationController();
    auto shown = storyboard();
    if (!navigation || !shown) return;
    auto info =
        shown->instantiateViewController<ProductMoreInfoViewController>("ProductMoreInfoViewController");
    if (!info) return;
    // Set before the push, so the product is already there when the new page loads its view.
    info->product = product;
    navigation->pushViewController(info, true);
}

void NewProductDetailsViewController::btn_comments_(const kit::Object::Sender&) {
    auto navigation = navigationController();
    auto shown = storyboard();
    if (!navigation || !shown || !product) return;
    auto comments = shown->instantiateViewController<CommentsViewController>("CommentsViewController");
    if (!comments) return;
    // The id and title are handed over separately as well as inside the product, all before the
    // page is pushed.
    comments->productId = product->id;
    comments->productName = product->title;
    comments->product = product;
    navigation->pushViewController(comments, true);
}

// Makes a whole new heart button instead of recolouring the old one, so the target and the
// accessibility label have to be set again here.
void NewProductDetailsViewController::CheckIfInWishlist() {
    if (!product) return;
    auto button = kit::make<kit::UIButton>(kit::CGRect{0, 0, 30, 30});
    button->addTarget(sharedAs<kit::Object>(), kWishAction, kit::UIControlEvents::touchUpInside);
    button->setAccessibilityLabel(kHeartLabel);
    // The icon is the same in both states; the tint alone tells whether the product is on the
    // list.
    auto tint = inWishList(product->id) ? UIColorExt::color(UIColorExt::my::danger) : kit::UIColor::white();
    if (auto heart = kit::UIImage::named("ic_heart_border"))
        button->setImage(UIImageExt::imageWithColorWithColor1(*heart, tint), kit::UIControlState::normal);
    // This is a local copy of the items, so the swapped heart shows only once the list is set back
    // on the navigation item.
    auto items = navigationItem()->rightBarButtonItems();
    // The heart sits at index 1, so with fewer than two items there is nothing to replace. That is
    // the case before viewWillAppear has filled the bar.
    if (items.size() < 2) return;
    items[1] = kit::make<kit::UIBarButtonItem>(std::static_pointer_cast<kit::UIView>(button));
    navigationItem()->setRightBarButtonItems(items);
}

void NewProductDetailsViewController::btn_addWishList_(const kit::Object::Sender&) {
    if (!product) return;
    // One button both adds and removes, depending on what the list holds at the moment of the tap.
    if (inWishList(product->id))
        currentCustomer().removeFromWishList(product->id);
    else
        currentCustomer().addToWishList(product->id);
    // The tint is worked out afresh from the list, not from the branch just taken.
    CheckIfInWishlist();
}

void NewProductDetailsViewController::btn_share_(const kit::Object::Sender&) {
    if (!product) return;
    // The title and the product's link are shared as two separate texts.
    auto sheet = kit::make<kit::UIActivityViewController>(
        std::vector<std::string>{product->title, product->permalink}, std::vector<std::string>{});
    sheet->setExcludedActivityTypes(
        {std::string(kit::UIActivityType::airDrop), std::string(kit::UIActivityType::addToReadingList)});
    present(sheet, true);
}

// Chooses one of three ways. A type other than "simple" opens the option sheet, whatever the shop
// setting says. A simple product goes to the server straight away, unless the shop uses the
// keyboard button, which opens a half screen for the quantity.
void NewProductDetailsViewController::btn_AddToCart_(const kit::Object::Sender&) {
    if (!product) return;
    if (product->type != "simple") return presentOptionSheet();
    if (GlobalVariables::shared().ShopSetting.cart_button_type() != CartButtonType::keyboard)
        return addOnServer();
    auto navigation = navigationController();
    if (!navigation) return;
    // With 3 already in the cart, the product's quantity becomes 3 and the half screen is told
    // that the product is in the cart. With 0 the quantity is left as it was and the flag is
    // false.
    auto inCart = ShoppingCart::shared().quantity(product->id);
    if (inCart > 0) product->quantity = inCart;
    presentHalfScreen(navigation, product, inCart > 0);
}

void NewProductDetailsViewController::addOnServer() {
    auto button = btn_addToCart.lock();
    if (button) UIViewExt::showActivityIndicatory(button);
    // The callbacks hold this pointer instead of the page, so the product stays alive and the one
    // that was sent is the one added, even if the page's product is replaced before the answer
    // comes.
    auto bound = product;
    ShoppingCart::shared().addProductToCart(
        *bound,
        [bound, button](const std::string& message) {
            // The item enters the local cart only here, after the request has succeeded, so a
            // failed request leaves that cart untouched. The indicator is removed in both
            // callbacks, as either one ends the wait.
            GlobalFunctions::showSuccessWhistle(message);
            ShoppingCart::shared().addItem(bound);
            if (button) UIViewExt::deleteActivityIndicatory(button);
        },
        [button](const std::string& message) {
            if (button) UIViewExt::deleteActivityIndicatory(button);
            GlobalFunctions::showWarningWhistle(message);
        });
}

void NewProductDetailsViewController::presentOptionSheet() {
    auto shown = storyboard();
    if (!shown) return;
    auto sheet = shown->instantiateViewController<AddToCartViewController>("AddToCartViewController");
    if (!sheet) return;
    // The sheet gets the navigation controller as its parent, not this page, and may get null if
    // the page has none.
    sheet->ParentViewController = navigationController();
    // In UIKit the transitioning delegate governs the presentation only with the custom style, so
    // this line and the next belong together.
    sheet->setModalPresentationStyle(kit::UIModalPresentationStyle::custom);
    sheet->setTransitioningDelegate(sharedAs<NewProductDetailsViewController>());
    sheet->Product = product;
    sheet->setPresentationStyle(MyUIViewController::MyPresentationViewControllerStyle::Half);
    // The strong reference keeps the page alive until the presentation completes, when the overlay
    // is laid over the page's own view.
    auto self = sharedAs<NewProductDetailsViewController>();
    present(sheet, true, [self] { UIViewExt::addOverlay(self->view()); });
}

}  // namespace app
