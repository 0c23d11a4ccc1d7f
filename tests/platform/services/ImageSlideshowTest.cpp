/*
 * Drives a slideshow view against a loopback shop that serves three image paths, and checks how it
 * builds pages, turns them by hand or by time, reports taps and opens a full-screen viewer. The
 * fixture makes a new slideshow after a platform reset, and sources() builds inputs that point
 * back at the shop. Remote images and screen presentation settle as the run loop is pumped, while
 * timed turns are driven by support::advance, so the order of input, advance or pump, and check
 * matters in the tests below.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "services/Effects.h"
#include "services/FullScreenSlideshowController.h"
#include "services/ImageSlideshow.h"
#include "support/LoopbackShop.h"
#include "support/RunLoopHelpers.h"
#include "support/TestImages.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

namespace {

using kit::ImageSlideshow;
using kit::RemoteImageSource;
using support::LoopbackShop;

class ImageSlideshowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        for (const char* path : {"img/1.png", "img/2.png", "img/3.png"})
            shop.route("GET", path, {.body = support::pngFile(30, 10), .contentType = "image/png"});
        slideshow = kit::make<ImageSlideshow>(kit::CGRect{{0, 0}, {375, 200}});
    }
    void TearDown() override {
        // The slideshow goes first, so the platform is reset with no view of this test still held
        // by the fixture.
        slideshow.reset();
        kit::testing::resetPlatform();
    }

    // Numbering starts at 1 to match the routes in SetUp, so a count above 3 would ask for an
    // unrouted path. The result of make is dereferenced without a check, so the address must be
    // one it accepts.
    std::vector<RemoteImageSource> sources(int count) const {
        std::vector<RemoteImageSource> made;
        for (int i = 1; i <= count; ++i)
            made.push_back(
                *RemoteImageSource::make(shop.baseURL() + "img/" + std::to_string(i) + ".png", placeholder));
        return made;
    }

    LoopbackShop shop;
    // The inputs and the tests share this one object, so comparing pointers tells whether a page
    // still shows the placeholder.
    std::shared_ptr<kit::UIImage> placeholder =
        kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "placeholder"});
    std::shared_ptr<ImageSlideshow> slideshow;
};

TEST_F(ImageSlideshowTest, SetImageInputs_ShowsPlaceholdersThenTheRemoteImages) {
    slideshow->setImageInputs(sources(3));
    ASSERT_EQ(slideshow->pageViews().size(), 3u);
    EXPECT_EQ(slideshow->pageIndicator()->numberOfPages(), 3);
    // Nothing has pumped the run loop yet, so this catches the pages before their remote images
    // replace the placeholder.
    for (const auto& page : slideshow->pageViews()) EXPECT_EQ(page->image(), placeholder);

    // The predicate stays false while even one page holds the placeholder, so the wait ends once
    // the three pages have changed, in whatever order the images arrive.
    ASSERT_TRUE(support::pumpUntil([&] {
        for (const auto& page : slideshow->pageViews())
            if (page->image() == placeholder) return false;
        return true;
    }));
    // Pages count from 0 and files from 1, so page 0 must hold img/1.png.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slideshow->pageViews()[i]->image()->descriptor().url,
                  shop.baseURL() + "img/" + std::to_string(i + 1) + ".png");
    }
}

TEST_F(ImageSlideshowTest, SetImageInputs_AgainOnALaterPage_ReplacesAllPagesAndStartsAtTheFirst) {
    slideshow->setImageInputs(sources(3));
    // Index 2 does not exist in the two-page set that follows, so keeping the old position would
    // leave the slideshow out of range.
    slideshow->setCurrentPage(2);
    slideshow->setImageInputs(sources(2));
    EXPECT_EQ(slideshow->pageCount(), 2);
    EXPECT_EQ(slideshow->pageViews().size(), 2u);
    EXPECT_EQ(slideshow->currentPage(), 0);
    EXPECT_EQ(slideshow->pageIndicator()->currentPage(), 0);

    // An empty list is valid input: it leaves no pages, and the current address becomes an empty
    // string.
    slideshow->setImageInputs({});
    EXPECT_EQ(slideshow->pageCount(), 0);
    EXPECT_EQ(slideshow->currentAddress(), "");
}

TEST_F(ImageSlideshowTest, ContentScaleMode_AppliesToEveryPageBeforeAndAfterInputs) {
    // No page exists yet, so the mode has to be remembered and given to pages built later. The
    // second call checks the other path, where existing pages are updated.
    slideshow->setContentScaleMode(kit::UIViewContentMode::scaleToFill);
    slideshow->setImageInputs(sources(2));
    for (const auto& page : slideshow->pageViews())
        EXPECT_EQ(page->contentMode(), kit::UIViewContentMode::scaleToFill);
    slideshow->setContentScaleMode(kit::UIViewContentMode::scaleAspectFill);
    for (const auto& page : slideshow->pageViews())
        EXPECT_EQ(page->contentMode(), kit::UIViewContentMode::scaleAspectFill);
}

TEST_F(ImageSlideshowTest, SetCurrentPage_ClampsAndTellsTheIndicatorAndTheListener) {
    slideshow->setImageInputs(sources(3));
    std::vector<int> heard;
    slideshow->onPageChanged = [&](int page) { heard.push_back(page); };
    // With pages 0 to 2, the calls land on 1, then 9 clamps to 2, then -4 clamps to 0. The last
    // call asks for the page already shown, so the listener hears 1, 2, 0 and nothing more.
    slideshow->setCurrentPage(1);
    slideshow->setCurrentPage(9);
    slideshow->setCurrentPage(-4);
    slideshow->setCurrentPage(0);  // unchanged: no call
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(slideshow->pageIndicator()->currentPage(), 0);
    // Turning moves the page frames: page 0 sits at x 0 while it is current, and page 1 takes that
    // place after the next turn.
    EXPECT_EQ(slideshow->pageViews()[0]->frame().origin.x, 0);
    slideshow->setCurrentPage(1);
    EXPECT_EQ(slideshow->pageViews()[1]->frame().origin.x, 0) << "the page on screen lies in the bounds";
    EXPECT_EQ(slideshow->currentAddress(), shop.baseURL() + "img/2.png");
}

struct AdvanceCase {
    const char* name;
    double interval;
    int pages;
    double elapsed;
    int expectedPage;
};

// The expected page is the number of whole intervals elapsed, modulo the page count. Six seconds
// at interval 2 make three turns, and 3 mod 3 is 0; seven turns over three pages give 7 mod 3,
// which is 1. A turn due at exactly the elapsed time counts, while 1.9 of 2 seconds does not.
constexpr AdvanceCase kAdvanceCases[] = {
    {"two seconds, one turn", 2, 3, 2, 1}, {"just before the turn", 2, 3, 1.9, 0},
    {"wraps after the last", 2, 3, 6, 0},  {"seven turns of three pages", 1, 3, 7, 1},
    {"interval 0 stays", 0, 3, 60, 0},     {"negative stays", -1, 3, 60, 0},
    {"one page stays", 2, 1, 60, 0},
};

TEST_F(ImageSlideshowTest, AutoAdvance_OnTheManualClock_TurnsPagesAtTheInterval) {
    for (const auto& c : kAdvanceCases) {
        // The cases share one test body, so the platform and the slideshow are renewed here to
        // keep time and timers of one case out of the next.
        kit::testing::resetPlatform();
        slideshow = kit::make<ImageSlideshow>(kit::CGRect{{0, 0}, {375, 200}});
        slideshow->setSlideshowInterval(c.interval);
        slideshow->setImageInputs(sources(c.pages));
        support::advance(c.elapsed);
        EXPECT_EQ(slideshow->currentPage(), c.expectedPage) << c.name;
        // Advancing needs both a positive interval and more than one page; a single page has
        // nowhere to turn.
        EXPECT_EQ(slideshow->isAdvancing(), c.interval > 0 && c.pages > 1) << c.name;
    }
}

TEST_F(ImageSlideshowTest, AutoAdvance_IntervalSetToZero_Stops) {
    slideshow->setImageInputs(sources(3));
    slideshow->setSlideshowInterval(2);
    support::advance(2);
    EXPECT_EQ(slideshow->currentPage(), 1);
    slideshow->setSlideshowInterval(0);
    // Ten seconds would hold five more turns at the old interval and end on page 0, so staying on
    // page 1 shows that the timer stopped.
    support::advance(10);
    EXPECT_EQ(slideshow->currentPage(), 1);
    EXPECT_FALSE(slideshow->isAdvancing());
}

TEST_F(ImageSlideshowTest, NextPage_ByHand_StartsTheIntervalAgain) {
    slideshow->setImageInputs(sources(3));
    slideshow->setSlideshowInterval(2);
    support::advance(1.5);
    // The turn by hand comes at 1.5 seconds and moves the next timed one from 2.0 to 3.5. At 3.0
    // the page is therefore still 1, and the last half second brings page 2.
    slideshow->nextPage();
    EXPECT_EQ(slideshow->currentPage(), 1);
    support::advance(1.5);
    EXPECT_EQ(slideshow->currentPage(), 1) << "a full interval from the turn by hand";
    support::advance(0.5);
    EXPECT_EQ(slideshow->currentPage(), 2);
}

TEST_F(ImageSlideshowTest, AutoAdvance_SlideshowDropped_TimerEndsWithIt) {
    slideshow->setImageInputs(sources(3));
    slideshow->setSlideshowInterval(1);
    // The fixture holds the owning pointer, so expiry after the reset shows that nothing else, the
    // timer included, owns the slideshow.
    std::weak_ptr<ImageSlideshow> weak = slideshow;
    slideshow.reset();
    EXPECT_TRUE(weak.expired()) << "the timer does not keep the slideshow alive";
    support::advance(5);
}

TEST_F(ImageSlideshowTest, Tap_FiresAttachedTapRecognisersThenTheCallback_AndAddsNoneOfItsOwn) {
    // Either no recogniser list or an empty one is accepted here.
    EXPECT_FALSE(slideshow->gestureRecognizers().has_value() && !slideshow->gestureRecognizers()->empty());
    EXPECT_FALSE(slideshow->tap()) << "nothing listens";

    struct Target : kit::Object {};
    auto target = kit::make<Target>();
    std::vector<std::string> order;
    // The recogniser finds its action by name, so this string must match the one passed to it
    // below.
    target->registerAction("ShowCategory", [&](const kit::Object::Sender&) { order.push_back("action"); });
    slideshow->addGestureRecognizer(kit::make<kit::UITapGestureRecognizer>(target, "ShowCategory"));
    slideshow->onTap = [&] { order.push_back("callback"); };
    slideshow->setImageInputs(sources(2));
    EXPECT_TRUE(slideshow->tap());
    EXPECT_EQ(order, (std::vector<std::string>{"action", "callback"}));
    // The count is still the one recogniser attached above, so neither setting onTap nor tapping
    // adds another.
    EXPECT_EQ(slideshow->gestureRecognizers()->size(), 1u);
}

TEST_F(ImageSlideshowTest, PresentFullScreen_FromAScreen_PresentsTheViewerAtTheCurrentPageAndRecordsIt) {
    auto window = kit::make<kit::UIWindow>();
    auto screen = kit::make<kit::UIViewController>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    slideshow->setImageInputs(sources(3));
    slideshow->setCurrentPage(1);

    // Without a screen to present from, no viewer comes back.
    EXPECT_FALSE(slideshow->presentFullScreenController(nullptr));
    auto viewer = slideshow->presentFullScreenController(screen);
    ASSERT_TRUE(viewer);
    // The presentation is checked after a pump, and so is the dismissal at the end.
    kit::RunLoop::main().pump();
    EXPECT_EQ(screen->presentedViewController(), viewer);
    viewer->loadViewIfNeeded();
    ASSERT_TRUE(viewer->slideshow());
    EXPECT_EQ(viewer->slideshow()->pageCount(), 3);
    EXPECT_EQ(viewer->slideshow()->currentPage(), 1);
    EXPECT_EQ(viewer->slideshow()->contentScaleMode(), kit::UIViewContentMode::scaleAspectFit);

    auto recorded = kit::Effects::shared().last(kit::EffectKind::fullScreenSlideshow);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->field("url"), shop.baseURL() + "img/2.png");
    // The recorded page counts from 1, so index 1 is written as "2", in line with the img/2.png
    // address.
    EXPECT_EQ(recorded->field("page"), "2");

    viewer->close();
    kit::RunLoop::main().pump();
    EXPECT_FALSE(screen->presentedViewController());
}

}  // namespace
