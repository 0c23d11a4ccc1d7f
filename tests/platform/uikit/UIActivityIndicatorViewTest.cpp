/*
 * Drives an activity indicator through start and stop and checks what that does to its visibility,
 * and how its style decides colour and size. Hiding is tied to the animation state through the
 * hides-when-stopped setting, which is on by default, so a new spinner is hidden until it starts.
 * Each test makes its own spinner after a platform reset.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIActivityIndicatorView.h"

namespace {

using kit::UIActivityIndicatorView;
using kit::UIActivityIndicatorViewStyle;

class UIActivityIndicatorViewTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The loading box of the base screens: a 40 × 40 grey spinner, animating.
TEST_F(UIActivityIndicatorViewTest, GraySpinnerInABox_IsShownWhileAnimating) {
    auto spinner = kit::make<UIActivityIndicatorView>();
    // The frame is set before the style so that the later size check can tell a kept frame from
    // one resized to the style's 20 points.
    spinner->setFrame({0, 0, 40, 40});
    spinner->setActivityIndicatorViewStyle(UIActivityIndicatorViewStyle::gray);
    EXPECT_TRUE(spinner->isHidden()) << "a stopped spinner hides by default";
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_EQ(spinner->color(), kit::UIColor::gray());
    EXPECT_EQ(spinner->frame().size, (kit::CGSize{40, 40})) << "a new style keeps the frame code set";
    // The intrinsic size still follows the style, even though the frame stays at 40.
    EXPECT_EQ(spinner->intrinsicContentSize(), (kit::CGSize{20, 20}));
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
}

TEST_F(UIActivityIndicatorViewTest, Style_GivesTheSizeAndColour) {
    struct Case {
        UIActivityIndicatorViewStyle style;
        int raw;
        kit::CGFloat side;
        kit::UIColor color;
    };
    // The raw values are pinned along with the look, since code may pass styles as plain integers.
    for (const auto& c : {Case{UIActivityIndicatorViewStyle::whiteLarge, 0, 37, kit::UIColor::white()},
                          Case{UIActivityIndicatorViewStyle::white, 1, 20, kit::UIColor::white()},
                          Case{UIActivityIndicatorViewStyle::gray, 2, 20, kit::UIColor::gray()}}) {
        // Given at construction, the style also sizes the frame, unlike the setter used on a
        // spinner that already has one.
        auto spinner = kit::make<UIActivityIndicatorView>(c.style);
        EXPECT_EQ(static_cast<int>(c.style), c.raw);
        EXPECT_EQ(spinner->frame().size, (kit::CGSize{c.side, c.side})) << c.raw;
        EXPECT_EQ(spinner->color(), c.color) << c.raw;
    }
}

TEST_F(UIActivityIndicatorViewTest, HidesWhenStoppedOff_ShowsTheStoppedSpinner) {
    auto spinner = kit::make<UIActivityIndicatorView>();
    // Takes effect at once: the spinner has never started, yet it stops being hidden as soon as
    // the setting is off.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());
}

}  // namespace
