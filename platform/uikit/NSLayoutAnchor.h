/*
 * Pairs a view with one of its attributes and offers short calls that build constraints from that
 * pair. The view is held weakly and looked up again by each call, so an anchor can be stored or
 * copied freely and may outlive its view.
 */
#pragma once

#include <memory>

#include "uikit/NSLayoutConstraint.h"

namespace kit {

// One attribute of one view, for making constraints in code. The constraints come back inactive.
class NSLayoutAnchor {
  public:
    NSLayoutAnchor(std::weak_ptr<UIView> item, NSLayoutAttribute attribute)
        : item_(std::move(item)), attribute_(attribute) {}

    // Null once the view is gone; otherwise the returned pointer keeps the view alive for as long
    // as the caller holds it.
    std::shared_ptr<UIView> item() const { return item_.lock(); }
    NSLayoutAttribute attribute() const { return attribute_; }

    std::shared_ptr<NSLayoutConstraint> constraint(NSLayoutRelation relation, const NSLayoutAnchor& other,
                                                   CGFloat multiplier, CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other,
                                                          CGFloat constant = 0) const;
    // The constant has no default here, which keeps the overloads apart: constraintEqualTo(a, 2)
    // adds 2, while constraintEqualTo(a, 2, 0) doubles.
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other, CGFloat multiplier,
                                                          CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutAnchor& other,
                                                                       CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutAnchor& other,
                                                                    CGFloat constant = 0) const;
    // Width and height anchors against a number.
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualToConstant(CGFloat constant) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const;

  private:
    // Shared by the three calls against a number, which differ only in the relation they pass.
    std::shared_ptr<NSLayoutConstraint> toConstant(NSLayoutRelation relation, CGFloat constant) const;

    std::weak_ptr<UIView> item_;
    NSLayoutAttribute attribute_;
};

}  // namespace kit
