// The home screen against a LoopbackShop: layout requests, list loaders, heights and the rows' cells.
#include <gtest/gtest.h>

#include "HomeTestSupport.h"
#include "home/BannerTableCell.h"
#include "home/ButtonTableCell.h"
#include "home/ExploreViewController.h"
#include "home/GridTableCell.h"
#include "home/SliderTableCell.h"
#include "models/CustomerModel.h"
#include "strips/CollectionViewInTableViewCell.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

namespace {

using app::ExploreViewController;
using hometest::shop;

// Two products, so a list filled from this body is told by its size of 2. The same body serves
// both the product route and the special offer route.
constexpr const char* kProducts = R"({"data":[{"id":1,"title":"a"},{"id":2,"title":"b"}]})";
constexpr const char* kPosts = R"({"data":[{"id":7,"title":"p"}]})";

// Adds a lookup over the server's recorded requests to the shared fixture, so that a test can
// check how often a path was asked for and with which query.
class ExploreViewControllerTest : public hometest::HomeFixture {
  protected:
    // Matches the recorded path exactly, so callers pass the leading slash that the route() calls
    // leave out. The query is not part of the comparison. Matches are copied out in the order of
    // the server's record, and an unknown path gives an empty list.
    std::vector<support::LoopbackShop::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::LoopbackShop::RecordedRequest> found;
        for (const auto& request : server->requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
};

// Reads layouts straight into the screen's HomeLayout without presenting it, so rowHeight is
// tested from the keys, the stored values and the settings alone.
TEST_F(ExploreViewControllerTest, RowHeight_ByKindModeAndCatalog_FollowsTheTable) {
    auto screen =
        kit::UIStoryboard("Main").instantiateViewController<ExploreViewController>("ExploreViewController");
    EXPECT_EQ(screen->rowHeight(0), 0) << "no layout yet";
    // Ten elements become keys 0 to 9, one of each kind, with a filled and an empty slider and
    // grid to show that an empty one collapses to height 0.
    screen->layout.read(kit::JSON::parse(hometest::layoutReply(
        R"([{"type":"slider","items":[{},{},{}]},{"type":"button"},
            {"type":"product_list","product_list_type":"bestseller"},{"type":"post_list","post_list_type":"recent"},
            {"type":"grid","items":[]},{"type":"banner"},{"type":"lottery_leader_board"},
            {"type":"grid","items":[{},{}]},{"type":"slider"},{"type":"special_offer"}])")));
    const auto automatic = kit::UITableView::automaticDimension;
    // In row order: filled slider 200, button 70, bestseller 430, posts 300, empty grid 0, then
    // banner, lottery and two-image grid sized by the table, empty slider 0, special offer 430.
    const kit::CGFloat expected[] = {200, 70, 430, 300, 0, automatic, automatic, automatic, 0, 430};
    for (int row = 0; row < 10; ++row) EXPECT_EQ(screen->rowHeight(row), expected[row]) << row;
    // Catalog mode is looked up when the height is asked for, so the rows already read drop from
    // 430 to 360 without a new layout.
    shop().plugins_catalog_mode = true;
    EXPECT_EQ(screen->rowHeight(2), 360);
    EXPECT_EQ(screen->rowHeight(9), 360);
    EXPECT_EQ(screen->rowHeight(10), 0) << "past the keys";
    // Row 1 held "1-button". With the number 3 the key no longer matches its row, so the row has
    // no kind and gets height 0 instead of 70.
    screen->layout.GridKeys->at(1) = "3-button";
    EXPECT_EQ(screen->rowHeight(1), 0) << "a key whose number is not its row";

    screen->layout.read(kit::JSON::parse(
        hometest::layoutReply(R"([{"type":"grid","items":[{}]},{"type":"grid","items":[{},{}]}])")));
    EXPECT_EQ(screen->rowHeight(0), automatic) << "one grid image is a banner row";
    // read() turns a one-image grid into a banner key, so a grid row holding a single banner has
    // to be set by hand. The value must sit under the same key as the row, and the expected height
    // is 375 / 2 - 16 = 171.5.
    screen->layout.GridKeys = std::vector<std::string>{"0-grid"};
    (*screen->layout.GridItems)["0-grid"] = app::HomeBanners{std::make_shared<app::BannerModel>()};
    EXPECT_EQ(screen->rowHeight(0), 375.0 / 2 - 16);

    // The video element is skipped, which leaves four rows. In full-screen mode they share the
    // screen height evenly whatever their kind: 600 / 4 = 150.
    screen->layout.read(kit::JSON::parse(hometest::layoutReply(
        R"([{"type":"button"},{"type":"video"},{"type":"banner"},{"type":"banner"},{"type":"button"}])",
        "full-screen")));
    screen->screenHeight = 600;
    for (int row = 0; row < 4; ++row) EXPECT_EQ(screen->rowHeight(row), 150) << row;
}

// Covers the path from a layout element to a list request and back: the element's fields become
// the query, and the reply's items land in the model stored under that row's key.
TEST_F(ExploreViewControllerTest, Load_ListRows_SendTheirParametersAndFillTheirRows) {
    server->route("GET", "zephlon/get_products", {.body = kProducts});
    server->route("GET", "zephlon/special_offer", {.body = kProducts});
    server->route("GET", "zephlon/posts", {.body = kPosts});
    // The button takes row 0 and starts no load, so the list keys begin at 1 and a reply stored by
    // load order instead of by key would miss its row.
    show(R"([{"type":"button"},
        {"type":"product_list","product_list_type":"bestseller","count":10,"order":"desc","sortby":"total_sales"},
        {"type":"product_list","product_list_type":"special_category","count":4,"category_id":37},
        {"type":"special_offer","remaining":7200},
        {"type":"post_list","post_list_type":"recent","count":3,"order":"asc","sortby":"date"}])");
    waitForReplies();
    const auto products = requestsTo("/zephlon/get_products");
    ASSERT_EQ(products.size(), 2u);
    std::vector<std::string> queries{products[0].query, products[1].query};
    // The test does not depend on which product request arrives first. After sorting, the query
    // starting with "category_id" comes before the one starting with "count".
    std::sort(queries.begin(), queries.end());
    // The category list also names the fields it wants, with the commas encoded as %2C. Its
    // element has no order or sortby, and both are still sent with empty values.
    EXPECT_EQ(
        queries[0],
        "category_id=37&count=4&fields=id%2Ctitle%2Cimages%2Cprice%2Csale_price%2Cin_stock&order=&sortby=");
    EXPECT_EQ(queries[1], "count=10&order=desc&sortby=total_sales");
    ASSERT_EQ(requestsTo("/zephlon/special_offer").size(), 1u);
    EXPECT_EQ(requestsTo("/zephlon/special_offer")[0].query, "");
    ASSERT_EQ(requestsTo("/zephlon/posts").size(), 1u);
    EXPECT_EQ(requestsTo("/zephlon/posts")[0].query, "count=3&order=asc&sortby=date");
    // The offer's remaining time goes into the shared shop settings rather than into its list
    // model.
    EXPECT_EQ(shop().specialOfferTime, 7200);
    for (const char* key : {"1-bestseller", "2-special_category", "3-special_offer"}) {
        auto list = screen->layout.modelFor<app::GridProductList>(key);
        ASSERT_TRUE(list && list->items) << key;
        EXPECT_EQ(list->items->size(), 2u) << key;
    }
    auto posts = screen->layout.modelFor<app::GridPostList>("4-post-recent");
    ASSERT_TRUE(posts && posts->items);
    EXPECT_EQ((*posts->items)[0]->id, 7);
}

// An empty array, a missing array and a server error must look the same to the row: its model
// stays in the layout, its items stay unset, and the strip keeps its activity indicator.
TEST_F(ExploreViewControllerTest, ListReply_EmptyOrFailed_KeepsTheRowWaiting) {
    for (const support::LoopbackShop::Reply& reply :
         {support::LoopbackShop::Reply{.body = R"({"data":[]})"}, support::LoopbackShop::Reply{.body = "{}"},
          support::LoopbackShop::Reply{.status = 500, .body = R"({"errors":[{"message":"x"}]})"}}) {
        // Each reply gets a fresh server and screen. The test framework has already run SetUp once
        // and runs TearDown again after the loop, so both have to stand repeated calls.
        SetUp();
        server->route("GET", "zephlon/get_products", reply);
        show(R"([{"type":"product_list","product_list_type":"recent"}])");
        waitForReplies();
        auto list = screen->layout.modelFor<app::GridProductList>("0-recent");
        ASSERT_TRUE(list);
        // Items must be unset here, not set to an empty list, as an unset list is what marks the
        // row as still waiting.
        EXPECT_FALSE(list->items);
        auto strip = cell<app::CollectionViewInTableViewCell>(0);
        ASSERT_TRUE(strip);
        EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(strip)) << "the strip waits for its list";
        TearDown();
    }
}

// A list reply belongs to the key it was requested for. The first layout asks for "0-bestseller",
// the second moves that list to "1-bestseller", and the first reply must then find no place to go.
TEST_F(ExploreViewControllerTest, LateReply_AfterARebuild_AppliesOnlyToKeysStillThere) {
    server->route("GET", "zephlon/get_products", {.body = kProducts});
    // Holding the product route keeps the first request unanswered until the layout has been
    // rebuilt under it.
    server->hold("zephlon/get_products");
    show(R"([{"type":"product_list","product_list_type":"bestseller"}])");
    server->route("GET", "zephlon/get_options_v2",
                  {.body = hometest::layoutReply(
                       R"([{"type":"button"},{"type":"product_list","product_list_type":"bestseller"}])")});
    screen->LoadGrid();
    // Waits on the key count because the product replies are still held. Two keys mean that the
    // second layout has replaced the first.
    ASSERT_TRUE(support::pumpUntil([this] { return screen->layout.GridKeys->size() == 2; }));
    server->release("zephlon/get_products");
    waitForReplies();
    EXPECT_EQ(*screen->layout.GridKeys, (std::vector<std::string>{"0-button", "1-bestseller"}));
    // A reply for the vanished "0-bestseller" would show up here as a third value without a
    // matching key.
    EXPECT_EQ(screen->layout.GridItems->size(), 2u);
    EXPECT_TRUE(screen->layout.modelFor<app::GridButton>("0-button"));
    auto list = screen->layout.modelFor<app::GridProductList>("1-bestseller");
    ASSERT_TRUE(list && list->items);
    EXPECT_EQ(table()->numberOfRows(0), 2);
}

// Here the key is the same before and after the refresh, so a reply to the earlier request still
// finds its row and may store its model there.
TEST_F(ExploreViewControllerTest, LateReply_SameKeyAfterAPull_StoresItsModelBack) {
    server->route("GET", "zephlon/get_products", {.body = kProducts});
    server->hold("zephlon/get_products");
    show(R"([{"type":"product_list","product_list_type":"recent"}])");
    // Keeping the first model alive also keeps its address from being reused, so the comparison
    // below can tell the old model from the new one.
    auto first = screen->layout.modelFor<app::GridProductList>("0-recent");
    screen->LoadGrid();
    // The key text and count do not change on this refresh, so a different model under the same
    // key is the sign that the layout was rebuilt.
    ASSERT_TRUE(support::pumpUntil(
        [&] { return screen->layout.modelFor<app::GridProductList>("0-recent") != first; }));
    server->release("zephlon/get_products");
    waitForReplies();
    // Whichever reply is applied last, the row must end with a filled model and the layout with a
    // single value.
    auto shown = screen->layout.modelFor<app::GridProductList>("0-recent");
    ASSERT_TRUE(shown && shown->items);
    EXPECT_EQ(screen->layout.GridItems->size(), 1u);
}

// A failed refresh has to end both loading signs, the refresh control and the activity indicator,
// while rows and mode stay as the last good layout left them.
TEST_F(ExploreViewControllerTest, LoadGrid_Failure_EndsLoadingAndKeepsTheRows) {
    show(R"([{"type":"button"}])", "full-screen");
    server->route("GET", "zephlon/get_options_v2",
                  {.status = 500, .body = R"({"errors":[{"message":"down"}]})"});
    screen->LoadGrid();
    // Checked before the run loop is pumped, so the refresh control must start within the LoadGrid
    // call and not on the reply.
    EXPECT_TRUE(screen->refreshControll->isRefreshing());
    waitForReplies();
    // Lets work that is still scheduled after the reply run before the indicators are checked.
    kit::RunLoop::main().advance(1);
    EXPECT_FALSE(screen->refreshControll->isRefreshing());
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(screen->view()));
    EXPECT_EQ(*screen->layout.GridKeys, std::vector<std::string>{"0-button"});
    // Reading a body without a homepage type would set the mode to Normal, so this also shows that
    // the error body never reached the layout.
    EXPECT_EQ(screen->layout.homescreenType, app::HomeScreenTypeEnum::full_screen);
}

