#pragma once

#include "ui/CountChooserPopup.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the quantity chooser lands.
class ChooseCountViewController : public MyUIViewController, public CountChooserPopup {
  public:
    using MyUIViewController::MyUIViewController;

    // The chooser always takes the lower half of the window.
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
};

}  // namespace app
