/*
 * Reads a billing address from JSON, writes it back out as a JSON object and supplies the province
 * lists that go with its state code. Reading and writing use the same key constants, so an address
 * written by toDictionary can be read back by the constructor. The province lists depend on the
 * shared shop settings at the time of the call, with a fixed table to fall back on.
 */
#include "models/BillingAddressModel.h"

#include <array>
#include <string_view>

#include "core/GlobalVariables.h"

namespace app {

namespace {
namespace keys {
// The constants sit in their own namespace because the record's members have the same names; the
// constructor needs the keys:: prefix to tell them apart.
constexpr const char* first_name = "first_name";
constexpr const char* last_name = "last_name";
constexpr const char* company = "company";
constexpr const char* address_1 = "address_1";
constexpr const char* address_2 = "address_2";
constexpr const char* city = "city";
constexpr const char* state = "state";
constexpr const char* postcode = "postcode";
constexpr const char* email = "email";
constexpr const char* phone = "phone";
}  // namespace keys

struct Province {
    std::string_view code;
    std::string_view name;
};

// The order is the order the address screens offer; it is deliberately not alphabetical.
constexpr std::array<Province, 30> kProvinces = {{
    {"AE", "آذربایجان شرقی"},
    {"AW", "آذربایجان غربی"},
    {"AR", "اردبیل"},
    {"IS", "اصفهان"},
    {"AL", "البرز"},
    {"IL", "ایلام"},
    {"BU", "بوشهر"},
    {"TE", "تهران"},
    {"CM", "چهارمحال و بختیاری"},
    {"KJ", "خراسان جنوبی"},
    {"KV", "خراسان رضوی"},
    {"KS", "خراسان شمالی"},
    {"KZ", "خوزستان"},
    {"ZA", "زنجان"},
    {"SM", "سمنان"},
    {"SB", "سیستان و بلوچستان"},
    {"FA", "فارس"},
    {"QZ", "قزوین"},
    {"QM", "قم"},
    {"KD", "کردستان"},
    {"KE", "کرمان"},
    {"BK", "کرمانشاه"},
    {"KB", "کهگیلویه و بویراحمد"},
    {"GI", "گیلان"},
    {"GO", "گلستان"},
    {"MN", "مازندران"},
    {"LO", "لرستان"},
    {"MK", "مرکزی"},
    {"HG", "هرمزگان"},
    {"HD", "همدان"},
}};

}  // namespace

BillingAddressModel::BillingAddressModel(const kit::JSON& json)
    : first_name(json[keys::first_name].stringValue()),
      last_name(json[keys::last_name].stringValue()),
      company(json[keys::company].stringValue()),
      address_1(json[keys::address_1].stringValue()),
      address_2(json[keys::address_2].stringValue()),
      city(json[keys::city].stringValue()),
      state(json[keys::state].stringValue()),
      postcode(json[keys::postcode].stringValue()),
      email(json[keys::email].stringValue()),
      phone(json[keys::phone].stringValue()) {}

kit::JSON BillingAddressModel::toDictionary() const {
    return kit::JSON::object({
        {keys::first_name, first_name},
        {keys::last_name, last_name},
        {keys::company, company},
        {keys::address_1, address_1},
        {keys::address_2, address_2},
        {keys::city, city},
        {keys::state, state},
        {keys::postcode, postcode},
        {keys::email, email},
        {keys::phone, phone},
    });
}

std::pair<std::vector<std::string>, std::vector<std::string>> BillingAddressModel::getStates(
    const std::optional<std::string>& selected) {
    std::vector<std::string> codes;
    std::vector<std::string> names;
    // The settings are read on each call, so shop provinces that arrive later replace the table
    // from the next call on.
    const auto& shopStates = GlobalVariables::shared().ShopSetting.States;
    if (shopStates.empty()) {
        for (const auto& province : kProvinces) {
            codes.emplace_back(province.code);
            names.emplace_back(province.name);
        }
    } else {
        for (const auto& shopState : shopStates) {
            codes.push_back(shopState.id);
            names.push_back(shopState.name);
        }
    }
    if (!selected) return {codes, names};
    // One index serves both lists, and the first match wins. With the built-in table, "TE" matches
    // at index 7 and returns one code and one name; "te" matches nothing and falls through to all
    // 30.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] == *selected) return {{*selected}, {names[i]}};
    }
    return {codes, names};
}

}  // namespace app
