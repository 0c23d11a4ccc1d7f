// The segmented category browser and its quick-cart panel against a real shop on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "app/strips/StripTestSupport.h"
#include "cart/ShoppingCart.h"
#include "catalogue/ActivityViewController.h"
#include "catalogue/CategoriesV3ViewController.h"
#include "catalogue/QuickCartTableViewCell.h"
#include "core/Formatters.h"
#include "core/ShellHooks.h"
#include "foundation/Console.h"
#include "services/SideDrawerController.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/ScreenProbe.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIScreen.h"
#include "uikit/UIStoryboard.h"

namespace app {
namespace {

using support::LoopbackShop;

// Runs the segmented category browser on a stage against the loopback shop and checks its pages,
// the quick-cart panel, the repeats after failures and the way to checkout. Most tests use
// openBrowser(), which routes a children reply and waits until the panel is prepared; those whose
// reply fails or holds no usable child call startBrowser() and do their own waiting. Cart tests
// fill the shared ShoppingCart before opening the browser and keep pointers to the same products,
// so they can read what an action did to each line. Looped cases call fresh() first, while the
// shop and its request log carry on.
constexpr const char* kChildrenPath = "zephlon/products/categories/v2";

class CategoriesV3ViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    void fresh() { cataloguetest::resetCatalogue(shop_.baseURL()); }

    // The browser of category 10 on a stack; its children request is on its way.
    std::shared_ptr<CategoriesV3ViewController> startBrowser() {
        auto browser = std::dynamic_pointer_cast<CategoriesV3ViewController>(
            MyUIViewController::storyboardInstance<CategoriesV3ViewController>());
        if (!browser) return nullptr;
        // The category must be set before the stage shows the browser, because its id goes into
        // the children request as parent=10.
        browser->category = std::make_shared<ProductCategoriesModel>();
        browser->category->id = 10;
        browser->category->name = "پوشاک";
        // Kept in the fixture, so that window and navigation stack outlive this helper. In a
        // looped test this also replaces the stage of the previous case.
        stage_ = cataloguetest::Stage::around(browser);
        return browser;
    }

    // The browser of category 10 on a stack, once the children have arrived.
    std::shared_ptr<CategoriesV3ViewController> openBrowser(const std::string& fixture) {
        // The route has to exist before startBrowser(), which sets the request going.
        shop_.route("GET", kChildrenPath, LoopbackShop::fixture(fixture));
        auto browser = startBrowser();
        if (!browser) return nullptr;
        // blurView is created together with the pages, so a non-null value marks the end of
        // loading. If it does not come in time the helper returns null, and the caller's
        // ASSERT_TRUE ends the test.
        if (!support::pumpUntil([&] { return browser->blurView != nullptr; })) return nullptr;
        stage_.settle();
        return browser;
    }
    // Pages lie side by side, one screen width each, so page i starts at i * screenWidth().
    static kit::CGFloat screenWidth() { return kit::UIScreen::main().bounds().size.width; }

