/*
 * Reads the sort options of a product list from JSON, keeping the order of the reply.
 */
#include "models/SortModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* key = "key";
constexpr const char* name = "name";
constexpr const char* selected = "selected";
}  // namespace keys
}  // namespace

SortModel::SortModel(const kit::JSON& json)
    : key(json[keys::key].stringValue()),
      name(json[keys::name].stringValue()),
      selected(json[keys::selected].boolValue()) {}

std::optional<std::vector<SortModel>> SortModel::parse(const kit::JSON& json) {
    std::vector<SortModel> options;
    for (const auto& element : json.arrayValue()) options.emplace_back(element);
    // A value that is no list yields no elements and ends here as an empty list does, so a present
    // result has at least one option.
    if (options.empty()) return std::nullopt;
    return options;
}

}  // namespace app
