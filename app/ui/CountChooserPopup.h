#pragma once

#include <memory>

#include "models/ProductsModel.h"
#include "ui/HalfScreenPopup.h"

namespace app {

// The quantity chooser's half-screen popup as its presenter fills it: the product, and whether the choice
// changes the product's cart line (true) or adds the product to the cart (false).
class CountChooserPopup : public HalfScreenPopup {
  public:
    std::shared_ptr<ProductsModel> Product;
    bool ChangeCount = false;
};

}  // namespace app
