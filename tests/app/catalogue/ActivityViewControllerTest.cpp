// The product list's requests, paging, retries, resets, sorting and search, against a LoopbackShop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../strips/StripTestSupport.h"
#include "catalogue/ActivityViewController.h"
#include "models/CustomerModel.h"
#include "net/HTTPClient.h"
#include "product/NewProductDetailsViewController.h"
#include "strips/ListProductCollectionViewCell.h"
#include "support/LoopbackShop.h"
#include "support/QueryFields.h"
#include "support/RunLoopHelpers.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/NSLayoutConstraint.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIScreen.h"

namespace app {
namespace {

using support::LoopbackShop;
using support::queryFields;
using Fields = std::map<std::string, std::string>;

// Most sources ask this path. The shop's replies are scripted by method and path, so a test that
// scripts another path leaves requests to this one without its reply.
constexpr const char* kProductsPath = "/zephlon/products";

// A reply of `count` products with ids from `first`.
std::string productsReply(int count, int first = 1) {
    // A count of 0 gives an empty array, and ids run upwards from the first: productsReply(2, 5)
    // gives {"products":[{"id":5},{"id":6}]}. Tests give each page its own id range so that they
    // can tell from an id which reply filled the list.
    std::string items;
    for (int i = 0; i < count; ++i) {
        if (!items.empty()) items += ",";
        items += R"({"id":)" + std::to_string(first + i) + "}";
    }
    return R"({"products":[)" + items + "]}";
}

// The query of a request without the locale the client adds.
Fields asked(const LoopbackShop::RecordedRequest& request) {
    // The locale is taken out so that tests can compare the whole map; a parameter the list should
    // not have sent then fails the comparison too.
    auto fields = queryFields(request.query);
    fields.erase("locale");
    return fields;
}

// Searches the view and everything below it, depth first, for a label whose text matches exactly.
// A null view counts as not showing the text, so this can be polled before the list has set a
// background view.
bool showsText(const std::shared_ptr<kit::UIView>& view, const std::string& text) {
    if (!view) return false;
    if (auto label = std::dynamic_pointer_cast<kit::UILabel>(view); label && label->text() == text)
        return true;
    for (const auto& child : view->subviews())
        if (showsText(child, text)) return true;
    return false;
}

// Common ground for these tests. A test scripts the shop's replies, builds the list with make(),
// puts it on a stage with show(), and then pumps the run loop until a condition holds. Replies
// must be scripted before show(), because showing the list sends its first request. After that,
// tests drive the list by calling its data source, delegate and action methods directly.
class ActivityViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        striptest::resetStrips();
        shop_ = std::make_unique<LoopbackShop>();
        // Points the app at this test's own loopback server. It must be set before a list is
        // shown, since the list's default addresses are built from it.
        striptest::shop().ServerName = shop_->baseURL();
        // The customer is shared by the whole process, so ids left by one wish list test would
        // otherwise reach the next; the empty wish list test relies on this.
        currentCustomer().WishList.clear();
    }
    void TearDown() override {
        // The stage goes before the shop, so the screen is taken down while the server it talks to
        // still exists.
        stage_ = {};
        shop_.reset();
    }
    // Builds a new list from the storyboard and replaces the previous one. The inputs callback
    // runs before anything is shown, because the source, the display type and the opener have to
    // be in place when the list loads.
    std::shared_ptr<ActivityViewController> make(
        const std::function<void(ActivityViewController&)>& inputs = {}) {
        list_ = kit::UIStoryboard("Main").instantiateViewController<ActivityViewController>(
            "ActivityViewController");
        if (inputs) inputs(*list_);
        return list_;
    }
    // Needs make() first. The new stage replaces the one held before, which is why tests that loop
    // over cases clear the stage at the end of each pass.
    void show() { stage_ = striptest::Stage::around(list_); }
    // Waits for at least this many requests, so success doesn't rule out extra ones. Tests that
    // need an exact number let the run loop go idle and then compare requestCount().
    bool untilRequests(std::size_t count) {
        return support::pumpUntil([&] { return shop_->requestCount() >= count; });
    }
    bool until(const std::function<bool()>& done) { return support::pumpUntil(done); }
    // Every request sent so far has had its reply handled, the dropped ones too.
    bool untilNoReplyIsDue() {
        return support::pumpUntil([] { return kit::HTTPClient::shared().pendingCount() == 0; });
    }
    // A missing container reads as 0, which is its state before the first reply and also after an
    // empty first page.
    int shown() const {
        return list_->ProductContainer ? static_cast<int>(list_->ProductContainer->size()) : 0;
    }
    // Shows the item at `index`, as scrolling to it would.
    void display(int index) {
        // Asking for the cell is what makes the list consider its next page. The paging tests pass
        // the fourth item from the end: index 0 of 4 items, index 2 of 6.
        auto collection = list_->collectionView.lock();
        list_->cellForItem(collection, kit::IndexPath::forItem(index, 0));
    }
    // Only valid once the list's view is loaded, as the collection view is dereferenced without a
    // check. The result itself may be null, which showsText accepts.
    std::shared_ptr<kit::UIView> background() const { return list_->collectionView.lock()->backgroundView(); }

