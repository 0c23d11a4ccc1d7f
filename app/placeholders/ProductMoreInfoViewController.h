#pragma once

#include <memory>

#include "models/ProductsModel.h"
#include "ui/MyUITableViewController.h"

namespace app {

// FIXME: shows only its class name until the attribute table lands.
class ProductMoreInfoViewController : public MyUITableViewController {
  public:
    using MyUITableViewController::MyUITableViewController;

    // Set by the product page before the push.
    std::shared_ptr<ProductsModel> product;
};

}  // namespace app
