#pragma once

#include <string>

#include "net/JSON.h"

namespace app {

// A product's or a variation's measures, kept as the texts the shop sends. Held by shared ownership.
class ProductDimensions {
  public:
    std::string length;
    std::string width;
    std::string height;
    std::string unit;

    ProductDimensions() = default;
    // A value that is not an object gives four empty texts.
    explicit ProductDimensions(const kit::JSON& json);
};

}  // namespace app
