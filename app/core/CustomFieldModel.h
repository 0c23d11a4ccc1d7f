#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/KeyValueModel.h"
#include "net/JSON.h"

namespace app {

// The kind of row a server-defined form field gets.
enum class CustomFieldsEnum {
    text,
    email,
    password,
    mobile,
    states,
    zipcode,
    address,
    address_2,
    number,
    option,
    city
};

// One server-defined form field.
struct CustomFieldModel {
    std::string name;
    std::string label;
    std::string title;
    std::string placeholder;
    // The raw "type" text.
    std::string field_type;
    bool visible = false;
    bool require = false;
    std::string value;
    // Present (possibly empty) exactly when the type is "select".
    std::optional<std::vector<KeyValueModel>> options;
    CustomFieldsEnum field_type_enum = CustomFieldsEnum::text;

    CustomFieldModel() = default;
    explicit CustomFieldModel(const kit::JSON& json);

    // One record per element of a list; anything else gives an empty list.
    static std::vector<CustomFieldModel> arrayFrom(const kit::JSON& json);
};

}  // namespace app
