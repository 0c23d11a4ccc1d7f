#pragma once

#include <cstddef>

#include "uikit/UIGestureRecognizer.h"

namespace kit {

// A drag. Translation and velocity are kept in the recogniser's view and read in any other view.
class UIPanGestureRecognizer : public UIGestureRecognizer {
  public:
    using UIGestureRecognizer::UIGestureRecognizer;

    // How far the finger moved since the gesture began, or since the last setTranslation.
    CGPoint translation(const std::shared_ptr<UIView>& view) const;
    void setTranslation(const CGPoint& translation, const std::shared_ptr<UIView>& view);
    // Points per second.
    CGPoint velocity(const std::shared_ptr<UIView>& view) const;

    std::size_t minimumNumberOfTouches() const { return minTouches_; }
    void setMinimumNumberOfTouches(std::size_t touches) { minTouches_ = touches; }
    std::size_t maximumNumberOfTouches() const { return maxTouches_; }
    void setMaximumNumberOfTouches(std::size_t touches) { maxTouches_ = touches; }

  protected:
    void takeEvent(const UIGestureEvent& event) override;

  private:
    CGPoint toView(const CGPoint& vector, const std::shared_ptr<UIView>& view) const;
    CGPoint fromView(const CGPoint& vector, const std::shared_ptr<UIView>& view) const;

    // The finger's travel since the gesture began, and what setTranslation took off it.
    CGPoint travel_;
    CGPoint offset_;
    CGPoint velocity_;
    std::size_t minTouches_ = 1;
    std::size_t maxTouches_ = 1000;
};

}  // namespace kit
