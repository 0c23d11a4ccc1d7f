#pragma once

#include <memory>

#include "models/ProductsModel.h"
#include "ui/MyUITableViewController.h"

namespace app {

// FIXME: shows only its class name until the product page lands.
class NewProductDetailsViewController : public MyUITableViewController {
  public:
    using MyUITableViewController::MyUITableViewController;

    // Set by the opener before the push; the page loads the rest of the product by its id.
    std::shared_ptr<ProductsModel> product;
};

}  // namespace app
