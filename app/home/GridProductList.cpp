/*
 * Reads a product strip's header and request parameters. The category is built even without JSON,
 * and products are parsed only from an items value that is present.
 */
#include "home/GridProductList.h"

namespace app {

GridProductList::GridProductList(const kit::JSON& json) {
    title = json["title"].stringValue();
    product_list_type = json["product_list_type"].stringValue();
    order = json["order"].stringValue();
    sortby = json["sortby"].stringValue();
    category_id = json["category_id"].intValue();
    count = json["count"].intValue();
    category = std::make_shared<ProductCategoriesModel>(json["category"]);
    if (!json["items"].isNull()) items = ProductsModel::parse(json["items"]);
}

}  // namespace app
