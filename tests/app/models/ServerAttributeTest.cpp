/*
 * Reads attributes from JSON and checks that nested options follow the same rule as their parent:
 * texts are percent-decoded, and a missing or wrong option list becomes a present, empty one.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ServerAttribute.h"

namespace app {
namespace {

using testing::parsed;

class ServerAttributeTest : public testing::ModelTest {};

TEST_F(ServerAttributeTest, Init_Options_AreAttributesReadByTheSameRule) {
    const ServerAttribute attribute(parsed(R"({"name": "%D8%B1%D9%86%DA%AF", "slug": "pa_color",
        "options": [{"name": "Red", "slug": "red"}, {"name": "Blue", "slug": "%zz",
                     "options": [{"name": "Navy"}]}]})"));
    EXPECT_EQ(attribute.name, "رنگ");
    EXPECT_EQ(attribute.slug, "pa_color");
    ASSERT_TRUE(attribute.options.has_value());
    ASSERT_EQ(attribute.options->size(), 2u);
    const auto& red = attribute.options->at(0);
    EXPECT_EQ(red.name, "Red");
    // Red was sent without options, yet its list is present and empty, so has_value() does not
    // tell whether the key was sent.
    ASSERT_TRUE(red.options.has_value());
    EXPECT_TRUE(red.options->empty());
    const auto& blue = attribute.options->at(1);
    // "%zz" is no valid escape, so the slug ends as empty text instead of the raw "%zz".
    EXPECT_EQ(blue.slug, "");
    ASSERT_EQ(blue.options->size(), 1u);
    EXPECT_EQ(blue.options->at(0).name, "Navy");
}

TEST_F(ServerAttributeTest, ListFromJSON_NoList_GivesAnEmptyList) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_TRUE(ServerAttribute::listFromJSON(value).empty()) << value.compact();
        ASSERT_TRUE(ServerAttribute(kit::JSON::object({{"options", value}})).options.has_value());
    }
}

}  // namespace
}  // namespace app
