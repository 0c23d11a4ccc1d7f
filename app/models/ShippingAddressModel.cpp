/*
 * Reads a shipping address from JSON and writes it back under the same key constants, so the
 * constructor can read what toDictionary() returns.
 */
#include "models/ShippingAddressModel.h"

namespace app {

namespace {
namespace keys {
constexpr const char* first_name = "first_name";
constexpr const char* last_name = "last_name";
constexpr const char* company = "company";
constexpr const char* address_1 = "address_1";
constexpr const char* address_2 = "address_2";
constexpr const char* city = "city";
constexpr const char* state = "state";
constexpr const char* postcode = "postcode";
constexpr const char* country = "country";
}  // namespace keys
}  // namespace

// A missing entry reads as "", so a partial reply still gives a complete record. Afterwards
// nothing tells a missing entry from an empty one, and both are written back as "".
ShippingAddressModel::ShippingAddressModel(const kit::JSON& json)
    : first_name(json[keys::first_name].stringValue()),
      last_name(json[keys::last_name].stringValue()),
      company(json[keys::company].stringValue()),
      address_1(json[keys::address_1].stringValue()),
      address_2(json[keys::address_2].stringValue()),
      city(json[keys::city].stringValue()),
      state(json[keys::state].stringValue()),
      postcode(json[keys::postcode].stringValue()),
      country(json[keys::country].stringValue()) {}

// A new field needs its key here and in the constructor; with only one of them the value is lost
// on a round trip.
kit::JSON ShippingAddressModel::toDictionary() const {
    return kit::JSON::object({
        {keys::first_name, first_name},
        {keys::last_name, last_name},
        {keys::company, company},
        {keys::address_1, address_1},
        {keys::address_2, address_2},
        {keys::city, city},
        {keys::state, state},
        {keys::postcode, postcode},
        {keys::country, country},
    });
}

}  // namespace app
