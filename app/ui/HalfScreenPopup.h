#pragma once

#include <memory>

#include "uikit/UIViewController.h"

namespace app {

// A popup shown over the lower half of a screen. It knows the screen beneath, whose dim overlay it takes
// away when it closes. The base screens set it; the popup screens derive from it besides their screen base.
class HalfScreenPopup {
  public:
    virtual ~HalfScreenPopup() = default;

    // Weak: the screen beneath owns the popup while it is presented.
    std::weak_ptr<kit::UIViewController> ParentViewController;
};

}  // namespace app