TEST_F(ExploreViewControllerTest, Pull_CallsLoadGridOncePerPull) {
    show(R"([{"type":"banner"}])");
    // Showing the screen has already requested a layout, so the pull is measured against this
    // count and must add exactly one request.
    const auto before = requestsTo("/zephlon/get_options_v2").size();
    server->route("GET", "zephlon/get_options_v2",
                  {.body = hometest::layoutReply(R"([{"type":"button"},{"type":"button"}])")});
    EXPECT_FALSE(screen->refreshControll->simulatePull());
    ASSERT_TRUE(support::pumpUntil([this] { return screen->layout.GridKeys->size() == 2; }));
    EXPECT_EQ(requestsTo("/zephlon/get_options_v2").size(), before + 1);
    EXPECT_FALSE(screen->refreshControll->isRefreshing());
}

// The icon depends on link_type: both messenger types share the arrow, product and search have
// their own, and post and link share the bulleted list.
TEST_F(ExploreViewControllerTest, ButtonRow_ShowsTextHintAndIconByLinkType) {
    const std::pair<const char*, const char*> icons[] = {
        {"telegram", "ic_arrow_right"},      {"instagram", "ic_arrow_right"},
        {"product", "ic_view_carousel"},     {"search", "ic_search"},
        {"post", "ic_format_list_bulleted"}, {"link", "ic_format_list_bulleted"},
    };
    for (const auto& [type, icon] : icons) {
        SetUp();
        // The images must be registered before the screen is shown, because the row looks its icon
        // up by name while its cell is built.
        for (const auto& [t, i] : icons)
            kit::UIImage::registerNamed(i, kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = i}));
        show(std::string(R"([{"type":"button","text":"دکمه","background_color":"#123456","link_type":")") +
             type + R"("}])");
        auto button = cell<app::ButtonTableCell>(0)->btn.lock();
        EXPECT_EQ(button->title(kit::UIControlState::normal), "دکمه");
        // The button carries its row's layout key as its accessibility hint.
        EXPECT_EQ(button->accessibilityHint(), "0-button");
        // The element asks for #123456, yet the row takes the navigation bar colour. The element's
        // background colour has no effect on the button.
        EXPECT_EQ(button->backgroundColor(), app::UIColorExt::color(app::UIColorExt::my::navigtionbar));
        auto image = button->image(kit::UIControlState::normal);
        ASSERT_TRUE(image) << type;
        EXPECT_EQ(image->descriptor().name, icon) << type;
        TearDown();
    }
}

