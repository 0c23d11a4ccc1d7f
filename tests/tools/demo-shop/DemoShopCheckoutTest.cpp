/*
 * Places orders with the demo shop and follows them through payment, wallet credit and later
 * lookup. A request body is put together from a customer, cart lines, a coupon and a checkout
 * block naming province, shipping rate and gateway; the reply's order id then leads to the order
 * route or to the payment page. Opening the payment page is what settles a bank order, so the
 * order of requests matters within a test. The wallet tests need customer 7 to start with 250,000
 * of credit.
 */
#include <gtest/gtest.h>

#include <string>

#include "DemoShopFixture.h"

namespace {

using namespace demo_shop_testing;

class DemoShopCheckoutTest : public DemoShopFixture {};

TEST_F(DemoShopCheckoutTest, Checkout_CompleteRequest_GivesAnOrderWithIdPayUrlAndNeedsPayment) {
    const struct {
        const char* gateway;
        bool needsPayment;
    } cases[] = {{"bank_demo", true}, {"cod", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gateway);
        // Fills the stored cart first, so that finding it empty after checkout proves that the
        // order cleared it.
        post("/zephlon/cart", cartBody(7, {cartLine(102, 2)}));
        const Answer placed =
            post("/zephlon/checkout?locale=fa",
                 cartBody(7, {cartLine(102, 2)}, "OFF10", checkoutBlock("TE", "courier:1", c.gateway)));
        ASSERT_EQ(placed.status, 200) << placed.raw;
        const Json& order = placed.body["order"];
        // A missing id reads as 0 and is stopped by the next line before it ends up in an address.
        const std::int64_t id = order.value("id", 0);
        ASSERT_GT(id, 0);
        EXPECT_EQ(order["needs_payment"], c.needsPayment);
        const std::string payUrl = order.value("pay_url", "");
        // Works in both directions: an order that needs payment must have an address on this shop,
        // and a cash order must not.
        EXPECT_EQ(payUrl.rfind(shop_->baseURL(), 0) == 0, c.needsPayment) << payUrl;
        EXPECT_EQ(order["line_items"].size(), 1u);
        // The coupon takes a tenth off the goods but not off delivery. At 790,000 a piece that is
        // 1,580,000 - 158,000 + 45,000 = 1,467,000.
        EXPECT_EQ(std::stoll(order.value("total", "0")), 2 * priceOf(102) - 2 * priceOf(102) / 10 + 45000);
        EXPECT_TRUE(get("/zephlon/cart?customer_id=7").body["data"]["line_items"].empty())
            << "the order empties the cart";
        EXPECT_EQ(get("/zephlon/orders/" + std::to_string(id)).body["order"]["id"], id);

        if (c.needsPayment) {
            // The base address ends in a slash that is cut off with it, so one is put back in
            // front. This request is also what pays the order.
            EXPECT_EQ(get("/" + payUrl.substr(shop_->baseURL().size()), {}).status, 200);
            // Fetched anew, because the order held above is the reply from before the payment.
            const Json paid = get("/zephlon/orders/" + std::to_string(id)).body["order"];
            EXPECT_EQ(paid["needs_payment"], false);
            EXPECT_EQ(paid["payment_details"]["paid"], true);
        }
    }
}

TEST_F(DemoShopCheckoutTest, Checkout_RequestTheShopCannotFulfil_IsRefusedWithAMessage) {
    // A complete block with a single space as last name: a field of blanks has to count as empty.
    Json withoutLastName = checkoutBlock("TE", "courier:1", "cod");
    withoutLastName["last_name"] = " ";
    // Each case departs from an acceptable request in one respect, so a refusal can be traced to
    // it.
    const struct {
        const char* name;
        Json body;
    } cases[] = {
        {"empty cart", cartBody(7, Json::array(), "", checkoutBlock("TE", "courier:1", "cod"))},
        {"no checkout block", cartBody(7, {cartLine(102, 1)})},
        {"a required field left blank", cartBody(7, {cartLine(102, 1)}, "", withoutLastName)},
        {"no payment method", cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("TE", "courier:1", ""))},
        {"no shipping method where there are some",
         cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("TE", "", "cod"))},
        {"a rate of another province",
         cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("FA", "courier:1", "cod"))},
        {"a line out of stock", cartBody(7, {cartLine(303, 1)}, "", checkoutBlock("TE", "courier:1", "cod"))},
        {"an unknown coupon",
         cartBody(7, {cartLine(102, 1)}, "NOPE", checkoutBlock("TE", "courier:1", "cod"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = post("/zephlon/checkout", c.body);
        EXPECT_EQ(answer.status, 400) << answer.raw;
        EXPECT_EQ(answer.body["success"], false);
        // The message must exist, but its wording is left open.
        EXPECT_FALSE(answer.body["data"].value("error", "").empty()) << answer.raw;
        EXPECT_FALSE(answer.body.contains("order"));
    }
}

}  // namespace

