/*
 * Reads a tree of attributes: the constructor passes "options" to listFromJSON, which builds one
 * record per element and so calls the constructor again. The recursion ends at a node whose
 * options are missing, empty or no list.
 */
#include "models/ServerAttribute.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* slug = "slug";
constexpr const char* name = "name";
constexpr const char* options = "options";
}  // namespace keys
}  // namespace

ServerAttribute::ServerAttribute(const kit::JSON& json)
    : slug(StringExt::urlDecoded(json[keys::slug].stringValue())),
      name(StringExt::urlDecoded(json[keys::name].stringValue())),
      options(listFromJSON(json[keys::options])) {}

std::vector<ServerAttribute> ServerAttribute::listFromJSON(const kit::JSON& json) {
    std::vector<ServerAttribute> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
