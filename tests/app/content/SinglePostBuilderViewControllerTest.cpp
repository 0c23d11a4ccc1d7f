// The page-builder post screen against a LoopbackShop: the post request, the list loaders, row heights,
// the title, the categories button and the last-order check.
#include <gtest/gtest.h>

#include "BuilderTestSupport.h"
#include "checkout/PaymentResultVc.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"
#include "strips/BlogPostCollectionInTableViewCell.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIApplication.h"
#include "uikit/UINavigationItem.h"

namespace {

using buildertest::shop;

// Two products, so the loader test can tell a list filled from this reply by its size.
constexpr const char* kProducts =
    R"({"data":[{"id":301,"title":"چای سبز لاهیجان"},{"id":302,"title":"دمنوش بهار نارنج"}]})";
constexpr const char* kPosts = R"({"data":[{"id":602,"title":"راهنمای دم کردن چای"}]})";

class SinglePostBuilderViewControllerTest : public buildertest::BuilderFixture {
  protected:
    // Looks only for the overlay on the screen's own view. A strip that waits for its items has a
    // separate indicator on its cell.
    bool overlayShown() const { return app::UIViewExt::hasActivityIndicatory(screen->view()); }
    // A presented screen may be held by this screen or by the tab controller around it, so both
    // are asked, the nearer one first.
    std::shared_ptr<kit::UIViewController> presented() const {
        auto shown = screen->presentedViewController();
        return shown ? shown : tabs->presentedViewController();
    }
    // Reads the order id from the stored copy of the customer rather than the one in memory. The
    // -1 means that no customer was stored at all, which keeps that apart from a stored id of 0.
    std::int64_t storedOrderId() const {
        auto user = kit::UserDefaults::standard().object("user");
        return user ? kit::JSON::fromPropertyList(*user)["lastOrderId"].intValue() : -1;
    }
};

TEST_F(SinglePostBuilderViewControllerTest, Load_PostReply_AsksByIdThenBuildsRowsAndDropsTheOverlay) {
    server->route("GET", "zephlon/posts/710", {.body = buildertest::postReply(R"([{"type":"button"}])")});
    // Holding the reply keeps the screen between request and answer, so the overlay and the empty
    // table can be checked without a race. The hold must be set before the screen is presented,
    // because that sends the request.
    server->hold("zephlon/posts/710");
    present(make());
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(table()->numberOfRows(0), 0) << "no rows before the reply";
    server->release("zephlon/posts/710");
    waitForReplies();
    // Exactly one request, so neither loading nor appearing may ask for the post a second time.
    ASSERT_EQ(requestsTo("/zephlon/posts/710").size(), 1u);
    EXPECT_EQ(table()->numberOfRows(0), 1);
    EXPECT_FALSE(overlayShown());
}

// What counts is whether the reply could be read. A failed request or a body that is not JSON
// leaves the overlay up, while a readable reply without usable elements takes it down and leaves
// the table empty.
TEST_F(SinglePostBuilderViewControllerTest, Load_FailedOrNoElements_ByReply_KeepsOrDropsTheOverlay) {
    const struct {
        const char* what;
        support::LoopbackShop::Reply reply;
        bool overlay;
    } cases[] = {
        {"server error", {.status = 500, .body = R"({"errors":[{"message":"خطا"}]})"}, true},
        {"not JSON", {.body = "<html>"}, true},
        {"no post", {.body = R"({"success":true})"}, false},
        {"elements not a list", {.body = buildertest::postReply("{}")}, false},
    };
    for (const auto& c : cases) {
        // GoogleTest runs the set-up once for the whole test, so each case calls it by hand to get
        // a new server and screen, and tears them down again before the next case.
        SetUp();
        server->route("GET", "zephlon/posts/710", c.reply);
        present(make());
        waitForReplies();
        EXPECT_EQ(overlayShown(), c.overlay) << c.what;
        EXPECT_EQ(table()->numberOfRows(0), 0) << c.what;
        // The keys stay unset, which is different from a list of keys that is empty.
        EXPECT_FALSE(screen->elements.GridKeys) << c.what;
        TearDown();
    }
}

TEST_F(SinglePostBuilderViewControllerTest, Load_WithoutPost_SendsNothingAndDropsTheOverlay) {
    auto shown = make();
    // The post is taken away before the screen is presented, since its id is needed as soon as the
    // screen loads.
    shown->post.reset();
    present(shown);
    waitForReplies();
    EXPECT_TRUE(requestsTo("/zephlon/posts/710").empty());
    // No list loader may run either, as there are no elements to take its parameters from.
    EXPECT_TRUE(server->requests().empty());
    EXPECT_FALSE(overlayShown());
}

TEST_F(SinglePostBuilderViewControllerTest, Loaders_SendTheirParametersAndFillTheirRows) {
    server->route("GET", "zephlon/get_products", {.body = kProducts});
    server->route("GET", "zephlon/posts", {.body = kPosts});
    // Four lists that differ in their count, so each query below can be traced to one element. The
    // button in row 0 moves the keys of the lists to 1 and up.
    show(R"([{"type":"button"},
        {"type":"product_list","product_list_type":"bestseller","count":10,"order":"desc","sortby":"total_sales"},
        {"type":"product_list","product_list_type":"special_category","count":8,"category_id":12},
        {"type":"product_list","product_list_type":"recent","count":4,"order":"desc","sortby":"date"},
        {"type":"post_list","post_list_type":"recent","count":3,"order":"asc","sortby":"date"}])");
    std::vector<std::string> queries;
    for (const auto& request : requestsTo("/zephlon/get_products")) queries.push_back(request.query);
    // The requests may arrive in any order, so they are sorted as text before comparing. That puts
    // "category_id" before "count", and "count=10" before "count=4".
    std::sort(queries.begin(), queries.end());
    // Only the category list names the fields it wants. Its element has no order or sortby, and
    // these are still sent, but empty.
    EXPECT_EQ(queries,
              (std::vector<std::string>{
                  "category_id=12&count=8&fields=id%2Ctitle%2Cimages%2Cprice%2Csale_price%2Cin_stock&"
                  "order=&sortby=",
                  "count=10&order=desc&sortby=total_sales", "count=4&order=desc&sortby=date"}));
    ASSERT_EQ(requestsTo("/zephlon/posts").size(), 1u);
    EXPECT_EQ(requestsTo("/zephlon/posts")[0].query, "count=3&order=asc&sortby=date");
    for (const char* key : {"1-bestseller", "2-special_category", "3-recent"}) {
        // Each reply has to land in the model of its own row, found by key, although all three
        // lists use the same address.
        auto list = screen->elements.modelFor<app::GridProductList>(key);
        ASSERT_TRUE(list && list->items) << key;
        EXPECT_EQ(list->items->size(), 2u) << key;
    }
    auto strip = cell<app::CollectionViewInTableViewCell>(1);
    ASSERT_TRUE(strip);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(strip)) << "the row was reloaded with its list";
    // This row starts 70 + 3 x 430 = 1360 points down, so its cell is asked from the screen
    // directly, which works for a row out of view.
    auto posts = std::dynamic_pointer_cast<app::BlogPostCollectionInTableViewCell>(
        screen->cellForRow(table(), kit::IndexPath::forRow(4, 0)));
    ASSERT_TRUE(posts);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(posts));
}

