/*
 * Checks the JSON body of a cart request, built mostly by ShoppingCart::makeNewCartModel from the
 * shared cart and the current customer. The table sets up that state, or alters the request
 * directly, and compares the whole body, so an extra or absent member fails as well as a wrong
 * value. The last test attaches a checkout block and looks at its shape only. Since the state is
 * global, the order of reset, setup, build and conversion matters in each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CartTestSupport.h"
#include "cart/NewCartModel.h"
#include "cart/ShoppingCart.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

using carttest::fakeLine;
using carttest::fakeLines;

class NewCartModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The attribute's name becomes part of a key in the request: "Color" with value "Red" is expected
// as "attribute_color": "Red", with the name in lower case.
ServerVariation colourVariation(std::int64_t id, const std::string& colour) {
    ServerVariation variation;
    variation.variation_id = id;
    ServerVariationAttr attribute;
    attribute.name = "Color";
    attribute.value = colour;
    variation.attributes_array = std::vector<ServerVariationAttr>{attribute};
    return variation;
}

TEST_F(NewCartModelTest, ToDictionary_CartAndCustomerTable_ExpectedRequest) {
    struct Case {
        const char* name;
        // Stored as a function so that the state is set up when the loop calls it, after that
        // case's reset. Requests built while the table is being filled would all work on the same
        // global state.
        std::function<NewCartModel()> build;
        const char* expected;
    };
    const Case cases[] = {
        {"guest with an empty cart", [] { return ShoppingCart::makeNewCartModel(); },
         R"({"customer_id": 0, "products": [], "coupon_code": "", "checkout": ""})"},
        {"deleted lines are left out and only the first variation is sent",
         [] {
             currentCustomer().id = 77;
             auto shirt = fakeLine({.id = 40, .quantity = 2});
             shirt->variations =
                 std::vector<ServerVariation>{colourVariation(57, "Red"), colourVariation(58, "Blue")};
             auto& cart = ShoppingCart::shared();
             cart.setCartItems({fakeLine({.id = 31, .quantity = 1, .deleted = true}), shirt,
                                fakeLine({.id = 32, .quantity = 4})});
             cart.setCouponCode("OFF10");
             return ShoppingCart::makeNewCartModel();
         },
         R"({"customer_id": 77,
             "products": [{"add-to-cart": 40, "quantity": 2, "product_id": 40, "variation_id": 57,
                           "attribute_color": "Red"},
                          {"add-to-cart": 32, "quantity": 4, "product_id": 32}],
             "coupon_code": "OFF10", "checkout": ""})"},
        {"an empty variation list sends no variation",
         [] {
             auto line = fakeLine({.id = 33, .quantity = 1});
             // A list that is present but empty differs from an absent one: code that takes the
             // first variation must check for emptiness too, and the line is then sent without
             // variation_id.
             line->variations = std::vector<ServerVariation>();
             ShoppingCart::shared().setCartItems({line});
             return ShoppingCart::makeNewCartModel();
         },
         R"({"customer_id": 0, "products": [{"add-to-cart": 33, "quantity": 1, "product_id": 33}],
             "coupon_code": "", "checkout": ""})"},
        {"absent products are sent as a list",
         [] {
             NewCartModel request;
             // Empties the optional itself, and the body must still hold [] and not null or a gap.
             request.products.reset();
             return request;
         },
         R"({"customer_id": 0, "products": [], "coupon_code": "", "checkout": ""})"},
        {"product to add comes last",
         [] {
             NewCartModel request = ShoppingCart::makeNewCartModel();
             // The added product stays out of "products", which remains empty here, and uses the
             // same member names as a cart line.
             request.product_to_add = NewCartProductModel(*fakeLine({.id = 77, .quantity = 3}));
             return request;
         },
         R"({"customer_id": 0, "products": [], "coupon_code": "",  "checkout": "",
             "product_to_add": {"add-to-cart": 77, "quantity": 3, "product_id": 77}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so without this reset customer 77 and coupon
        // "OFF10" would carry over into the cases after them.
        kit::testing::resetPlatform();
        const kit::JSON request = c.build().toDictionary();
        EXPECT_EQ(request, kit::JSON::parse(c.expected)) << request.compact();
    }
}

TEST_F(NewCartModelTest, ToDictionary_WithCheckout_SendsTheBlockObject) {
    NewCartModel request = ShoppingCart::makeNewCartModel();
    // Without this assignment "checkout" is sent as an empty text, as in the table above; with it,
    // the member is an object of 18 members. The state is "TE" because neither a billing state nor
    // provinces were set after the reset.
    request.checkout = NewCartCheckout::makeFromCurrentCustomer();
    const kit::JSON body = request.toDictionary();
    EXPECT_TRUE(body["checkout"].isObject());
    EXPECT_EQ(body["checkout"].count(), 18u);
    EXPECT_EQ(body["checkout"]["state"].stringValue(), "TE");
    EXPECT_FALSE(body.contains("product_to_add"));
}

}  // namespace
}  // namespace app
