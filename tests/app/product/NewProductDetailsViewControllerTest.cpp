// The product page's table, header and bar looks. The page loads against a loopback shop, since it asks for
// its product as soon as its view loads (LoopbackShop).
#include <gtest/gtest.h>

#include "ProductPageStage.h"
#include "services/FullScreenSlideshowController.h"
#include "ui/UIColorExt.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using producttest::ProductPageStage;
using producttest::productReply;

// The height the page returns for a row that is sized by its content, shortened for the table of
// cases.
constexpr kit::CGFloat kAuto = kit::UITableView::automaticDimension;

// Tests call the page's table and scroll callbacks themselves after bound() has loaded the
// product, so each result can be read straight after the call.
class NewProductDetailsViewControllerTest : public ::testing::Test {
  protected:
    // The page of a product whose reply carries the members; waits until it is bound.
    std::shared_ptr<NewProductDetailsViewController> bound(const std::string& members) {
        // The members follow "id":7 and a comma, so they must hold at least one member and no
        // trailing comma.
        stage_.shop->route("GET", ProductPageStage::productPath(7),
                           {.body = productReply(R"("id":7,)" + members)});
        stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
        auto page = stage_.open(7);
        // Two requests are awaited, the product's and the related one, since a count of one is
        // reached before the product's reply is handled.
        EXPECT_TRUE(stage_.until([&] { return stage_.shop->requestCount() >= 2; }));
        return page;
    }
    // Asks the page directly instead of laying the table out. The arguments are section then row,
    // while IndexPath::forRow takes the row first. The page has to be open already, and value()
    // expects it to give a height for the row.
    kit::CGFloat height(int section, int row) {
        auto page = stage_.page;
        return page->heightForRow(page->tableView(), kit::IndexPath::forRow(row, section)).value();
    }

    ProductPageStage stage_;
};

// The header stops being the table's own header view and becomes a plain subview, with a top inset
// of 300 making room for it. Its frame starts at -300 and is 340 high, so its lower edge lies at
// 40, overlapping the first 40 points of the rows.
TEST_F(NewProductDetailsViewControllerTest, Load_WithAProduct_MovesTheHeaderAboveTheRows) {
    // Long enough that the measured description keeps its show-more button.
    std::string paragraphs;
    for (int i = 0; i < 20; ++i) paragraphs += "<p>" + std::string(60, 'x') + "</p>";
    auto page = bound(R"("title":"t","short_description":")" + paragraphs + "\"");
    auto table = page->tableView();
    ASSERT_TRUE(page->HeaderView);
    EXPECT_EQ(table->tableHeaderView(), nullptr);
    EXPECT_EQ(page->HeaderView->superview(), table);
    EXPECT_EQ(table->contentInset().top, 300);
    // The resting offset is the inset negated; at 0 the table would start scrolled past the
    // header.
    EXPECT_EQ(table->contentOffset().y, -300);
    EXPECT_EQ(page->HeaderView->frame(), (kit::CGRect{0, -300, table->bounds().size.width, 340}));
    auto more = page->btn_showMore.lock();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->title(kit::UIControlState::normal), "نمایش بیشتر");
    auto items = page->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 2u);
    // The share button is the first of the two right-hand items and is a custom view, hence the
    // cast before its size is read.
    auto share = std::dynamic_pointer_cast<kit::UIButton>(items[0]->customView());
    ASSERT_TRUE(share);
    EXPECT_EQ(share->frame().size, (kit::CGSize{30, 30}));
}

// The scroll callback: the header stretches from the top while pulled; the bar turns solid at 60.
struct ScrollCase {
    // The table's vertical content offset; below -300 the header is being pulled.
    kit::CGFloat offset;
    kit::CGFloat headerY;
    kit::CGFloat headerHeight;
    // Whether the bar shows the product's title, which stands here for the solid look.
    bool titled;
};

