/*
 * Checks the checkout block sent with a cart request, from the shared state it is gathered from to
 * the JSON it becomes. Each test fills the current customer, the shared cart and the shop
 * settings, calls makeFromCurrentCustomer, and then inspects either the block's fields or the
 * result of toDictionary. The inputs are global, so SetUp resets the platform before it fills in
 * the customer, and the tables overwrite each input they vary in every case. The two steps do not
 * read everything at the same moment: the shopper's note is taken at conversion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cart/NewCartCheckout.h"
#include "cart/ShoppingCart.h"
#include "core/BuildSettings.h"
#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "models/CustomerModel.h"

namespace app {
namespace {

class NewCartCheckoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        auto& customer = currentCustomer();
        customer.email = "account@example.com";
        // Several values are chosen to differ from what the block must carry. The account's email
        // is expected and not the billing one, the country comes out as "IR" although billing says
        // "DE", and the second address line comes out empty although it is filled here.
        customer.time_to_send_order = "ارسال: فردا";
        customer.time_to_receive_order = "دریافت: ۱۰ تا ۱۲";
        auto& billing = *customer.billing_address;
        billing.first_name = "سارا";
        billing.last_name = "رضایی";
        billing.company = "کتاب‌فروشی";
        billing.address_1 = "ولیعصر";
        billing.address_2 = "طبقه ۲";
        billing.city = "تهران";
        billing.state = "THR";
        billing.postcode = "1234567890";
        billing.country = "DE";
        billing.email = "billing@example.com";
        billing.phone = "09120000000";
    }
};

StateModel province(const std::string& id) {
    StateModel state;
    state.id = id;
    return state;
}

TEST_F(NewCartCheckoutTest, ToDictionary_FullCustomer_EighteenMembersInOrder) {
    OrderDetailsModel::ShippingLines shipping;
    // For shipping and payment alike, id and method_id hold different texts, so the expected JSON
    // shows that id is the one sent: "flat_rate:1" and "zarinpal".
    shipping.id = "flat_rate:1";
    shipping.method_id = "flat_rate";
    ShoppingCart::shared().setShipping(shipping);
    ShoppingCart::shared().Payment.id = "zarinpal";
    ShoppingCart::shared().Payment.method_id = "other";
    ShoppingCart::shared().commentForShopper = "زنگ نزنید";

    const kit::JSON block = NewCartCheckout::makeFromCurrentCustomer().toDictionary();

    EXPECT_EQ(block, kit::JSON::parse(R"({
        "terms-field": 1, "terms": "on", "order_comments": "زنگ نزنید", "payment_method": "zarinpal",
        "shipping_method": ["flat_rate:1"], "company": "کتاب‌فروشی", "address_1": "ولیعصر", "address_2": "",
        "city": "تهران", "state": "THR", "postcode": "1234567890", "phone": "09120000000",
        "email": "account@example.com", "country": "IR", "first_name": "سارا",
        "time_to_send_order": "ارسال: فردا", "time_to_receive_order": "دریافت: ۱۰ تا ۱۲",
        "last_name": "رضایی"})"))
        << block.pretty();
}

TEST_F(NewCartCheckoutTest, MakeFromCurrentCustomer_StateAndMethodTable_FallbacksAndIds) {
    struct Case {
        const char* name;
        std::string billingState;
        std::vector<std::string> provinces;
        std::string shippingId;
        std::string paymentId;
        std::string state;
        std::vector<std::string> shippingMethod;
        std::string paymentMethod;
    };
    // The state falls back in two steps: the billing state, then the first province's id, then
    // "TE". Only an empty text triggers the fallback, so a single space is kept as it is. An empty
    // shipping id gives an empty list, not a list holding an empty text.
    const Case cases[] = {
        {"billing state wins", "THR", {"ALB"}, "post:3", "cod", "THR", {"post:3"}, "cod"},
        {"empty state takes the first province", "", {"ALB", "THR"}, "", "", "ALB", {}, ""},
        {"empty state without provinces", "", {}, "", "", "TE", {}, ""},
        {"a blank state is kept", " ", {"ALB"}, "", "", " ", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        currentCustomer().billing_address->state = c.billingState;
        // There is no reset between cases, so the provinces of the previous case must be cleared
        // or they would supply the fallback in the next one.
        auto& states = GlobalVariables::shared().ShopSetting.States;
        states.clear();
        for (const auto& id : c.provinces) states.push_back(province(id));
        OrderDetailsModel::ShippingLines shipping;
        shipping.id = c.shippingId;
        shipping.method_id = "flat_rate";
        ShoppingCart::shared().setShipping(shipping);
        ShoppingCart::shared().Payment.id = c.paymentId;
        // Stays the same in all cases, so a block that used method_id in place of an empty id
        // would show "zarinpal" where "" is expected.
        ShoppingCart::shared().Payment.method_id = "zarinpal";

        const NewCartCheckout block = NewCartCheckout::makeFromCurrentCustomer();

        EXPECT_EQ(block.state, c.state);
        EXPECT_EQ(block.shipping_method, c.shippingMethod);
        EXPECT_EQ(block.payment_method, c.paymentMethod);
    }
}

TEST_F(NewCartCheckoutTest, ToDictionary_LocationTable_CommentCarriesTheMapLink) {
    struct Case {
        const char* name;
        std::string note;
        double lat;
        double lng;
        std::string comments;
    };
    const std::string link = " \nلوکیشن کاربر :  \n http://maps.google.com/?q=";
    // A latitude of 0 leaves the link out even with longitude 51.4, while a negative longitude is
    // kept. Coordinates are written with up to 15 significant digits, so 35.70123456789012 becomes
    // 35.7012345678901, and whole degrees keep one decimal, so 36 becomes "36.0". The link is
    // appended directly to the note, so with an empty note the comment starts with the link's own
    // leading space and line break.
    const Case cases[] = {
        {"no point", "زنگ نزنید", 0, 51.4, "زنگ نزنید"},
        {"point with long digits", "زنگ نزنید", 35.70123456789012, 51.4,
         "زنگ نزنید" + link + "35.7012345678901,51.4"},
        {"whole degrees", "یادداشت", 36, 51, "یادداشت" + link + "36.0,51.0"},
        {"empty note", "", 35.5, -0.5, link + "35.5,-0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShoppingCart::shared().commentForShopper = c.note;
        currentCustomer().location.lat = c.lat;
        currentCustomer().location.lng = c.lng;
        EXPECT_EQ(NewCartCheckout::makeFromCurrentCustomer().toDictionary()["order_comments"].stringValue(),
                  c.comments);
    }
}

TEST_F(NewCartCheckoutTest, ToDictionary_MapLinkBaseSetting_IsTheLinksAddress) {
    // The setting replaces only the address in front of the coordinates; the label text before it
    // stays. Nothing is put between the two, so the base has to end where the latitude can follow,
    // here in "q=".
    BuildSettings::overrideWith(kit::JSON::object({{"MapLinkBase", "https://map.example/search?q="}}));
    ShoppingCart::shared().commentForShopper = "";
    currentCustomer().location.lat = 35.5;
    currentCustomer().location.lng = 51.25;
    EXPECT_EQ(NewCartCheckout::makeFromCurrentCustomer().toDictionary()["order_comments"].stringValue(),
              " \nلوکیشن کاربر :  \n https://map.example/search?q=35.5,51.25");
}

// The block is const and built while the first note was set, yet the second is sent. Code that
// converts a block later has to keep the cart's note unchanged until then.
TEST_F(NewCartCheckoutTest, ToDictionary_NoteChangedAfterBuilding_SendsTheNoteOfConversion) {
    ShoppingCart::shared().commentForShopper = "اول";
    const NewCartCheckout block = NewCartCheckout::makeFromCurrentCustomer();
    ShoppingCart::shared().commentForShopper = "دوم";
    EXPECT_EQ(block.toDictionary()["order_comments"].stringValue(), "دوم");
}

}  // namespace
}  // namespace app
