// The description's web view, its measure and show-more, its links, and the free download's files, on a
// product page bound from a LoopbackShop reply.
#include <gtest/gtest.h>

#include "../ui/WebLinkCases.h"
#include "ProductPageStage.h"
#include "product/AddToCartViewController.h"
#include "product/ProductHTML.h"
#include "services/Effects.h"
#include "services/URLOpener.h"
#include "ui/BankWebViewWVC.h"
#include "ui/UIColorExt.h"
#include "uikit/UIAlertAction.h"
#include "uikit/UIAlertController.h"
#include "uikit/UINavigationController.h"

namespace app {
namespace {

using producttest::ProductPageStage;
using producttest::productReply;

// Checks the description cell and the free-download button of a bound page. bound() holds the
// product reply, opens the page, gives its web view a content height and then releases the reply;
// loaded() pumps until the description has finished loading, after which heights, the show-more
// button and link decisions can be read. Download tests need no loaded description: they tap the
// add button or call its action and look for what was presented. Opened addresses are read from
// the shared effects log, which SetUp empties.
class NewProductDetailsViewControllerDescriptionTest : public ::testing::Test {
  protected:
    // The effects log and the shop settings outlive a single test. Left-over openURL entries would
    // upset the exact counts below, and the short-description test turns its setting on without
    // turning it back.
    void SetUp() override {
        kit::URLOpener::install();
        kit::Effects::shared().clear();
        striptest::shop().product_display_short_description = false;
    }
    // The page bound from the members; the description measures `measured` once loaded.
    std::shared_ptr<NewProductDetailsViewController> bound(const std::string& members,
                                                           std::optional<kit::CGFloat> measured = 300) {
        // The reply is routed and held before the page is opened, so the product cannot arrive
        // ahead of the height.
        stage_.shop->route("GET", ProductPageStage::productPath(6),
                           {.body = productReply(R"("id":6,)" + members)});
        stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
        // Held until the web view is told its content height.
        stage_.shop->hold(ProductPageStage::productPath(6));
        auto page = stage_.open(6);
        web_ = page->txv_desc.lock();
        // Belongs between open, after which the outlet exists, and release, which lets the
        // description load. Set later, the load could finish and be measured without this height.
        web_->setFittingHeight(measured);
        stage_.shop->release(ProductPageStage::productPath(6));
        // Waits for the requests alone, not for the web view; tests that read the measured
        // description must call loaded() next.
        EXPECT_TRUE(stage_.until([&] { return stage_.shop->requestCount() >= 2; }));
        return page;
    }
    // Until the description has loaded and its finish has been handled.
    bool loaded() {
        // Both halves are needed: before the load begins the web view is not loading either, and
        // the HTML is what tells the two states apart.
        return stage_.until([&] { return web_->html() && !web_->isLoading(); });
    }
    // Asks the page afresh for row 0 of section 3, so the answer follows the current open or
    // collapsed state. value() throws if the page returns no height.
    kit::CGFloat descriptionRow() {
        auto page = stage_.page;
        return page->heightForRow(page->tableView(), kit::IndexPath::forRow(0, 3)).value();
    }
    // The alert or sheet may have been presented by the page or by its navigation controller, so
    // both are asked, the page first.
    std::shared_ptr<kit::UIViewController> presented() const {
        auto shown = stage_.page->presentedViewController();
        return shown ? shown : stage_.stage.navigation->presentedViewController();
    }

