#include <gtest/gtest.h>

#include <set>
#include <string>

#include "DemoShopFixture.h"

// The demo shop's page-builder post: one of every element kind and button link, each list answered, each
// picture served and each product or post it names present.
namespace {

using namespace demo_shop_testing;

class DemoShopPostBuilderTest : public DemoShopFixture {
  protected:
    Json elements() {
        const Answer answer = get("/zephlon/posts/604");
        EXPECT_EQ(answer.status, 200) << answer.raw;
        EXPECT_EQ(answer.body["post"]["has_post_builder"], true);
        return answer.body["post"]["post_builder"]["elements"];
    }
};

TEST_F(DemoShopPostBuilderTest, GiftGuide_HoldsEveryElementKindAndButtonLink) {
    std::set<std::string> kinds, links;
    for (const Json& element : elements()) {
        std::string kind = element.value("type", "");
        if (kind == "product_list") kind += ":" + element.value("product_list_type", "");
        if (kind == "post_list") kind += ":" + element.value("post_list_type", "");
        kinds.insert(kind);
        if (kind == "button") links.insert(element.value("link_type", ""));
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"slider", "text", "button", "lottery_leader_board",
                                     "product_list:bestseller", "product_list:special_category",
                                     "product_list:recent", "post_list:recent", "grid", "video", "banner"}));
    EXPECT_EQ(links, (std::set<std::string>{"instagram", "telegram", "single_category", "product", "post",
                                            "posts", "search", "categories_page"}));
}

TEST_F(DemoShopPostBuilderTest, GiftGuide_ListsPicturesAndLinkedRecords_AreAllThere) {
    const std::string base = shop_->baseURL();
    for (const Json& element : elements()) {
        const std::string kind = element.value("type", "");
        SCOPED_TRACE(kind);
        if (kind == "product_list" || kind == "post_list") {
            std::string path = kind == "post_list" ? "/zephlon/posts?count=" : "/zephlon/get_products?count=";
            path += std::to_string(element.value("count", 0)) + "&order=" + element.value("order", "") +
                    "&sortby=" + element.value("sortby", "");
            if (element.contains("category_id"))
                path += "&category_id=" + std::to_string(element.value("category_id", 0));
            const Answer answer = get(path);
            ASSERT_EQ(answer.status, 200) << path;
            EXPECT_TRUE(answer.body["data"].is_array() && !answer.body["data"].empty()) << path;
        }
        Json banners = element.contains("items") ? element["items"] : Json::array({element});
        if (kind == "video") banners = Json::array({{{"image", element.value("thumbnail", "")}}});
        for (const Json& banner : banners) {
            const std::string image = banner.value("image", "");
            if (image.empty()) continue;
            ASSERT_EQ(image.rfind(base, 0), 0u) << image;
            EXPECT_EQ(get("/" + image.substr(base.size()), {}).status, 200) << image;
        }
        for (const Json& linked : banners) {
            if (linked.contains("product")) {
                EXPECT_EQ(get("/zephlon/products/" + std::to_string(linked["product"].value("id", 0))).status,
                          200);
            }
            if (linked.contains("post")) {
                EXPECT_EQ(get("/zephlon/posts/" + std::to_string(linked["post"].value("id", 0))).status, 200);
            }
        }
    }
}

}  // namespace
