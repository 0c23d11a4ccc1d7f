#pragma once

#include <memory>

#include "models/ProductCategoriesModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the segmented category browser lands.
class CategoriesV3ViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // Whose child categories become the segments; set before the push.
    std::shared_ptr<ProductCategoriesModel> category;
};

}  // namespace app