    ProductPageStage stage_;
    // Null until bound() fills it; loaded() dereferences it and so must come after.
    std::shared_ptr<kit::UIWebView> web_;
};

TEST_F(NewProductDetailsViewControllerDescriptionTest, Display_LoadsTheWrappedDescriptionWithoutScrolling) {
    // Both texts are in the reply, so the match below shows that the setting made the choice and
    // not a missing field.
    auto page = bound(R"("description":"<p>بلند</p>","short_description":"<p>کوتاه</p>")");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(web_->html(), ProductHTML::description("<p>بلند</p>"));
    EXPECT_EQ(web_->baseURL(), std::nullopt);
    EXPECT_FALSE(web_->scrollView()->isScrollEnabled());
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(web_)) << "the measure takes the indicator off";
}

TEST_F(NewProductDetailsViewControllerDescriptionTest, Display_ShortDescriptionsShown_LoadsTheShortOne) {
    // Must be set before bound(), because the description is chosen while the page binds and
    // displays.
    striptest::shop().product_display_short_description = true;
    bound(R"("description":"<p>بلند</p>","short_description":"<p>کوتاه</p>")");
    ASSERT_TRUE(loaded());
    EXPECT_EQ(web_->html(), ProductHTML::description("<p>کوتاه</p>"));
}

// The measured height plus 60 is what the row opens to; under 200 there is nothing more to show.
struct MeasureCase {
    // The rows sit on both sides of the limit: 139 + 60 = 199 loses the button, 140 + 60 = 200
    // keeps it.
    kit::CGFloat measured;
    kit::CGFloat descriptionHeight;
    bool showMoreKept;
};

class DescriptionMeasureTest : public NewProductDetailsViewControllerDescriptionTest,
                               public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(DescriptionMeasureTest, Finish_ByContentHeight_SetsTheOpenHeightAndTheButton) {
    const auto& c = GetParam();
    auto page = bound(R"("description":"<p>x</p>")", c.measured);
    ASSERT_TRUE(loaded());
    EXPECT_EQ(page->descriptionHeight, c.descriptionHeight);
    // The web view takes the bare measured height; the extra 60 goes into the row's height alone.
    EXPECT_EQ(web_->frame().size.height, c.measured);
    // The outlet is weak, so a button taken off the page reads as null here.
    EXPECT_EQ(page->btn_showMore.lock() != nullptr, c.showMoreKept);
    // The collapsed height is fixed: even content that measures 100, with an open height of 160,
    // gets a row of 200.
    EXPECT_EQ(descriptionRow(), 200) << "collapsed until asked";
}

INSTANTIATE_TEST_SUITE_P(Heights, DescriptionMeasureTest,
                         ::testing::Values(MeasureCase{100, 160, false}, MeasureCase{139, 199, false},
                                           MeasureCase{140, 200, true}, MeasureCase{500, 560, true}));

TEST_F(NewProductDetailsViewControllerDescriptionTest, ShowMore_Tapped_OpensAndClosesTheRow) {
    auto page = bound(R"("description":"<p>x</p>")", 500);
    ASSERT_TRUE(loaded());
    auto more = page->btn_showMore.lock();
    ASSERT_TRUE(more);
    // The tap flips a flag from which the row height is worked out: open gives 500 + 60 = 560,
    // closed gives 200 again.
    more->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_TRUE(page->showDescriptionMore);
    EXPECT_EQ(more->title(kit::UIControlState::normal), "بستن");
    EXPECT_EQ(descriptionRow(), 560);
    more->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(more->title(kit::UIControlState::normal), "نمایش بیشتر");
    EXPECT_EQ(descriptionRow(), 200);
}

TEST_F(NewProductDetailsViewControllerDescriptionTest, Display_WhileUnmeasured_LoadsAgainEachTime) {
    // 140 is chosen so that 140 + 60 lands exactly on 200, the value that still counts as
    // unmeasured.
    auto page = bound(R"("description":"<p>x</p>")", 140);
    ASSERT_TRUE(loaded());
    auto loads = web_->loadedRequests().size();
    // No cell is passed, so displaying this row must work without one.
    page->willDisplay(page->tableView(), nullptr, kit::IndexPath::forRow(0, 3));
    EXPECT_EQ(web_->loadedRequests().size(), loads + 1) << "200 still reads as not measured";
    // Any height other than 200 marks the description as measured; setting it by hand shows that
    // the next display then skips the load.
    page->descriptionHeight = 560;
    page->willDisplay(page->tableView(), nullptr, kit::IndexPath::forRow(0, 3));
    EXPECT_EQ(web_->loadedRequests().size(), loads + 1);
}

TEST_F(NewProductDetailsViewControllerDescriptionTest, Display_BeforeTheProductArrives_LoadsNothing) {
    // bound() would release the reply itself, so the hold is placed here and kept until the check
    // is done.
    stage_.shop->hold(ProductPageStage::productPath(6));
    stage_.shop->route("GET", ProductPageStage::productPath(6), {.body = productReply(R"("id":6)")});
    auto page = stage_.open(6);
    page->willDisplay(page->tableView(), nullptr, kit::IndexPath::forRow(0, 3));
    EXPECT_FALSE(page->txv_desc.lock()->html()) << "the opener's record is not the page's description";
    stage_.shop->release(ProductPageStage::productPath(6));
}

// Taps on links open web addresses in the in-app browser and never in place; other loads stay in place
// only for the wrapper document and web addresses.
using webtest::LinkCase;

class DescriptionLinkTest : public NewProductDetailsViewControllerDescriptionTest,
                            public ::testing::WithParamInterface<LinkCase> {};

TEST_P(DescriptionLinkTest, Navigation_ByAddressAndKind_LoadsInPlaceOrOpensTheBrowser) {
    const auto& c = GetParam();
    auto page = bound(R"("description":"<p>x</p>")");
    ASSERT_TRUE(loaded());
    auto address = kit::URL::parse(c.address);
    ASSERT_TRUE(address);
    // Calls the delegate method directly, which lets each case pick its own navigation type; the
    // result says whether the web view may load the address itself.
    EXPECT_EQ(page->webViewShouldStartLoadWith(web_, kit::URLRequest(*address), c.type), c.loadsInPlace);
    // Lets the push finish, as the browser is looked for on top of the navigation stack.
    stage_.stage.settle();
    auto browser = std::dynamic_pointer_cast<BankWebViewWVC>(stage_.stage.navigation->topViewController());
    ASSERT_EQ(browser != nullptr, c.opensBrowser);
    if (!browser) return;
    EXPECT_EQ(browser->Url, c.address);
    EXPECT_FALSE(browser->comeFromBank);
}

INSTANTIATE_TEST_SUITE_P(Addresses, DescriptionLinkTest, ::testing::ValuesIn(webtest::linkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewProductDetailsViewControllerDescriptionTest, LinkTap_LeavesTheDescriptionInPlace) {
    auto page = bound(R"("description":"<a href='https://shop.test/x'>x</a>")");
    ASSERT_TRUE(loaded());
    auto html = web_->html();
    // Goes through the web view's own tap path instead of the delegate method; false means that
    // the load was refused.
    EXPECT_FALSE(web_->simulateLinkTap(*kit::URL::parse("https://shop.test/x")));
    stage_.stage.settle();
    EXPECT_EQ(web_->html(), html);
    EXPECT_TRUE(std::dynamic_pointer_cast<BankWebViewWVC>(stage_.stage.navigation->topViewController()));
}

// A price of 0 together with downloadable makes the add button a download button. The type is left
// for the test to put in front, and one web address and one file address share the list so that
// their handling can be compared.
constexpr const char* kFreeFiles =
    R"("in_stock":true,"price":0,"downloadable":true,"title":"کتاب",)"
    R"("_sale_price_dates_from":"0","_sale_price_dates_to":"4102444800",)"
    R"("downloads":[{"id":"1","name":"PDF","file":"https://files.test/a.pdf"},)"
    R"({"id":"2","name":"محلی","file":"file:///tmp/a.pdf"}])";

TEST_F(NewProductDetailsViewControllerDescriptionTest, FreeDownload_Simple_ListsTheFilesAndOpensWebOnes) {
    auto page = bound(std::string(R"("type":"simple",)") + kFreeFiles);
    auto add = page->btn_addToCart.lock();
    EXPECT_EQ(add->actions(page, kit::UIControlEvents::touchUpInside),
              (std::vector<std::string>{"CreateDownloadsLink"}))
        << "the cart's action is gone";
    ASSERT_EQ(add->simulateTap(), std::nullopt);
    stage_.stage.settle();
    auto files = std::dynamic_pointer_cast<kit::UIAlertController>(presented());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->preferredStyle(), kit::UIAlertControllerStyle::alert);
    EXPECT_EQ(files->title(), "کتاب");
    EXPECT_EQ(files->message(), "لینک ها در مرورگرتان باز می شود و قابل دانلود و ذخیره سازی هستند.");
    std::vector<std::string> titles;
    for (const auto& action : files->actions()) titles.push_back(action->title().value_or(""));
    // Files keep the order of the reply and cancel comes last.
    EXPECT_EQ(titles, (std::vector<std::string>{"PDF", "محلی", "لغو"}));
    EXPECT_EQ(files->actions().back()->style(), kit::UIAlertActionStyle::cancel);
    auto file = files->buttonForAction(files->actions().front());
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->image(kit::UIControlState::normal));
    EXPECT_EQ(file->tintColor(), UIColorExt::color(UIColorExt::my::blue));

