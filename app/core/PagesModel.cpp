/*
 * Turns a JSON list into side-menu entries, each its own shared record, in list order. No entries
 * gives an empty vector, not an absent one, so callers can loop over it directly.
 */
#include "core/PagesModel.h"

namespace app {

PagesModel::PagesModel(const kit::JSON& json)
    : id(json["id"].stringValue()),
      page_id(json["page_id"].stringValue()),
      title(json["title"].stringValue()),
      position(json["position"].stringValue()),
      icon(json["icon"].stringValue()) {}

std::vector<std::shared_ptr<PagesModel>> PagesModel::parse(const kit::JSON& json) {
    std::vector<std::shared_ptr<PagesModel>> list;
    for (const auto& element : json.arrayValue()) list.push_back(std::make_shared<PagesModel>(element));
    return list;
}

}  // namespace app
