#pragma once

#include <string>

namespace app {

// A currency code and its name.
class ShopModel {
  public:
    std::string Currency = "IRR";
    std::string CurrencyName = "ریال";
};

}  // namespace app
