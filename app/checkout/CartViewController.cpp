/*
 * Drives the cart tab around the state in ShoppingCart::shared(). ReloadCart posts the cart, and
 * both its success and its failure callback end in SetFields, which picks a layout and, for a cart
 * that can be shown, subscribes to total changes through BindEvents and draws the amounts through
 * BindDrawFields. From then on UpdateTotal redraws the amounts and switches the coupon controls
 * whenever a notification arrives. The coupon button is one action with two meanings, told apart
 * by its current title, and the checkout button leads either to the profile tab or through the
 * address form to the shipping step.
 */
#include "checkout/CartViewController.h"

#include <any>
#include <string>

#include "cart/ShoppingCart.h"
#include "core/Formatters.h"
#include "core/GlobalVariables.h"
#include "core/ShellHooks.h"
#include "core/StringExt.h"
#include "forms/NewRegisterVC.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "ui/GlobalFunctions.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "ui/UIViewControllerLoading.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

constexpr const char* kTitle = "سبد خرید";
constexpr const char* kEmptyCart = "سبد خرید شما خالی است.";
constexpr const char* kApplyCoupon = "اعمال کوپن";
// Doubles as state: btn_applyCouponCode_ compares the button's title with this text, localized, to
// decide between removing and applying. UpdateTotal must therefore set exactly this string while a
// coupon is in the cart.
constexpr const char* kRemoveCoupon = "حذف کوپن";
constexpr const char* kCouponRemoved = "کوپن با موفقیت حذف شد";
constexpr const char* kCouponApplied = "کوپن با موفقیت اعمال شد";
constexpr const char* kConfirmAddress = "تایید آدرس";
constexpr int kProfileTab = 1;
constexpr kit::CGFloat kKeyboardLift = 200;
constexpr const char* kLiftAnimation = "animateView";
constexpr double kLiftDuration = 0.3;

// Does nothing when the outlet was not connected or its view is gone, so callers need no check of
// their own.
template <class View>
void setHidden(const std::weak_ptr<View>& outlet, bool hidden) {
    if (auto view = outlet.lock()) view->setHidden(hidden);
}

using UILabelExt::setText;

}  // namespace

CartViewController::CartViewController() = default;
CartViewController::CartViewController(const kit::Coder& coder) : MyUIViewController(coder) {}

// The action names are looked up as strings: the button names must match the addTarget calls in
// connectViews, and "dismissKeyboard" must match the tap recognizer made in SetFields.
void CartViewController::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_applyCouponCode:", &CartViewController::btn_applyCouponCode_);
    registerAction("btn_checout:", &CartViewController::btn_checout);
    registerAction("dismissKeyboard", &CartViewController::dismissKeyboard);
    registerAction("btn_orderNote:", &CartViewController::btn_orderNote);
}

void CartViewController::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized(kTitle));
    ReloadCart();
    // After the request went out: every total from here on is without shipping until one is chosen again.
    ShoppingCart::shared().setShipping(OrderDetailsModel::ShippingLines());
}

void CartViewController::viewDidDisappear(bool animated) {
    MyUIViewController::viewDidDisappear(animated);
    navigationItem()->setTitle(kit::localized(kTitle));
}

// The empty layout wins if either condition calls for it: 3 items in a closed shop give empty, as
// do 0 items in an open one. Only a filled cart in an open shop gives the cart layout.
CartViewController::Layout CartViewController::layoutFor(std::size_t itemCount, bool shopOpen) {
    return itemCount == 0 || !shopOpen ? Layout::empty : Layout::cart;
}

// Both callbacks hold the controller strongly, so it stays valid until the answer arrives even if
// the shopper has left the screen. Both also redraw and take the indicator away; a new way out
// must do the same or the indicator stays on the view.
void CartViewController::ReloadCart() {
    UIViewExt::showActivityIndicatory(view());
    auto self = sharedAs<CartViewController>();
    ShoppingCart::postCart(
        ShoppingCart::makeNewCartModel(),
        [self] {
            self->SetFields();
            UIViewExt::deleteActivityIndicatory(self->view());
            auto& cart = ShoppingCart::shared();
            // A request that succeeded can still leave a message on the shared cart. It is cleared
            // once shown, so the next reload does not show it again.
            if (!cart.errorMessage.empty()) {
                GlobalFunctions::showError(cart.errorMessage, self->navigationController());
                cart.errorMessage.clear();
            }
        },
        [self](const std::string& message) {
            GlobalFunctions::showError(message, self->navigationController());
            self->SetFields();
            UIViewExt::deleteActivityIndicatory(self->view());
        });
}

