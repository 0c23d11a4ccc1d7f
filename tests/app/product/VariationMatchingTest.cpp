// The option sheet's narrowing and matching rules, without views.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CartPopupTestSupport.h"
#include "product/VariationMatching.h"

namespace app {
namespace {

using popuptest::fakeAttribute;
using popuptest::fakeVariation;
using popuptest::VariationSpec;
using VariationMatching::Choices;

// The names shown to the shopper. Variations hold slugs such as "red", while choices and picker
// rows hold these names, so the code under test has to translate between the two.
const std::string kRed = "قرمز";
const std::string kBlue = "آبی";

// Green is an option that threeVariations() never uses, which lets the picker tests tell the
// options in use from all those the attribute has.
std::vector<ServerAttribute> colourAndSize() {
    return {fakeAttribute("pa_color", "رنگ", {{"red", kRed}, {"blue", kBlue}, {"green", "سبز"}}),
            fakeAttribute("pa_size", "اندازه", {{"s", "S"}, {"m", "M"}})};
}

std::vector<ServerAttribute> colourOnly() {
    return {colourAndSize().front()};
}

// The price is the id times 100, so it is not zero for the ids used here. An empty colour or size
// leaves that entry open to every option.
VariationSpec both(std::int64_t id, std::string colour, std::string size) {
    return {.id = id,
            .price = id * 100,
            .entries = {{"pa_color", std::move(colour)}, {"pa_size", std::move(size)}}};
}

// Keeps the order of the specs, which the tests rely on when they index the list.
std::vector<ServerVariation> variations(const std::vector<VariationSpec>& specs) {
    std::vector<ServerVariation> list;
    for (const auto& spec : specs) list.push_back(fakeVariation(spec));
    return list;
}

// (red, S), (red, M), (blue, S) by slug.
std::vector<VariationSpec> threeVariations() {
    return {both(1, "red", "s"), both(2, "red", "m"), both(3, "blue", "s")};
}

// A variation is dropped when its price is zero, unless it is downloadable. The test is for zero
// and not for a positive price: -5 stays, so 1, 3 and 4 are left in their order.
TEST(VariationMatchingTest, KeptVariations_PriceOrDownloadable_KeepsInOrder) {
    const auto kept = VariationMatching::keptVariations(variations({
        {.id = 1, .price = 100},
        {.id = 2, .price = 0},
        {.id = 3, .price = 0, .downloadable = true},
        {.id = 4, .price = -5},
    }));
    std::vector<std::int64_t> ids;
    for (const auto& variation : kept) ids.push_back(variation.variation_id);
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 3, 4}));
}