    LoopbackShop shop_;
    // Declared after shop_ and therefore destroyed before it: the screens go while the server they
    // talk to still exists.
    cataloguetest::Stage stage_;
};

TEST_F(CategoriesV3ViewControllerTest, Load_ByChildCount_BuildsOnePagePerChildAndStartsOnTheLast) {
    const struct {
        const char* fixture;
        std::vector<std::string> segments;
    } cases[] = {
        {"categories_v2-one-child.json", {"مردانه"}},
        {"categories_v2-children.json", {"مردانه", "زنانه", "بچگانه", "ورزشی", "کفش"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        fresh();
        auto browser = openBrowser(c.fixture);
        ASSERT_TRUE(browser);
        // The embedded product lists ask for their pages too; the browser's own request is the children's.
        const auto requests = shop_.requests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& request) {
            return request.query.find("parent=10") != std::string::npos;
        }));
        auto strip = browser->tabStripView.lock();
        std::vector<std::string> titles;
        for (const auto& item : strip->items()) titles.push_back(item.title);
        EXPECT_EQ(titles, c.segments) << "children of the category only, no credit";
        // The strip is set up for three visible items whether there is one child or five.
        EXPECT_EQ(strip->options().visibleItems, 3);
        // Five children make this 4, so the browser opens scrolled by four screen widths; a single
        // child gives 0 and no scroll.
        const int last = static_cast<int>(c.segments.size()) - 1;
        EXPECT_EQ(strip->selectedIndex(), last);
        auto pages = browser->inlineScrollView.lock();
        EXPECT_EQ(pages->contentOffset().x, last * screenWidth());

        // Bound by reference, so that its address can be compared with that of a second call at
        // the end of the case.
        const auto& screens = browser->viewControllers();
        ASSERT_EQ(screens.size(), c.segments.size());
        for (std::size_t i = 0; i < screens.size(); ++i) {
            auto list = std::dynamic_pointer_cast<ActivityViewController>(screens[i]);
            ASSERT_TRUE(list);
            EXPECT_EQ(list->CategoryModel->name, c.segments[i]);
            EXPECT_EQ(list->displayType, ActivityViewController::DisplayType::SingleCol);
            EXPECT_FALSE(list->ShowSearchbar);
            // The pages are not children of the browser, as checked below, so they are given the
            // navigation stack through parentVC.
            EXPECT_EQ(list->parentVC.lock(), stage_.navigation);
            EXPECT_EQ(list->view()->frame().origin.x, static_cast<kit::CGFloat>(i) * screenWidth());
            EXPECT_EQ(list->view()->superview(), pages);
        }
        EXPECT_TRUE(browser->children().empty()) << "pages are not child screens";
        EXPECT_EQ(&browser->viewControllers(), &screens) << "built once";
    }
}

TEST_F(CategoriesV3ViewControllerTest, SegmentsAndPages_EitherWay_StayInStep) {
    auto browser = openBrowser("categories_v2-children.json");
    ASSERT_TRUE(browser);
    auto strip = browser->tabStripView.lock();
    auto pages = browser->inlineScrollView.lock();
    // Each step starts where the one before ended, so taps and swipes have to pick up each other's
    // position.
    const struct {
        const char* name;
        bool bySegment;
        int index;
    } steps[] = {{"tap segment 0", true, 0},
                 {"swipe to page 2", false, 2},
                 {"tap segment 3", true, 3},
                 {"swipe to page 1", false, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.bySegment) {
            ASSERT_EQ(strip->simulateTap(step.index), std::nullopt);
        } else {
            // Ten points past the page start, so the check below also proves the snap: with a
            // width of 375, page 2 is set to 760 and must end at 750.
            pages->setContentOffset({step.index * screenWidth() + 10, 0});
            // Setting the offset in code does not end a deceleration, so the delegate method is
            // called by hand as a finished swipe would do.
            browser->scrollViewDidEndDecelerating(pages);
        }
        stage_.settle();
        EXPECT_EQ(strip->selectedIndex(), step.index);
        EXPECT_EQ(pages->contentOffset().x, step.index * screenWidth());
    }
    // The index is the number of whole widths scrolled, without rounding up: 749 / 375 is just
    // under 2 and gives 1, while 750 gives 2. A zero width yields no index instead of a division
    // by zero.
    EXPECT_EQ(CategoriesV3ViewController::pageIndex(749, 375), 1);
    EXPECT_EQ(CategoriesV3ViewController::pageIndex(750, 375), 2);
    EXPECT_EQ(CategoriesV3ViewController::pageIndex(100, 0), std::nullopt) << "no width, no change";
}

