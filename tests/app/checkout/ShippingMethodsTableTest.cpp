// The method list inside the checkout steps, against a loopback shop: both kinds and their cells, the
// 4/6/8 s retries on the manual clock (also for a list already left), the empty shipping list, the
// store-review method and picking rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckoutTestSupport.h"
#include "checkout/ChoosePaymentMethodVC.h"
#include "checkout/ChooseShippingMethodTVC.h"
#include "checkout/MethodsCell.h"
#include "checkout/ShippingMethodsTable.h"
#include "core/Formatters.h"
#include "net/HTTPClient.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace app {
namespace {

using checkouttest::CheckoutFixture;
using Kind = ShippingMethodsTable::VCType;

constexpr const char* kRates = "/zephlon/checkout/get_shipping_methods";
constexpr const char* kGateways = "/zephlon/checkout/get_payment_methods";
// The first rate has a fee of 0 and a cost of 45000, so the later checks for 45000 on the price
// label and in the cart total cannot pass on the fee alone.
constexpr const char* kTwoRates = R"({"success":true,"data":{"rates":[
    {"id":"courier:1","method_id":"courier","label":"پیک موتوری","fee":"0","cost":"45000"},
    {"id":"free_shipping:3","method_id":"free_shipping","label":"ارسال رایگان","fee":"0","cost":"0"}]}})";
// A successful reply with an empty list, which the list treats differently from a refusal: it is
// not retried but sets noShipping and moves the checkout on.
constexpr const char* kNoRates = R"({"success":true,"data":{"rates":[]}})";
constexpr const char* kTwoGateways = R"({"success":true,"data":{"available_gateways":[
    {"id":"bank_demo","title":"درگاه بانکی آزمایشی","description":"پرداخت آنلاین با کارت‌های عضو شتاب","icon":""},
    {"id":"wpuw","title":"کیف پول","description":"پرداخت از اعتبار حساب"}]}})";

// The tests drive the real step screens and read the list inside them. Replies come over a
// loopback connection, so they wait with pumpUntil, while timers move only when the test advances
// the clock.
class ShippingMethodsTableTest : public ::testing::Test {
  protected:
    // The cart is a shared singleton that outlives a test, so it is filled again before each one.
    void SetUp() override { CheckoutFixture::fillCart({{.id = 31, .price = 2500}}); }
    // The list inside its step, as the step's embed segue makes it.
    std::shared_ptr<ShippingMethodsTable> openStep(Kind kind) {
        // Both branches are cast to the base pointer because the conditional operator needs one
        // common type for the two step classes.
        std::shared_ptr<kit::UIViewController> step =
            kind == Kind::shippingMethods
                ? std::static_pointer_cast<kit::UIViewController>(
                      fixture.show<ChooseShippingMethodTVC>("ChooseShippingMethodTVC"))
                : std::static_pointer_cast<kit::UIViewController>(
                      fixture.show<ChoosePaymentMethodVC>("ChoosePaymentMethodVC"));
        // The list is found by type, not by position. A step without such a child gives null,
        // which a caller should check before using the list.
        for (const auto& child : step->children())
            if (auto list = std::dynamic_pointer_cast<ShippingMethodsTable>(child)) return list;
        return nullptr;
    }
    // Asks the list itself for its cells, so the titles do not depend on which rows are on screen.
    // A cell of another type becomes "?" and shows up as a mismatch instead of a crash; a missing
    // label text becomes an empty string.
    std::vector<std::string> rowTitles(const std::shared_ptr<ShippingMethodsTable>& list) {
        std::vector<std::string> titles;
        auto table = list->tableView();
        for (int row = 0; row < list->numberOfRows(table, 0); ++row) {
            auto cell = std::dynamic_pointer_cast<MethodsCell>(list->cellForRow(table, {0, row}));
            titles.push_back(cell ? cell->lbl_title.lock()->text().value_or("") : "?");
        }
        return titles;
    }

    // GoogleTest builds a new test object for each test, so every test starts with its own shop
    // and stage.
    CheckoutFixture fixture;
};

