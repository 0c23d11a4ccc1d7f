/*
 * Tests the demo shop's cart and checkout routes: syncing a cart, adding a product, applying a
 * coupon, and listing delivery, payment and time choices. Requests carry the cart's lines, and the
 * shop answers with its own view of them, priced and corrected. Expected line totals are worked
 * out with the fixture's priceOf instead of being written as amounts. Most tests run a table of
 * cases through one route, and the reply tells whether a line, code or slot was taken, cut or
 * refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "DemoShopFixture.h"

namespace {

using namespace demo_shop_testing;
using demo_shop::PricedCart;

class DemoShopCartTest : public DemoShopFixture {};

TEST_F(DemoShopCartTest, CartSync_RoundTrip_PricesLinesFromTheCatalogueAndKeepsTheCart) {
    // Two units of a simple product and one of a variable product, whose third argument names the
    // variation.
    const Json products = {cartLine(102, 2), cartLine(101, 1, 1013)};
    const Answer synced = post("/zephlon/cart?locale=fa", cartBody(7, products));
    ASSERT_EQ(synced.status, 200) << synced.raw;
    const Json& data = synced.body["data"];
    ASSERT_EQ(data["line_items"].size(), 2u) << synced.raw;

    const Json& simple = data["line_items"][0];
    EXPECT_EQ(simple["product"]["id"], 102);
    EXPECT_EQ(simple["quantity"], 2);
    EXPECT_EQ(simple["line_subtotal"], 2 * priceOf(102));
    EXPECT_FALSE(simple.contains("variation")) << "a line without a variation must not look like one";

    const Json& variable = data["line_items"][1];
    EXPECT_EQ(variable["variation_id"], 1013);
    EXPECT_EQ(variable["line_subtotal"], priceOf(101, 1013));
    ASSERT_TRUE(variable["variation"].is_object());
    EXPECT_EQ(variable["variation"].size(), 2u);
    // The variation's keys must start with "attribute_". Searching backwards from position 0 can
    // match only at the very start, so 0 means the prefix is there.
    for (const auto& [key, value] : variable["variation"].items()) {
        EXPECT_EQ(key.rfind("attribute_", 0), 0u) << key;
        EXPECT_TRUE(value.is_string());
    }
    EXPECT_EQ(data["subtotal"], 2 * priceOf(102) + priceOf(101, 1013));
    EXPECT_EQ(data["error"], "");
    EXPECT_EQ(data["coupon_code"], "");

    // The synced cart is stored under its customer: 7 gets both lines back, and 8, who synced
    // nothing, gets an empty list.
    EXPECT_EQ(get("/zephlon/cart?customer_id=7").body["data"]["line_items"].size(), 2u);
    EXPECT_TRUE(get("/zephlon/cart?customer_id=8").body["data"]["line_items"].empty());

    // A product fresh from a list carries the count 0; the shop adds one unit to the matching line.
    Json add = cartBody(7, products);
    // Quantity 0 means removal in a cart sync but one more unit here: the line goes from 2 to 3,
    // and the line count stays at 2 because the product joins its existing line.
    add["product_to_add"] = cartLine(102, 0);
    const Answer added = post("/zephlon/cart/add_to_cart", add);
    ASSERT_EQ(added.status, 200) << added.raw;
    EXPECT_EQ(added.body["data"]["line_items"][0]["quantity"], 3);
    EXPECT_EQ(added.body["data"]["line_items"].size(), 2u);
}

TEST_F(DemoShopCartTest, CartSync_LineTheShopCannotSellAsAsked_IsDroppedOrCutWithAMessage) {
    // lines is how many lines survive and message whether an error text is due. Asking for 5 of
    // product 103 leaves 3. The huge quantity is 2 to the power 62, which merely doubled no longer
    // fits a signed 64-bit total, so it must be cut to kMaxQuantity before pricing. Numbers sent
    // as text are read as numbers.
    const struct {
        const char* name;
        Json line;
        std::size_t lines;
        std::int64_t quantity;  // of the line kept, when one is
        bool message;
    } cases[] = {
        {"unknown product", cartLine(999, 1), 0, 0, true},
        {"variable product without its variation", cartLine(101, 1), 0, 0, true},
        {"unknown variation", cartLine(101, 1, 555), 0, 0, true},
        {"product out of stock", cartLine(303, 1), 0, 0, true},
        {"variation out of stock", cartLine(101, 1, 1014), 0, 0, true},
        {"quantity zero removes the line", cartLine(102, 0), 0, 0, false},
        {"negative quantity removes the line", cartLine(102, -4), 0, 0, false},
        {"quantity over the counted stock", cartLine(103, 5), 1, 3, true},
        {"quantity that would overflow the totals", cartLine(102, 4611686018427387904), 1,
         PricedCart::kMaxQuantity, true},
        {"quantity as text", {{"product_id", "102"}, {"quantity", "2"}}, 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = post("/zephlon/cart", cartBody(0, Json::array({c.line})));
        ASSERT_EQ(answer.status, 200) << answer.raw;
        const Json& data = answer.body["data"];
        ASSERT_EQ(data["line_items"].size(), c.lines) << answer.raw;
        if (c.lines == 1) {
            EXPECT_EQ(data["line_items"][0]["quantity"], c.quantity);
        }
        // A line dropped or cut by the shop has to be explained, but one the customer removed with
        // a quantity of zero or less must not raise an error.
        EXPECT_EQ(!data.value("error", "").empty(), c.message) << answer.raw;
    }
}

TEST_F(DemoShopCartTest, AddToCart_ProductTheShopCannotSell_IsRefusedAsAFailure) {
    Json add = cartBody(0, Json::array({cartLine(102, 1)}));
    // Product 303 is out of stock. A plain sync drops such a line and still answers 200, whereas
    // asking to add it fails the request with 400.
    add["product_to_add"] = cartLine(303, 1);
    const Answer answer = post("/zephlon/cart/add_to_cart", add);
    EXPECT_EQ(answer.status, 400);
    EXPECT_FALSE(answer.body["data"].value("error", "").empty()) << answer.raw;
}

// The app joins "/zephlon/cart/apply_coupon" onto a base address that ends in "/".
TEST_F(DemoShopCartTest, ApplyCoupon_ThroughTheAppsDoubleSlashPath_AppliesOrRefusesTheCode) {
    const std::int64_t subtotal = 2 * priceOf(102);
    // OFF10 takes a tenth of the subtotal, in either case of letters, and NOROOZ takes a flat
    // 100000. An unknown code and an empty cart are refused.
    const struct {
        const char* code;
        Json products;
        bool applied;
        std::int64_t discount;
    } cases[] = {
        {"OFF10", {cartLine(102, 2)}, true, subtotal / 10},
        {"off10", {cartLine(102, 2)}, true, subtotal / 10},
        {"NOROOZ", {cartLine(102, 2)}, true, 100000},
        {"NOROOZ", {cartLine(203, 1)}, false, 0},  // below the coupon's minimum
        {"NOPE", {cartLine(102, 2)}, false, 0},
        {"OFF10", Json::array(), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " over " + c.products.dump());
        const Answer answer = post("//zephlon/cart/apply_coupon", cartBody(0, c.products, c.code));
        ASSERT_EQ(answer.status, 200) << answer.raw;
        // A refused code still comes with status 200, so success and the error text carry the
        // verdict. The discount of an accepted one travels as decimal text, unlike the cart's
        // numeric subtotal.
        EXPECT_EQ(answer.body["success"], c.applied) << answer.raw;
        const Json& data = answer.body["data"];
        if (c.applied) {
            EXPECT_EQ(data["amount"], std::to_string(c.discount));
            EXPECT_EQ(data["discount_cart"], std::to_string(c.discount));
            EXPECT_EQ(data["coupon_code"], data["code"]);
        } else {
            EXPECT_FALSE(data.value("error", "").empty());
        }
    }
}

TEST_F(DemoShopCartTest, ShippingMethods_FollowTheProvinceAndTheCart) {
    // courier says whether the courier rate is offered and anyRate whether there is any rate at
    // all. The download has neither, even in the province that has the courier.
    const struct {
        const char* name;
        Json products;
        const char* state;
        bool courier;
        bool anyRate;
    } cases[] = {
        {"Tehran has the courier", {cartLine(102, 1)}, "TE", true, true},
        {"another province has the post only", {cartLine(102, 1)}, "FA", false, true},
        {"a download needs no delivery", {cartLine(204, 1)}, "TE", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = post("/zephlon/checkout/get_shipping_methods",
                                   cartBody(0, c.products, "", checkoutBlock(c.state, "", "")));
        ASSERT_EQ(answer.body["success"], true) << answer.raw;
        const Json& rates = answer.body["data"]["rates"];
        bool courier = false;
        for (const Json& rate : rates) {
            courier = courier || rate["id"] == "courier:1";
            // The app adds fee and cost as whole numbers; any other text would count as nothing.
            for (const char* amount : {"fee", "cost"}) {
                // A missing amount becomes empty text. That needs its own test, because a search
                // for a non-digit finds nothing in an empty string and would let it pass.
                const std::string text = rate.value(amount, "");
                EXPECT_TRUE(!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
                    << rate.dump();
            }
        }
        EXPECT_EQ(courier, c.courier);
        EXPECT_EQ(!rates.empty(), c.anyRate);
    }
    const Answer payment = post("/zephlon/checkout/get_payment_methods", cartBody(0, {cartLine(102, 1)}));
    ASSERT_EQ(payment.body["success"], true);
    EXPECT_FALSE(payment.body["data"]["available_gateways"].empty());
}

TEST_F(DemoShopCartTest, SendTimes_ByTheChosenReceiveSlot_OfferTheOtherDaysOrRefuseHalfASlot) {
    // days lists the offered days in the order expected, since the vectors are compared element by
    // element.
    struct Case {
        const char* query;
        int status;
        std::vector<std::int64_t> days;
    };
    // Without a chosen slot, days 6, 0 and 1 are offered. Choosing day 6 leaves 0 and 1, and
    // choosing day 0 leaves 6 and 1. A day without hours, or hours without a day, is refused with
    // 400.
    for (const auto& c : {Case{"", 200, {6, 0, 1}}, Case{"?day_of_week=6&from=09:00&to=12:00", 200, {0, 1}},
                          Case{"?day_of_week=0&from=09:00&to=12:00", 200, {6, 1}},
                          Case{"?day_of_week=6", 400, {}}, Case{"?from=09:00&to=12:00", 400, {}}}) {
        const auto answer = get(std::string("/zephlon/checkout/send_time") + c.query);
        EXPECT_EQ(answer.status, c.status) << c.query;
        std::vector<std::int64_t> days;
        // A refused request has no options to read, so the lookup falls back to an empty array and
        // days stays empty, as those cases expect.
        const Json options = answer.body.value("/data/options"_json_pointer, Json::array());
        for (const auto& option : options) days.push_back(option["day_of_week"].get<std::int64_t>());
        EXPECT_EQ(days, c.days) << c.query;
    }
}

TEST_F(DemoShopCartTest, ReceiveTimes_GiveDaysWithSlotsUnderTheShopsKeys) {
    const auto answer = get("/zephlon/checkout/receive_time");
    ASSERT_EQ(answer.status, 200);
    // Looks at the first day and its first slot only, as a sample of the shape: the day is a
    // number, while the slot's start and end are text.
    const auto& first = answer.body["data"]["options"][0];
    EXPECT_TRUE(first["day_of_week"].is_number());
    EXPECT_TRUE(first["times"][0]["form"].is_string()) << "the slot start travels under \"form\"";
    EXPECT_TRUE(first["times"][0]["to"].is_string());
}

}  // namespace
