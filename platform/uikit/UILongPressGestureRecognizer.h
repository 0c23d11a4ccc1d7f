/*
 * Stores the two settings of a long press, how long and how far a touch may go; both setters keep
 * the value as given, with no range check.
 */
#pragma once

#include "foundation/RunLoop.h"
#include "uikit/UIGestureRecognizer.h"

namespace kit {

class UILongPressGestureRecognizer : public UIGestureRecognizer {
  public:
    using UIGestureRecognizer::UIGestureRecognizer;

    TimeInterval minimumPressDuration() const { return duration_; }
    void setMinimumPressDuration(TimeInterval duration) { duration_ = duration; }
    CGFloat allowableMovement() const { return movement_; }
    void setAllowableMovement(CGFloat movement) { movement_ = movement; }

  private:
    TimeInterval duration_ = 0.5;
    CGFloat movement_ = 10;
};

}  // namespace kit
