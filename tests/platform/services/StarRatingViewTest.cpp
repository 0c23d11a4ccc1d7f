/*
 * Tests a row of five stars that shows a rating as filled and empty images. The exact value is
 * kept apart from the number of stars drawn: the value may be fractional or out of range, while
 * the count stays between 0 and 5. Tests set a rating, then read the count, the text and the
 * images. The meaning of the value can be switched to stars left out, and taps change the rating
 * once touch is enabled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/Testing.h"
#include "services/StarRatingView.h"
#include "uikit/UIGestureRecognizer.h"
#include "uikit/ViewTreeText.h"

namespace {

using kit::StarRatingView;
using kit::StarTouch;

class StarRatingViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
    void TearDown() override { kit::testing::resetPlatform(); }

    std::shared_ptr<StarRatingView> view = kit::make<StarRatingView>(kit::CGRect{0, 0, 100, 20});
};

// `text` is the expected rating text in the first test, but only a label for failure messages in
// the second.
struct RatingCase {
    double rating;
    int filled;
    const char* text;
};

TEST_F(StarRatingViewTest, SetRating_KeepsTheValueAndFillsRoundedStars) {
    // Halves round up, so 4.5 fills 5 stars while 3.4 fills 3. A rating of 7 fills 5 and -3 fills
    // none, though both keep their own value and text. NaN draws no stars and reads "0".
    const RatingCase cases[] = {
        {0, 0, "0"},     {-0.5, 0, "-0.5"}, {2, 2, "2"},
        {3.4, 3, "3.4"}, {4.5, 5, "4.5"},   {7, 5, "7"},
        {0.2, 0, "0.2"}, {-3, 0, "-3"},     {std::numeric_limits<double>::quiet_NaN(), 0, "0"},
    };
    for (const auto& c : cases) {
        view->setRating(c.rating);
        // NaN never equals itself, so comparing it here would fail whatever the view stores.
        if (!std::isnan(c.rating)) {
            EXPECT_EQ(view->rating(), c.rating);
        }
        EXPECT_EQ(view->filledCount(), c.filled) << c.text;
        EXPECT_EQ(view->ratingText(), c.text);
        ASSERT_EQ(view->starViews().size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const auto& shown = view->starViews()[static_cast<std::size_t>(i)]->image();
            EXPECT_EQ(shown, i < c.filled ? view->filledImage() : view->emptyImage())
                << c.text << " star " << i;
        }
        // The rating also has to appear in the first line of the view's text dump.
        EXPECT_NE(kit::ViewTreeText::dump(view).front().find(std::string("rating=") + c.text),
                  std::string::npos);
    }
}

TEST_F(StarRatingViewTest, EmptyStarsMeaning_CountsTheValueAsStarsLeftOut) {
    view->setValueMeaning(kit::StarValue::emptyStars);
    // The sign does not matter: -1 leaves one star out and fills 4, and 2 leaves two out and fills
    // 3. For -4.5 the 4.5 rounds to 5 left out, so none is filled. Sizes above 5, and NaN, also
    // fill none.
    const RatingCase cases[] = {
        {-1, 4, "rated 4"},
        {0, 5, "rated 5"},
        {-4.5, 0, "rated 0.5"},
        {2, 3, "unrated"},
        {-9, 0, "below"},
        {9, 0, "above"},
        {std::numeric_limits<double>::quiet_NaN(), 0, "nan"},
    };
    for (const auto& c : cases) {
        view->setRating(c.rating);
        EXPECT_EQ(view->filledCount(), c.filled) << c.text;
        EXPECT_EQ(view->starViews()[4]->image(), c.filled == 5 ? view->filledImage() : view->emptyImage())
            << c.text;
    }
}

TEST_F(StarRatingViewTest, SetImages_RedrawsTheStars) {
    view->setRating(2);
    auto full = kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "ic_star_full"});
    auto empty = kit::make<kit::UIImage>(kit::UIImageDescriptor{.name = "ic_star_empty"});
    view->setFilledImage(full);
    view->setEmptyImage(empty);
    // With a rating of 2, index 1 is the last filled star and index 2 the first empty one, so both
    // new images are seen without setting the rating again.
    EXPECT_EQ(view->starViews()[1]->image(), full);
    EXPECT_EQ(view->starViews()[2]->image(), empty);
}

TEST_F(StarRatingViewTest, TapOnAStar_SetsItsNumberOnlyWithTouchEnabled) {
    view->setRating(1);
    double reported = 0;
    view->onRatingChanged = [&](double rating) { reported = rating; };
    // The tap returns a reason when nothing handles it, and the rating has to stay at 1.
    EXPECT_TRUE(kit::UIGestureRecognizer::simulateTap(view->starViews()[3]).has_value()) << "touch is off";
    EXPECT_EQ(view->rating(), 1);

    view->setTouch(StarTouch::enabled);
    EXPECT_FALSE(kit::UIGestureRecognizer::simulateTap(view->starViews()[3]));
    // Star numbers count from 1, so the view at index 3 sets a rating of 4.
    EXPECT_EQ(view->rating(), 4);
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(view->filledCount(), 4);
}

TEST_F(StarRatingViewTest, MadeByAScene_HasFiveStarsLaidOutInARow) {
    auto fromScene = kit::make<StarRatingView>(kit::Coder{});
    fromScene->setFrame({0, 0, 100, 20});
    fromScene->layoutIfNeeded();
    ASSERT_EQ(fromScene->starViews().size(), 5u);
    // Five stars share the width of 100, which gives 20 each and puts the fifth at 4 * 20 = 80.
    EXPECT_EQ(fromScene->starViews()[4]->frame().origin.x, 80);
    EXPECT_EQ(fromScene->starViews()[4]->frame().size.width, 20);
    EXPECT_EQ(fromScene->rating(), 0);
}

}  // namespace