TEST_F(ShippingMethodsTableTest, Load_ByKind_ShowsTheShopsMethods) {
    fixture.shop->route("POST", kRates, CheckoutFixture::json(kTwoRates));
    fixture.shop->route("POST", kGateways, CheckoutFixture::json(kTwoGateways));
    const struct {
        Kind kind;
        std::vector<std::string> titles;
    } cases[] = {{Kind::shippingMethods, {"پیک موتوری", "ارسال رایگان"}},
                 {Kind::paymentMethods, {"درگاه بانکی آزمایشی", "کیف پول"}}};
    for (const auto& c : cases) {
        auto list = openStep(c.kind);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->shippingMethodOrPaymentMethod, c.kind) << "set by the step's segue";
        // The reply arrives after the step is shown, so the row count is polled; reading titles
        // straight away could find an empty list.
        ASSERT_TRUE(support::pumpUntil([&] { return list->numberOfRows(list->tableView(), 0) > 0; }));
        EXPECT_EQ(rowTitles(list), c.titles);
        // One second on the manual clock gives the indicator's fade-out time to end; before that
        // the indicator may still be attached to the view.
        support::advance(1);
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(list->view()));
    }
    // Opened again because the lists in the loop are gone by now, and row 1, the rate with cost 0,
    // still needs its price label checked.
    auto shipping = openStep(Kind::shippingMethods);
    ASSERT_TRUE(support::pumpUntil([&] { return shipping->ShippingMethods().has_value(); }));
    auto table = shipping->tableView();
    auto cell = std::dynamic_pointer_cast<MethodsCell>(shipping->cellForRow(table, {0, 1}));
    EXPECT_EQ(cell->lbl_price.lock()->text(), formatPrice(0)) << "free delivery has no wording of its own";
    EXPECT_EQ(shipping->heightForRow(table, {0, 0}), 50);
}

TEST_F(ShippingMethodsTableTest, Cells_ByKind_ShowTheirPartsOverAFreshSelectionColour) {
    fixture.shop->route("POST", kRates, CheckoutFixture::json(kTwoRates));
    fixture.shop->route("POST", kGateways, CheckoutFixture::json(kTwoGateways));
    kit::UIImage::registerNamed(
        "placeholder", std::make_shared<kit::UIImage>(kit::UIImageDescriptor{.name = "placeholder"}));
    // Delivery rows have a fixed height of 50 and show a price. Payment rows size themselves,
    // since their description may wrap over several lines.
    const struct {
        Kind kind;
        bool priceShown;
        std::optional<kit::CGFloat> height;
    } cases[] = {{Kind::shippingMethods, true, 50},
                 {Kind::paymentMethods, false, kit::UITableView::automaticDimension}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priceShown ? "delivery" : "payment");
        const char* path = c.kind == Kind::shippingMethods ? kRates : kGateways;
        // The reply is held before the step opens, because opening it starts the load. Without the
        // hold the rows could arrive before the separator check below sees the empty table.
        fixture.shop->hold(path);
        auto list = openStep(c.kind);
        auto table = list->tableView();
        EXPECT_EQ(table->separatorStyle(), kit::UITableViewCellSeparatorStyle::none)
            << "until a list arrives";
        fixture.shop->release(path);
        ASSERT_TRUE(support::pumpUntil([&] { return list->numberOfRows(table, 0) == 2; }));
        EXPECT_EQ(table->separatorStyle(), kit::UITableViewCellSeparatorStyle::singleLine);
        auto cell = std::dynamic_pointer_cast<MethodsCell>(list->cellForRow(table, {0, 0}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(list->heightForRow(table, {0, 0}), c.height);
        EXPECT_EQ(!cell->lbl_price.lock()->isHidden(), c.priceShown);
        auto icon = cell->img_icon.lock();
        EXPECT_FALSE(icon->isHidden());
        ASSERT_TRUE(icon->image());
        if (c.priceShown) {
            EXPECT_EQ(cell->lbl_price.lock()->text(), formatPrice(45000));
            // The delivery icon is an image drawn at 30 by 30 in dark gray, not one fetched from
            // the shop, so its descriptor can be checked at once.
            EXPECT_EQ(icon->image()->descriptor().size, (kit::CGSize{30, 30}));
            EXPECT_EQ(icon->image()->descriptor().color, kit::UIColor::darkGray());
            EXPECT_EQ(icon->contentMode(), kit::UIViewContentMode::scaleAspectFit);
        } else {
            EXPECT_EQ(icon->image()->name(), "placeholder") << "a method without an icon address";
            auto description = cell->lbl_desc.lock();
            EXPECT_EQ(description->text(),
                      "پرداخت آنلاین با کارت‌های عضو شتاب");
            // Zero lines means no limit in UIKit terms, which together with word wrapping and the
            // automatic height lets a long description show in full.
            EXPECT_EQ(description->numberOfLines(), 0);
            EXPECT_EQ(description->lineBreakMode(), kit::NSLineBreakMode::byWordWrapping);
        }
        const auto selected = cell->selectedBackgroundView();
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->backgroundColor(), UIColorExt::color(UIColorExt::my::yellowgreen));
        auto again = list->cellForRow(table, {0, 0});
        EXPECT_NE(again->selectedBackgroundView(), selected) << "a new view for every row asked for";
    }
}

