#include "core/StateModel.h"

namespace app {

namespace {

// Only a list of texts alone counts; one element of another kind drops them all.
std::vector<std::string> citiesFrom(const kit::JSON& value) {
    std::vector<std::string> cities;
    for (const auto& element : value.arrayValue()) {
        auto text = element.string();
        if (!text) return {};
        cities.push_back(std::move(*text));
    }
    return cities;
}

}  // namespace

StateModel::StateModel(const kit::JSON& json)
    : id(json["id"].stringValue()), name(json["name"].stringValue()), cities(citiesFrom(json["cities"])) {}

std::vector<StateModel> StateModel::arrayFrom(const kit::JSON& json) {
    std::vector<StateModel> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
