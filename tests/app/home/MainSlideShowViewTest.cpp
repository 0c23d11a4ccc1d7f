/*
 * Checks how a slideshow view turns its banner models into pages, buttons and taps. The tests
 * follow one order: fill the view's public fields, call bindImages, then read the result from the
 * inner slideshow or from the platform's record of effects. Binding is repeatable, and several
 * tests bind twice to see what changes and what stays. Banners whose address gives no image source
 * are dropped from the pages, so page numbers and slide numbers can differ.
 */
#include <gtest/gtest.h>

#include "account/AccountScenes.h"
#include "checkout/CheckoutScenes.h"
#include "content/ContentScenes.h"
#include "foundation/Testing.h"
#include "home/HomeScenes.h"
#include "home/MainSlideShowView.h"
#include "services/Effects.h"
#include "shell/ShellScenes.h"
#include "strips/StripScenes.h"
#include "ui/UIColorExt.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIStoryboard.h"

namespace {

using app::BannerModel;
using app::MainSlideShowView;

// Makes a slide with just the fields that binding and tapping read here. The product is an empty
// record, not null, and the rotate time is in milliseconds.
std::shared_ptr<BannerModel> banner(const std::string& image, std::int64_t rotateTime = 4000,
                                    const std::string& linkType = "") {
    auto made = std::make_shared<BannerModel>();
    made->image = image;
    made->rotate_time = rotateTime;
    made->link_type = linkType;
    made->product = std::make_shared<app::ProductsModel>();
    return made;
}

class MainSlideShowViewTest : public ::testing::Test {
  protected:
    // The platform reset has to come first, as the scenes and the placeholder are registered on
    // top of it. The view is made last because it loads its nib while being created.
    void SetUp() override {
        kit::testing::resetPlatform();
        app::registerStripScenes();
        app::registerHomeScenes();
        app::registerCheckoutScenes();
        app::registerContentScenes();
        app::registerScreenScenes();
        app::registerAccountScenes();
        kit::UIImage::registerNamed("placeholder",
                                    kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "placeholder"}));
        view = kit::make<MainSlideShowView>(kit::CGRect{0, 0, 320, 180});
    }
    // The view holds its slideshow weakly, so this gives null if the nib did not connect it.
    std::shared_ptr<kit::ImageSlideshow> slides() const { return view->slideShow.lock(); }
    std::shared_ptr<MainSlideShowView> view;
};

TEST_F(MainSlideShowViewTest, Create_LoadsItsNib_FillsItselfAndBindsNothing) {
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->subviews().front()->frame(), view->bounds());
    ASSERT_TRUE(slides());
    EXPECT_TRUE(view->btn_showVideo.lock() && view->btn_downloadVideo.lock());
    EXPECT_FALSE(slides()->gestureRecognizers() && !slides()->gestureRecognizers()->empty());
    EXPECT_EQ(slides()->pageCount(), 0);
}

// Type 1 is the one that scales to fill and takes over the interval: the first slide's rotate time
// in whole seconds. 2500 ms gives 2 and 999 ms gives 0, while the second slide's 9000 is ignored.
// Types 0 and 3 use aspect fill and leave the interval as it was. Of the three product slides,
// "bad address" yields no page, which leaves 2.
TEST_F(MainSlideShowViewTest, Bind_ByTypeAndSlides_SetsModeIntervalSourcesAndTap) {
    const struct {
        const char* what;
        int type;
        std::vector<std::shared_ptr<BannerModel>> slides;
        kit::UIViewContentMode mode;
        double interval;
        int pages;
    } cases[] = {
        {"home, 2500 ms",
         1,
         {banner("http://h/a.png", 2500), banner("http://h/b.png", 9000)},
         kit::UIViewContentMode::scaleToFill,
         2,
         2},
        {"home, 999 ms", 1, {banner("http://h/a.png", 999)}, kit::UIViewContentMode::scaleToFill, 0, 1},
        {"home, none", 1, {}, kit::UIViewContentMode::scaleToFill, 7, 0},
        {"product",
         0,
         {banner("http://h/a.png"), banner("bad address"), banner("http://h/c.png")},
         kit::UIViewContentMode::scaleAspectFill,
         7,
         2},
        {"special offer", 3, {banner("http://h/a.png")}, kit::UIViewContentMode::scaleAspectFill, 7, 1},
    };
    for (const auto& c : cases) {
        // The fixture ran this once already; running it again gives each case a new view, so no
        // recogniser or interval carries over from the case before.
        SetUp();
        // 7 marks an untouched interval: cases that expect 7 prove that binding did not write one,
        // which includes a home slider with an empty list.
        slides()->setSlideshowInterval(7);
        int called = 0;
        view->callback = [&](const std::shared_ptr<kit::ImageSlideshow>& shown) {
            EXPECT_EQ(shown, slides());
            ++called;
        };
        view->Slides = c.slides;
        view->sliderType = c.type;
        view->bindImages();
        EXPECT_EQ(slides()->contentScaleMode(), c.mode) << c.what;
        EXPECT_EQ(slides()->slideshowInterval(), c.interval) << c.what;
        EXPECT_EQ(slides()->pageCount(), c.pages) << c.what;
        for (const auto& source : slides()->imageInputs()) {
            ASSERT_TRUE(source.placeholder()) << c.what;
            EXPECT_EQ(source.placeholder()->descriptor().name, "placeholder") << c.what;
        }
        // An empty list still counts as bound: the callback runs once and the tap is added. Only a
        // list that was never set skips both, as the next test shows.
        EXPECT_EQ(called, 1) << c.what;
        ASSERT_TRUE(slides()->gestureRecognizers()) << c.what;
        EXPECT_EQ(slides()->gestureRecognizers()->size(), 1u) << c.what;
        EXPECT_EQ(slides()->pageIndicator()->currentPageIndicatorTintColor(),
                  app::UIColorExt::color(app::UIColorExt::my::navigtionbar, "FF"))
            << c.what;
    }
}

