/*
 * Holds how many taps and touches a tap gesture asks for, one of each until set; the setters store
 * the number as given.
 */
#pragma once

#include "uikit/UIGestureRecognizer.h"

namespace kit {

class UITapGestureRecognizer : public UIGestureRecognizer {
  public:
    using UIGestureRecognizer::UIGestureRecognizer;

    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps; }
    int numberOfTouchesRequired() const { return touches_; }
    void setNumberOfTouchesRequired(int touches) { touches_ = touches; }

  private:
    int taps_ = 1;
    int touches_ = 1;
};

}  // namespace kit
