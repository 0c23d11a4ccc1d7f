/*
 * Exercises a scroll view's offset, its delegate calls and its simulated drags. The fixture wires
 * one Listener to a view of 375 by 300, and the listener writes each call it gets into one list,
 * so tests compare whole sequences. Work that ends later is finished by hand: an animated offset
 * by pumping the main run loop, a deceleration by simulateEndDecelerating.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "KitPrinters.h"
#include "foundation/RunLoop.h"
#include "foundation/Testing.h"
#include "uikit/UIScrollView.h"

namespace {

using kit::CGPoint;
using kit::UIScrollView;

// Records the scroll calls; a pager's page is floor(x / width) when deceleration ends.
class Listener : public kit::UIScrollViewDelegate {
  public:
    std::vector<std::string> calls;
    std::vector<CGPoint> offsets;
    // -1 means no deceleration has ended yet, which keeps that state apart from page 0.
    int page = -1;
    void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& view) override {
        calls.push_back("didScroll");
        // Read back from the view during the call, so the new offset must already be in place when
        // didScroll goes out.
        offsets.push_back(view->contentOffset());
    }
    void scrollViewWillBeginDragging(const std::shared_ptr<UIScrollView>&) override {
        calls.push_back("willBeginDragging");
    }
    void scrollViewDidEndDragging(const std::shared_ptr<UIScrollView>&, bool decelerate) override {
        calls.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(const std::shared_ptr<UIScrollView>&) override {
        calls.push_back("willBeginDecelerating");
    }
    void scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& view) override {
        calls.push_back("didEndDecelerating");
        // floor rounds down for negative offsets too: x = -3 over 375 gives page -1, where the
        // cast alone would give 0. The frame's width must not be zero.
        page = static_cast<int>(std::floor(view->contentOffset().x / view->frame().size.width));
    }
    void scrollViewDidEndScrollingAnimation(const std::shared_ptr<UIScrollView>&) override {
        calls.push_back("didEndScrollingAnimation");
    }
};

class UIScrollViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        scroll = kit::make<UIScrollView>(kit::CGRect{0, 0, 375, 300});
        listener = std::make_shared<Listener>();
        scroll->setDelegate(listener);
    }
    std::shared_ptr<UIScrollView> scroll;
    std::shared_ptr<Listener> listener;
};

TEST_F(UIScrollViewTest, SetContentOffset_AnyValue_IsKeptUnclampedAndReported) {
    // Content as large as the frame leaves no room to scroll, so a setter that clamped would alter
    // each of the offsets below.
    scroll->setContentSize({375, 300});
    for (CGPoint offset : {CGPoint{10000, 0}, CGPoint{0, -95}, CGPoint{-3, 7}})
        scroll->setContentOffset(offset);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{-3, 7}));
    EXPECT_EQ(listener->offsets, (std::vector<CGPoint>{{10000, 0}, {0, -95}, {-3, 7}}));
    scroll->setContentOffset({-3, 7});
    EXPECT_EQ(listener->offsets.size(), 3u) << "the same offset again is no change";
}

TEST_F(UIScrollViewTest, ContentOffset_IsTheBoundsOrigin_SoSubviewsMoveUp) {
    auto screen = kit::make<kit::UIView>(kit::CGRect{0, 0, 375, 667});
    screen->addSubview(scroll);
    auto child = kit::make<kit::UIView>(kit::CGRect{0, 200, 10, 10});
    scroll->addSubview(child);
    scroll->setContentOffset({0, 120});
    // The child's y of 200 less the offset of 120 gives 80; the scroll view sits at the screen's
    // origin and adds nothing.
    EXPECT_EQ(child->convertTo(CGPoint{0, 0}, screen), (CGPoint{0, 80}));
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 120}));
}

TEST_F(UIScrollViewTest, AnimatedOffset_AppliesAtOnce_AndReportsTheEndOnTheNextTurn) {
    scroll->setContentOffset({0, 120}, true);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 120}));
    EXPECT_TRUE(scroll->lastOffsetChangeAnimated());
    // Only didScroll has been heard so far; the end of the animation waits for the run loop,
    // although the offset is already final.
    EXPECT_EQ(listener->calls, std::vector<std::string>{"didScroll"});
    kit::RunLoop::main().pump();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"didScroll", "didEndScrollingAnimation"}));
}

TEST_F(UIScrollViewTest, Drag_WithDeceleration_EndsWhenTheHostSays_GivingFloorOfXOverWidthAsPage) {
    scroll->setPagingEnabled(true);
    EXPECT_EQ(scroll->simulateDrag({760, 0}, true), std::nullopt);
    EXPECT_TRUE(scroll->isDecelerating());
    // Still -1: the page is worked out when deceleration ends, not when the finger lifts. After
    // the end, 760 / 375 is about 2.03, which floors to 2.
    EXPECT_EQ(listener->page, -1);
    scroll->simulateEndDecelerating();
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"willBeginDragging", "didScroll", "didEndDragging(decelerate)",
                                        "willBeginDecelerating", "didEndDecelerating"}));
    EXPECT_EQ(listener->page, 2);
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(UIScrollViewTest, Drag_ScrollingOffOrHidden_IsRefused) {
    scroll->setScrollEnabled(false);
    EXPECT_EQ(scroll->simulateDrag({0, 50}), "scrolling disabled");
    // Scrolling goes back on so that the second refusal can come only from the view being hidden.
    scroll->setScrollEnabled(true);
    scroll->setHidden(true);
    EXPECT_EQ(scroll->simulateDrag({0, 50}), "hidden");
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(UIScrollViewTest, ScrollRectToVisible_MovesTheLeastDistance) {
    // The rectangle ends at y 540 and the view is 300 high, so 540 - 300 = 240 is the smallest
    // offset that shows all of it.
    scroll->scrollRectToVisible({0, 500, 10, 40}, false);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 240}));
    scroll->scrollRectToVisible({0, 250, 10, 10}, false);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 240})) << "already visible";
    // Offset 240 shows 240 to 540, so this rectangle lies above the visible part and its top edge
    // sets the offset, 100.
    scroll->scrollRectToVisible({0, 100, 10, 10}, false);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 100}));
}

TEST_F(UIScrollViewTest, Delegate_Gone_IsNotCalled) {
    // Gives up the fixture's share of the listener while the view still has it set as delegate.
    // The animated change and the pump then run both the immediate call and the delayed one with
    // nobody to hear them.
    listener.reset();
    scroll->setContentOffset({0, 10}, true);
    kit::RunLoop::main().pump();
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 10}));
}

}  // namespace