// Both rows use the same cell class, so each check on the offer is paired with its opposite on the
// ordinary list: countdown shown or hidden, show-all button hidden or shown.
TEST_F(ExploreViewControllerTest, StripRows_SpecialOfferAndOthers_StyleTheirHeaders) {
    server->route("GET", "zephlon/get_products", {.body = kProducts});
    server->route("GET", "zephlon/special_offer", {.body = kProducts});
    // The remaining 3725 seconds are 1 hour, 2 minutes and 5 seconds, which gives the "01" and
    // "02" expected in the countdown labels.
    show(R"([{"type":"special_offer","remaining":3725},
        {"type":"product_list","product_list_type":"recent","title":"تازه","sortby":"date","category":{"id":42}}])");
    waitForReplies();
    auto offer = cell<app::CollectionViewInTableViewCell>(0);
    ASSERT_TRUE(offer);
    // The offer element has no title, so this text comes from the screen, while the ordinary list
    // below shows the title of its element.
    EXPECT_EQ(offer->lbl_title.lock()->text(), "پیـشـــــنهاد ویـــژه");
    EXPECT_EQ(offer->lbl_title.lock()->backgroundColor(),
              app::UIColorExt::color(app::UIColorExt::my::danger));
    EXPECT_FALSE(offer->specialOffer.lock()->isHidden());
    EXPECT_EQ(offer->specialOffer.lock()->lbl_hours.lock()->text(), "01");
    EXPECT_EQ(offer->specialOffer.lock()->lbl_minutes.lock()->text(), "02");
    EXPECT_TRUE(offer->btn_showAll.lock()->isHidden());
    auto strip = offer->collectionView.lock();
    // The content size and tiles are valid only after layout, so this has to come before the
    // offset is compared.
    strip->layoutIfNeeded();
    // The far end is content width minus visible width. When the tiles are narrower than the strip
    // the difference is negative, and the offset stays at 0.
    EXPECT_EQ(strip->contentOffset().x,
              std::max<kit::CGFloat>(0, strip->contentSize().width - strip->bounds().width()))
        << "its far end, within its content";
    EXPECT_TRUE(strip->cellForItem(kit::IndexPath::forItem(0, 0))) << "the first tile shows";
    kit::RunLoop::main().advance(1);
    EXPECT_FALSE(app::UIViewExt::hasActivityIndicatory(offer));
    auto recent = cell<app::CollectionViewInTableViewCell>(1);
    ASSERT_TRUE(recent);
    EXPECT_EQ(recent->lbl_title.lock()->text(), "تازه");
    EXPECT_TRUE(recent->specialOffer.lock()->isHidden());
    EXPECT_FALSE(recent->btn_showAll.lock()->isHidden());
    // The ordinary strip keeps its show-all address, built from the element's sortby and category
    // id.
    EXPECT_EQ(recent->customUrl, shop().ServerName + "zephlon/products?sortby=date&category_id=42");
}

