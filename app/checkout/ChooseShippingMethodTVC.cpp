/*
 * Shows the billing address, hosts the list of shipping methods and lets the shopper go on to
 * payment. The scene registered at the end builds the views and connects the outlets, which
 * bindInfo then fills from the current customer and the shop settings at view load. The embedded
 * list is told through prepare to show shipping methods. The next button reads the chosen method
 * from the shared cart, so the cart is the only link between list and button here.
 */
#include "checkout/ChooseShippingMethodTVC.h"

#include "cart/ShoppingCart.h"
#include "checkout/ShippingMethodsTable.h"
#include "core/GlobalVariables.h"
#include "foundation/Localize.h"
#include "models/BillingAddressModel.h"
#include "models/CustomerModel.h"
#include "strips/StripOutlets.h"
#include "ui/GlobalFunctions.h"
#include "ui/MainStoryboard.h"
#include "ui/UILabelExt.h"
#include "uikit/SceneViews.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIStoryboard.h"

namespace app {

namespace {

constexpr const char* kScene = "ChooseShippingMethodTVC";
constexpr const char* kLongTitle = "روش های ارسال";
constexpr const char* kShortTitle = "ارسال";
constexpr const char* kChooseShipping = "لطفا روش ارسال را انتخاب کنید";

using UILabelExt::setText;

}  // namespace

ChooseShippingMethodTVC::ChooseShippingMethodTVC() = default;
ChooseShippingMethodTVC::ChooseShippingMethodTVC(const kit::Coder& coder) : MyUIViewController(coder) {}

// The string is the key that connectViews gives to the button, so both must change together. The
// base runs its own step first.
void ChooseShippingMethodTVC::postInit() {
    MyUIViewController::postInit();
    registerAction("btn_next:", &ChooseShippingMethodTVC::btn_next_);
}

void ChooseShippingMethodTVC::viewDidLoad() {
    MyUIViewController::viewDidLoad();
    bindInfo();
}

// Puts the long title back each time the screen returns, since viewWillDisappear has replaced it
// with the short one.
void ChooseShippingMethodTVC::viewWillAppear(bool animated) {
    MyUIViewController::viewWillAppear(animated);
    navigationItem()->setTitle(kit::localized(kLongTitle));
}

// In UIKit a pushed screen's back button takes its text from the title of the screen below, so the
// short title set here is the one that shows there.
void ChooseShippingMethodTVC::viewWillDisappear(bool animated) {
    MyUIViewController::viewWillDisappear(animated);
    navigationItem()->setTitle(kit::localized(kShortTitle));
}

// ShippingMethodsTable serves both shipping and payment methods, and this flag selects which.
// Segues with another identifier, or a destination of another class, pass through untouched.
void ChooseShippingMethodTVC::prepare(const std::shared_ptr<kit::UIStoryboardSegue>& segue, const Sender&) {
    if (segue->identifier() != ShippingMethodTableSegue) return;
    if (auto list = std::dynamic_pointer_cast<ShippingMethodsTable>(segue->destination()))
        list->shippingMethodOrPaymentMethod = ShippingMethodsTable::VCType::shippingMethods;
}

// The shop's own list of states takes precedence as a whole: once it has entries, a code missing
// from it gives an empty name and the lookup below is not tried. Only an empty list leads to
// BillingAddressModel, whose first name is used, or an empty string if it returns none.
std::string ChooseShippingMethodTVC::provinceName(const std::string& state) {
    const auto& states = GlobalVariables::shared().ShopSetting.States;
    if (!states.empty()) {
        for (const auto& entry : states)
            if (entry.id == state) return entry.name;
        return std::string();
    }
    const auto names = BillingAddressModel::getStates(state).second;
    return names.empty() ? std::string() : names.front();
}

// Copies the address into the labels, then lets the shop rename some captions. The customer must
// already have a billing address when this runs. Only an empty city is replaced, by "-"; other
// empty fields stay blank.
void ChooseShippingMethodTVC::bindInfo() {
    const auto& address = *currentCustomer().billing_address;
    setText(lbl_name, address.first_name + " " + address.last_name);
    setText(lbl_postalcode, address.postcode);
    setText(lbl_city, address.city.empty() ? std::string("-") : address.city);
    setText(lbl_mobile, address.phone);
    setText(lbl_address, address.address_1);
    setText(lbl_province, provinceName(address.state));
    const auto& fields = GlobalVariables::shared().ShopSetting.custom_checkout_fields;
    // Without custom fields the captions keep the texts given in kRows.
    if (!fields) return;
    // Matches on the field's name and ignores names not listed here. If a name occurs twice, the
    // later label wins, because each match overwrites the caption.
    for (const auto& field : *fields) {
        if (field.name == "billing_state") setText(lbl_state_title, field.label);
        if (field.name == "billing_city") setText(lbl_city_title, field.label);
        if (field.name == "billing_phone") setText(lbl_tel_title, field.label);
        if (field.name == "billing_postcode") setText(lbl_postalCode_title, field.label);
    }
}

void ChooseShippingMethodTVC::btn_next_(const kit::Object::Sender&) {
    const auto& cart = ShoppingCart::shared();
    // Both conditions must hold to stop the shopper: with an empty method_id and noShipping true
    // the step goes on, as it does with any chosen method_id whatever noShipping says.
    if (cart.Shipping().method_id.empty() && !cart.noShipping) {
        GlobalFunctions::showError(kit::localized(kChooseShipping), navigationController());
        return;
    }
    (void)ShowPayments();
}

// Returns the payment screen even when there is no navigation controller to push it on, and null
// when there is no storyboard to make it from. Callers must therefore not take a non-null result
// as proof that the screen was pushed.
std::shared_ptr<kit::UIViewController> ChooseShippingMethodTVC::ShowPayments() {
    const auto& board = storyboard();
    auto payment = board ? board->instantiateViewController("ChoosePaymentMethodVC") : nullptr;
    if (auto navigation = navigationController(); navigation && payment)
        navigation->pushViewController(payment, true);
    return payment;
}

namespace {

using StripOutlets::find;
using StripOutlets::named;

// Rows with a captionOutlet are those whose caption bindInfo can replace from the shop's custom
// fields; a null one keeps its fixed caption.
struct SummaryRow {
    const char* captionOutlet;
    const char* caption;
    const char* valueOutlet;
};

constexpr SummaryRow kRows[] = {{nullptr, "نام و نام خانوادگی", "lbl_name"},
                                {"lbl_state_title", "استان", "lbl_province"},
                                {"lbl_city_title", "شهر", "lbl_city"},
                                {nullptr, "آدرس", "lbl_address"},
                                {"lbl_postalCode_title", "کد پستی", "lbl_postalcode"},
                                {"lbl_tel_title", "تلفن همراه", "lbl_mobile"}};

// Six rows of 30 starting at y = 8 end at y = 188, so the method box runs from 196 with a height
// of 412, down to 608. Another row would shrink the box and leave its bottom edge in place.
std::shared_ptr<kit::UIView> buildViews(kit::UIViewController&) {
    auto root = kit::make<kit::UIView>(kit::Coder{});
    root->setFrame({0, 0, 375, 667});
    root->setBackgroundColor(kit::UIColor::white());
    kit::CGFloat y = 8;
    for (const auto& row : kRows) {
        auto caption = row.captionOutlet ? named<kit::UILabel>(row.captionOutlet, {240, y, 120, 28})
                                         : kit::make<kit::UILabel>(kit::Coder{});
        caption->setFrame({240, y, 120, 28});
        caption->setText(std::string(row.caption));
        root->addSubview(caption);
        root->addSubview(named<kit::UILabel>(row.valueOutlet, {16, y, 220, 28}));
        y += 30;
    }
    root->addSubview(named<kit::UIView>("vw_methods", {0, y + 8, 375, 600 - y}));
    auto next = named<kit::UIButton>("btn_next", {16, 607, 343, 48});
    next->setTitle(std::string("مرحله بعد"), kit::UIControlState::normal);
    root->addSubview(next);
    return root;
}

// Runs on the tree from buildViews, so each name here must match one given there. The outlets are
// weak and do not keep the labels alive.
void connectViews(kit::UIViewController& owner, const std::shared_ptr<kit::UIView>& root) {
    auto& screen = dynamic_cast<ChooseShippingMethodTVC&>(owner);
    screen.lbl_city_title = find<kit::UILabel>(root, "lbl_city_title");
    screen.lbl_tel_title = find<kit::UILabel>(root, "lbl_tel_title");
    screen.lbl_state_title = find<kit::UILabel>(root, "lbl_state_title");
    screen.lbl_postalCode_title = find<kit::UILabel>(root, "lbl_postalCode_title");
    screen.lbl_name = find<kit::UILabel>(root, "lbl_name");
    screen.lbl_province = find<kit::UILabel>(root, "lbl_province");
    screen.lbl_city = find<kit::UILabel>(root, "lbl_city");
    screen.lbl_address = find<kit::UILabel>(root, "lbl_address");
    screen.lbl_postalcode = find<kit::UILabel>(root, "lbl_postalcode");
    screen.lbl_mobile = find<kit::UILabel>(root, "lbl_mobile");
    StripOutlets::connectButton(owner, root, screen.btn_next, "btn_next", "btn_next:");
}

}  // namespace

// The guard makes repeated calls harmless to the registry. The scene's factory pairs buildViews
// with connectViews, and the embed segue's identifier has to equal ShippingMethodTableSegue, or
// prepare would ignore it and leave the list's mode unset.
void ChooseShippingMethodTVC::registerScene() {
    if (kit::UIStoryboard::hasScene(kMainStoryboard, kScene)) return;
    kit::UIStoryboard::registerScene(kMainStoryboard, kScene, [] {
        auto screen = kit::make<ChooseShippingMethodTVC>(kit::Coder{});
        kit::setSceneViews(*screen, {buildViews, connectViews});
        return std::static_pointer_cast<kit::UIViewController>(screen);
    });
    kit::UIStoryboard::registerSegue(kMainStoryboard, kScene, "segue_shippingMethods",
                                     kit::UIStoryboardSegueKind::embed, "ShippingMethodsTable", "vw_methods");
}

}  // namespace app
