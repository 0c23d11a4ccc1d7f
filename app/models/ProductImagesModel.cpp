/*
 * Turns the gallery entries of a product or variation reply into shared image records. arrayFrom
 * hands each list element to the constructor, which copies the fields and encodes the address that
 * imageUrl later returns.
 */
#include "models/ProductImagesModel.h"

#include "core/StringExt.h"

namespace app {

namespace {
namespace keys {
constexpr const char* position = "position";
constexpr const char* id = "id";
constexpr const char* created_at = "created_at";
constexpr const char* src = "src";
constexpr const char* title = "title";
constexpr const char* alt = "alt";
constexpr const char* updated_at = "updated_at";
}  // namespace keys
}  // namespace

// An address that cannot be encoded becomes an empty text, so imageUrl then returns an empty
// string; the record itself is still kept.
ProductImagesModel::ProductImagesModel(const kit::JSON& json)
    : position(json[keys::position].intValue()),
      id(json[keys::id].intValue()),
      created_at(json[keys::created_at].stringValue()),
      src(StringExt::urlEncoded(json[keys::src].stringValue()).value_or(std::string())),
      title(json[keys::title].stringValue()),
      alt(json[keys::alt].stringValue()),
      updated_at(json[keys::updated_at].stringValue()) {}

std::vector<std::shared_ptr<ProductImagesModel>> ProductImagesModel::arrayFrom(const kit::JSON& json) {
    std::vector<std::shared_ptr<ProductImagesModel>> images;
    for (const auto& element : json.arrayValue())
        images.push_back(std::make_shared<ProductImagesModel>(element));
    return images;
}

std::string ProductImagesModel::imageUrl(ShopSettings::ImageSize /*size*/) const {
    return src;
}

}  // namespace app