    std::unique_ptr<LoopbackShop> shop_;
    std::shared_ptr<ActivityViewController> list_;
    striptest::Stage stage_;
};

// Which address, method and parameters each source asks with.
struct SourceCase {
    const char* name;
    // Takes the base address as an argument because the cases are built before any test runs,
    // while the shop's address is known only after SetUp.
    std::function<void(ActivityViewController&, const std::string& base)> inputs;
    const char* method;
    const char* path;
    // The complete set of parameters expected, not a selection; the locale is left out for GET
    // requests.
    Fields fields;
};

class ActivitySourceTest : public ActivityViewControllerTest,
                           public ::testing::WithParamInterface<SourceCase> {};

TEST_P(ActivitySourceTest, FirstRequest_BySource_GoesToItsAddressWithItsParameters) {
    const auto& c = GetParam();
    // Set for every source, not just the wish list, so the exact comparison below also shows that
    // the ids stay out of the other requests.
    currentCustomer().WishList = {4, 9};
    auto base = shop_->baseURL();
    make([&](ActivityViewController& list) { c.inputs(list, base); });
    show();
    ASSERT_TRUE(untilRequests(1));
    auto request = shop_->lastRequest();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, c.path);
    // A POST carries its parameters in the body, so that is parsed in place of the query.
    auto fields = request.method == std::string("POST") ? queryFields(request.body) : asked(request);
    EXPECT_EQ(fields, c.fields);
}