TEST_F(ExploreViewControllerTest, MoreAddress_SortAndCategory_EncodedAndAppended) {
    // The address is made by plain joining, so the server name has to end with its slash.
    shop().ServerName = "https://shop.example/";
    // An absent category and a category id of 0 both leave category_id out. Reserved characters in
    // sortby are encoded, so "a&b=c" becomes a%26b%3Dc and cannot add a parameter of its own.
    const struct {
        const char* element;
        const char* address;
    } cases[] = {
        {R"({"sortby":"date"})", "https://shop.example/zephlon/products?sortby=date"},
        {R"({"sortby":"date","category":{"id":42}})",
         "https://shop.example/zephlon/products?sortby=date&category_id=42"},
        {R"({"sortby":"date","category":{"id":0}})", "https://shop.example/zephlon/products?sortby=date"},
        {R"({"sortby":"total_sales"})", "https://shop.example/zephlon/products?sortby=total_sales"},
        {R"({"sortby":"a&b=c"})", "https://shop.example/zephlon/products?sortby=a%26b%3Dc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExploreViewController::moreAddress(app::GridProductList(kit::JSON::parse(c.element))),
                  c.address);
}

// An image's tag holds both its place and its row: 30, 50 or 70 for the first, second or third
// image, plus the row number. The third image of row 4 is 70 + 4 = 74.
TEST_F(ExploreViewControllerTest, GridRow_ByCount_ShowsAndTagsItsImages) {
    // The buttons put the grids at rows 2 and 4, so a tag that ignored the row would fail. The
    // second grid has five items but the cell still fills three images.
    show(R"([{"type":"button"},{"type":"button"},{"type":"grid","items":[{},{}]},{"type":"button"},
        {"type":"grid","items":[{},{},{},{},{}]}])");
    auto two = cell<app::GridTableCell>(2);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->img_first.lock()->tag(), 32);
    EXPECT_EQ(two->img_second.lock()->tag(), 52);
    EXPECT_FALSE(two->img_second.lock()->isHidden());
    EXPECT_TRUE(two->img_third.lock()->isHidden());
    auto five = cell<app::GridTableCell>(4);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->img_first.lock()->tag(), 34);
    EXPECT_EQ(five->img_second.lock()->tag(), 54);
    EXPECT_EQ(five->img_third.lock()->tag(), 74);
    EXPECT_FALSE(five->img_third.lock()->isHidden());
}

