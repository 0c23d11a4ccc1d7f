/*
 * Checks how ProductsModel reads products from JSON, one at a time or as a list through parse.
 * Tables of small reader functions turn fields of different types into text, so that one loop can
 * compare them all and name the one that fails. Other tests cover keys of the wrong kind, the
 * strict rule for prices, the condition for reading downloads, and a stored basket that comes back
 * through the property list conversion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "app/models/ModelTestSupport.h"
#include "foundation/PropertyList.h"
#include "models/ProductsModel.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

using support::fixture;
using testing::parsed;

std::string show(bool value) {
    return value ? "true" : "false";
}
// Arguments must have exactly one of the overloaded types: a plain int or a size_t converts
// equally well to bool and to std::int64_t, so the call would be ambiguous. That is why sizes go
// through std::to_string instead.
std::string show(std::int64_t value) {
    return std::to_string(value);
}
// Showing an empty optional as "absent" keeps it apart from a stored 0.
std::string show(const std::optional<std::int64_t>& value) {
    return value ? show(*value) : "absent";
}
template <class T>
std::string count(const std::optional<std::vector<T>>& list) {
    // An absent list and a present but empty one must stay distinct, "absent" against "0", because
    // the model gives one or the other depending on the field.
    return list ? std::to_string(list->size()) : "absent";
}

struct Field {
    const char* name;
    // The generic lambdas in the tables are called with a const record, so a reader cannot change
    // what later rows see.
    std::function<std::string(const ProductsModel&)> read;
    std::string expected;
};

class ProductsModelTest : public testing::ModelTest {};

// The fixture supplies app-state keys too where a row expects "absent", "0" or "false" at the end
// of the table; those rows show that the constructor leaves such fields at their new-record
// values.
TEST_F(ProductsModelTest, Init_FullFixture_ReadsEveryKeyAndLeavesAppStateAlone) {
    const ProductsModel p(fixture("products-full.json"));
    // Rows that call value() and at() throw when a list is absent or too short, which fails the
    // test instead of reading invalid memory.
    const std::vector<Field> fields = {
        {"id", [](auto& p) { return show(p.id); }, "4021"},
        {"title", [](auto& p) { return p.title; }, "پیراهن نخی"},
        {"title_with_varation", [](auto& p) { return p.title_with_varation; }, "پیراهن نخی"},
        {"related_ids",
         [](auto& p) {
             // Joining the three ids checks their order as well as their values.
             return show(p.related_ids.at(0)) + "," + show(p.related_ids.at(1)) + "," +
                    show(p.related_ids.at(2));
         },
         "11,12,13"},
        {"shipping_required", [](auto& p) { return show(p.shipping_required); }, "true"},
        {"parent_id", [](auto& p) { return show(p.parent_id); }, "7"},
        {"zephlon_video_post", [](auto& p) { return p.zephlon_video_post; },
         "https://shop.example/video/4021"},
        {"regular_price", [](auto& p) { return p.regular_price; }, "150000"},
        {"total_sales", [](auto& p) { return show(p.total_sales); }, "42"},
        {"sale_price", [](auto& p) { return show(p.sale_price); }, "120000"},
        {"sku", [](auto& p) { return p.sku; }, "SH-4021"},
        {"rating_count", [](auto& p) { return show(p.rating_count); }, "5"},
        {"managing_stock", [](auto& p) { return show(p.managing_stock); }, "true"},
        {"stock_quantity", [](auto& p) { return show(p.stock_quantity); }, "9"},
        {"backordered", [](auto& p) { return show(p.backordered); }, "true"},
        {"on_sale", [](auto& p) { return show(p.on_sale); }, "true"},
        {"status", [](auto& p) { return p.status; }, "publish"},
        {"download_limit", [](auto& p) { return show(p.download_limit); }, "3"},
        {"permalink", [](auto& p) { return p.permalink; }, "https://shop.example/product/shirt"},
        {"taxable", [](auto& p) { return show(p.taxable); }, "true"},
        {"purchaseable", [](auto& p) { return show(p.purchaseable); }, "true"},
        {"description", [](auto& p) { return p.description; }, "<p>پارچه نخی</p>"},
        {"type", [](auto& p) { return p.type; }, "variable"},
        {"reviews_allowed", [](auto& p) { return show(p.reviews_allowed); }, "true"},
        {"catalog_visibility", [](auto& p) { return p.catalog_visibility; }, "visible"},
        {"download_expiry", [](auto& p) { return show(p.download_expiry); }, "30"},
        {"dimensions",
         [](auto& p) {
             // The unit follows the height without a separator, so 70, 50, 2 and "cm" read as
             // "70x50x2cm".
             return p.dimensions->length + "x" + p.dimensions->width + "x" + p.dimensions->height +
                    p.dimensions->unit;
         },
         "70x50x2cm"},
        {"price", [](auto& p) { return show(p.price); }, "120000"},
        {"product_url", [](auto& p) { return p.product_url; }, "https://shop.example/out/4021"},
        {"updated_at", [](auto& p) { return p.updated_at; }, "2023-05-02 10:00:00"},
        {"shipping_class", [](auto& p) { return p.shipping_class; }, "light"},
        {"attributes[0].name", [](auto& p) { return p.attributes.value().at(0)->name; }, "رنگ"},
        {"menu_order", [](auto& p) { return show(p.menu_order); }, "2"},
        {"special_offer_remaining_time", [](auto& p) { return show(p.special_offer_remaining_time); },
         "3600"},
        {"virtual", [](auto& p) { return show(p.virtual_); }, "true"},
        {"downloadable", [](auto& p) { return show(p.downloadable); }, "true"},
        {"downloads[0].file", [](auto& p) { return p.downloads.value().at(0).file; },
         "https://shop.example/files/guide.pdf"},
        {"created_at", [](auto& p) { return p.created_at; }, "2023-01-01 09:00:00"},
        {"tax_class", [](auto& p) { return p.tax_class; }, "reduced"},
        {"price_html", [](auto& p) { return p.price_html; }, "<span>120,000</span>"},
        {"in_stock", [](auto& p) { return show(p.in_stock); }, "true"},
        {"sold_individually", [](auto& p) { return show(p.sold_individually); }, "true"},
        {"short_description", [](auto& p) { return p.short_description; }, "پیراهن"},
        {"tax_status", [](auto& p) { return p.tax_status; }, "taxable"},
        {"shipping_taxable", [](auto& p) { return show(p.shipping_taxable); }, "true"},
        {"average_rating", [](auto& p) { return p.average_rating; }, "4.50"},
        {"download_type", [](auto& p) { return p.download_type; }, "standard"},
        {"button_text", [](auto& p) { return p.button_text; }, "خرید"},
        {"featured_src", [](auto& p) { return p.featured_src; }, "https://shop.example/img/shirt.jpg"},
        {"visible", [](auto& p) { return show(p.visible); }, "true"},
        {"purchase_note", [](auto& p) { return p.purchase_note; }, "سپاس"},
        {"_sale_price_dates_from", [](auto& p) { return p._sale_price_dates_from; }, "2023-05-01"},
        {"_sale_price_dates_to", [](auto& p) { return p._sale_price_dates_to; }, "2023-05-31"},
        {"backorders_allowed", [](auto& p) { return show(p.backorders_allowed); }, "true"},
        {"images in reply order",
         [](auto& p) { return show(p.images.value().at(0)->id) + "," + show(p.images.value().at(1)->id); },
         "90,91"},
        {"images[0].src encoded", [](auto& p) { return p.images.value().at(0)->src; },
         "https://shop.example/img/%D9%BE%DB%8C%D8%B1%D8%A7%D9%87%D9%86%201.jpg"},
        {"featured", [](auto& p) { return show(p.featured); }, "true"},
        {"quantity", [](auto& p) { return show(p.quantity); }, "1"},
        {"custom_tabs[0].type", [](auto& p) { return p.custom_tabs.value().at(0).type; }, "map"},
        // Both readers see the one "variations" list; the older one skips the entry with a blank price.
        {"variations", [](auto& p) { return count(p.variations); }, "2"},
        {"variations[0].attribute", [](auto& p) { return p.variations->at(0).attributes_array->at(0).value; },
         "قرمز"},
        {"variationsOld", [](auto& p) { return count(p.variationsOld); }, "1"},
        {"variationsOld[0].id", [](auto& p) { return show(p.variationsOld.value().at(0)->id); }, "501"},
        // Keys that only app state fills are never taken from a reply.
        {"weight", [](auto& p) { return show(p.weight); }, "absent"},
        {"shipping_class_id", [](auto& p) { return show(p.shipping_class_id); }, "absent"},
        {"variation_id", [](auto& p) { return show(p.variation_id); }, "0"},
        {"is_creditItem", [](auto& p) { return show(p.is_creditItem); }, "false"},
        {"deleted", [](auto& p) { return show(p.deleted); }, "false"},
    };
    // An expectation rather than an assertion, so one wrong field does not hide the others.
    for (const auto& field : fields) EXPECT_EQ(field.read(p), field.expected) << field.name;
}

// One reader with two expected texts: it is run on a record made without JSON and on one read from
// an object that has no keys.
struct Defaults {
    const char* name;
    std::function<std::string(const ProductsModel&)> read;
    std::string newRecord;
    std::string fromEmptyObject;
};

// A new record and one read from a reply that lacks every key differ on purpose: reading never keeps a
// new-record value for a key it reads.
TEST_F(ProductsModelTest, InitAndEmptyObject_DifferWhereReadingOverridesDefaults) {
    // The differences run both ways. For example, in_stock goes from true to false and attributes
    // from an empty list to an absent one, while images goes from absent to an empty list. Rows
    // with equal texts fix the fields where both ways of making a record agree.
    const std::vector<Defaults> fields = {
        {"shipping_required", [](auto& p) { return show(p.shipping_required); }, "true", "false"},
        {"purchaseable", [](auto& p) { return show(p.purchaseable); }, "true", "false"},
        {"reviews_allowed", [](auto& p) { return show(p.reviews_allowed); }, "true", "false"},
        {"in_stock", [](auto& p) { return show(p.in_stock); }, "true", "false"},
        {"shipping_taxable", [](auto& p) { return show(p.shipping_taxable); }, "true", "false"},
        {"visible", [](auto& p) { return show(p.visible); }, "true", "false"},
        {"regular_price", [](auto& p) { return p.regular_price; }, "0", ""},
        {"average_rating", [](auto& p) { return p.average_rating; }, "0.00", ""},
        {"sale_price", [](auto& p) { return show(p.sale_price); }, "absent", "0"},
        {"dimensions", [](auto& p) { return show(p.dimensions != nullptr); }, "false", "true"},
        {"images", [](auto& p) { return count(p.images); }, "absent", "0"},
        {"variations", [](auto& p) { return count(p.variations); }, "0", "0"},
        {"attributes", [](auto& p) { return count(p.attributes); }, "0", "absent"},
        {"variationsOld", [](auto& p) { return count(p.variationsOld); }, "0", "absent"},
        {"custom_tabs", [](auto& p) { return count(p.custom_tabs); }, "absent", "absent"},
        {"downloads", [](auto& p) { return count(p.downloads); }, "absent", "absent"},
        {"weight", [](auto& p) { return show(p.weight); }, "absent", "absent"},
        {"shipping_class_id", [](auto& p) { return show(p.shipping_class_id); }, "absent", "absent"},
        {"related_ids", [](auto& p) { return std::to_string(p.related_ids.size()); }, "0", "0"},
        {"title_with_varation", [](auto& p) { return p.title_with_varation; }, "", ""},
        {"price", [](auto& p) { return show(p.price); }, "0", "0"},
    };
    const ProductsModel fresh;
    // An object without keys, so each difference from the new record comes from reading a missing
    // key.
    const ProductsModel read(kit::JSON::object());
    for (const auto& field : fields) {
        EXPECT_EQ(field.read(fresh), field.newRecord) << "init() " << field.name;
        EXPECT_EQ(field.read(read), field.fromEmptyObject) << "empty object " << field.name;
    }
}

// The last value is a list whose element has id 3. The constructor does not look inside it, so the
// id stays 0 like the others; reading lists is the job of parse.
TEST_F(ProductsModelTest, Init_ValueThatIsNoObject_ReadsLikeAnEmptyObject) {
    for (const auto& value :
         {kit::JSON(), kit::JSON(nullptr), kit::JSON("text"), kit::JSON(5), parsed(R"([{"id": 3}])")}) {
        const ProductsModel p(value);
        EXPECT_EQ(p.id, 0) << value.compact();
        EXPECT_FALSE(p.in_stock) << value.compact();
        EXPECT_EQ(p.regular_price, "") << value.compact();
        EXPECT_EQ(p.sale_price, 0) << value.compact();
        EXPECT_FALSE(p.attributes.has_value()) << value.compact();
        EXPECT_EQ(count(p.images), "0") << value.compact();
    }
}

// Single values convert: "15" gives 15, 7 gives "7", "yes" gives true, and 2.9 loses its fraction
// and gives 2. Values of the wrong shape leave only their own field empty or absent, and the rest
// of the record is still read.
TEST_F(ProductsModelTest, Init_KeysOfOtherKinds_ConvertWithoutLosingTheRecord) {
    const ProductsModel p(parsed(R"({"id": "15", "title": 7, "in_stock": "yes", "quantity": 2.9,
        "related_ids": {"a": 1}, "variations": "none", "images": {"src": "x"}, "attributes": "size",
        "dimensions": [1, 2], "custom_tabs": {"title": "t"}})"));
    EXPECT_EQ(p.id, 15);
    EXPECT_EQ(p.title, "7");
    // The longer title is filled from the converted title, so it is "7" as well.
    EXPECT_EQ(p.title_with_varation, "7");
    EXPECT_TRUE(p.in_stock);
    EXPECT_EQ(p.quantity, 2);
    EXPECT_TRUE(p.related_ids.empty());
    // Both variation lists read the same "none", yet one ends up empty and the other absent, so
    // code using them needs different checks.
    EXPECT_EQ(count(p.variations), "0");
    EXPECT_EQ(count(p.variationsOld), "absent");
    EXPECT_EQ(count(p.images), "0");
    EXPECT_EQ(count(p.attributes), "absent");
    // A list in place of an object still creates the dimensions record, only with empty texts. The
    // assertion keeps the next line from following a null pointer.
    ASSERT_NE(p.dimensions, nullptr);
    EXPECT_EQ(p.dimensions->length, "");
    EXPECT_EQ(count(p.custom_tabs), "absent");
}

struct PriceCase {
    // Also ends the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // An empty kit::JSON means that the product object gets no price key at all.
    kit::JSON price;
    std::int64_t expected;
};

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const PriceCase& c, std::ostream* out) {
    *out << c.name;
}

class ProductsModelPriceTest : public testing::ModelCaseTest<PriceCase> {};

TEST_P(ProductsModelPriceTest, Init_Price_ConvertsOnlyAPlainWholeNumber) {
    auto json = kit::JSON::object();
    // Setting the key only for an existing value keeps the "missing" case apart from a key that
    // holds some value.
    if (GetParam().price.exists()) json.set("price", GetParam().price);
    EXPECT_EQ(ProductsModel(json).price, GetParam().expected);
}

// The whole text must be an optional sign and ASCII digits. "750.00", "1,250" and " 750" give 0,
// not the part that could be read, and true gives 0, not 1. The largest int64 is still read, while
// one more gives 0 rather than being held at the limit as the unit price of a server cart line is.
INSTANTIATE_TEST_SUITE_P(
    Prices, ProductsModelPriceTest,
    ::testing::Values(
        PriceCase{"digits", kit::JSON("750"), 750}, PriceCase{"minus", kit::JSON("-3"), -3},
        PriceCase{"plus", kit::JSON("+5"), 5}, PriceCase{"number", kit::JSON(750), 750},
        PriceCase{"decimals", kit::JSON("750.00"), 0}, PriceCase{"fraction_number", kit::JSON(750.5), 0},
        PriceCase{"thousands", kit::JSON("1,250"), 0}, PriceCase{"leading_space", kit::JSON(" 750"), 0},
        PriceCase{"empty", kit::JSON(""), 0}, PriceCase{"persian_digits", kit::JSON("۷۵۰"), 0},
        PriceCase{"int64_max", kit::JSON("9223372036854775807"), std::numeric_limits<std::int64_t>::max()},
        PriceCase{"over_int64", kit::JSON("9223372036854775808"), 0},
        PriceCase{"sign_only", kit::JSON("-"), 0}, PriceCase{"boolean", kit::JSON(true), 0},
        PriceCase{"missing", kit::JSON(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both conditions must hold: downloadable is true and downloads is a list with entries. An empty
// list or a single object gives an absent result, so in these cases a present list has at least
// one file.
TEST_F(ProductsModelTest, Init_Downloads_ReadOnlyForADownloadableProductWithFiles) {
    struct Case {
        const char* json;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"downloadable": false, "downloads": [{"id": "1"}]})", "absent"},
        {R"({"downloadable": true, "downloads": []})", "absent"},
        {R"({"downloadable": true, "downloads": {"id": "1"}})", "absent"},
        {R"({"downloadable": true})", "absent"},
        {R"({"downloadable": true, "downloads": [{"id": "1"}, {"id": "2"}]})", "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(count(ProductsModel(parsed(c.json)).downloads), c.expected) << c.json;
}

// As with parseServerCart, the result is an absent optional and not an empty list.
TEST_F(ProductsModelTest, Parse_NoListOrEmptyList_GivesAbsent) {
    for (const auto& value : testing::nonLists()) {
        EXPECT_FALSE(ProductsModel::parse(value).has_value()) << value.compact();
    }
}

// The bare "text" is kept as a record with id 0, so the result has as many records as the list has
// elements and indexes match. ProductVariationsModel::parse differs here, as it skips elements.
TEST_F(ProductsModelTest, Parse_List_GivesOneRecordPerElementInOrder) {
    auto products = ProductsModel::parse(parsed(R"([{"id": 3}, "text", {"id": 1, "quantity": 3}])"));
    ASSERT_TRUE(products.has_value());
    ASSERT_EQ(products->size(), 3u);
    EXPECT_EQ((*products)[0]->id, 3);
    EXPECT_EQ((*products)[1]->id, 0);
    EXPECT_EQ((*products)[2]->id, 1);
    EXPECT_EQ((*products)[2]->quantity, 3);
}

// The cart stores its lines as small product objects in the defaults store and reads them back here.
TEST_F(ProductsModelTest, Parse_StoredBasket_ReadsBackLinesWithTheirPrices) {
    // This variation is built the way a chosen one looks in the app, with values that can be told
    // from a new record's when they come back.
    ServerVariation chosen;
    chosen.variation_id = 57;
    chosen.display_price = 150;
    chosen.weight = "0.5";
    ServerVariationAttr colour;
    colour.name = "رنگ";
    colour.value = "قرمز";
    chosen.attributes_array = std::vector<ServerVariationAttr>{colour};
    // The conversion can give nothing, so it is checked before the basket below uses its value.
    const auto stored = chosen.cartDictionary().toPropertyList();
    ASSERT_TRUE(stored.has_value());

    // The first line is filled in, with a raw space in its src to show the encoding on the way
    // back. The second has the least a line can hold here: an empty src and a variation without
    // keys.
    const kit::PlistArray basket = {
        kit::PlistDict{{"id", 10},
                       {"quantity", 2},
                       {"title", "پیراهن"},
                       {"price", 120000},
                       {"images", kit::PlistArray{kit::PlistDict{{"src", "https://shop.example/a b.jpg"}}}},
                       {"variations", kit::PlistArray{*stored}}},
        kit::PlistDict{{"id", 11},
                       {"quantity", 1},
                       {"title", "کلاه"},
                       {"price", 900},
                       {"images", kit::PlistArray{kit::PlistDict{{"src", ""}}}},
                       {"variations", kit::PlistArray{kit::PlistDict{}}}},
    };
    // The property list becomes JSON first, so stored lines go through the same parse as a server
    // reply and follow the same rules for missing keys.
    auto lines = ProductsModel::parse(kit::JSON::fromPropertyList(basket));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);

    const auto& first = *(*lines)[0];
    EXPECT_EQ(first.id, 10);
    EXPECT_EQ(first.quantity, 2);
    EXPECT_EQ(first.title, "پیراهن");
    EXPECT_EQ(first.title_with_varation, "پیراهن");
    EXPECT_EQ(first.price, 120000);
    // Comparing the text covers both an absent list and a wrong size, and stops the test before
    // at(0) is reached.
    ASSERT_EQ(count(first.images), "1");
    // Reading the basket encodes src, so a stored "%20" would come back as "%2520". The stored
    // text therefore has to be the unencoded one for the address to come out right.
    EXPECT_EQ(first.images->at(0)->src, "https://shop.example/a%20b.jpg");
    ASSERT_EQ(count(first.variations), "1");
    // The id, unit price, weight and attributes survive the whole trip from cartDictionary through
    // the property list and JSON.
    EXPECT_EQ(first.variations->at(0).variation_id, 57);
    EXPECT_EQ(first.variations->at(0).display_price, 150);
    EXPECT_EQ(first.variations->at(0).weight, "0.5");
    ASSERT_EQ(first.variations->at(0).attributes_array->size(), 1u);
    EXPECT_EQ(first.variations->at(0).attributes_array->at(0).name, "رنگ");
    EXPECT_EQ(first.variations->at(0).attributes_array->at(0).value, "قرمز");
    // The chosen id of 57 is found only in the variations list; the product's own variation_id is
    // not filled by reading.
    EXPECT_EQ(first.variation_id, 0);
    // What the basket does not store takes the missing-key readings.
    EXPECT_FALSE(first.in_stock);
    EXPECT_FALSE(first.visible);
    EXPECT_EQ(first.sale_price, 0);
    EXPECT_NE(first.dimensions, nullptr);
    EXPECT_EQ(count(first.attributes), "absent");
    EXPECT_EQ(count(first.custom_tabs), "absent");
    EXPECT_EQ(count(first.downloads), "absent");
    // The stored variation has a display_price but no price that ProductVariationsModel::parse
    // accepts, so the older list is absent while the newer one has an entry.
    EXPECT_EQ(count(first.variationsOld), "absent");

    const auto& second = *(*lines)[1];
    EXPECT_EQ(second.price, 900);
    ASSERT_EQ(count(second.variations), "1");
    // An empty dictionary still counts as one variation. Its missing keys read as 0 and false,
    // although a new variation record starts out as in stock.
    EXPECT_EQ(second.variations->at(0).variation_id, 0);
    EXPECT_FALSE(second.variations->at(0).is_in_stock);
}

// An emptied basket reads as absent, the same result as a value that is no list.
TEST_F(ProductsModelTest, Parse_EmptyStoredBasket_GivesAbsent) {
    EXPECT_FALSE(ProductsModel::parse(kit::JSON::fromPropertyList(kit::PlistArray{})).has_value());
}

}  // namespace
}  // namespace app