TEST_F(ShippingMethodsTableTest, Load_KeepsFailing_RetriesAfter4_6And8Seconds_ThenStops) {
    const struct {
        Kind kind;
        const char* path;
        bool indicatorStays;
    } cases[] = {{Kind::shippingMethods, kRates, true}, {Kind::paymentMethods, kGateways, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case has its own shop and stage, so the step is opened by hand here: openStep would
        // show it on the test's member fixture.
        CheckoutFixture fresh;
        CheckoutFixture::fillCart({{.id = 31}});
        fresh.shop->route("POST", c.path, CheckoutFixture::json(R"({"success":false,"data":{"error":"x"}})"));
        std::shared_ptr<kit::UIViewController> step =
            c.kind == Kind::shippingMethods
                ? std::static_pointer_cast<kit::UIViewController>(
                      fresh.show<ChooseShippingMethodTVC>("ChooseShippingMethodTVC"))
                : std::static_pointer_cast<kit::UIViewController>(
                      fresh.show<ChoosePaymentMethodVC>("ChoosePaymentMethodVC"));
        auto list = std::dynamic_pointer_cast<ShippingMethodsTable>(step->children().front());
        ASSERT_TRUE(list);
        auto asked = [&] { return fresh.requestsTo(c.path); };
        // retry reads 2 once the first request has failed. Waiting for it also ensures the failure
        // has been handled, so the first timer is set before the clock moves.
        ASSERT_TRUE(support::pumpUntil([&] { return list->retry == 2; })) << "a refusal counts as a failure";
        const double waits[] = {4, 6, 8};
        // For i = 0 the clock goes to 3.99 s, where the count must still be 1, then to 4.01 s,
        // where the second request goes out. The next wait of 6 s starts from there, so the 0.01 s
        // overshoot does not add up over the rounds.
        for (std::size_t i = 0; i < 3; ++i) {
            support::advance(waits[i] - 0.01);
            kit::RunLoop::main().runUntilIdle();
            EXPECT_EQ(asked(), i + 1) << "not before " << waits[i] << " s";
            // The reply waits until the clock has stopped, so the next wait counts from a known time.
            fresh.shop->hold(c.path);
            support::advance(0.02);
            // A held request already counts as asked, so the retry is seen here although its reply
            // is still waiting.
            ASSERT_TRUE(support::pumpUntil([&] { return asked() == i + 2; }));
            fresh.shop->release(c.path);
            // With nothing pending the failure has been handled and the next timer set. Advancing
            // earlier would use up time that the next wait has not begun to count.
            ASSERT_TRUE(support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; }));
        }
        // Four requests have failed by now, yet retry stays at 4: the last failure does not raise
        // it again.
        EXPECT_EQ(list->retry, 4);
        // A minute is far longer than any of the earlier waits, so a fourth retry following the
        // same pattern would show up in the count.
        support::advance(60);
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(asked(), 4u) << "three retries, then none";
        EXPECT_EQ(UIViewExt::hasActivityIndicatory(list->view()), c.indicatorStays);
    }
}

TEST_F(ShippingMethodsTableTest, Retry_AfterTheStepWasLeft_StillLoadsIntoTheLeftList_AndPushesNothing) {
    fixture.shop->route("POST", kRates, CheckoutFixture::json(R"({"success":false})"));
    auto list = openStep(Kind::shippingMethods);
    ASSERT_TRUE(list);
    ASSERT_TRUE(support::pumpUntil([&] { return list->retry == 2; }));
    // Routing the same path again replaces the refusal, so the pending retry receives a successful
    // empty list.
    fixture.shop->route("POST", kRates, CheckoutFixture::json(kNoRates));
    // Cleared first, so that finding it true later proves the late reply was handled.
    ShoppingCart::shared().noShipping = false;
    std::weak_ptr<ShippingMethodsTable> left = list;
    // The test's own pointer and the stage must both go; either one would keep the list alive and
    // hide whether the timer does.
    list.reset();
    fixture.stage = {};
    kit::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(left.expired()) << "the retry timer holds the list";
    support::advance(4.01);
    ASSERT_TRUE(support::pumpUntil([&] { return fixture.requestsTo(kRates) == 2; }));
    ASSERT_TRUE(support::pumpUntil([] { return ShoppingCart::shared().noShipping; }))
        << "the reply lands in the list the shopper left";
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(left.expired()) << "and lets it go once handled";
}

