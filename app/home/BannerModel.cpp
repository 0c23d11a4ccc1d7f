/*
 * Turns banner JSON and product gallery images into BannerModel objects, so that both sources can
 * feed the same views. The JSON constructor reads one object, arrayFrom applies it to an array,
 * and fromProductImages fills in just an image and a name.
 */
#include "home/BannerModel.h"

#include "core/StringExt.h"

namespace app {

namespace {

constexpr const char* kBannerId = "banner_id";
constexpr const char* kCollectionId = "banner_collection_id";
constexpr const char* kName = "name";
constexpr const char* kEnableDate = "enable_date";
constexpr const char* kDisableDate = "disable_date";
constexpr const char* kImage = "image";
constexpr const char* kLink = "link";
constexpr const char* kLinkType = "link_type";
constexpr const char* kCategoryId = "category_id";
constexpr const char* kSequence = "sequence";
constexpr const char* kNewWindow = "new_window";
constexpr const char* kCategory = "category";
constexpr const char* kProduct = "product";
constexpr const char* kPost = "post";

}  // namespace

// Fields not assigned here, such as isVideo, rotate and rotate_time, keep their in-class defaults.
BannerModel::BannerModel(const kit::JSON& json) {
    name = json[kName].stringValue();
    enable_date = json[kEnableDate].stringValue();
    disable_date = json[kDisableDate].stringValue();
    // An address that cannot be encoded becomes an empty string, as does the link below.
    image = StringExt::urlEncoded(json[kImage].stringValue()).value_or("");
    link = StringExt::urlEncoded(json[kLink].stringValue()).value_or("");
    link_type = json[kLinkType].stringValue();
    banner_id = json[kBannerId].intValue();
    banner_collection_id = json[kCollectionId].intValue();
    category_id = json[kCategoryId].intValue();
    sequence = json[kSequence].intValue();
    new_window = json[kNewWindow].intValue();
    // The nested models are built whether or not the reply has the key, so a non-null pointer does
    // not show that the banner has a category, product or post.
    category = std::make_shared<ProductCategoriesModel>(json[kCategory]);
    product = std::make_shared<ProductsModel>(json[kProduct]);
    post = std::make_shared<PostModel>(json[kPost]);
}

std::optional<std::vector<std::shared_ptr<BannerModel>>> BannerModel::arrayFrom(const kit::JSON& json) {
    std::vector<std::shared_ptr<BannerModel>> banners;
    for (const auto& element : json.arrayValue()) banners.push_back(std::make_shared<BannerModel>(element));
    if (banners.empty()) return std::nullopt;
    return banners;
}

std::optional<std::vector<std::shared_ptr<BannerModel>>> BannerModel::fromProductImages(
    const std::vector<std::shared_ptr<ProductImagesModel>>& images) {
    if (images.empty()) return std::nullopt;
    std::vector<std::shared_ptr<BannerModel>> banners;
    for (const auto& image : images) {
        // Default construction leaves banner_id at 1 and the category, product and post pointers
        // null.
        auto banner = std::make_shared<BannerModel>();
        if (image) {
            banner->image = image->src;
            banner->name = image->title;
        }
        // A null image still adds a blank banner, so slide indexes match gallery indexes: three
        // images with the second null give three banners.
        banners.push_back(banner);
    }
    return banners;
}

}  // namespace app