// A pull of 100 beyond rest moves the header's top from -300 to -400 and grows it from 340 to 440,
// so its lower edge stays at 40. Above the resting offset the frame keeps its normal size. The
// bar's threshold includes 60 itself: 59.9 has no title and 60 has one.
TEST_F(NewProductDetailsViewControllerTest, Scroll_ByOffset_StretchesTheHeaderAndTitlesTheSolidBar) {
    auto page = bound(R"("title":"کفش")");
    auto table = page->tableView();
    // The cases run in order on one page. The last, at 0 after 200, shows that the title is taken
    // away again when the table scrolls back.
    const ScrollCase cases[] = {
        {-300, -300, 340, false}, {-400, -400, 440, false}, {59.9, -300, 340, false},
        {60, -300, 340, true},    {200, -300, 340, true},   {0, -300, 340, false},
    };
    for (const auto& c : cases) {
        table->setContentOffset({0, c.offset});
        page->scrollViewDidScroll(table);
        EXPECT_EQ(page->HeaderView->frame().origin.y, c.headerY) << c.offset;
        EXPECT_EQ(page->HeaderView->frame().size.height, c.headerHeight) << c.offset;
        EXPECT_EQ(page->navigationItem()->title().value_or(""), c.titled ? "کفش" : "") << c.offset;
    }
}

