// The shop page screen against a LoopbackShop: its address, the reply forms, the retries and its web view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/PageviewController.h"
#include "content/PostHTML.h"
#include "services/Effects.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using contenttest::ContentStage;

// Drives the shop page screen through a real request to a loopback shop and reads the result from
// its web view, title and retry counter. A test sets up the shop's reply, opens the screen with a
// model built here, then pumps the run loop until the request or its effect shows. Time passes
// only when a test advances the clock, so retry delays are checked to a tenth of a second. The
// reply must be set up before the screen is shown, because showing it starts the load.
std::shared_ptr<PagesModel> entry(const std::string& id, const std::string& pageId,
                                  const std::string& title) {
    auto page = std::make_shared<PagesModel>();
    page->id = id;
    page->page_id = pageId;
    page->title = title;
    return page;
}

class PageviewControllerTest : public ::testing::Test {
  protected:
    // The model is set before the screen is shown, since the load and the title both depend on it.
    std::shared_ptr<PageviewController> open(std::shared_ptr<PagesModel> model) {
        page_ = stage_.make<PageviewController>("PageviewController");
        page_->pagemodel = std::move(model);
        stage_.show(page_);
        return page_;
    }
    // The controller's reference is weak, so this is null while the view is not loaded.
    std::shared_ptr<kit::UIWebView> web() const { return page_->webview.lock(); }
    bool waiting() const { return UIViewExt::hasActivityIndicatory(page_->view()); }
    // Until the indicator has faded out and gone; the clock moves half a second at a time.
    bool untilIndicatorGone() {
        // The condition has a side effect on purpose: each check moves the clock half a second,
        // without which the fade would never end.
        return stage_.until([&] {
            support::advance(0.5);
            return !waiting();
        });
    }

    // Declared before the page, so the test's own hold on the page is released first and the stage
    // is taken down after it.
    ContentStage stage_;
    std::shared_ptr<PageviewController> page_;
};

// The screen is made but never shown, so these are the values it has before any load.
TEST_F(PageviewControllerTest, Scene_WithoutAPageSet_HoldsAnEmptyPage) {
    auto page = stage_.make<PageviewController>("PageviewController");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->pagemodel, nullptr);
    EXPECT_EQ(page->pagemodel->page_id, "");
    EXPECT_EQ(page->retry, 0);
}

// The request path names the page by page_id, as one path segment whatever it holds.
struct AddressCase {
    const char* name;
    const char* pageId;
    // Used both as the route the shop answers and as the path the request must have.
    const char* path;
};

class PageAddressTest : public PageviewControllerTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(PageAddressTest, Load_ByPageId_AsksThatOnePage) {
    const auto& c = GetParam();
    stage_.shop->route("GET", c.path, {.body = R"({"post_content":"<p>x</p>"})"});
    // The entry id is 7 in every case, so a request built from the id instead of page_id would
    // show up as a wrong path.
    open(entry("7", c.pageId, "درباره ما"));
    ASSERT_TRUE(stage_.untilRequests(1));
    auto request = stage_.shop->lastRequest();
    EXPECT_EQ(request.path, c.path);
    // No field may be left over once the locale is removed. For the id "25?page=2&count=100" this
    // proves that its text did not turn into query fields.
    EXPECT_EQ(ContentStage::asked(request), (std::map<std::string, std::string>{}));
}

