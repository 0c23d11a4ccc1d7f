// The older home table against a LoopbackShop: its product list, segues and heights.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "home/HomeTableViewController.h"
#include "strips/ProductsListCarouselViewController.h"

namespace {

using app::HomeTableViewController;

// Reuses the fixture's server, window and navigation for a different screen. The table member
// hides the fixture's function of the same name, and the explore screen is not presented here.
class HomeTableViewControllerTest : public hometest::HomeFixture {
  protected:
    // The route has to exist before the window becomes visible, because showing the table starts
    // its product request. On return the reply has been handled.
    void showTable(const std::string& reply) {
        server->route("GET", "zephlon/products", {.body = reply});
        table = kit::UIStoryboard("Main").instantiateViewController<HomeTableViewController>(
            "HomeTableViewController");
        navigation = kit::make<kit::UINavigationController>(table);
        window = kit::make<kit::UIWindow>();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        waitForReplies();
    }
    kit::CGFloat height(int section) {
        // A height of -1 means that the table gave none, which keeps that case apart from a real
        // height of 0.
        return table->heightForRow(table->tableView(), kit::IndexPath::forRow(0, section)).value_or(-1);
    }
    std::shared_ptr<HomeTableViewController> table;
};

// A reply with products fills the list and performs the segue by itself, so the carousel is
// already on top of the navigation stack with the same three products.
TEST_F(HomeTableViewControllerTest, Load_Products_FillTheTopListAndPerformItsSegue) {
    showTable(R"({"products":[{"id":1},{"id":2},{"id":3}]})");
    ASSERT_EQ(table->TopProducts.size(), 3u);
    auto carousel =
        std::dynamic_pointer_cast<app::ProductsListCarouselViewController>(navigation->topViewController());
    ASSERT_TRUE(carousel);
    ASSERT_TRUE(carousel->Products);
    EXPECT_EQ(carousel->Products->size(), 3u);
    EXPECT_EQ(carousel->HeaderTitle, "پرفروش ترین محصولات");
    // The section opens to 227 once its products have arrived. Without products it stays at 0, as
    // the next test shows.
    EXPECT_EQ(height(1), 227);
    EXPECT_EQ(height(2), 0);
    EXPECT_EQ(height(0), 200) << "the static table's own height";
    EXPECT_EQ(table->heightForHeader(table->tableView(), 1), 0);
    EXPECT_FALSE(table->titleForHeader(table->tableView(), 1));
}

// An empty products array and a reply that uses another key both count as no products: the section
// stays closed and nothing is pushed, so the table remains the one controller on the stack.
TEST_F(HomeTableViewControllerTest, Load_NoProducts_ChangesNothing) {
    for (const char* reply : {R"({"products":[]})", R"({"data":[{"id":1}]})"}) {
        SetUp();
        showTable(reply);
        EXPECT_TRUE(table->TopProducts.empty()) << reply;
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << reply;
        EXPECT_EQ(height(1), 0) << reply;
        TearDown();
    }
}

TEST_F(HomeTableViewControllerTest, ShouldPerformSegue_ByIdentifier_GatesOnItsList) {
    showTable(R"({"products":[]})");
    // With no lists loaded, the segues that depend on one are refused, while the offer and slider
    // segues are allowed regardless.
    const std::pair<const char*, bool> gates[] = {{"homeandgroupViewNewProduct_segue", false},
                                                  {"homeandgroupViewTopProduct_segue", false},
                                                  {"HomeBannerSegue", false},
                                                  {"segue_specialOffer", true},
                                                  {"homeandgroupViewSlider_segue", true}};
    for (const auto& [identifier, allowed] : gates)
        EXPECT_EQ(table->shouldPerformSegue(identifier, nullptr), allowed) << identifier;
    // For the banner segue it is enough that the slides are set, even to an empty list.
    table->HomeBannerSlides = std::vector<std::shared_ptr<app::BannerModel>>{};
    EXPECT_TRUE(table->shouldPerformSegue("HomeBannerSegue", nullptr));
    // The new products segue needs at least one product, since this list cannot be unset and an
    // empty one closes the gate.
    table->NewProducts = {std::make_shared<app::ProductsModel>()};
    EXPECT_TRUE(table->shouldPerformSegue("homeandgroupViewNewProduct_segue", nullptr));
}

}  // namespace
