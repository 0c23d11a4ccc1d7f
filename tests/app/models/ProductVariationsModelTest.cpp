/*
 * Checks how ProductVariationsModel reads variation objects from JSON. Its parse drops elements
 * without a usable price and gives an absent result when nothing is left, while the constructor
 * fills one record with nested dimensions, images, downloads and attributes. The nested lists
 * differ in whether missing data gives an empty list or an absent one.
 */
#include <gtest/gtest.h>

#include "app/models/ModelTestSupport.h"
#include "models/ProductVariationsModel.h"

namespace app {
namespace {

using testing::parsed;

class ProductVariationsModelTest : public testing::ModelTest {};

// The price is tested as text: nothing, spaces or a tab count as blank, and so does a missing key.
// The number 0 reads as "0" and is kept.
TEST_F(ProductVariationsModelTest, Parse_BlankPrices_AreSkipped) {
    auto variations = ProductVariationsModel::parse(parsed(R"([
        {"id": 1, "price": ""}, {"id": 2, "price": "  "}, {"id": 3}, {"id": 4, "price": "\t"},
        {"id": 5, "price": "1200"}, {"id": 6, "price": "\n"}, {"id": 7, "price": 0}])"));
    ASSERT_TRUE(variations.has_value());
    std::vector<std::int64_t> ids;
    for (const auto& v : *variations) ids.push_back(v->id);
    // A line break is not blank, and a number reads as its digits.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 6, 7}));
    EXPECT_EQ((*variations)[0]->price, "1200");
}

// A regular_price does not stand in for a missing price, and the bare 4 has none either. With
// every element skipped the result is absent, not an empty list.
TEST_F(ProductVariationsModelTest, Parse_NothingWithAPrice_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(ProductVariationsModel::parse(value).has_value()) << value.compact();
    }
    EXPECT_FALSE(ProductVariationsModel::parse(parsed(R"([{"price": ""}, {"regular_price": "5"}, 4])")));
}

// The lists need different checks before use: image and downloads are present but empty, although
// a download was sent, while an empty attributes list gives an absent one.
TEST_F(ProductVariationsModelTest, Init_MissingParts_GiveThePresentDefaults) {
    const ProductVariationsModel variation(parsed(R"({"price": "10", "attributes": [],
        "downloads": [{"id": "1", "name": "n", "file": "f"}]})"));
    ASSERT_NE(variation.dimensions, nullptr);
    EXPECT_EQ(variation.dimensions->unit, "");
    ASSERT_TRUE(variation.image.has_value());
    EXPECT_TRUE(variation.image->empty());
    ASSERT_TRUE(variation.downloads.has_value());
    EXPECT_TRUE(variation.downloads->empty());
    EXPECT_FALSE(variation.attributes.has_value());

    // A record made without JSON has null dimensions, so they need a check before use.
    const ProductVariationsModel fresh;
    EXPECT_EQ(fresh.dimensions, nullptr);
    EXPECT_FALSE(fresh.image.has_value());
    EXPECT_FALSE(fresh.downloads.has_value());
}

TEST_F(ProductVariationsModelTest, Init_FullObject_ReadsTextsAsSentAndAttributesDecoded) {
    const ProductVariationsModel v(parsed(R"({"id": 9, "created_at": "c", "updated_at": "u",
        "downloadable": true, "virtual": true, "permalink": "p", "sku": "s", "price": "1,200.50",
        "regular_price": "1500", "sale_price": "1200", "sale_price_dates_from": "f", "sale_price_dates_to": "t",
        "taxable": true, "tax_status": "ts", "tax_class": "tc", "managing_stock": true, "stock_quantity": 4,
        "in_stock": true, "backordered": true, "purchaseable": true, "visible": true, "on_sale": true,
        "weight": "0.4", "dimensions": {"length": "1"}, "shipping_class": "sc", "shipping_class_id": 3,
        "image": [{"src": "a b"}], "download_limit": 2, "download_expiry": 7,
        "attributes": [{"name": "%D8%B1%D9%86%DA%AF", "slug": "pa%5Fcolor", "option": "%zz"}]})"));
    EXPECT_EQ(v.id, 9);
    // The price stays text here, so its thousands separator and decimals survive.
    EXPECT_EQ(v.price, "1,200.50");
    EXPECT_EQ(v.regular_price, "1500");
    EXPECT_EQ(v.sale_price, "1200");
    EXPECT_EQ(v.sale_price_dates_to, "t");
    EXPECT_TRUE(v.downloadable && v.virtual_ && v.taxable && v.managing_stock && v.in_stock &&
                v.backordered && v.purchaseable && v.visible && v.on_sale);
    EXPECT_EQ(v.stock_quantity, 4);
    EXPECT_EQ(v.weight, "0.4");
    EXPECT_EQ(v.dimensions->length, "1");
    EXPECT_EQ(v.shipping_class, "sc");
    EXPECT_EQ(v.shipping_class_id, 3);
    ASSERT_EQ(v.image->size(), 1u);
    // The nested image encodes its src just as a separately built ProductImagesModel does.
    EXPECT_EQ(v.image->at(0)->src, "a%20b");
    EXPECT_EQ(v.download_limit, 2);
    EXPECT_EQ(v.download_expiry, 7);
    ASSERT_TRUE(v.attributes.has_value());
    ASSERT_EQ(v.attributes->size(), 1u);
    // Attribute texts are percent-decoded: "%5F" gives an underscore, and the malformed "%zz"
    // gives an empty text instead of the raw one.
    EXPECT_EQ(v.attributes->at(0).name, "رنگ");
    EXPECT_EQ(v.attributes->at(0).slug, "pa_color");
    EXPECT_EQ(v.attributes->at(0).option, "");
}

TEST_F(ProductVariationsModelTest, VariationAttributesParse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(ProductVariationsModel::VariationAttributesModel::parse(value).has_value())
            << value.compact();
    }
}

}  // namespace
}  // namespace app
