/*
 * Runs the three cart calls of OrderDetailsModel (apply coupon, shipping methods, payment methods)
 * against a loopback shop and checks what the caller receives, what was sent and what the cart
 * holds afterwards. Each test walks a table of outcomes, with the shared transport and server
 * failures added at its end. For each row the order is fixed: restart builds a new shop and a
 * known cart, serve sets the reply, the call is made, and pumpUntil waits for one of the two
 * callbacks. Only then are the results compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CartShop.h"
#include "CartTestSupport.h"
#include "cart/OrderDetailsModel.h"
#include "cart/ShoppingCart.h"
#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

using carttest::CartEventLog;
using carttest::CartShop;
using carttest::fakeLines;
using carttest::Outcome;
using support::LoopbackShop;

constexpr const char* kConnectionError = "در اتصال به سرور خطایی رخ داده است";

// Every call's roads: the reply served (none for a transport failure) and what the caller is given.
struct CallCase {
    Outcome outcome;
    // An empty string still means failure, only without a text, so rows must keep "" apart from no
    // value.
    std::optional<std::string> failure;  // none: the call succeeds
};

// These rows give the same result for the three calls: a failed connection and an unreadable body
// both end in the connection text, while an error body with status 400 gives the shop's own
// message.
std::vector<CallCase> transportAndServerFailures() {
    return {
        {{"transport failure", std::nullopt}, kConnectionError},
        {{"server error body", LoopbackShop::fixture("cart-server-error.json", 400)},
         "سبد خرید در دسترس نیست"},
        {{"malformed body", CartShop::body(200, "not json", "text/plain")}, kConnectionError},
    };
}

class OrderDetailsModelCallsTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        log_.reset();
        shop_.reset();
        kit::Console::resetSink();
    }
    // Runs once for each table row as well as from SetUp, because a row may change the cart or
    // point the settings at a closed port. The old log and shop are dropped before the platform is
    // reset and new ones are made after it.
    void restart() {
        log_.reset();
        shop_.reset();
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        shop_ = std::make_unique<CartShop>();
        log_ = std::make_unique<CartEventLog>();
        currentCustomer().id = 77;
        auto& cart = ShoppingCart::shared();
        // The deleted line of product 50 stays in CartItems, which therefore has size 2, but it
        // must not appear among the products of a request.
        cart.setCartItems(fakeLines({{.id = 31, .price = 1000, .quantity = 2}, {.id = 50, .deleted = true}}));
        cart.setCouponCode("OLD");
        OrderDetailsModel::ShippingLines shipping;
        shipping.id = "flat_rate:1";
        cart.setShipping(shipping);
        cart.Payment.id = "cod";
        // The writes above are logged too. Without this clear, the later checks for an empty log
        // would fail on the setup itself.
        log_->clear();
    }
    // Must follow restart, which replaces the shop and would lose the route. An outcome without a
    // reply gets no route at all: the settings are pointed at a closed port, so the call cannot
    // connect.
    void serve(const std::string& path, const Outcome& outcome) {
        if (outcome.reply) {
            (*shop_)->route("POST", path, *outcome.reply);
        } else {
            shop_->pointSettingsAtClosedPort();
        }
    }
    kit::JSON lastBody() { return kit::JSON::parse((*shop_)->lastRequest().body); }

    std::unique_ptr<CartShop> shop_;
    std::unique_ptr<CartEventLog> log_;
};

TEST_F(OrderDetailsModelCallsTest, ApplyCoupon_OutcomeTable_CartTakesReplyBeforeSuccess) {
    std::vector<CallCase> cases = {
        {{"applied", LoopbackShop::fixture("apply_coupon-applied.json")}, std::nullopt},
        {{"refused", LoopbackShop::fixture("apply_coupon-refused.json")}, "کد تخفیف معتبر نیست"},
        {{"refused without data", CartShop::body(200, R"({"success": false})")}, ""},
    };
    for (const auto& failure : transportAndServerFailures()) cases.push_back(failure);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("//zephlon/cart/apply_coupon", c.outcome);
        std::optional<OrderDetailsModel::CouponLines> coupon;
        // Taken inside the success callback, because reading the cart after the wait could not
        // tell whether the code was stored before or after the caller was told.
        std::optional<std::string> cartCodeAtSuccess;
        std::optional<std::string> failure;

        OrderDetailsModel::applyCoupon(
            " Off10 ",
            [&](const OrderDetailsModel::CouponLines& given) {
                coupon = given;
                cartCodeAtSuccess = ShoppingCart::shared().Coupon().code;
            },
            [&](const std::string& message) { failure = message; });
        // Either callback ends the wait, so an unexpected failure shows up in the comparisons
        // below and not as a wait that never finishes.
        ASSERT_TRUE(support::pumpUntil([&] { return coupon || failure; }));

        EXPECT_EQ(failure, c.failure);
        const auto& cart = ShoppingCart::shared();
        if (!c.failure) {
            ASSERT_TRUE(coupon);
            EXPECT_EQ(coupon->id, 12);
            EXPECT_EQ(coupon->code, "OFF10");
            EXPECT_EQ(coupon->amount, "500");
            // The cart already has the code from the reply, "OFF10", and neither the old "OLD" nor
            // the " Off10 " that was passed in.
            EXPECT_EQ(cartCodeAtSuccess, "OFF10");
            // Product 31 gives 2 × 1000 = 2000, and the coupon's amount of 500 leaves 1500.
            EXPECT_EQ(cart.FinalPrice, 1500);
        } else {
            EXPECT_FALSE(coupon);
            EXPECT_EQ(cart.Coupon().code, "OLD");
            EXPECT_EQ(cart.CartItems().size(), 2u);
            // A failed call must write nothing to the cart, not even the same values again, since
            // a write would leave an entry in the log.
            EXPECT_TRUE(log_->entries.empty());
        }
        // With the port closed no request reaches the shop, so there is no body to compare for
        // that row.
        if (c.outcome.reply) {
            EXPECT_EQ((*shop_)->lastRequest().path, "//zephlon/cart/apply_coupon");
            // The typed code goes out with its spaces and letter case unchanged. The deleted
            // product 50 is left out, the cart's old code is not sent, and checkout is an empty
            // string, where the two checkout calls send an object.
            EXPECT_EQ(lastBody(), kit::JSON::parse(R"({"customer_id": 77,
                "products": [{"add-to-cart": 31, "quantity": 2, "product_id": 31}],
                "coupon_code": " Off10 ", "checkout": ""})"));
        }
    }
}

// A successful reply whose rates are missing or are not a list counts as success with no rates. A
// refusal without a text gives the connection error here, while applyCoupon gives an empty message
// for the same body.
TEST_F(OrderDetailsModelCallsTest, GetShippingMethods_OutcomeTable_RatesOrFailure) {
    std::vector<CallCase> cases = {
        {{"three rates", LoopbackShop::fixture("get_shipping_methods-three-rates.json")}, std::nullopt},
        {{"no rates member", CartShop::body(200, R"({"success": true, "data": {}})")}, std::nullopt},
        {{"rates of another kind", CartShop::body(200, R"({"success": true, "data": {"rates": {}}})")},
         std::nullopt},
        {{"refused", LoopbackShop::fixture("get_shipping_methods-refused.json")}, "آدرس ارسال کامل نیست"},
        {{"refused without text", CartShop::body(200, R"({"success": false})")}, kConnectionError},
    };
    for (const auto& failure : transportAndServerFailures()) cases.push_back(failure);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("/zephlon/checkout/get_shipping_methods", c.outcome);
        std::optional<std::vector<OrderDetailsModel::ShippingLines>> rates;
        std::optional<std::string> failure;

        OrderDetailsModel::getShippingMethods([&](const auto& given) { rates = given; },
                                              [&](const std::string& message) { failure = message; });
        ASSERT_TRUE(support::pumpUntil([&] { return rates || failure; }));

        EXPECT_EQ(failure, c.failure);
        // Exactly one of the two results may be present: rates when no failure is expected,
        // otherwise only the failure.
        EXPECT_EQ(rates.has_value(), !c.failure.has_value());
        // Only this row has rates to compare; the other successful rows must give an empty list.
        if (rates && std::string(c.outcome.name) == "three rates") {
            ASSERT_EQ(rates->size(), 3u);
            EXPECT_EQ((*rates)[0].id, "flat_rate:1");
            EXPECT_EQ((*rates)[0].total, "3500");
            EXPECT_EQ((*rates)[1].total, "0");
            EXPECT_EQ((*rates)[2].label, "پست");
            EXPECT_EQ((*rates)[2].total, "0");
        } else if (rates) {
            EXPECT_TRUE(rates->empty());
        }
        if (c.outcome.reply) {
            const kit::JSON body = lastBody();
            EXPECT_EQ((*shop_)->lastRequest().path, "/zephlon/checkout/get_shipping_methods");
            EXPECT_EQ(body["coupon_code"].stringValue(), "OLD");
            // The chosen rate's id is sent as a list of one, although the cart holds a single
            // shipping choice.
            EXPECT_EQ(body["checkout"]["shipping_method"], kit::JSON::parse(R"(["flat_rate:1"])"));
            EXPECT_EQ(body["checkout"]["payment_method"].stringValue(), "cod");
            EXPECT_FALSE(body.contains("product_to_add"));
        }
        // Asking for rates only reads the cart, so the log stays empty on success and on failure
        // alike.
        EXPECT_TRUE(log_->entries.empty());
    }
}

// A refusal can carry its text in data.error or in the message of an errors entry, and both must
// reach the caller. A success reply without gateways gives an empty list.
TEST_F(OrderDetailsModelCallsTest, GetPaymentMethods_OutcomeTable_GatewaysOrFailure) {
    std::vector<CallCase> cases = {
        {{"two gateways", LoopbackShop::fixture("get_payment_methods-two-gateways.json")}, std::nullopt},
        {{"no gateways member", CartShop::body(200, R"({"success": true})")}, std::nullopt},
        {{"refused", CartShop::body(200, R"({"success": false, "data": {"error": "درگاهی نیست"}})")},
         "درگاهی نیست"},
        {{"refused with the shop's message",
          CartShop::body(200, R"({"success": false, "errors": [{"message": "م"}]})")},
         "م"},
    };
    for (const auto& failure : transportAndServerFailures()) cases.push_back(failure);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        serve("/zephlon/checkout/get_payment_methods", c.outcome);
        std::optional<std::vector<OrderDetailsModel::PaymentDetails>> gateways;
        std::optional<std::string> failure;

        OrderDetailsModel::getPaymentMethods([&](const auto& given) { gateways = given; },
                                             [&](const std::string& message) { failure = message; });
        ASSERT_TRUE(support::pumpUntil([&] { return gateways || failure; }));

        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(gateways.has_value(), !c.failure.has_value());
        if (gateways && std::string(c.outcome.name) == "two gateways") {
            ASSERT_EQ(gateways->size(), 2u);
            EXPECT_EQ((*gateways)[0].id, "zarinpal");
            EXPECT_EQ((*gateways)[0].method_id, "zarinpal");
            EXPECT_EQ((*gateways)[0].method_title, "زرین‌پال");
            EXPECT_EQ((*gateways)[1].method_id, "cod");
        } else if (gateways) {
            EXPECT_TRUE(gateways->empty());
        }
        if (c.outcome.reply) {
            EXPECT_EQ((*shop_)->lastRequest().path, "/zephlon/checkout/get_payment_methods");
            // Pins the size of the checkout block, so a member added or dropped by mistake is
            // noticed even though the names are not listed here.
            EXPECT_EQ(lastBody()["checkout"].count(), 18u);
        }
    }
}

}  // namespace
}  // namespace app
