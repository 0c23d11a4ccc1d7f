/*
 * Covers the overlay and the activity indicator box, which are laid over a view, found again by
 * their tag and removed after a half-second fade. Showing one does nothing if the subtree already
 * holds its tag. Deleting one starts an animation and leaves the removal to its end, so the tests
 * move the main run loop forward with advance() instead of waiting. Cases that need a clean start
 * call fresh(), whose two plain subviews also serve as hosts for nested covers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "ui/UIColorExt.h"
#include "ui/UIViewOverlays.h"
#include "uikit/Object.h"
#include "uikit/UIActivityIndicatorView.h"

namespace app {
namespace {

using UIViewExt::kActivityIndicatoryTag;
using UIViewExt::kOverlayTag;

class UIViewOverlaysTest : public ::testing::Test {
  protected:
    void SetUp() override { fresh(); }

    // A clean platform and a view with two plain subviews.
    void fresh() {
        kit::testing::resetPlatform();
        // The origin is not zero on purpose of the frame checks: a cover placed by the view's
        // frame would start at 10, 20, while one placed by its bounds starts at 0, 0.
        view_ = kit::make<kit::UIView>(kit::CGRect{10, 20, 320, 480});
        view_->addSubview(kit::make<kit::UIView>(kit::CGRect{0, 0, 50, 50}));
        view_->addSubview(kit::make<kit::UIView>(kit::CGRect{0, 60, 50, 50}));
    }

    // Looks at direct children alone, whereas viewWithTag searches the whole subtree; the tests
    // use the difference to tell a nested cover from a direct one.
    int directSubviewsTagged(int tag) const {
        int count = 0;
        for (const auto& subview : view_->subviews()) count += subview->tag() == tag ? 1 : 0;
        return count;
    }

    std::shared_ptr<kit::UIView> view_;
};

TEST_F(UIViewOverlaysTest, AddOverlay_ByArguments_CoversTheBoundsOnTopAndFadesIn) {
    const kit::UIColor blue{0, 0, 1, 1};
    const struct {
        const char* what;
        bool useFullScreen;
        bool transparent;
        std::optional<kit::UIColor> given;
        // No value means that the cover has no background colour set, which is not the same as a
        // clear colour.
        std::optional<kit::UIColor> shown;
    } cases[] = {
        {"defaults", false, false, std::nullopt, UIColorExt::color(UIColorExt::my::black, "77")},
        {"full screen changes nothing", true, false, std::nullopt,
         UIColorExt::color(UIColorExt::my::black, "77")},
        {"given colour", false, false, blue, blue},
        {"transparent ignores the colour", false, true, blue, std::nullopt},
    };
    for (const auto& c : cases) {
        fresh();
        UIViewExt::addOverlay(view_, c.useFullScreen, c.transparent, c.given);
        const auto& overlay = view_->subviews().back();
        EXPECT_EQ(overlay->tag(), kOverlayTag) << c.what;
        EXPECT_EQ(overlay->frame(), (kit::CGRect{0, 0, 320, 480})) << c.what;
        EXPECT_EQ(overlay->backgroundColor(), c.shown) << c.what;
        // An animated property takes its final value at once, so alpha reads 1 before the run loop
        // has moved; the recorded duration is what shows that there was a fade.
        EXPECT_EQ(overlay->alpha(), 1) << c.what;
        ASSERT_FALSE(kit::UIView::recordedAnimations().empty()) << c.what;
        EXPECT_EQ(kit::UIView::recordedAnimations().back().duration, 0.5) << c.what;
    }
}

TEST_F(UIViewOverlaysTest, AddOverlay_OneAlreadyInTheSubtree_AddsNothing) {
    UIViewExt::addOverlay(view_);
    UIViewExt::addOverlay(view_);
    EXPECT_EQ(directSubviewsTagged(kOverlayTag), 1);

    fresh();
    // The overlay now sits one level down. The search from view_ still finds it, so the second
    // call adds nothing and the direct count stays 0.
    UIViewExt::addOverlay(view_->subviews().front());
    UIViewExt::addOverlay(view_);
    EXPECT_EQ(directSubviewsTagged(kOverlayTag), 0);
}

TEST_F(UIViewOverlaysTest, DeleteOverlay_ByFinishedFlag_RemovesOnlyAfterAFinishedFade) {
    for (bool finished : {true, false}) {
        fresh();
        UIViewExt::addOverlay(view_);
        // Lets the fade-in run out first, so that the later advance concerns the fade-out alone.
        kit::RunLoop::main().advance(0.5);
        auto overlay = view_->viewWithTag(kOverlayTag);
        // Applies to the next animation, so it has to stand after addOverlay, whose fade-in would
        // otherwise use it up, and before deleteOverlay.
        kit::UIView::setNextFinished(finished);
        UIViewExt::deleteOverlay(view_);
        EXPECT_EQ(overlay->alpha(), 0);
        EXPECT_TRUE(overlay->superview()) << "the fade runs first";
        kit::RunLoop::main().advance(0.5);
        // Removal depends on the flag: a finished fade leaves no view with the tag, an unfinished
        // one leaves the overlay in the tree.
        EXPECT_EQ(view_->viewWithTag(kOverlayTag) != nullptr, !finished) << finished;
    }
}

TEST_F(UIViewOverlaysTest, ShowActivityIndicatory_ByArguments_PlacesAGraySpinnerInAFrontBox) {
    const kit::UIColor blue{0, 0, 1, 1};
    const struct {
        const char* what;
        bool useFullScreen;
        bool transparent;
        std::optional<kit::UIColor> given;
        bool roundCorner;
        bool attachToTop;
        std::optional<kit::UIColor> shown;
        // Centred in 320 by 480, a 40 point spinner starts at (320 - 40) / 2 = 140 and (480 - 40)
        // / 2 = 220. Attaching it to the top keeps the x and puts y at 16.
        kit::CGRect spinner;
        kit::CGFloat radius;
    } cases[] = {
        {"defaults", false, false, std::nullopt, true, false, kit::UIColor::white(), {140, 220, 40, 40}, 5},
        {"full screen changes nothing",
         true,
         false,
         std::nullopt,
         true,
         false,
         kit::UIColor::white(),
         {140, 220, 40, 40},
         5},
        {"at the top", false, false, std::nullopt, true, true, kit::UIColor::white(), {140, 16, 40, 40}, 5},
        {"colour, square", false, false, blue, false, false, blue, {140, 220, 40, 40}, 0},
        {"transparent", false, true, blue, true, false, std::nullopt, {140, 220, 40, 40}, 5},
    };
    for (const auto& c : cases) {
        fresh();
        UIViewExt::showActivityIndicatory(view_, c.useFullScreen, c.transparent, c.given, c.roundCorner,
                                          c.attachToTop);
        const auto& box = view_->subviews().back();
        EXPECT_EQ(box->tag(), kActivityIndicatoryTag) << c.what;
        EXPECT_EQ(box->frame(), (kit::CGRect{0, 0, 320, 480})) << c.what;
        EXPECT_EQ(box->backgroundColor(), c.shown) << c.what;
        EXPECT_EQ(box->layer()->cornerRadius(), c.radius) << c.what;
        // Layers with a higher zPosition are drawn in front of their siblings whatever the subview
        // order, so content added later at the default of 0 does not hide the box.
        EXPECT_EQ(box->layer()->zPosition(), 1000) << c.what;
        ASSERT_EQ(box->subviews().size(), 1u) << c.what;
        auto spinner = std::dynamic_pointer_cast<kit::UIActivityIndicatorView>(box->subviews().front());
        ASSERT_TRUE(spinner) << c.what;
        EXPECT_EQ(spinner->frame(), c.spinner) << c.what;
        EXPECT_EQ(spinner->activityIndicatorViewStyle(), kit::UIActivityIndicatorViewStyle::gray) << c.what;
        EXPECT_TRUE(spinner->hidesWhenStopped()) << c.what;
        EXPECT_TRUE(spinner->isAnimating()) << c.what;
        EXPECT_EQ(spinner->layer()->zPosition(), 1000) << c.what;
    }
}

TEST_F(UIViewOverlaysTest, ShowActivityIndicatory_OneAlreadyInTheSubtree_AddsNothing) {
    UIViewExt::showActivityIndicatory(view_);
    UIViewExt::showActivityIndicatory(view_);
    EXPECT_EQ(directSubviewsTagged(kActivityIndicatoryTag), 1);

    fresh();
    // A box inside a subview blocks a new one on view_ as well, because the check covers the whole
    // subtree.
    UIViewExt::showActivityIndicatory(view_->subviews().front());
    UIViewExt::showActivityIndicatory(view_);
    EXPECT_EQ(directSubviewsTagged(kActivityIndicatoryTag), 0);
}

TEST_F(UIViewOverlaysTest, DeleteActivityIndicatory_FinishedFade_RemovesEveryDirectBoxAndKeepsANestedOne) {
    UIViewExt::showActivityIndicatory(view_);
    // A second direct child with the tag has to be made by hand, since showActivityIndicatory
    // refuses to add one. It separates the two steps of deletion: the fade touches the first
    // match, the removal takes out all direct children with the tag.
    auto stray = kit::make<kit::UIView>(kit::CGRect{0, 0, 5, 5});
    stray->setTag(kActivityIndicatoryTag);
    view_->addSubview(stray);

    UIViewExt::deleteActivityIndicatory(view_);
    EXPECT_TRUE(UIViewExt::hasActivityIndicatory(view_)) << "during the fade";
    EXPECT_EQ(stray->alpha(), 1) << "only the first box fades";
    kit::RunLoop::main().advance(0.5);
    EXPECT_EQ(directSubviewsTagged(kActivityIndicatoryTag), 0);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(view_));

    fresh();
    UIViewExt::showActivityIndicatory(view_->subviews().front());
    // The search reaches the nested box and fades it, but the removal goes through the direct
    // children of view_ and finds none. To take such a box out, the call has to be made on the
    // view that holds it.
    UIViewExt::deleteActivityIndicatory(view_);
    kit::RunLoop::main().advance(0.5);
    EXPECT_TRUE(UIViewExt::hasActivityIndicatory(view_)) << "the nested box faded but stays";
}

TEST_F(UIViewOverlaysTest, DeleteActivityIndicatory_UnfinishedFade_RemovesNothing) {
    UIViewExt::showActivityIndicatory(view_);
    // Set after the box is shown, so that it meets the fade of the deletion. A box left behind
    // this way keeps its tag in the tree and so also blocks the next showActivityIndicatory.
    kit::UIView::setNextFinished(false);
    UIViewExt::deleteActivityIndicatory(view_);
    kit::RunLoop::main().advance(0.5);
    EXPECT_EQ(directSubviewsTagged(kActivityIndicatoryTag), 1);
}

TEST_F(UIViewOverlaysTest, RemovingCovers_NoneThere_DoesNothing) {
    UIViewExt::deleteOverlay(view_);
    UIViewExt::deleteActivityIndicatory(view_);
    // Goes well past the half second of a fade, so a removal started by mistake would have
    // happened before the two plain subviews are counted.
    kit::RunLoop::main().advance(1);
    EXPECT_EQ(view_->subviews().size(), 2u);
    EXPECT_FALSE(UIViewExt::hasActivityIndicatory(view_));
}

}  // namespace
}  // namespace app
