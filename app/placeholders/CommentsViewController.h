#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "models/ProductsModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the reviews list lands.
class CommentsViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // Set by the product page before the push, in this order.
    std::int64_t productId = 0;
    std::string productName;
    std::shared_ptr<ProductsModel> product;
};

}  // namespace app