// An empty list is treated like a failed request: the items stay unset and the strip goes on
// showing its indicator instead of an empty row.
TEST_F(SinglePostBuilderViewControllerTest, ListReply_EmptyOrFailed_KeepsTheRowWaiting) {
    for (const support::LoopbackShop::Reply& reply :
         {support::LoopbackShop::Reply{.body = R"({"data":[]})"}, support::LoopbackShop::Reply{.body = "{}"},
          support::LoopbackShop::Reply{.status = 500, .body = R"({"errors":[{"message":"x"}]})"}}) {
        SetUp();
        server->route("GET", "zephlon/get_products", reply);
        show(R"([{"type":"product_list","product_list_type":"recent"}])");
        auto list = screen->elements.modelFor<app::GridProductList>("0-recent");
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->items);
        auto strip = cell<app::CollectionViewInTableViewCell>(0);
        ASSERT_TRUE(strip);
        EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(strip));
        TearDown();
    }
}

TEST_F(SinglePostBuilderViewControllerTest, RowHeight_ByKindAndCatalogMode_FollowsTheTable) {
    // The lists stay without items here, so their heights below come from the kind of the row and
    // not from what was loaded.
    server->route("GET", "zephlon/get_products", {.status = 500, .body = "{}"});
    server->route("GET", "zephlon/posts", {.status = 500, .body = "{}"});
    show(R"([{"type":"slider","items":[{},{}]},{"type":"button"},
        {"type":"product_list","product_list_type":"recent"},{"type":"grid","items":[{},{},{}]},
        {"type":"slider"},{"type":"grid","items":[]},{"type":"banner"},{"type":"post_list","post_list_type":"recent"},
        {"type":"product_list","product_list_type":"special_category"},
        {"type":"product_list","product_list_type":"bestseller"},
        {"type":"lottery_leader_board"},{"type":"text"},{"type":"video"}])");
    const auto automatic = kit::UITableView::automaticDimension;
    // Expected heights in row order. Rows 4 and 5 are a slider and a grid without items and
    // collapse to 0, while lists still waiting for items keep their full height.
    const kit::CGFloat normal[] = {200, 70,  430, 125,       0,         0,        180,
                                   300, 430, 430, automatic, automatic, automatic};
    for (int row = 0; row < 13; ++row) EXPECT_EQ(screen->rowHeight(row), normal[row]) << row;
    // Nothing is reloaded after the switch, so the height has to be worked out from the current
    // setting at each call. Product rows shrink from 430 to 300, and the post list in row 7 stays
    // at 300.
    shop().plugins_catalog_mode = true;
    for (int row : {2, 8, 9}) EXPECT_EQ(screen->rowHeight(row), 300) << row;
    EXPECT_EQ(screen->rowHeight(7), 300);
    // The thirteen elements have keys 0 to 12, so 13 is the first row without one.
    EXPECT_EQ(screen->rowHeight(13), 0) << "past the keys";
    // A recent list would be 300 high in catalog mode, so the 0 shows that the number in the key
    // is checked against the row before the kind is used.
    screen->elements.GridKeys->at(4) = "5-recent";
    EXPECT_EQ(screen->rowHeight(4), 0) << "a key whose number is not its row";
    EXPECT_EQ(screen->heightForHeader(table(), 0), 0);
    EXPECT_EQ(screen->heightForFooter(table(), 0), 0);
}

