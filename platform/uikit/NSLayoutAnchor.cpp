/*
 * Makes constraints from an anchor paired with either another anchor or a plain number. The calls
 * that take another anchor go through constraint(), the calls that take a number through
 * toConstant(), and both end in the NSLayoutConstraint factory. No view holds a new constraint
 * yet, so the caller must keep the returned pointer until it has been activated.
 */
#include "uikit/NSLayoutAnchor.h"

namespace kit {

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraint(NSLayoutRelation relation,
                                                               const NSLayoutAnchor& other,
                                                               CGFloat multiplier, CGFloat constant) const {
    // item() locks the weak view on each side. A view that is already gone is passed as null, and
    // the constraint is still made, with that item absent.
    return NSLayoutConstraint::constraint(item(), attribute_, relation, other.item(), other.attribute_,
                                          multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other,
                                                                      CGFloat constant) const {
    return constraint(NSLayoutRelation::equal, other, 1, constant);
}

// With multiplier 0.5 and constant 8, a width anchor gives width == 0.5 × other + 8, so 58 when
// the other is 100.
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other,
                                                                      CGFloat multiplier,
                                                                      CGFloat constant) const {
    return constraint(NSLayoutRelation::equal, other, multiplier, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualTo(
    const NSLayoutAnchor& other, CGFloat constant) const {
    return constraint(NSLayoutRelation::greaterThanOrEqual, other, 1, constant);
}

// The constant is added to the other side, so an inset from a trailing edge is negative: with -8
// and the other at 100, this anchor may be at most 92.
std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualTo(const NSLayoutAnchor& other,
                                                                                CGFloat constant) const {
    return constraint(NSLayoutRelation::lessThanOrEqual, other, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::toConstant(NSLayoutRelation relation,
                                                               CGFloat constant) const {
    // The null item together with notAnAttribute marks a rule without a second side. Activation
    // then installs it on the anchor's own view, and collapses() recognises zero sizes by the
    // missing second item.
    return NSLayoutConstraint::constraint(item(), attribute_, relation, nullptr,
                                          NSLayoutAttribute::notAnAttribute, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToConstant(CGFloat constant) const {
    return toConstant(NSLayoutRelation::equal, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualToConstant(
    CGFloat constant) const {
    return toConstant(NSLayoutRelation::greaterThanOrEqual, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualToConstant(
    CGFloat constant) const {
    return toConstant(NSLayoutRelation::lessThanOrEqual, constant);
}

}  // namespace kit
