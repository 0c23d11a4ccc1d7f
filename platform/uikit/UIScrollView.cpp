/*
 * Scrolls by moving the origin of the view's own bounds. Programmed moves, rectangle reveals and
 * drags all end in the one-argument setContentOffset, which changes the bounds, runs the subclass
 * hook and then tells the delegate.
 */
#include "uikit/UIScrollView.h"

#include <algorithm>

#include "foundation/RunLoop.h"
#include "uikit/DescribeText.h"

namespace kit {

UIScrollView::UIScrollView() : UIScrollView(CGRect::zero()) {}

UIScrollView::UIScrollView(const CGRect& frame) : UIView(frame) {
    commonSetup();
}

UIScrollView::UIScrollView(const Coder& coder) : UIView(coder) {
    commonSetup();
}

void UIScrollView::commonSetup() {
    setClipsToBounds(true);
}

void UIScrollView::setContentSize(const CGSize& size) {
    contentSize_ = size;
}

void UIScrollView::setContentOffset(const CGPoint& offset) {
    CGPoint old = contentOffset();
    // An unchanged offset notifies nobody, which also stops a delegate that sets the same offset
    // again from its callback from recursing.
    if (old == offset) return;
    setBounds({offset, bounds().size});
    contentOffsetDidChange(old);
    auto self = sharedAs<UIScrollView>();
    if (auto listener = delegate(); listener && self) listener->scrollViewDidScroll(self);
}

void UIScrollView::setContentOffset(const CGPoint& offset, bool animated) {
    lastAnimated_ = animated;
    setContentOffset(offset);
    if (!animated) return;
    // The weak pointer keeps a pending report from prolonging the view's life. The end is reported
    // even if the offset did not change, and to whichever delegate is set by then.
    std::weak_ptr<UIScrollView> weak = sharedAs<UIScrollView>();
    RunLoop::main().post([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto listener = self->delegate()) listener->scrollViewDidEndScrollingAnimation(self);
    });
}

void UIScrollView::scrollRectToVisible(const CGRect& rect, bool animated) {
    CGRect visible = bounds();
    CGPoint offset = visible.origin;
    if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.width();
    // Compares with the offset just computed, so the leading edge wins for a rectangle wider than
    // the view. With 0 to 100 visible, a rectangle from 150 to 300 first gives 200, then 150.
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    if (offset != visible.origin) setContentOffset(offset, animated);
}

std::optional<std::string> UIScrollView::simulateDrag(const CGPoint& offset, bool decelerate) {
    if (auto refusal = touchRefusal()) return refusal;
    if (!scrollEnabled_) return "scrolling disabled";
    auto self = sharedAs<UIScrollView>();
    // Raised before the move so that the delegate's scroll callback can tell a drag from a move by
    // code. It is lowered before the end of the drag is reported.
    dragging_ = true;
    if (auto listener = delegate()) listener->scrollViewWillBeginDragging(self);
    // The one-argument overload leaves this flag alone, so an earlier animated move would still
    // show.
    lastAnimated_ = false;
    setContentOffset(offset);
    dragging_ = false;
    if (auto listener = delegate()) listener->scrollViewDidEndDragging(self, decelerate);
    if (decelerate) {
        // Set after the end of the drag is reported, so isDecelerating is still false in that
        // callback unless an earlier coast was never ended.
        decelerating_ = true;
        if (auto listener = delegate()) listener->scrollViewWillBeginDecelerating(self);
    }
    return std::nullopt;
}

void UIScrollView::simulateEndDecelerating() {
    decelerating_ = false;
    auto self = sharedAs<UIScrollView>();
    if (auto listener = delegate(); listener && self) listener->scrollViewDidEndDecelerating(self);
}

std::string UIScrollView::describeContent() const {
    std::string line;
    if (contentOffset() != CGPoint::zero()) appendPart(line, "offset=" + kit::describe(contentOffset()));
    if (contentSize_ != CGSize::zero()) appendPart(line, "content=" + kit::describe(contentSize_));
    return line;
}

}  // namespace kit
