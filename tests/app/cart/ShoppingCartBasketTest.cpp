/*
 * Checks how ShoppingCart keeps its lines in the user defaults under "basket" and reads them back.
 * Each test works on a defaults file in its own temporary folder. The usual path is to fill the
 * shared cart, save it, and then either inspect the file through storedRecord or call restart,
 * which builds a second cart from the file as a new process would. Other tests cover which changes
 * save by themselves, what clearing removes, how unusable stored values are treated, and the
 * writes reported when the shared cart loads again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CartTestSupport.h"
#include "cart/ShoppingCart.h"
#include "foundation/Console.h"
#include "foundation/PropertyList.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"

namespace app {
namespace {

using carttest::fakeLine;
using carttest::fakeLines;
using carttest::LineSpec;

class ShoppingCartBasketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::testing::resetPlatform();
        kit::Console::setSink([](std::string_view) {});
        // mkdtemp writes the final name over the XXXXXX in place, so it needs a changeable buffer.
        // The string holds the real folder name only after the call, which is why folder_ is set
        // from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "cart-basket-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        path_ = (folder_ / "defaults.json").string();
        // Done after the platform reset, so the cart's saves during the test go to this file.
        kit::UserDefaults::standard().useFile(path_);
    }
    void TearDown() override {
        kit::Console::resetSink();
        kit::testing::resetPlatform();
        std::filesystem::remove_all(folder_);
    }

    // What the next process finds: the defaults read again from the file, and a cart made from them.
    std::unique_ptr<ShoppingCart> restart() {
        kit::UserDefaults::standard().useFile(path_);
        // A separate cart, not the shared one, so lines still in the shared cart's memory cannot
        // hide a save that did not happen.
        return std::make_unique<ShoppingCart>();
    }
    // Opens its own defaults on the file and so sees only what was really written. A missing
    // record also comes back as an empty array; a test that must tell the two apart has to ask for
    // the object itself.
    kit::PlistArray storedRecord() const {
        kit::UserDefaults file(path_);
        return file.array("basket").value_or(kit::PlistArray{});
    }

    std::filesystem::path folder_;
    std::string path_;
};

ServerVariation variationOf(std::int64_t id, std::int64_t price, const std::string& weight,
                            std::vector<ServerVariationAttr> attributes) {
    ServerVariation variation;
    variation.variation_id = id;
    variation.display_price = price;
    variation.weight = weight;
    variation.attributes_array = std::move(attributes);
    return variation;
}

ServerVariationAttr attributeOf(const std::string& name, const std::string& value) {
    ServerVariationAttr attribute;
    attribute.name = name;
    attribute.value = value;
    return attribute;
}

TEST_F(ShoppingCartBasketTest, SaveBasket_StoredRecord_HasTheLineKeysAndKinds) {
    auto line =
        fakeLine({.id = 31, .price = 750, .quantity = 2, .title = "کتاب", .imageSrc = "http://s/a%20b.jpg"});
    // The second variation is there to be dropped: only the first is written to the record.
    line->variations = std::vector<ServerVariation>{variationOf(5, 150, "1kg", {attributeOf("color", "red")}),
                                                    variationOf(6, 200, "2kg", {})};
    ShoppingCart::shared().setCartItems({line, fakeLine({.id = 32, .price = 100})});
    ShoppingCart::shared().saveBasket();

    const kit::PlistArray record = storedRecord();
    ASSERT_EQ(record.size(), 2u);
    const kit::PlistDict& first = *record[0].dictionary();
    // The exact size matters as much as the values, because an extra key in the stored record
    // would pass the checks below unnoticed.
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(first.at("id"), kit::PlistValue(31));
    EXPECT_EQ(first.at("quantity"), kit::PlistValue(2));
    EXPECT_EQ(first.at("title"), kit::PlistValue("کتاب"));
    EXPECT_EQ(first.at("price"), kit::PlistValue(750));
    // The image address is stored decoded, with %20 turned into a space, and has to be encoded
    // again when it is loaded.
    EXPECT_EQ(first.at("images"),
              kit::PlistValue(kit::PlistArray{kit::PlistDict{{"src", "http://s/a b.jpg"}}}));
    const kit::PlistArray& variations = *first.at("variations").array();
    ASSERT_EQ(variations.size(), 1u);
    const kit::PlistDict& variation = *variations[0].dictionary();
    EXPECT_EQ(variation.size(), 4u);
    EXPECT_EQ(variation.at("variation_id"), kit::PlistValue(5));
    EXPECT_EQ(variation.at("display_price"), kit::PlistValue(150));
    EXPECT_EQ(variation.at("weight"), kit::PlistValue("1kg"));
    EXPECT_EQ(variation.at("attributes_array"),
              kit::PlistValue(kit::PlistArray{kit::PlistDict{{"name", "color"}, {"value", "red"}}}));
    const kit::PlistDict& second = *record[1].dictionary();
    // A line without an image still stores one image with an empty src, while a line without
    // variations stores an empty list.
    EXPECT_EQ(second.at("images"), kit::PlistValue(kit::PlistArray{kit::PlistDict{{"src", ""}}}));
    EXPECT_EQ(second.at("variations"), kit::PlistValue(kit::PlistArray{}));
}

TEST_F(ShoppingCartBasketTest, RoundTrip_LineTable_ComesBackAfterRestart) {
    struct Case {
        const char* name;
        // Each row makes its line only when its turn comes, so no line object is shared between
        // rows.
        std::function<ShoppingCart::Line()> line;
        // The price the total should use, which is the stored variation's display_price when there
        // is one. In the last row 9007199254740993 is 2^53 + 1, which a double would round to
        // 9007199254740992, so prices must not pass through floating point.
        std::int64_t unitPrice;
        std::string imageSrc;
        std::optional<std::int64_t> variationId;  // of the one stored variation
    };
    const Case cases[] = {
        {"plain line without image",
         [] { return fakeLine({.id = 1, .price = 750, .quantity = 3, .title = "دفتر"}); }, 750, "",
         std::nullopt},
        {"encoded image address comes back encoded",
         [] { return fakeLine({.id = 2, .price = 10, .imageSrc = "http://s/%D9%85%20x.jpg"}); }, 10,
         "http://s/%D9%85%20x.jpg", std::nullopt},
        {"only the first variation is kept and prices the line",
         [] {
             auto line = fakeLine({.id = 3, .price = 999, .quantity = 2, .variationId = 5});
             line->variations = std::vector<ServerVariation>{
                 variationOf(5, 150, "1kg", {attributeOf("رنگ", "قرمز")}), variationOf(6, 200, "", {})};
             return line;
         },
         150, "", 5},
        {"a line marked deleted comes back as an ordinary line",
         [] { return fakeLine({.id = 4, .price = 20, .deleted = true}); }, 20, "", std::nullopt},
        {"a price beyond double precision stays exact",
         [] { return fakeLine({.id = 5, .price = 9007199254740993}); }, 9007199254740993, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShoppingCart::Line original = c.line();
        ShoppingCart::shared().setCartItems({original});
        ShoppingCart::shared().saveBasket();

        const auto next = restart();

        ASSERT_EQ(next->CartItems().size(), 1u);
        const ProductsModel& line = *next->CartItems()[0];
        EXPECT_EQ(line.id, original->id);
        EXPECT_EQ(line.quantity, original->quantity);
        EXPECT_EQ(line.title, original->title);
        // The line keeps its own price, such as 999, even where the variation's 150 is what counts
        // in the total.
        EXPECT_EQ(line.price, original->price);
        // The deleted mark is not part of the record, so a line deleted before saving is an
        // ordinary line after a restart.
        EXPECT_FALSE(line.deleted);
        // The line's own variation_id is not stored either: the row that sets it to 5 gets 0 back,
        // and the 5 survives only in the variation record.
        EXPECT_EQ(line.variation_id, 0);
        EXPECT_EQ(line.title_with_varation, original->title);
        ASSERT_TRUE(line.images.has_value());
        ASSERT_EQ(line.images->size(), 1u);
        EXPECT_EQ(line.images->front()->src, c.imageSrc);
        ASSERT_TRUE(line.variations.has_value());
        EXPECT_EQ(line.variations->size(), c.variationId ? 1u : 0u);
        if (c.variationId && !line.variations->empty()) {
            EXPECT_EQ(line.variations->front().variation_id, *c.variationId);
            EXPECT_EQ(line.variations->front().display_price, c.unitPrice);
        }
        // An empty shipping choice adds no cost, so the total is unit price times quantity: 2 ×
        // 150 = 300 for the row with variations, not 2 × 999.
        next->setShipping(OrderDetailsModel::ShippingLines());
        EXPECT_EQ(next->Total, c.unitPrice * original->quantity);
    }
}

// No row saves after its change, so the new quantities can reach the file only if the cart method
// stores them itself. This holds for setItemQuantity with its last argument false as well.
TEST_F(ShoppingCartBasketTest, Restart_AfterQuantityChanges_KeepsTheNewQuantities) {
    struct Case {
        const char* name;
        std::function<void(ShoppingCart&)> change;
        std::vector<std::int64_t> quantities;
    };
    const Case cases[] = {
        {"addItem of a new product", [](ShoppingCart& c) { c.addItem(fakeLine({.id = 9})); }, {2, 1, 1}},
        {"addItem of a product in the cart", [](ShoppingCart& c) { c.addItem(fakeLine({.id = 1})); }, {3, 1}},
        {"increaseQuantity", [](ShoppingCart& c) { c.increaseQuantity(2); }, {2, 2}},
        {"decreaseQuantity", [](ShoppingCart& c) { c.decreaseQuantity(1); }, {1, 1}},
        {"setItemQuantity without sync", [](ShoppingCart& c) { c.setItemQuantity(2, 0, 7, false); }, {2, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShoppingCart::shared().setCartItems(fakeLines({{.id = 1, .quantity = 2}, {.id = 2, .quantity = 1}}));
        ShoppingCart::shared().saveBasket();

        c.change(ShoppingCart::shared());

        // From quantities 2 and 1, adding product 1 again gives 3 and 1, not a third line, while
        // the unknown product 9 is appended with quantity 1.
        EXPECT_EQ(carttest::quantities(*restart()), c.quantities);
    }
}

TEST_F(ShoppingCartBasketTest, ClearCart_StoredLines_RemovesTheRecordFromTheFile) {
    ShoppingCart::shared().setCartItems(fakeLines({{.id = 1, .quantity = 2}}));
    ShoppingCart::shared().saveBasket();
    ASSERT_EQ(storedRecord().size(), 1u);

    ShoppingCart::shared().clearCart();

    // Asks for the raw value because the key itself must be gone. An empty list left behind would
    // look the same through storedRecord.
    EXPECT_FALSE(kit::UserDefaults(path_).object("basket").has_value());
    EXPECT_TRUE(restart()->CartItems().empty());
}

// A stored value is used only if it is an array made up of dictionaries. One wrong element
// discards the whole basket: the last row has a usable line with id 1 beside the number 3, and the
// cart still starts empty.
TEST_F(ShoppingCartBasketTest, Creation_StoredValueOfAnotherKind_StartsEmpty) {
    const kit::PlistValue stored[] = {
        kit::PlistValue("basket"),
        kit::PlistValue(12),
        kit::PlistValue(kit::PlistDict{{"id", 1}}),
        kit::PlistValue(kit::PlistArray{}),
        kit::PlistValue(kit::PlistArray{kit::PlistValue("line")}),
        kit::PlistValue(kit::PlistArray{kit::PlistDict{{"id", 1}}, kit::PlistValue(3)}),
    };
    for (const auto& value : stored) {
        // Each value replaces the one before it under the same key, so the rows need no clearing
        // in between.
        kit::UserDefaults::standard().set(value, "basket");
        EXPECT_TRUE(restart()->CartItems().empty());
    }
    // Missing keys do not make a line unusable, in contrast to an element of the wrong kind. This
    // line has only an id and a title and is loaded with price 0.
    kit::UserDefaults::standard().set(
        kit::PlistArray{kit::PlistDict{{"id", 8}, {"title", "بی‌قیمت"}}}, "basket");
    const auto cart = restart();
    ASSERT_EQ(cart->CartItems().size(), 1u);
    EXPECT_EQ(cart->CartItems()[0]->id, 8);
    EXPECT_EQ(cart->CartItems()[0]->price, 0);
}

TEST_F(ShoppingCartBasketTest, LoadBasket_StoredLines_WritesThemThroughTheObserver) {
    ShoppingCart::shared().setCartItems(fakeLines({{.id = 1, .price = 100, .quantity = 2}}));
    ShoppingCart::shared().saveBasket();
    // Empties only the cart in memory. Setting the lines does not save them, so the record written
    // above is still there to load.
    ShoppingCart::shared().setCartItems({});
    // Created after the setup, so the log holds only the writes made by loadBasket.
    carttest::CartEventLog log;

    ShoppingCart::shared().loadBasket();

    EXPECT_EQ(carttest::quantities(ShoppingCart::shared()), std::vector<std::int64_t>{2});
    // One line of quantity 2 at price 100 is reported with its quantities as "2" and a value of
    // 200, the same entries an ordinary write of these lines gives.
    EXPECT_EQ(log.entries, carttest::CartEventLog::linesWritten("2", 200));
}

}  // namespace
}  // namespace app
