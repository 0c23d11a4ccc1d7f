// The cart screen against a loopback shop: its layouts, the reload on every appearance and its failure,
// the coupon apply and remove, the keyboard lift, the single totals observer and the checkout hand-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckoutTestSupport.h"
#include "checkout/CartViewController.h"
#include "core/Formatters.h"
#include "forms/NewRegisterVC.h"
#include "services/BannerMessenger.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITextField.h"
#include "uikit/UIViewAnimation.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;

// Opens the cart screen on canned shop replies and checks what it draws against what the shared
// ShoppingCart holds. A test fills the cart, routes a reply, shows the screen and calls settle()
// until the activity indicator is gone; checks placed straight after an action, with no pumping,
// show what must happen at once. Cart, settings, customer and hooks are shared state, so rows of a
// table set again the values they depend on. Replies reach the labels by way of the cart, whose
// recalculated totals the screen observes.
constexpr const char* kCart = "/zephlon/cart";
// The coupon entry of the path table starts with "/" of its own.
constexpr const char* kApply = "//zephlon/cart/apply_coupon";
// Two pieces at 1000 make the subtotal of 2000 that the tests expect. The empty coupon_code
// matters as well: when this reply answers a cart request, the screen goes back to having no
// coupon.
constexpr const char* kOneLine = R"({"success":true,"data":{"line_items":[
    {"product":{"id":31,"title":"کتاب شازده کوچولو","price":"1000"},"quantity":2,"line_subtotal":2000}],
    "error":"","coupon_code":"","subtotal":2000,"discount_cart":"0"}})";
constexpr const char* kNoLines = R"({"success":true,"data":{"line_items":[],"error":"","coupon_code":"",
    "subtotal":0,"discount_cart":"0"}})";

class CartViewControllerTest : public ::testing::Test {
  protected:
    // The route is set before the screen is shown because appearing already sends the cart. The
    // member is assigned before settle(), which reads it.
    std::shared_ptr<CartViewController> open(const std::string& cartReply) {
        fixture.shop->route("POST", kCart, CheckoutFixture::json(cartReply));
        screen = fixture.show<CartViewController>("CartViewController");
        settle();
        return screen;
    }
    void settle() {
        // A fatal assertion leaves just this helper, not the test that called it, so the checks
        // after a timed-out settle() still run.
        ASSERT_TRUE(support::pumpUntil([&] {
            // The manual clock is moved on at each poll, so an indicator that needs time to leave
            // can do so while the test waits for the reply.
            support::advance(1);
            return !UIViewExt::hasActivityIndicatory(screen->view());
        }));
    }
    template <class View>
    bool hidden(const std::weak_ptr<View>& outlet) const {
        // The outlet is locked without a null check, so the screen must be alive and its view
        // loaded before this is called.
        return outlet.lock()->isHidden();
    }
    std::string text(const std::weak_ptr<kit::UILabel>& label) const {
        // A label whose text was never set reads as an empty string, so a comparison fails
        // normally instead of throwing on an empty optional.
        return label.lock()->text().value_or("");
    }
    std::string buttonTitle() const {
        return screen->btn_applyCouponCode.lock()->title(kit::UIControlState::normal).value_or("");
    }
    // Gives an empty string when no banner is up, which lets a wait poll it before the first
    // message arrives.
    std::string banner() const {
        const auto& current = kit::BannerMessenger::shared().current();
        return current ? current->title : std::string();
    }

    // Declared before screen so that it is destroyed after it: the test's reference to the
    // controller goes while the shop and the stage still exist.
    CheckoutFixture fixture;
    std::shared_ptr<CartViewController> screen;
};

