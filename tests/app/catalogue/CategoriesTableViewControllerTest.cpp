// The category list against a real shop on loopback: the level filter, the openers, the carousel row and
// the retry timeline.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "catalogue/ActivityViewController.h"
#include "catalogue/CategoriesTableViewController.h"
#include "catalogue/CategoriesV3ViewController.h"
#include "support/FixtureFile.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

using support::LoopbackShop;
using Categories = CategoriesTableViewController::Categories;

// Puts the category table on a window stage against a loopback shop and checks its rows, its
// requests, the screens it opens and its repeats. fresh() resets the platform and the shop
// settings ahead of each looped case. screen() gives a screen without data, which loads the tree
// itself, while deeper() hands over a parsed tree with a parent, so that just the products are
// asked for. Settings, routes, list and parent go in before Stage::around, because showing the
// screen starts its loading. Replies come in through the run loop, so a test pumps until a
// condition holds and asserts afterwards.
constexpr const char* kCategoriesPath = "zephlon/products/categories";
constexpr const char* kProductsPath = "zephlon/products";

class CategoriesTableViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    // SetUp runs once per test, not once per case, so looped tests call this again themselves. It
    // writes the default settings after the reset; a case that needs other values has to set them
    // after this call.
    void fresh() {
        cataloguetest::resetCatalogue(shop_.baseURL());
        cataloguetest::shop().zephlon_bestseller_product_is_visible = true;
        cataloguetest::shop().categories_page_display_type = "v1";
    }

    static std::shared_ptr<CategoriesTableViewController> screen() {
        return kit::UIStoryboard("Main").instantiateViewController<CategoriesTableViewController>(
            "CategoriesTableViewController");
    }
    // The whole tree as the top level reads it.
    static Categories tree() {
        // When parse gives no value the tree is empty, and find() then returns null for any id.
        return ProductCategoriesModel::parse(support::fixture("categories-tree.json")["product_categories"])
            .value_or(Categories{});
    }
    // Scans one flat list without descending: categories of different levels, such as 10, 20 and
    // 30, lie side by side in it. The result is the list's own object, which lets tests compare
    // categories by pointer.
    static std::shared_ptr<ProductCategoriesModel> find(const Categories& list, std::int64_t id) {
        for (const auto& c : list)
            if (c->id == id) return c;
        return nullptr;
    }
    static std::vector<std::string> names(const Categories& list) {
        std::vector<std::string> out;
        for (const auto& c : list) out.push_back(c->name);
        return out;
    }
    // A deeper screen of the category with that id, given the whole tree.
    static std::shared_ptr<CategoriesTableViewController> deeper(std::int64_t id) {
        auto shown = screen();
        shown->CategoriesList = tree();
        // Looked up in the screen's own list, so parent and list share objects. An id the tree
        // lacks would leave the parent null, and the screen would then act as the top level.
        shown->ParentModel = find(shown->CategoriesList, id);
        return shown;
    }

    // fresh() does not touch the shop, so its request count runs on through the cases of one test.
    LoopbackShop shop_;
};