TEST_F(SinglePostBuilderViewControllerTest, Appear_TitleIsTheAppNameAndLeavingEmptiesIt) {
    shop().AppName = "فروشگاه چای";
    show("[]");
    EXPECT_EQ(screen->navigationItem()->title(), "فروشگاه چای");
    // Pushing another screen makes this one disappear, which is what empties its title.
    navigation->pushViewController(kit::make<kit::UIViewController>(), false);
    settle();
    // A title that is unset and one that is an empty text both count as empty.
    EXPECT_EQ(screen->navigationItem()->title().value_or(""), "");
}

TEST_F(SinglePostBuilderViewControllerTest, CategoriesButton_EachTap_PushesAFreshCategoryList) {
    show("[]");
    // The action is called directly without a sender, so it must not rely on one. Settling between
    // the taps lets the first push finish before the second begins.
    screen->btn_showCategories_(nullptr);
    settle();
    screen->btn_showCategories_(nullptr);
    settle();
    const auto names = stack();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], "CategoriesTableViewController");
    EXPECT_EQ(names[2], "CategoriesTableViewController");
    // Equal names would also fit one screen reused, so the objects themselves are compared.
    EXPECT_NE(navigation->viewControllers()[1], navigation->viewControllers()[2]);
}

TEST_F(SinglePostBuilderViewControllerTest, LastOrder_ByReply_PresentsTheResultOnceAndOnlyForAnOrder) {
    const struct {
        const char* what;
        support::LoopbackShop::Reply reply;
        bool presented;
    } cases[] = {
        {"order", {.body = R"({"order":{"id":57,"status":"completed"}})"}, true},
        {"no order", {.body = R"({"success":true})"}, false},
        {"order id 0", {.body = R"({"order":{"id":0}})"}, false},
        {"failure", {.status = 500, .body = R"({"errors":[{"message":"x"}]})"}, false},
    };
    for (const auto& c : cases) {
        SetUp();
        server->route("GET", "zephlon/orders/57", c.reply);
        // The pending order has to be set after the set-up and before show(), because the check
        // runs while the screen appears.
        app::currentCustomer().lastOrderId = 57;
        app::currentCustomer().checkForOrderResult = true;
        kit::UIApplication::shared().becomeActive();
        show("[]");
        // The pending order is forgotten whatever the reply was, even on a failure, both in memory
        // and in the stored copy. Otherwise the next appearance or the next start of the app would
        // ask for it again.
        EXPECT_EQ(app::currentCustomer().lastOrderId, 0) << c.what;
        EXPECT_FALSE(app::currentCustomer().checkForOrderResult) << c.what;
        EXPECT_EQ(storedOrderId(), 0) << c.what;
        auto page = std::dynamic_pointer_cast<app::PaymentResultVc>(presented());
        EXPECT_EQ(page != nullptr, c.presented) << c.what;
        if (page) {
            ASSERT_TRUE(page->model);
            EXPECT_EQ(page->model->id, 57);
        }
        // Appearing a second time must not repeat the check, since the id is 0 and the flag is off
        // by now.
        screen->viewWillAppear(false);
        waitForReplies();
        // The check asks once; a result page shown reloads its order once more.
        EXPECT_EQ(requestsTo("/zephlon/orders/57").size(), c.presented ? 2u : 1u) << "asked once: " << c.what;
        TearDown();
    }
}

}  // namespace