// Only the id and the name are filled in: the id becomes "category_id" in the request and the name
// becomes the list's title.
auto category(std::int64_t id, const std::string& name) {
    auto made = std::make_shared<ProductCategoriesModel>();
    made->id = id;
    made->name = name;
    return made;
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only. The custom address cases show that a query already in the address is kept and
// joined by the paging fields, and that an address of spaces alone falls back to the catalogue.
INSTANTIATE_TEST_SUITE_P(
    Sources, ActivitySourceTest,
    ::testing::Values(SourceCase{"Catalogue",
                                 [](auto&, const auto&) {},
                                 "GET",
                                 kProductsPath,
                                 {{"page", "1"}, {"sortby", "default"}}},
                      SourceCase{"Category",
                                 [](auto& list, const auto&) { list.CategoryModel = category(5, "کفش"); },
                                 "GET",
                                 kProductsPath,
                                 {{"page", "1"}, {"sortby", "default"}, {"category_id", "5"}}},
                      SourceCase{"SearchUntrimmed",
                                 [](auto& list, const auto&) {
                                     // The spaces around the word must reach the server as typed;
                                     // trimming them would break this case.
                                     list.searchParameter = Fields{{"Search", " کفش "}};
                                 },
                                 "GET",
                                 kProductsPath,
                                 {{"page", "1"}, {"sortby", "default"}, {"q", " کفش "}}},
                      SourceCase{"WishList",
                                 [](auto& list, const auto&) { list.showWishList = true; },
                                 "POST",
                                 "/zephlon/get_product_by_ids",
                                 {{"ids", "4,9"}}},
                      SourceCase{"CustomAddress",
                                 [](auto& list, const auto& base) { list.customURL = base + "more/list"; },
                                 "GET",
                                 "/more/list",
                                 {{"page", "1"}, {"sortby", "default"}}},
                      SourceCase{
                          "CustomAddressWithQuery",
                          [](auto& list, const auto& base) { list.customURL = base + "more/list?tag=3"; },
                          "GET",
                          "/more/list",
                          {{"tag", "3"}, {"page", "1"}, {"sortby", "default"}}},
                      SourceCase{"BlankCustomAddress",
                                 [](auto& list, const auto&) { list.customURL = "   "; },
                                 "GET",
                                 kProductsPath,
                                 {{"page", "1"}, {"sortby", "default"}}},
                      SourceCase{"CreditList",
                                 [](auto& list, const auto&) {
                                     // Id 0 is still a category here: the request carries
                                     // "category_id" 0 instead of leaving the field out.
                                     list.CategoryModel = category(0, "افزایش اعتبار");
                                     list.creditsList = true;
                                 },
                                 "GET",
                                 "/zephlon/increase_wallet_credit",
                                 {{"page", "1"}, {"sortby", "default"}, {"category_id", "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One column or two: the cell's nib, the item size and the image fit; the footer and the hidden search bar.
TEST_F(ActivityViewControllerTest, Layout_ByDisplayType_CellsSizesFooterAndSearchBar) {
    // A routed reply answers every request to the path, so one line serves both passes of the
    // loop.
    shop_->route("GET", kProductsPath, {.body = productsReply(2)});
    // The expected sizes follow the screen, so the test holds on any simulated device.
    const kit::CGFloat width = kit::UIScreen::main().bounds().size.width;
    const struct {
        ActivityViewController::DisplayType type;
        bool searchBar;
        const char* nib;
        // On a screen 390 wide, two columns give 390 / 2 - 13 = 182 by 182 + 120 = 302, and one
        // column gives 374 by 510. The single column's height comes from the full width, not from
        // the narrowed item width.
        kit::CGSize size;
        bool aspectFit;
    } cases[] = {
        {ActivityViewController::DisplayType::TwoCol,
         true,
         "ListProductCollectionViewCell",
         {width / 2 - 13, width / 2 - 13 + 120},
         false},
        {ActivityViewController::DisplayType::SingleCol,
         false,
         "ListProductSingleColCollectionViewCell",
         {width - 16, width + 120},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nib);
        make([&](ActivityViewController& list) {
            list.displayType = c.type;
            list.ShowSearchbar = c.searchBar;
        });
        show();
        ASSERT_TRUE(until([&] { return shown() == 2; }));
        auto collection = list_->collectionView.lock();
        EXPECT_EQ(collection->contentInset(), (kit::UIEdgeInsets{0, 0, 30, 0}));
        const auto at = kit::IndexPath::forItem(1, 0);
        // Called the way the layout would call it but with a null layout, so the size has to come
        // from the list and not from layout settings.
        EXPECT_EQ(list_->sizeForItem(collection, nullptr, at), c.size);
        // Both nibs produce the same cell class, so one cast covers both cases, and the reuse
        // identifier is what tells them apart.
        auto tile =
            std::dynamic_pointer_cast<ListProductCollectionViewCell>(list_->cellForItem(collection, at));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->reuseIdentifier(), c.nib);
        EXPECT_EQ(tile->img_product.lock()->contentMode() == kit::UIViewContentMode::scaleAspectFit,
                  c.aspectFit);
        auto footer = list_->viewForSupplementaryElement(
            collection, std::string(kit::UICollectionView::elementKindSectionFooter),
            kit::IndexPath::forItem(0, 0));
        EXPECT_EQ(footer->frame(), (kit::CGRect{0, 0, collection->bounds().size.width, 30}));
        EXPECT_TRUE(UIViewExt::hasActivityIndicatory(footer));
        auto bar = list_->searchController.lock();
        // Compares two booleans: the bar has no height exactly when the case asks for no search
        // bar.
        EXPECT_EQ(bar->frame().size.height == 0, !c.searchBar);
        EXPECT_EQ(kit::NSLayoutConstraint::collapses(bar), !c.searchBar) << "held at no height by a rule";
        EXPECT_TRUE(list_->navigationItem()->rightBarButtonItem()) << "the sort button shows either way";
        // Takes the screen down before the next pass builds another list.
        stage_ = {};
    }
}

// A chosen product opens its page on the opener's stack when one is given, else on the list's own; the
// product button always uses the list's own stack, and a tag outside the list opens nothing.
TEST_F(ActivityViewControllerTest, OpenProduct_BySelectionOrButton_PushesItsPageOnTheRightStack) {
    shop_->route("GET", kProductsPath, {.body = productsReply(3)});
    enum class Way { select, button };
    const struct {
        const char* name;
        Way way;
        bool opener;
        // Used as the item's index for a selection and as the button's tag otherwise. With three
        // products loaded, valid values are 0 to 2, so 3 and -1 test both edges.
        int index;
        bool opens;
        // Where nothing opens this is false, and the checks below then require both stacks to be
        // without a product page.
        bool onOpener;
    } cases[] = {
        {"selected", Way::select, false, 1, true, false},
        {"selected with an opener's stack", Way::select, true, 2, true, true},
        {"button with an opener's stack", Way::button, true, 0, true, false},
        {"button tag past the end", Way::button, false, 3, false, false},
        {"button tag below zero", Way::button, false, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stack with a plain root for each case, so a product page on top of it can only
        // come from this case's push.
        auto opener = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
        make([&](ActivityViewController& list) {
            if (c.opener) list.parentVC = opener;
        });
        show();
        // The products must be in place first, because both ways of opening look the index up in
        // them.
        ASSERT_TRUE(until([&] { return shown() == 3; }));
        if (c.way == Way::select) {
            list_->didSelectItem(list_->collectionView.lock(), kit::IndexPath::forItem(c.index, 0));
        } else {
            auto button = kit::make<kit::UIButton>(kit::UIButtonType::custom);
            button->setTag(c.index);
            list_->productBtnTapped_(button);
        }
        // The push has to take effect before either stack is read.
        stage_.settle();
        auto own = std::dynamic_pointer_cast<NewProductDetailsViewController>(
            stage_.navigation->topViewController());
        auto other = std::dynamic_pointer_cast<NewProductDetailsViewController>(opener->topViewController());
        auto page = c.onOpener ? other : own;
        // The first check covers the stack that should receive the page and the second the one
        // that must stay untouched, so a page pushed on both stacks fails.
        EXPECT_EQ(page != nullptr, c.opens);
        EXPECT_EQ(c.onOpener ? own : other, nullptr);
        if (page) {
            EXPECT_EQ(page->product, (*list_->ProductContainer)[static_cast<std::size_t>(c.index)]);
        }
        stage_ = {};
    }
}

TEST_F(ActivityViewControllerTest, Paging_ToTheLastPage_AsksEachPageOnceAndThenStops) {
    // Queued replies are used up in order, one per request, before the routed one takes over. Here
    // page 1 has ids 1 to 4, page 2 has ids 5 and 6, and anything later is empty.
    shop_->queue("GET", kProductsPath, {.body = productsReply(4, 1)});
    shop_->queue("GET", kProductsPath, {.body = productsReply(2, 5)});
    shop_->route("GET", kProductsPath, {.body = R"({"products":[]})"});
    make();
    show();
    // Accepts more than four, so a second page that has already been added does not fail the wait.
    ASSERT_TRUE(until([&] { return shown() >= 4; }));
    display(0);
    ASSERT_TRUE(until([&] { return shown() == 6; }));
    display(2);
    // A retry count still at 1 means the empty page was not treated as a failure, and the
    // requested page staying at 3 is what keeps it from being asked for again.
    ASSERT_TRUE(
        until([&] { return shop_->requestCount() == 3 && list_->retry == 1 && list_->requestedPage == 3; }));
    // Shows every item once more, including the one that would trigger paging; none of them may
    // send a request now.
    for (int i = 0; i < 6; ++i) display(i);
    // Moves the test clock on and lets whatever is due run, so that a late request or a view still
    // waiting to hide shows up in the checks.
    support::advance(1);
    kit::RunLoop::main().runUntilIdle();
    std::vector<std::string> pages;
    for (const auto& request : shop_->requests()) pages.push_back(asked(request).at("page"));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"})) << "the empty page ended paging";
    EXPECT_EQ(shown(), 6);
    // The page number is the next page to ask for and moves only when products arrive: 1 to 2, 2
    // to 3, then it stays at 3 after the empty reply.
    EXPECT_EQ(list_->page, 3);
    EXPECT_TRUE(list_->activityindicatorContainer.lock()->isHidden()) << "no request, no loading-more view";
}

TEST_F(ActivityViewControllerTest, Paging_NextPageAwaited_ShowsTheLoadingMoreViewAndAsksOnce) {
    // The second page is held back 200 ms so that it is still on its way while the checks for the
    // loading view run.
    shop_->queue("GET", kProductsPath, {.body = productsReply(4, 1)});
    shop_->queue("GET", kProductsPath,
                 {.body = productsReply(4, 5), .delay = std::chrono::milliseconds(200)});
    shop_->route("GET", kProductsPath, {.body = R"({"products":[]})"});
    make();
    show();
    ASSERT_TRUE(until([&] { return shown() >= 4; }));
    display(0);
    // The same trigger again while page 2 is pending; it must not send a second request for that
    // page.
    display(0);
    auto loading = list_->activityindicatorContainer.lock();
    EXPECT_FALSE(loading->isHidden());
    ASSERT_TRUE(until([&] { return shown() == 8; }));
    support::advance(1);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(loading->isHidden());
    EXPECT_EQ(asked(shop_->requests().at(1)).at("page"), "2");
    ASSERT_GE(shop_->requestCount(), 2u);
    // With eight items in the list, laying them out may already ask for another page. That is
    // allowed, but it must be page 3 and not page 2 again.
    if (shop_->requestCount() > 2) {
        EXPECT_EQ(asked(shop_->requests().at(2)).at("page"), "3");
    }
}

TEST_F(ActivityViewControllerTest, Paging_NextPageFails_HidesTheLoadingMoreViewAndAsksThatPageAgain) {
    // Page 1 succeeds, the first try at page 2 fails after 100 ms, and the second try brings ids 5
    // and 6.
    shop_->queue("GET", kProductsPath, {.body = productsReply(4, 1)});
    shop_->queue("GET", kProductsPath,
                 {.status = 500, .body = "{}", .delay = std::chrono::milliseconds(100)});
    shop_->queue("GET", kProductsPath, {.body = productsReply(2, 5)});
    shop_->route("GET", kProductsPath, {.body = R"({"products":[]})"});
    make();
    show();
    ASSERT_TRUE(until([&] { return shown() == 4; }));
    display(0);
    auto loading = list_->activityindicatorContainer.lock();
    EXPECT_FALSE(loading->isHidden());
    ASSERT_TRUE(until([&] { return list_->requestedPage == 0; }))
        << "the failed page no longer counts as asked";
    // One second is enough for the loading view to hide but well short of the four seconds before
    // the retry, so the view is hidden by the failure and not by the later success.
    support::advance(1);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(loading->isHidden()) << "the failure hides what its request showed";
    // Together with the second above this makes four, the wait before the first retry.
    support::advance(3);
    ASSERT_TRUE(until([&] { return shown() == 6; }));
    std::vector<std::string> pages;
    for (const auto& request : shop_->requests()) pages.push_back(asked(request).at("page"));
    // Six items may prompt a request for page 3, which does not matter here, so only the first
    // three are compared. If there were fewer, the padding strings would be empty and the
    // comparison would fail.
    pages.resize(3);
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "2"}));
    // Index 4 is the first item after the original four, so the retried page was appended once, in
    // its place.
    EXPECT_EQ((*list_->ProductContainer)[4]->id, 5);
}

// Three is the largest first page that can't page on: with fewer than four items there is no
// fourth from the end to trigger it.
TEST_F(ActivityViewControllerTest, Paging_FirstPageOfThree_NeverAsksForPageTwo) {
    shop_->route("GET", kProductsPath, {.body = productsReply(3)});
    make();
    show();
    ASSERT_TRUE(until([&] { return shown() == 3; }));
    for (int i = 0; i < 3; ++i) display(i);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 1u);
}

TEST_F(ActivityViewControllerTest, Paging_CreditList_MarksCreditItemsAndNeverPages) {
    // This reply is a bare array, not an object with "products". It has four items so that showing
    // the first one would ask for page 2 in a list that pages.
    shop_->route("GET", "/zephlon/increase_wallet_credit",
                 {.body = "[" + std::string(R"({"id":1},{"id":2},)") + R"({"id":3},{"id":4}])"});
    make([](ActivityViewController& list) { list.creditsList = true; });
    show();
    ASSERT_TRUE(until([&] { return shown() == 4; }));
    display(0);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 1u);
    // The reply carries no such field, so the mark must come from the list itself.
    EXPECT_TRUE(list_->ProductContainer->front()->is_creditItem);
}

TEST_F(ActivityViewControllerTest, EmptyFirstPage_ShowsTheEmptyState) {
    shop_->route("GET", kProductsPath, {.body = R"({"products":[]})"});
    make();
    show();
    ASSERT_TRUE(until([&] { return showsText(background(), "کالایی یافت نشد."); }));
    // An empty first page leaves the container unset, not set to an empty list.
    EXPECT_FALSE(list_->ProductContainer);
}

TEST_F(ActivityViewControllerTest, WishList_Empty_SendsNothingAndShowsItsEmptyState) {
    make([](ActivityViewController& list) { list.showWishList = true; });
    show();
    // Read straight after showing, with no wait, as no reply is due. The customer's wish list is
    // empty from SetUp.
    EXPECT_EQ(shop_->requestCount(), 0u);
    EXPECT_TRUE(showsText(background(), "کالایی پیدا نشد."));
}

// The wish list's reply: only "success" true with products fills the list, which is then complete; any other
// reply shows the wish list's empty state, and only a failure is tried again.
struct WishCase {
    const char* name;
    LoopbackShop::Reply reply;
    // 0 stands for the empty state, and the test picks what to wait for from this value.
    int products;
    // Counted four seconds after the first reply, when a first retry would be due: 1 means the
    // reply was accepted as final, 2 means it was tried again.
    std::size_t requestsAfterRetryTime;
};

class ActivityWishListTest : public ActivityViewControllerTest,
                             public ::testing::WithParamInterface<WishCase> {};

TEST_P(ActivityWishListTest, WishListReply_ByShape_FillsTheListOrShowsItsEmptyState) {
    const auto& c = GetParam();
    // Four ids match the four products of the successful case, enough for the first item to
    // trigger paging if the wish list did page.
    currentCustomer().WishList = {4, 9, 5, 6};
    shop_->route("POST", "/zephlon/get_product_by_ids", c.reply);
    make([](ActivityViewController& list) { list.showWishList = true; });
    show();
    ASSERT_TRUE(untilRequests(1));
    auto empty = [&] { return showsText(background(), "کالایی پیدا نشد."); };
    // Waits for the outcome the case expects; the two checks after it make sure the list and the
    // empty state never appear together.
    ASSERT_TRUE(until([&] { return c.products ? shown() == c.products : empty(); }));
    EXPECT_EQ(shown(), c.products);
    EXPECT_EQ(empty(), c.products == 0);
    if (c.products > 0) display(0);
    // Exactly the first retry's wait. The failing case is routed, so its retry fails as well, but
    // the next wait is six seconds and the count stays at 2.
    support::advance(4);
    EXPECT_TRUE(untilRequests(c.requestsAfterRetryTime));
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), c.requestsAfterRetryTime);
    EXPECT_TRUE(list_->activityindicatorContainer.lock()->isHidden()) << "the wish list never pages";
}

