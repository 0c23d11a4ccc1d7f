/*
 * Checks a product variation from reading to storing. The first tests compare a new record with
 * one read from JSON and pin which keys fill which fields. The next ones write the small cart
 * dictionary, read it back, and compare it with the property list form that the basket stores. The
 * last reads a list whose elements are not all objects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/models/ModelTestSupport.h"
#include "models/ServerVariation.h"

namespace app {
namespace {

using testing::parsed;

// Gives flags as text so that flags, numbers and texts fit one table of expected strings.
std::string show(bool value) {
    return value ? "true" : "false";
}

// One field with its expected text in two states: a record made without input, and one read from
// an object that has no keys.
struct Defaults {
    const char* name;
    std::function<std::string(const ServerVariation&)> read;
    std::string newRecord;
    std::string fromEmptyObject;
};

class ServerVariationTest : public testing::ModelTest {};

TEST_F(ServerVariationTest, InitAndEmptyObject_DifferInTheFlagsThatStartTrue) {
    // The four flags start true in a new record but turn false when their key is missing, so a new
    // record and an empty reply are not interchangeable. The attribute list goes the other way,
    // from absent to present with 0 entries.
    const std::vector<Defaults> fields = {
        {"variation_is_visible", [](auto& v) { return show(v.variation_is_visible); }, "true", "false"},
        {"variation_is_active", [](auto& v) { return show(v.variation_is_active); }, "true", "false"},
        {"is_purchasable", [](auto& v) { return show(v.is_purchasable); }, "true", "false"},
        {"is_in_stock", [](auto& v) { return show(v.is_in_stock); }, "true", "false"},
        {"attributes_array",
         [](auto& v) { return v.attributes_array ? std::to_string(v.attributes_array->size()) : "absent"; },
         "absent", "0"},
        {"downloads", [](auto& v) { return show(v.downloads.has_value()); }, "false", "false"},
        {"display_price", [](auto& v) { return std::to_string(v.display_price); }, "0", "0"},
        {"is_sold_individually", [](auto& v) { return v.is_sold_individually; }, "", ""},
    };
    const ServerVariation fresh;
    const ServerVariation read(kit::JSON::object());
    for (const auto& field : fields) {
        EXPECT_EQ(field.read(fresh), field.newRecord) << "init() " << field.name;
        EXPECT_EQ(field.read(read), field.fromEmptyObject) << "empty object " << field.name;
    }
}

TEST_F(ServerVariationTest, Init_FullObject_ReadsEveryKey) {
    const ServerVariation v(parsed(R"({"variation_id": 501, "variation_is_visible": true,
        "variation_is_active": true, "is_purchasable": true, "display_price": 120000,
        "display_regular_price": 150000, "image_src": "s", "image_link": "l", "image_title": "t",
        "image_alt": "a", "image_caption": "c", "image_srcset": "ss", "image_sizes": "sz", "price_html": "ph",
        "availability_html": "ah", "sku": "k", "weight": "0.5", "dimensions": "1x2x3", "min_qty": 1,
        "max_qty": 5, "backorders_allowed": true, "is_in_stock": true, "is_downloadable": true,
        "is_virtual": true, "downloadable": true, "is_sold_individually": "yes",
        "variation_description": "d", "downloads": [{"id": "1", "name": "n", "file": "f"}],
        "attributes_array": [{"name": "pa_color", "value": "red"}]})"));
    EXPECT_EQ(v.variation_id, 501);
    // These flags are true in a new record too, so this line proves the keys are read only
    // together with the empty object test, where they come out false.
    EXPECT_TRUE(v.variation_is_visible && v.variation_is_active && v.is_purchasable && v.is_in_stock);
    EXPECT_EQ(v.display_price, 120000);
    EXPECT_EQ(v.display_regular_price, 150000);
    // One letter per key: s, l, t, a and c join to "sltac", so two swapped image keys would change
    // the order and fail.
    EXPECT_EQ(v.image_src + v.image_link + v.image_title + v.image_alt + v.image_caption, "sltac");
    EXPECT_EQ(v.image_srcset + "|" + v.image_sizes + "|" + v.price_html + "|" + v.availability_html,
              "ss|sz|ph|ah");
    EXPECT_EQ(v.sku, "k");
    EXPECT_EQ(v.weight, "0.5");
    EXPECT_EQ(v.dimensions, "1x2x3");
    EXPECT_EQ(v.min_qty, 1);
    EXPECT_EQ(v.max_qty, 5);
    EXPECT_TRUE(v.backorders_allowed && v.is_downloadable && v.is_virtual && v.downloadable);
    EXPECT_EQ(v.is_sold_individually, "yes");
    EXPECT_EQ(v.variation_description, "d");
    ASSERT_TRUE(v.downloads.has_value());
    EXPECT_EQ(v.downloads->at(0).file, "f");
    ASSERT_EQ(v.attributes_array->size(), 1u);
    EXPECT_EQ(v.attributes_array->at(0).name, "pa_color");
    EXPECT_EQ(v.attributes_array->at(0).value, "red");
}

TEST_F(ServerVariationTest, Init_Downloads_ReadOnlyWhenIsDownloadable) {
    struct Case {
        const char* json;
        // No value means the download list must be absent, which is different from a list of 0
        // files.
        std::optional<std::size_t> files;
    };
    // The list is kept when is_downloadable is true and it has entries. The similar key
    // "downloadable" does not open the gate, and an empty list is read as absent, not as 0 files.
    const Case cases[] = {
        {R"({"is_downloadable": false, "downloads": [{"id": "1"}]})", std::nullopt},
        {R"({"is_downloadable": true, "downloads": []})", std::nullopt},
        {R"({"downloadable": true, "downloads": [{"id": "1"}]})", std::nullopt},
        {R"({"is_downloadable": true, "downloads": [{"id": "1"}, {"id": "2"}]})", 2u},
    };
    for (const auto& c : cases) {
        const ServerVariation v(parsed(c.json));
        EXPECT_EQ(v.downloads ? std::optional(v.downloads->size()) : std::nullopt, c.files) << c.json;
    }
}

TEST_F(ServerVariationTest, CartDictionary_NewRecord_GivesFourEntriesWithAnEmptyList) {
    // A new record has no attribute list, yet the dictionary writes an empty one, so a reader
    // finds the same four keys either way.
    EXPECT_EQ(ServerVariation().cartDictionary(),
              parsed(R"({"variation_id": 0, "display_price": 0, "weight": "", "attributes_array": []})"));
}

TEST_F(ServerVariationTest, CartDictionary_ReadBack_RestoresTheCartFieldsOnly) {
    // The sent "100%25" decodes to "100%". The sku, stock flag and downloads are set here so that
    // their loss after the round trip can be seen.
    const ServerVariation original(parsed(R"({"variation_id": 57, "display_price": 150, "weight": "0.5",
        "sku": "lost", "is_in_stock": true, "is_downloadable": true, "downloads": [{"id": "1"}],
        "attributes_array": [{"name": "%D8%B1%D9%86%DA%AF", "value": "100%25"}]})"));
    const auto dictionary = original.cartDictionary();
    EXPECT_EQ(dictionary.count(), 4u);
    // Written as decoded, so reading back decodes once more.
    EXPECT_EQ(dictionary.at("attributes_array.0.name").string(), "رنگ");
    EXPECT_EQ(dictionary.at("attributes_array.0.value").string(), "100%");

    const ServerVariation back(dictionary);
    EXPECT_EQ(back.variation_id, 57);
    EXPECT_EQ(back.display_price, 150);
    EXPECT_EQ(back.weight, "0.5");
    ASSERT_EQ(back.attributes_array->size(), 1u);
    EXPECT_EQ(back.attributes_array->at(0).name, "رنگ");
    // The dictionary held "100%", and the second decoding meets a percent sign without two hex
    // digits, so the text is emptied. The name survives because it has no percent signs left.
    EXPECT_EQ(back.attributes_array->at(0).value, "");
    EXPECT_EQ(back.sku, "");
    // The original was in stock. The cart dictionary has no such key, and a missing key reads as
    // false, not as the true of a new record.
    EXPECT_FALSE(back.is_in_stock);
    EXPECT_FALSE(back.downloads.has_value());
}

// The basket stores the property list; it must hold what the cart dictionary holds.
TEST_F(ServerVariationTest, CartPropertyList_HoldsTheCartDictionarysEntries) {
    // The inputs cover defaults, a negative price, a decoded percent sign, an attribute without a
    // value, a numeric weight and an attribute entry that is no list, so that both writers must
    // treat them alike.
    const char* cases[] = {
        "{}",
        R"({"variation_id": 57, "display_price": -150, "weight": "0.5", "sku": "lost",
            "attributes_array": [{"name": "%D8%B1%D9%86%DA%AF", "value": "100%25"}, {"name": "size"}]})",
        R"({"variation_id": 9, "weight": 2.5, "attributes_array": "not a list"})",
    };
    for (const char* json : cases) {
        const ServerVariation variation(parsed(json));
        EXPECT_EQ(kit::PlistValue(variation.cartPropertyList()), variation.cartDictionary().toPropertyList())
            << json;
    }
    // An absent attribute list cannot come from the JSON cases, because reading makes it present,
    // so it is set up by hand.
    ServerVariation unread;
    unread.attributes_array.reset();
    EXPECT_EQ(kit::PlistValue(unread.cartPropertyList()), unread.cartDictionary().toPropertyList());
}

TEST_F(ServerVariationTest, ListFromJSON_NoList_GivesAnEmptyList) {
    for (const auto& value : testing::nonLists()) EXPECT_TRUE(ServerVariation::listFromJSON(value).empty());
    // The text "x" is not skipped: it becomes a variation with id 0, so positions in the result
    // still match positions in the input.
    const auto list =
        ServerVariation::listFromJSON(parsed(R"([{"variation_id": 2}, "x", {"variation_id": 1}])"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].variation_id, 2);
    EXPECT_EQ(list[1].variation_id, 0);
    EXPECT_EQ(list[2].variation_id, 1);
}

}  // namespace
}  // namespace app
