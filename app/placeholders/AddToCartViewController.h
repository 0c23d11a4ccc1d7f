#pragma once

#include <memory>

#include "models/ProductsModel.h"
#include "ui/HalfScreenPopup.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the option chooser lands.
class AddToCartViewController : public MyUIViewController, public HalfScreenPopup {
  public:
    using MyUIViewController::MyUIViewController;

    // Set by the opener before presenting.
    std::shared_ptr<ProductsModel> Product;

    // The chooser always takes the lower half of the window.
    MyPresentationViewControllerStyle presentationStyle() const override {
        return MyPresentationViewControllerStyle::Half;
    }
};

}  // namespace app
