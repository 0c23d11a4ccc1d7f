/*
 * Turns attribute entries of a reply into plain-text name and value pairs, and back into JSON for
 * the cart. Decoding happens on reading alone, so a value received as "dark%20red" is written out
 * as "dark red", not in its received form.
 */
#include "models/ServerVariationAttr.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* value = "value";
constexpr const char* name = "name";
}  // namespace keys
}  // namespace

ServerVariationAttr::ServerVariationAttr(const kit::JSON& json)
    : value(StringExt::urlDecoded(json[keys::value].stringValue())),
      name(StringExt::urlDecoded(json[keys::name].stringValue())) {}

kit::JSON ServerVariationAttr::toDictionary() const {
    return kit::JSON::object({{keys::name, name}, {keys::value, value}});
}

std::vector<ServerVariationAttr> ServerVariationAttr::listFromJSON(const kit::JSON& json) {
    std::vector<ServerVariationAttr> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
