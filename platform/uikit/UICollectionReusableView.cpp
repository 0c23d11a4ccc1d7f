/*
 * Passes a frame or coder on to UIView, with a zero frame by default, and describes the view by
 * its reuse identifier, or by nothing without one.
 */
#include "uikit/UICollectionReusableView.h"

#include "uikit/DescribeText.h"

namespace kit {

UICollectionReusableView::UICollectionReusableView() : UICollectionReusableView(CGRect::zero()) {}

UICollectionReusableView::UICollectionReusableView(const CGRect& frame) : UIView(frame) {}

UICollectionReusableView::UICollectionReusableView(const Coder& coder) : UIView(coder) {}

std::string UICollectionReusableView::describeContent() const {
    return reuseIdentifier_ ? "reuse=" + describeText(*reuseIdentifier_) : std::string();
}

}  // namespace kit
