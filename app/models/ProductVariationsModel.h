#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/ProductDimensions.h"
#include "models/ProductDownloadsModel.h"
#include "models/ProductImagesModel.h"
#include "net/JSON.h"

namespace app {

// A product variation in the older form of the product reply. Held by shared ownership.
class ProductVariationsModel {
  public:
    // One attribute value that a variation fixes; the texts are percent-decoded.
    struct VariationAttributesModel {
        std::string name;
        std::string slug;
        std::string option;

        VariationAttributesModel() = default;
        explicit VariationAttributesModel(const kit::JSON& json);

        // Absent for a value that is no list or an empty list.
        static std::optional<std::vector<VariationAttributesModel>> parse(const kit::JSON& json);
    };

    struct DropDownLastoption {
        std::int64_t Id = 0;
        std::vector<std::string> Options;
    };

    std::int64_t id = 0;
    std::string created_at;
    std::string updated_at;
    bool downloadable = false;
    bool virtual_ = false;  // "virtual"
    std::string permalink;
    std::string sku;
    // Prices and sale dates stay the texts the shop sends.
    std::string price;
    std::string regular_price;
    std::string sale_price;
    std::string sale_price_dates_from;
    std::string sale_price_dates_to;
    bool taxable = false;
    std::string tax_status;
    std::string tax_class;
    bool managing_stock = false;
    std::int64_t stock_quantity = 0;
    bool in_stock = false;
    bool backordered = false;
    bool purchaseable = false;
    bool visible = false;
    bool on_sale = false;
    std::string weight;
    std::shared_ptr<ProductDimensions> dimensions;
    std::string shipping_class;
    std::int64_t shipping_class_id = 0;
    std::optional<std::vector<std::shared_ptr<ProductImagesModel>>> image;
    std::optional<std::vector<VariationAttributesModel>> attributes;
    // The reply's own "downloads" is never read: after reading this is an empty list.
    std::optional<std::vector<std::shared_ptr<ProductDownloadsModel>>> downloads;
    std::int64_t download_limit = 0;
    std::int64_t download_expiry = 0;

    ProductVariationsModel() = default;
    explicit ProductVariationsModel(const kit::JSON& json);

    // Skips elements whose "price" is blank; absent when nothing is left.
    static std::optional<std::vector<std::shared_ptr<ProductVariationsModel>>> parse(const kit::JSON& json);
};

}  // namespace app
