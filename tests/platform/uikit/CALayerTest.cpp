/*
 * Covers the base layer: its geometry, stored style, place in the layer tree and painting.
 * Geometry tests set a frame and read back the values derived from it. Tree tests check both
 * directions of the link, the parent's list of sublayers and the child's superlayer, after adding,
 * moving, masking and removing. Painting tests render a small layer into an image at one pixel per
 * point and look at single pixels.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/CALayer.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/HexColor.h"
#include "uikit/UIGraphics.h"
#include "uikit/UIView.h"

namespace {

using kit::CALayer;
using kit::CGRect;
using kit::UIColor;

class CALayerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }

    // The image takes its size from the bounds, so a layer needs a frame before it is passed here.
    // Sublayers are drawn with it, which lets tests render just the root.
    static std::shared_ptr<kit::CGImage> render(const CALayer& layer) {
        kit::UIGraphicsBeginImageContextWithOptions(layer.bounds().size, false, 1);
        layer.render(*kit::UIGraphicsGetCurrentContext());
        auto image = kit::UIGraphicsGetImageFromCurrentImageContext();
        kit::UIGraphicsEndImageContext();
        return std::const_pointer_cast<kit::CGImage>(image->cgImage());
    }
};

TEST_F(CALayerTest, Frame_FollowsPositionAnchorAndTransform) {
    auto layer = kit::make<CALayer>();
    layer->setFrame(CGRect(10, 20, 100, 50));
    // The anchor is the centre by default: 10 + 100/2 = 60 and 20 + 50/2 = 45.
    EXPECT_EQ(layer->position(), (kit::CGPoint{60, 45}));
    EXPECT_EQ(layer->bounds(), CGRect(0, 0, 100, 50));
    layer->setTransform(kit::CATransform3D::scale(0.5, 0.5, 1));
    // The frame shrinks around the position: 60 - 50/2 = 35 and 45 - 25/2 = 32.5. The bounds keep
    // their size.
    EXPECT_EQ(layer->frame(), CGRect(35, 32.5, 50, 25));
    layer->setTransform(kit::CATransform3D::fromAffine(kit::CGAffineTransform::horizontalMirror()));
    // Mirroring about a centred anchor maps the rectangle onto itself.
    EXPECT_EQ(layer->frame(), CGRect(10, 20, 100, 50));
    layer->setTransform(kit::CATransform3D::identity());
    layer->setAnchorPoint({0, 0});
    // Moving the anchor leaves the position at (60, 45). That point is now the top left corner, so
    // it is the frame that moves.
    EXPECT_EQ(layer->frame(), CGRect(60, 45, 100, 50));
}

// The shape the app's roundCorners helper gives a view: a radius, a border width and a border colour that is
// the off-white at some alpha.
TEST_F(CALayerTest, RoundCornersStyle_ViewLayerKeepsEachCombination) {
    struct Case {
        kit::CGFloat radius;
        kit::CGFloat border;
        const char* alpha;
        kit::CGFloat expectedAlpha;
    };
    // The text is the alpha byte in hex, so "11" is 17/255.
    const Case cases[] = {{5, 1, "00", 0}, {10, 2, "11", 0x11 / 255.0}, {5, 2, "FF", 1}};
    for (const auto& c : cases) {
        auto view = kit::make<kit::UIView>(CGRect(0, 0, 40, 30));
        auto& layer = *view->layer();
        layer.setCornerRadius(c.radius);
        layer.setBorderWidth(c.border);
        layer.setBorderColor(kit::HexColor::color(std::string("#ecf0f1") + c.alpha));
        // The values were set through a reference and are read by asking the view again, so this
        // also needs the view to keep one and the same layer.
        EXPECT_EQ(view->layer()->cornerRadius(), c.radius);
        EXPECT_EQ(view->layer()->borderWidth(), c.border);
        ASSERT_TRUE(view->layer()->borderColor().has_value()) << "a clear border colour is still a colour";
        EXPECT_DOUBLE_EQ(view->layer()->borderColor()->alpha(), c.expectedAlpha);
    }
}

TEST_F(CALayerTest, Render_CornerRadiusRoundsTheBackground) {
    auto layer = kit::make<CALayer>();
    layer->setFrame(CGRect(0, 0, 20, 20));
    layer->setBackgroundColor(UIColor(1, 0, 0, 1));
    layer->setCornerRadius(10);
    auto pixels = render(*layer);
    // A radius of 10 on a 20-point square makes a circle. The corner pixel's centre is about 13.4
    // from the middle, so it is outside.
    EXPECT_EQ(pixels->pixel(0, 0).a, 0);
    EXPECT_EQ(pixels->pixel(10, 10), (kit::Pixel{255, 0, 0, 255}));
}

TEST_F(CALayerTest, ShadowPath_RoundedRectOfBounds_ReadsBack) {
    auto layer = kit::make<CALayer>();
    // These are the defaults, read before anything is set: an invisible shadow, offset upwards by
    // 3, with no path.
    EXPECT_EQ(layer->shadowOpacity(), 0.0f);
    EXPECT_EQ(layer->shadowOffset(), (kit::CGSize{0, -3}));
    EXPECT_FALSE(layer->shadowPath().has_value());
    layer->setFrame(CGRect(5, 5, 120, 80));
    layer->setCornerRadius(5);
    // The path is built from the bounds, not the frame, so its origin is (0, 0) and not (5, 5).
    layer->setShadowPath(kit::UIBezierPath::roundedRect(layer->bounds(), layer->cornerRadius()));
    layer->setShadowOpacity(0.2f);
    ASSERT_TRUE(layer->shadowPath().has_value());
    EXPECT_EQ(layer->shadowPath()->shape(), kit::UIBezierPath::Shape::roundedRect);
    EXPECT_EQ(layer->shadowPath()->bounds(), CGRect(0, 0, 120, 80));
    // The single radius is stored as an equal width and height.
    EXPECT_EQ(layer->shadowPath()->cornerRadii(), (kit::CGSize{5, 5}));
}

TEST_F(CALayerTest, Mask_CornerShapeLayer_BelongsToNoTree) {
    auto view = kit::make<kit::UIView>(CGRect(0, 0, 100, 40));
    auto mask = kit::make<kit::CAShapeLayer>();
    // The mask is first made an ordinary sublayer, so that setting it as the mask has to take it
    // out of the tree.
    view->layer()->addSublayer(mask);
    mask->setPath(kit::UIBezierPath::roundedRect(view->bounds(), kit::UIRectCorner::allCorners, {3, 3}));
    view->layer()->setMask(mask);
    EXPECT_EQ(view->layer()->mask(), mask);
    // A mask has no superlayer, though the masked layer still holds it.
    EXPECT_EQ(mask->superlayer(), nullptr);
    EXPECT_TRUE(view->layer()->sublayers().empty());
    EXPECT_EQ(mask->path()->bounds(), view->bounds());
}

TEST_F(CALayerTest, InsertSublayerAtZero_OnceThenRemoved_LeavesOthersInPlace) {
    auto bar = kit::make<CALayer>();
    auto content = kit::make<CALayer>();
    auto title = kit::make<CALayer>();
    bar->addSublayer(content);
    bar->addSublayer(title);
    auto gradient = kit::make<CALayer>();
    bar->insertSublayer(gradient, 0);
    bar->insertSublayer(gradient, 0);  // appearing again re-inserts the same layer, not a second copy
    ASSERT_EQ(bar->sublayers().size(), 3u);
    EXPECT_EQ(bar->sublayers()[0], gradient);
    EXPECT_EQ(gradient->superlayer(), bar);
    gradient->removeFromSuperlayer();
    // Removing a layer that has no parent does nothing, and the other two keep their order.
    gradient->removeFromSuperlayer();
    EXPECT_EQ(bar->sublayers(), (std::vector<std::shared_ptr<CALayer>>{content, title}));
    EXPECT_EQ(gradient->superlayer(), nullptr);
}

TEST_F(CALayerTest, InsertSublayer_IndexPastEnd_GoesOnTop) {
    auto parent = kit::make<CALayer>();
    auto a = kit::make<CALayer>();
    auto b = kit::make<CALayer>();
    parent->addSublayer(a);
    // The index is far past the single existing sublayer; the layer is appended as the topmost
    // one.
    parent->insertSublayer(b, 1000);
    EXPECT_EQ(parent->sublayers().back(), b);
}

TEST_F(CALayerTest, AddSublayer_Ancestor_IsIgnored) {
    auto root = kit::make<CALayer>();
    auto child = kit::make<CALayer>();
    root->addSublayer(child);
    // Adding the root under its own child would make a cycle, and so would adding a layer to
    // itself on the next line. Both calls leave the tree as it was.
    child->addSublayer(root);
    child->addSublayer(child);
    EXPECT_EQ(root->superlayer(), nullptr);
    EXPECT_TRUE(child->sublayers().empty());
}

TEST_F(CALayerTest, AddSublayer_FromAnotherParent_Moves) {
    auto first = kit::make<CALayer>();
    auto second = kit::make<CALayer>();
    auto child = kit::make<CALayer>();
    first->addSublayer(child);
    second->addSublayer(child);
    // A layer has one parent at a time, so the first parent must let go of it.
    EXPECT_TRUE(first->sublayers().empty());
    EXPECT_EQ(child->superlayer(), second);
}

TEST_F(CALayerTest, Render_HigherZPositionPaintsOnTop) {
    auto root = kit::make<CALayer>();
    root->setFrame(CGRect(0, 0, 4, 4));
    auto red = kit::make<CALayer>();
    red->setFrame(CGRect(0, 0, 4, 4));
    red->setBackgroundColor(UIColor(1, 0, 0, 1));
    // Blue is added later and would cover red in columns 2 and 3; the higher z position puts red
    // on top there.
    red->setZPosition(1000);
    auto blue = kit::make<CALayer>();
    blue->setFrame(CGRect(2, 0, 2, 4));
    blue->setBackgroundColor(UIColor(0, 0, 1, 1));
    root->addSublayer(red);
    root->addSublayer(blue);
    auto pixels = render(*root);
    EXPECT_EQ(pixels->pixel(3, 0), (kit::Pixel{255, 0, 0, 255}));
    red->setZPosition(0);
    // With equal z positions the order of adding decides again, and blue shows.
    EXPECT_EQ(render(*root)->pixel(3, 0), (kit::Pixel{0, 0, 255, 255}));
}

TEST_F(CALayerTest, Render_HiddenAndTranslucentSublayers) {
    auto root = kit::make<CALayer>();
    root->setFrame(CGRect(0, 0, 2, 1));
    auto hidden = kit::make<CALayer>();
    hidden->setFrame(CGRect(0, 0, 1, 1));
    hidden->setBackgroundColor(UIColor::black());
    hidden->setHidden(true);
    auto faint = kit::make<CALayer>();
    faint->setFrame(CGRect(1, 0, 1, 1));
    faint->setBackgroundColor(UIColor::black());
    faint->setOpacity(0.5);
    root->addSublayer(hidden);
    root->addSublayer(faint);
    auto pixels = render(*root);
    EXPECT_EQ(pixels->pixel(0, 0).a, 0);
    // Half opacity of an opaque colour gives 127.5, which is rounded up to 128.
    EXPECT_EQ(pixels->pixel(1, 0).a, 128);
}

TEST_F(CALayerTest, Render_MasksToBoundsClipsSublayers) {
    auto root = kit::make<CALayer>();
    root->setFrame(CGRect(0, 0, 4, 1));
    auto box = kit::make<CALayer>();
    box->setFrame(CGRect(0, 0, 2, 1));
    // This layer is twice as wide as its parent, reaching columns 2 and 3 that lie outside the
    // box.
    auto wide = kit::make<CALayer>();
    wide->setFrame(CGRect(0, 0, 4, 1));
    wide->setBackgroundColor(UIColor::black());
    box->addSublayer(wide);
    root->addSublayer(box);
    // Sublayers may paint outside their parent until clipping is turned on.
    EXPECT_EQ(render(*root)->pixel(3, 0).a, 255);
    box->setMasksToBounds(true);
    EXPECT_EQ(render(*root)->pixel(3, 0).a, 0);
    // Clipping cuts only the overflow; inside the box the sublayer is still painted.
    EXPECT_EQ(render(*root)->pixel(1, 0).a, 255);
}

}  // namespace