// The price panel, checkout button and list show together and the empty panel shows in their
// place. A closed shop uses the empty panel too, even with a line in the cart, and differs from an
// empty cart by its text.
TEST_F(CartViewControllerTest, Appear_ByCartAndShop_ChoosesTheLayout) {
    const struct {
        const char* name;
        const char* reply;
        bool shopOpen;
        bool couponEnabled;
        bool cartLayout;
        const char* emptyText;
    } cases[] = {
        {"cart", kOneLine, true, true, true, nullptr},
        {"cart without coupons", kOneLine, true, false, true, nullptr},
        {"empty", kNoLines, true, true, false, "سبد خرید شما خالی است."},
        {"closed shop", kOneLine, false, true, false, "فروشگاه تا ساعت ۹ صبح تعطیل است"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& settings = GlobalVariables::shared().ShopSetting;
        settings.closedMessage = "فروشگاه تا ساعت ۹ صبح تعطیل است";
        settings.coupon_is_enable = c.couponEnabled;
        open(c.reply);
        if (!c.shopOpen) {
            // The base screen's opening hours decide at each appearance; here the shop closed since.
            settings.is_shop_open = false;
            // Redraws directly instead of appearing again, since another appearance would work out
            // the opening state afresh and overwrite the value just set.
            screen->SetFields();
        }
        EXPECT_EQ(!hidden(screen->vw_pricesPanel), c.cartLayout);
        EXPECT_EQ(!hidden(screen->btn_checkout), c.cartLayout);
        EXPECT_EQ(!hidden(screen->wv_listContainer), c.cartLayout);
        EXPECT_EQ(!hidden(screen->vw_emptyPanel), !c.cartLayout);
        // The coupon box needs both conditions: a cart on show and coupons enabled in the
        // settings.
        EXPECT_EQ(!hidden(screen->vw_couponContainer), c.cartLayout && c.couponEnabled);
        // A null emptyText marks rows where the empty panel is hidden, so its label is not
        // compared.
        if (c.emptyText) {
            EXPECT_EQ(text(screen->lbl_emptyCart), c.emptyText);
        }
        if (c.cartLayout) {
            EXPECT_EQ(text(screen->lbl_totalPrice), formatPrice(2000));
            EXPECT_TRUE(hidden(screen->lbl_coupon)) << "no discount";
            EXPECT_TRUE(hidden(screen->lbl_coupontitle));
            EXPECT_EQ(text(screen->lbl_coupon), formatPrice(0)) << "set while hidden too";
            EXPECT_TRUE(screen->observesTotals());
            auto checkout = screen->btn_checkout.lock();
            EXPECT_EQ(checkout->backgroundColor(), UIColorExt::color(UIColorExt::my::greendark));
            EXPECT_EQ(checkout->titleColor(kit::UIControlState::normal),
                      UIColorExt::color(UIColorExt::my::navigtionbarTitle));
        }
    }
}

TEST_F(CartViewControllerTest, Appear_SendsTheCartAndClearsTheShipping_AndShowsTheServersErrorOnce) {
    // The device holds two pieces while the reply grants one and carries an error, the case in
    // which the server corrects the cart.
    CheckoutFixture::fillCart({{.id = 31, .quantity = 2}});
    OrderDetailsModel::ShippingLines courier;
    courier.method_id = "courier";
    courier.total = "45000";
    // A chosen courier is stored first so that the empty method_id checked below proves the
    // appearance cleared it.
    ShoppingCart::shared().setShipping(courier);
    open(R"({"success":true,"data":{"line_items":[
        {"product":{"id":31,"title":"کتاب","price":"1000"},"quantity":1,"line_subtotal":1000}],
        "error":"فقط یک عدد از این کالا موجود است.","coupon_code":"","subtotal":1000,"discount_cart":"0"}})");
    EXPECT_EQ(fixture.requestsTo(kCart), 1u);
    EXPECT_EQ(ShoppingCart::shared().Shipping().method_id, "");
    EXPECT_EQ(banner(), "فقط یک عدد از این کالا موجود است.");
    EXPECT_EQ(ShoppingCart::shared().errorMessage, "") << "each error is shown once";
    // Called directly to stand for a return to the screen, with the controller and its view kept
    // as they are.
    screen->viewWillAppear(false);
    settle();
    EXPECT_EQ(fixture.requestsTo(kCart), 2u) << "every appearance sends the cart";
}