// Two lines of one product that differ only by variation: each action changes its own row's line.
TEST_F(CategoriesV3ViewControllerTest, QuickCartActions_TwoVariationsOfOneProduct_ChangeOnlyTheRowsLine) {
    auto line = [](std::int64_t variation, std::int64_t quantity, std::int64_t price) {
        auto product = striptest::fakeProduct({.id = 7, .title = "تیشرت", .price = price});
        product->variation_id = variation;
        product->quantity = quantity;
        return product;
    };
    enum class Act { plus, minus, remove };
    const struct {
        const char* name;
        Act act;
        int row;
        std::int64_t red, blue;  // quantities after the action; 0: the line is sent as removed
        // Red starts at 2 unless a case says otherwise, and blue starts at 3. A plus on the second
        // row therefore expects 2 and 4, a minus on the first 1 and 3. The last case starts red at
        // 1, so its minus reaches 0 and turns into a removal.
        std::int64_t redStart = 2;
    } cases[] = {
        {"plus on the second", Act::plus, 1, 2, 4},
        {"plus on the first", Act::plus, 0, 3, 3},
        {"minus on the second", Act::minus, 1, 2, 2},
        {"minus on the first", Act::minus, 0, 1, 3},
        {"delete the second", Act::remove, 1, 2, 0},
        {"delete the first", Act::remove, 0, 0, 3},
        {"minus at one removes the first", Act::minus, 0, 0, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        shop_.route("POST", "zephlon/cart", LoopbackShop::fixture("cart-two-lines.json"));
        auto red = line(71, c.redStart, 1000);
        auto blue = line(72, 3, 1500);
        // Set after fresh() and before the browser opens, since the checkout title is checked
        // right after loading.
        ShoppingCart::shared().setCartItems({red, blue});
        auto browser = openBrowser("categories_v2-one-child.json");
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->btn_TotalCheckout.lock()->title(kit::UIControlState::normal), "تکمیل سفارش");
        browser->ShowMoreCart(nullptr);
        stage_.settle();
        EXPECT_EQ(browser->con_cartViewVontainer_height.lock()->constant(),
                  CategoriesV3ViewController::kExpanded);
        auto table = browser->myTable.lock();
        ASSERT_EQ(table->numberOfRows(0), 2);
        const kit::IndexPath at = kit::IndexPath::forRow(c.row, 0);
        auto cell = std::dynamic_pointer_cast<QuickCartTableViewCell>(table->cellForRow(at));
        ASSERT_TRUE(cell);
        // Both rows carry the tag 7, the product id, so the tag cannot tell the two variations
        // apart; the actions have to find their line in another way.
        EXPECT_EQ(cell->tag(), 7);

        // Marks where this case begins in the shop's request log, which also holds the requests of
        // earlier cases.
        const auto before = shop_.requestCount();
        // Testing red is enough for the minus: blue ends at 0 in just one case, and that one is a
        // delete.
        const bool removes = c.act == Act::remove || c.red == 0;
        if (c.act == Act::remove) cell->Delete();
        if (!removes) {
            ASSERT_EQ(table->simulateSwipeRow(at).size(), 2u);
        } else if (c.act == Act::minus) {
            // Index 1 is the minus action. Its handler gets a null action here, so it has to work
            // from the index path alone.
            table->simulateSwipeRow(at)[1]->handler()(nullptr, at);
            // Checked before the run loop is pumped, while the removal is still on its way.
            EXPECT_TRUE(UIViewExt::hasActivityIndicatory(cell)) << "the row waits for the removal";
        }
        if (removes) {
            // The embedded product lists ask for their pages too; the removal is the cart POST.
            const auto cartPosts = [&] {
                std::vector<std::string> bodies;
                // A copy taken on each look, so the iterators below stay valid while further
                // requests arrive.
                const auto requests = shop_.requests();
                for (auto at = requests.begin() + static_cast<std::ptrdiff_t>(before); at != requests.end();
                     ++at) {
                    if (at->method == "POST" && at->path.find("zephlon/cart") != std::string::npos)
                        bodies.push_back(at->body);
                }
                return bodies;
            };
            ASSERT_TRUE(support::pumpUntil([&] { return cartPosts().size() == 1; }));
            // The sent cart leaves out the removed line; the two lines tell apart by their counts.
            const std::string body = cartPosts().front();
            // Deleting the second row keeps red, so the body must hold quantity 2 and not 3. The
            // minus at one is on row 0: the kept line is blue with 3, and the missing one is red
            // with its starting count 1. This works because the two lines never start with equal
            // counts.
            const std::string kept = "\"quantity\":" + std::to_string(c.row == 0 ? 3 : c.redStart);
            const std::string gone = "\"quantity\":" + std::to_string(c.row == 0 ? c.redStart : 3);
            EXPECT_NE(body.find(kept), std::string::npos) << body;
            EXPECT_EQ(body.find(gone), std::string::npos) << body;
            // The test's own pointers still show the flag, even after the shared cart has taken
            // over the lines of the server's reply.
            EXPECT_TRUE(c.row == 0 ? red->deleted : blue->deleted);
            EXPECT_FALSE(c.row == 0 ? blue->deleted : red->deleted);
            // 31 is the id of the first line in the reply, while both local lines have id 7, so
            // this tells that the reply has replaced the cart.
            ASSERT_TRUE(support::pumpUntil([] {
                return ShoppingCart::shared().CartItems().front()->id == 31;
            })) << "the server's cart comes back";
            support::advance(1);  // the spinner's fade
            stage_.settle();
            EXPECT_FALSE(UIViewExt::hasActivityIndicatory(cell->btn_delete.lock()));
            EXPECT_FALSE(table->isEditing());
            continue;
        }
        auto actions = table->simulateSwipeRow(at);
        ASSERT_EQ(actions.size(), 2u);
        EXPECT_EQ(actions[0]->title(), "➕");
        EXPECT_EQ(actions[1]->title(), "➖");
        // Plus comes first and minus second, as the titles above confirm.
        actions[c.act == Act::plus ? 0 : 1]->handler()(actions[0], at);
        stage_.settle();
        EXPECT_EQ(red->quantity, c.red);
        EXPECT_EQ(blue->quantity, c.blue);
        if (c.act == Act::plus) {
            const auto& changed = c.row == 0 ? red : blue;
            // The cell was fetched before the action, so this proves that the visible row is
            // updated in place. A plus on the second row gives count 4 and the amount 1500 * 4 =
            // 6000.
            EXPECT_EQ(cell->lbl_count.lock()->text(), "تعداد : " + std::to_string(changed->quantity) + "  " +
                                                          formatPrice(changed->price * changed->quantity));
        }
        EXPECT_EQ(browser->btn_TotalPrice.lock()->title(kit::UIControlState::normal),
                  formatPrice(ShoppingCart::shared().Total))
            << "the bar follows the cart";
    }
}