// Products alone are not enough: a reply without "success" is handled like one where it is false,
// and neither is sent again.
INSTANTIATE_TEST_SUITE_P(
    Replies, ActivityWishListTest,
    ::testing::Values(WishCase{"Products",
                               {.body = R"({"success":true,"data":[{"id":4},{"id":9},{"id":5},{"id":6}]})"},
                               4,
                               1},
                      WishCase{"SuccessFalse", {.body = R"({"success":false,"data":[{"id":4}]})"}, 0, 1},
                      WishCase{"NoSuccess", {.body = R"({"data":[{"id":4}]})"}, 0, 1},
                      WishCase{"NoProducts", {.body = R"({"success":true,"data":[]})"}, 0, 1},
                      WishCase{"Failure", {.status = 500, .body = "{}"}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityViewControllerTest, Retry_FailedPage_RetriesAfterFourSixAndEightSecondsThenStops) {
    shop_->route("GET", kProductsPath, {.status = 500, .body = "{}"});
    make();
    show();
    // Seconds to wait after each failure, and the requests seen by then.
    const struct {
        // Each retry is checked just before and just after it is due: 3.9 s leaves one request,
        // 0.1 s more brings the second, then 5.9 + 0.1 and 7.9 + 0.1. The final 100 s show that no
        // fifth request follows.
        double wait;
        std::size_t requests;
    } timeline[] = {{3.9, 1}, {0.1, 2}, {5.9, 2}, {0.1, 3}, {7.9, 3}, {0.1, 4}, {100, 4}};
    // The first failure must be handled before the clock moves, since the retry is timed from that
    // moment. The count then goes from 1 to 2.
    ASSERT_TRUE(until([&] { return list_->retry == 2; }));
    for (const auto& step : timeline) {
        auto before = shop_->requestCount();
        support::advance(step.wait);
        ASSERT_TRUE(untilRequests(step.requests));
        if (step.requests > before) {
            // The count is one ahead of the requests and stops at 4: 3 after the second request, 4
            // after the third, and still 4 after the fourth. The waits of 4, 6 and 8 seconds are
            // twice the count at the time.
            auto retry = std::min<int>(static_cast<int>(step.requests) + 1, 4);
            // After the fourth request the count no longer changes, so the requested page going
            // back to 0 is what shows that this failure was handled.
            ASSERT_TRUE(until([&] { return list_->retry == retry && list_->requestedPage == 0; }));
        }
        kit::RunLoop::main().runUntilIdle();
        EXPECT_EQ(shop_->requestCount(), step.requests) << "after " << step.wait << " s more";
    }
}

TEST_F(ActivityViewControllerTest, Reset_ReplyToAnOlderRequest_IsDropped) {
    // The older reply comes after the newer one.
    shop_->queue("GET", kProductsPath,
                 {.body = productsReply(4, 100), .delay = std::chrono::milliseconds(300)});
    shop_->queue("GET", kProductsPath, {.body = productsReply(4, 1)});
    make();
    show();
    // The first request must reach the shop before the sort changes, so that it takes the slow
    // reply and the new request takes the quick one.
    ASSERT_TRUE(untilRequests(1));
    list_->chooseSort(1);
    ASSERT_TRUE(until([&] { return shown() == 4; }));
    // Without this wait the checks would run before the slow reply arrived and would pass even if
    // it replaced the list.
    ASSERT_TRUE(untilNoReplyIsDue());
    ASSERT_EQ(shown(), 4);
    // Id 1 comes from the newer reply; the older one would have put 100 here.
    EXPECT_EQ(list_->ProductContainer->front()->id, 1);
    // Only one page was counted; an older reply that also moved the page on would make this 3.
    EXPECT_EQ(list_->page, 2);
}

TEST_F(ActivityViewControllerTest, Reset_FailureOfAnOlderRequest_SchedulesNoRetry) {
    shop_->queue("GET", kProductsPath,
                 {.status = 500, .body = "{}", .delay = std::chrono::milliseconds(300)});
    // Two items are too few to page, so any third request could only be a retry.
    shop_->queue("GET", kProductsPath, {.body = productsReply(2)});
    make();
    show();
    ASSERT_TRUE(untilRequests(1));
    list_->chooseSort(2);
    ASSERT_TRUE(until([&] { return shown() == 2; }));
    ASSERT_TRUE(untilNoReplyIsDue());
    // Longer than all three retry waits together, 4 + 6 + 8 = 18 seconds, so a retry left over
    // from the older request would have been sent by now.
    support::advance(20);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 2u);
    EXPECT_EQ(list_->retry, 1);
}

// Each sort choice restarts at page 1 with its "sortby" and, for the price entries, its "order".
TEST_F(ActivityViewControllerTest, Sort_EachChoice_SendsItsKeyAndOrder) {
    shop_->route("GET", kProductsPath, {.body = productsReply(2)});
    make();
    show();
    ASSERT_TRUE(untilRequests(1));
    // Reads the title from the button inside the bar item, which is where the chosen order's name
    // appears.
    auto button = [&] {
        auto item = list_->navigationItem()->rightBarButtonItem();
        return std::dynamic_pointer_cast<kit::UIButton>(item->customView())
            ->title(kit::UIControlState::normal);
    };
    EXPECT_EQ(button(), "مرتب سازی");
    const struct {
        // Position in the list of options. 3 and 4 share the key "price" and differ only in
        // "order", and the repeated 0 at the end shows that choosing the current option again
        // still reloads.
        std::size_t index;
        const char* sortby;
        // Null means that the field must be missing from the request, not sent empty.
        const char* order;
        const char* title;
    } choices[] = {{3, "price", "desc", "قیمت - نزولی"},  {4, "price", "asc", "قیمت - صعودی"},
                   {1, "recent", nullptr, "جدیدترین ها"}, {2, "bestseller", nullptr, "پرفروشترین ها"},
                   {0, "default", nullptr, "پیشفرض"},     {0, "default", nullptr, "پیشفرض"}};
    for (const auto& choice : choices) {
        auto before = shop_->requestCount();
        // Raised by hand so that the check at the end can see the choice put it back to 1.
        list_->retry = 3;
        list_->chooseSort(choice.index);
        ASSERT_TRUE(untilRequests(before + 1));
        auto fields = asked(shop_->lastRequest());
        EXPECT_EQ(fields.at("page"), "1");
        EXPECT_EQ(fields.at("sortby"), choice.sortby);
        // Both sides turn a missing order into the same word, which avoids building a string from
        // null and keeps the failure message readable.
        EXPECT_EQ(fields.count("order") ? fields.at("order") : std::string("(none)"),
                  choice.order ? choice.order : "(none)")
            << choice.title;
        EXPECT_EQ(button(), choice.title);
        EXPECT_EQ(list_->retry, 1);
    }
}

// The sort dialog lists the options in order with the chosen one marked, then a cancel without a handler;
// an option chosen there restarts the list with its order.
TEST_F(ActivityViewControllerTest, SortDialog_ListsTheOptionsAndMarksTheChosenOne) {
    shop_->route("GET", kProductsPath, {.body = productsReply(2)});
    make();
    show();
    ASSERT_TRUE(untilRequests(1));
    // Opens the dialog with a null sender and returns it, or null if something else is on screen.
    // The alert may be presented by the list or by its navigation controller, so both are asked.
    auto dialog = [&] {
        list_->btn_sortAction_(nullptr);
        stage_.settle();
        auto shown = list_->presentedViewController();
        if (!shown) shown = stage_.navigation->presentedViewController();
        return std::dynamic_pointer_cast<kit::UIAlertController>(shown);
    };
    const std::vector<std::string> names = {"پیشفرض",       "جدیدترین ها",  "پرفروشترین ها",
                                            "قیمت - نزولی", "قیمت - صعودی", "لغو"};
    const auto marked = UIColorExt::color(UIColorExt::my::whitedark);
    const struct {
        const char* choose;  // the option tapped after checking the dialog; none for the last step
        // Index into the names above: the default order at first, then 4 once the last price
        // option has been tapped.
        std::size_t selected;
    } steps[] = {{"قیمت - صعودی", 0}, {nullptr, 4}};
    for (const auto& step : steps) {
        auto shown = dialog();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->title(), "   مرتب سازی");
        EXPECT_EQ(shown->message(), "مرتب سازی بر اساس");
        EXPECT_EQ(shown->preferredStyle(), kit::UIAlertControllerStyle::alert);
        std::vector<std::string> titles;
        for (const auto& action : shown->actions()) titles.push_back(action->title().value_or(""));
        // Stops the test on a mismatch, since the loop below uses positions in the names to index
        // the actions.
        ASSERT_EQ(titles, names);
        EXPECT_EQ(shown->actions().back()->style(), kit::UIAlertActionStyle::cancel);
        EXPECT_FALSE(shown->actions().back()->hasHandler());
        // Leaves out the last entry, the cancel action. Comparing the two conditions for equality
        // means the chosen option must have the marked colour and the others must not.
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            EXPECT_EQ(shown->buttonForAction(shown->actions()[i])->backgroundColor() == marked,
                      i == step.selected)
                << names[i];
        if (!step.choose) break;
        const auto before = shop_->requestCount();
        // An empty optional means the tap went through.
        ASSERT_EQ(shown->tapAction(step.choose), std::nullopt);
        ASSERT_TRUE(untilRequests(before + 1));
        EXPECT_EQ(asked(shop_->lastRequest()).at("order"), "asc");
        // Lets the first dialog go away before the next pass opens another.
        stage_.settle();
    }
}