namespace {

using namespace demo_shop_testing;

TEST_F(DemoShopCheckoutTest, Checkout_Wallet_TakesTheTotalFromTheCreditOrRefuses) {
    // Customer 7 holds 250,000 of credit; each case orders one more piece on top of what is left.
    const std::int64_t price = priceOf(102);
    std::int64_t credit = get("/zephlon/customers/7").body["customer"].value("credit", std::int64_t{0});
    ASSERT_EQ(credit, 250000);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Json body = cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("TE", "post:2", "wpuw"));
        const Answer placed = post("/zephlon/checkout", body);
        const std::int64_t total = price + 40000;
        const Json after = get("/zephlon/customers/7").body["customer"];
        // The remaining credit decides which outcome is expected. At 790,000 a piece plus 40,000
        // for delivery the total is 830,000, which 250,000 cannot cover, so the order must be
        // refused.
        if (credit >= total) {
            ASSERT_EQ(placed.status, 200) << placed.raw;
            EXPECT_EQ(placed.body["order"]["needs_payment"], false);
            EXPECT_EQ(placed.body["order"]["payment_details"]["paid"], true);
            credit -= total;
        } else {
            EXPECT_EQ(placed.status, 400) << placed.raw;
            EXPECT_EQ(placed.body["success"], false);
        }
        // Runs after either outcome, so a refused order must leave the credit as it was. The
        // default of -1 keeps a missing member from passing as a balance.
        EXPECT_EQ(after.value("credit", std::int64_t{-1}), credit);
    }
}

TEST_F(DemoShopCheckoutTest, OrderPaymentURL_OnlyForAnOrderThatWaitsForItsPayment) {
    const Answer placed = post(
        "/zephlon/checkout", cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("TE", "post:2", "bank_demo")));
    ASSERT_EQ(placed.status, 200) << placed.raw;
    const std::string id = std::to_string(placed.body["order"].value("id", std::int64_t{0}));
    const Answer unpaid = postForm("/zephlon/get_order_payment_url", {{"order_id", id}});
    EXPECT_EQ(unpaid.body["success"], true);
    EXPECT_EQ(unpaid.body["data"].value("pay_url", ""), shop_->baseURL() + "pay/" + id);
    // Opening the page pays the order. It has to happen after the address was asked for above and
    // before the table below, which expects the same order to be refused.
    ASSERT_EQ(get("/pay/" + id, {}).status, 200);
    // A cash order waits too, but not for a bank.
    const Answer cash =
        post("/zephlon/checkout", cartBody(7, {cartLine(102, 1)}, "", checkoutBlock("TE", "post:2", "cod")));
    ASSERT_EQ(cash.status, 200) << cash.raw;
    const std::string cashId = std::to_string(cash.body["order"].value("id", std::int64_t{0}));
    // "12a" must be refused as a whole and not read as order 12.
    const struct {
        const char* name;
        std::string orderId;
    } refused[] = {
        {"paid since", id}, {"cash on delivery", cashId}, {"unknown", "999999"}, {"not a number", "12a"}};
    for (const auto& c : refused) {
        EXPECT_EQ(postForm("/zephlon/get_order_payment_url", {{"order_id", c.orderId}}).body["success"],
                  false)
            << c.name;
    }
}

class DemoShopSeedOrderTest : public DemoShopFixture {};

// The shop starts with the demo customer's orders, so the last-order check has something to find.
TEST_F(DemoShopSeedOrderTest, Orders_SeededOrders_AreServedAndUnknownOnesAreNot) {
    // The last two members matter only for orders that are found; for a 404 the loop moves on
    // after the status.
    const struct {
        const char* path;
        int status;
        const char* orderStatus;
        bool needsPayment;
    } cases[] = {
        {"/zephlon/orders/4057", 200, "pending", true},
        {"/zephlon/orders/4058", 200, "processing", false},
        {"/zephlon/orders/4059", 404, "", false},
        {"/zephlon/orders/0", 404, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Answer answer = get(c.path);
        ASSERT_EQ(answer.status, c.status);
        if (c.status != 200) continue;
        const Json& order = answer.body["order"];
        EXPECT_EQ(order["status"], c.orderStatus);
        EXPECT_EQ(order["needs_payment"], c.needsPayment);
        EXPECT_EQ(order["customer_id"], 7);
        EXPECT_FALSE(order["line_items"].empty());
        const std::string pay = order.value("pay_url", "");
        // The address is there exactly when payment is due, so order 4057 has one and 4058 does
        // not.
        EXPECT_EQ(pay.empty(), !c.needsPayment);
        if (!pay.empty()) {
            EXPECT_EQ(pay, shop_->baseURL() + "pay/" + std::to_string(order["id"].get<int>()));
        }
    }
}

}  // namespace

