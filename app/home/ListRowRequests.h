#pragma once

#include <map>
#include <string>

#include "home/GridPostList.h"
#include "home/GridProductList.h"
#include "net/JSON.h"

namespace app {

// What the home page and the page-builder post send for a product or post list row, and how its reply
// fills the row's list.
namespace ListRowRequests {

using Parameters = std::map<std::string, std::string>;

template <class List>
Parameters listParameters(const List& list) {
    return {{"count", std::to_string(list.count)}, {"order", list.order}, {"sortby", list.sortby}};
}

// A category's products: the list's parameters, the category and only the fields its strip shows.
Parameters specialCategoryParameters(const GridProductList& list);

// Takes the reply's "data" as the list's items; false (the list unchanged) when it is not a list.
bool takeReply(GridProductList& list, const kit::JSON& reply);
bool takeReply(GridPostList& list, const kit::JSON& reply);

}  // namespace ListRowRequests

}  // namespace app
