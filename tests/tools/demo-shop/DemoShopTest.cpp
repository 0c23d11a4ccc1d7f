#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoShopFixture.h"
#include "services/ImageHeader.h"

namespace {

using namespace demo_shop_testing;

class DemoShopTest : public DemoShopFixture {};

TEST_F(DemoShopTest, Request_WithoutTheShopsCredentials_IsRefusedWith401AndAnErrorsList) {
    const struct {
        const char* name;
        httplib::Headers headers;
    } cases[] = {
        {"no header", {}},
        {"another token", {{"Authorization", "Basic b3RoZXI6ZGVtby1hcHA="}}},
        {"without the scheme", {{"Authorization", "ZGVtby10b2tlbjpkZW1vLWFwcA=="}}},
        {"the token in another header only", {{"ZephlonToken", kAuthorization}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Answer& answer : {get("/zephlon/get_options_v2", c.headers),
                                     post("/zephlon/cart", cartBody(0, Json::array()), c.headers)}) {
            EXPECT_EQ(answer.status, 401);
            ASSERT_TRUE(answer.body["errors"].is_array()) << answer.raw;
            ASSERT_FALSE(answer.body["errors"].empty());
            EXPECT_FALSE(answer.body["errors"][0].value("message", "").empty());
        }
    }
}

TEST_F(DemoShopTest, Options_Reply_HasEveryKeyTheSplashReadsWithItsKind) {
    const Answer answer = get("/zephlon/get_options_v2?locale=fa");
    ASSERT_EQ(answer.status, 200) << answer.raw;
    ASSERT_EQ(answer.body["success"], true);
    using Kind = Json::value_t;
    const struct {
        const char* pointer;
        Kind kind;
    } keys[] = {
        {"/currency", Kind::string},
        {"/coupon_is_enable", Kind::boolean},
        {"/cart_button_type", Kind::string},
        {"/shop_thumbnail_image_size/width", Kind::string},
        {"/shop_catalog_image_size/width", Kind::string},
        {"/shop_single_image_size/width", Kind::string},
        {"/categories_page_display_type", Kind::string},
        {"/catalog_mode", Kind::boolean},
        {"/homepage_config/banner_status", Kind::string},
        {"/homepage_config/category_status", Kind::string},
        {"/homepage_config/recent_product/status", Kind::string},
        {"/homepage_config/bestseller_product/status", Kind::string},
        {"/homepage_config/bestseller_product/image", Kind::string},
        {"/homepage_config/recent_product/image", Kind::string},
        {"/homepage_config/elements", Kind::array},
        {"/order_send_setting/status", Kind::string},
        {"/order_receive_setting/status", Kind::string},
        {"/introduce_to_friends/status", Kind::string},
        {"/product_display_short_description", Kind::boolean},
        {"/custom_checkout_fields/billing", Kind::array},
        {"/custom_login_fields", Kind::array},
        {"/custom_register_fields", Kind::array},
        {"/pinned_message2/message", Kind::string},
        {"/update_message/message", Kind::string},
        {"/default_language", Kind::string},
        {"/languages_list", Kind::array},
        {"/add_to_cart_button", Kind::string},
        {"/states", Kind::array},
        {"/lottery_title", Kind::string},
        {"/zephlon_toggle_product_to_cart", Kind::boolean},
        {"/zephlon_product_rate_is_visible", Kind::boolean},
        {"/zephlon_search_is_visible", Kind::boolean},
        {"/zephlon_sort_is_visible", Kind::boolean},
        {"/zephlon_categories_is_visible", Kind::boolean},
        {"/review_page_display_type", Kind::string},
        {"/percentage_discount_view_type", Kind::string},
        {"/zephlon_sync_cart_to_site", Kind::boolean},
        {"/zephlon_bestseller_product_is_visible", Kind::boolean},
        {"/zephlon_recent_product_is_visible", Kind::boolean},
        {"/force_login", Kind::boolean},
        {"/logo_image", Kind::string},
        {"/blog_title", Kind::string},
        {"/schedule_time/status", Kind::string},
        {"/schedule_time/message", Kind::string},
        {"/schedule_time/schedule_time", Kind::array},
    };
    const Json& data = answer.body["data"];
    for (const auto& key : keys) {
        const Json::json_pointer pointer(key.pointer);
        ASSERT_TRUE(data.contains(pointer)) << key.pointer;
        EXPECT_EQ(data[pointer].type(), key.kind) << key.pointer;
    }
    EXPECT_FALSE(data.contains("translations")) << "the language overrides are the shop's own";
    EXPECT_EQ(data["languages_list"].size(), 2u);

    const Answer english = get("/zephlon/get_options_v2?locale=en");
    EXPECT_NE(english.body["data"]["add_to_cart_button"], data["add_to_cart_button"]);
    EXPECT_EQ(english.body["data"]["currency"], data["currency"]);
}

// The home layout names lists that the home screen then asks for; each must come back with content.
TEST_F(DemoShopTest, HomeLayout_ListRows_AreAnsweredWithContent) {
    const Json elements = get("/zephlon/get_options_v2").body["data"]["homepage_config"]["elements"];
    int lists = 0;
    for (const Json& element : elements) {
        const std::string type = element.value("type", "");
        std::string path;
        if (type == "product_list") {
            path = "/zephlon/get_products?count=" + std::to_string(element.value("count", 0)) +
                   "&order=" + element.value("order", "") + "&sortby=" + element.value("sortby", "") +
                   "&category_id=" + std::to_string(element.value("category_id", 0));
        } else if (type == "special_offer") {
            path = "/zephlon/special_offer";
        } else if (type == "post_list") {
            path = "/zephlon/posts?count=" + std::to_string(element.value("count", 0));
        } else {
            continue;
        }
        SCOPED_TRACE(path);
        ++lists;
        const Answer answer = get(path);
        ASSERT_EQ(answer.status, 200);
        EXPECT_TRUE(answer.body["data"].is_array() && !answer.body["data"].empty()) << answer.raw;
    }
    EXPECT_GT(lists, 0);
}

TEST_F(DemoShopTest, ImageAddresses_PointAtTheShopItself_AndAreServedWithoutCredentials) {
    const std::string logo = get("/zephlon/get_options_v2").body["data"]["logo_image"];
    const std::string base = shop_->baseURL();
    ASSERT_EQ(logo.rfind(base, 0), 0u) << logo;
    const Answer image = get("/" + logo.substr(base.size()), {});
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.contentType, "image/png");
    EXPECT_EQ(image.raw.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Every picture the product and post replies name is a real small PNG or JPEG, as its address says.
TEST_F(DemoShopTest, ProductAndPostImages_AreRealPNGOrJPEGFiles) {
    std::vector<std::string> addresses;
    const Json products = get("/zephlon/products?count=100").body["products"];
    for (const Json& product : products) {
        for (const Json& image : product["images"]) addresses.push_back(image["src"]);
    }
    const Json posts = get("/zephlon/posts?count=100").body["data"];
    // A post without a picture sends false instead of an address.
    for (const Json& post : posts)
        if (post["thumbnail"].is_string()) addresses.push_back(post["thumbnail"]);
    const std::string base = shop_->baseURL();
    int jpegs = 0;
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        ASSERT_EQ(address.rfind(base, 0), 0u);
        const bool jpeg = address.ends_with(".jpg");
        jpegs += jpeg;
        const Answer image = get("/" + address.substr(base.size()), {});
        EXPECT_EQ(image.status, 200);
        EXPECT_EQ(image.contentType, jpeg ? "image/jpeg" : "image/png");
        const auto header = kit::ImageHeader::read(image.raw);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->format, jpeg ? kit::ImageFormat::jpeg : kit::ImageFormat::png);
        EXPECT_EQ(header->width, 64);
        EXPECT_EQ(header->height, 64);
    }
    EXPECT_GT(jpegs, 1);
    EXPECT_GT(addresses.size(), 15u);
}

TEST_F(DemoShopTest, BadRequest_UnknownPathOrRecordOrBody_GivesAJsonError) {
    const struct {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        int status;
    } cases[] = {
        {"unknown path", "GET", "/zephlon/nothing", "", 404},
        {"known path, other method", "DELETE", "/zephlon/cart", "", 404},
        {"unknown product", "GET", "/zephlon/products/999", "", 404},
        {"product id beyond 64 bits", "GET", "/zephlon/products/99999999999999999999", "", 404},
        {"unknown order", "GET", "/zephlon/orders/1", "", 404},
        {"unknown customer", "GET", "/zephlon/customers/424242", "", 404},
        {"body that is not JSON", "POST", "/zephlon/cart", "{\"products\": [", 400},
        {"body of another kind", "POST", "/zephlon/cart", "[1, 2]", 400},
        {"register without a customer", "POST", "/zephlon/customers", "{}", 400},
    };
    const httplib::Headers headers = {{"Authorization", kAuthorization}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Answer answer = c.method == "GET" ? answerOf(client_->Get(c.path, headers))
                              : c.method == "DELETE"
                                  ? answerOf(client_->Delete(c.path, headers))
                                  : answerOf(client_->Post(c.path, headers, c.body, "application/json"));
        EXPECT_EQ(answer.status, c.status) << answer.raw;
        ASSERT_TRUE(answer.body.is_object()) << answer.raw;
        const bool errorsList = answer.body.contains("errors") && !answer.body["errors"].empty();
        const bool dataError = answer.body.contains("data") && answer.body["data"].contains("error");
        EXPECT_TRUE(errorsList || dataError) << answer.raw;
    }
}

TEST(DemoShopLifecycleTest, Stop_BeforeTheLoopRuns_StillEndsRun) {
    kit::testing::resetPlatform();
    std::string error;
    auto catalogue = ShopCatalogue::load(ShopCatalogue::defaultDataDir(), error);
    ASSERT_TRUE(catalogue) << error;
    DemoShop shop(std::move(*catalogue), ShopCredentials(kToken, kAppId));
    ASSERT_GT(shop.bind(0), 0);
    shop.stop();
    EXPECT_TRUE(shop.run());  // returns at once instead of serving forever
}

// Two shops on one port would share its requests; the second must be refused.
TEST(DemoShopLifecycleTest, Bind_APortAnotherShopHolds_IsRefused) {
    kit::testing::resetPlatform();
    std::string error;
    auto first = ShopCatalogue::load(ShopCatalogue::defaultDataDir(), error);
    auto second = ShopCatalogue::load(ShopCatalogue::defaultDataDir(), error);
    ASSERT_TRUE(first && second) << error;
    DemoShop holder(std::move(*first), ShopCredentials(kToken, kAppId));
    const int port = holder.bind(0);
    ASSERT_GT(port, 0);
    DemoShop late(std::move(*second), ShopCredentials(kToken, kAppId));
    EXPECT_EQ(late.bind(port), -1);
    holder.stop();
    EXPECT_TRUE(holder.run());
}

}  // namespace
