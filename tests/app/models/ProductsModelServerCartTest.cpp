/*
 * Checks how ProductsModel::parseServerCart turns server cart lines into product records. A line
 * with a "variation" value replaces the product's variations with the single chosen one, prices it
 * per unit and adds its attribute values to the title. A line without that value keeps the
 * product's own list. A table of one-line carts covers the arithmetic and the naming, and the
 * tests after it cover a recorded reply and input without lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/models/ModelTestSupport.h"
#include "models/ProductsModel.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

using support::fixture;
using testing::parsed;

// Negating kMin would give one more than kMax, which is why dividing it by -1 needs a case of its
// own.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct LineCase {
    // Also ends the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string line;  // one server cart line; its product is titled "Shirt"
    std::int64_t quantity;
    std::int64_t variationId;
    // The unit price, line_subtotal divided by quantity: 300 for 2 pieces gives 150.
    std::int64_t displayPrice;
    // Names lose every "attribute_" in them, not just the leading one, so
    // "attribute_pa_attribute_x" gives "pa_x". Values stay as sent, even when percent-encoded.
    std::vector<std::pair<std::string, std::string>> attributes;
    // The product title followed by " - " and the value of each attribute in reply order; with no
    // attributes it is the bare title.
    std::string title;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseServerCartLineTest : public testing::ModelCaseTest<LineCase> {};

TEST_P(ParseServerCartLineTest, ParseServerCart_LineWithVariation_GivesTheOneChosenVariation) {
    const auto& c = GetParam();
    auto products = ProductsModel::parseServerCart(parsed("[" + c.line + "]"));
    // These checks stop the test early, because calling front() on an absent or empty list would
    // be undefined.
    ASSERT_TRUE(products.has_value());
    ASSERT_EQ(products->size(), 1u);
    const auto& product = *products->front();
    // The product object itself says 9, so this shows that the line's quantity wins, even when it
    // is 0 or missing.
    EXPECT_EQ(product.quantity, c.quantity);
    EXPECT_EQ(product.variation_id, c.variationId);
    EXPECT_EQ(product.title_with_varation, c.title);
    EXPECT_EQ(product.title, "Shirt");
    ASSERT_TRUE(product.variations.has_value());
    // The product sends two variations; one left means they were replaced, not added to.
    ASSERT_EQ(product.variations->size(), 1u);
    const auto& variation = product.variations->front();
    EXPECT_EQ(variation.variation_id, c.variationId);
    EXPECT_EQ(variation.display_price, c.displayPrice);
    // Everything else of the chosen variation is a new record's.
    EXPECT_TRUE(variation.is_in_stock);
    EXPECT_TRUE(variation.variation_is_visible);
    // The list is present even when "variation" is an empty object or an empty list; it then just
    // has no entries.
    ASSERT_TRUE(variation.attributes_array.has_value());
    std::vector<std::pair<std::string, std::string>> attributes;
    for (const auto& a : *variation.attributes_array) attributes.emplace_back(a.name, a.value);
    EXPECT_EQ(attributes, c.attributes);
}

// The quantity of 9 and the two variations differ from what the cases expect, so a value taken
// from the product instead of the line shows up.
const char* const kShirt = R"("product": {"id": 5, "title": "Shirt", "quantity": 9,
    "variations": [{"variation_id": 1}, {"variation_id": 2}]})";

// The text passed in follows a comma, so it must hold at least one key with its value, or the JSON
// is malformed.
std::string line(const std::string& rest) {
    return std::string("{") + kShirt + ", " + rest + "}";
}

// The division drops the fraction toward zero: 100 / 3 gives 33 and -100 / 3 gives -33. A quantity
// of 0, sent or implied by a missing key, gives a price of 0 instead of dividing. The smallest
// int64 divided by -1 would be 9223372036854775808, one above the range, so it becomes kMax;
// divided by 1 it stays kMin.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseServerCartLineTest,
    ::testing::Values(
        LineCase{"one_attribute",
                 line(R"("quantity": 2, "line_subtotal": 300, "variation_id": 57,
                         "variation": {"attribute_pa_color": "red"})"),
                 2,
                 57,
                 150,
                 {{"pa_color", "red"}},
                 "Shirt - red"},
        LineCase{"truncates",
                 line(R"("quantity": 3, "line_subtotal": 100, "variation_id": 8, "variation": {})"),
                 3,
                 8,
                 33,
                 {},
                 "Shirt"},
        LineCase{"truncates_toward_zero",
                 line(R"("quantity": 3, "line_subtotal": -100, "variation_id": 8, "variation": {})"),
                 3,
                 8,
                 -33,
                 {},
                 "Shirt"},
        LineCase{"two_attributes_in_reply_order",
                 line(R"("quantity": 1, "line_subtotal": 90, "variation_id": 9,
                         "variation": {"attribute_size": "XL", "attribute_pa_color": "blue"})"),
                 1,
                 9,
                 90,
                 {{"size", "XL"}, {"pa_color", "blue"}},
                 "Shirt - XL - blue"},
        LineCase{"empty_list_still_chooses",
                 line(R"("quantity": 2, "line_subtotal": 50, "variation_id": 4, "variation": [])"),
                 2,
                 4,
                 25,
                 {},
                 "Shirt"},
        LineCase{"every_prefix_removed_value_kept_encoded",
                 line(R"("quantity": 1, "line_subtotal": 10, "variation_id": 6,
                         "variation": {"attribute_pa_attribute_x": "%D9%82"})"),
                 1,
                 6,
                 10,
                 {{"pa_x", "%D9%82"}},
                 "Shirt - %D9%82"},
        LineCase{
            "number_value_as_text",
            line(
                R"("quantity": 1, "line_subtotal": 10, "variation_id": 6, "variation": {"attribute_size": 42})"),
            1,
            6,
            10,
            {{"size", "42"}},
            "Shirt - 42"},
        // A line of nothing cannot give a unit price; the cart multiplies it by 0 anyway.
        LineCase{
            "zero_quantity",
            line(
                R"("quantity": 0, "line_subtotal": 300, "variation_id": 57, "variation": {"attribute_c": "red"})"),
            0,
            57,
            0,
            {{"c", "red"}},
            "Shirt - red"},
        LineCase{"missing_quantity",
                 line(R"("line_subtotal": 300, "variation_id": 57, "variation": {})"),
                 0,
                 57,
                 0,
                 {},
                 "Shirt"},
        LineCase{
            "quotient_that_does_not_fit_saturates",
            line(
                R"("quantity": -1, "line_subtotal": -9223372036854775808, "variation_id": 3, "variation": {})"),
            -1,
            3,
            kMax,
            {},
            "Shirt"},
        LineCase{
            "smallest_subtotal_by_one",
            line(
                R"("quantity": 1, "line_subtotal": -9223372036854775808, "variation_id": 3, "variation": {})"),
            1,
            3,
            kMin,
            {},
            "Shirt"}),
    [](const auto& info) { return std::string(info.param.name); });

class ProductsModelServerCartTest : public testing::ModelTest {};

// The line's variation_id of 77 has no effect without a "variation" value: the record keeps 0, the
// plain title and both of the product's variations.
TEST_F(ProductsModelServerCartTest, ParseServerCart_LineWithoutVariation_KeepsTheProductsVariations) {
    auto products =
        ProductsModel::parseServerCart(parsed("[" + line(R"("quantity": 4, "variation_id": 77)") + "]"));
    ASSERT_TRUE(products.has_value());
    const auto& product = *products->front();
    EXPECT_EQ(product.quantity, 4);
    EXPECT_EQ(product.variation_id, 0);
    EXPECT_EQ(product.title_with_varation, "Shirt");
    ASSERT_EQ(product.variations->size(), 2u);
    EXPECT_EQ(product.variations->at(1).variation_id, 2);
}

TEST_F(ProductsModelServerCartTest, ParseServerCart_RecordedReply_GivesOneRecordPerLineInOrder) {
    // The lines are nested inside the recorded reply, and parseServerCart is given the list
    // itself, not the whole reply.
    auto products = ProductsModel::parseServerCart(fixture("cart-lines.json").at("data.line_items"));
    ASSERT_TRUE(products.has_value());
    ASSERT_EQ(products->size(), 3u);
    EXPECT_EQ((*products)[0]->id, 4021);
    EXPECT_EQ((*products)[0]->title_with_varation, "پیراهن نخی - قرمز - XL");
    EXPECT_EQ((*products)[0]->variations->front().display_price, 120000);
    EXPECT_EQ((*products)[1]->id, 77);
    EXPECT_EQ((*products)[1]->quantity, 3);
    EXPECT_EQ((*products)[1]->price, 45000);
    // A line without a product still yields its record.
    EXPECT_EQ((*products)[2]->id, 0);
    EXPECT_EQ((*products)[2]->quantity, 1);
}

// Without lines the result is an absent optional rather than an empty list, so callers must check
// it before use.
TEST_F(ProductsModelServerCartTest, ParseServerCart_NoLines_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(ProductsModel::parseServerCart(value).has_value()) << value.compact();
    }
}

}  // namespace
}  // namespace app
