#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/PostModel.h"
#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

namespace app {

// A button row of the home layout: a caption and a link.
class GridButton {
  public:
    std::string text;
    std::string link_type;
    std::int64_t category_id = 0;
    // Percent-encoded.
    std::string link;
    // Named by the layout; the rows do not apply it.
    std::string background_color;
    // Always present.
    std::shared_ptr<ProductCategoriesModel> category;
    std::shared_ptr<ProductsModel> product;
    std::shared_ptr<PostModel> post;

    explicit GridButton(const kit::JSON& json);
};

}  // namespace app
