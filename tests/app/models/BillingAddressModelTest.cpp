/*
 * Checks how a billing address is read from JSON and written back, and how the list of provinces
 * is chosen. Reading and writing cover the same ten fields, with the country outside both, so a
 * round trip keeps all but the country. The province list comes from the shared shop settings when
 * these hold entries, otherwise from a built-in table. It is returned as two parallel lists, codes
 * and names, matched by position.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "core/GlobalVariables.h"
#include "models/BillingAddressModel.h"

namespace app {
namespace {

using testing::parsed;

class BillingAddressModelTest : public testing::ModelTest {};

// The postcode is a number on purpose, to show that it is read as text, and the country is present
// to show that it is passed over.
const char* const kBilling = R"({"first_name": "سارا", "last_name": "رضایی", "company": "Acme",
    "address_1": "خیابان ۱", "address_2": "پلاک ۲", "city": "تهران", "state": "TE", "postcode": 1234567890,
    "country": "IR", "email": "s@example.com", "phone": "0912"})";

TEST_F(BillingAddressModelTest, Init_FullObject_ReadsTenFieldsAndNeverCountry) {
    const BillingAddressModel address(parsed(kBilling));
    EXPECT_EQ(address.first_name, "سارا");
    EXPECT_EQ(address.last_name, "رضایی");
    EXPECT_EQ(address.company, "Acme");
    EXPECT_EQ(address.address_1, "خیابان ۱");
    EXPECT_EQ(address.address_2, "پلاک ۲");
    EXPECT_EQ(address.city, "تهران");
    EXPECT_EQ(address.state, "TE");
    EXPECT_EQ(address.postcode, "1234567890");
    EXPECT_EQ(address.email, "s@example.com");
    EXPECT_EQ(address.phone, "0912");
    EXPECT_EQ(address.country, "");
}

// A missing value, a null, a bare text and a list all end as an empty record, without an error for
// the caller to handle.
TEST_F(BillingAddressModelTest, Init_ValueThatIsNoObject_GivesEmptyFields) {
    for (const auto& value : {kit::JSON(), kit::JSON(nullptr), kit::JSON("TE"), parsed(R"(["TE"])")}) {
        const BillingAddressModel address(value);
        EXPECT_EQ(address.toDictionary(), BillingAddressModel().toDictionary()) << value.compact();
    }
}

// Even a country set by hand is not written, so a caller that needs it in the output has to add it
// itself.
TEST_F(BillingAddressModelTest, ToDictionary_CountrySetInCode_IsLeftOut) {
    BillingAddressModel address(parsed(kBilling));
    address.country = "IR";
    const auto dictionary = address.toDictionary();
    EXPECT_EQ(dictionary.count(), 10u);
    EXPECT_FALSE(dictionary.contains("country"));
    EXPECT_EQ(dictionary["postcode"].string(), "1234567890");
}

// Empty fields are written as empty texts and not left out, so the dictionary has ten keys
// whatever the record holds.
TEST_F(BillingAddressModelTest, ToDictionary_NewRecord_WritesTenEmptyTexts) {
    const auto dictionary = BillingAddressModel().toDictionary();
    ASSERT_EQ(dictionary.count(), 10u);
    for (const auto& [key, value] : dictionary.dictionaryValue()) EXPECT_EQ(value.string(), "") << key;
}

TEST_F(BillingAddressModelTest, Init_OwnDictionary_GivesTheSameTenFields) {
    const BillingAddressModel original(parsed(kBilling));
    const BillingAddressModel back(original.toDictionary());
    EXPECT_EQ(back.toDictionary(), original.toDictionary());
    EXPECT_EQ(back.country, "");
}

// Both lists must change together: a code added to one without its name in the other would shift
// the pairs after it.
TEST_F(BillingAddressModelTest, GetStates_NoShopProvinces_GivesTheBuiltInTableInItsOrder) {
    const auto [codes, names] = BillingAddressModel::getStates(std::nullopt);
    ASSERT_EQ(codes.size(), 30u);
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(codes.front(), "AE");
    EXPECT_EQ(names.front(), "آذربایجان شرقی");
    EXPECT_EQ(codes.back(), "HD");
    EXPECT_EQ(names.back(), "همدان");
    // Not alphabetical: the screens offer this order.
    EXPECT_EQ(codes[23], "GI");
    EXPECT_EQ(names[23], "گیلان");
    EXPECT_EQ(codes[24], "GO");
    EXPECT_EQ(names[24], "گلستان");
    EXPECT_EQ(names[8], "چهارمحال و بختیاری");
    EXPECT_EQ(names[22], "کهگیلویه و بویراحمد");
}

StateModel province(const std::string& id, const std::string& name) {
    StateModel state;
    state.id = id;
    state.name = name;
    return state;
}

// One call of getStates: the provinces in the shop settings, the code asked for, and the two lists
// expected back.
struct StatesCase {
    const char* name;
    std::vector<StateModel> shop;
    std::optional<std::string> selected;
    std::vector<std::string> codes;  // empty: the full list
    std::vector<std::string> names;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const StatesCase& c, std::ostream* out) {
    *out << c.name;
}

class GetStatesTest : public testing::ModelCaseTest<StatesCase> {};

TEST_P(GetStatesTest, GetStates_Selected_NarrowsOnlyOnAnExactCode) {
    const auto& c = GetParam();
    // getStates reads this shared setting, so it has to be set before both calls below. An empty
    // list selects the built-in table.
    GlobalVariables::shared().ShopSetting.States = c.shop;
    const auto full = BillingAddressModel::getStates(std::nullopt);
    const auto [codes, names] = BillingAddressModel::getStates(c.selected);
    // When the code matches nothing, the result is the full list and not an empty one, so it is
    // compared with the unfiltered call.
    if (c.codes.empty()) {
        EXPECT_EQ(codes, full.first);
        EXPECT_EQ(names, full.second);
    } else {
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(names, c.names);
    }
}

// Holds the awkward entries: an id used twice and a province without a name.
const std::vector<StateModel> kShop = {province("THR", "تهران بزرگ"), province("ISF", ""),
                                       province("THR", "دوم")};

// Matching is exact, so "te" and an empty code give the full list, while "TE" gives one entry.
// With shop provinces set, "TE" is unknown because the built-in table is no longer consulted.
// "THR" occurs twice and gives only its first entry, and an empty name is returned as it is. The
// last argument builds the test names, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    States, GetStatesTest,
    ::testing::Values(StatesCase{"built_in_code", {}, "TE", {"TE"}, {"تهران"}},
                      StatesCase{"lower_case", {}, "te", {}, {}}, StatesCase{"empty_code", {}, "", {}, {}},
                      StatesCase{"unknown_code", {}, "YZ", {}, {}},
                      StatesCase{"shop_replaces_table", kShop, "TE", {}, {}},
                      StatesCase{"first_of_shared_id", kShop, "THR", {"THR"}, {"تهران بزرگ"}},
                      StatesCase{"empty_shop_name_kept", kShop, "ISF", {"ISF"}, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a selected code the repeated id and the empty name both stay, so a position in the
// result is also a position in the settings.
TEST_F(BillingAddressModelTest, GetStates_ShopProvinces_AreListedAsSentWithNothingDropped) {
    GlobalVariables::shared().ShopSetting.States = kShop;
    const auto [codes, names] = BillingAddressModel::getStates(std::nullopt);
    EXPECT_EQ(codes, (std::vector<std::string>{"THR", "ISF", "THR"}));
    EXPECT_EQ(names, (std::vector<std::string>{"تهران بزرگ", "", "دوم"}));
}

}  // namespace
}  // namespace app
