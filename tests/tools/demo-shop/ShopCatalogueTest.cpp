/*
 * Checks which options the catalogue serves after loading with a variant name, and that a wrong
 * name makes the load fail with an error text. Both tests read the default data folder, so a
 * change to the sample options there can break them.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopCatalogue.h"

namespace {

using demo_shop::ShopCatalogue;
using Json = nlohmann::json;

struct VariantCase {
    const char* variant;
    const char* homeType;
    bool updateNotice;
};

// Both home modes, and the update notice with its download link, are reachable through a variant.
TEST(ShopCatalogueTest, Load_Variant_ReplacesTheOptionsItNames) {
    // The empty name is the plain load. In that row the message and the link must both be empty;
    // in the other two both must be filled.
    const VariantCase cases[] = {
        {"", "normal", false},
        {"update", "normal", true},
        {"full-screen", "full-screen", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        std::string error;
        auto shop = ShopCatalogue::load(ShopCatalogue::defaultDataDir(), error, c.variant);
        ASSERT_TRUE(shop) << error;
        const Json options = shop->options("fa");
        EXPECT_EQ(options["homepage_config"]["homepage_type"], c.homeType);
        EXPECT_FALSE(options["homepage_config"]["elements"].empty());
        const Json& update = options["update_message"];
        EXPECT_EQ(update.value("message", "").empty(), !c.updateNotice);
        const std::string link = update.value("download_link", "");
        EXPECT_EQ(link.empty(), !c.updateNotice);
        if (!link.empty()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
        }
        // The rest of the options stays.
        EXPECT_EQ(options["currency"], "IRT");
    }
}

TEST(ShopCatalogueTest, Load_UnknownOrBadlyNamedVariant_IsRefused) {
    // The first name is well formed but has no data; the others hold a slash, dots or a capital
    // letter.
    for (const char* variant : {"missing", "../options", "Full", "a/b"}) {
        std::string error;
        EXPECT_FALSE(ShopCatalogue::load(ShopCatalogue::defaultDataDir(), error, variant)) << variant;
        EXPECT_FALSE(error.empty()) << variant;
    }
}

}  // namespace
