/*
 * Checks a shape layer's place among its siblings, its frame and defaults, and what its path
 * paints. Rendering goes straight into a small bitmap context, in which opaque pixels mark the
 * filled area.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/CAShapeLayer.h"
#include "uikit/UIView.h"

namespace {

using kit::CGRect;

class CAShapeLayerTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The map chooser's shadow ellipse: a 10 × 5 grey oval below the pin's layer.
TEST_F(CAShapeLayerTest, PinEllipse_SitsBelowPinAndFillsTheOval) {
    auto map = kit::make<kit::UIView>(CGRect(0, 0, 375, 667));
    auto pin = kit::make<kit::UIView>(CGRect(0, 0, 50, 50));
    map->addSubview(pin);
    auto ellipse = kit::make<kit::CAShapeLayer>();
    ellipse->setBounds(CGRect(0, 0, 10, 5));
    ellipse->setPath(kit::UIBezierPath::ovalIn(CGRect(0, 0, 10, 5)));
    ellipse->setFillColor(kit::UIColor::gray());
    ellipse->setStrokeColor(kit::UIColor::gray());
    // The pin must already be a subview here, since its layer is the sibling that the ellipse is
    // placed under.
    map->layer()->insertSublayerBelow(ellipse, pin->layer());
    ellipse->setPosition({187.5, 333.5});

    const auto& sublayers = map->layer()->sublayers();
    ASSERT_EQ(sublayers.size(), 2u);
    EXPECT_EQ(sublayers[0], ellipse);
    EXPECT_EQ(sublayers[1], pin->layer());
    // The bounds are centred on the position: 187.5 - 10/2 = 182.5 and 333.5 - 5/2 = 331.
    EXPECT_EQ(ellipse->frame(), CGRect(182.5, 331, 10, 5));
    EXPECT_EQ(ellipse->lineWidth(), 1);
    EXPECT_EQ(ellipse->miterLimit(), 10);
    EXPECT_EQ(ellipse->fillRule(), "non-zero");

    kit::CGContext context(10, 5, 1);
    // Rendering a layer directly ignores its position in the map, so a 10 × 5 context is enough.
    ellipse->render(context);
    EXPECT_EQ(context.pixel(5, 2), (kit::Pixel{128, 128, 128, 255}));
    // The corner lies inside the bounds but outside the oval.
    EXPECT_EQ(context.pixel(0, 0).a, 0);
}

TEST_F(CAShapeLayerTest, Render_NoFillColour_PaintsNothing) {
    auto shape = kit::make<kit::CAShapeLayer>();
    shape->setBounds(CGRect(0, 0, 2, 2));
    shape->setPath(kit::UIBezierPath::rect(CGRect(0, 0, 2, 2)));
    // The fill has to be removed explicitly for the path to paint nothing.
    shape->setFillColor(std::nullopt);
    kit::CGContext context(2, 2, 1);
    shape->render(context);
    EXPECT_EQ(context.pixel(1, 1).a, 0);
}

}  // namespace
