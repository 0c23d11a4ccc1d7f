#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ShopSettings.h"
#include "net/JSON.h"

namespace app {

// One gallery image of a product. Held by shared ownership.
class ProductImagesModel {
  public:
    std::int64_t position = 0;
    std::int64_t id = 0;
    std::string created_at;
    // Percent-encoded once while reading, even when the shop already sent it encoded.
    std::string src;
    std::string title;
    std::string alt;
    std::string updated_at;

    ProductImagesModel() = default;
    explicit ProductImagesModel(const kit::JSON& json);

    // One image per element, in list order (not sorted by position); empty when the value is no list.
    static std::vector<std::shared_ptr<ProductImagesModel>> arrayFrom(const kit::JSON& json);

    // The shop sends one address per image, so every size gives `src`.
    std::string imageUrl(ShopSettings::ImageSize size) const;
};

}  // namespace app
