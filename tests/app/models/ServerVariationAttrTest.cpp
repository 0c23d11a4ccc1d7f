/*
 * Checks that a variation attribute runs its name and its value through the same percent decoding,
 * and that the dictionary it writes holds the two stored texts under the same keys. One table of
 * texts drives the decoding test, and the dictionary test fills the fields by hand so that
 * decoding plays no part in it.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ServerVariationAttr.h"

namespace app {
namespace {

struct DecodeCase {
    // Also the suffix of the generated test name, so it must be unique and free of spaces.
    const char* name;
    const char* sent;
    std::string read;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class ServerVariationAttrTest : public testing::ModelCaseTest<DecodeCase> {};

TEST_P(ServerVariationAttrTest, Init_NameAndValue_AreDecodedOrEmptied) {
    const ServerVariationAttr attribute(
        kit::JSON::object({{"name", GetParam().sent}, {"value", GetParam().sent}}));
    EXPECT_EQ(attribute.name, GetParam().read);
    EXPECT_EQ(attribute.value, GetParam().read);
}

// A "+" stays because this is not form decoding. "50%" lacks its two hex digits, and "%D9" decodes
// to the first byte of an unfinished UTF-8 pair, so both end empty.
INSTANTIATE_TEST_SUITE_P(Texts, ServerVariationAttrTest,
                         ::testing::Values(DecodeCase{"plain", "red", "red"},
                                           DecodeCase{"utf8", "%D9%82%D8%B1%D9%85%D8%B2", "قرمز"},
                                           DecodeCase{"plus_stays", "1+1", "1+1"},
                                           DecodeCase{"lone_percent", "50%", ""},
                                           DecodeCase{"truncated_utf8", "%D9", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

class ServerVariationAttrDictionaryTest : public testing::ModelTest {};

TEST_F(ServerVariationAttrDictionaryTest, ToDictionary_GivesExactlyNameAndValue) {
    ServerVariationAttr attribute;
    attribute.name = "size";
    attribute.value = "XL";
    EXPECT_EQ(attribute.toDictionary(), kit::JSON::object({{"name", "size"}, {"value", "XL"}}));
}

}  // namespace
}  // namespace app