// Sets each of the five views in both directions, so the screen can switch from one layout to the
// other and back without a reset in between.
void CartViewController::applyLayout(Layout layout) {
    const bool empty = layout == Layout::empty;
    setHidden(vw_pricesPanel, empty);
    setHidden(btn_checkout, empty);
    setHidden(vw_emptyPanel, !empty);
    setHidden(vw_couponContainer, empty);
    setHidden(wv_listContainer, empty);
}

void CartViewController::SetFields() {
    const auto& settings = GlobalVariables::shared().ShopSetting;
    const auto layout = layoutFor(ShoppingCart::shared().CartItems().size(), settings.is_shop_open);
    applyLayout(layout);
    if (layout == Layout::empty) {
        // The empty panel serves two cases: an open shop gets the fixed empty text, a closed one
        // its own message from the settings, even when the cart has items.
        setText(lbl_emptyCart, settings.is_shop_open ? std::string(kEmptyCart) : settings.closedMessage);
    } else {
        BindEvents();
        BindDrawFields();
    }
    // Must follow applyLayout, which shows the coupon area again for a filled cart; in the other
    // order a shop with coupons switched off would still show it.
    if (!settings.coupon_is_enable) setHidden(vw_couponContainer, true);
    auto self = sharedAs<CartViewController>();
    view()->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(self, "dismissKeyboard"));
    if (auto field = txt_couponCode.lock()) field->setDelegate(std::weak_ptr<kit::UITextFieldDelegate>(self));
}

void CartViewController::BindEvents() {
    // The observer holds the controller weakly because the controller owns the token; a strong
    // capture could keep the two alive through each other.
    std::weak_ptr<CartViewController> weak = sharedAs<CartViewController>();
    // Replacing the token ends the earlier registration, so there is always exactly one.
    totalsToken_.reset();
    totalsToken_ = kit::NotificationCenter::defaultCenter().addObserver(
        std::string(rawValue(ShoppingCart::EventsName::UpdateTotal)), [weak](const kit::Notification& note) {
            auto self = weak.lock();
            if (!self) return;
            // The pointer form of any_cast gives null instead of throwing when the object has
            // another type. The match is exact: a plain int is no match for std::int64_t and
            // arrives as nullopt.
            const auto* total = std::any_cast<std::int64_t>(&note.object);
            self->UpdateTotal(total ? std::optional<std::int64_t>(*total) : std::nullopt);
        });
}

void CartViewController::BindDrawFields() {
    const auto& cart = ShoppingCart::shared();
    setText(lbl_totalPrice, formatPrice(cart.Total));
    setText(lbl_finalPrice, formatPrice(cart.FinalPrice));
    const std::int64_t discount = ShoppingCart::couponDiscount(cart.Coupon().amount);
    // Written as a negated "greater than" so that zero, a negative amount and NaN all hide the
    // coupon row; "<= 0" would let NaN through.
    const bool hidden = !(StringExt::toDouble(cart.Coupon().amount) > 0);
    setHidden(lbl_coupon, hidden);
    setHidden(lbl_coupontitle, hidden);
    setText(lbl_coupon, formatPrice(discount));
    if (auto button = btn_checkout.lock()) {
        button->setBackgroundColor(UIColorExt::color(UIColorExt::my::greendark));
        button->setTitleColor(UIColorExt::color(UIColorExt::my::navigtionbarTitle),
                              kit::UIControlState::normal);
    }
}

// Only the total comes with the notification; the final price and the coupon are read from the
// shared cart, which must already be up to date when it is posted.
void CartViewController::UpdateTotal(std::optional<std::int64_t> total) {
    const auto& cart = ShoppingCart::shared();
    if (cart.CartItems().empty()) {
        applyLayout(Layout::empty);
        return;
    }
    // Another kind of object leaves the total label as it is.
    if (total) setText(lbl_totalPrice, formatPrice(*total));
    setText(lbl_finalPrice, formatPrice(cart.FinalPrice));
    auto field = txt_couponCode.lock();
    auto button = btn_applyCouponCode.lock();
    if (field) field->setText(cart.Coupon().code);
    // Without a coupon the field is open for typing and the button offers to apply. With one, the
    // code is shown locked and the button offers to remove it, which is also what sends the next
    // tap to removeCoupon.
    if (StringExt::isBlank(cart.Coupon().code)) {
        if (field) field->setEnabled(true);
        if (button) button->setTitle(kit::localized(kApplyCoupon), kit::UIControlState::normal);
        return;
    }
    setHidden(lbl_coupon, false);
    setHidden(lbl_coupontitle, false);
    if (field) field->setEnabled(false);
    setText(lbl_coupon, formatPrice(ShoppingCart::couponDiscount(cart.Coupon().amount)));
    if (button) button->setTitle(kit::localized(kRemoveCoupon), kit::UIControlState::normal);
}

