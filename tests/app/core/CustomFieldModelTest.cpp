/*
 * Checks how checkout field records are built from the shop's JSON: which kind a field gets, when
 * it has an option list, and what odd input turns into. A table drives single records through the
 * constructor, and a recorded options reply drives a whole list through arrayFrom, down to the
 * key-value options inside a field.
 */
#include <gtest/gtest.h>

#include "core/CustomFieldModel.h"
#include "foundation/Testing.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

class CustomFieldModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

TEST_F(CustomFieldModelTest, Init_KindTable_TypeThenBillingNameDecides) {
    const auto choices = kit::JSON::array({kit::JSON::object({{"key", "THR"}, {"value", "تهران"}})});
    struct Case {
        const char* name;
        std::optional<const char*> type;  // none: no "type" key
        kit::JSON options;
        CustomFieldsEnum kind;
        std::optional<std::size_t> optionCount;  // none: options absent
    };
    // A listed billing name beats the type: billing_postcode with type "email" is a zipcode.
    // billing_country and billing_first_name have no kind of their own, so there the type decides,
    // and an unknown or missing type falls back to text. Both texts are matched by case, as
    // "Select" and "Billing_state" show. The option list follows the type, not the kind:
    // billing_state with "select" is states and still has its one option, while "select" without a
    // list gives an empty one.
    const Case cases[] = {
        {"username", "text", {}, CustomFieldsEnum::text, std::nullopt},
        {"username", "mobile", {}, CustomFieldsEnum::mobile, std::nullopt},
        {"username", "email", {}, CustomFieldsEnum::email, std::nullopt},
        {"password", "password", {}, CustomFieldsEnum::password, std::nullopt},
        {"gender", "select", choices, CustomFieldsEnum::option, 1},
        {"gender", "select", {}, CustomFieldsEnum::option, 0},
        {"gender", "select", kit::JSON("THR"), CustomFieldsEnum::option, 0},
        {"gender", "Select", choices, CustomFieldsEnum::text, std::nullopt},
        {"age", "number", {}, CustomFieldsEnum::text, std::nullopt},
        {"note", "textarea", {}, CustomFieldsEnum::text, std::nullopt},
        {"note", std::nullopt, {}, CustomFieldsEnum::text, std::nullopt},
        {"billing_phone", std::nullopt, {}, CustomFieldsEnum::mobile, std::nullopt},
        {"billing_state", "select", choices, CustomFieldsEnum::states, 1},
        {"billing_city", "text", {}, CustomFieldsEnum::city, std::nullopt},
        {"billing_email", "text", {}, CustomFieldsEnum::email, std::nullopt},
        {"billing_postcode", "email", {}, CustomFieldsEnum::zipcode, std::nullopt},
        {"billing_address_1", "text", {}, CustomFieldsEnum::address, std::nullopt},
        {"billing_address_2", "text", {}, CustomFieldsEnum::address_2, std::nullopt},
        {"billing_country", "select", choices, CustomFieldsEnum::option, 1},
        {"billing_first_name", "email", {}, CustomFieldsEnum::email, std::nullopt},
        {"Billing_state", "text", {}, CustomFieldsEnum::text, std::nullopt},
    };
    for (const auto& c : cases) {
        auto json = kit::JSON::object({{"name", c.name}});
        if (c.type) json.set("type", *c.type);
        // A default-built JSON does not count as existing, so rows with {} leave the key out
        // instead of sending null.
        if (c.options.exists()) json.set("options", c.options);
        const CustomFieldModel field(json);
        SCOPED_TRACE(std::string(c.name) + " / " + c.type.value_or("(no type)"));
        EXPECT_EQ(field.field_type_enum, c.kind);
        EXPECT_EQ(field.field_type, c.type.value_or(""));
        // A mismatch stops the test here, before the options of a field that has none are
        // dereferenced.
        ASSERT_EQ(field.options.has_value(), c.optionCount.has_value());
        if (c.optionCount) {
            EXPECT_EQ(field.options->size(), *c.optionCount);
        }
    }
}

TEST_F(CustomFieldModelTest, Init_BillingCountry_IsHiddenEvenWhenVisible) {
    // Both records ask to be visible; the second shows that the billing prefix alone does not hide
    // a field.
    const CustomFieldModel country(kit::JSON::object({{"name", "billing_country"}, {"visible", true}}));
    const CustomFieldModel other(kit::JSON::object({{"name", "billing_city"}, {"visible", true}}));
    EXPECT_FALSE(country.visible);
    EXPECT_TRUE(other.visible);
}

TEST_F(CustomFieldModelTest, ArrayFrom_OptionsFixture_ReadsEveryKey) {
    const auto fields = CustomFieldModel::arrayFrom(
        support::fixture("get_options_v2-full.json").at("data.custom_checkout_fields.billing"));
    // The indexes below need four records, so a wrong count ends the test.
    ASSERT_EQ(fields.size(), 4u);

    const auto& name = fields[0];
    EXPECT_EQ(name.name, "billing_first_name");
    EXPECT_EQ(name.label, "نام");
    EXPECT_EQ(name.title, "نام");
    EXPECT_EQ(name.placeholder, "نام خود را وارد کنید");
    EXPECT_EQ(name.field_type, "text");
    EXPECT_TRUE(name.visible);
    EXPECT_TRUE(name.require);
    EXPECT_EQ(name.value, "");
    EXPECT_FALSE(name.options);

    const auto& state = fields[1];
    EXPECT_EQ(state.field_type_enum, CustomFieldsEnum::states);
    EXPECT_EQ(state.value, "THR");
    ASSERT_TRUE(state.options);
    ASSERT_EQ(state.options->size(), 2u);
    EXPECT_EQ((*state.options)[1].key, "ESF");
    EXPECT_EQ((*state.options)[1].value, "اصفهان");

    EXPECT_EQ(fields[2].field_type_enum, CustomFieldsEnum::mobile);
    EXPECT_TRUE(fields[2].visible);  // "1" reads as true
    EXPECT_FALSE(fields[2].require);
    EXPECT_FALSE(fields[3].visible);
}

TEST_F(CustomFieldModelTest, ArrayFrom_WrongKinds_GiveEmptyOrDefaultRecords) {
    EXPECT_TRUE(CustomFieldModel::arrayFrom(kit::JSON()).empty());
    EXPECT_TRUE(CustomFieldModel::arrayFrom(kit::JSON::object({{"name", "x"}})).empty());
    // A string holding "[]" is a text value, not a list, and is not parsed a second time.
    EXPECT_TRUE(CustomFieldModel::arrayFrom(kit::JSON("[]")).empty());

    const auto mixed =
        CustomFieldModel::arrayFrom(kit::JSON::array({kit::JSON::object({{"name", "a"}}), kit::JSON(3)}));
    // The number 3 is not dropped but becomes a record of defaults, so records keep the positions
    // of their list elements.
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0].name, "a");
    EXPECT_EQ(mixed[1].name, "");
    EXPECT_EQ(mixed[1].field_type_enum, CustomFieldsEnum::text);
    EXPECT_FALSE(mixed[1].options);

    const auto keyValues = KeyValueModel::arrayFrom(
        kit::JSON::array({kit::JSON::object({{"key", 1}, {"value", true}}), kit::JSON("x")}));
    ASSERT_EQ(keyValues.size(), 2u);
    // Scalars are turned into text: 1 reads as "1" and true as "true".
    EXPECT_EQ(keyValues[0].key, "1");
    EXPECT_EQ(keyValues[0].value, "true");
    EXPECT_EQ(keyValues[1].key, "");
}

}  // namespace
}  // namespace app
