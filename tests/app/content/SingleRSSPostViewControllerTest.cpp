// The single post page against a LoopbackShop: the refetch, the header and content, link taps, the content
// height, pull to enlarge, like, share and the navigation bar.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../ui/WebLinkCases.h"
#include "ContentTestSupport.h"
#include "content/PostHTML.h"
#include "content/SingleRSSPostViewController.h"
#include "models/CustomerModel.h"
#include "services/Effects.h"
#include "services/FullScreenSlideshowController.h"
#include "services/IconFont.h"
#include "services/UIActivityViewController.h"
#include "ui/BankWebViewWVC.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationItem.h"

namespace app {
namespace {

using contenttest::ContentStage;

// Both the route and the id in every reply below must agree with this path, since the page asks
// for its post by id.
constexpr const char* kPostPath = "/zephlon/posts/602";
constexpr const char* kAuthor = R"("author":{"id":2,"name":"نرگس احمدی"})";

// The members are pasted after the id and a comma, so they must be a non-empty run of JSON members
// without a trailing comma. For example "title":"x" gives a post object holding id 602 and title
// x.
std::string postReply(const std::string& members) {
    return R"({"success":true,"post":{"id":602,)" + members + "}}";
}

// Only the id and title are set, as much as the page needs before its refetch. The default title
// also marks the record as the list's own: shown() takes any other title as proof that the reply
// has arrived.
std::shared_ptr<PostModel> listedPost(std::int64_t id = 602,
                                      const std::string& title = "راهنمای دم کردن چای") {
    auto post = std::make_shared<PostModel>();
    post->id = id;
    post->title = title;
    return post;
}

// Each test opens the page through open() or shown() and then reads it through the small
// accessors, which follow the page's weak outlets. They dereference those outlets directly, so
// they may be used only after the page's view has loaded.
class SingleRSSPostViewControllerTest : public ::testing::Test {
  protected:
    // The customer is shared between tests, and the like tests write to its wish list, so an id
    // left behind would change what the next toggle does.
    void SetUp() override { currentCustomer().WishList.clear(); }

    // The page opened with the list's record; the web view reports its finish only when told.
    std::shared_ptr<SingleRSSPostViewController> open(std::shared_ptr<PostModel> post = listedPost()) {
        // The reply waits until the page is on screen, as it would over a real network.
        stage_.shop->hold(kPostPath);
        // The page is kept in the fixture, so a test can still inspect it after it has been
        // popped, and a second open() replaces it.
        page_ = stage_.make<SingleRSSPostViewController>("SingleRSSPostViewController");
        page_->post = std::move(post);
        // The view must be loaded before web() is used below, because the outlets are filled with
        // the view.
        page_->loadViewIfNeeded();
        // Set before the reply is released, so that no content load can finish by itself and take
        // the overlay away before a test has looked at it.
        web()->setManualFinish(true);
        // This is the height the content is measured at when a test simulates the finish; until
        // then the constraint is untouched by it.
        web()->setFittingHeight(640);
        stage_.show(page_);
        stage_.shop->release(kPostPath);
        return page_;
    }
    // Opened on a reply with these members, until the reply is shown.
    std::shared_ptr<SingleRSSPostViewController> shown(const std::string& members) {
        // The route is set before open(), because open() releases the held reply as its last step.
        stage_.shop->route("GET", kPostPath, {.body = postReply(members)});
        open();
        // The reply replaces the listed record, so a changed title shows it was taken in. A reply
        // repeating the default title would wait here until the time runs out. EXPECT is used
        // because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(stage_.until([&] { return page_->post && page_->post->title != "راهنمای دم کردن چای"; }));
        stage_.settle();
        return page_;
    }
    std::shared_ptr<kit::UIWebView> web() const { return page_->lbl_desc.lock(); }
    std::string text(const std::weak_ptr<kit::UILabel>& label) const {
        return label.lock()->text().value_or("");
    }
    // Read from the constraint, not the frame, so it shows the page's decision even before a
    // layout pass.
    kit::CGFloat contentHeight() const { return page_->con_productDescriptionHeight.lock()->constant(); }
    // Image views the page added over the slideshow.
    std::vector<std::shared_ptr<kit::UIImageView>> headerPictures() const {
        std::vector<std::shared_ptr<kit::UIImageView>> found;
        // Only direct subviews count, so pictures inside the slideshow's own slides, nested
        // deeper, are not mistaken for the header picture.
        for (const auto& view : page_->slideshow.lock()->subviews())
            if (auto image = std::dynamic_pointer_cast<kit::UIImageView>(view)) found.push_back(image);
        return found;
    }
    // A modal may be held by the page itself or by the navigation controller around it, so both
    // are asked, the page first.
    std::shared_ptr<kit::UIViewController> presented() const {
        auto shown = page_->presentedViewController();
        return shown ? shown : stage_.navigation->presentedViewController();
    }
    const std::shared_ptr<kit::UINavigationBar>& bar() const { return stage_.navigation->navigationBar(); }

