/*
 * Builds one download record from a JSON object by copying three texts, each left empty when its
 * key is missing.
 */
#include "models/ProductDownloadsModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* id = "id";
constexpr const char* name = "name";
constexpr const char* file = "file";
}  // namespace keys
}  // namespace

ProductDownloadsModel::ProductDownloadsModel(const kit::JSON& json)
    : id(json[keys::id].stringValue()),
      name(json[keys::name].stringValue()),
      file(json[keys::file].stringValue()) {}

}  // namespace app