    ASSERT_EQ(files->tapAction("محلی"), std::nullopt);
    stage_.stage.settle();
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openURL), 0u) << "a file address stays closed";
    // Choosing a file used up the first alert, so the list is asked for again and looked up anew
    // before the second choice.
    page->CreateDownloadsLink();
    stage_.stage.settle();
    files = std::dynamic_pointer_cast<kit::UIAlertController>(presented());
    ASSERT_TRUE(files);
    ASSERT_EQ(files->tapAction("PDF"), std::nullopt);
    stage_.stage.settle();
    auto opened = kit::Effects::shared().entries(kit::EffectKind::openURL);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().field("url"), "https://files.test/a.pdf");
    // The two are the product and the related request made while binding.
    EXPECT_EQ(stage_.shop->requestCount(), 2u) << "nothing goes to the cart";
}

TEST_F(NewProductDetailsViewControllerDescriptionTest, FreeDownload_WithoutFiles_OffersOnlyCancel) {
    auto page = bound(R"("type":"simple","price":0,"downloadable":true)");
    // Called directly, so the state of the add button plays no part in this test.
    page->CreateDownloadsLink();
    stage_.stage.settle();
    auto files = std::dynamic_pointer_cast<kit::UIAlertController>(presented());
    ASSERT_TRUE(files);
    ASSERT_EQ(files->actions().size(), 1u);
    EXPECT_EQ(files->actions().front()->title(), "لغو");
}

TEST_F(NewProductDetailsViewControllerDescriptionTest,
       FreeDownload_Variable_OpensTheOptionSheetOverADimPage) {
    auto page = bound(std::string(R"("type":"variable",)") + kFreeFiles);
    // Needed before the tap, since the option sheet asks for the product's variations; an empty
    // list is enough for it to appear.
    stage_.shop->route("GET", "/zephlon/get_product_variation/6", {.body = R"({"data":{"variations":[]}})"});
    ASSERT_EQ(page->btn_addToCart.lock()->simulateTap(), std::nullopt);
    // The overlay's tag is the sign that the page has been dimmed.
    ASSERT_TRUE(stage_.until([&] { return page->view()->viewWithTag(UIViewExt::kOverlayTag) != nullptr; }));
    auto sheet = std::dynamic_pointer_cast<AddToCartViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->Product, page->product);
    // The sheet's parent is the navigation controller, not the product page.
    EXPECT_EQ(sheet->ParentViewController.lock(), stage_.stage.navigation);
}

}  // namespace
}  // namespace app