// A line of a chosen variation is charged at the variation's price: the row shows that amount, as the bar.
TEST_F(CategoriesV3ViewControllerTest, QuickCartLine_ChosenVariation_ShowsTheVariationsPriceTimesTheCount) {
    enum class Act { none, plus, minus };
    const struct {
        const char* name;
        Act act;
        std::int64_t count;
    } cases[] = {
        {"as listed", Act::none, 2},
        {"after a plus", Act::plus, 3},
        {"after a minus", Act::minus, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // The product's own price differs from the variation's, so using the wrong one shows at
        // once: after a plus the row must read 3 * 450000 = 1350000, not 1260000.
        auto product = striptest::fakeProduct({.id = 7, .title = "تیشرت", .price = 420000});
        ServerVariation chosen;
        chosen.variation_id = 55;
        chosen.display_price = 450000;
        product->variations = std::vector<ServerVariation>{chosen};
        // Matches the id of the one entry in variations, which is how the line points to its
        // price.
        product->variation_id = 55;
        product->quantity = 2;
        ShoppingCart::shared().setCartItems({product});
        auto browser = openBrowser("categories_v2-one-child.json");
        ASSERT_TRUE(browser);
        browser->ShowMoreCart(nullptr);
        stage_.settle();
        auto table = browser->myTable.lock();
        const kit::IndexPath at = kit::IndexPath::forRow(0, 0);
        if (c.act != Act::none) {
            auto actions = table->simulateSwipeRow(at);
            ASSERT_EQ(actions.size(), 2u);
            actions[c.act == Act::plus ? 0 : 1]->handler()(actions[0], at);
            stage_.settle();
        }
        // Asserted first, so that a wrong amount below cannot come from a wrong count.
        ASSERT_EQ(product->quantity, c.count);
        auto cell = std::dynamic_pointer_cast<QuickCartTableViewCell>(table->cellForRow(at));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->lbl_price.lock()->text(), formatPrice(450000 * c.count));
        EXPECT_EQ(browser->btn_TotalPrice.lock()->title(kit::UIControlState::normal),
                  formatPrice(450000 * c.count));
    }
}

