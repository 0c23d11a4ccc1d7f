#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/PostModel.h"
#include "models/ProductCategoriesModel.h"
#include "models/ProductImagesModel.h"
#include "models/ProductsModel.h"
#include "net/JSON.h"

namespace app {

// One banner: an image with a link, as the home layout and page-builder posts describe it; also the slide of
// the slideshow. Shared by reference between the rows, the slideshow and the link routing.
class BannerModel {
  public:
    std::int64_t banner_id = 1;
    std::int64_t banner_collection_id = 0;
    std::string name;
    std::string enable_date;
    std::string disable_date;
    // Percent-encoded when read from a reply.
    std::string image;
    std::string link;
    std::string link_type;
    bool isVideo = false;
    std::int64_t new_window = 0;
    std::int64_t sequence = 0;
    std::int64_t category_id = 0;
    // Always present after the JSON constructor, absent otherwise.
    std::shared_ptr<ProductCategoriesModel> category;
    std::shared_ptr<ProductsModel> product;
    std::shared_ptr<PostModel> post;
    // Never read from a banner object: the layout reader copies a slider's own values into its first banner.
    bool rotate = true;
    std::int64_t rotate_time = 4000;

    BannerModel() = default;
    explicit BannerModel(const kit::JSON& json);

    // One banner per array element in array order (non-objects included); absent when that gives none.
    static std::optional<std::vector<std::shared_ptr<BannerModel>>> arrayFrom(const kit::JSON& json);
    // One banner per gallery image, its src taken as already encoded; absent for no images.
    static std::optional<std::vector<std::shared_ptr<BannerModel>>> fromProductImages(
        const std::vector<std::shared_ptr<ProductImagesModel>>& images);
};

}  // namespace app
