#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/JSON.h"

namespace app {

// One attribute of a product with the values the shop offers for it. Held by shared ownership.
class ProductAttributesModel {
  public:
    std::string name;  // percent-decoded
    std::string slug;  // percent-decoded
    std::int64_t position = 0;
    bool visible = false;
    bool variation = false;
    // Present (possibly empty) only when the reply holds a list; each entry percent-decoded.
    std::optional<std::vector<std::string>> options;

    ProductAttributesModel() = default;
    explicit ProductAttributesModel(const kit::JSON& json);

    // Absent for a value that is no list or an empty list.
    static std::optional<std::vector<std::shared_ptr<ProductAttributesModel>>> parse(const kit::JSON& json);
};

}  // namespace app
