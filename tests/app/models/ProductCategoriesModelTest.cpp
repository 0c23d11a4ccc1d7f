/*
 * Checks how product categories are read from a recorded reply and from small hand-written JSON
 * values. parse() leaves out categories with one exact name and gives no result when nothing
 * remains, while the constructor reads the fields, picks a default for a missing enabled flag and
 * encodes the image address.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ProductCategoriesModel.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

using support::fixture;
using testing::parsed;

class ProductCategoriesModelTest : public testing::ModelTest {};

// The comparison is exact: names that differ from "Credit" in case or by a space at either end
// stay, and the remaining order is unchanged.
TEST_F(ProductCategoriesModelTest, Parse_RecordedReply_DropsOnlyTheNameCreditExactly) {
    auto categories = ProductCategoriesModel::parse(fixture("categories-list.json")["product_categories"]);
    ASSERT_TRUE(categories.has_value());
    std::vector<std::string> names;
    for (const auto& category : *categories) names.push_back(category->name);
    EXPECT_EQ(names, (std::vector<std::string>{"پوشاک", "credit", "CREDIT", " Credit", "Credit ", "کیف"}));
}

TEST_F(ProductCategoriesModelTest, Init_RecordedCategory_ReadsEveryField) {
    const auto categories =
        ProductCategoriesModel::parse(fixture("categories-list.json")["product_categories"]);
    ASSERT_TRUE(categories.has_value());
    const auto& category = *categories->front();
    EXPECT_EQ(category.id, 15);
    EXPECT_EQ(category.name, "پوشاک");
    EXPECT_FALSE(category.is_enabled);
    EXPECT_EQ(category.slug, "clothes");
    EXPECT_EQ(category.disabled_message, "به زودی");
    EXPECT_EQ(category.parent, 3);
    EXPECT_EQ(category.description, "لباس");
    EXPECT_EQ(category.display, "default");
    EXPECT_EQ(category.image, "https://shop.example/cat/%D9%BE%D9%88%D8%B4%D8%A7%DA%A9%201.png");
    EXPECT_EQ(category.count, 12);
}

TEST_F(ProductCategoriesModelTest, Parse_NothingLeft_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(ProductCategoriesModel::parse(value).has_value()) << value.compact();
    }
    // The only entry is dropped by its name, and the emptied list is reported as absent rather
    // than as an empty list.
    EXPECT_FALSE(ProductCategoriesModel::parse(parsed(R"([{"id": 9, "name": "Credit"}])")).has_value());
}

// A missing key means enabled, and so does a value that is not an object, since it has no keys. A
// key that is there is converted: null gives false and "1" gives true.
TEST_F(ProductCategoriesModelTest, IsEnabled_TrueOnlyWhenAReplyLacksTheKey) {
    struct Case {
        const char* json;
        bool enabled;
    };
    const Case cases[] = {
        {R"({"is_enabled": false})", false},
        {R"({"is_enabled": true})", true},
        {R"({})", true},
        {R"({"is_enabled": null})", false},
        {R"("not an object")", true},
        {R"({"is_enabled": "1"})", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductCategoriesModel(parsed(c.json)).is_enabled, c.enabled) << c.json;
    // A category made without any JSON starts out disabled, the opposite of one made from an empty
    // object.
    EXPECT_FALSE(ProductCategoriesModel().is_enabled);
}

// A missing parent reads as 0, which stands for the top level.
TEST_F(ProductCategoriesModelTest, Init_NoParent_IsTopLevel) {
    EXPECT_EQ(ProductCategoriesModel(parsed(R"({"id": 4, "name": "a"})")).parent, 0);
}

// The address is encoded without checking whether it already is. A space becomes %20, but in
// "a%20b" the percent sign itself becomes %25, which gives "a%2520b". The "?", "=" and "&" of a
// query stay, while "#" becomes %23.
TEST_F(ProductCategoriesModelTest, Init_Image_IsEncodedOnceMore) {
    struct Case {
        const char* sent;
        std::string stored;
    };
    const Case cases[] = {
        {"https://shop.example/a b.png", "https://shop.example/a%20b.png"},
        {"https://shop.example/a%20b.png", "https://shop.example/a%2520b.png"},
        {"https://shop.example/q?x=1&y=2#top", "https://shop.example/q?x=1&y=2%23top"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProductCategoriesModel(kit::JSON::object({{"image", c.sent}})).image, c.stored) << c.sent;
    }
}

}  // namespace
}  // namespace app