TEST_F(CartViewControllerTest, Appear_CartRequestFails_ShowsTheMessageAndDrawsTheCartTheDeviceHolds) {
    CheckoutFixture::fillCart({{.id = 31, .price = 1500, .quantity = 3}});
    fixture.shop->route(
        "POST", kCart,
        CheckoutFixture::json(R"({"errors":[{"message":"سرویس سبد خرید در دسترس نیست."}]})", 503));
    // Shown without open(), which would route a 200 reply over the 503 set above.
    screen = fixture.show<CartViewController>("CartViewController");
    settle();
    EXPECT_EQ(banner(), "سرویس سبد خرید در دسترس نیست.");
    EXPECT_FALSE(hidden(screen->vw_pricesPanel));
    EXPECT_FALSE(hidden(screen->btn_checkout));
    EXPECT_TRUE(hidden(screen->vw_emptyPanel));
    EXPECT_EQ(ShoppingCart::shared().CartItems().size(), 1u) << "the stored lines stay";
    // The failed reply carries no lines, so the total has to come from the stored ones: 3 pieces
    // at 1500 make 4500.
    EXPECT_EQ(text(screen->lbl_totalPrice), formatPrice(4500));
}

TEST_F(CartViewControllerTest, LastLineRemovedWhileShown_EmptyLayoutAtOnce_KeepingItsText) {
    CheckoutFixture::fillCart({{.id = 31, .quantity = 2}});
    open(kOneLine);
    // A marker text: if the observer path rewrote the label, the last check would find something
    // else.
    screen->lbl_emptyCart.lock()->setText("پیام پیشین");
    ShoppingCart::shared().setCartItems({});
    // Recalculating is what tells the observing screen. Nothing is pumped before the checks, so
    // the layout has to change within these calls.
    ShoppingCart::shared().calculateTotal();
    EXPECT_TRUE(hidden(screen->vw_pricesPanel));
    EXPECT_TRUE(hidden(screen->btn_checkout));
    EXPECT_TRUE(hidden(screen->wv_listContainer));
    EXPECT_FALSE(hidden(screen->vw_emptyPanel));
    EXPECT_EQ(text(screen->lbl_emptyCart), "پیام پیشین");
}

TEST_F(CartViewControllerTest, EditingTheCouponCode_LiftsTheScreen_AndATapBringsItDown) {
    CheckoutFixture::fillCart({{.id = 31, .quantity = 2}});
    open(kOneLine);
    auto root = screen->view();
    const kit::CGFloat rest = root->frame().origin.y;
    // Forgets the animations of the opening, so that the last one recorded after focusing belongs
    // to the lift.
    kit::UIViewAnimation::clearRecordedAnimations();
    ASSERT_TRUE(screen->txt_couponCode.lock()->becomeFirstResponder());
    // The resting position is measured instead of assumed, and the lift is a fixed 200 points up
    // from it.
    EXPECT_EQ(root->frame().origin.y, rest - 200);
    ASSERT_FALSE(kit::UIViewAnimation::recordedAnimations().empty());
    const auto lift = kit::UIViewAnimation::recordedAnimations().back();
    EXPECT_EQ(lift.name, "animateView");
    EXPECT_EQ(lift.duration, 0.3);
    // Options are a bit set, so the flag is masked out and other flags may be present beside it.
    EXPECT_NE(lift.options & kit::UIViewAnimationOptions::beginFromCurrentState, 0u);
    const auto recognizers = root->gestureRecognizers().value_or(kit::UIView::GestureRecognizers{});
    ASSERT_FALSE(recognizers.empty());
    // Fires the recognizer added last. It has to end the editing as well as bring the view back to
    // its resting position.
    ASSERT_TRUE(recognizers.back()->fire());
    EXPECT_FALSE(screen->txt_couponCode.lock()->isEditing());
    EXPECT_EQ(root->frame().origin.y, rest);
}

