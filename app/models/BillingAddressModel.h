#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/BaseModelProtocol.h"
#include "net/JSON.h"

namespace app {

// The customer's billing address, the one the checkout sends. Held by shared ownership.
class BillingAddressModel {
  public:
    std::string first_name;
    std::string last_name;
    std::string company;
    std::string address_1;
    std::string address_2;
    std::string city;
    // A province code: one of the built-in table's, or the id of one of the shop's provinces.
    std::string state;
    std::string postcode;
    // Kept for other code only: neither read from JSON nor written to the dictionary form.
    std::string country;
    std::string email;
    std::string phone;

    BillingAddressModel() = default;
    explicit BillingAddressModel(const kit::JSON& json);

    // The ten text entries of every field but `country`; empty fields are written as "".
    kit::JSON toDictionary() const;

    // Province codes and names at equal positions: the shop's provinces when it sent any, else the
    // built-in table. A `selected` code found letter for letter narrows both lists to that one entry;
    // a code not found gives the full lists.
    static std::pair<std::vector<std::string>, std::vector<std::string>> getStates(
        const std::optional<std::string>& selected);
};

static_assert(BaseModelProtocol<BillingAddressModel>);

}  // namespace app
