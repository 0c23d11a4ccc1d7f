#pragma once

#include <memory>

#include "uikit/Object.h"

namespace kit {

class UIView;

// What takes key input and passes events on. Views and, later, controllers are responders; a view keeps
// track of which one is first.
class UIResponder : public Object {
  public:
    virtual std::shared_ptr<UIResponder> nextResponder() const { return nullptr; }

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // True when the receiver is the first responder afterwards.
    virtual bool becomeFirstResponder() { return false; }
    // True when the receiver is not the first responder afterwards.
    virtual bool resignFirstResponder() { return true; }
    virtual bool isFirstResponder() const { return false; }

    // Shown above the keyboard while the receiver is first responder.
    virtual std::shared_ptr<UIView> inputAccessoryView() const { return nullptr; }
};

}  // namespace kit