// A choice is a shown name that is turned into its attribute's slug before comparing. With "قرمز"
// and "M" the slugs are "red" and "m", which only variation 2 carries. Every row must be chosen,
// even when a single variation is left, and two fits give no match, so an open entry does not
// yield to an exact one.
TEST(VariationMatchingTest, MatchingVariation_Table_SelectsOnlyASingleFullyChosenFit) {
    ServerVariation noEntries = fakeVariation({.id = 9, .price = 900});
    // Takes the list of entries away altogether, which is a different case from a list that is too
    // short.
    noEntries.attributes_array.reset();
    const struct {
        const char* name;
        std::vector<ServerVariation> kept;
        std::vector<ServerAttribute> attributes;
        // One shown name for each attribute, in the same order; nullopt is a row not chosen yet.
        Choices choices;
        // The id of the variation expected, or nothing when none may be selected.
        std::optional<std::int64_t> match;
    } cases[] = {
        {"both rows chosen", variations(threeVariations()), colourAndSize(), {kRed, "M"}, 2},
        {"a row still unchosen", variations(threeVariations()), colourAndSize(), {kRed, std::nullopt}, {}},
        {"one fit but a row unchosen",
         variations(threeVariations()),
         colourAndSize(),
         {kBlue, std::nullopt},
         {}},
        {"no variation fits", variations(threeVariations()), colourAndSize(), {kBlue, "M"}, {}},
        {"empty value fits every option",
         variations({both(4, "red", ""), both(3, "blue", "s")}),
         colourAndSize(),
         {kRed, "M"},
         4},
        {"empty value and an exact fit both fit",
         variations({both(4, "red", ""), both(2, "red", "m")}),
         colourAndSize(),
         {kRed, "M"},
         {}},
        {"one attribute narrows too",
         variations({{.id = 5, .price = 5, .entries = {{"pa_color", "red"}}},
                     {.id = 6, .price = 6, .entries = {{"pa_color", "blue"}}}}),
         colourOnly(),
         {kBlue},
         6},
        {"values compare with case", variations({both(7, "Red", "s")}), colourAndSize(), {kRed, "S"}, {}},
        {"a choice naming no option keeps only open rows",
         variations({both(1, "red", "s"), both(8, "", "s")}),
         colourAndSize(),
         {"بنفش", "S"},
         8},
        {"a variation with too few entries fits nothing",
         variations({{.id = 5, .price = 5, .entries = {{"pa_color", "red"}}}, both(2, "red", "m")}),
         colourAndSize(),
         {kRed, "M"},
         2},
        {"a variation without entries fits nothing", {noEntries}, colourAndSize(), {kRed, "M"}, {}},
        {"only a short variation left",
         variations({{.id = 5, .price = 5, .entries = {{"pa_color", "red"}}}}),
         colourAndSize(),
         {kRed, "M"},
         {}},
        {"entries naming an unknown attribute",
         variations({{.id = 5, .price = 5, .entries = {{"pa_colour", "red"}, {"pa_size", "s"}}}}),
         colourAndSize(),
         {kRed, "S"},
         {}},
        {"nothing kept", {}, colourAndSize(), {kRed, "S"}, {}},
        {"fewer choices than rows", variations(threeVariations()), colourAndSize(), {kBlue}, {}},
    };
    // The slug comparison is exact, so "Red" is not fitted by the slug "red". A choice that names
    // no option, such as "بنفش", has no slug and fits open entries alone, which leaves variation
    // 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The kept list also serves as the product's list, so a fit is found there as well and the
        // table tests the choosing alone.
        const auto match = VariationMatching::matchingVariation(c.kept, c.kept, c.attributes, c.choices);
        ASSERT_EQ(match.has_value(), c.match.has_value());
        if (match) {
            EXPECT_EQ(match->variation_id, *c.match);
        }
    }
}

// The fit is found among the kept variations, then looked up in the product's list. The result is
// a copy of that record with its slugs replaced by the names shown.
TEST(VariationMatchingTest, MatchingVariation_Match_IsTheProductsCopyCarryingTheShownNames) {
    auto kept = variations(threeVariations());
    auto product = kept;
    // Only the product's list gets this price, so finding 250 in the result shows which list the
    // record was taken from.
    product[1].display_price = 250;
    const auto match = VariationMatching::matchingVariation(kept, product, colourAndSize(), {kRed, "M"});
    ASSERT_TRUE(match);
    EXPECT_EQ(match->display_price, 250) << "looked up in the product's list";
    ASSERT_EQ(match->attributes_array->size(), 2u);
    EXPECT_EQ((*match->attributes_array)[0].value, kRed);
    EXPECT_EQ((*match->attributes_array)[1].value, "M");
    EXPECT_EQ((*product[1].attributes_array)[0].value, "red") << "the product's own record is untouched";

    // Holds variation 1 alone, while the choices lead to variation 2.
    const std::vector<ServerVariation> cutToAnother = {kept[0]};
    EXPECT_FALSE(VariationMatching::matchingVariation(kept, cutToAnother, colourAndSize(), {kRed, "M"}))
        << "a product list cut to another variation finds no match";
    EXPECT_FALSE(VariationMatching::matchingVariation(kept, std::nullopt, colourAndSize(), {kRed, "M"}));
}

