#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DemoShopFixture.h"
#include "models/ProductVariationsModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

namespace {

using namespace demo_shop_testing;
using Products = std::vector<std::shared_ptr<app::ProductsModel>>;

class DemoShopCatalogueTest : public DemoShopFixture {
  protected:
    Products productsAt(const std::string& path) {
        const Answer answer = get(path);
        EXPECT_EQ(answer.status, 200) << path;
        return app::ProductsModel::parse(kit::JSON::parse(answer.raw)["products"]).value_or(Products{});
    }

    std::shared_ptr<app::ProductsModel> product(const Products& list, std::int64_t id) {
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->id == id; });
        return found == list.end() ? nullptr : *found;
    }
};

// The sample catalogue holds a product for every state a product tile shows, read as the app reads it.
TEST_F(DemoShopCatalogueTest, SampleProducts_CoverEveryTileState) {
    const Products all = productsAt("/zephlon/products?count=100");
    struct Case {
        const char* state;
        std::int64_t id;
        bool (*holds)(const app::ProductsModel& product);
    };
    const Case cases[] = {
        {"on sale", 102,
         [](const app::ProductsModel& p) {
             return p.on_sale && p.sale_price == 790000 && p.regular_price == "890000" && p.price == 790000;
         }},
        {"variable with a price range", 101,
         [](const app::ProductsModel& p) {
             std::set<std::string> prices;
             for (const auto& variation : p.variationsOld.value_or(decltype(p.variationsOld)::value_type{}))
                 prices.insert(variation->price);
             return p.type == "variable" && prices.size() >= 2;
         }},
        {"out of stock, stock managed", 403,
         [](const app::ProductsModel& p) {
             return !p.in_stock && p.managing_stock && p.stock_quantity == 0;
         }},
        {"out of stock, stock not managed", 303,
         [](const app::ProductsModel& p) { return !p.in_stock && !p.managing_stock; }},
        {"in stock, stock managed", 103,
         [](const app::ProductsModel& p) { return p.in_stock && p.managing_stock && p.stock_quantity == 3; }},
        {"virtual", 204,
         [](const app::ProductsModel& p) {
             return p.virtual_ && !p.shipping_required && p.type == "simple";
         }},
        {"plain simple", 301,
         [](const app::ProductsModel& p) { return p.type == "simple" && !p.on_sale && p.price == 3200000; }},
    };
    for (const auto& c : cases) {
        auto found = product(all, c.id);
        ASSERT_TRUE(found) << c.state;
        EXPECT_TRUE(c.holds(*found)) << c.state;
    }
}

TEST_F(DemoShopCatalogueTest, WalletCreditList_HoldsOnlyTheCreditCategorysVirtualProducts) {
    const Products credit = productsAt("/zephlon/increase_wallet_credit");
    ASSERT_EQ(credit.size(), 3u);
    std::vector<std::int64_t> prices;
    for (const auto& p : credit) {
        EXPECT_TRUE(p->virtual_) << p->title;
        EXPECT_EQ(p->type, "simple");
        prices.push_back(p->price);
    }
    EXPECT_EQ(prices, (std::vector<std::int64_t>{100000, 500000, 950000}));
    EXPECT_TRUE(credit.back()->on_sale);

    bool named = false;
    const Json categories = get("/zephlon/products/categories").body["product_categories"];
    for (const Json& category : categories) named = named || category["name"] == "Credit";
    EXPECT_TRUE(named) << "the category the app leaves out of its lists";
}

TEST_F(DemoShopCatalogueTest, DiscountBadge_IsV1InPersianAndV2InEnglish) {
    for (const auto& [locale, kind] : {std::pair{"fa", "v1"}, std::pair{"en", "v2"}}) {
        const Json data = get(std::string("/zephlon/get_options_v2?locale=") + locale).body["data"];
        EXPECT_EQ(data["percentage_discount_view_type"], kind) << locale;
    }
}

}  // namespace