    ContentStage stage_;
    std::shared_ptr<SingleRSSPostViewController> page_;
};

TEST_F(SingleRSSPostViewControllerTest, Load_RefetchesThePostByIdWithNoParameters) {
    stage_.shop->route("GET", kPostPath, {.body = postReply(R"("title":"x")")});
    open();
    // The request leaves asynchronously, so it is awaited before being read.
    ASSERT_TRUE(stage_.untilRequests(1));
    auto request = stage_.shop->lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, kPostPath);
    EXPECT_TRUE(ContentStage::asked(request).empty());
}

TEST_F(SingleRSSPostViewControllerTest, Load_WithoutAPostOrWithIdZero_SendsNothing) {
    // Both rounds share one shop, whose count must still be zero after the second. The second
    // record has a title but id 0, which shows that the id alone decides whether to ask.
    for (auto post : {std::shared_ptr<PostModel>(), listedPost(0)}) {
        open(post);
        stage_.settle();
        EXPECT_EQ(stage_.shop->requestCount(), 0u);
        EXPECT_FALSE(UIViewExt::hasActivityIndicatory(page_->view()));
        // The optional is empty because nothing was ever loaded, which differs from an empty page
        // having been loaded.
        EXPECT_FALSE(web()->html());
    }
}

TEST_F(SingleRSSPostViewControllerTest, Reply_ShowsTitleDateAuthorAndTheWrappedContent) {
    // The title only extends the default one, which is enough for shown() to tell the reply from
    // the listed record.
    shown(std::string(R"("title":"راهنمای دم کردن چای با سماور","date":"2025-02-20 18:00:00",)") + kAuthor +
          R"(,"thumbnail":"false","content":"<p>آب را تا جوش آرام برسانید.</p>")");
    EXPECT_EQ(text(page_->lbl_title), "راهنمای دم کردن چای با سماور");
    EXPECT_EQ(text(page_->lbl_date), "2025-02-20 18:00:00") << "as the server sent it";
    EXPECT_EQ(text(page_->lbl_authorName), "نرگس احمدی");
    // The content goes into the wrapper as markup, unescaped. With no base address, relative links
    // in it have nothing to resolve against.
    EXPECT_EQ(web()->html(), PostHTML::post("<p>آب را تا جوش آرام برسانید.</p>"));
    EXPECT_EQ(web()->baseURL(), std::nullopt);
    // The outer scroll view does the scrolling while the web view grows to its full content, so
    // scrolling inside it would compete for the same drag.
    EXPECT_FALSE(web()->scrollView()->isScrollEnabled());
    EXPECT_TRUE(UIViewExt::hasActivityIndicatory(web())) << "until the content has loaded";
    EXPECT_EQ(page_->img_authorImage.lock()->image()->descriptor().glyph,
              kit::IconFont::glyphText(kit::IconGlyph::author));
    EXPECT_EQ(page_->navigationItem()->title(), "راهنمای دم کردن چای")
        << "the opener's title until shown again";
}

TEST_F(SingleRSSPostViewControllerTest, Reply_WithoutAPost_ShowsAnEmptyPost) {
    // shown() always sends a post object, so this reply is routed by hand.
    stage_.shop->route("GET", kPostPath, {.body = R"({"success":true})"});
    open();
    // The missing post becomes a fresh record with id 0 in place of the listed one, so the change
    // from 602 to 0 marks the arrival of the reply.
    ASSERT_TRUE(stage_.until([&] { return page_->post && page_->post->id == 0; }));
    EXPECT_EQ(text(page_->lbl_title), "");
    EXPECT_EQ(text(page_->lbl_authorName), "");
    EXPECT_EQ(headerPictures().size(), 1u) << "the placeholder picture";
    // An empty post has blank content, so it takes the same path as a post of spaces: no height
    // and no page load.
    EXPECT_EQ(contentHeight(), 0);
    EXPECT_FALSE(web()->html());
}

TEST_F(SingleRSSPostViewControllerTest, Failure_TakesTheOverlayAwayAndKeepsTheScene) {
    stage_.shop->route("GET", kPostPath, {.status = 404, .body = R"({"code":"not_found"})"});
    open();
    // Waiting for the request first keeps the overlay check from passing before the page has asked
    // for anything.
    ASSERT_TRUE(stage_.untilRequests(1));
    ASSERT_TRUE(stage_.until([&] {
        // The overlay goes away over time, so the clock is moved on at each check; polling alone
        // would not bring the fade to its end.
        support::advance(0.5);
        return !UIViewExt::hasActivityIndicatory(page_->view());
    }));
    EXPECT_EQ(page_->post->title, "راهنمای دم کردن چای");
    // The listed record is still held, yet its title never reached the label: the labels are
    // filled from a reply, not from the record the page was opened with.
    EXPECT_EQ(text(page_->lbl_title), "");
    // A delayed retry would come due within this time, and the request count would then be 2.
    support::advance(30);
    stage_.settle();
    EXPECT_EQ(stage_.shop->requestCount(), 1u) << "no retry";
}

// The header: a placeholder picture, or one slide of the thumbnail with the video when there is one.
struct HeaderCase {
    const char* name;
    // Pasted into the reply as it stands, so a string carries its own quotes and a bare false
    // stays a boolean.
    const char* thumbnail;  // JSON value
    // Pasted between quotes, so it must already be escaped for JSON: the two backslashes in the
    // BlankVideo row leave one in the text, which JSON then reads as a tab.
    const char* video;
    // When set, the test ends after checking the picture and never reaches the slide or the video.
    bool placeholder;
    std::optional<std::string> videoUrl;
};

class PostHeaderTest : public SingleRSSPostViewControllerTest,
                       public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(PostHeaderTest, Reply_ByThumbnailAndVideo_ShowsItsHeader) {
    const auto& c = GetParam();
    // The video member is sent in every case, if only as an empty string, so the rows differ by
    // value and not by its presence.
    shown(std::string(R"("title":"حراج نوروزی","thumbnail":)") + c.thumbnail + R"(,"zephlon_video_post":")" +
          c.video + R"(")");
    auto slides = page_->slideshow.lock();
    auto pictures = headerPictures();
    if (c.placeholder) {
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0]->image()->descriptor().name, "img_blog_placeholder");
        EXPECT_EQ(pictures[0]->frame(), slides->frame());
        EXPECT_EQ(pictures[0]->contentMode(), kit::UIViewContentMode::scaleAspectFill);
        // The slides stay unset, not merely empty, when the placeholder picture covers the header.
        EXPECT_FALSE(slides->Slides);
        return;
    }
    EXPECT_TRUE(pictures.empty());
    ASSERT_TRUE(slides->Slides);
    ASSERT_EQ(slides->Slides->size(), 1u);
    // Strips the JSON quotes from the expected address: for two spaces in quotes the length is 4,
    // and substr(1, 2) leaves the two spaces. This holds because the rows that get here are quoted
    // strings without escapes.
    EXPECT_EQ(slides->Slides->front()->image,
              std::string(c.thumbnail).substr(1, std::strlen(c.thumbnail) - 2));
    EXPECT_EQ(slides->sliderType, 1);
    EXPECT_EQ(slides->navigationController.lock(), stage_.navigation);
    // A video address of spaces and a tab counts as none, while a real address is handed to the
    // slideshow.
    EXPECT_EQ(slides->videoUrl.has_value(), c.videoUrl.has_value());
}

