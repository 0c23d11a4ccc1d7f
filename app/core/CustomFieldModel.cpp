/*
 * Turns server-defined form fields into records and settles which kind of row each one gets. The
 * kind is decided in steps, a later match replacing an earlier one: first the type table, then
 * "select", then the billing names. A field that matches nowhere stays plain text.
 */
#include "core/CustomFieldModel.h"

#include <array>
#include <utility>

namespace app {

namespace {

// The billing names decide the kind whatever the type says.
constexpr std::array<std::pair<std::string_view, CustomFieldsEnum>, 7> kBillingKinds = {{
    {"billing_state", CustomFieldsEnum::states},
    {"billing_city", CustomFieldsEnum::city},
    {"billing_email", CustomFieldsEnum::email},
    {"billing_postcode", CustomFieldsEnum::zipcode},
    {"billing_phone", CustomFieldsEnum::mobile},
    {"billing_address_2", CustomFieldsEnum::address_2},
    {"billing_address_1", CustomFieldsEnum::address},
}};

constexpr std::array<std::pair<std::string_view, CustomFieldsEnum>, 3> kTypeKinds = {{
    {"mobile", CustomFieldsEnum::mobile},
    {"email", CustomFieldsEnum::email},
    {"password", CustomFieldsEnum::password},
}};

}  // namespace

CustomFieldModel::CustomFieldModel(const kit::JSON& json)
    : name(json["name"].stringValue()),
      label(json["label"].stringValue()),
      title(json["title"].stringValue()),
      placeholder(json["placeholder"].stringValue()),
      field_type(json["type"].stringValue()),
      visible(json["visible"].boolValue()),
      require(json["required"].boolValue()),
      value(json["value"].stringValue()) {
    for (const auto& [type, kind] : kTypeKinds) {
        if (field_type == type) field_type_enum = kind;
    }
    // The options are kept even when a billing name changes the kind afterwards: a "select" named
    // "billing_state" ends as states and still has its list.
    if (field_type == "select") {
        field_type_enum = CustomFieldsEnum::option;
        options = KeyValueModel::arrayFrom(json["options"]);
    }
    // Runs last so that the name wins: "billing_phone" with the type "email" becomes mobile.
    for (const auto& [billingName, kind] : kBillingKinds) {
        if (name == billingName) field_type_enum = kind;
    }
    // Overrides what the server sent in "visible", so the country field is hidden in any case.
    if (name == "billing_country") visible = false;
}

std::vector<CustomFieldModel> CustomFieldModel::arrayFrom(const kit::JSON& json) {
    std::vector<CustomFieldModel> list;
    for (const auto& element : json.arrayValue()) list.emplace_back(element);
    return list;
}

}  // namespace app
