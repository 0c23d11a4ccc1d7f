/*
 * Requests the demo shop's catalogue, home layout, blog and page routes and checks the replies
 * against sample data known by id, price and count. Replies go one of two ways: the raw text is
 * parsed into the app's own model classes where the test is about what the app would see, and the
 * already decoded body is read directly where the test is about keys and order. Most tests walk a
 * table of cases, each pairing a request with the values or a predicate it must satisfy. The
 * expected ids, prices and page sizes are tied to the sample catalogue, so a change to that data
 * has to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DemoShopFixture.h"
#include "foundation/RunLoop.h"
#include "models/ProductVariationsModel.h"
#include "models/ProductsModel.h"
#include "models/ServerAttribute.h"
#include "models/ServerVariation.h"
#include "net/JSON.h"
#include "services/BarcodeImageReader.h"

namespace {

using namespace demo_shop_testing;
using Products = std::vector<std::shared_ptr<app::ProductsModel>>;

class DemoShopCatalogueTest : public DemoShopFixture {
  protected:
    // A wrong status is recorded without stopping, and a reply the model cannot parse becomes an
    // empty list, so callers have to notice the missing products themselves.
    Products productsAt(const std::string& path) {
        const Answer answer = get(path);
        EXPECT_EQ(answer.status, 200) << path;
        return app::ProductsModel::parse(kit::JSON::parse(answer.raw)["products"]).value_or(Products{});
    }

    // Gives the first product with the id, or null when the list has none; callers must test the
    // result before they dereference it.
    std::shared_ptr<app::ProductsModel> product(const Products& list, std::int64_t id) {
        auto found = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->id == id; });
        return found == list.end() ? nullptr : *found;
    }
};

// The sample catalogue holds a product for every state a product tile shows, read as the app reads it.
TEST_F(DemoShopCatalogueTest, SampleProducts_CoverEveryTileState) {
    // The count has to exceed the whole catalogue. With the default page of ten the catalogue
    // fills three pages and part of a fourth, so it holds 31 to 39 products and 100 brings them
    // all at once.
    const Products all = productsAt("/zephlon/products?count=100");
    struct Case {
        const char* state;
        std::int64_t id;
        // A plain function pointer, so the predicates in the table cannot capture anything.
        bool (*holds)(const app::ProductsModel& product);
    };
    const Case cases[] = {
        {"on sale", 102,
         [](const app::ProductsModel& p) {
             // While a sale runs the effective price equals the sale price: 790000 against a
             // regular price of 890000. The regular price is compared as text, the other two as
             // numbers.
             return p.on_sale && p.sale_price == 790000 && p.regular_price == "890000" && p.price == 790000;
         }},
        {"variable with a price range", 101,
         [](const app::ProductsModel& p) {
             // The set drops repeated prices, so a size of two or more means at least two
             // variations differ in price. A product without variations yields an empty set and
             // fails the case.
             std::set<std::string> prices;
             for (const auto& variation : p.variationsOld.value_or(decltype(p.variationsOld)::value_type{}))
                 prices.insert(variation->price);
             return p.type == "variable" && prices.size() >= 2;
         }},
        {"out of stock, stock managed", 403,
         [](const app::ProductsModel& p) {
             // A zero quantity is only asked for together with managed stock; the case after this
             // one has no managed stock and leaves the quantity unchecked.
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
        // Stops the test at a missing product, because the next line dereferences the pointer.
        ASSERT_TRUE(found) << c.state;
        EXPECT_TRUE(c.holds(*found)) << c.state;
    }
}

TEST_F(DemoShopCatalogueTest, WalletCreditList_HoldsOnlyTheCreditCategorysVirtualProducts) {
    const Products credit = productsAt("/zephlon/increase_wallet_credit");
    // Fatal on a wrong size, so that taking the last element further down cannot touch an empty
    // list.
    ASSERT_EQ(credit.size(), 3u);
    std::vector<std::int64_t> prices;
    for (const auto& p : credit) {
        EXPECT_TRUE(p->virtual_) << p->title;
        EXPECT_EQ(p->type, "simple");
        prices.push_back(p->price);
    }
    // Compares the order as well as the values. The last price is the reduced one, which is why
    // that product must also be on sale.
    EXPECT_EQ(prices, (std::vector<std::int64_t>{100000, 500000, 950000}));
    EXPECT_TRUE(credit.back()->on_sale);

    bool named = false;
    // Copied into a value of its own, so the loop below does not depend on the reply from get
    // staying alive.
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

namespace {

using namespace demo_shop_testing;

class DemoShopHomeTest : public DemoShopFixture {
  protected:
    // Hands back a copy of the list, which lets callers loop straight over the result.
    Json elements() { return get("/zephlon/get_options_v2").body["data"]["homepage_config"]["elements"]; }
};

// Every element kind the home layout reader knows, and every link a button can carry, is in the sample.
TEST_F(DemoShopHomeTest, HomeLayout_HoldsEveryElementKindAndButtonLink) {
    std::set<std::string> kinds;
    std::set<std::string> buttonLinks;
    for (const Json& element : elements()) {
        // Three element types are split further by a suffix, so that each variant is looked for
        // separately: a product list of type "recent" is stored as "product_list:recent".
        std::string kind = element.value("type", "");
        if (kind == "product_list") kind += ":" + element.value("product_list_type", "");
        if (kind == "post_list") kind += ":" + element.value("post_list_type", "");
        // Exactly one item gives "grid:one"; any other number, zero included, gives "grid:many".
        if (kind == "grid") kind += element["items"].size() == 1 ? ":one" : ":many";
        if (kind == "button") buttonLinks.insert(element.value("link_type", ""));
        kinds.insert(kind);
    }
    // Tests for presence only: a kind that is in the sample but not in this list passes unnoticed.
    for (const char* kind : {"slider", "button", "grid:one", "grid:many", "banner", "product_list:bestseller",
                             "product_list:special_category", "product_list:recent", "special_offer",
                             "post_list:recent", "lottery_leader_board"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    for (const char* link : {"product", "single_category", "categories_page", "post", "posts", "search",
                             "link", "instagram", "telegram"})
        EXPECT_TRUE(buttonLinks.count(link)) << link;
}

// The app opens a "link" address outside only when it is a web address with a host.
TEST_F(DemoShopHomeTest, HomeLayout_OutsideLinks_AreWebAddresses) {
    // Both an element and the items inside it can carry a link, so they are flattened into one
    // list, one level deep, before the check.
    std::vector<Json> linked;
    for (const Json& element : elements()) {
        linked.push_back(element);
        // The key is tested first because indexing a constant JSON object with a key it lacks is
        // not allowed.
        if (element.contains("items") && element["items"].is_array())
            for (const Json& item : element["items"]) linked.push_back(item);
    }
    int links = 0;
    for (const Json& element : linked) {
        if (element.value("link_type", "") != "link") continue;
        ++links;
        EXPECT_EQ(element.value("link", "").rfind("https://", 0), 0u) << element.dump();
    }
    // Keeps the test from passing when the loop found no such links to check.
    EXPECT_GE(links, 3);
}

// One request of a home page list and the properties its reply must have. The optional checks are
// switched off by an empty sort key, a zero category, a false flag or an empty key list.
struct ListCase {
    const char* name;
    const char* path;
    std::size_t count;    // the items wanted
    const char* sortKey;  // the key the list is ordered by, or "" for none
    bool descending;
    std::int64_t categoryId;  // every item in it (through category_ids), or 0
    // True demands that each item is on sale; false demands nothing, so it does not mean that the
    // items are at full price.
    bool onSale;
    // The exact set of members each item must have, in any order; empty skips the check.
    std::vector<std::string> onlyKeys;
};

// The "specialCategory" case names no sort key although it asks for date order, because created_at
// is not among the fields it requests. Its order is checked by comparing ids with an unrestricted
// request instead.
const ListCase kListCases[] = {
    {"bestseller",
     "/zephlon/get_products?count=4&order=desc&sortby=total_sales",
     4,
     "total_sales",
     true,
     0,
     false,
     {}},
    {"recent", "/zephlon/get_products?count=3&order=desc&sortby=date", 3, "created_at", true, 0, false, {}},
    {"recentAscending",
     "/zephlon/get_products?count=3&order=asc&sortby=date",
     3,
     "created_at",
     false,
     0,
     false,
     {}},
    {"emptyOrderAndSort", "/zephlon/get_products?count=2&order=&sortby=", 2, "", false, 0, false, {}},
    {"specialCategory",
     "/zephlon/get_products?category_id=20&count=2&fields=id%2Ctitle%2Cimages%2Cprice%2Csale_price%2Cin_stock"
     "&order=desc&sortby=date",
     2,
     "",
     false,
     20,
     false,
     {"id", "title", "images", "price", "sale_price", "in_stock"}},
    {"specialOffer", "/zephlon/special_offer", 1, "", false, 0, true, {}},
    {"posts", "/zephlon/posts?count=2&order=desc&sortby=date", 2, "", false, 0, false, {}},
};

// Tells whether two neighbours are in order; equal values pass in both directions. The type of the
// first value decides the comparison, and anything but a number is compared as text, character by
// character, so a text key must be written so that this order is its real one.
bool ordered(const Json& a, const Json& b, const std::string& key, bool descending) {
    if (a[key].is_number()) return descending ? a[key] >= b[key] : a[key] <= b[key];
    const std::string x = a.value(key, ""), y = b.value(key, "");
    return descending ? x >= y : x <= y;
}

TEST_F(DemoShopHomeTest, ListRoutes_HonourTheLoadersParameters) {
    for (const auto& c : kListCases) {
        SCOPED_TRACE(c.name);
        // The locale joins an existing query with "&" or starts one with "?"; the special offer
        // path is the one here without a query.
        const Answer answer =
            get(std::string(c.path) +
                (std::string(c.path).find('?') == std::string::npos ? "?locale=fa" : "&locale=fa"));
        ASSERT_EQ(answer.status, 200) << answer.raw;
        EXPECT_EQ(answer.body["success"], true);
        const Json& data = answer.body["data"];
        // Fatal, because the rest of the loop body indexes the reply by position.
        ASSERT_TRUE(data.is_array());
        // For the special offer the count is a lower bound; the other routes were asked for a
        // number of items and must return exactly that many.
        if (std::string(c.name) == "specialOffer") {
            EXPECT_GE(data.size(), c.count);
        } else {
            EXPECT_EQ(data.size(), c.count);
        }
        for (std::size_t i = 0; i < data.size(); ++i) {
            // An empty sort key points at the terminating zero, which reads as false. The first
            // item has no predecessor to be compared with.
            if (*c.sortKey && i > 0) {
                EXPECT_TRUE(ordered(data[i - 1], data[i], c.sortKey, c.descending)) << i;
            }
            if (c.onSale) {
                EXPECT_EQ(data[i]["on_sale"], true) << data[i]["id"];
            }
            if (!c.onlyKeys.empty()) {
                std::vector<std::string> keys;
                for (const auto& item : data[i].items()) keys.push_back(item.key());
                std::vector<std::string> wanted = c.onlyKeys;
                // Both sides are sorted so that the order of members does not matter, while a
                // missing member and an extra one both still fail.
                std::sort(keys.begin(), keys.end());
                std::sort(wanted.begin(), wanted.end());
                EXPECT_EQ(keys, wanted);
            }
        }
        if (c.categoryId) {
            // With fields the category ids are left out; the same list without them says where they sit.
            const Json full =
                get("/zephlon/get_products?category_id=20&count=2&order=desc&sortby=date").body["data"];
            // Equal sizes are required before the loop uses one index for both lists. The ids must
            // then agree position by position, so asking for fewer fields may change neither the
            // choice of products nor their order.
            ASSERT_EQ(full.size(), data.size());
            for (std::size_t i = 0; i < full.size(); ++i) EXPECT_EQ(full[i]["id"], data[i]["id"]);
        }
    }
}

// The calls of the catalogue screens and the product page, with the parameters they send and the reply keys
// they read.
TEST_F(DemoShopCatalogueTest, BrowsingRoutes_AnswerWithTheKeysTheScreensRead) {
    // Collects the ids in reply order, so comparing the result with a literal list checks the
    // sequence too.
    const auto ids = [](const Json& list) {
        std::vector<std::int64_t> out;
        for (const auto& item : list) out.push_back(item["id"].get<std::int64_t>());
        return out;
    };
    struct Case {
        const char* name;
        const char* path;
        httplib::Params form;  // a POST when not empty
        // Some of the checks capture the ids helper by reference, which a plain function pointer
        // could not hold.
        std::function<void(const Json& body)> check;
    };
    const Case cases[] = {
        {"first page",
         "/zephlon/products?page=1&sortby=date&order=desc",
         {},
         [](const Json& b) { EXPECT_EQ(b["products"].size(), 10u); }},
        {"second page",
         "/zephlon/products?page=2&sortby=date&order=desc",
         {},
         [](const Json& b) { EXPECT_EQ(b["products"].size(), 10u); }},
        {"third page",
         "/zephlon/products?page=3&sortby=date&order=desc",
         {},
         [](const Json& b) { EXPECT_EQ(b["products"].size(), 10u); }},
        {"last page is shorter",
         "/zephlon/products?page=4&sortby=date&order=desc",
         {},
         [](const Json& b) {
             // Page four must hold one to nine products and page five none. Adding or removing
             // sample products is fine as long as the total stays between 31 and 39.
             EXPECT_GT(b["products"].size(), 0u);
             EXPECT_LT(b["products"].size(), 10u);
         }},
        {"past the end",
         "/zephlon/products?page=5&sortby=date&order=desc",
         {},
         [](const Json& b) { EXPECT_TRUE(b["products"].empty()); }},
        {"category and its children",
         "/zephlon/products?page=1&category_id=20&sortby=date&order=desc",
         {},
         [&](const Json& b) {
             // The category is recognised by id range: its own products and those of its children
             // are numbered 201 to 207.
             for (auto id : ids(b["products"])) EXPECT_TRUE(id >= 201 && id <= 207) << id;
         }},
        {"search",
         "/zephlon/products?page=1&q=%D8%B3%D9%85%D8%A7%D9%88%D8%B1&sortby=date&order=desc",
         {},
         [&](const Json& b) { EXPECT_EQ(ids(b["products"]), std::vector<std::int64_t>{301}); }},
        {"price ascending",
         "/zephlon/products?page=1&sortby=price&order=asc",
         {},
         [](const Json& b) {
             const Json& list = b["products"];
             // Prices arrive as text here, so they are converted before comparing; as text
             // "1000000" would come before "900000". Equal neighbours are allowed.
             for (std::size_t i = 1; i < list.size(); ++i)
                 EXPECT_LE(std::stoll(list[i - 1]["price"].get<std::string>()),
                           std::stoll(list[i]["price"].get<std::string>()));
         }},
        {"wallet credit",
         "/zephlon/increase_wallet_credit?page=1&category_id=0",
         {},
         [&](const Json& b) {
             EXPECT_EQ(ids(b["products"]), (std::vector<std::int64_t>{901, 902, 903}));
         }},
        {"wish list",
         "/zephlon/get_product_by_ids",
         {{"ids", "302,301"}},
         [&](const Json& b) {
             EXPECT_EQ(b["success"], true);
             // The products come back in the order the ids were sent, 302 before 301, not sorted
             // by id.
             EXPECT_EQ(ids(b["data"]), (std::vector<std::int64_t>{302, 301}));
         }},
        {"no related ids",
         "/zephlon/get_product_by_ids",
         {{"ids", ""}},
         [](const Json& b) {
             EXPECT_EQ(b["success"], true);
             // An empty id list counts as a successful request with nothing in it, not as an
             // error.
             EXPECT_TRUE(b["data"].empty());
         }},
        {"top categories hold Credit",
         "/zephlon/products/categories/v2?parent=0",
         {},
         [](const Json& b) {
             std::vector<std::string> names;
             for (const auto& c : b["product_categories"]) names.push_back(c["name"]);
             EXPECT_NE(std::find(names.begin(), names.end(), "Credit"), names.end());
         }},
        {"children",
         "/zephlon/products/categories/v2?parent=10",
         {},
         [&](const Json& b) {
             std::vector<std::int64_t> parents;
             for (const auto& c : b["product_categories"]) EXPECT_EQ(c["parent"], 10) << c["id"];
             // The parent check above would pass on an empty list; the exact ids make sure both
             // children are there, in this order.
             EXPECT_EQ(ids(b["product_categories"]), (std::vector<std::int64_t>{11, 12}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A form with a key but an empty value still has an entry, so the "no related ids" case
        // goes out as a POST.
        const Answer answer = c.form.empty() ? get(c.path) : postForm(c.path, c.form);
        ASSERT_EQ(answer.status, 200) << answer.raw;
        c.check(answer.body);
    }
}

// The product list's own sort choices, sent as the list sends them: "order" only with the price ones.
TEST_F(DemoShopCatalogueTest, ProductList_SortChoices_OrderTheWholeCatalogue) {
    struct Case {
        const char* query;
        const char* key;  // the member the first page is ordered by
        bool descending;
    };
    // Without an "order" parameter the expected direction is descending: "default" and "recent"
    // both mean newest first, and "bestseller" means highest sales first.
    const Case cases[] = {
        {"sortby=default", "created_at", true},     {"sortby=recent", "created_at", true},
        {"sortby=bestseller", "total_sales", true}, {"sortby=price&order=desc", "price", true},
        {"sortby=price&order=asc", "price", false},
    };
    // Turns a price sent as text into a number so that it sorts by amount; other members are
    // compared as they came. The return type is spelled out because the two returns differ in
    // type.
    const auto value = [](const Json& product, const std::string& key) -> Json {
        const Json& member = product.at(key);
        if (key == "price" && member.is_string()) return std::stoll(member.get<std::string>());
        return member;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const Answer answer = get(std::string("/zephlon/products?locale=fa&page=1&") + c.query);
        ASSERT_EQ(answer.status, 200) << answer.raw;
        const Json& list = answer.body["products"];
        // A full first page is needed for the comparison below to cover nine pairs of neighbours.
        ASSERT_EQ(list.size(), 10u);
        for (std::size_t i = 1; i < list.size(); ++i) {
            const Json before = value(list[i - 1], c.key), after = value(list[i], c.key);
            EXPECT_TRUE(c.descending ? before >= after : before <= after)
                << list[i - 1]["id"] << " " << before << " then " << list[i]["id"] << " " << after;
        }
    }
}

TEST_F(DemoShopCatalogueTest, SkuLookup_GivesTheIdAsTextForBarcodesAsNumberOtherwise) {
    // The expected data is held as JSON so that its type counts as well. A product of 0 marks a
    // lookup that must find nothing, which applies to an unknown SKU and an empty one alike.
    const struct {
        const char* sku;
        Json data;
        std::int64_t product;
    } cases[] = {
        {"6260100110014", Json("401"), 401},
        {"HM-301", Json(301), 301},
        {"0000000000000", Json(""), 0},
        {"", Json(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sku);
        const Answer answer = postForm("/zephlon/get_product_id_by_sku", {{"sku", c.sku}});
        ASSERT_EQ(answer.status, 200);
        // JSON equality keeps text and numbers apart: "401" does not equal 401, so a reply of the
        // right id in the wrong type fails.
        EXPECT_EQ(answer.body["data"], c.data);
        EXPECT_EQ(answer.body["success"], c.product != 0);
        if (c.product) {
            EXPECT_EQ(answer.body["product"]["id"], c.product);
        }
        if (!c.product) {
            EXPECT_FALSE(answer.body.contains("product"));
        }
    }
}

// The sample image for the scanner holds the barcode of a product the lookup knows.
TEST_F(DemoShopCatalogueTest, SampleBarcode_IsTheSkuOfADemoProduct) {
    // The picture lies outside the fixtures directory, so the path climbs two levels from it to
    // reach the tool's samples.
    const auto read = kit::BarcodeImageReader::readFile(std::string(TULVENMARK_FIXTURES_DIR) +
                                                        "/../../tools/demo-shop/samples/sku-barcode.png");
    // Fatal, since the reading is dereferenced next; the reader's own error is shown when there is
    // none.
    ASSERT_TRUE(read.reading) << read.error;
    const Answer answer = postForm("/zephlon/get_product_id_by_sku", {{"sku", read.reading->text}});
    EXPECT_EQ(answer.body["success"], true);
    EXPECT_EQ(answer.body["product"]["id"], 401);
}

// One product for every state the product page binds, read as the app reads it.
TEST_F(DemoShopCatalogueTest, ProductPage_SampleProductsCoverEveryBindingState) {
    // A fixed moment instead of the wall clock, so that whether a sale window is open, over or
    // still to come does not depend on the day the test runs.
    const double now = kit::RunLoop::kManualEpoch;
    // Both ends of the window are inclusive. The empty check has to come first because converting
    // empty text to a number throws, and a product with a start must have an end for the same
    // reason.
    const auto within = [now](const app::ProductsModel& p) {
        return !p._sale_price_dates_from.empty() && std::stod(p._sale_price_dates_from) <= now &&
               now <= std::stod(p._sale_price_dates_to);
    };
    struct Case {
        const char* state;
        std::int64_t id;
        std::function<bool(const app::ProductsModel&)> holds;
    };
    const Case cases[] = {
        {"simple, sale window open", 301, [&](const auto& p) { return p.type == "simple" && within(p); }},
        {"variable", 101,
         [](const auto& p) { return p.type == "variable" && p.variations && !p.variations->empty(); }},
        {"virtual", 901, [](const auto& p) { return p.virtual_; }},
        {"downloadable", 204,
         [](const auto& p) {
             return p.downloadable && p.downloads && p.downloads->front().file.find("http") == 0;
         }},
        {"on sale in its own window", 202,
         [&](const auto& p) { return p.on_sale && within(p) && p._sale_price_dates_from == "1735689600"; }},
        {"special offer", 401, [](const auto& p) { return p.special_offer_remaining_time > 0; }},
        {"window over", 205, [now](const auto& p) { return std::stod(p._sale_price_dates_to) < now; }},
        {"window not yet open", 206,
         [now](const auto& p) { return std::stod(p._sale_price_dates_from) > now; }},
        {"text tabs and a seller", 301,
         [](const auto& p) {
             // The size is settled before the tabs are indexed. The seller is found by position,
             // as the last of the three, and told apart by a type other than "text".
             if (!p.custom_tabs || p.custom_tabs->size() != 3) return false;
             const auto& seller = p.custom_tabs->back();
             return (*p.custom_tabs)[0].type == "text" && seller.type != "text" && seller.lat > 35 &&
                    seller.lng > 51 && seller.tel == std::vector<std::string>{"02166701234", "09121234567"};
         }},
        {"one text tab", 302, [](const auto& p) { return p.custom_tabs && p.custom_tabs->size() == 1; }},
        {"free download with two files", 405,
         [](const auto& p) {
             return p.downloadable && p.price == 0 && p.type == "simple" && p.downloads &&
                    p.downloads->size() == 2 && p.downloads->back().file.find("http") == 0;
         }},
        {"description longer than its collapsed row, with a link", 301,
         [](const auto& p) {
             // The length is counted in bytes, so text in a script that takes two bytes a letter
             // passes 1000 with about half as many letters.
             return p.short_description.size() > 1000 && p.short_description == p.description &&
                    p.description.find("<a href='http") != std::string::npos;
         }},
        {"special offer that ends", 401,
         [](const auto& p) {
             // Leaves a margin of 200 for a value that shrinks before it is read: 43150 passes,
             // 43000 is too low and 43201 too high.
             return p.special_offer_remaining_time > 43000 && p.special_offer_remaining_time <= 43200;
         }},
        {"no tabs", 201, [](const auto& p) { return !p.custom_tabs; }},
    };
    for (const auto& c : cases) {
        const Answer answer = get("/zephlon/products/" + std::to_string(c.id));
        ASSERT_EQ(answer.status, 200) << c.state;
        // Built from the single "product" member of the reply, using the same model class that the
        // list tests fill from "products".
        const app::ProductsModel product(kit::JSON::parse(answer.raw)["product"]);
        EXPECT_TRUE(c.holds(product)) << c.state << ": " << c.id;
    }
}

// Empty values in a variation's attributes stand for any option of that attribute.
TEST_F(DemoShopCatalogueTest, Variations_CarryEmptyValuesAsWildcards) {
    const Answer answer = get("/zephlon/get_product_variation/105");
    ASSERT_EQ(answer.status, 200);
    const auto data = kit::JSON::parse(answer.raw)["data"];
    std::vector<app::ServerVariation> variations;
    for (const auto& item : data["variations"].arrayValue()) variations.emplace_back(item);
    const auto attributes = app::ServerAttribute::listFromJSON(data["attributes"]);
    ASSERT_EQ(variations.size(), 3u);
    // Fatal, as the next lines reach for the second attribute.
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[1].slug, "pa_length");
    // Absent options turn into an empty list, so they fail the size check instead of being
    // dereferenced.
    EXPECT_EQ(attributes[1].options.value_or(std::vector<app::ServerAttribute>{}).size(), 2u);
    std::vector<std::string> colours;
    std::vector<std::string> lengths;
    for (const auto& variation : variations) {
        const auto entries = variation.attributes_array.value_or(std::vector<app::ServerVariationAttr>{});
        // Both entries must be present even when one is a wildcard, because position tells them
        // apart: colour first, length second.
        ASSERT_EQ(entries.size(), 2u);
        colours.push_back(entries[0].value);
        lengths.push_back(entries[1].value);
    }
    EXPECT_EQ(colours, (std::vector<std::string>{"قرمز", "سرمه‌ای", ""}));
    EXPECT_EQ(lengths,
              (std::vector<std::string>{"", "۱۸۰ سانتی‌متر", "۱۵۰ سانتی‌متر"}));
}

// The blog list pages through the plain posts ten at a time; a shop page answers with its content only while
// published, and with a "success" key (no page) otherwise.
TEST_F(DemoShopCatalogueTest, PostsAndPages_AnswerAsTheBlogAndPageScreensRead) {
    const Json first =
        get("/zephlon/posts?page=1&count=10&include=id,title,thumbnail,author,excerpt,date").body;
    ASSERT_EQ(first["data"].size(), 10u);
    const Json second = get("/zephlon/posts?page=2&count=10").body;
    // A full first page, a partly filled second and an empty third put the number of plain posts
    // between 11 and 19.
    EXPECT_GT(second["data"].size(), 0u);
    EXPECT_LT(second["data"].size(), 10u);
    EXPECT_TRUE(get("/zephlon/posts?page=3&count=10").body["data"].empty());
    bool pictureless = false;
    // A post without a picture carries the JSON value false as its thumbnail, not an empty text.
    for (const Json& post : first["data"]) pictureless = pictureless || post["thumbnail"] == false;
    EXPECT_TRUE(pictureless) << "one post shows the placeholder picture";

    const std::string content = get("/zephlon/posts/601").body["post"]["content"];
    // The match ends at the colon before the port, so the test does not depend on which port the
    // shop listens on.
    EXPECT_NE(content.find("<a href=\"http://127.0.0.1:"), std::string::npos) << content;

    const Json page = get("/zephlon/pages/72").body;
    EXPECT_FALSE(page.contains("success"));
    EXPECT_NE(page["post_content"].get<std::string>().find("قوانین خرید"), std::string::npos);
    const Json unpublished = get("/zephlon/pages/74").body;
    // The presence of the key is the signal, whatever its value: a published page is sent bare,
    // without any "success" member.
    EXPECT_TRUE(unpublished.contains("success"));
    EXPECT_FALSE(unpublished.contains("post_content"));
    // The list must not expose the flag that decides whether a page is served.
    for (const Json& entry : get("/zephlon/pages").body) EXPECT_FALSE(entry.contains("published"));
}

}  // namespace
