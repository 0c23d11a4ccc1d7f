/*
 * Checks a cart line in both directions: built from a product, and written out as the JSON
 * dictionary that names its product, quantity and variation. The dictionary test fills a
 * NewCartProductModel by hand and compares the result with parsed JSON, while the other test feeds
 * the constructor a product with two variations and then with none. variationWith supplies the
 * variations for both tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CartTestSupport.h"
#include "cart/NewCartProductModel.h"
#include "foundation/Testing.h"
#include "models/ProductsModel.h"

namespace app {
namespace {

class NewCartProductModelTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// An absent list leaves attributes_array unset, which is a different state from an engaged but
// empty vector, so callers can build either one.
ServerVariation variationWith(std::int64_t id,
                              std::optional<std::vector<std::pair<std::string, std::string>>> attributes) {
    ServerVariation variation;
    variation.variation_id = id;
    if (attributes) {
        variation.attributes_array = std::vector<ServerVariationAttr>();
        for (const auto& [name, value] : *attributes) {
            ServerVariationAttr attribute;
            attribute.name = name;
            attribute.value = value;
            variation.attributes_array->push_back(attribute);
        }
    }
    return variation;
}

// An attribute key is "attribute_" plus the lower-cased, percent-encoded name, and the value stays
// as it is. "Pa Size&Fit" becomes "attribute_pa%20size&fit": the space is encoded, the ampersand
// is not. Names are compared after lower-casing, so "Color" and "color" share one member.
TEST_F(NewCartProductModelTest, ToDictionary_AttributeTable_EncodedLowerCaseKeys) {
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::optional<Attributes> attributes;
        const char* expected;
    };
    // `expected` lists the attribute members that follow the four fixed ones.
    const Case cases[] = {
        {"plain name", Attributes{{"Color", "Red"}}, R"("attribute_color": "Red")"},
        {"Persian name", Attributes{{"رنگ", "قرمز"}}, R"("attribute_%d8%b1%d9%86%da%af": "قرمز")"},
        {"name with a space and an ampersand", Attributes{{"Pa Size&Fit", "XL"}},
         R"("attribute_pa%20size&fit": "XL")"},
        {"a later attribute of the same key replaces the earlier",
         Attributes{{"Color", "Red"}, {"color", "Blue"}}, R"("attribute_color": "Blue")"},
        {"no attribute list", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewCartProductModel line;
        line.add_to_cart = 9;
        line.product_id = 9;
        line.quantity = 2;
        line.variation = variationWith(57, c.attributes);
        // The separating comma is added only when members follow, or the row without attributes
        // would not be valid JSON.
        const std::string attributes = *c.expected ? std::string(", ") + c.expected : std::string();
        const std::string expected =
            R"({"add-to-cart": 9, "quantity": 2, "product_id": 9, "variation_id": 57)" + attributes + "}";
        EXPECT_EQ(line.toDictionary(), kit::JSON::parse(expected)) << line.toDictionary().compact();
    }
    // Setting variation_id alone does not put it in the dictionary; the 57 in the rows above came
    // from the variation record.
    NewCartProductModel plain;
    plain.add_to_cart = 9;
    plain.product_id = 9;
    plain.variation_id = 57;
    EXPECT_EQ(plain.toDictionary(),
              kit::JSON::parse(R"({"add-to-cart": 9, "quantity": 0, "product_id": 9})"));
}

TEST_F(NewCartProductModelTest, InitProduct_TwoVariations_TakesQuantityAndFirstVariationOnly) {
    auto product = carttest::fakeLine({.id = 77, .quantity = 3, .title = "خودکار"});
    product->variations = std::vector<ServerVariation>{
        variationWith(5, std::vector<std::pair<std::string, std::string>>{{"a", "1"}}),
        variationWith(6, std::nullopt)};
    const NewCartProductModel line(*product);
    EXPECT_EQ(line.add_to_cart, 77);
    EXPECT_EQ(line.product_id, 77);
    EXPECT_EQ(line.quantity, 3);
    // The constructor leaves an engaged 0 here, not an empty optional. The variation's own id, 5,
    // is found only in line.variation.
    EXPECT_EQ(line.variation_id, std::optional<std::int64_t>(0));
    EXPECT_EQ(line.title_with_variation, "");
    ASSERT_TRUE(line.variation.has_value());
    EXPECT_EQ(line.variation->variation_id, 5);

    // An empty list must give no variation, since there is no first element to take.
    product->variations = std::vector<ServerVariation>();
    EXPECT_FALSE(NewCartProductModel(*product).variation.has_value());
}

}  // namespace
}  // namespace app