// The thumbnail decides first: the FalseThumbnail row has a video and still gets the placeholder
// picture. Only false and the empty string count as no thumbnail; two spaces are taken as an
// address and make a slide.
INSTANTIATE_TEST_SUITE_P(
    Headers, PostHeaderTest,
    ::testing::Values(HeaderCase{"FalseThumbnail", "false", "https://video.test/a.mp4", true, std::nullopt},
                      HeaderCase{"EmptyThumbnail", R"("")", "", true, std::nullopt},
                      HeaderCase{"SpacesAreAnAddress", R"("  ")", "", false, std::nullopt},
                      HeaderCase{"Picture", R"("https://shop.test/images/post-tea.jpg")", "", false,
                                 std::nullopt},
                      HeaderCase{"BlankVideo", R"("https://shop.test/p.png")", "  \\t", false, std::nullopt},
                      HeaderCase{"Video", R"("https://shop.test/p.png")", "https://video.test/a.mp4", false,
                                 "https://video.test/a.mp4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleRSSPostViewControllerTest, Reply_BlankContent_TakesNoHeightAndLoadsNothing) {
    // The raw string passes the backslash on, so JSON turns it into a tab and the content is
    // whitespace only. Here that counts as blank, unlike a thumbnail made of spaces.
    shown(R"("title":"شب شعر حافظ","content":" \t ")");
    EXPECT_EQ(contentHeight(), 0);
    EXPECT_FALSE(web()->html());
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(web()));
}

TEST_F(SingleRSSPostViewControllerTest, Finish_FitsTheContentAndTheScrollArea) {
    shown(R"("title":"شب شعر حافظ","content":"<p>گزارش</p>")");
    // Taken before the finish, as the finish changes only the height below this point and the
    // scroll area is reckoned from it.
    const auto top = web()->frame().origin.y;
    web()->simulateFinish();
    // The constraint takes the fitting height set in open(), and the frame follows at once,
    // without a test-driven layout pass.
    EXPECT_EQ(contentHeight(), 640);
    EXPECT_EQ(web()->frame().size.height, 640);
    EXPECT_EQ(page_->scrollView.lock()->contentSize().height, top + 640) << "the web view is the lowest view";
    ASSERT_TRUE(stage_.until([&] {
        support::advance(0.5);
        return !UIViewExt::hasActivityIndicatory(web());
    }));
    // A second finish with a larger fit must replace the first height, neither being ignored nor
    // added to 640.
    web()->setFittingHeight(900);
    web()->simulateFinish();
    EXPECT_EQ(contentHeight(), 900) << "every finish measures again";
}

// Taps on links open web addresses in the in-app browser and never in place; other loads stay in place
// only for the wrapper document and web addresses.
using webtest::LinkCase;

// The cases are shared with other web view tests, and each gives an address, a kind of navigation
// and the two outcomes expected of it.
class PostLinkTest : public SingleRSSPostViewControllerTest,
                     public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PostLinkTest, Navigation_ByAddressAndKind_LoadsInPlaceOrOpensTheBrowser) {
    const auto& c = GetParam();
    shown(R"("title":"حراج نوروزی","content":"<a href='https://shop.test/x'>کتاب‌ها</a>")");
    auto address = kit::URL::parse(c.address);
    ASSERT_TRUE(address);
    // The record of effects is shared, so it is emptied to leave only what this one navigation
    // causes.
    kit::Effects::shared().clear();
    // The delegate method is called directly, which lets every kind of navigation be tried, not
    // only taps. Its result says whether the web view may load the address itself.
    EXPECT_EQ(page_->webViewShouldStartLoadWith(web(), kit::URLRequest(*address), c.type), c.loadsInPlace);
    stage_.settle();
    // A tapped link that opens nothing is listed as refused, so the tap is not lost without a word.
    const auto refused = kit::Effects::shared().entries(kit::EffectKind::openRefused);
    // Only taps are listed as refused. A load of another kind that is turned down leaves no entry,
    // so the expected count is then 0.
    const bool refuses = c.type == kit::UIWebViewNavigationType::linkClicked && !c.opensBrowser;
    ASSERT_EQ(refused.size(), refuses ? 1u : 0u);
    if (refuses) {
        EXPECT_EQ(refused[0].field("url"), c.address);
    }
    // The browser is pushed, so it would be the top controller; if nothing opened, the top is
    // still the post page and the cast gives null.
    auto browser = std::dynamic_pointer_cast<BankWebViewWVC>(stage_.navigation->topViewController());
    ASSERT_EQ(browser != nullptr, c.opensBrowser);
    if (!browser) return;
    EXPECT_EQ(browser->Url, c.address);
    EXPECT_FALSE(browser->comeFromBank);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PostLinkTest, ::testing::ValuesIn(webtest::linkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SingleRSSPostViewControllerTest, LinkTap_LeavesThePostInPlace) {
    shown(R"("title":"حراج نوروزی","content":"<a href='https://shop.test/x'>کتاب‌ها</a>")");
    auto html = web()->html();
    // This goes by way of the web view instead of calling the delegate, so it also proves that the
    // page is connected as its delegate. False means the tapped address was not loaded.
    EXPECT_FALSE(web()->simulateLinkTap(*kit::URL::parse("https://shop.test/x")));
    stage_.settle();
    EXPECT_EQ(web()->html(), html);
    EXPECT_TRUE(std::dynamic_pointer_cast<BankWebViewWVC>(stage_.navigation->topViewController()));
}

// y = offset + 64 must go below -90 to open the header full screen.
struct PullCase {
    kit::CGFloat offset;
    bool opens;
};

class PostPullTest : public SingleRSSPostViewControllerTest,
                     public ::testing::WithParamInterface<PullCase> {};

TEST_P(PostPullTest, Scroll_ByOffset_OpensTheHeaderOnlyPastTheThreshold) {
    const auto& c = GetParam();
    // The thumbnail gives the header a slide; with the placeholder picture there would be nothing
    // for the full screen view to show.
    shown(R"("title":"حراج نوروزی","thumbnail":"https://shop.test/p.png")");
    auto scroll = page_->scrollView.lock();
    // Moves away from the start first, so that the next offset is a real change and is reported
    // even in the case of 0.
    scroll->setContentOffset({0, 1});
    scroll->setContentOffset({0, c.offset});
    stage_.settle();
    EXPECT_EQ(std::dynamic_pointer_cast<kit::FullScreenSlideshowController>(presented()) != nullptr, c.opens);
}

// The limit is strict: -154 + 64 is exactly -90 and opens nothing, while -154.5 + 64 is -90.5 and
// opens the header.
INSTANTIATE_TEST_SUITE_P(Offsets, PostPullTest,
                         ::testing::Values(PullCase{0, false}, PullCase{-153, false}, PullCase{-154, false},
                                           PullCase{-154.5, true}, PullCase{-300, true}));

TEST_F(SingleRSSPostViewControllerTest, Like_TogglesThePostIdInTheWishList) {
    // An unrelated id is already there, so the test sees that toggling appends at the end and
    // removes only its own id.
    currentCustomer().WishList = {301};
    shown(R"("title":"حراج نوروزی")");
    page_->btn_likeWithSender(nullptr);
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{301, 602}));
    page_->btn_likeWithSender(nullptr);
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{301}));
    // With the id in the list twice, one toggle removes the first match only, so {602, 405, 602}
    // becomes {405, 602} and the id is still in the list.
    currentCustomer().WishList = {602, 405, 602};
    page_->btn_likeWithSender(nullptr);
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{405, 602}))
        << "a product of the same id";
}

