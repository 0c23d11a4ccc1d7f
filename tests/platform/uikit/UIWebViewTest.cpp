/*
 * Drives UIWebView without a network: loads are started by a test, finish on the next pump of the
 * main loop or by hand, and report to a delegate. Description plays that delegate, logging each
 * callback as a short string and refusing tapped links, so the tests compare the log with the
 * expected order. The fixture connects the two after a platform reset and keeps both alive. Page
 * text and links are checked by a table of HTML samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIWebView.h"

namespace {

using kit::RunLoop;
using kit::UIWebView;
using kit::UIWebViewNavigationType;
using kit::URL;
using kit::URLRequest;

// The product description's delegate: a tapped link goes to the in-app browser instead of loading in
// place; every other navigation loads. Its row height is the fitted height plus 60 once loaded.
class Description : public kit::UIWebViewDelegate {
  public:
    std::vector<std::string> calls;
    std::vector<std::string> openedInBrowser;
    kit::CGFloat rowHeight = 0;
    bool webViewShouldStartLoadWith(const std::shared_ptr<UIWebView>&, const URLRequest& request,
                                    UIWebViewNavigationType type) override {
        // An entry reads like "should 5 about:blank": the navigation type as a number, then the
        // address. Tests compare these strings whole.
        calls.push_back("should " + std::to_string(static_cast<int>(type)) + " " +
                        request.url.absoluteString);
        if (type == UIWebViewNavigationType::linkClicked) {
            openedInBrowser.push_back(request.url.absoluteString);
            return false;
        }
        return true;
    }
    void webViewDidStartLoad(const std::shared_ptr<UIWebView>&) override { calls.push_back("start"); }
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& view) override {
        calls.push_back("finish");
        // The height is read inside the finish callback because before that point the view still
        // reports 0. A fitted height of 340 gives a row of 400.
        rowHeight = view->sizeThatFits(kit::CGSize::zero()).height + 60;
    }
    void webViewDidFailLoadWithError(const std::shared_ptr<UIWebView>&,
                                     const kit::WebLoadError& error) override {
        calls.push_back("fail " + std::to_string(error.code));
    }
};

class UIWebViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes before the view is made, so the view is not built on state that is then
        // thrown away.
        kit::testing::resetPlatform();
        web = kit::make<UIWebView>(kit::CGRect{0, 0, 375, 200});
        description = std::make_shared<Description>();
        web->setDelegate(description);
    }
    std::shared_ptr<UIWebView> web;
    std::shared_ptr<Description> description;
};

TEST_F(UIWebViewTest, LoadHTML_FinishesOnTheNextTurn_WithTheInjectedHeight) {
    web->setFittingHeight(340);
    web->loadHTMLString("<p>متن</p>", std::nullopt);
    EXPECT_EQ(web->request()->url.absoluteString, "about:blank");
    EXPECT_EQ(web->html(), "<p>متن</p>");
    EXPECT_EQ(web->sizeThatFits({}).height, 0) << "no height before the finish";
    // The question and the start arrive during the load call itself; only the finish waits for the
    // loop. With no base address the page counts as about:blank.
    EXPECT_EQ(description->calls, (std::vector<std::string>{"should 5 about:blank", "start"}));
    RunLoop::main().pump();
    EXPECT_EQ(description->calls.back(), "finish");
    EXPECT_EQ(description->rowHeight, 400);
    EXPECT_EQ(web->scrollView()->contentSize().height, 340);
}

TEST_F(UIWebViewTest, LinkTap_AskedAsLinkClicked_LoadsOnlyOnYes) {
    web->loadHTMLString("<a href='https://shop.test/x'>x</a>", std::nullopt);
    RunLoop::main().pump();
    URL link = *URL::parse("https://shop.test/x");
    // The return value tells whether the page was loaded. The delegate answers no, so the current
    // request must stay as it was.
    EXPECT_FALSE(web->simulateLinkTap(link));
    EXPECT_EQ(description->openedInBrowser, std::vector<std::string>{"https://shop.test/x"});
    EXPECT_EQ(web->request()->url.absoluteString, "about:blank") << "the page stays";

    // Without a delegate there is nobody to refuse, so the same tap now loads in place, and the
    // request changes without a pump.
    web->setDelegate({});
    EXPECT_TRUE(web->simulateLinkTap(link));
    EXPECT_EQ(web->request()->url, link);
}

// What a reader sees of a page and the links a tap can follow, in the page's order.
struct PageCase {
    const char* name;
    const char* html;
    const char* text;
    std::vector<kit::WebLink> links;
};

// Takes the web view and delegate from the ordinary fixture and adds only the parameter, so table
// cases start from the same state as the other tests.
class UIWebViewPageTest : public UIWebViewTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(UIWebViewPageTest, LoadedHTML_GivesItsTextAndLinks) {
    const auto& c = GetParam();
    web->loadHTMLString(c.html, std::nullopt);
    // Read without pumping the loop: text and links are there as soon as the load call returns,
    // before the finish.
    EXPECT_EQ(web->pageText(), c.text);
    EXPECT_EQ(web->links(), c.links);
}

// The samples fix how markup becomes text: style contents are left out, text inside nested tags
// belongs to its link, addresses stay as written, and an anchor without one is no link. Two
// neighbouring links to one address merge, but not with a word between them. The last argument
// names the tests, so the names must be unique and made of plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Pages, UIWebViewPageTest,
    ::testing::Values(
        PageCase{"NoLinks", "<style>p{}</style><p>چای سبز</p>", "چای سبز", {}},
        PageCase{
            "TwoLinks",
            "<p>بخوانید: <a href='https://shop.test/a'>راهنما</a> و <a href=\"javascript:x()\">اجرا</a></p>",
            "بخوانید: راهنما و اجرا",
            {{"راهنما", "https://shop.test/a"}, {"اجرا", "javascript:x()"}}},
        PageCase{"BoldInsideALink", "<a href='/b'>کتاب <b>تازه</b></a>", "کتاب تازه", {{"کتاب تازه", "/b"}}},
        // Only a blank between them, so they read as one link.
        PageCase{
            "SameAddressSideBySide", "<a href='/c'>یک</a> <a href='/c'>دو</a>", "یک دو", {{"یک دو", "/c"}}},
        PageCase{"SameAddressApart",
                 "<a href='/c'>یک</a> و <a href='/c'>دو</a>",
                 "یک و دو",
                 {{"یک", "/c"}, {"دو", "/c"}}},
        PageCase{"AnchorWithoutAddress", "<a name='top'>بالا</a>", "بالا", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIWebViewTest, PageByAddress_HasNoTextOrLinks) {
    web->loadRequest(URLRequest(*URL::parse("https://shop.test/pay")));
    // Loading by address only records the request. No HTML comes with it, so there is nothing to
    // read text or links from.
    EXPECT_EQ(web->pageText(), "");
    EXPECT_TRUE(web->links().empty());
}

TEST_F(UIWebViewTest, ManualMode_FinishesWaitForTheTest_AndMayComeTwice) {
    web->setManualFinish(true);
    web->loadRequest(URLRequest(*URL::parse("https://shop.test/pay")));
    // In manual mode the pump must not finish the load, so the view is still loading afterwards.
    RunLoop::main().pump();
    EXPECT_TRUE(web->isLoading());
    web->simulateFinish();
    // The second finish comes when nothing is loading any more, and the delegate still hears of
    // it. That lets a test check a delegate against repeated callbacks.
    web->simulateFinish();
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(std::count(description->calls.begin(), description->calls.end(), "finish"), 2);
}

TEST_F(UIWebViewTest, NewLoad_DropsTheFinishOfTheOlderOne) {
    web->loadRequest(URLRequest(*URL::parse("https://shop.test/a")));
    // Started before the first load could finish. Both requests are recorded, but the pump
    // delivers only one finish.
    web->loadRequest(URLRequest(*URL::parse("https://shop.test/b")));
    RunLoop::main().pump();
    EXPECT_EQ(std::count(description->calls.begin(), description->calls.end(), "finish"), 1);
    EXPECT_EQ(web->loadedRequests().size(), 2u);
}

TEST_F(UIWebViewTest, Reload_AsksWithReloadAndLoadsTheSamePageAgain) {
    web->loadRequest(URLRequest(*URL::parse("https://shop.test/a")));
    RunLoop::main().pump();
    web->reload();
    // The first load fills entries 0 to 2 with the question, the start and the finish, so entry 3
    // is the question asked by the reload.
    EXPECT_EQ(description->calls[3], "should 3 https://shop.test/a");
    EXPECT_EQ(web->loadedRequests().size(), 2u);
}

TEST_F(UIWebViewTest, OnlyWebAddressesLoadInPlace_OthersFail) {
    for (const char* address : {"tel:123", "javascript:alert(1)", "file:///etc/passwd"}) {
        // The same view is used for every address, so clearing the log ensures that the last entry
        // belongs to the current one.
        description->calls.clear();
        web->loadRequest(URLRequest(*URL::parse(address)));
        RunLoop::main().pump();
        EXPECT_EQ(description->calls.back(), "fail -1002") << address;
        EXPECT_TRUE(web->loadedRequests().empty()) << address;
    }
}

TEST_F(UIWebViewTest, EstimatedHeight_GrowsWithTheText) {
    web->loadHTMLString("<p>کوتاه</p>", std::nullopt);
    RunLoop::main().pump();
    // No fitting height was set, so this one is estimated from the text. Only the order of the two
    // heights is checked, not their values.
    kit::CGFloat shortHeight = web->sizeThatFits({}).height;
    web->loadHTMLString("<p>" + std::string(2000, 'x') + "</p>", std::nullopt);
    RunLoop::main().pump();
    EXPECT_GT(web->sizeThatFits({}).height, shortHeight);
}

TEST_F(UIWebViewTest, ViewGone_BeforeTheFinish_NothingIsCalled) {
    web->loadHTMLString("x", std::nullopt);
    // Drops the test's only reference while a finish is still queued. The queued work must neither
    // keep the view alive nor call the delegate, which the fixture still holds, so its log can be
    // read.
    web.reset();
    RunLoop::main().pump();
    EXPECT_EQ(description->calls.back(), "start");
}

}  // namespace
