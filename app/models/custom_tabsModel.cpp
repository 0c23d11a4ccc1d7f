/*
 * Reads the extra tabs of a product page from JSON. Text and coordinates fall back to defaults,
 * whereas the phone list is taken whole or not at all.
 */
#include "models/custom_tabsModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* title = "title";
constexpr const char* desc = "desc";
constexpr const char* type = "type";
constexpr const char* lat = "lat";
constexpr const char* lng = "lng";
constexpr const char* tel = "tel";
}  // namespace keys

// One number among the texts makes the whole list unusable for dialling.
std::optional<std::vector<std::string>> textsOnly(const kit::JSON& value) {
    // array() tells a value that is no list from an empty one: a missing "tel" gives an absent
    // result, but [] gives a present, empty list.
    auto elements = value.array();
    if (!elements) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(elements->size());
    for (const auto& element : *elements) {
        auto text = element.string();
        // Texts collected so far are dropped too: ["12", 5] gives an absent result, not a list
        // with "12" alone.
        if (!text) return std::nullopt;
        texts.push_back(std::move(*text));
    }
    return texts;
}

}  // namespace

custom_tabsModel::custom_tabsModel(const kit::JSON& json)
    : title(json[keys::title].stringValue()),
      desc(json[keys::desc].stringValue()),
      type(json[keys::type].stringValue()),
      lat(json[keys::lat].doubleValue()),
      lng(json[keys::lng].doubleValue()),
      tel(textsOnly(json[keys::tel])) {}

std::optional<std::vector<custom_tabsModel>> custom_tabsModel::parse(const kit::JSON& json) {
    std::vector<custom_tabsModel> tabs;
    for (const auto& element : json.arrayValue()) tabs.emplace_back(element);
    // Unlike textsOnly(), an empty list counts as absent here.
    if (tabs.empty()) return std::nullopt;
    return tabs;
}

}  // namespace app
