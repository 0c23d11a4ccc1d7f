#pragma once

#include <memory>

#include "models/ProductsModel.h"
#include "uikit/UINavigationController.h"

namespace app {

// Opens the quantity chooser over the lower half of the window, above the navigation controller's top
// screen, and dims that screen once the popup is up. changeCount true changes the product's cart line,
// false adds the product. Nothing opens without a top screen or without the chooser's storyboard.
void presentHalfScreen(const std::shared_ptr<kit::UINavigationController>& navigationController,
                       const std::shared_ptr<ProductsModel>& product, bool changeCount);

}  // namespace app