// The title names the source while the list shows, and is cleared when it goes.
TEST_F(ActivityViewControllerTest, Titles_BySource_AndClearedOnLeaving) {
    shop_->route("GET", kProductsPath, {.body = productsReply(2)});
    const struct {
        const char* name;
        std::function<void(ActivityViewController&)> inputs;
        const char* title;
    } cases[] = {
        {"wish list", [](auto& list) { list.showWishList = true; }, "لیست علاقه مندی ها"},
        {"category", [](auto& list) { list.CategoryModel = category(5, "کفش"); }, "کفش"},
        {"catalogue", [](auto&) {}, "کاتالوگ محصولات"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.inputs);
        show();
        // Checked without waiting for a reply, so the title must come from the inputs alone. The
        // wish list case sends nothing at all, as the customer has no ids.
        EXPECT_EQ(list_->navigationItem()->title(), c.title);
        if (list_->CategoryModel) {
            EXPECT_FALSE(list_->navigationItem()->hidesBackButton());
            EXPECT_TRUE(list_->navigationItem()->leftBarButtonItems().empty());
        }
        // Called directly, as if the list were leaving the screen; a title that is unset and one
        // that is empty both count as cleared.
        list_->viewWillDisappear(false);
        EXPECT_EQ(list_->navigationItem()->title().value_or(""), "");
        stage_ = {};
    }
}

