/*
 * Holds what a swipe recogniser is set to listen for: a mask of directions and a number of
 * touches, both stored as given, with no check.
 */
#pragma once

#include <cstdint>

#include "uikit/UIGestureRecognizer.h"

namespace kit {

// Bits of the directions a swipe recogniser listens for.
struct UISwipeGestureRecognizerDirection {
    // Each direction has its own bit, so they combine with |: right | left is 1 | 2 = 3.
    static constexpr std::uint32_t right = 1u << 0;
    static constexpr std::uint32_t left = 1u << 1;
    static constexpr std::uint32_t up = 1u << 2;
    static constexpr std::uint32_t down = 1u << 3;
};

class UISwipeGestureRecognizer : public UIGestureRecognizer {
  public:
    using UIGestureRecognizer::UIGestureRecognizer;

    std::uint32_t direction() const { return direction_; }
    void setDirection(std::uint32_t direction) { direction_ = direction; }
    int numberOfTouchesRequired() const { return touches_; }
    void setNumberOfTouchesRequired(int touches) { touches_ = touches; }

  private:
    std::uint32_t direction_ = UISwipeGestureRecognizerDirection::right;
    int touches_ = 1;
};

}  // namespace kit
