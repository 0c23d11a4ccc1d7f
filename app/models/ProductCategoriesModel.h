#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// A product category; `parent` 0 marks a top-level one. Held by shared ownership.
class ProductCategoriesModel {
  public:
    std::int64_t id = 0;
    std::string name;
    // False in a new record, but true when a reply's object has no "is_enabled".
    bool is_enabled = false;
    std::string slug;
    std::string disabled_message;
    std::int64_t parent = 0;
    std::string description;
    std::string display;
    // Percent-encoded once while reading, even when the shop already sent it encoded.
    std::string image;
    std::int64_t count = 0;

    ProductCategoriesModel() = default;
    explicit ProductCategoriesModel(const kit::JSON& json);

    // Leaves out every category named exactly "Credit" (the wallet-credit category); absent when none
    // remains or the value is no list.
    static std::optional<std::vector<std::shared_ptr<ProductCategoriesModel>>> parse(const kit::JSON& json);
};

}  // namespace app