// The limit includes -550: at -549 nothing is presented. Settling after each callback lets a
// presentation finish before the navigation controller is asked what it shows.
TEST_F(NewProductDetailsViewControllerTest, Scroll_PulledPast550_OpensTheImagesFullScreen) {
    auto page = bound(R"("title":"t","images":[{"id":1,"src":"https://img.test/1.png"}])");
    auto table = page->tableView();
    auto navigation = stage_.stage.navigation;
    table->setContentOffset({0, -549});
    page->scrollViewDidScroll(table);
    stage_.stage.settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    table->setContentOffset({0, -550});
    page->scrollViewDidScroll(table);
    stage_.stage.settle();
    auto viewer = navigation->presentedViewController();
    ASSERT_TRUE(std::dynamic_pointer_cast<kit::FullScreenSlideshowController>(viewer));
    // Still past the limit while the viewer is up. The same pointer afterwards means that no
    // second viewer replaced the first.
    table->setContentOffset({0, -600});
    page->scrollViewDidScroll(table);
    stage_.stage.settle();
    EXPECT_EQ(navigation->presentedViewController(), viewer) << "asked again while it is up: nothing new";
}

// An offset of 100 is past 60, so the bar is solid and titled before the page appears again. The
// offset is not moved back, so the cleared title comes from viewWillAppear and not from scrolling.
TEST_F(NewProductDetailsViewControllerTest, Appear_AfterScrolling_ShowsTheSeeThroughBarAgain) {
    auto page = bound(R"("title":"کفش")");
    page->tableView()->setContentOffset({0, 100});
    page->scrollViewDidScroll(page->tableView());
    page->viewWillAppear(false);
    EXPECT_EQ(page->navigationItem()->title().value_or(""), "");
    EXPECT_TRUE(stage_.stage.navigation->navigationBar()->isTranslucent());
}

// Row heights of the static table by section, shop setting and product.
struct HeightCase {
    const char* name;
    // Members of the product's JSON, passed on to bound().
    const char* members;
    // The three flags become the shop settings plugins_catalog_mode,
    // zephlon_product_rate_is_visible and product_display_short_description.
    bool catalog;
    bool ratings;
    bool shortDescription;
    int section;
    int row;
    kit::CGFloat height;
};

class ProductPageHeightTest : public NewProductDetailsViewControllerTest,
                              public ::testing::WithParamInterface<HeightCase> {};

// All three settings are written in every case, before the page opens, so no case depends on what
// an earlier one left behind.
TEST_P(ProductPageHeightTest, Height_BySectionAndSetting_FollowsTheTable) {
    const auto& c = GetParam();
    striptest::shop().plugins_catalog_mode = c.catalog;
    striptest::shop().zephlon_product_rate_is_visible = c.ratings;
    striptest::shop().product_display_short_description = c.shortDescription;
    bound(c.members);
    EXPECT_EQ(height(c.section, c.row), c.height);
}

// The third tab has the type "map", neither "text" nor "seller". Its own row (5, 2) is expected to
// be 0, yet its presence is enough to open the seller's row (5, 5).
constexpr const char* kTabs =
    R"("custom_tabs":[{"type":"text","title":"a"},{"type":"text","title":"b"},{"type":"map","title":"c"}])";
// The same list without the third tab, for which the seller's row stays at 0.
constexpr const char* kTextTabs =
    R"("custom_tabs":[{"type":"text","title":"a"},{"type":"text","title":"b"}])";

// Catalog mode fixes the name row at 60 and closes the price row. A description of three spaces
// counts as blank. With the short description switched on, an empty one closes row (3, 0) even
// though the long description has text. In section 5, row 3 of a three-tab list is already past
// the tabs and gets 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProductPageHeightTest,
    ::testing::Values(
        HeightCase{"NameRowInShop", R"("title":"t")", false, false, false, 0, 0, kAuto},
        HeightCase{"NameRowInCatalog", R"("title":"t")", true, false, false, 0, 0, 60},
        HeightCase{"PriceRowInCatalog", R"("title":"t")", true, false, false, 0, 1, 0},
        HeightCase{"PriceRowInShop", R"("title":"t")", false, false, false, 0, 1, kAuto},
        HeightCase{"SpecsButton", R"("title":"t")", false, false, false, 1, 0, 5},
        HeightCase{"OtherButtons", R"("title":"t")", false, false, false, 2, 0, 60},
        HeightCase{"BlankDescription", R"("description":"   ")", false, false, false, 3, 0, 0},
        HeightCase{"Description", R"("description":"<p>x</p>")", false, false, false, 3, 0, 200},
        HeightCase{"BlankShortDescription", R"("description":"<p>x</p>","short_description":"")", false,
                   false, true, 3, 0, 0},
        HeightCase{"RatingsShown", R"("title":"t")", false, true, false, 4, 0, 100},
        HeightCase{"RatingsHidden", R"("title":"t")", false, false, false, 4, 0, 0},
        HeightCase{"TextTab", kTabs, false, false, false, 5, 1, kAuto},
        HeightCase{"OtherTab", kTabs, false, false, false, 5, 2, 0},
        HeightCase{"PastTheTabs", kTabs, false, false, false, 5, 3, 0},
        HeightCase{"SellerRowOnceTheSellerTabIsSetUp", kTabs, false, false, false, 5, 5, kAuto},
        HeightCase{"SellerRowWithoutAddress", kTextTabs, false, false, false, 5, 5, 0},
        HeightCase{"NoTabs", R"("title":"t")", false, false, false, 5, 0, 0},
        HeightCase{"ShopInfo", R"("title":"t")", false, false, false, 6, 0, 320}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields are set by hand to reach the expanded state without a tap. The product's description
// is blank, which would otherwise give 0, so the 480 shows that the request for more is looked at
// before the blank text.
TEST_F(NewProductDetailsViewControllerTest, Height_DescriptionAskedForMore_IsTheMeasuredHeight) {
    auto page = bound(R"("description":"")");
    page->showDescriptionMore = true;
    page->descriptionHeight = 480;
    EXPECT_EQ(height(3, 0), 480);
    page->hasAddres = true;
    // The reply carried no tabs, so a list is put in place before the seller's row is asked for.
    // It may be empty: with hasAddres set, the row opens without any entry.
    page->product->custom_tabs.emplace();
    EXPECT_EQ(height(5, 5), kAuto) << "the seller row once a tab carries the address";
}

}  // namespace
}  // namespace app
