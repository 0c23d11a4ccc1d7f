#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "models/ProductCategoriesModel.h"
#include "ui/MyUIViewController.h"
#include "uikit/UINavigationController.h"

namespace app {

// FIXME: shows only its class name until the product list lands.
class ActivityViewController : public MyUIViewController {
  public:
    enum class DisplayType { SingleCol = 0, TwoCol = 1 };

    using MyUIViewController::MyUIViewController;

    // What the opener asks to list, set before the push.
    std::shared_ptr<ProductCategoriesModel> CategoryModel;
    std::optional<std::map<std::string, std::string>> searchParameter;
    std::string customURL;
    bool showWishList = false;
    bool creditsList = false;
    DisplayType displayType = DisplayType::TwoCol;
    bool ShowSearchbar = false;
    std::weak_ptr<kit::UINavigationController> parentVC;
};

}  // namespace app
