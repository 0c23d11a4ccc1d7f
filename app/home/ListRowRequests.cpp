/*
 * Builds a category strip's request and stores list replies in their rows, replacing the items
 * only after parsing has succeeded, so a bad reply leaves the earlier ones.
 */
#include "home/ListRowRequests.h"

namespace app::ListRowRequests {

Parameters specialCategoryParameters(const GridProductList& list) {
    auto parameters = listParameters(list);
    // Joins the count, order and sortby that listParameters has already set.
    parameters["category_id"] = std::to_string(list.category_id);
    parameters["fields"] = "id,title,images,price,sale_price,in_stock";
    return parameters;
}

bool takeReply(GridProductList& list, const kit::JSON& reply) {
    auto products = ProductsModel::parse(reply["data"]);
    if (!products) return false;
    list.items = std::move(products);
    return true;
}

bool takeReply(GridPostList& list, const kit::JSON& reply) {
    auto posts = PostModel::parse(reply["data"]);
    if (!posts) return false;
    list.items = std::move(posts);
    return true;
}

}  // namespace app::ListRowRequests