// An accepted coupon turns the button into a remove button, locks the code field and shows the
// discount. A refused one changes none of these and leaves the stored coupon empty.
TEST_F(CartViewControllerTest, Coupon_ApplyAndRemove_ByReply) {
    const struct {
        const char* name;
        support::LoopbackShop::Reply reply;
        const char* title;
        bool discountShown;
        const char* banner;
        // The amount is cut to its whole part before it is taken off: 200.9 becomes 200, and 2000
        // less 200 leaves 1800. An amount of 1e400 is beyond the range of a double and counts as
        // 0, so the price stays 2000 although the coupon is applied.
        std::int64_t finalPrice;
        std::int64_t discount;
    } cases[] = {
        {"applied",
         CheckoutFixture::json(
             R"({"success":true,"data":{"id":12,"code":"OFF10","amount":"200.9","line_items":[
             {"product":{"id":31,"title":"کتاب","price":"1000"},"quantity":2,"line_subtotal":2000}],
             "error":"","coupon_code":"OFF10","subtotal":2000,"discount_cart":"200.9"}})"),
         "حذف کوپن", true, "کوپن با موفقیت اعمال شد", 1800, 200},
        {"refused", CheckoutFixture::json(R"({"success":false,"data":{"error":"کد تخفیف نامعتبر است."}})"),
         "اعمال کوپن", false, "کد تخفیف نامعتبر است.", 2000, 0},
        {"not finite",
         CheckoutFixture::json(R"({"success":true,"data":{"code":"HUGE","amount":"1e400","line_items":[
             {"product":{"id":31,"title":"کتاب","price":"1000"},"quantity":2,"line_subtotal":2000}],
             "error":"","coupon_code":"HUGE","subtotal":2000,"discount_cart":"1e400"}})"),
         "حذف کوپن", true, "کوپن با موفقیت اعمال شد", 2000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so the cart is filled and the screen opened anew for each.
        // The banner left by one row differs from the text the next one waits for, so the wait
        // cannot end early.
        CheckoutFixture::fillCart({{.id = 31, .quantity = 2}});
        open(kOneLine);
        fixture.shop->route("POST", kApply, c.reply);
        screen->txt_couponCode.lock()->setText("OFF10");
        ASSERT_EQ(screen->btn_applyCouponCode.lock()->simulateTap(), std::nullopt);
        // No pumping lies between the tap and this check, so the field must be emptied by the tap
        // itself, whether the code is then accepted or refused.
        EXPECT_EQ(screen->txt_couponCode.lock()->text(), "") << "emptied before the answer";
        ASSERT_TRUE(support::pumpUntil([&] { return banner() == c.banner; }, std::chrono::seconds(3)))
            << banner();
        settle();
        EXPECT_EQ(buttonTitle(), c.title);
        EXPECT_EQ(!hidden(screen->lbl_coupon), c.discountShown);
        EXPECT_EQ(ShoppingCart::shared().FinalPrice, c.finalPrice);
        if (!c.discountShown) {
            EXPECT_EQ(ShoppingCart::shared().Coupon().code, "");
            continue;
        }
        EXPECT_FALSE(screen->txt_couponCode.lock()->isEnabled());
        EXPECT_FALSE(hidden(screen->lbl_coupontitle));
        EXPECT_EQ(text(screen->lbl_coupon), formatPrice(c.discount)) << "the whole part of the amount";
        // Removing sends the cart again without the code.
        const auto sent = fixture.requestsTo(kCart);
        // The same button now removes the coupon. Its banner is checked before anything is pumped,
        // so it does not wait for the shop's answer.
        ASSERT_EQ(screen->btn_applyCouponCode.lock()->simulateTap(), std::nullopt);
        EXPECT_EQ(banner(), "کوپن با موفقیت حذف شد");
        ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kCart) == sent + 1; }));
        EXPECT_EQ(fixture.shop->requests().back().body.find("OFF10"), std::string::npos);
        // The request being logged by the shop does not mean that the screen has handled the
        // reply, so the main loop is run until the button offers to apply a code again.
        ASSERT_TRUE(support::pumpUntil([&] {
            kit::RunLoop::main().runUntilIdle();
            return buttonTitle() == "اعمال کوپن";
        }));
        EXPECT_TRUE(screen->txt_couponCode.lock()->isEnabled());
    }
}

