/*
 * Pays an order from the customer's credit. BindFields shows the amounts at load, btn_Pay checks
 * the credit and submits, and a successful reply empties the cart and runs OrderPaid, which lowers
 * the credit, finishes the order and starts the timer that ends in GoToHome. submitting_ is true
 * from submission to reply and blocks further presses, while amountPaid_ carries the price across
 * the emptying of the cart.
 */
#include "checkout/PayWithWalletVC.h"

#include "cart/SaturatingMath.h"
#include "cart/ShoppingCart.h"
#include "checkout/CheckoutCompletion.h"
#include "core/Formatters.h"
#include "core/ShellHooks.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "foundation/Timer.h"
#include "models/CustomerModel.h"
#include "ui/GlobalFunctions.h"
#include "ui/UIColorExt.h"
#include "ui/UILabelExt.h"
#include "ui/UIViewExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIViewAnimation.h"

namespace app {

namespace {

constexpr const char* kCredit = "اعتبار : ";
constexpr const char* kAfterPay = "موجودی اعتبار بعد از پرداخت";
constexpr const char* kOrderTotal = "مبلغ قابل پرداخت سفارش";
constexpr const char* kShort = "موجودی شما کافی نیست.";
constexpr const char* kPaid = "سفارش شما با موفقیت پرداخت شد.";
constexpr const char* kTitle = "پرداخت اعتباری";
constexpr const char* kShortTitle = "پرداخت";
// In seconds, counted from the moment OrderPaid starts the timer.
constexpr double kHomeDelay = 3.0;

using UILabelExt::setText;

// Clipping is turned on so that the background colour follows the rounded corners. A missing label
// is skipped.
void styleAmount(const std::weak_ptr<kit::UILabel>& outlet, UIColorExt::my background, kit::UIColor text) {
    auto label = outlet.lock();
    if (!label) return;
    label->setBackgroundColor(UIColorExt::color(background));
    label->setTextColor(text);
    UIViewExt::roundCorners(*label);
    label->setClipsToBounds(true);
}

}  // namespace

PayWithWalletVC::PayWithWalletVC() = default;
PayWithWalletVC::PayWithWalletVC(const kit::Coder& coder) : MyUIViewController(coder) {}

void PayWithWalletVC::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_Pay:", &PayWithWalletVC::btn_Pay);
    registerAction("GoToHome", &PayWithWalletVC::GoToHome);
}

// The base's view-loaded step is left out on purpose: this screen has no menu button.
void PayWithWalletVC::viewDidLoad() {
    BindFields();
}

void PayWithWalletVC::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized(kTitle));
}

void PayWithWalletVC::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(kit::localized(kShortTitle));
}

// For example, a credit of 1500.75 counts as 1500 in the display, in the check and in the
// subtraction after payment.
std::int64_t PayWithWalletVC::wholeCredit() {
    return StringExt::wholePart(currentCustomer().credit);
}

// The remainder may be negative: a whole credit of 1500 and a price of 2000 show -500, and the
// shortage is reported only on pressing pay.
void PayWithWalletVC::BindFields() {
    const auto& customer = currentCustomer();
    const std::int64_t price = ShoppingCart::shared().FinalPrice;
    if (img_userImage) UIViewExt::roundCorners(*img_userImage);
    setText(lbl_credit, kit::localized(kCredit) + formatPrice(wholeCredit()));
    setText(lbl_orderTotal, formatPrice(price));
    setText(lbl_creditAfterPay, formatPrice(saturating::sub(wholeCredit(), price)));
    styleAmount(lbl_orderTotal, UIColorExt::my::priceColor, kit::UIColor::white());
    styleAmount(lbl_creditAfterPay, UIColorExt::my::yellow, UIColorExt::color(UIColorExt::my::priceColor));
    // The username stands in only when both names are empty; one name alone is enough to show the
    // name pair.
    const bool unnamed = customer.first_name.empty() && customer.last_name.empty();
    setText(lbl_username, unnamed ? customer.username : customer.first_name + " " + customer.last_name);
    setText(lbl_afterPayLabel, kit::localized(kAfterPay));
    setText(lbl_orderTotalLabel, kit::localized(kOrderTotal));
}

// The activity indicator goes up before the check, so each way out has to take it down: the
// shortage branch, the failure reply, and OrderPaid on success.
void PayWithWalletVC::btn_Pay(const kit::Object::Sender&) {
    if (submitting_) return;
    UIViewExt::showActivityIndicatory(view());
    const std::int64_t price = ShoppingCart::shared().FinalPrice;
    // Advisory only: the shop decides whether the wallet covers the order.
    if (saturating::sub(wholeCredit(), price) < 0) {
        GlobalFunctions::showWarningWhistle(kit::localized(kShort));
        UIViewExt::deleteActivityIndicatory(view());
        return;
    }
    // Kept now because the success reply clears the cart before OrderPaid needs the amount.
    amountPaid_ = price;
    submitting_ = true;
    // Both replies hold this shared pointer, so the controller outlives its removal from the
    // screen until an answer arrives.
    auto self = sharedAs<PayWithWalletVC>();
    OrdersModel().checkout(
        [self](std::shared_ptr<OrdersModel> order) {
            self->submitting_ = false;
            ShoppingCart::shared().clearCart();
            self->OrderPaid(order);
        },
        [self](const std::string& message) {
            self->submitting_ = false;
            GlobalFunctions::showError(message, self->navigationController());
            UIViewExt::deleteActivityIndicatory(self->view());
        });
}

void PayWithWalletVC::OrderPaid(const std::shared_ptr<OrdersModel>& order) {
    UIViewExt::deleteActivityIndicatory(view());
    if (auto result = lbl_PaymentResult.lock()) {
        // Shown empty first, so that the text arrives with the animation below.
        result->setText(std::string());
        result->setHidden(false);
    }
    // The lowered credit and the order are in the record before it is stored, and before the menu redraws.
    auto& customer = currentCustomer();
    // With 1500.75 and 1000 paid, the new credit is 500, since the fraction is dropped before
    // subtracting.
    customer.credit = static_cast<double>(saturating::sub(wholeCredit(), amountPaid_));
    CheckoutCompletion::finishOrder(order->order_number);
    auto self = sharedAs<PayWithWalletVC>();
    kit::UIView::animate(0.5, [self] {
        if (auto result = self->lbl_PaymentResult.lock()) {
            result->setText(kit::localized(kPaid));
            result->setTextColor(UIColorExt::color(UIColorExt::my::priceColor));
        }
        // Closes up the pay button. The layout call at the end of this block is what makes the
        // constraint's change animate instead of jumping.
        if (auto height = self->btn_heightConstraint.lock()) height->setConstant(0);
        setText(self->lbl_afterPayLabel, std::string());
        setText(self->lbl_creditAfterPay, std::string());
        self->view()->layoutIfNeeded();
    });
    if (const auto& reload = ShellHooks::shared().reloadSideMenu) reload();
    kit::Timer::scheduledTimer(
        kHomeDelay, self, "GoToHome", [self](kit::Timer&) { self->GoToHome(nullptr); }, {}, false);
}

// Emptying comes before saving, so that the basket is saved without the paid lines. The cart is
// cleared here as well because this is also a registered action that can run without the timer.
void PayWithWalletVC::GoToHome(const kit::Object::Sender&) {
    auto& cart = ShoppingCart::shared();
    cart.clearCart();
    cart.saveBasket();
    CheckoutCompletion::showHome();
}

}  // namespace app
