#pragma once

#include <memory>

#include "uikit/UIView.h"

namespace kit {

class UIScrollView;

// What a scroll view tells its delegate; every call has a default that does nothing.
class UIScrollViewDelegate {
  public:
    virtual ~UIScrollViewDelegate() = default;
    // After every change of the offset, by the user or by code.
    virtual void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& scrollView) {}
    virtual void scrollViewWillBeginDragging(const std::shared_ptr<UIScrollView>& scrollView) {}
    virtual void scrollViewDidEndDragging(const std::shared_ptr<UIScrollView>& scrollView,
                                          bool willDecelerate) {}
    virtual void scrollViewWillBeginDecelerating(const std::shared_ptr<UIScrollView>& scrollView) {}
    virtual void scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& scrollView) {}
    virtual void scrollViewDidEndScrollingAnimation(const std::shared_ptr<UIScrollView>& scrollView) {}
};

// A view whose bounds origin is the content offset. Nothing here clamps the offset (a collection view does,
// at each of its layout passes): code may put it anywhere, and a finger (from the host or a test) moves it
// where it is told. There is no momentum: the host and tests say when deceleration ends.
class UIScrollView : public UIView {
  public:
    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    explicit UIScrollView(const Coder& coder);

    const CGSize& contentSize() const { return contentSize_; }
    void setContentSize(const CGSize& size);
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(const CGPoint& offset);
    // Applied at once; an animated move reports its end on the next turn of the run loop.
    void setContentOffset(const CGPoint& offset, bool animated);
    // Whether the last move made by code was animated.
    bool lastOffsetChangeAnimated() const { return lastAnimated_; }
    // Moves the least distance that shows the rectangle (in content coordinates), top-left first.
    void scrollRectToVisible(const CGRect& rect, bool animated);
    const UIEdgeInsets& contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& insets) { contentInset_ = insets; }
    const UIEdgeInsets& scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const UIEdgeInsets& insets) { indicatorInsets_ = insets; }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // A finger drags the content to the offset and lifts; with `decelerate` the content then coasts, and
    // stays decelerating until simulateEndDecelerating(). Refused (with the reason) when the view could
    // not take the touch or scrolling is off.
    [[nodiscard]] std::optional<std::string> simulateDrag(const CGPoint& offset, bool decelerate = false);
    // Ends the coasting of a drag, or reports the end of one that the host drove itself.
    void simulateEndDecelerating();

  protected:
    // After the offset changed and before the delegate hears of it; tables refresh their visible rows here.
    virtual void contentOffsetDidChange(const CGPoint& oldOffset) {}
    std::string describeContent() const override;

  private:
    void commonSetup();

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    UIEdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    bool scrollsToTop_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool lastAnimated_ = false;
    std::weak_ptr<UIScrollViewDelegate> delegate_;
};

}  // namespace kit
