/*
 * Reads a post strip's header and request parameters, and takes over posts only when the layout
 * sends an items value.
 */
#include "home/GridPostList.h"

namespace app {

GridPostList::GridPostList(const kit::JSON& json) {
    title = json["title"].stringValue();
    post_list_type = json["post_list_type"].stringValue();
    order = json["order"].stringValue();
    sortby = json["sortby"].stringValue();
    category_id = json["category_id"].intValue();
    count = json["count"].intValue();
    if (!json["items"].isNull()) items = PostModel::parse(json["items"]);
}

}  // namespace app