// The disabled overlay needs three things together: full-screen mode, a single_category link and a
// category that is not enabled. The cases drop one condition at a time.
TEST_F(ExploreViewControllerTest, BannerRow_ByModeAndCategory_SetsMarginsAndOverlay) {
    const struct {
        const char* what;
        const char* type;
        const char* banner;
        kit::CGFloat top, left;
        bool overlay;
        kit::CGFloat alpha;
        std::string text;
    } cases[] = {
        {"normal", "",
         R"({"type":"banner","link_type":"single_category","category":{"id":3,"is_enabled":false}})", 4, 8,
         false, 1.0, ""},
        {"full-screen disabled", "full-screen",
         R"({"type":"banner","link_type":"single_category","category":{"id":3,"is_enabled":false}})", 0, 0,
         true, 0.3, "غیرفعال است."},
        {"full-screen disabled with message", "full-screen",
         R"({"type":"banner","link_type":"single_category","category":{"id":3,"is_enabled":false,"disabled_message":"بسته"}})",
         0, 0, true, 0.3, "بسته"},
        {"full-screen enabled", "full-screen",
         R"({"type":"banner","link_type":"single_category","category":{"id":3,"is_enabled":true}})", 0, 0,
         false, 1.0, ""},
        {"full-screen other link", "full-screen", R"({"type":"banner","link_type":"product"})", 0, 0, false,
         1.0, ""},
    };
    // The mode comes with the layout, so every case needs its own screen, set up and torn down
    // inside the loop.
    for (const auto& c : cases) {
        SetUp();
        show(std::string("[") + c.banner + "]", c.type);
        auto banner = cell<app::BannerTableCell>(0);
        ASSERT_TRUE(banner) << c.what;
        EXPECT_EQ(banner->top.lock()->constant(), c.top) << c.what;
        EXPECT_EQ(banner->left.lock()->constant(), c.left) << c.what;
        auto label = banner->lbl_disable.lock();
        // The label sits inside the overlay view, so it is the label's parent that is shown or
        // hidden.
        EXPECT_EQ(!label->superview()->isHidden(), c.overlay) << c.what;
        EXPECT_NEAR(banner->img_banner.lock()->alpha(), c.alpha, 1e-6) << c.what;
        // A row under the overlay also stops taking touches, so the disabled category cannot be
        // opened from it.
        EXPECT_EQ(banner->isUserInteractionEnabled(), !c.overlay) << c.what;
        if (c.overlay) {
            // The category's disabled_message wins when there is one, otherwise a built-in text is
            // shown.
            EXPECT_EQ(label->text(), c.text) << c.what;
        }
        EXPECT_EQ(banner->img_banner.lock()->tag(), 0) << c.what;
        EXPECT_TRUE(app::UIViewExt::hasActivityIndicatory(banner)) << "waits for its image: " << c.what;
        TearDown();
    }
}

