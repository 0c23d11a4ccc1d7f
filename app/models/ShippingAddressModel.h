#pragma once

#include <string>

#include "models/BaseModelProtocol.h"
#include "net/JSON.h"

namespace app {

// The customer's shipping address. Held by shared ownership.
class ShippingAddressModel {
  public:
    std::string first_name;
    std::string last_name;
    std::string company;
    std::string address_1;
    std::string address_2;
    std::string city;
    std::string state;
    std::string postcode;
    std::string country;

    ShippingAddressModel() = default;
    explicit ShippingAddressModel(const kit::JSON& json);

    // The nine text entries; empty fields are written as "".
    kit::JSON toDictionary() const;
};

static_assert(BaseModelProtocol<ShippingAddressModel>);

}  // namespace app