TEST_F(SingleRSSPostViewControllerTest, Share_OffersTitleAndAddressWithoutAirDropOrReadingList) {
    // An empty address is still passed on as the second item, so the sheet always gets two items
    // here.
    shown(R"("title":"حراج نوروزی","url":"")");
    auto sender = kit::make<kit::UIButton>();
    page_->btn_shareWithSender(sender);
    stage_.settle();
    auto sheet = std::dynamic_pointer_cast<kit::UIActivityViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->activityItems(), (std::vector<std::string>{"حراج نوروزی", ""}));
    EXPECT_TRUE(sheet->applicationActivities().empty());
    EXPECT_EQ(sheet->excludedActivityTypes(),
              (std::vector<std::string>{std::string(kit::UIActivityType::airDrop),
                                        std::string(kit::UIActivityType::addToReadingList)}));
    // On a wide screen the sheet is shown as a popover and needs a view to point from, which is
    // the button that was tapped.
    EXPECT_EQ(sheet->popoverPresentationController().sourceView.lock(), sender);
}

TEST_F(SingleRSSPostViewControllerTest, Bar_TransparentOverTheGradientWhileShown_RestoredOnLeaving) {
    shown(R"("title":"حراج نوروزی")");
    ASSERT_TRUE(page_->navigationbarGradiant);
    // Held separately so that the same layer can be recognised after the page has been left and
    // shown again.
    auto gradient = page_->navigationbarGradiant;
    EXPECT_TRUE(bar()->isTranslucent());
    EXPECT_TRUE(bar()->backgroundImage());
    EXPECT_TRUE(bar()->shadowImage());
    ASSERT_FALSE(bar()->layer()->sublayers().empty());
    // Sublayers are drawn in order, so the first place puts the gradient behind the bar's title
    // and buttons.
    EXPECT_EQ(bar()->layer()->sublayers().front(), gradient);
    EXPECT_EQ(gradient->colors(), (std::vector<kit::UIColor>{UIColorExt::color(UIColorExt::my::black, "88"),
                                                             kit::UIColor::clear()}));
    // Both points have x = 1, so the colour runs straight down, from half-clear black at the top
    // edge to clear at the bottom.
    EXPECT_EQ(gradient->startPoint(), (kit::CGPoint{1, 0}));
    EXPECT_EQ(gradient->endPoint(), (kit::CGPoint{1, 1}));
    const auto size = bar()->bounds().size;
    // The layer starts 20 above the bar and is 30 taller, so it ends 10 below it: for a bar 44
    // high it runs from -20 to 54.
    EXPECT_EQ(gradient->frame(), (kit::CGRect{0, -20, size.width, size.height + 30}));

    // The bar belongs to the navigation controller and is shared by its pages, so whatever this
    // page changed must be undone when it goes.
    stage_.navigation->popViewController(false);
    stage_.settle();
    EXPECT_FALSE(bar()->isTranslucent());
    EXPECT_FALSE(bar()->backgroundImage());
    EXPECT_FALSE(bar()->shadowImage());
    EXPECT_FALSE(stage_.navigation->isNavigationBarHidden());
    EXPECT_EQ(gradient->superlayer(), nullptr);
    EXPECT_EQ(page_->navigationItem()->title(), "");

    // The same page object is pushed again, so showing it must set up the bar from what it already
    // holds, without a second gradient layer.
    stage_.navigation->pushViewController(page_, false);
    stage_.settle();
    EXPECT_EQ(page_->navigationbarGradiant, gradient) << "made once, inserted again";
    EXPECT_EQ(bar()->layer()->sublayers().front(), gradient);
    EXPECT_EQ(page_->navigationItem()->title(), "حراج نوروزی") << "the post held now";
}

