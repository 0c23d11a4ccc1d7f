/*
 * Runs the payment step of the checkout: it shows the amounts from the shared cart, embeds the
 * list where a method is chosen, and acts on that choice when the next button is tapped. roadFor
 * turns the method's id into a road, and btn_next_ follows it to a notice, the wallet screen or
 * submit. A cart of only free downloads skips the choice and is submitted as soon as the view
 * loads. Successful submissions meet in orderPlaced, which empties the cart and opens either the
 * bank page or the result page.
 */
#include "checkout/ChoosePaymentMethodVC.h"

#include <utility>

#include "cart/SaturatingMath.h"
#include "cart/ShoppingCart.h"
#include "checkout/CheckoutCompletion.h"
#include "checkout/ShippingMethodsTable.h"
#include "core/Formatters.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/ProductsModel.h"
#include "net/URL.h"
#include "ui/GlobalFunctions.h"
#include "ui/UILabelExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kLongTitle = "روش های پرداخت";
constexpr const char* kShortTitle = "پرداخت";
constexpr const char* kChoosePayment = "لطفا روش پرداخت را انتخاب کنید";
constexpr const char* kShippingCaption = "روش ارسال : ";

using UILabelExt::setText;

}  // namespace

ChoosePaymentMethodVC::ChoosePaymentMethodVC() = default;
ChoosePaymentMethodVC::ChoosePaymentMethodVC(const kit::Coder& coder) : MyUIViewController(coder) {}

void ChoosePaymentMethodVC::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_next:", &ChoosePaymentMethodVC::btn_next_);
}

// The list scene can show shipping or payment methods, so the embedded one is told here which it
// is. Other segues are left alone.
void ChoosePaymentMethodVC::prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender&) {
    if (segue->identifier() != ShippingMethodTableSegue) return;
    if (auto list = std::dynamic_pointer_cast<ShippingMethodsTable>(segue->destination()))
        list->shippingMethodOrPaymentMethod = ShippingMethodsTable::VCType::paymentMethods;
}

bool ChoosePaymentMethodVC::onlyFreeDownloads() {
    const auto& items = ShoppingCart::shared().CartItems();
    // An empty cart must be ruled out first: the loop would find nothing against it, and
    // viewDidLoad would submit an order without items.
    if (items.empty()) return false;
    for (const auto& item : items)
        if (!item->downloadable || item->price != 0) return false;
    return true;
}

void ChoosePaymentMethodVC::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    // Placed here and not in viewWillAppear, so returning to the screen does not submit again.
    if (onlyFreeDownloads()) submit(Trigger::freeDownloads);
}

void ChoosePaymentMethodVC::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    bindInfo();
    navigationItem()->setTitle(kit::localized(kLongTitle));
}

void ChoosePaymentMethodVC::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(std::string(kShortTitle));
}

// The cart's Total is treated as including shipping, so the items' share is the difference: a
// Total of 250000 with shipping of 30000 shows 220000. The saturating subtraction stops at the
// 64-bit bounds instead of overflowing.
void ChoosePaymentMethodVC::bindInfo() {
    const auto& cart = ShoppingCart::shared();
    const std::int64_t shipping = StringExt::toInt(cart.Shipping().total);
    setText(lbl_totalFinal, formatPrice(cart.FinalPrice));
    setText(lbl_totalCart, formatPrice(saturating::sub(cart.Total, shipping)));
    setText(lbl_shippingfee, formatPrice(shipping));
    setText(lbl_coupon, formatPrice(ShoppingCart::couponDiscount(cart.Coupon().amount)));
    setText(lbl_shippingTitle, kit::localized(kShippingCaption) + cart.Shipping().label);
}

// Two ids and the empty one have their own roads; every other id goes to submission, so a new
// method needs no change here unless it has a screen of its own.
ChoosePaymentMethodVC::Road ChoosePaymentMethodVC::roadFor(const std::string& methodId) {
    if (methodId == ShippingMethodsTable::kReviewMethodId) return Road::reviewAccount;
    if (methodId.empty()) return Road::noMethod;
    if (methodId == "wpuw") return Road::wallet;
    return Road::submission;
}

void ChoosePaymentMethodVC::btn_next_(const kit::Object::Sender&) {
    // Ignores taps while an order is on its way, including the one viewDidLoad may have sent, so
    // that a second tap does not place a second order.
    if (submitting_) return;
    switch (roadFor(ShoppingCart::shared().Payment.method_id)) {
        case Road::reviewAccount:
            showReviewOrder();
            return;
        case Road::noMethod:
            GlobalFunctions::showError(kit::localized(kChoosePayment), navigationController());
            return;
        case Road::wallet: {
            const auto& board = storyboard();
            auto wallet = board ? board->instantiateViewController("PayWithWalletVC") : nullptr;
            if (auto navigation = navigationController(); navigation && wallet)
                navigation->pushViewController(wallet, true);
            return;
        }
        case Road::submission:
            submit(Trigger::nextButton);
            return;
    }
}

// Shows a placed-order screen without sending an order. The cart is cleared only in the
// presentation's completion, so it stays as it is when the scene or the navigation is missing.
void ChoosePaymentMethodVC::showReviewOrder() {
    const auto& board = storyboard();
    auto navigation = navigationController();
    auto placed = board ? board->instantiateViewController("IOSTestVC") : nullptr;
    if (!placed || !navigation) return;
    navigation->present(placed, true, [] {
        ShoppingCart::shared().clearCart();
        CheckoutCompletion::showHome();
    });
}

void ChoosePaymentMethodVC::submit(Trigger trigger) {
    // Set before the request starts and cleared in both callbacks. A failure leaves the cart
    // untouched and the button working, so the shopper can try again.
    submitting_ = true;
    UIViewExt::showActivityIndicatory(view());
    auto self = sharedAs<ChoosePaymentMethodVC>();
    OrdersModel().checkout(
        [self, trigger](std::shared_ptr<OrdersModel> order) {
            self->submitting_ = false;
            self->orderPlaced(trigger, std::move(order));
        },
        [self](const std::string& message) {
            self->submitting_ = false;
            GlobalFunctions::showError(message, self->navigationController());
            UIViewExt::deleteActivityIndicatory(self->view());
        });
}

void ChoosePaymentMethodVC::orderPlaced(Trigger trigger, std::shared_ptr<OrdersModel> order) {
    UIViewExt::deleteActivityIndicatory(view());
    ShoppingCart::shared().clearCart();
    auto self = sharedAs<ChoosePaymentMethodVC>();
    if (trigger == Trigger::freeDownloads) {
        // Free downloads store 0 as the last order id, replacing an earlier one, and go straight
        // to the result page.
        CheckoutCompletion::finishOrder(0);
        CheckoutCompletion::presentResult(self, std::move(order));
        return;
    }
    const auto bank = kit::URL::parse(order->myOrderPaymenturl);
    // The bank page opens only if payment is due and the address parses as a web address; with any
    // one of these missing the order goes to the result page below.
    if (order->needPayment && bank && bank->isWeb()) {
        // Remembered and stored before the bank page opens: the app may be ended while the shopper pays.
        CheckoutCompletion::finishOrder(order->order_number);
        kit::UIApplication::shared().open(order->myOrderPaymenturl, {});
        return;
    }
    // No payment needed, or no address to pay at: the result page shows the order (an unpaid one offers
    // repay there).
    CheckoutCompletion::finishOrder(std::nullopt);
    CheckoutCompletion::presentResult(self, std::move(order));
}

}  // namespace app
