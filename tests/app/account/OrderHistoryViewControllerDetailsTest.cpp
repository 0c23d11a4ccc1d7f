// The order footer's address line: the shop's checkout field list, or the built-in one stored in its place.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/OrderHistoryViewController.h"
#include "core/CustomFieldModel.h"
#include "core/GlobalVariables.h"
#include "foundation/Testing.h"
#include "net/JSON.h"

namespace app {
namespace {

// Calls the address method directly on a controller that is never shown, so no shop is needed. The
// field list lives in global settings, so each test sets or clears it before its first call.
class OrderAddressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        screen = kit::make<OrderHistoryViewController>();
        // Each member gets its own value, so text taken from the wrong member would show. Company,
        // second line and country are filled too, which makes their absence from a line a matter
        // of the list and not of missing data.
        billing.first_name = "سارا";
        billing.last_name = "رضایی";
        billing.company = "نشر چشمه";
        billing.address_1 = "خیابان ولیعصر، پلاک ۱۲";
        billing.address_2 = "واحد ۳";
        billing.city = "تهران";
        billing.state = "TE";
        billing.postcode = "1234567890";
        billing.country = "IR";
        billing.email = "sara.rezaei@example.com";
        billing.phone = "09120000000";
    }
    void TearDown() override { kit::testing::resetPlatform(); }

    // Returns a reference, so tests can replace, clear or edit the global list in place. No list
    // and an empty list differ: the first brings in the built-in fields, the second leaves the
    // bare prefix.
    static std::optional<std::vector<CustomFieldModel>>& stored() {
        return GlobalVariables::shared().ShopSetting.custom_checkout_fields;
    }
    static std::vector<CustomFieldModel> fields(const char* json) {
        return CustomFieldModel::arrayFrom(kit::JSON::parse(json));
    }

    std::shared_ptr<OrderHistoryViewController> screen;
    BillingAddressModel billing;
};

TEST_F(OrderAddressTest, ShopList_ByEntries_FollowsItsOrderAndCaptions) {
    // The line is a prefix ending in two spaces, then for each shown entry a space, the caption, "
    // : ", the value and a space. Neighbours are therefore two spaces apart, and the first caption
    // comes three spaces after the colon.
    const struct {
        const char* name;
        const char* list;
        std::string text;
    } cases[] = {
        {"empty list", "[]", "آدرس :  "},
        {"company and second line where the list has them",
         R"([{"name":"billing_company","label":"شرکت","visible":true},
             {"name":"billing_address_2","label":"ادامه آدرس","visible":true},
             {"name":"billing_city","label":"شهر","visible":true}])",
         "آدرس :   شرکت : نشر چشمه  ادامه آدرس : واحد ۳  شهر : تهران "},
        {"hidden, country and own fields are left out",
         R"([{"name":"billing_phone","label":"تلفن","visible":false},
             {"name":"billing_country","label":"کشور","visible":true},
             {"name":"billing_national_code","label":"کد ملی","visible":true},
             {"name":"billing_postcode","label":"کد پستی","visible":true}])",
         "آدرس :   کد پستی : 1234567890 "},
        {"the same field twice shows twice",
         R"([{"name":"billing_city","label":"شهر","visible":true},
             {"name":"billing_city","label":"شهر","visible":true}])",
         "آدرس :   شهر : تهران  شهر : تهران "},
        {"names match whole and exact",
         R"([{"name":"Billing_city","label":"شهر","visible":true},
             {"name":"billing_city ","label":"شهر","visible":true}])",
         "آدرس :  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stored() = fields(c.list);
        EXPECT_EQ(screen->address(billing), c.text);
    }
}

TEST_F(OrderAddressTest, EmptyMember_ShowsADashInItsPlace) {
    stored() = fields(R"([{"name":"billing_first_name","label":"نام","visible":true},
                          {"name":"billing_last_name","label":"نام خانوادگی","visible":true}])");
    // The dash brings its own space on both sides, so two spaces stand before it and two after it.
    billing.last_name.clear();
    EXPECT_EQ(screen->address(billing), "آدرس :   نام : سارا  نام خانوادگی :  -  ");
}

TEST_F(OrderAddressTest, NoShopList_UsesTheBuiltInListAndStoresIt) {
    stored().reset();
    const std::string expected =
        "آدرس :   نام : سارا  نام خانوادگی : رضایی  آدرس ایمیل : sara.rezaei@example.com  تلفن : 09120000000 "
        " آدرس : خیابان ولیعصر، پلاک ۱۲  شهر : تهران   : TE  کد پستی : 1234567890 ";
    // The built-in state field has an empty caption, so its part is just spaces, the colon and TE.
    // Company, second address line and country are not in this list.
    EXPECT_EQ(screen->address(billing), expected);
    ASSERT_TRUE(stored().has_value());
    std::vector<std::string> names;
    for (const auto& field : *stored()) names.push_back(field.name);
    EXPECT_EQ(names, (std::vector<std::string>{"billing_first_name", "billing_last_name", "billing_email",
                                               "billing_phone", "billing_address_1", "billing_city",
                                               "billing_state", "billing_postcode"}));
    // The positions follow the names checked above: 4 is the address, 5 the city and 6 the state.
    EXPECT_EQ(stored()->at(4).placeholder, "آدرس کامل");
    EXPECT_FALSE(stored()->at(5).require);
    EXPECT_EQ(stored()->at(6).label, "");

    // Changes the stored list, not the built-in one. Searching backwards from position 0 can match
    // only at the start, so a result of 0 means the line begins with the new caption.
    stored()->at(0).label = "نام کوچک";
    EXPECT_EQ(screen->address(billing).rfind("آدرس :   نام کوچک : سارا ", 0), 0u)
        << "a later call reads the stored list";
}

}  // namespace
}  // namespace app
