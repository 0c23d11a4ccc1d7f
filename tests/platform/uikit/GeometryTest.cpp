/*
 * Pins down the arithmetic of rectangles, affine transforms and index paths, and the text form of
 * rectangles. The expected values are small enough to work out by hand and fix the conventions
 * that calling code leans on: right and bottom edges lie outside, a null rectangle stands for no
 * area, and concatenation applies the receiver first. Failures print through the helpers in
 * KitPrinters.h.
 */
#include <gtest/gtest.h>

#include "KitPrinters.h"
#include "foundation/Testing.h"
#include "uikit/Geometry.h"

namespace {

using kit::CGAffineTransform;
using kit::CGPoint;
using kit::CGRect;

class GeometryTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(GeometryTest, MinMidMax_NegativeSize_ReadsStandardisedRect) {
    // A negative size runs back from the origin: x 10 with width -4 covers 6 to 10, and y 20 with
    // height -6 covers 14 to 20. The accessors must agree with standardized(), whose origin is the
    // smaller corner.
    CGRect r(10, 20, -4, -6);
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxX(), 10);
    EXPECT_EQ(r.midX(), 8);
    EXPECT_EQ(r.minY(), 14);
    EXPECT_EQ(r.maxY(), 20);
    EXPECT_EQ(r.midY(), 17);
    EXPECT_EQ(r.standardized(), CGRect(6, 14, 4, 6));
}

TEST_F(GeometryTest, Intersects_TableOfPairs) {
    struct Case {
        CGRect a, b;
        bool expected;
        const char* why;
    };
    // Sharing an edge is not an overlap, yet a zero-size rectangle strictly inside the other one
    // counts as intersecting. A plain test for a positive shared area would get that row wrong.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, "overlap"},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, "touching edges only"},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false, "row below, adjacent"},
        {{0, 0, 10, 10}, {0, 9.5, 10, 0.01}, true, "tiny positive height inside"},
        {{0, 0, 10, 10}, {5, 5, 0, 0}, true, "zero-size point inside"},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, false, "far apart"},
        {{0, 0, 10, 10}, CGRect::null(), false, "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.expected) << c.why;
        // The relation has to be symmetric, so each pair is asked both ways round.
        EXPECT_EQ(c.b.intersects(c.a), c.expected) << c.why << " (swapped)";
    }
}

TEST_F(GeometryTest, Intersection_DisjointIsNull_OverlapIsSharedArea) {
    EXPECT_TRUE(CGRect(0, 0, 1, 1).intersection(CGRect(2, 2, 1, 1)).isNull());
    // On the y axis, 0 to 10 and -5 to 5 share 0 to 5; on the x axis, 0 to 10 and 5 to 15 share 5
    // to 10.
    EXPECT_EQ(CGRect(0, 0, 10, 10).intersection(CGRect(5, -5, 10, 10)), CGRect(5, 0, 5, 5));
}

TEST_F(GeometryTest, Union_CoversBoth_NullIsNeutral) {
    // The far edges are the larger of each pair: max(10, 20 + 5) = 25 and max(10, 5 + 10) = 15.
    EXPECT_EQ(CGRect(0, 0, 10, 10).unionWith(CGRect(20, 5, 5, 10)), CGRect(0, 0, 25, 15));
    EXPECT_EQ(CGRect::null().unionWith(CGRect(1, 2, 3, 4)), CGRect(1, 2, 3, 4));
    EXPECT_EQ(CGRect(1, 2, 3, 4).unionWith(CGRect::null()), CGRect(1, 2, 3, 4));
}

TEST_F(GeometryTest, InsetBy_ShrinksEachSide_TooMuchGivesNull) {
    // Each inset counts twice, once per side: 100 - 2 * 10 = 80 and 50 - 2 * 5 = 40. A negative
    // inset grows the rectangle the same way.
    EXPECT_EQ(CGRect(0, 0, 100, 50).insetBy(10, 5), CGRect(10, 5, 80, 40));
    EXPECT_EQ(CGRect(0, 0, 100, 50).insetBy(-5, 0), CGRect(-5, 0, 110, 50));
    // 10 - 2 * 6 is below zero, and the result is null rather than a rectangle with a negative
    // width.
    EXPECT_TRUE(CGRect(0, 0, 10, 10).insetBy(6, 0).isNull());
}