// Separators inside an id are escaped, so "25/../orders" stays one segment, 25%2F..%2Forders. Dots
// are left alone there, but an id that is nothing except dots has them escaped too, because a bare
// "." or ".." would be a path step. An empty id leaves the path ending in a slash.
INSTANTIATE_TEST_SUITE_P(
    Ids, PageAddressTest,
    ::testing::Values(AddressCase{"Digits", "25", "/zephlon/pages/25"},
                      AddressCase{"Slash", "25/../orders", "/zephlon/pages/25%2F..%2Forders"},
                      AddressCase{"Query", "25?page=2&count=100",
                                  "/zephlon/pages/25%3Fpage%3D2%26count%3D100"},
                      AddressCase{"Persian", "درباره", "/zephlon/pages/%D8%AF%D8%B1%D8%A8%D8%A7%D8%B1%D9%87"},
                      AddressCase{"DotDot", "..", "/zephlon/pages/%2E%2E"},
                      AddressCase{"Dot", ".", "/zephlon/pages/%2E"},
                      AddressCase{"Empty", "", "/zephlon/pages/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageviewControllerTest, Load_EntryIdZero_SendsNothingAndShowsOnlyTheTitle) {
    // The page_id is a usable 25, so it is the entry id "0" alone that stops the load.
    open(entry("0", "25", "Shop rules"));
    stage_.settle();
    // Ten seconds is longer than the first retry delay of two, so a delayed request would be seen
    // as well.
    support::advance(10);
    stage_.settle();
    EXPECT_EQ(stage_.shop->requestCount(), 0u);
    EXPECT_FALSE(waiting());
    EXPECT_FALSE(web()->html());
    EXPECT_EQ(page_->navigationItem()->title(), "Shop rules") << "as received, not localised";
}

// Only a reply without any "success" key carries a page.
struct ReplyCase {
    const char* name;
    const char* body;
    std::optional<std::string> shown;  // the body inside the head and tail; none for an empty web view
};

class PageReplyTest : public PageviewControllerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(PageReplyTest, Reply_ByForm_ShowsThePageOrNothing) {
    const auto& c = GetParam();
    stage_.shop->route("GET", "/zephlon/pages/72", {.body = c.body});
    open(entry("2", "72", "قوانین و مقررات"));
    ASSERT_TRUE(stage_.untilRequests(1));
    // The request count only shows that the shop was asked. The indicator going away marks the
    // reply as handled, so the web view can be read after it.
    ASSERT_TRUE(untilIndicatorGone());
    // No value means that nothing was loaded, while an empty string means that a page with an
    // empty body was.
    if (!c.shown) {
        EXPECT_FALSE(web()->html());
        return;
    }
    EXPECT_EQ(web()->html(), PostHTML::page(*c.shown));
    // The page is loaded without a base address.
    EXPECT_EQ(web()->baseURL(), std::nullopt);
    EXPECT_FALSE(web()->scrollView()->bounces());
    EXPECT_EQ(web()->delegate(), page_);
}

// It is the presence of "success" that matters, not its value: false, true and null all leave the
// web view empty even though post_content is there. A reply with neither key is still a page,
// shown with an empty body.
INSTANTIATE_TEST_SUITE_P(
    Forms, PageReplyTest,
    ::testing::Values(
        ReplyCase{"ContentOnly", R"({"post_content":"<h2>قوانین خرید</h2><ul><li>هفت روز</li></ul>"})",
                  "<h2>قوانین خرید</h2><ul><li>هفت روز</li></ul>"},
        ReplyCase{"TitleAndContent", R"({"title":"x","post_content":"<p>سلام</p>"})", "<p>سلام</p>"},
        ReplyCase{"NoContent", R"({"title":"x"})", ""},
        ReplyCase{"SuccessFalse", R"({"success":false,"post_content":"<p>x</p>"})", std::nullopt},
        ReplyCase{"SuccessTrue", R"({"success":true,"post_content":"<p>x</p>"})", std::nullopt},
        ReplyCase{"SuccessNull", R"({"success":null,"post_content":"<p>x</p>"})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageviewControllerTest, Reply_WebViewFinishes_RemovesTheIndicatorAgain) {
    stage_.shop->route("GET", "/zephlon/pages/71", {.body = R"({"post_content":"<p>x</p>"})"});
    page_ = stage_.make<PageviewController>("PageviewController");
    page_->pagemodel = entry("1", "71", "درباره ما");
    // The view is loaded ahead of showing, so that the web view exists and can be told to hold
    // back its finish before any reply comes. The usual open helper would be too late for that.
    page_->loadViewIfNeeded();
    web()->setManualFinish(true);
    stage_.show(page_);
    // The html is set once the reply has been handled, but the load stays unfinished until the
    // test ends it below.
    ASSERT_TRUE(stage_.until([&] { return web()->html().has_value(); }));
    EXPECT_TRUE(waiting()) << "shown again while the page renders";
    web()->simulateFinish();
    EXPECT_TRUE(untilIndicatorGone());
}

TEST_F(PageviewControllerTest, Failures_RetryAfterTwoFourSixAndEightSecondsThenStop) {
    stage_.shop->route("GET", "/zephlon/pages/73", {.status = 500, .body = R"({"errors":[]})"});
    open(entry("3", "73", "تماس با ما"));
    ASSERT_TRUE(stage_.untilRequests(1));
    // The counter is waited for, not just the request, because the retry is scheduled when the
    // failure is handled. Moving the clock earlier would shift every delay that follows.
    ASSERT_TRUE(stage_.until([&] { return page_->retry == 1; }));
    for (int wait : {2, 4, 6, 8}) {
        const auto before = stage_.shop->requestCount();
        // Stops a tenth of a second short of the delay, then settles, so a retry that came early
        // would already be counted.
        support::advance(wait - 0.1);
        stage_.settle();
        EXPECT_EQ(stage_.shop->requestCount(), before) << "not before " << wait << " s";
        EXPECT_FALSE(waiting()) << "the first failure took the indicator away for good";
        support::advance(0.1);
        ASSERT_TRUE(stage_.untilRequests(before + 1)) << "the retry after " << wait << " s";
        // The retry after 2 s brings the second failure, after 4 s the third, after 6 s the fourth
        // and after 8 s the fifth. The counter follows them up to 4 and stays there.
        const int failures = wait / 2 + 1;
        // For the fifth failure the counter is already 4 from the one before, so the request count
        // has to be checked as well.
        ASSERT_TRUE(stage_.until([&] {
            return page_->retry == std::min(failures, 4) &&
                   (failures < 5 || stage_.shop->requestCount() == 5);
        }));
    }
    stage_.settle();
    // Far beyond any further step of the series, so a fifth retry would have been sent by now.
    support::advance(60);
    stage_.settle();
    EXPECT_EQ(stage_.shop->requestCount(), 5u) << "the first request and four retries";
    EXPECT_EQ(page_->retry, 4);
}

TEST_F(PageviewControllerTest, Retry_AfterTheScreenWasLeft_StillAsks) {
    // The queued failure answers the first request and the route answers the one after it.
    stage_.shop->queue("GET", "/zephlon/pages/73", {.status = 500});
    stage_.shop->route("GET", "/zephlon/pages/73", {.body = R"({"post_content":"<p>x</p>"})"});
    open(entry("3", "73", "تماس با ما"));
    ASSERT_TRUE(stage_.until([&] { return page_->retry == 1; }));
    // This also empties page_, so from here only the pending retry can keep the screen alive, and
    // helpers that read page_ must not be called.
    const auto left = stage_.leave(page_);
    support::advance(2);
    ASSERT_TRUE(stage_.untilRequests(2));
    ASSERT_TRUE(stage_.until([&] { return left.expired(); })) << "the screen goes once the retry has run";
}

// Navigation inside the page stays in place for web addresses and the page itself, links included.
struct NavigationCase {
    const char* name;
    const char* address;
    kit::UIWebViewNavigationType type;
    bool loads;
};

class PageNavigationTest : public PageviewControllerTest,
                           public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(PageNavigationTest, Navigation_ByAddress_LoadsInPlaceOrNot) {
    const auto& c = GetParam();
    // An entry id of 0 loads nothing, so the navigation below is the only thing that happens on
    // the screen.
    open(entry("0", "1", "x"));
    auto url = kit::URL::parse(c.address);
    ASSERT_TRUE(url);
    // Clears what opening the screen may have recorded, so the count below belongs to this
    // navigation.
    kit::Effects::shared().clear();
    EXPECT_EQ(page_->webViewShouldStartLoadWith(web(), kit::URLRequest(*url), c.type), c.loads);
    EXPECT_EQ(stage_.navigation->topViewController(), page_) << "nothing is pushed";
    // Only a tapped link that does not load is recorded as a refused open. Other navigation that
    // is turned down, such as the file address, leaves no record.
    const bool refuses = c.type == kit::UIWebViewNavigationType::linkClicked && !c.loads;
    EXPECT_EQ(kit::Effects::shared().count(kit::EffectKind::openRefused), refuses ? 1u : 0u);
}

using Nav = kit::UIWebViewNavigationType;
// Among the about addresses only about:blank, the page itself, loads. A tapped tel or javascript
// link is refused and does not leave the screen.
INSTANTIATE_TEST_SUITE_P(
    Addresses, PageNavigationTest,
    ::testing::Values(NavigationCase{"Page", "about:blank", Nav::other, true},
                      NavigationCase{"LinkToTheWeb", "https://shop.test/rules", Nav::linkClicked, true},
                      NavigationCase{"PlainWeb", "http://shop.test/a", Nav::other, true},
                      NavigationCase{"Script", "javascript:alert(1)", Nav::linkClicked, false},
                      NavigationCase{"Phone", "tel:02112345678", Nav::linkClicked, false},
                      NavigationCase{"File", "file:///etc/passwd", Nav::other, false},
                      NavigationCase{"OtherAbout", "about:srcdoc", Nav::other, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageviewControllerTest, Title_OnAppearAndDisappear) {
    stage_.shop->route("GET", "/zephlon/pages/71", {.body = R"({"post_content":""})"});
    open(entry("1", "71", "درباره ما"));
    EXPECT_EQ(page_->navigationItem()->title(), "درباره ما");
    // The test still holds the page through page_, so its title can be read after the pop.
    stage_.navigation->popViewController(false);
    stage_.settle();
    EXPECT_EQ(page_->navigationItem()->title(), "");
}

}  // namespace
}  // namespace app
