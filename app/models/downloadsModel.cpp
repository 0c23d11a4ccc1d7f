/*
 * Reads the downloadable files of a product or variation from JSON, one record per list element.
 */
#include "models/downloadsModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* id = "id";
constexpr const char* name = "name";
constexpr const char* file = "file";
}  // namespace keys
}  // namespace

downloadsModel::downloadsModel(const kit::JSON& json)
    : id(json[keys::id].stringValue()),
      name(json[keys::name].stringValue()),
      file(json[keys::file].stringValue()) {}

std::optional<std::vector<downloadsModel>> downloadsModel::parse(const kit::JSON& json) {
    std::vector<downloadsModel> files;
    for (const auto& element : json.arrayValue()) files.emplace_back(element);
    // With no elements the result is absent, so a caller that finds a list present can rely on at
    // least one file.
    if (files.empty()) return std::nullopt;
    return files;
}

}  // namespace app