TEST_F(GeometryTest, InsetByEdgeInsets_MovesEachEdge) {
    // The insets are in the order top, left, bottom, right, so the second number moves x by 10 and
    // the first moves y by 5.
    EXPECT_EQ(CGRect(0, 0, 100, 50).inset(kit::UIEdgeInsets{5, 10, 5, 10}), CGRect(10, 5, 80, 40));
}

TEST_F(GeometryTest, Contains_RightAndBottomEdgesAreOutside) {
    CGRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(CGPoint{0, 0}));
    EXPECT_TRUE(r.contains(CGPoint{9.99, 9.99}));
    EXPECT_FALSE(r.contains(CGPoint{10, 5}));
    EXPECT_FALSE(r.contains(CGPoint{5, 10}));
}

TEST_F(GeometryTest, Transform_MirrorFlipsXOnly) {
    auto mirror = CGAffineTransform::horizontalMirror();
    EXPECT_EQ(mirror, CGAffineTransform::scale(-1, 1));
    EXPECT_EQ(mirror.apply(CGPoint{3, 4}), (CGPoint{-3, 4}));
    EXPECT_FALSE(mirror.isIdentity());
    EXPECT_TRUE(mirror.concatenating(mirror).isIdentity());
}

TEST_F(GeometryTest, Transform_ConcatenatingAppliesReceiverFirst) {
    // Scaling first takes (1, 1) to (2, 3), and the move then gives (12, 23). The other way round,
    // (1, 1) moves to (11, 21) and scales to (22, 63).
    auto scaleThenMove = CGAffineTransform::scale(2, 3).concatenating(CGAffineTransform::translation(10, 20));
    EXPECT_EQ(scaleThenMove.apply(CGPoint{1, 1}), (CGPoint{12, 23}));
    auto moveThenScale = CGAffineTransform::translation(10, 20).concatenating(CGAffineTransform::scale(2, 3));
    EXPECT_EQ(moveThenScale.apply(CGPoint{1, 1}), (CGPoint{22, 63}));
    // translatedBy and scaledBy act before the receiver, as on the platform.
    EXPECT_EQ(CGAffineTransform::scale(2, 3).translatedBy(10, 20).apply(CGPoint{1, 1}), (CGPoint{22, 63}));
}

TEST_F(GeometryTest, Transform_InvertedUndoes_SingularGivesIdentity) {
    // The point goes (7, 9) to (14, 36) to (19, 33), and the inverse must bring it back. The
    // comparison tolerates rounding because inverting involves division.
    auto t = CGAffineTransform::scale(2, 4).concatenating(CGAffineTransform::translation(5, -3));
    CGPoint p = t.inverted().apply(t.apply(CGPoint{7, 9}));
    EXPECT_DOUBLE_EQ(p.x, 7);
    EXPECT_DOUBLE_EQ(p.y, 9);
    // Scaling x by 0 loses the x coordinate, so no inverse exists; the identity comes back in its
    // place.
    EXPECT_TRUE(CGAffineTransform::scale(0, 1).inverted().isIdentity());
}

TEST_F(GeometryTest, TransformRect_GivesBoundingBox) {
    // The edges at x 10 and 30 land on -10 and -30. The origin must be the new smallest x, not the
    // image of the old origin.
    EXPECT_EQ(CGAffineTransform::horizontalMirror().apply(CGRect(10, 0, 20, 5)), CGRect(-30, 0, 20, 5));
}

TEST_F(GeometryTest, IndexPath_OrdersBySectionThenRow) {
    auto a = kit::IndexPath::forRow(5, 0);
    auto b = kit::IndexPath::forRow(0, 1);
    // The section decides first: row 5 of section 0 comes before row 0 of section 1.
    EXPECT_LT(a, b);
    EXPECT_EQ(kit::IndexPath::forItem(3, 2).item(), 3);
    EXPECT_EQ(kit::IndexPath::forItem(3, 2).section, 2);
}

TEST_F(GeometryTest, Describe_DropsTrailingZeros) {
    // Negative zero has to print as 0, without its sign.
    EXPECT_EQ(kit::describe(CGRect(0, 0.5, 375, -0.0)), "(0, 0.5, 375, 0)");
    EXPECT_EQ(kit::describe(CGRect::null()), "(null)");
}

}  // namespace
