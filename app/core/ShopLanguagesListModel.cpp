/*
 * Turns the shop's language list into code and name records, one per element and in the reply's
 * order, without dropping duplicates.
 */
#include "core/ShopLanguagesListModel.h"

namespace app {

ShopLanguagesListModel::ShopLanguagesListModel(const kit::JSON& json)
    : code(json["code"].stringValue()), name(json["name"].stringValue()) {}

std::vector<ShopLanguagesListModel> ShopLanguagesListModel::arrayFrom(const kit::JSON& json) {
    std::vector<ShopLanguagesListModel> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
