/*
 * Reads shipping addresses from JSON and writes them back as a dictionary of nine texts. The tests
 * check that this dictionary survives a round trip, that its size does not depend on what was
 * filled in, and that input of the wrong kind gives the same result as a new record.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ShippingAddressModel.h"

namespace app {
namespace {

using testing::parsed;

class ShippingAddressModelTest : public testing::ModelTest {};

TEST_F(ShippingAddressModelTest, Init_OwnDictionary_GivesBackAllNineFields) {
    const ShippingAddressModel original(parsed(R"({"first_name": "علی", "last_name": "کریمی", "company": "c",
        "address_1": "a1", "address_2": "a2", "city": "قم", "state": "QM", "postcode": 37, "country": "IR",
        "email": "not@read.example", "phone": "0912"})"));
    // The postcode was sent as the number 37 and is kept as text.
    EXPECT_EQ(original.postcode, "37");
    EXPECT_EQ(original.country, "IR");
    const auto dictionary = original.toDictionary();
    EXPECT_EQ(dictionary.count(), 9u);
    // Both keys were in the input, but the written address leaves them out.
    EXPECT_FALSE(dictionary.contains("email"));
    EXPECT_FALSE(dictionary.contains("phone"));
    const ShippingAddressModel back(dictionary);
    EXPECT_EQ(back.toDictionary(), dictionary);
    EXPECT_EQ(back.first_name, "علی");
    EXPECT_EQ(back.city, "قم");
}

TEST_F(ShippingAddressModelTest, ToDictionary_NewRecord_WritesNineEmptyTexts) {
    const auto dictionary = ShippingAddressModel().toDictionary();
    ASSERT_EQ(dictionary.count(), 9u);
    for (const auto& [key, value] : dictionary.dictionaryValue()) EXPECT_EQ(value.string(), "") << key;
}

TEST_F(ShippingAddressModelTest, Init_ValueThatIsNoObject_GivesEmptyFields) {
    // Covers a default value, an explicit null, a number and a list, none of which has keys to
    // read.
    for (const auto& value : {kit::JSON(), kit::JSON(nullptr), kit::JSON(12), parsed("[1, 2]")}) {
        EXPECT_EQ(ShippingAddressModel(value).toDictionary(), ShippingAddressModel().toDictionary())
            << value.compact();
    }
}

}  // namespace
}  // namespace app
