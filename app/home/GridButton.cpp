/*
 * Reads a button row from its layout element. The category, product and post are built even when
 * their JSON is missing, and a link that cannot be encoded becomes empty.
 */
#include "home/GridButton.h"

#include "core/StringExt.h"

namespace app {

GridButton::GridButton(const kit::JSON& json) {
    text = json["text"].stringValue();
    link_type = json["link_type"].stringValue();
    link = StringExt::urlEncoded(json["link"].stringValue()).value_or("");
    background_color = json["background_color"].stringValue();
    category_id = json["category_id"].intValue();
    category = std::make_shared<ProductCategoriesModel>(json["category"]);
    product = std::make_shared<ProductsModel>(json["product"]);
    post = std::make_shared<PostModel>(json["post"]);
}

}  // namespace app
