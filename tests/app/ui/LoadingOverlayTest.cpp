/*
 * Shows and hides the loading cover through UIViewExt and inspects what the shared LoadingOverlay
 * holds afterwards. A show adds a cover with a spinning indicator on top of the given view, and
 * the shared object then refers to that newest pair. A hide therefore reaches the latest cover
 * only.
 */
#include <gtest/gtest.h>

#include "foundation/Testing.h"
#include "ui/LoadingOverlay.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/Object.h"
#include "uikit/UIScreen.h"

namespace app {
namespace {

class LoadingOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    // A clean platform and a view below a 20-point top margin.
    void fresh() {
        kit::testing::resetPlatform();
        view_ = kit::make<kit::UIView>(kit::CGRect{0, 64, 375, 603});
        view_->setLayoutMargins({20, 8, 8, 8});
        // This earlier child lets the tests see that a cover goes on top of existing content, and
        // that a hide leaves the content alone.
        view_->addSubview(kit::make<kit::UIView>(kit::CGRect{0, 0, 10, 10}));
    }

    std::shared_ptr<kit::UIView> view_;
};

TEST_F(LoadingOverlayTest, Show_ByOffsetsAndAlpha_CoversTheScreenAreaWithTheIndicatorMoved) {
    const struct {
        // The vertical offset comes first, in the argument order of loadingShow.
        kit::CGFloat y, x, alpha;
        // With no offset the height is 667 / 2 - 20 = 313.5; a y of 50 makes it 363.5, and an x of
        // -30 moves 187.5 to 157.5.
        kit::CGPoint centre;
    } cases[] = {
        {0, 0, 1, {187.5, 313.5}},
        {50, 0, 1, {187.5, 363.5}},
        {0, -30, 0.5, {157.5, 313.5}},
    };
    for (const auto& c : cases) {
        // Without a new view, each row would stack its cover on the previous one.
        fresh();
        UIViewExt::loadingShow(view_, c.y, c.x, c.alpha);
        const auto& overlay = LoadingOverlay::shared().overlayView();
        ASSERT_EQ(view_->subviews().back(), overlay);
        EXPECT_EQ(overlay->frame(), (kit::CGRect{0, -20, 375, 667})) << "raised by the top margin";
        EXPECT_EQ(overlay->backgroundColor(), kit::UIColor::withWhite(1, c.alpha));
        const auto& indicator = LoadingOverlay::shared().activityIndicator();
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->superview(), overlay);
        EXPECT_EQ(indicator->center(), c.centre) << c.y << " " << c.x;
        EXPECT_EQ(indicator->frame().size, (kit::CGSize{40, 40}));
        EXPECT_EQ(indicator->type(), 15);
        EXPECT_EQ(indicator->color(), UIColorExt::color(UIColorExt::my::navigtionbar));
        EXPECT_TRUE(indicator->isAnimating());
    }
}

TEST_F(LoadingOverlayTest, Hide_AfterTwoShows_RemovesOnlyTheSecondCover) {
    UIViewExt::loadingShow(view_);
    // Copies the pointer rather than binding a reference, so it still means the first cover after
    // the second show.
    auto first = LoadingOverlay::shared().overlayView();
    auto firstIndicator = LoadingOverlay::shared().activityIndicator();
    UIViewExt::loadingShow(view_);
    auto second = LoadingOverlay::shared().overlayView();

    UIViewExt::loadingDismis();
    EXPECT_EQ(first->superview(), view_);
    EXPECT_TRUE(firstIndicator->isAnimating());
    EXPECT_FALSE(second->superview());
    EXPECT_FALSE(LoadingOverlay::shared().activityIndicator()->isAnimating());
}

// With no cover yet there is no indicator to stop, and the view keeps its single child.
TEST_F(LoadingOverlayTest, Hide_BeforeAnyShow_DoesNothing) {
    UIViewExt::loadingDismis();
    EXPECT_FALSE(LoadingOverlay::shared().activityIndicator());
    EXPECT_EQ(view_->subviews().size(), 1u);
}

}  // namespace
}  // namespace app