TEST_F(ShippingMethodsTableTest, ShippingLoad_ByRates_SetsNoShippingAndMovesOnOnlyWhenEmpty) {
    const struct {
        const char* reply;
        bool noShipping;
        const char* top;
    } cases[] = {{kNoRates, true, "ChoosePaymentMethodVC"}, {kTwoRates, false, "ChooseShippingMethodTVC"}};
    for (const auto& c : cases) {
        fixture.shop->route("POST", kRates, CheckoutFixture::json(c.reply));
        fixture.shop->route("POST", kGateways, CheckoutFixture::json(kTwoGateways));
        // The flag of an earlier cart never decides for this one.
        ShoppingCart::shared().noShipping = !c.noShipping;
        auto list = openStep(Kind::shippingMethods);
        ASSERT_TRUE(support::pumpUntil([&] { return list->ShippingMethods().has_value(); }));
        // Lets a push triggered by the reply finish before the navigation stack is read.
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(ShoppingCart::shared().noShipping, c.noShipping);
        EXPECT_EQ(fixture.stage.navigation->topViewController()->storyboardIdentifier(), c.top);
        // Two controllers are the shipping step with the payment step above it; a second push
        // would make three.
        EXPECT_EQ(fixture.stage.navigation->viewControllers().size(), c.noShipping ? 2u : 1u)
            << "pushed once";
    }
}

TEST_F(ShippingMethodsTableTest, PaymentLoad_ReviewAccount_OnlyWhenTheSettingIsSet) {
    fixture.shop->route("POST", kGateways, CheckoutFixture::json(kTwoGateways));
    const struct {
        const char* setting;
        const char* email;
        bool local;
    } cases[] = {
        {"review@tulvenmark.ir", "Review@Tulvenmark.IR", true},
        {"review@tulvenmark.ir", "sara.ahmadi@example.ir", false},
        {"", "", false},
    };
    // The first case differs from the setting in letter case and must still match. A match builds
    // the list locally, without asking the shop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        GlobalVariables::shared().ShopSetting.ReviewAccountEmail = c.setting;
        GlobalVariables::shared().ShopSetting.ReviewPaymentIcon = "https://cdn.example/cod.png";
        currentCustomer().email = c.email;
        // The cases share one shop whose request log keeps growing, so each case compares the
        // count with its own starting value.
        const auto before = fixture.requestsTo(kGateways);
        auto list = openStep(Kind::paymentMethods);
        ASSERT_TRUE(support::pumpUntil([&] { return list->PaymentsMethods().has_value(); }));
        EXPECT_EQ(fixture.requestsTo(kGateways) - before, c.local ? 0u : 1u);
        if (c.local) {
            // Stops the test when the list is not exactly one method long, since front() on an
            // empty list is undefined.
            ASSERT_EQ(list->PaymentsMethods()->size(), 1u);
            const auto& method = list->PaymentsMethods()->front();
            EXPECT_EQ(method.method_id, "-111");
            EXPECT_EQ(method.method_title, "پرداخت در محل");
            EXPECT_EQ(method.method_icon, "https://cdn.example/cod.png");
        }
    }
}

TEST_F(ShippingMethodsTableTest, Select_Rows_WriteTheCartAndOutOfRangeDoesNothing) {
    fixture.shop->route("POST", kRates, CheckoutFixture::json(kTwoRates));
    fixture.shop->route("POST", kGateways, CheckoutFixture::json(kTwoGateways));
    auto shipping = openStep(Kind::shippingMethods);
    ASSERT_TRUE(support::pumpUntil([&] { return shipping->ShippingMethods().has_value(); }));
    // The total is compared with its value before the pick, so the check holds whatever the cart
    // contents add up to.
    const auto totalBefore = ShoppingCart::shared().Total;
    shipping->didSelectRow(shipping->tableView(), {0, 0});
    EXPECT_EQ(ShoppingCart::shared().Shipping().method_id, "courier");
    EXPECT_EQ(ShoppingCart::shared().Total, totalBefore + 45000);
    // The list has rows 0 and 1, so row 7 is past the end. The earlier choice must survive, not be
    // cleared.
    shipping->didSelectRow(shipping->tableView(), {0, 7});
    EXPECT_EQ(ShoppingCart::shared().Shipping().method_id, "courier");
    auto payment = openStep(Kind::paymentMethods);
    ASSERT_TRUE(support::pumpUntil([&] { return payment->PaymentsMethods().has_value(); }));
    payment->didSelectRow(payment->tableView(), {0, 1});
    EXPECT_EQ(ShoppingCart::shared().Payment.method_id, "wpuw");
    // A negative row tests the lower bound; the wallet chosen from row 1 has to stay in the cart.
    payment->didSelectRow(payment->tableView(), {0, -1});
    EXPECT_EQ(ShoppingCart::shared().Payment.method_id, "wpuw");
}

}  // namespace
}  // namespace app
