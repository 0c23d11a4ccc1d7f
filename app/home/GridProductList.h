#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductCategoriesModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

namespace app {

// A product strip row of the home layout ("product_list" and "special_offer"): its header, the parameters
// of the request that fetches its products, and the products.
class GridProductList {
  public:
    std::string title;
    std::string product_list_type;
    std::int64_t category_id = 0;
    std::int64_t count = 0;
    std::string order;
    std::string sortby;
    // Always present.
    std::shared_ptr<ProductCategoriesModel> category;
    // Absent unless a non-empty list; the row's loader replaces it.
    std::optional<std::vector<std::shared_ptr<ProductsModel>>> items;

    explicit GridProductList(const kit::JSON& json);
};

}  // namespace app