TEST_F(CategoriesTableViewControllerTest, Load_EachLevel_ListsOnlyTheChildrenOfItsCategory) {
    const struct {
        const char* name;
        std::optional<std::int64_t> parent;  // none: the top level, which asks the shop
        std::vector<std::string> shown;
    } cases[] = {
        {"top level, no credit", std::nullopt, {"پوشاک", "کتاب", "اسباب بازی"}},
        {"children", 10, {"مردانه", "زنانه"}},
        {"grandchildren without credit", 20, {"پیراهن"}},
        {"leaf", 30, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        shop_.route("GET", kCategoriesPath, LoopbackShop::fixture("categories-tree.json"));
        shop_.route("GET", kProductsPath, LoopbackShop::fixture("products-latest.json"));
        // The count is cumulative, so the check below is relative: if two cases have sent one
        // request each, this is 2 and the third case waits for 3.
        const auto before = shop_.requestCount();
        auto shown = c.parent ? deeper(*c.parent) : screen();
        auto stage = cataloguetest::Stage::around(shown);
        // A deeper screen already holds the tree and filters it while loading; the top level has
        // no rows until its reply arrives.
        if (!c.parent) {
            ASSERT_TRUE(support::pumpUntil([&] { return !shown->CategoriesList.empty(); }));
        }
        EXPECT_EQ(names(shown->VisibleCategories), c.shown);
        EXPECT_EQ(shown->tableView.lock()->numberOfRows(0), static_cast<int>(c.shown.size()));

        ASSERT_TRUE(support::pumpUntil([&] { return shop_.requestCount() == before + 1; }));
        auto request = shop_.lastRequest();
        // Both routes answer in every case, so the path shows which one the level chose.
        EXPECT_EQ(request.path, c.parent ? "/zephlon/products" : "/zephlon/products/categories");
        if (c.parent) {
            EXPECT_NE(request.query.find("category_id=" + std::to_string(*c.parent)), std::string::npos);
            EXPECT_NE(request.query.find("count=15"), std::string::npos);
            // The query is compared in its encoded form, where %2C is the comma between field
            // names.
            EXPECT_NE(request.query.find("fields=id%2Ctitle%2Cimages%2Cprice%2Csale_price%2Cin_stock"),
                      std::string::npos);
        }
    }
}

TEST_F(CategoriesTableViewControllerTest, SelectRow_ByChildrenAndDisplayType_OpensTheRightScreen) {
    enum class Opens { productList, browser, deeperList, nothing };
    // Having children is decided before the display type: with "v3" a leaf still opens its
    // products. The type is matched exactly, so "V3" and the empty string both fall back to the
    // deeper list.
    const struct {
        const char* name;
        // 0 stands for no parent, which makes the case start from the top level.
        std::int64_t parent;
        int row;
        std::string displayType;
        Opens opens;
    } cases[] = {
        {"leaf opens its products", 10, 1, "v3", Opens::productList},
        {"children with v3", 0, 0, "v3", Opens::browser},
        {"children with V3", 0, 0, "V3", Opens::deeperList},
        {"children with empty type", 0, 0, "", Opens::deeperList},
        {"disabled category", 0, 1, "v3", Opens::nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        cataloguetest::shop().categories_page_display_type = c.displayType;
        auto shown = screen();
        shown->CategoriesList = tree();
        shown->ParentModel = c.parent ? find(shown->CategoriesList, c.parent) : nullptr;
        // Emptied first, so the three rows asserted below must have been filled in by the screen's
        // own loading.
        if (!c.parent) shown->VisibleCategories = {};
        auto stage = cataloguetest::Stage::around(shown);
        if (!c.parent) {
            // Given a list without a parent, the screen treats it as the top level.
            ASSERT_EQ(shown->VisibleCategories.size(), 3u);
        }
        const auto chosen = shown->VisibleCategories.at(static_cast<std::size_t>(c.row));
        // The tap goes through for the disabled category too; it is the screen that then opens
        // nothing.
        ASSERT_EQ(shown->tableView.lock()->simulateTapRow(kit::IndexPath::forRow(c.row, 0)), std::nullopt);
        stage.settle();
        auto top = stage.navigation->topViewController();
        switch (c.opens) {
            case Opens::productList: {
                auto list = std::dynamic_pointer_cast<ActivityViewController>(top);
                ASSERT_TRUE(list);
                EXPECT_EQ(list->CategoryModel, chosen);
                break;
            }
            case Opens::browser: {
                auto browser = std::dynamic_pointer_cast<CategoriesV3ViewController>(top);
                ASSERT_TRUE(browser);
                EXPECT_EQ(browser->category, chosen);
                break;
            }
            case Opens::deeperList: {
                auto list = std::dynamic_pointer_cast<CategoriesTableViewController>(top);
                ASSERT_TRUE(list);
                // The starting screen has the same type and would pass the cast, so this is what
                // proves a push.
                ASSERT_NE(list, shown);
                EXPECT_EQ(list->ParentModel, chosen);
                EXPECT_EQ(list->CategoriesList.size(), shown->CategoriesList.size()) << "the whole list";
                break;
            }
            case Opens::nothing:
                EXPECT_EQ(top, shown);
                break;
        }
    }
}

TEST_F(CategoriesTableViewControllerTest, LatestProducts_ByCountAndSetting_ShowOneReusedCarouselRow) {
    // Categories 20 and 21 get the same products reply, so whether section 1 exists depends on the
    // category. The setting merely decides whether that section has a row.
    const struct {
        const char* name;
        std::int64_t parent;
        bool settingOn;
        int sections;
        int carouselRows;
    } cases[] = {
        {"category with products", 20, true, 2, 1},
        {"setting off leaves an empty band", 20, false, 2, 0},
        {"count 0 has one section", 21, true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        cataloguetest::shop().zephlon_bestseller_product_is_visible = c.settingOn;
        shop_.route("GET", kProductsPath, LoopbackShop::fixture("products-latest.json"));
        auto shown = deeper(c.parent);
        auto stage = cataloguetest::Stage::around(shown);
        // Until the reply is in, the section counts say nothing about the case.
        ASSERT_TRUE(support::pumpUntil([&] { return shown->CategoryProducts.has_value(); }));
        stage.settle();
        auto table = shown->tableView.lock();
        EXPECT_EQ(table->numberOfSections(), c.sections);
        if (c.sections > 1) {
            EXPECT_EQ(table->numberOfRows(1), c.carouselRows);
        }
        if (c.carouselRows == 0) continue;

        // A row that made a new carousel each time it was asked for would leave several children
        // after these reloads.
        for (int i = 0; i < 3; ++i) {
            table->reloadData();
            stage.settle();
        }
        ASSERT_EQ(shown->children().size(), 1u) << "one carousel child however often the row is asked";
        auto carousel = std::dynamic_pointer_cast<ProductsListCarouselViewController>(shown->children()[0]);
        ASSERT_TRUE(carousel);
        EXPECT_EQ(carousel->lbl_title.lock()->text(), "آخرین محصولات");
        EXPECT_EQ(carousel->Products->size(), 2u);

        support::ScreenProbe probe(stage.window);
        ASSERT_EQ(probe.tap(carousel->btn_showAll.lock()), std::nullopt);
        stage.settle();
        auto list = std::dynamic_pointer_cast<ActivityViewController>(stage.navigation->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->CategoryModel, shown->ParentModel) << "the screen's own category";
        // Two means the screen and one list. A button handler added again on every reload would
        // push more.
        EXPECT_EQ(stage.navigation->viewControllers().size(), 2u) << "only one list is pushed";
    }
}

TEST_F(CategoriesTableViewControllerTest, LoadCategories_Failing_RepeatsAfter4And6And8SecondsThenStops) {
    shop_.route("GET", kCategoriesPath, LoopbackShop::fixture("generic-error.json", 500));
    // The shop client logs each failed reply before the screen hears of it.
    int failures = 0;
    kit::Console::setSink([&](std::string_view line) {
        if (line.find("❌") != std::string_view::npos && line.find("END") != std::string_view::npos)
            ++failures;
    });
    auto shown = screen();
    auto stage = cataloguetest::Stage::around(shown);
    // The first failure must have been handled before the clock moves, since it starts the first
    // wait.
    ASSERT_TRUE(support::pumpUntil([&] { return shown->retry == 2; }));
    // Each pair of waits stops just short of a repeat and then reaches it: 3.9 s still shows one
    // request, 0.1 s more shows two. The delays are twice the retry value at that moment: 2, 3 and
    // 4 give 4, 6 and 8 s. After the fourth failure retry stays 4, and a further 60 s sends
    // nothing.
    const struct {
        double wait;
        std::size_t requests;
        int retry;
    } steps[] = {{3.9, 1, 2}, {0.1, 2, 3}, {5.9, 2, 3}, {0.1, 3, 4}, {7.9, 3, 4}, {0.1, 4, 4}, {60, 4, 4}};
    for (const auto& step : steps) {
        support::advance(step.wait);
        ASSERT_TRUE(support::pumpUntil([&] { return shop_.requestCount() == step.requests; }));
        // The request count rises before the reply is back. Waiting for the logged failure and
        // then settling lets the screen start its next wait before the following step advances the
        // clock.
        ASSERT_TRUE(support::pumpUntil([&] { return failures == static_cast<int>(step.requests); }));
        stage.settle();
        EXPECT_EQ(shown->retry, step.retry);
    }
    EXPECT_TRUE(shown->VisibleCategories.empty());
}

}  // namespace
}  // namespace app