TEST_F(SingleRSSPostViewControllerTest, SceneButtons_SendLikeAndShare) {
    shown(R"("title":"حراج نوروزی","url":"https://shop.test/blog/norooz-sale/")");
    // The buttons are found by accessibility label among the scroll view's direct subviews. Unlike
    // the tests that call the handlers themselves, this one proves that the scene connects each
    // button to its handler.
    std::map<std::string, std::shared_ptr<kit::UIButton>> buttons;
    for (const auto& view : page_->scrollView.lock()->subviews())
        if (auto button = std::dynamic_pointer_cast<kit::UIButton>(view))
            buttons[button->accessibilityLabel().value_or("")] = button;
    ASSERT_TRUE(buttons.count("پسندیدن") && buttons.count("اشتراک گذاری"));
    buttons["پسندیدن"]->sendActions(kit::UIControlEvents::touchUpInside);
    EXPECT_EQ(currentCustomer().WishList, (std::vector<std::int64_t>{602}));
    buttons["اشتراک گذاری"]->sendActions(kit::UIControlEvents::touchUpInside);
    stage_.settle();
    auto sheet = std::dynamic_pointer_cast<kit::UIActivityViewController>(presented());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->activityItems(),
              (std::vector<std::string>{"حراج نوروزی", "https://shop.test/blog/norooz-sale/"}));
    // The tapped button arrives as the sender and becomes the popover's anchor.
    EXPECT_EQ(sheet->popoverPresentationController().sourceView.lock(), buttons["اشتراک گذاری"]);
}

TEST_F(SingleRSSPostViewControllerTest, Bar_MovingToNoParent_RestoresTheBarToo) {
    shown(R"("title":"حراج نوروزی")");
    auto gradient = page_->navigationbarGradiant;
    // UIKit sends this with null just before a controller leaves its parent. Calling it alone,
    // with the page still on the stack, shows that this step restores the bar without any
    // disappearance callback.
    page_->willMove(nullptr);
    EXPECT_FALSE(bar()->isTranslucent());
    EXPECT_FALSE(bar()->backgroundImage());
    EXPECT_EQ(gradient->superlayer(), nullptr);
    EXPECT_EQ(page_->navigationItem()->title(), "");
}

}  // namespace
}  // namespace app
