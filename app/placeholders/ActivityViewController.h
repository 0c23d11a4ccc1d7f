#pragma once

#include <memory>
#include <string>

#include "models/ProductCategoriesModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the product list lands.
class ActivityViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // What the opener asks to list, set before the push.
    std::shared_ptr<ProductCategoriesModel> CategoryModel;
    std::string customURL;
    bool showWishList = false;
    bool creditsList = false;
};

}  // namespace app
