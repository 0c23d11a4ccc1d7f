/*
 * Checks how a product attribute is built from JSON: percent-encoded texts are decoded, options
 * exist only when the value is a list, and parse() turns a JSON list into attributes in the same
 * order. The decoding cases run as a parameterised test, and the other tests use tables or single
 * objects. Their fixtures reset the platform before each test.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ProductAttributesModel.h"

namespace app {
namespace {

using testing::parsed;

// The text as sent and the text expected after decoding, the same for all three places it is put
// in.
struct DecodeCase {
    const char* name;
    const char* sent;
    std::string read;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class ProductAttributesDecodeTest : public testing::ModelCaseTest<DecodeCase> {};

// One text goes into the name, the slug and an option, so a case covers all three. A text that
// cannot be decoded becomes empty; it is not kept in its raw form.
TEST_P(ProductAttributesDecodeTest, Init_EncodedTexts_AreDecodedOrEmptied) {
    auto json = kit::JSON::object();
    json.set("name", GetParam().sent);
    json.set("slug", GetParam().sent);
    json.set("options", kit::JSON::array({kit::JSON(GetParam().sent)}));
    const ProductAttributesModel attribute(json);
    EXPECT_EQ(attribute.name, GetParam().read);
    EXPECT_EQ(attribute.slug, GetParam().read);
    ASSERT_TRUE(attribute.options.has_value());
    // An option that cannot be decoded keeps its place as an empty text and is not dropped from
    // the list.
    EXPECT_EQ(attribute.options->at(0), GetParam().read);
}

// A plus sign is not read as a space. "100%" and "%zz" hold incomplete or invalid escapes, and
// "%FF%FE" decodes to bytes that are not UTF-8, so all three give "". Case names become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, ProductAttributesDecodeTest,
    ::testing::Values(DecodeCase{"plain", "size", "size"}, DecodeCase{"space", "dress%20size", "dress size"},
                      DecodeCase{"persian", "%D8%B1%D9%86%DA%AF", "رنگ"},
                      DecodeCase{"plus_stays", "a+b", "a+b"}, DecodeCase{"lone_percent", "100%", ""},
                      DecodeCase{"bad_escape", "%zz", ""}, DecodeCase{"not_utf8", "%FF%FE", ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionsCase {
    const char* json;
    std::optional<std::vector<std::string>> options;
};

class ProductAttributesModelTest : public testing::ModelTest {};

// An empty list gives a present but empty result, while a text, an object, null or a missing key
// gives none. Entries that are not texts are converted, so 5 becomes "5" and true becomes "true".
TEST_F(ProductAttributesModelTest, Init_Options_PresentOnlyForAList) {
    const OptionsCase cases[] = {
        {R"({"options": ["S", "M"]})", std::vector<std::string>{"S", "M"}},
        {R"({"options": []})", std::vector<std::string>{}},
        {R"({"options": [5, true]})", std::vector<std::string>{"5", "true"}},
        {R"({"options": "S"})", std::nullopt},
        {R"({"options": {"a": "S"}})", std::nullopt},
        {R"({"options": null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductAttributesModel(parsed(c.json)).options, c.options) << c.json;
}

TEST_F(ProductAttributesModelTest, Init_FullObject_ReadsNumbersAndFlags) {
    const ProductAttributesModel attribute(
        parsed(R"({"name": "Size", "slug": "pa_size", "position": 2, "visible": true, "variation": true})"));
    EXPECT_EQ(attribute.name, "Size");
    EXPECT_EQ(attribute.slug, "pa_size");
    EXPECT_EQ(attribute.position, 2);
    EXPECT_TRUE(attribute.visible);
    EXPECT_TRUE(attribute.variation);
    EXPECT_FALSE(attribute.options.has_value());
}

// Unlike the options above, an empty list counts as absent here.
TEST_F(ProductAttributesModelTest, Parse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(ProductAttributesModel::parse(value).has_value()) << value.compact();
    }
}

// The 3 is not skipped: it becomes an attribute with an empty name, so positions still match those
// in the JSON list.
TEST_F(ProductAttributesModelTest, Parse_List_KeepsOrderAndNonObjects) {
    auto attributes = ProductAttributesModel::parse(parsed(R"([{"name": "b"}, 3, {"name": "a"}])"));
    ASSERT_TRUE(attributes.has_value());
    ASSERT_EQ(attributes->size(), 3u);
    EXPECT_EQ((*attributes)[0]->name, "b");
    EXPECT_EQ((*attributes)[1]->name, "");
    EXPECT_EQ((*attributes)[2]->name, "a");
}

}  // namespace
}  // namespace app
