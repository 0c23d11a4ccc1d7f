#pragma once

#include <memory>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// The children of one category side by side, one product list per child. Initial scene of the storyboard
// "CategoriesV3ViewController".
class CategoriesV3ViewController : public MyUIViewController {
  public:
    CategoriesV3ViewController();
    explicit CategoriesV3ViewController(const kit::Coder& coder);

    std::shared_ptr<ProductCategoriesModel> category;
    std::vector<std::shared_ptr<ProductCategoriesModel>> CategoriesList;
    int retry = 1;

    static void registerScene();
};

}  // namespace app