// A picker is narrowed by all the choices, its own row's included: with "قرمز" and "S" chosen, the
// colour picker offers red alone although a blue S exists. With a single attribute the choice does
// not narrow, and both colours stay on offer. An open entry brings in every option of its
// attribute, so both sizes are offered for red.
TEST(VariationMatchingTest, PickerContents_Table_OffersWhatTheOtherChoicesAllow) {
    auto noOptions = colourAndSize();
    // Leaves the size attribute in place but without a list of options to take names from.
    noOptions[1].options.reset();
    struct Offer {
        // The attribute's key, such as "pa_color", and not its shown name.
        std::string title;
        std::vector<std::string> rows;
    };
    const struct {
        const char* name;
        std::vector<ServerVariation> kept;
        std::vector<ServerAttribute> attributes;
        Choices choices;
        // Position of the attribute whose picker is asked for; 2 lies beyond the two entries of
        // each variation.
        std::size_t row;
        // Nothing here means no picker opens at all, unlike an Offer with no rows, which is a
        // picker that opens empty.
        std::optional<Offer> offer;
    } cases[] = {
        {"one attribute offers every kept option whatever is chosen",
         variations({{.id = 5, .price = 5, .entries = {{"pa_color", "red"}}},
                     {.id = 6, .price = 6, .entries = {{"pa_color", "blue"}}}}),
         colourOnly(),
         {kRed},
         0,
         Offer{"pa_color", {kRed, kBlue}}},
        {"size M chosen first leaves only red",
         variations(threeVariations()),
         colourAndSize(),
         {std::nullopt, "M"},
         0,
         Offer{"pa_color", {kRed}}},
        {"a chosen row narrows its own picker too",
         variations(threeVariations()),
         colourAndSize(),
         {kRed, "S"},
         0,
         Offer{"pa_color", {kRed}}},
        {"nothing chosen offers what the variations use",
         variations(threeVariations()),
         colourAndSize(),
         {std::nullopt, std::nullopt},
         0,
         Offer{"pa_color", {kRed, kBlue}}},
        {"an open entry offers every option of the attribute",
         variations({both(4, "red", ""), both(3, "blue", "s")}),
         colourAndSize(),
         {kRed, std::nullopt},
         1,
         Offer{"pa_size", {"S", "M"}}},
        {"a short first variation leaves the title to the next",
         variations({{.id = 5, .price = 5, .entries = {{"pa_color", "red"}}}, both(2, "red", "m")}),
         colourAndSize(),
         {std::nullopt, std::nullopt},
         1,
         Offer{"pa_size", {"M"}}},
        {"an attribute without options offers none",
         variations(threeVariations()),
         noOptions,
         {std::nullopt, std::nullopt},
         1,
         Offer{"pa_size", {}}},
        {"entries naming an unknown attribute open no picker",
         variations({{.id = 5, .price = 5, .entries = {{"pa_colour", "red"}, {"pa_size", "s"}}}}),
         colourAndSize(),
         {std::nullopt, std::nullopt},
         0,
         std::nullopt},
        {"choices that fit nothing open no picker",
         variations(threeVariations()),
         colourAndSize(),
         {kBlue, "M"},
         1,
         std::nullopt},
        {"a row beyond every entry opens no picker",
         variations(threeVariations()),
         colourAndSize(),
         {std::nullopt, std::nullopt},
         2,
         std::nullopt},
        {"nothing kept opens no picker", {}, colourAndSize(), {std::nullopt, std::nullopt}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contents = VariationMatching::pickerContents(c.kept, c.attributes, c.choices, c.row);
        ASSERT_EQ(contents.has_value(), c.offer.has_value());
        // The assertion above has made sure that neither side has an offer, so there is nothing
        // left to compare.
        if (!contents) continue;
        EXPECT_EQ(contents->title, c.offer->title);
        EXPECT_EQ(contents->rows, c.offer->rows);
    }
}

// The slugs are returned and also written back into the variation passed in. "قرمز" becomes "red";
// "XL" is not among the size options and "pa_fit" is not an attribute of the list, so both values
// stay as they were and keep their places.
TEST(VariationMatchingTest, RestoreOptionSlugs_ShownNames_BecomeSlugsOrStayWhenUnknown) {
    auto variation = fakeVariation({.entries = {{"pa_color", kRed}, {"pa_size", "XL"}, {"pa_fit", "tight"}}});
    const auto slugs = VariationMatching::restoreOptionSlugs(variation, colourAndSize());
    EXPECT_EQ(slugs, (std::vector<std::string>{"red", "XL", "tight"}));
    EXPECT_EQ((*variation.attributes_array)[0].value, "red");
    EXPECT_EQ((*variation.attributes_array)[1].value, "XL");

    // A variation built with no entries gives an empty list.
    ServerVariation bare;
    EXPECT_TRUE(VariationMatching::restoreOptionSlugs(bare, colourAndSize()).empty());
}

}  // namespace
}  // namespace app
