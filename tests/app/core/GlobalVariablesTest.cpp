/*
 * These tests pin the server paths behind the Addresses enum, the way fullURL joins them to the
 * configured server name, and the value semantics of the shared shop settings. One table drives
 * the path checks in both directions, from address to text and back. The URL tests swap the server
 * name through the build settings, and the settings tests write straight into the
 * GlobalVariables::shared() object. Both kinds of change outlive the statement that makes them, so
 * the fixture resets the platform before each test, and the last test proves that this reset
 * undoes both.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BuildSettings.h"
#include "core/GlobalVariables.h"
#include "foundation/Testing.h"

namespace app {
namespace {

using Addresses = GlobalVariables::Addresses;

class GlobalVariablesTest : public ::testing::Test {
  protected:
    // Tests here write to process-wide state. Without this reset, a shop closed by one test would
    // still be closed when the next one expects the build values.
    void SetUp() override { kit::testing::resetPlatform(); }

    // Hands over settings whose one key is ServerName. The override stays in force until the next
    // call or the next resetPlatform().
    static void useServer(const std::string& base) {
        BuildSettings::overrideWith(kit::JSON::object({{"ServerName", base}}));
    }
};

struct PathCase {
    Addresses address;
    const char* path;
};

// Row order is part of the check: a row's position must equal the integer value of its enumerator,
// so a new address needs its row at the matching place. Two paths, for ResetPasswordUrl and
// ApplyCouponURL, begin with a slash, and that slash is part of the raw text.
const PathCase kPathTable[] = {
    {Addresses::GridURL, "zephlon/get_options_v2"},
    {Addresses::ProductsNewURL, "zephlon/get_products"},
    {Addresses::SpecialOfferProductsNewURL, "zephlon/special_offer"},
    {Addresses::ProductsURL, "zephlon/products"},
    {Addresses::ProductsBySkuURL, "zephlon/get_product_id_by_sku"},
    {Addresses::ProductsListURL, "zephlon/get_product_by_ids"},
    {Addresses::CategoriesURL, "zephlon/products/categories"},
    {Addresses::TechnicalSpecsURL, "api/products.ashx?do=technicalspecifications"},
    {Addresses::ListsURL, "api/groups.ashx?do=lists"},
    {Addresses::BannersURL, "zephlon/banners"},
    {Addresses::UpdateCart, "zephlon/cart"},
    {Addresses::Checkout, "zephlon/checkout"},
    {Addresses::OrderURL, "zephlon/orders"},
    {Addresses::AddProductToCart, "zephlon/cart/add_to_cart"},
    {Addresses::OrderPaymentURL, "zephlon/get_order_payment_url"},
    {Addresses::LoginUrl, "zephlon/login"},
    {Addresses::NotificationsURL, "zephlon/display_notifications"},
    {Addresses::LogoutUrl, "zephlon/logout"},
    {Addresses::PagesUrl, "zephlon/pages"},
    {Addresses::ResetPasswordUrl, "/zephlon/reset_password"},
    {Addresses::CustomerURL, "zephlon/customers"},
    {Addresses::RSSPosts, "zephlon/posts"},
    {Addresses::Lotteries, "zephlon/lotteries"},
    {Addresses::ApplyCouponURL, "/zephlon/cart/apply_coupon"},
    {Addresses::SlidesURL, "api/groups.ashx?do=slides"},
    {Addresses::DocumentsURL, "api/document.ashx"},
    {Addresses::CheckoutSendTime, "zephlon/checkout/send_time"},
    {Addresses::CheckoutReceiveTime, "zephlon/checkout/receive_time"},
    {Addresses::AuthenticationURL, "api/authentication.ashx"},
    {Addresses::ShippingMethodsURL, "zephlon/checkout/get_shipping_methods"},
    {Addresses::PaymentMethodsURL, "zephlon/checkout/get_payment_methods"},
    {Addresses::PostCommentURL, "zephlon/post_comment"},
    {Addresses::VariationsURL, "zephlon/get_product_variation"},
    {Addresses::CreditProductsURL, "zephlon/increase_wallet_credit"},
    {Addresses::PayWithCredit, "zephlon/pay_with_credit"},
    {Addresses::GetUserWalletCredit, "zephlon/get_wallet_credit"},
    {Addresses::CategoryWithParrentsURL, "zephlon/products/categories/v2"},
};

TEST_F(GlobalVariablesTest, Addresses_EveryCase_HasItsPathInOrderAndRoundTrips) {
    int index = 0;
    for (const auto& c : kPathTable) {
        // Enumerators have to count up from 0 without gaps: GridURL is 0, ProductsNewURL is 1, and
        // so on. Inserting one in the middle shifts the values after it and fails here.
        EXPECT_EQ(static_cast<int>(c.address), index++) << c.path;
        EXPECT_EQ(rawValue(c.address), c.path);
        EXPECT_EQ(fromRawValue<Addresses>(rawValue(c.address)), c.address) << c.path;
    }
}

// Lookup by text is an exact match. An extra trailing or leading slash, a dropped leading slash or
// a change of letter case gives no address, and nothing is normalised first.
TEST_F(GlobalVariablesTest, AddressesFromRawValue_NearMisses_GiveNone) {
    const char* texts[] = {
        "zephlon/get_options_v2/",
        "zephlon/reset_password",
        "ZEPHLON/GET_OPTIONS_V2",
        "/zephlon/get_options_v2",
        "",
        "zephlon/products/categories/V2",
    };
    for (const auto* text : texts) EXPECT_EQ(fromRawValue<Addresses>(text), std::nullopt) << text;
}

TEST_F(GlobalVariablesTest, FullURL_Table_JoinsServerNameAndPathPlainly) {
    struct Case {
        const char* base;
        Addresses address;
        const char* expected;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/", Addresses::GridURL, "http://127.0.0.1:8080/zephlon/get_options_v2"},
        {"http://127.0.0.1:8080/", Addresses::ResetPasswordUrl,
         "http://127.0.0.1:8080//zephlon/reset_password"},
        {"http://127.0.0.1:8080/", Addresses::ApplyCouponURL,
         "http://127.0.0.1:8080//zephlon/cart/apply_coupon"},
        {"http://127.0.0.1:8080/", Addresses::ListsURL, "http://127.0.0.1:8080/api/groups.ashx?do=lists"},
        {"https://shop.example", Addresses::CustomerURL, "https://shop.examplezephlon/customers"},
    };
    for (const auto& c : cases) {
        // Must come before fullURL, which takes the server name in force at the time of the call:
        // the last row gets its new base without a reset in between.
        useServer(c.base);
        EXPECT_EQ(fullURL(c.address), c.expected);
    }
}

// The expected text is built from the same build settings, so the test holds for whichever server
// they name.
TEST_F(GlobalVariablesTest, FullURL_DefaultBuild_UsesTheShopFileServer) {
    EXPECT_EQ(fullURL(Addresses::GridURL),
              BuildSettings::json()["ServerName"].stringValue() + "zephlon/get_options_v2");
}

TEST_F(GlobalVariablesTest, ShopSetting_ReadCopyThenWrite_CopyKeepsOldValue) {
    // auto drops any reference, so this is a separate value. Code that wants to change the
    // settings has to write through shared(), as the next two lines do.
    auto copy = GlobalVariables::shared().ShopSetting;
    GlobalVariables::shared().ShopSetting.is_shop_open = false;
    GlobalVariables::shared().ShopSetting.currency = "USD";
    EXPECT_TRUE(copy.is_shop_open);
    EXPECT_EQ(copy.currency, "IRR");
    EXPECT_FALSE(GlobalVariables::shared().ShopSetting.is_shop_open);
    EXPECT_EQ(GlobalVariables::shared().ShopSetting.currency, "USD");
}

// Copying the settings copies the list of pages but not the pages, which are held by shared_ptr. A
// title changed through the shared settings therefore shows up in a copy taken earlier, unlike the
// plain fields of the previous test.
TEST_F(GlobalVariablesTest, ShopSetting_CopyOfPages_SharesThePageRecords) {
    GlobalVariables::shared().ShopSetting.ShopPages.push_back(std::make_shared<PagesModel>());
    // Taken after the push_back, because the list itself is copied: a page appended later would
    // not appear in the copy.
    auto copy = GlobalVariables::shared().ShopSetting;
    GlobalVariables::shared().ShopSetting.ShopPages[0]->title = "درباره ما";
    ASSERT_EQ(copy.ShopPages.size(), 1u);
    EXPECT_EQ(copy.ShopPages[0]->title, "درباره ما");
}

TEST_F(GlobalVariablesTest, ResetPlatform_AfterWritesAndOverride_GivesBuildValuesAgain) {
    useServer("http://other.example/");
    GlobalVariables::shared().ShopSetting.is_shop_open = false;
    kit::testing::resetPlatform();
    EXPECT_TRUE(GlobalVariables::shared().ShopSetting.is_shop_open);
    EXPECT_EQ(GlobalVariables::shared().ShopSetting.ServerName,
              BuildSettings::json()["ServerName"].stringValue());
    // Needed beside the check above, which compares two values that would both be the override if
    // the reset had left it in place.
    EXPECT_NE(GlobalVariables::shared().ShopSetting.ServerName, "http://other.example/");
}

}  // namespace
}  // namespace app