// Two products whose ids share their low 32 bits: the delete button removes its own row's line.
TEST_F(CategoriesV3ViewControllerTest, QuickCartDelete_IdsAlikeInTheTag_RemovesOnlyItsOwnLine) {
    shop_.route("POST", "zephlon/cart", LoopbackShop::fixture("cart-two-lines.json"));
    // This is 4294967303. Cut down to 32 bits it becomes 7, the id of the other product, so a
    // lookup by a tag of that size would hit the first line.
    constexpr std::int64_t kWide = (std::int64_t{1} << 32) + 7;
    auto narrow = striptest::fakeProduct({.id = 7, .title = "تیشرت", .price = 1000});
    auto wide = striptest::fakeProduct({.id = kWide, .title = "کلاه", .price = 500});
    // Equal counts are fine here, because the test reads the deleted flags and not the quantities
    // in the sent cart.
    narrow->quantity = wide->quantity = 1;
    ShoppingCart::shared().setCartItems({narrow, wide});
    auto browser = openBrowser("categories_v2-one-child.json");
    ASSERT_TRUE(browser);
    browser->ShowMoreCart(nullptr);
    stage_.settle();
    // Row 1 is the wide product, as rows follow the order of the cart.
    auto cell = std::dynamic_pointer_cast<QuickCartTableViewCell>(
        browser->myTable.lock()->cellForRow(kit::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    const auto before = shop_.requestCount();
    cell->Delete();
    ASSERT_TRUE(support::pumpUntil([&] { return shop_.requestCount() > before; }));
    EXPECT_TRUE(wide->deleted);
    EXPECT_FALSE(narrow->deleted);
}

// A stored line whose price times count is beyond 64 bits shows the largest amount instead of a wrapped one.
TEST_F(CategoriesV3ViewControllerTest, QuickCartLine_AmountsBeyondTheRange_StayAtTheBound) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    // The first case overflows in the multiplication: half the maximum times 3 is about one and a
    // half times the maximum. The second has an amount that still fits, 1 * kMost, but its count
    // has no room for one more, so the plus must leave it as it is.
    const struct {
        const char* name;
        std::int64_t price, quantity;
        bool plus;
        // The label has two forms: a freshly drawn row holds the count alone, while a plus
        // rewrites it with the amount behind the count.
        std::string count;
    } cases[] = {
        {"line price", kMost / 2, 3, false, "تعداد : " + formatNumber(3)},
        {"plus at the largest count", 1, kMost, true,
         "تعداد : " + std::to_string(kMost) + "  " + formatPrice(kMost)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        auto product = striptest::fakeProduct({.id = 7, .title = "تیشرت", .price = c.price});
        product->quantity = c.quantity;
        ShoppingCart::shared().setCartItems({product});
        auto browser = openBrowser("categories_v2-one-child.json");
        ASSERT_TRUE(browser);
        browser->ShowMoreCart(nullptr);
        stage_.settle();
        auto table = browser->myTable.lock();
        const kit::IndexPath at = kit::IndexPath::forRow(0, 0);
        // Fetched before the plus, so the texts checked at the end belong to a row that was
        // updated in place.
        auto cell = std::dynamic_pointer_cast<QuickCartTableViewCell>(table->cellForRow(at));
        ASSERT_TRUE(cell);
        if (c.plus) {
            auto actions = table->simulateSwipeRow(at);
            ASSERT_EQ(actions.size(), 2u);
            actions[0]->handler()(actions[0], at);
            stage_.settle();
            EXPECT_EQ(product->quantity, kMost);
        }
        EXPECT_EQ(cell->lbl_price.lock()->text(), formatPrice(kMost));
        EXPECT_EQ(cell->lbl_count.lock()->text(), c.count);
    }
}

TEST_F(CategoriesV3ViewControllerTest, QuickCart_EmptyCart_ShowsTheEmptyTextsAndTogglesByTheBlur) {
    ShoppingCart::shared().setCartItems({});
    auto browser = openBrowser("categories_v2-one-child.json");
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->btn_TotalCheckout.lock()->title(kit::UIControlState::normal), "شما سفارشی نداده اید");
    // A title that was never set and an empty one both count as no price.
    EXPECT_EQ(browser->btn_TotalPrice.lock()->title(kit::UIControlState::normal).value_or(""), "");
    EXPECT_EQ(browser->blurView->alpha(), 0);
    support::ScreenProbe probe(stage_.window);
    // A tap on the checkout bar opens the panel, the same result that other tests get by calling
    // ShowMoreCart directly.
    ASSERT_EQ(kit::UIGestureRecognizer::simulateTap(browser->pn_TotalCheckoutContainer.lock()), std::nullopt);
    stage_.settle();
    EXPECT_EQ(browser->blurView->alpha(), 1);
    // An empty cart gives no section at all, not a section without rows; the background view fills
    // the table instead.
    EXPECT_EQ(browser->myTable.lock()->numberOfSections(), 0);
    EXPECT_NE(browser->myTable.lock()->backgroundView(), nullptr);
    // The blur view is kept between openings and just fades, so it is still there to be checked
    // after closing.
    ASSERT_EQ(kit::UIGestureRecognizer::simulateTap(browser->blurView), std::nullopt);
    stage_.settle();
    EXPECT_EQ(browser->con_cartViewVontainer_height.lock()->constant(),
              CategoriesV3ViewController::kCollapsed);
    EXPECT_EQ(browser->blurView->alpha(), 0);
}

TEST_F(CategoriesV3ViewControllerTest, LoadCategories_Failing_RepeatsAfter4And6And8SecondsUnderTheIndicator) {
    shop_.route("GET", kChildrenPath, LoopbackShop::fixture("generic-error.json", 500));
    int failures = 0;  // the shop client logs each failed reply before the screen hears of it
    kit::Console::setSink([&](std::string_view line) {
        if (line.find("❌") != std::string_view::npos && line.find("END") != std::string_view::npos)
            ++failures;
    });
    auto browser = startBrowser();
    ASSERT_TRUE(browser);
    ASSERT_TRUE(support::pumpUntil([&] { return failures == 1; }));
    // The waits are cumulative: requests leave at 0, 4, 10 and 18 s, and each is checked 0.1 s
    // early and again when due. The final 60 s show that the fourth failure ends the series.
    const struct {
        double wait;
        int requests;
    } steps[] = {{3.9, 1}, {0.1, 2}, {5.9, 2}, {0.1, 3}, {7.9, 3}, {0.1, 4}, {60, 4}};
    for (const auto& step : steps) {
        support::advance(step.wait);
        // The plain request count is enough here, because no children arrive and so no embedded
        // product list adds requests of its own.
        ASSERT_TRUE(
            support::pumpUntil([&] { return static_cast<int>(shop_.requestCount()) == step.requests; }));
        // The failure must be logged and then settled before the next advance, since the next wait
        // starts when the screen handles the reply.
        ASSERT_TRUE(support::pumpUntil([&] { return failures == step.requests; }));
        stage_.settle();
    }
    EXPECT_EQ(browser->retry, 4);
    EXPECT_TRUE(UIViewExt::hasActivityIndicatory(browser->view())) << "a fourth failure leaves it up";
    EXPECT_EQ(browser->blurView, nullptr) << "the panel is never prepared";
}

// Replies without usable children: none at all leaves the indicator up for good and is not asked again;
// children of other parents only give a browser with no segment and no page.
TEST_F(CategoriesV3ViewControllerTest, LoadCategories_ReplyWithoutChildren_NoPagesAndNoRepeat) {
    // An entry named Credit counts as no child, although its parent is 10, so that reply acts like
    // an empty list. An entry of parent 20 is enough to end the loading, but it is then left out,
    // and the browser stands without pages.
    const struct {
        const char* name;
        const char* body;
        bool indicatorStays;
    } cases[] = {
        {"no list", "{}", true},
        {"empty list", R"({"product_categories":[]})", true},
        {"only credit", R"({"product_categories":[{"id":11,"name":"Credit","parent":10}]})", true},
        {"other parents only", R"({"product_categories":[{"id":21,"name":"نوه","parent":20}]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        shop_.route("GET", kChildrenPath, {.body = c.body});
        const auto before = shop_.requestCount();
        int replies = 0;
        kit::Console::setSink([&](std::string_view line) {
            // Counts every finished reply whatever its outcome, whereas the failing test also
            // looks for the ❌ mark.
            if (line.find("END") != std::string_view::npos) ++replies;
        });
        auto browser = startBrowser();
        ASSERT_TRUE(browser);
        ASSERT_TRUE(support::pumpUntil([&] { return replies == 1; }));
        stage_.settle();
        // Longer than the 4 + 6 + 8 = 18 s in which a failed load would have sent all its repeats.
        support::advance(30);
        stage_.settle();
        EXPECT_EQ(shop_.requestCount(), before + 1) << "no repeat";
        EXPECT_EQ(UIViewExt::hasActivityIndicatory(browser->view()), c.indicatorStays);
        EXPECT_EQ(browser->blurView == nullptr, c.indicatorStays) << "the panel is prepared with the pages";
        EXPECT_TRUE(browser->CategoriesList.empty());
        EXPECT_TRUE(browser->tabStripView.lock()->items().empty());
        if (!c.indicatorStays) {
            // -1 means that no segment is selected.
            EXPECT_EQ(browser->tabStripView.lock()->selectedIndex(), -1);
            EXPECT_TRUE(browser->viewControllers().empty());
        }
        // The counting sink refers to replies, which ends with this pass of the loop, so a silent
        // sink has to take its place first.
        kit::Console::setSink([](std::string_view) {});
    }
}

TEST_F(CategoriesV3ViewControllerTest, PanelDrag_OnlyDownwardOnTheOpenPanel_MovesThenCloses) {
    auto browser = openBrowser("categories_v2-one-child.json");
    ASSERT_TRUE(browser);
    auto panel = browser->pn_CartViewController.lock();
    ASSERT_TRUE(panel->gestureRecognizers() && !panel->gestureRecognizers()->empty());
    // The panel's first recognizer must be the pan; the test feeds it events directly instead of
    // simulating touches.
    auto pan = std::dynamic_pointer_cast<kit::UIPanGestureRecognizer>(panel->gestureRecognizers()->front());
    ASSERT_TRUE(pan);
    auto height = browser->con_cartViewVontainer_height.lock();
    const auto closedY = panel->center().y;
    // The same event is fired again once the panel is open, so the open state is the only
    // difference between the two outcomes.
    ASSERT_TRUE(pan->fire(
        {.state = kit::UIGestureRecognizerState::began, .translation = {0, 30}, .velocity = {0, 50}}));
    EXPECT_EQ(panel->center().y, closedY) << "a closed panel does not move";

    browser->ShowMoreCart(nullptr);
    stage_.settle();
    const auto openY = panel->center().y;
    // y grows downward, so a translation of 30 with a positive velocity moves the centre to openY
    // + 30.
    ASSERT_TRUE(pan->fire(
        {.state = kit::UIGestureRecognizerState::began, .translation = {0, 30}, .velocity = {0, 50}}));
    EXPECT_EQ(panel->center().y, openY + 30);
    // The translation still points down while the velocity is negative. The panel stays put, so it
    // is the velocity that decides the direction.
    ASSERT_TRUE(pan->fire(
        {.state = kit::UIGestureRecognizerState::changed, .translation = {0, 10}, .velocity = {0, -50}}));
    EXPECT_EQ(panel->center().y, openY + 30) << "moving up changes nothing";
    // On release the velocity decides again: -5 keeps the panel expanded despite the 40 points of
    // translation, and 80 in the next event closes it.
    ASSERT_TRUE(pan->fire(
        {.state = kit::UIGestureRecognizerState::ended, .translation = {0, 40}, .velocity = {0, -5}}));
    EXPECT_EQ(height->constant(), CategoriesV3ViewController::kExpanded) << "released while moving up stays";
    ASSERT_TRUE(pan->fire(
        {.state = kit::UIGestureRecognizerState::ended, .translation = {0, 60}, .velocity = {0, 80}}));
    stage_.settle();
    EXPECT_EQ(height->constant(), CategoriesV3ViewController::kCollapsed);
}

TEST_F(CategoriesV3ViewControllerTest, CheckoutAndDrawer_FromTheHomeStack_PopsHomeThenShowsTheCartTab) {
    auto drawer = kit::make<kit::SideDrawerController>(kit::make<kit::UIViewController>(), nullptr,
                                                       kit::make<kit::UIViewController>());
    // Starts with every gesture allowed, so the navigationBar value checked below must have been
    // set by the browser.
    drawer->setOpenDrawerGestureModeMask(kit::DrawerGestureMode::all);
    // The hooks go in before the browser opens, because it limits the drawer's gestures while
    // loading.
    ShellHooks::shared().sideDrawer = [drawer] { return drawer; };
    int cartTabs = 0;
    ShellHooks::shared().goToCartTab = [&] { ++cartTabs; };
    auto browser = openBrowser("categories_v2-one-child.json");
    ASSERT_TRUE(browser);
    EXPECT_EQ(drawer->openDrawerGestureModeMask(), kit::DrawerGestureMode::navigationBar);

    // Without the home screen on the stack nothing is popped.
    ASSERT_TRUE(browser->perform("btn_checkOutWithSender:"));
    stage_.settle();
    EXPECT_EQ(stage_.navigation->topViewController(), browser);
    // The cart tab is shown even when there was no home screen to return to.
    EXPECT_EQ(cartTabs, 1);

    auto home = kit::UIStoryboard("Main").instantiateViewController("ExploreViewController");
    ASSERT_TRUE(home);
    // The plain screen between home and browser matters: popping a single level would end on it,
    // so reaching home proves a pop to that very screen.
    stage_.navigation->setViewControllers({home, kit::make<kit::UIViewController>(), browser});
    stage_.settle();
    ASSERT_TRUE(browser->perform("btn_checkOutWithSender:"));
    stage_.settle();
    EXPECT_EQ(stage_.navigation->topViewController(), home);
    // The count is cumulative over both checkouts, so 2 means one call for each.
    EXPECT_EQ(cartTabs, 2);
}

}  // namespace
}  // namespace app
