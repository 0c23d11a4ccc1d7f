// The home taps against a LoopbackShop: which screen each link pushes, which tab, which address.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/GridTableCell.h"
#include "product/NewProductDetailsViewController.h"
#include "uikit/UIGestureRecognizer.h"

namespace {

using hometest::shop;

// These names are compared with the entries of the navigation stack, so they have to match the
// screens' names exactly. The first one also tells the route test when to look at the opened
// product.
constexpr const char* kProductsPage = "NewProductDetailsViewController";
constexpr const char* kProductList = "ActivityViewController";
constexpr const char* kBrowser = "CategoriesV3ViewController";
constexpr const char* kCategoryList = "CategoriesTableViewController";
constexpr const char* kPost = "SingleRSSPostViewController";
constexpr const char* kPosts = "PostRSSViewController";

// Builds one home element as JSON. The fields always include a category, a product and a post with
// different ids, so the link type alone has to pick the destination. A banner holds the fields
// directly, a grid holds them in its third item after two empty ones, and any other kind is built
// as a button. The strings are inserted without escaping, so type and link must not contain quotes
// or backslashes.
std::string element(const std::string& kind, const std::string& type, const std::string& link) {
    const std::string fields =
        R"("link_type":")" + type + R"(","link":")" + link +
        R"(","image":"http://127.0.0.1:1/i.png","category":{"id":5},"product":{"id":8},"post":{"id":9})";
    if (kind == "banner") return R"({"type":"banner",)" + fields + "}";
    if (kind == "grid") return R"({"type":"grid","items":[{},{},{)" + fields + "}]}";
    return R"({"type":"button","text":"b",)" + fields + "}";
}

// One tap and its full effect. A list left empty is an expectation too: nothing may be pushed,
// opened or switched in that way.
struct RouteCase {
    const char* kind;  // banner, grid (third image) or button
    const char* linkType;
    std::string displayType;
    std::vector<std::string> pushed;  // after the home screen
    std::vector<std::string> opened;
    std::vector<int> tabs;
};

// The home fixture is already a test class, so the parameter comes in through the separate
// interface instead of a second test base.
class ExploreViewControllerLinksTest : public hometest::HomeFixture,
                                       public ::testing::WithParamInterface<RouteCase> {
  protected:
    // Buttons react to a control event, banner and grid images to their gesture recogniser. The
    // final settle() lets the navigation finish before the stack is read.
    void tap(const std::string& kind) {
        if (kind == "button") {
            auto row = cell<app::ButtonTableCell>(0);
            ASSERT_TRUE(row);
            row->btn.lock()->sendActions(kit::UIControlEvents::touchUpInside);
        } else {
            std::shared_ptr<kit::UIImageView> image = kind == "banner"
                                                          ? cell<app::BannerTableCell>(0)->img_banner.lock()
                                                          : cell<app::GridTableCell>(0)->img_third.lock();
            // An assertion here ends just this helper, so the checks in the calling test still run
            // after such a failure.
            ASSERT_TRUE(image && image->gestureRecognizers() && !image->gestureRecognizers()->empty());
            EXPECT_TRUE(image->gestureRecognizers()->front()->fire());
        }
        settle();
    }
};

TEST_P(ExploreViewControllerLinksTest, Tap_ByElementAndLinkType_OpensItsDestination) {
    const auto& c = GetParam();
    // The shop settings come before show(), so they are in place when the home screen loads and
    // when the tap is handled.
    shop().categories_page_display_type = c.displayType;
    shop().InstagramLinkBase = "https://insta.example/";
    shop().TelegramLinkBase = "http://tg.example/";
    // The space in the link makes the encoding visible: the social addresses must end in
    // "shop%20name" after their base.
    show("[" + element(c.kind, c.linkType, "shop name") + "]");
    tap(c.kind);
    // The home screen is the root of each expected stack, so the table lists just what comes on
    // top of it.
    std::vector<std::string> expected{"ExploreViewController"};
    expected.insert(expected.end(), c.pushed.begin(), c.pushed.end());
    EXPECT_EQ(stack(), expected);
    EXPECT_EQ(opened(), c.opened);
    EXPECT_EQ(tabMoves, c.tabs);
    // The stack shows just the type of screen. The id 8 proves that the page received the
    // element's product and not its category 5 or post 9.
    if (!c.pushed.empty() && c.pushed.front() == kProductsPage) {
        auto page =
            std::dynamic_pointer_cast<app::NewProductDetailsViewController>(navigation->topViewController());
        ASSERT_TRUE(page && page->product);
        EXPECT_EQ(page->product->id, 8);
    }
}