TEST_F(CartViewControllerTest, TotalsObserver_StaysOneAndEndsWithTheScreen) {
    CheckoutFixture::fillCart({{.id = 31, .quantity = 2}});
    open(kOneLine);
    // Repeated redraws stand for a long-lived screen: each one passes through the code that sets
    // up the totals observer.
    for (int i = 0; i < 3; ++i) screen->SetFields();
    ShoppingCart::shared().calculateTotal();
    EXPECT_EQ(text(screen->lbl_totalPrice), formatPrice(ShoppingCart::shared().Total));
    std::weak_ptr<CartViewController> gone = screen;
    screen.reset();
    // The stage holds the screen too, so both this and the member above must be let go before the
    // weak pointer can expire. Running the loop and the clock then frees what pending work still
    // holds.
    fixture.stage = {};
    kit::RunLoop::main().runUntilIdle();
    support::advance(1);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(gone.expired());
    ShoppingCart::shared().calculateTotal();  // reaches nothing, and nothing breaks
    ShoppingCart::shared().setCartItems({});
}

TEST_F(CartViewControllerTest, Checkout_BySignIn_GoesToTheProfileTabOrTheFormThenTheShippingStep) {
    CheckoutFixture::fillCart({{.id = 31, .quantity = 2}});
    std::vector<int> tabs;
    // Records the requested tab index instead of animating, which makes the hand-off to the
    // profile tab visible as a plain number.
    ShellHooks::shared().animateToTab = [&](kit::UITabBarController&, int index) { tabs.push_back(index); };
    // Overrides the signed-in customer of the fixture. An id of 0 counts as not signed in, so
    // checkout asks for tab 1 and pushes nothing.
    currentCustomer().id = 0;
    fixture.shop->route("POST", kCart, CheckoutFixture::json(kOneLine));
    screen = kit::UIStoryboard("Main").instantiateViewController<CartViewController>("CartViewController");
    auto navigation = kit::make<kit::UINavigationController>(screen);
    auto bar = kit::make<kit::UITabBarController>();
    // Built by hand instead of through show(), because the signed-out path needs a tab bar
    // controller around the navigation stack.
    bar->setViewControllers({navigation});
    fixture.stage.window = kit::make<kit::UIWindow>();
    fixture.stage.window->setRootViewController(bar);
    fixture.stage.window->makeKeyAndVisible();
    settle();
    ASSERT_EQ(screen->btn_checkout.lock()->simulateTap(), std::nullopt);
    EXPECT_EQ(tabs, (std::vector<int>{1}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    currentCustomer().id = 12;
    ASSERT_EQ(screen->btn_checkout.lock()->simulateTap(), std::nullopt);
    kit::RunLoop::main().runUntilIdle();
    auto form = std::dynamic_pointer_cast<NewRegisterVC>(navigation->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->pageType, NewRegisterVC::RegisterPageTypeEnum::Checkout);
    EXPECT_TRUE(form->isEditOrNewUser);
    // The opener's title is replaced by the form's own as it shows.
    EXPECT_EQ(form->navigationItem()->title(), "ویرایش ارسال");
    ASSERT_TRUE(form->successCB);
    // The checkout form stays and calls back: the shipping step goes over it.
    form->successCB();
    kit::RunLoop::main().runUntilIdle();
    // The three are the cart, the form and the shipping step: the form is kept beneath, so going
    // back leads to it.
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(navigation->topViewController()->storyboardIdentifier(), "ChooseShippingMethodTVC");
    // The hook refers to the local `tabs`, and the fixture's destructor does not clear this one,
    // so it must not stay set after the test.
    ShellHooks::shared().animateToTab = nullptr;
}

}  // namespace
}  // namespace app
