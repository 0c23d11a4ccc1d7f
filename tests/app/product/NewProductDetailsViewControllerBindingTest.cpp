// Binding a fetched product to the page, over product replies of a LoopbackShop.
#include <gtest/gtest.h>

#include <cmath>

#include "ProductPageStage.h"
#include "services/ImageSlideshow.h"
#include "ui/UIColorExt.h"

namespace app {
namespace {

using producttest::ProductPageStage;
using producttest::productReply;

// Opens product pages on canned JSON replies and reads the bound outlets back. Each test routes
// the product GET and the related POST, opens the page through the stage and pumps until both
// requests have reached the shop. The related request goes out from the binding, so its arrival is
// the sign that the outlets can be read. One suite checks a table of replies against expected
// states; the other fixture serves the tests of the clock, the countdown and the slides. Routes
// and shop settings must be in place before the page is opened.
constexpr const char* kOpen = R"("_sale_price_dates_from":"0","_sale_price_dates_to":"4102444800",)";
// Starts at the second where kOpen ends, so a clock inside kOpen's window is still ahead of this
// one. Both strings end in a comma because more JSON members are appended straight after them.
constexpr const char* kSoon = R"("_sale_price_dates_from":"4102444800","_sale_price_dates_to":"4102444900",)";

// The defaults describe an in-stock, priced product inside its sale window, unrated and without a
// discount, so a case names just what differs from that.
struct BindCase {
    // Becomes part of the gtest name, so it must be unique in the suite and made of ASCII letters,
    // digits or underscores.
    const char* name;
    // Raw JSON placed after the base members id, in_stock and price. OutOfStock and
    // PriceZeroNotDownloadable repeat a base key, so their expectations rest on the later
    // duplicate winning.
    std::string members;
    bool catalog = false;
    // The add button.
    std::string addTitle = "افزودن";
    bool addEnabled = true;
    // Kept apart from addEnabled because the button closes in two ways: outside the sale window it
    // is disabled, while a product that cannot be had leaves it enabled but deaf to touches.
    bool addTakesTouches = true;
    std::string addAction = "btn_AddToCart:";
    kit::UIColor addBackground = kit::UIColor::clear();
    // The special offer's countdown.
    bool offerShown = false;
    // The prices and the badge.
    bool badge = false;
    // The percent sign comes first in the text, as in "%25". Compared just for cases that expect a
    // badge.
    std::string off{};
    bool oldPriceShown = false;
    bool priceHidden = false;
    // The rating and the more-information button.
    double stars = 2;
    bool compareHidden = true;
};

class ProductBindingTest : public ::testing::TestWithParam<BindCase> {
  protected:
    ProductPageStage stage_;
};

TEST_P(ProductBindingTest, Bind_ByProduct_SetsTheButtonPricesBadgeAndRating) {
    const auto& c = GetParam();
    striptest::shop().add_to_cart_button = "افزودن";
    // Written for each case, false included, so that the outcome does not depend on the value an
    // earlier case set.
    striptest::shop().plugins_catalog_mode = c.catalog;
    stage_.shop->route("GET", ProductPageStage::productPath(3),
                       {.body = productReply(R"("id":3,"in_stock":true,"price":1000,)" + c.members)});
    // A refusal is enough here: the related request still counts towards the two awaited below,
    // and its handling takes the last indicator off without building a carousel.
    stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
    auto page = stage_.open(3);
    ASSERT_TRUE(stage_.until([&] { return stage_.shop->requestCount() >= 2 && stage_.indicatorsGone(); }));

    auto add = page->btn_addToCart.lock();
    EXPECT_EQ(add->title(kit::UIControlState::normal), c.addTitle);
    EXPECT_EQ(add->isEnabled(), c.addEnabled);
    EXPECT_EQ(add->isUserInteractionEnabled(), c.addTakesTouches);
    EXPECT_EQ(add->actions(page, kit::UIControlEvents::touchUpInside), std::vector<std::string>{c.addAction});
    // Clear stands for "not checked": a case has to name another colour for the background to be
    // compared.
    if (c.addBackground != kit::UIColor::clear()) {
        EXPECT_EQ(add->backgroundColor(), c.addBackground);
    }
    EXPECT_EQ(!page->vw_specialOffer.lock()->isHidden(), c.offerShown);
    // The badge counts as shown when the label has a parent that itself has a parent. Testing the
    // label's own parent would not do, since a label inside a detached badge still has one.
    auto off = page->lbl_off.lock();
    // A removed badge takes its label with it: the outlet reads absent.
    EXPECT_EQ(off && off->superview() && off->superview()->superview(), c.badge);
    if (c.badge && off) {
        EXPECT_EQ(off->text().value_or(""), c.off);
    }
    // The old price is judged by its text, not by isHidden; an absent text counts the same as an
    // empty one.
    EXPECT_EQ(!page->lbl_oldPrice.lock()->text().value_or("").empty(), c.oldPriceShown);
    EXPECT_EQ(page->lbl_price.lock()->isHidden(), c.priceHidden);
    EXPECT_DOUBLE_EQ(page->starRating(), c.stars);
    EXPECT_DOUBLE_EQ(page->str_rating.lock()->rating(), c.stars);
    // Rated 4.5 fills five stars, unrated three, as the label says.
    EXPECT_EQ(page->str_rating.lock()->filledCount(), 5 - static_cast<int>(std::lround(std::fabs(c.stars))));
    EXPECT_TRUE(page->btn_specs.lock()->isHidden());
    // Rated is the one case whose reply has attributes and the one where compare is expected to be
    // visible; the specs button stays hidden even there.
    EXPECT_EQ(page->btn_compare.lock()->isHidden(), c.compareHidden);
}

// NoWindow does not go through this helper, which is how its reply comes to lack both sale dates.
std::string open(const std::string& members) {
    return kOpen + members;
}

// The discount is 100 minus the sale price's truncated share: 2 of 3 gives 200 / 3 = 66, hence
// "%34" and not 33. A regular price of 0 or one equal to the sale price gives no badge.
// 92233720368547759 is the smallest price whose product with 100 passes the signed 64-bit maximum,
// and it too must end without badge or old price.
INSTANTIATE_TEST_SUITE_P(
    Products, ProductBindingTest,
    ::testing::Values(
        BindCase{.name = "OpenWindow", .members = open(R"("regular_price":"1000")")},
        BindCase{.name = "NoWindow",
                 .members = R"("regular_price":"1000")",
                 .addTitle = "منقضی شد",
                 .addEnabled = false},
        BindCase{.name = "WindowNotYetOpen",
                 .members = std::string(kSoon) + R"("regular_price":"1000")",
                 .addTitle = "به زودی",
                 .addEnabled = false},
        BindCase{.name = "OutOfStock",
                 .members = open(R"("in_stock":false)"),
                 .addTitle = "ناموجود",
                 .addTakesTouches = false},
        BindCase{.name = "PriceZeroNotDownloadable",
                 .members = open(R"("price":0)"),
                 .addTitle = "ناموجود",
                 .addTakesTouches = false},
        BindCase{.name = "Discount",
                 .members = open(R"("sale_price":75000,"regular_price":"100000")"),
                 .badge = true,
                 .off = "%25",
                 .oldPriceShown = true},
        BindCase{.name = "DiscountTruncated",
                 .members = open(R"("sale_price":2,"regular_price":"3")"),
                 .badge = true,
                 .off = "%34",
                 .oldPriceShown = true},
        BindCase{.name = "RegularPriceZero", .members = open(R"("sale_price":5,"regular_price":"0")")},
        BindCase{.name = "SaleEqualsRegular", .members = open(R"("sale_price":5,"regular_price":"5")")},
        BindCase{.name = "SaleTooLargeToScale",
                 .members = open(R"("sale_price":92233720368547759,"regular_price":"100000000000000000")")},
        BindCase{
            .name = "Rated",
            .members = open(R"("average_rating":"4.50","attributes":[{"name":"رنگ","options":["آبی"]}])"),
            .stars = -0.5,
            .compareHidden = false},
        BindCase{.name = "CatalogMode",
                 .members = open(R"("sale_price":50,"regular_price":"100")"),
                 .catalog = true,
                 .badge = true,
                 .off = "%50",
                 .oldPriceShown = true,
                 .priceHidden = true}),
    [](const auto& info) { return std::string(info.param.name); });

class ProductBindingStepsTest : public ::testing::Test {
  protected:
    // Meant for one call per test: the wait looks at the stage's total request count, which a
    // second call would find already at two. A timeout is reported with EXPECT because gtest's
    // ASSERT cannot be used in a function that returns a value, so the test goes on with the page
    // as it is.
    std::shared_ptr<NewProductDetailsViewController> bound(const std::string& members) {
        stage_.shop->route("GET", ProductPageStage::productPath(4),
                           {.body = productReply(R"("id":4,)" + members)});
        stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
        auto page = stage_.open(4);
        EXPECT_TRUE(
            stage_.until([&] { return stage_.shop->requestCount() >= 2 && stage_.indicatorsGone(); }));
        return page;
    }
    ProductPageStage stage_;
};

// The sale window holds both its ends; before it the product is coming, after it or without an end expired.
TEST_F(ProductBindingStepsTest, SaleWindow_ByTime_EnablesOnlyInsideBothEnds) {
    striptest::shop().add_to_cart_button = "افزودن";
    // The rows step over each end by one second: 999 is too early, 1000 and 2000 are inside, 2001
    // is too late. A missing start reads as expired too, and the end "soon", not being a number,
    // is treated like a missing one.
    const struct {
        const char* from;
        const char* to;
        double now;
        bool enabled;
        const char* title;
    } cases[] = {
        {"1000", "2000", 999, false, "به زودی"},   {"1000", "2000", 1000, true, "افزودن"},
        {"1000", "2000", 1500, true, "افزودن"},    {"1000", "2000", 2000, true, "افزودن"},
        {"1000", "2000", 2001, false, "منقضی شد"}, {"1000", "", 1500, false, "منقضی شد"},
        {"", "2000", 1500, false, "منقضی شد"},     {"1000", "soon", 1500, false, "منقضی شد"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " at " + std::to_string(c.now));
        // Has to precede the opening, since the binding compares the window with this clock.
        kit::RunLoop::main().setWallTime(c.now);
        // All rows share one stage and its request count keeps growing, so each row waits for two
        // requests beyond this mark.
        const auto before = stage_.shop->requestCount();
        stage_.shop->route("GET", ProductPageStage::productPath(4),
                           {.body = productReply(std::string(R"("id":4,"in_stock":true,"price":1000,)") +
                                                 R"("_sale_price_dates_from":")" + c.from +
                                                 R"(","_sale_price_dates_to":")" + c.to + R"(")")});
        stage_.shop->route("POST", producttest::kRelatedPath, {.body = R"({"success":false})"});
        auto page = stage_.open(4);
        // The related request goes out from the binding: the clock has not moved since the time was set.
        ASSERT_TRUE(support::pumpUntil([&] { return stage_.shop->requestCount() >= before + 2; }));
        auto add = page->btn_addToCart.lock();
        EXPECT_EQ(add->isEnabled(), c.enabled);
        EXPECT_EQ(add->title(kit::UIControlState::normal), c.title);
        if (!c.enabled) {
            EXPECT_EQ(add->backgroundColor(), UIColorExt::color(UIColorExt::my::blacklight, "55"));
        }
    }
}

TEST_F(ProductBindingStepsTest, SpecialOffer_Running_CountsDownOnTheClock) {
    auto page = bound(R"("special_offer_remaining_time":3725)");
    auto offer = page->vw_specialOffer.lock();
    ASSERT_FALSE(offer->isHidden());
    // Folds the three labels into seconds, so a tick that crosses a minute, such as 1:02:01 to
    // 1:01:58, still compares as a plain difference of 3.
    auto left = [&] {
        auto unit = [](const std::weak_ptr<kit::UILabel>& label) {
            return std::stoi(label.lock()->text().value());
        };
        return unit(offer->lbl_hours) * 3600 + unit(offer->lbl_minutes) * 60 + unit(offer->lbl_seconds);
    };
    // 3725 is 1 h 2 min 5 s. Binding may already have used up some seconds, so the start is only
    // bounded, and the exact check is made against this reading.
    auto before = left();
    EXPECT_LE(before, 3725);
    EXPECT_GT(before, 3600) << "counting from the product's time left";
    support::advance(3);
    EXPECT_EQ(left(), before - 3);
}

// The header's slideshow gets one slide per product image; a blank video address is none.
struct SlideCase {
    const char* name;
    // Spliced into the JSON unescaped, so it must not contain quotes or backslashes.
    const char* video;
    bool hasVideo;
};

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in a second Test base.
class ProductSlideshowTest : public ProductBindingStepsTest,
                             public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ProductSlideshowTest, Bind_WithImages_FeedsTheHeaderSlideshow) {
    const auto& c = GetParam();
    auto page =
        bound(R"("images":[{"id":1,"src":"https://img.test/1.png"},{"id":2,"src":"https://img.test/2.png"}],)"
              R"("zephlon_video_post":")" +
              std::string(c.video) + "\"");
    auto slides = page->slideShow.lock();
    ASSERT_TRUE(slides);
    ASSERT_TRUE(slides->Slides);
    // Fatal, because the next line indexes the second slide.
    ASSERT_EQ(slides->Slides->size(), 2u);
    EXPECT_EQ((*slides->Slides)[1]->image, "https://img.test/2.png");
    EXPECT_EQ(slides->sliderType, 0);
    EXPECT_EQ(slides->navigationController.lock(), stage_.stage.navigation);
    EXPECT_EQ(slides->videoUrl.has_value(), c.hasVideo);
    // The header's own slideshow view must have received the images too, not just the Slides list.
    EXPECT_EQ(slides->slideShow.lock()->imageInputs().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Videos, ProductSlideshowTest,
                         ::testing::Values(SlideCase{"NoVideo", "", false},
                                           SlideCase{"BlankVideo", "   ", false},
                                           SlideCase{"Video", "https://video.test/a.mp4", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