namespace {

using namespace demo_shop_testing;

// A cart of free downloads is submitted as soon as the payment step loads, before any method is chosen:
// nothing is owed, so the shop places it without a gateway and without delivery.
TEST_F(DemoShopCheckoutTest, Checkout_FreeDownloadsWithoutAMethod_IsPlacedPaidWithItsFiles) {
    // Shipping rate and gateway are both left empty. For product 102 either one missing is a
    // refusal; here the order is free and only holds downloads.
    const Answer placed =
        post("/zephlon/checkout", cartBody(7, {cartLine(405, 1)}, "", checkoutBlock("TE", "", "")));
    ASSERT_EQ(placed.status, 200) << placed.raw;
    const Json& order = placed.body["order"];
    EXPECT_EQ(order["needs_payment"], false);
    // The default "x" makes an absent member fail: the address has to be sent, and sent empty.
    EXPECT_EQ(order.value("pay_url", "x"), "");
    EXPECT_EQ(order.value("total", ""), "0");
    ASSERT_EQ(order["line_items"].size(), 1u);
    EXPECT_EQ(order["line_items"][0]["download_files"].size(), 2u);
}

// Paying an order of wallet-credit products adds their face value (the regular price, whatever was paid
// for it) to the wallet, once however often the bank's return is opened.
TEST_F(DemoShopCheckoutTest, PaidOrderOfCreditProducts_RaisesTheWalletOnce) {
    // Asks the shop again on each call, so the value is the current balance.
    const auto creditOf7 = [this] {
        return get("/zephlon/customers/7").body["customer"]["credit"].get<std::int64_t>();
    };
    // Orders of credit alone name no shipping rate, while goods in the cart require one. Product
    // 903 sells for 950,000 but raises the wallet by its regular 1,000,000; the goods in a mixed
    // order add nothing.
    const struct {
        const char* name;
        Json lines;
        std::string shipping;
        std::int64_t raise;
    } cases[] = {
        {"two of 100,000", {cartLine(901, 2)}, "", 200000},
        {"one of a million on sale", {cartLine(903, 1)}, "", 1000000},
        {"credit beside goods", {cartLine(901, 1), cartLine(102, 1)}, "courier:1", 100000},
        {"goods only", {cartLine(102, 1)}, "courier:1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case because the raises add up: from 250,000 the first case leaves
        // 450,000 and the second 1,450,000.
        const std::int64_t before = creditOf7();
        const Answer placed =
            post("/zephlon/checkout", cartBody(7, c.lines, "", checkoutBlock("TE", c.shipping, "bank_demo")));
        ASSERT_EQ(placed.status, 200) << placed.raw;
        ASSERT_EQ(placed.body["order"]["needs_payment"], true);
        EXPECT_EQ(creditOf7(), before) << "credited before it was paid";
        const std::string bank = "/pay/" + std::to_string(placed.body["order"]["id"].get<std::int64_t>());
        // The second visit must still be answered with 200, but the balance has to stay where the
        // first one left it.
        for (int visit = 0; visit < 2; ++visit) {
            EXPECT_EQ(get(bank, {}).status, 200);
            EXPECT_EQ(creditOf7(), before + c.raise) << "visit " << visit;
        }
    }
}

// Paid from the wallet, the order is settled at once: the price goes out and the face value comes in.
TEST_F(DemoShopCheckoutTest, CreditProductPaidFromTheWallet_IsCreditedAtOnce) {
    const Answer placed =
        post("/zephlon/checkout", cartBody(7, {cartLine(901, 1)}, "", checkoutBlock("TE", "", "wpuw")));
    ASSERT_EQ(placed.status, 200) << placed.raw;
    // Product 901 costs 100,000 and is worth the same, so 250,000 - 100,000 + 100,000 leaves the
    // balance unchanged.
    EXPECT_EQ(get("/zephlon/customers/7").body["customer"]["credit"], 250000);
    // Opening the payment page of an order already settled must not credit it again; a second
    // credit would show as 350,000.
    const std::string bank = "/pay/" + std::to_string(placed.body["order"]["id"].get<std::int64_t>());
    EXPECT_EQ(get(bank, {}).status, 200);
    EXPECT_EQ(get("/zephlon/customers/7").body["customer"]["credit"], 250000) << "settled twice";
}

}  // namespace
