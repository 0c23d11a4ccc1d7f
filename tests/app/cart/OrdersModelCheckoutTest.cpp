/*
 * Submits the cart through OrdersModel::checkout to a loopback shop and checks the order or
 * failure text that comes back. The first test walks a table of replies, rebuilding the shop and
 * cart for each row, and also checks that the calling model and the cart are left as they were.
 * The second sends a cart with no items or choices and looks at the request itself. In both, the
 * result arrives through callbacks, so pumpUntil must run before anything is compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CartShop.h"
#include "CartTestSupport.h"
#include "cart/OrdersModel.h"
#include "cart/ShoppingCart.h"
#include "foundation/Console.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

using carttest::CartShop;
using carttest::fakeLines;
using carttest::Outcome;
using support::LoopbackShop;

constexpr const char* kConnectionError = "در اتصال به سرور خطایی رخ داده است";

class OrdersModelCheckoutTest : public ::testing::Test {
  protected:
    void SetUp() override { restart(); }
    void TearDown() override {
        shop_.reset();
        kit::Console::resetSink();
    }
    // Drops the old shop before the platform is reset and makes the new one after it. Routes and
    // cart lines set earlier are gone, so callers set them again each time.
    void restart() {
        shop_.reset();
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        shop_ = std::make_unique<CartShop>();
    }

    std::unique_ptr<CartShop> shop_;
};

TEST_F(OrdersModelCheckoutTest, Checkout_OutcomeTable_NewOrderOrFailureText) {
    struct Placed {
        std::int64_t orderNumber;
        bool needPayment;
        std::string payURL;
    };
    struct Case {
        Outcome outcome;
        std::optional<Placed> placed;  // none: failure with `failure`
        // The default lets the rows with a placed order leave this out; it is compared only when
        // placed is empty.
        std::string failure = "";
    };
    const auto json = [](const char* text) { return CartShop::body(200, text); };
    // clang-format off
    const Case cases[] = {
        {{"placed", LoopbackShop::fixture("checkout-placed.json")},
         Placed{5013, true, "https://bank.example/pay/5013"}},
        {{"placed without payment",
          json(R"({"order": {"id": 9, "order_number": 9, "needs_payment": false, "pay_url": "x"}})")},
         Placed{9, false, "x"}},
        {{"payment members beside the order",
          json(R"({"order": {"id": 9, "order_number": 9}, "needs_payment": true, "pay_url": "x"})")},
         Placed{9, false, ""}},
        {{"refused with a data error", LoopbackShop::fixture("checkout-refused.json")},
         std::nullopt, "موجودی کالا کافی نیست"},
        {{"order that is not an object", json(R"({"order": "x", "errors": [{"message": "سفارش ثبت نشد"}]})")},
         std::nullopt, "سفارش ثبت نشد"},
        {{"order without id", json(R"({"order": {"status": "failed"}})")}, std::nullopt, kConnectionError},
        {{"transport failure", std::nullopt}, std::nullopt, kConnectionError},
        {{"server error body", LoopbackShop::fixture("cart-server-error.json", 400)},
         std::nullopt, "سبد خرید در دسترس نیست"},
        {{"malformed body", CartShop::body(200, "<html></html>", "text/html")},
         std::nullopt, kConnectionError},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome.name);
        restart();
        // A missing reply stands for a failed connection: nothing is routed, and the settings lead
        // to a port where nobody listens.
        if (c.outcome.reply) {
            (*shop_)->route("POST", "/zephlon/checkout", *c.outcome.reply);
        } else {
            shop_->pointSettingsAtClosedPort();
        }
        // One line is enough to show at the end of the row that checkout did not empty the cart.
        ShoppingCart::shared().setCartItems(fakeLines({{.id = 31, .price = 1000, .quantity = 2}}));
        const auto called = std::make_shared<OrdersModel>();
        std::shared_ptr<OrdersModel> order;
        std::optional<std::string> failure;
        // Both callbacks raise the same counter, so a call that reported success and failure
        // together, or one of them twice, would give 2.
        int calls = 0;

        called->checkout(
            [&](std::shared_ptr<OrdersModel> given) {
                order = std::move(given);
                ++calls;
            },
            [&](const std::string& message) {
                failure = message;
                ++calls;
            });
        ASSERT_TRUE(support::pumpUntil([&] { return calls > 0; }));

        EXPECT_EQ(calls, 1);
        if (c.placed) {
            EXPECT_FALSE(failure);
            ASSERT_NE(order, nullptr);
            // Success hands over a new object. The model on which checkout was called is only the
            // sender.
            EXPECT_NE(order, called);
            EXPECT_EQ(order->order_number, c.placed->orderNumber);
            // The payment members count only inside "order". When they stand beside it, the result
            // is false and an empty address, although a model made without a reply has needPayment
            // true.
            EXPECT_EQ(order->needPayment, c.placed->needPayment);
            EXPECT_EQ(order->myOrderPaymenturl, c.placed->payURL);
        } else {
            // The text comes from the shop when the reply has one, even if "order" is not an
            // object. An order without an id is a failure too, and without a message it falls back
            // to the connection text.
            EXPECT_EQ(failure, c.failure);
            EXPECT_EQ(order, nullptr);
        }
        // The sender keeps its defaults, id 0 and needPayment true, even after a placed order with
        // id 9.
        EXPECT_EQ(called->id, 0);
        EXPECT_TRUE(called->needPayment);
        // Nobody clears the cart here, whatever the outcome.
        EXPECT_EQ(ShoppingCart::shared().CartItems().size(), 1u);
    }
}

// An empty cart is not stopped on the client: the request is sent with empty lists and an empty
// payment method. The checkout block keeps its 18 members, so missing choices are sent as empty
// values and not left out.
TEST_F(OrdersModelCheckoutTest, Checkout_CartWithoutChoices_SendsEmptyMethodsAndTheWholeBlock) {
    (*shop_)->route("POST", "/zephlon/checkout", LoopbackShop::fixture("checkout-placed.json"));
    currentCustomer().id = 77;
    bool done = false;

    // The model is a temporary that is destroyed at the end of this statement, before the wait
    // below begins. The pending call must therefore not depend on its sender staying alive.
    OrdersModel().checkout([&](std::shared_ptr<OrdersModel>) { done = true; },
                           [&](const std::string&) { done = true; });
    ASSERT_TRUE(support::pumpUntil([&] { return done; }));

    const auto request = (*shop_)->lastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/zephlon/checkout");
    const kit::JSON body = kit::JSON::parse(request.body);
    EXPECT_EQ(body["customer_id"].intValue(), 77);
    EXPECT_EQ(body["products"], kit::JSON::parse("[]"));
    EXPECT_EQ(body["checkout"]["shipping_method"], kit::JSON::parse("[]"));
    EXPECT_EQ(body["checkout"]["payment_method"].stringValue(), "");
    EXPECT_EQ(body["checkout"].count(), 18u);
    EXPECT_FALSE(body.contains("product_to_add"));
}

}  // namespace
}  // namespace app