void CartViewController::btn_applyCouponCode_(const kit::Object::Sender&) {
    // Ending the edit first closes the keyboard, and textFieldDidEndEditing then lowers the view
    // that was lifted for it.
    view()->endEditing(true);
    UIViewControllerExt::loadingShow(*this, 0, 0, 0.5);
    auto button = btn_applyCouponCode.lock();
    const auto title = button ? button->title(kit::UIControlState::normal) : std::nullopt;
    if (title && *title == kit::localized(kRemoveCoupon)) {
        removeCoupon();
    } else {
        applyCoupon();
    }
}

void CartViewController::removeCoupon() {
    if (auto field = txt_couponCode.lock()) field->setText("");
    GlobalFunctions::showSuccessWhistle(kit::localized(kCouponRemoved));
    // The empty coupon has to be in the shared cart before ReloadCart builds its request from that
    // cart.
    ShoppingCart::shared().setCoupon(OrderDetailsModel::CouponLines());
    ReloadCart();
    // Also takes the reload's indicator away: both are the one box of the view.
    UIViewControllerExt::loadingDismis(*this);
}

void CartViewController::applyCoupon() {
    auto field = txt_couponCode.lock();
    // The text is copied here because the field is cleared at the end of this method, without
    // waiting for the answer.
    const std::string code = field ? field->text() : std::string();
    auto self = sharedAs<CartViewController>();
    OrderDetailsModel::applyCoupon(
        code,
        [self](const OrderDetailsModel::CouponLines&) {
            UIViewControllerExt::loadingDismis(*self);
            GlobalFunctions::showSuccessWhistle(kit::localized(kCouponApplied));
        },
        [self](const std::string& message) {
            GlobalFunctions::showWarningWhistle(message);
            // A refused code also drops the coupon the cart held before.
            ShoppingCart::shared().setCoupon(OrderDetailsModel::CouponLines());
            UIViewControllerExt::loadingDismis(*self);
        });
    if (field) field->setText("");
}

void CartViewController::btn_checout(const kit::Object::Sender&) {
    // An id of 0 stands for a shopper without an account here: they are taken to the profile tab
    // and no form is opened.
    if (currentCustomer().id == 0) {
        auto tabs = tabBarController();
        if (tabs && ShellHooks::shared().animateToTab) ShellHooks::shared().animateToTab(*tabs, kProfileTab);
        return;
    }
    const auto& board = storyboard();
    auto form = board ? board->instantiateViewController<NewRegisterVC>("NewRegisterVC") : nullptr;
    if (!form) return;
    form->pageType = NewRegisterVC::RegisterPageTypeEnum::Checkout;
    form->navigationItem()->setTitle(kit::localized(kConfirmAddress));
    form->isEditOrNewUser = true;
    auto navigation = navigationController();
    if (!navigation) return;
    auto self = sharedAs<CartViewController>();
    // The stack the form was pushed on; the shipping step goes over the form.
    std::weak_ptr<kit::UINavigationController> formStack = navigation;
    // The callback runs later, from the form, so it looks the stack up again through a weak
    // pointer and does nothing if the stack is gone by then.
    form->successCB = [self, formStack] {
        const auto& board = self->storyboard();
        auto stack = formStack.lock();
        if (!board || !stack) return;
        if (auto shipping = board->instantiateViewController("ChooseShippingMethodTVC"))
            stack->pushViewController(shipping, true);
    };
    navigation->pushViewController(form, true);
}

void CartViewController::btn_orderNote(const kit::Object::Sender& sender) {
    (void)performSegue("segue_orderNote", sender);
}

void CartViewController::textFieldDidBeginEditing(const std::shared_ptr<kit::UITextField>&) {
    animateViewMoving(true, kKeyboardLift);
}

void CartViewController::textFieldDidEndEditing(const std::shared_ptr<kit::UITextField>&) {
    animateViewMoving(false, kKeyboardLift);
}

// The move is relative to the current frame, so each lift needs one drop of the same size: y goes
// from 0 to -200 when editing begins and back to 0 when it ends. An unpaired call would leave the
// view shifted.
void CartViewController::animateViewMoving(bool up, kit::CGFloat moveValue) {
    const kit::CGFloat offset = up ? -moveValue : moveValue;
    auto root = view();
    kit::UIViewAnimation::beginAnimations(std::string(kLiftAnimation));
    // Lets a drop that starts during a lift continue from where the view is on screen instead of
    // jumping to the lift's end.
    kit::UIViewAnimation::setAnimationBeginsFromCurrentState(true);
    kit::UIViewAnimation::setAnimationDuration(kLiftDuration);
    auto frame = root->frame();
    frame.origin.y += offset;
    root->setFrame(frame);
    kit::UIViewAnimation::commitAnimations();
}

void CartViewController::dismissKeyboard(const kit::Object::Sender&) {
    view()->endEditing(true);
}

}  // namespace app
