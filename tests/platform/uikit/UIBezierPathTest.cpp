/*
 * Tests which points a path's fill covers, for rounded rectangles, ovals and an empty path, and
 * what a path reports about how it was built. Hit testing works on the real outline, while the
 * read-back values keep the radii as they were asked for.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/UIBezierPath.h"

namespace {

using kit::CGPoint;
using kit::CGRect;
using kit::UIBezierPath;
using kit::UIRectCorner;

class UIBezierPathTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(UIBezierPathTest, Contains_TableOfShapesAndPoints) {
    auto allRounded = UIBezierPath::roundedRect(CGRect(0, 0, 100, 40), 10);
    auto topRounded = UIBezierPath::roundedRect(CGRect(0, 0, 100, 40),
                                                UIRectCorner::topLeft | UIRectCorner::topRight, {10, 10});
    auto oval = UIBezierPath::ovalIn(CGRect(0, 0, 10, 5));
    struct Case {
        // A reference, so the named paths above must outlive the table. The temporary empty path
        // in the last row lives as long as the array, because it is bound in brace initialisation.
        const UIBezierPath& path;
        CGPoint point;
        bool inside;
        const char* why;
    };
    // A corner point is outside when it lies further from the arc's centre than the radius: (0.5,
    // 0.5) is 9.5 away from (10, 10) on each axis, about 13.4 in all, against a radius of 10. For
    // the oval, (9.9, 2.5) is 4.9 from the centre along a half-axis of 5, so it is just inside.
    const Case cases[] = {
        {allRounded, {50, 20}, true, "middle"},
        {allRounded, {0.5, 0.5}, false, "rounded-off top-left corner"},
        {allRounded, {99.5, 39.5}, false, "rounded-off bottom-right corner"},
        {allRounded, {3, 20}, true, "left edge between the corners"},
        {topRounded, {0.5, 0.5}, false, "rounded top-left"},
        {topRounded, {0.5, 39.5}, true, "square bottom-left"},
        {topRounded, {99.5, 39.5}, true, "square bottom-right"},
        {oval, {5, 2.5}, true, "centre of the ellipse"},
        {oval, {0.5, 0.5}, false, "corner of the box outside the ellipse"},
        {oval, {9.9, 2.5}, true, "right tip"},
        {UIBezierPath(), {0, 0}, false, "empty path"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path.contains(c.point), c.inside) << c.why;
}

TEST_F(UIBezierPathTest, RoundedRect_RadiusAboveHalfSide_IsLimitedWhenFilling) {
    auto path = UIBezierPath::roundedRect(CGRect(0, 0, 20, 20), 50);
    // The stored radii stay at 50, but filling uses at most half the side, 10. The point (1, 1) is
    // then about 12.7 from the arc's centre and falls outside.
    EXPECT_EQ(path.cornerRadii(), (kit::CGSize{50, 50}));
    EXPECT_TRUE(path.contains(CGPoint{10, 10}));
    EXPECT_FALSE(path.contains(CGPoint{1, 1}));
}

TEST_F(UIBezierPathTest, ReadBack_KeepsShapeRectAndCorners) {
    // The negative width is normalised: an origin of 10 and a width of -10 become an origin of 0
    // and a width of 10.
    auto path = UIBezierPath::roundedRect(CGRect(10, 10, -10, 20), UIRectCorner::bottomLeft, {3, 4});
    EXPECT_EQ(path.shape(), UIBezierPath::Shape::roundedRect);
    EXPECT_EQ(path.bounds(), CGRect(0, 10, 10, 20));
    EXPECT_EQ(path.roundedCorners(), UIRectCorner::bottomLeft);
    // An empty path has the null rectangle as its bounds, which differs from a zero-sized
    // rectangle at the origin.
    EXPECT_TRUE(UIBezierPath().bounds().isNull());
}

}  // namespace