// The same link type can lead to different places by element. With "v3" a single category opens
// the browser from a banner or grid, but the product list from a button. The categories page is
// pushed from a banner, while a button switches to tab 3. Posts open from buttons alone. Link
// types are case sensitive: "Product" does nothing on a banner and falls back to tab 3 on a
// button, as does an empty type.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ExploreViewControllerLinksTest,
    ::testing::Values(
        RouteCase{"banner", "product", "v1", {kProductsPage}, {}, {}},
        RouteCase{"grid", "product", "v1", {kProductsPage}, {}, {}},
        RouteCase{"button", "product", "v1", {kProductsPage}, {}, {}},
        RouteCase{"banner", "single_category", "v3", {kBrowser}, {}, {}},
        RouteCase{"banner", "single_category", "", {kProductList}, {}, {}},
        RouteCase{"grid", "single_category", "v3", {kBrowser}, {}, {}},
        RouteCase{"button", "single_category", "v3", {kProductList}, {}, {}},
        RouteCase{"banner", "categories_page", "v1", {kCategoryList}, {}, {}},
        RouteCase{"button", "categories_page", "v1", {}, {}, {3}},
        RouteCase{"banner", "post", "v1", {}, {}, {}}, RouteCase{"grid", "posts", "v1", {}, {}, {}},
        RouteCase{"button", "post", "v1", {kPost}, {}, {}},
        RouteCase{"button", "posts", "v1", {kPosts}, {}, {}}, RouteCase{"banner", "search", "v1", {}, {}, {}},
        RouteCase{"banner", "link", "v1", {}, {}, {}},
        RouteCase{"banner", "instagram", "v1", {}, {"https://insta.example/shop%20name"}, {}},
        RouteCase{"button", "telegram", "v1", {}, {"http://tg.example/shop%20name"}, {}},
        RouteCase{"banner", "Product", "v1", {}, {}, {}}, RouteCase{"button", "Product", "v1", {}, {}, {3}},
        RouteCase{"button", "", "v1", {}, {}, {3}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) {
        // Test names allow few characters, so others turn into underscores. The index keeps names
        // apart if two cases agree in all three parts; the last case becomes "button__v1_19".
        std::string name =
            std::string(info.param.kind) + "_" + info.param.linkType + "_" + info.param.displayType;
        // The cast to unsigned char is required because isalnum is undefined for negative values,
        // which a plain char can hold.
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name + "_" + std::to_string(info.index);
    });

// These tests take no parameter, so they need a fixture apart from the one used by the route
// table.
class ExploreViewControllerOutsideLinkTest : public hometest::HomeFixture {};

TEST_F(ExploreViewControllerOutsideLinkTest, LinkType_Link_OpensOnlyWebAddresses) {
    // The allowed address must arrive unchanged, while the script, the local file and the empty
    // link must open nothing at all.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"https://shop.example/a", {"https://shop.example/a"}},
        {"javascript:alert(1)", {}},
        {"file:///etc/passwd", {}},
        {"", {}},
    };
    for (const auto& [link, expected] : cases) {
        // Each case starts from a fresh home screen by calling the fixture's steps by hand.
        // GoogleTest calls them around the whole test as well, so both must tolerate running twice
        // in a row.
        SetUp();
        show("[" + element("button", "link", link) + "]");
        cell<app::ButtonTableCell>(0)->btn.lock()->sendActions(kit::UIControlEvents::touchUpInside);
        settle();
        EXPECT_EQ(opened(), expected) << link;
        TearDown();
    }
}

// Catalogue mode changes the target of the fallback: an unknown link type leads to tab 2 here,
// where the route table expects 3.
TEST_F(ExploreViewControllerOutsideLinkTest, ButtonFallback_CatalogMode_GoesToTabTwo) {
    shop().plugins_catalog_mode = true;
    show("[" + element("button", "unknown", "") + "]");
    cell<app::ButtonTableCell>(0)->btn.lock()->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(tabMoves, std::vector<int>{2});
}

TEST_F(ExploreViewControllerOutsideLinkTest, GridImage_ExactMarkBeyondTagRange_OpensItsOwnElement) {
    // 21 rows: the grid in row 20 tags its first image 50, the second-image tag of row 0.
    std::string elements = "[";
    elements +=
        R"({"type":"grid","items":[{"link_type":"product","product":{"id":1}},{"link_type":"product","product":{"id":2}}]})";
    // The loop adds rows 1 to 19, so together with the grid before and the grid after it there are
    // 21 rows, numbered 0 to 20.
    for (int i = 1; i < 20; ++i) elements += R"(,{"type":"button"})";
    elements += R"(,{"type":"grid","items":[{"link_type":"product","product":{"id":77}},{}]}])";
    show(elements);
    // Row 20 has to be scrolled into view before its cell can be fetched and tapped.
    table()->scrollToRow(kit::IndexPath::forRow(20, 0), kit::UITableViewScrollPosition::top, false);
    settle();
    auto grid = cell<app::GridTableCell>(20);
    ASSERT_TRUE(grid);
    auto first = grid->img_first.lock();
    // This check keeps the clash real: if the tag scheme changed, the test could pass without
    // proving anything.
    EXPECT_EQ(first->tag(), 50);
    EXPECT_TRUE(first->gestureRecognizers()->front()->fire());
    settle();
    auto page =
        std::dynamic_pointer_cast<app::NewProductDetailsViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    // Looking the element up by tag alone could lead to product 2 in row 0; 77 shows that the
    // tapped image's own element was used.
    EXPECT_EQ(page->product->id, 77);
}

}  // namespace