TEST_F(ActivityViewControllerTest, SearchBar_SearchAndCancel_SetOrClearTheQuery) {
    shop_->route("GET", kProductsPath, {.body = productsReply(2)});
    make();
    show();
    ASSERT_TRUE(untilRequests(1));
    auto bar = list_->searchController.lock();
    // Set by hand to show the difference from a sort choice, which puts the count back to 1.
    list_->retry = 3;
    bar->setText("  کفش ");
    list_->searchBarSearchButtonClicked(bar);
    ASSERT_TRUE(untilRequests(2));
    EXPECT_EQ(asked(shop_->lastRequest()).at("q"), "  کفش ");
    EXPECT_EQ(list_->retry, 3) << "a search keeps the retry count";

    // The bar still holds the searched word, and in that state cancel must neither reload the list
    // nor send anything.
    list_->searchBarCancelButtonClicked(bar);
    kit::RunLoop::main().runUntilIdle();
    EXPECT_EQ(shop_->requestCount(), 2u) << "cancel with text only hides the keyboard";

    // Text made only of spaces counts as no search: the list reloads and "q" is left out
    // altogether, while spaces around a word are sent as typed.
    bar->setText("   ");
    list_->searchBarSearchButtonClicked(bar);
    ASSERT_TRUE(untilRequests(3));
    EXPECT_EQ(asked(shop_->lastRequest()).count("q"), 0u);
}

}  // namespace
}  // namespace app