// Slides is left unset here, unlike the "none" case above, which sets an empty list.
TEST_F(MainSlideShowViewTest, Bind_NoSlides_TouchesNothing) {
    int called = 0;
    view->callback = [&](const auto&) { ++called; };
    view->bindImages();
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(slides()->gestureRecognizers() && !slides()->gestureRecognizers()->empty());
}

// Text of only blanks hides the button and is left as it is. Any other text shows both buttons and
// is replaced by its encoded form.
TEST_F(MainSlideShowViewTest, VideoUrl_ByText_ShowsButtonsAndEncodesAtEveryBind) {
    view->Slides = std::vector{banner("http://h/a.png")};
    view->videoUrl = " \t";
    view->bindImages();
    EXPECT_TRUE(view->btn_showVideo.lock()->isHidden());
    EXPECT_EQ(view->videoUrl, " \t");
    view->videoUrl = "http://h/v 1.mp4";
    view->bindImages();
    EXPECT_FALSE(view->btn_showVideo.lock()->isHidden());
    EXPECT_FALSE(view->btn_downloadVideo.lock()->isHidden());
    EXPECT_EQ(view->btn_showVideo.lock()->layer()->cornerRadius(), 5);
    EXPECT_EQ(view->videoUrl, "http://h/v%201.mp4");
    view->bindImages();
    // The encoded text is stored back in videoUrl, so a second bind encodes the percent sign too:
    // %20 becomes %2520. Set videoUrl anew before binding again if the plain address is wanted.
    EXPECT_EQ(view->videoUrl, "http://h/v%25201.mp4");
}

// The recogniser is made at the first bind, with type 0, and is kept at the second. Changing the
// type to 1 afterwards therefore does not change what a tap does: it still opens the full screen.
TEST_F(MainSlideShowViewTest, Tap_TargetFixedAtFirstBind_FullScreenFromTheTopScreen) {
    auto top = kit::make<kit::UIViewController>();
    auto navigation = kit::make<kit::UINavigationController>(top);
    view->navigationController = navigation;
    view->Slides = std::vector{banner("http://h/a.png")};
    view->sliderType = 0;
    view->bindImages();
    view->sliderType = 1;
    view->bindImages();
    EXPECT_TRUE(slides()->gestureRecognizers()->front()->fire());
    EXPECT_EQ(kit::Effects::shared().entries("slideshow.fullScreen").size(), 1u);
}

// The first slide has no page, so page 0 stands for slide 1 and page 1 for nothing. Using the page
// number directly would pick slide 0 and follow its "product" link instead of "posts".
TEST_F(MainSlideShowViewTest, ShowCategory_SkippedSlide_MapsThePageToItsOwnSlide) {
    auto navigation = kit::make<kit::UINavigationController>(kit::make<kit::UIViewController>());
    navigation->setStoryboard(kit::make<kit::UIStoryboard>("Main"), "");
    view->navigationController = navigation;
    view->Slides =
        std::vector{banner("bad address", 4000, "product"), banner("http://h/b.png", 4000, "posts")};
    view->bindImages();
    ASSERT_EQ(slides()->pageCount(), 1);
    EXPECT_EQ(view->slideIndexForPage(0), 1u);
    EXPECT_FALSE(view->slideIndexForPage(1));
    view->ShowCategory();
    EXPECT_EQ(navigation->topViewController()->className(), "PostRSSViewController");
}

// The slide carries a complete link, so the missing navigation controller is the one thing that
// keeps the address from being opened.
TEST_F(MainSlideShowViewTest, ShowCategory_WithoutNavigation_DoesNothing) {
    view->Slides = std::vector{banner("http://h/b.png", 4000, "link")};
    view->Slides->front()->link = "https://shop.example/";
    view->bindImages();
    view->ShowCategory();
    EXPECT_TRUE(kit::Effects::shared().entries("openURL").empty());
}

}  // namespace
