/*
 * Stores the travel and velocity of the latest event and converts them when they are read.
 * Resetting the translation leaves the travel alone and moves an offset that later reads subtract.
 */
#include "uikit/UIPanGestureRecognizer.h"

#include "uikit/UIView.h"

namespace kit {

// Vectors move between views by the linear part of the conversion only.
CGPoint UIPanGestureRecognizer::toView(const CGPoint& vector, const std::shared_ptr<UIView>& other) const {
    auto own = view();
    if (!own || other == own) return vector;
    // Converting zero gives the shift between the two views' origins. Taking it off leaves a
    // vector that does not depend on where the views lie.
    return own->convertTo(vector, other) - own->convertTo(CGPoint::zero(), other);
}

CGPoint UIPanGestureRecognizer::fromView(const CGPoint& vector, const std::shared_ptr<UIView>& other) const {
    auto own = view();
    if (!own || other == own) return vector;
    return own->convertFrom(vector, other) - own->convertFrom(CGPoint::zero(), other);
}

CGPoint UIPanGestureRecognizer::translation(const std::shared_ptr<UIView>& other) const {
    return toView(travel_ - offset_, other);
}

void UIPanGestureRecognizer::setTranslation(const CGPoint& translation,
                                            const std::shared_ptr<UIView>& other) {
    // With a travel of 50 and a requested translation of 10 the offset becomes 40, so the next
    // read gives 50 - 40 = 10 and further travel adds to that.
    offset_ = travel_ - fromView(translation, other);
}

CGPoint UIPanGestureRecognizer::velocity(const std::shared_ptr<UIView>& other) const {
    return toView(velocity_, other);
}

void UIPanGestureRecognizer::takeEvent(const UIGestureEvent& event) {
    // An offset left from the previous drag would otherwise be taken off the new one.
    if (event.state == UIGestureRecognizerState::began) offset_ = CGPoint::zero();
    travel_ = event.translation;
    velocity_ = event.velocity;
}

}  // namespace kit