// The slider row keeps its key "0-slider" over the refresh, and its cell then keeps the slides it
// already shows, even though the new layout brings two banners instead of one.
TEST_F(ExploreViewControllerTest, SliderRow_SameRowAfterARefresh_KeepsItsSlides) {
    show(R"([{"type":"slider","items":[{"image":"http://127.0.0.1:1/a.png"}]}])");
    auto slider = cell<app::SliderTableCell>(0);
    ASSERT_TRUE(slider);
    auto slides = slider->container.lock();
    ASSERT_TRUE(slides && slides->Slides);
    // A copy, so that slides replaced inside the container would differ from it in the final
    // comparison.
    const auto shown = *slides->Slides;
    EXPECT_EQ(slides->navigationController.lock(), navigation);
    server->route("GET", "zephlon/get_options_v2",
                  {.body = hometest::layoutReply(R"([{"type":"slider","items":[{},{}]}])")});
    screen->LoadGrid();
    waitForReplies();
    EXPECT_EQ(cell<app::SliderTableCell>(0)->container.lock()->Slides, shown);
}

TEST_F(ExploreViewControllerTest, Appear_TitleAndSearchButton_FollowTheSettings) {
    // The settings must be in place before show(), since the title and search button are set as
    // the screen appears.
    shop().APP_ID = "app-id";
    shop().AppName = "فروشگاه";
    shop().zephlon_search_is_visible = false;
    show("[]");
    EXPECT_EQ(screen->navigationItem()->title(), "فروشگاه");
    EXPECT_FALSE(screen->navigationItem()->leftBarButtonItem());
    // With the language set to "en" the title comes from APP_ID instead of AppName. The change is
    // seen when the screen next appears, hence the direct viewWillAppear call.
    app::currentCustomer().default_language = "en";
    screen->viewWillAppear(false);
    EXPECT_EQ(screen->navigationItem()->title(), "app-id");
    screen->viewWillDisappear(false);
    EXPECT_EQ(screen->navigationItem()->title(), "");
}

}  // namespace
