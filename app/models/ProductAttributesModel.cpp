/*
 * Reads product attributes from JSON, decoding percent-encoded text on the way in. parse builds
 * one shared record per list element, and each record's constructor passes its options through
 * decodedOptions.
 */
#include "models/ProductAttributesModel.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* name = "name";
constexpr const char* slug = "slug";
constexpr const char* position = "position";
constexpr const char* visible = "visible";
constexpr const char* variation = "variation";
constexpr const char* options = "options";
}  // namespace keys

std::optional<std::vector<std::string>> decodedOptions(const kit::JSON& value) {
    // array() tells a list from any other value, where arrayValue() would give an empty list for
    // both. This keeps absent options apart from an empty set of them.
    auto elements = value.array();
    if (!elements) return std::nullopt;
    std::vector<std::string> options;
    options.reserve(elements->size());
    for (const auto& element : *elements) options.push_back(StringExt::urlDecoded(element.stringValue()));
    return options;
}

}  // namespace

ProductAttributesModel::ProductAttributesModel(const kit::JSON& json)
    : name(StringExt::urlDecoded(json[keys::name].stringValue())),
      slug(StringExt::urlDecoded(json[keys::slug].stringValue())),
      position(json[keys::position].intValue()),
      visible(json[keys::visible].boolValue()),
      variation(json[keys::variation].boolValue()),
      options(decodedOptions(json[keys::options])) {}

std::optional<std::vector<std::shared_ptr<ProductAttributesModel>>> ProductAttributesModel::parse(
    const kit::JSON& json) {
    std::vector<std::shared_ptr<ProductAttributesModel>> attributes;
    for (const auto& element : json.arrayValue()) {
        attributes.push_back(std::make_shared<ProductAttributesModel>(element));
    }
    // arrayValue() gives no elements for a value that is no list, so this one test covers both
    // that case and an empty list.
    if (attributes.empty()) return std::nullopt;
    return attributes;
}

}  // namespace app
