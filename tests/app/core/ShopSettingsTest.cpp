/*
 * Checks what a ShopSettings object holds after construction, after applyBuildSettings, and after
 * BuildSettings::overrideWith, then how its currency title, cart button type and localised names
 * behave. The larger tests are tables: field() turns a member pointer into a reader, text()
 * renders a bool, integer or string as text, and one loop compares the result with the expected
 * text and prints the field name on a mismatch. Build overrides, the shared GlobalVariables object
 * and the current language live outside any single settings object. The fixture therefore resets
 * the platform before each test, and tests that change such state must not rely on running in a
 * certain order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "core/BuildSettings.h"
#include "core/GlobalVariables.h"
#include "core/ShopSettings.h"
#include "foundation/Localize.h"
#include "foundation/Testing.h"
#include "foundation/Text.h"
#include "support/TempFolder.h"

namespace app {
namespace {

// Starts each test from a reset platform, so the language and tables folder chosen by the
// localisation test do not decide what another test reads.
class ShopSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { kit::testing::resetPlatform(); }
};

// The field's type selects the overload. Without this one a bool would convert to std::int64_t,
// and true would render as "1" instead of "true".
std::string text(bool value) {
    return value ? "true" : "false";
}
// Numeric fields need exactly this type where int is narrower: a plain int converts equally well
// to bool and to std::int64_t, so the call would be ambiguous and not compile.
std::string text(std::int64_t value) {
    return std::to_string(value);
}
// Expects a real std::string. A const char* argument would pick the bool overload, because a
// built-in conversion beats a user-defined one, and any non-null pointer would render as "true".
std::string text(const std::string& value) {
    return value;
}

// One table row. The std::function hides the member's type, so bool, integer and string fields can
// sit in the same array, with the expected value written as text().
struct FieldCase {
    const char* field;
    std::function<std::string(const ShopSettings&)> read;
    const char* expected;
};

// T is deduced from the member pointer, and text() is then resolved for that T at compile time. A
// misspelt member fails to compile, while the name string serves just the failure message and is
// not checked against the member.
template <class T>
FieldCase field(const char* name, T ShopSettings::*member, const char* expected) {
    // Captures the member pointer and not an object, so a table can be built before the settings
    // it will read. For &ShopSettings::currency the reader returns text(s.currency), for example
    // "IRR".
    return {name, [member](const ShopSettings& s) { return text(s.*member); }, expected};
}

// Covers the options that hold a default with no server answer applied. The two menu names are
// Persian because they are localised during construction, so these expectations depend on the
// language the fixture's reset leaves in place.
TEST_F(ShopSettingsTest, Init_ShopOptionFields_HoldTheirDefaults) {
    const FieldCase cases[] = {
        field("closedMessage", &ShopSettings::closedMessage, ""),
        field("specialOfferTime", &ShopSettings::specialOfferTime, "0"),
        field("currency", &ShopSettings::currency, "IRR"),
        field("is_shop_open", &ShopSettings::is_shop_open, "true"),
        field("rssMenuName", &ShopSettings::rssMenuName, "تازه ها"),
        field("lotteryMenuName", &ShopSettings::lotteryMenuName, "ثبت کد قرعه کشی"),
        field("smallThumbnailSize", &ShopSettings::smallThumbnailSize, "150"),
        field("mediumThumbnailSize", &ShopSettings::mediumThumbnailSize, "300"),
        field("largeThumbnailSize", &ShopSettings::largeThumbnailSize, "300"),
        field("product_display_short_description", &ShopSettings::product_display_short_description, "true"),
        field("DeviceId", &ShopSettings::DeviceId, ""),
        field("add_to_cart_button", &ShopSettings::add_to_cart_button, ""),
        field("default_language", &ShopSettings::default_language, ""),
        field("time_to_receive_order_enable", &ShopSettings::time_to_receive_order_enable, "false"),
        field("time_to_send_order_enable", &ShopSettings::time_to_send_order_enable, "false"),
        field("coupon_is_enable", &ShopSettings::coupon_is_enable, "true"),
        field("zephlon_toggle_product_to_cart", &ShopSettings::zephlon_toggle_product_to_cart, "false"),
        field("zephlon_product_rate_is_visible", &ShopSettings::zephlon_product_rate_is_visible, "false"),
        field("zephlon_sync_cart_to_site", &ShopSettings::zephlon_sync_cart_to_site, "false"),
        field("zephlon_bestseller_product_is_visible", &ShopSettings::zephlon_bestseller_product_is_visible,
              "false"),
        field("zephlon_recent_product_is_visible", &ShopSettings::zephlon_recent_product_is_visible, "false"),
        field("percentage_discount_view_type", &ShopSettings::percentage_discount_view_type, "hide"),
        field("plugins_catalog_mode", &ShopSettings::plugins_catalog_mode, "false"),
        field("zephlon_sort_is_visible", &ShopSettings::zephlon_sort_is_visible, "false"),
        field("zephlon_categories_is_visible", &ShopSettings::zephlon_categories_is_visible, "false"),
        field("zephlon_search_is_visible", &ShopSettings::zephlon_search_is_visible, "false"),
        field("banner_status", &ShopSettings::banner_status, "true"),
        field("category_status", &ShopSettings::category_status, "true"),
        field("recent_product", &ShopSettings::recent_product, "true"),
        field("recent_product_banner", &ShopSettings::recent_product_banner, ""),
        field("bestseller_product", &ShopSettings::bestseller_product, "true"),
        field("bestseller_product_banner", &ShopSettings::bestseller_product_banner, ""),
        field("categories_page_display_type", &ShopSettings::categories_page_display_type, "v1"),
        field("review_page_display_type", &ShopSettings::review_page_display_type, "v1"),
        field("logo_image", &ShopSettings::logo_image, ""),
        field("force_login", &ShopSettings::force_login, "false"),
    };
    const ShopSettings settings;
    // The reader returns a std::string, so the comparison with the const char* is by content and
    // not by address. EXPECT lets the loop go on, so one run reports each field that differs.
    for (const auto& c : cases) EXPECT_EQ(c.read(settings), c.expected) << c.field;

    // These members are enums, nested records or containers that text() has no overload for, so
    // they are checked directly instead of through the table.
    EXPECT_EQ(settings.cart_button_type(), CartButtonType::none);
    EXPECT_EQ(settings.pinnedMessage.message, "");
    EXPECT_EQ(settings.updateMessage.download_link, "");
    EXPECT_TRUE(settings.ShopPages.empty());
    EXPECT_TRUE(settings.States.empty());
    EXPECT_TRUE(settings.scheduleTime.empty());
    // Each operand is tested for being set, and one that is set makes the whole condition true.
    // The failure does not tell which, so split the expression when looking for the cause.
    EXPECT_FALSE(settings.languages_list || settings.custom_checkout_fields ||
                 settings.introduce_to_friends || settings.custom_register_fields ||
                 settings.custom_login_fields || settings.shop_receive_time || settings.shop_send_time ||
                 settings.lastGetOptionUpdateAt);
}

using support::fileText;

// The expected values belong to one particular shop file, so they are compared only when that file
// is the one embedded in the build. A new build key with a fixed value needs a row here as well as
// in the ApplyBuildSettings test.
TEST_F(ShopSettingsTest, Init_DefaultShopFile_GivesTheShopsBuildValues) {
    // Compares the complete text, so even a change in white space or key order counts as another
    // shop file. GTEST_SKIP returns from the test at once, and the table below is then never
    // built.
    if (BuildSettings::embeddedText() != fileText(std::string(TULVENMARK_RESOURCES_DIR) + "/shop.json")) {
        GTEST_SKIP() << "built with another shop file";
    }
    // Token and PushServiceAppId are absent from this table; the next test checks their form
    // without spelling out their values.
    const FieldCase cases[] = {
        field("CreditCategory", &ShopSettings::CreditCategory, "0"),
        field("percentage_discount_view_background_color",
              &ShopSettings::percentage_discount_view_background_color, "#CC4438aa"),
        field("percentage_discount_view_foreground_color",
              &ShopSettings::percentage_discount_view_foreground_color, "#ffffff"),
        field("ServerName", &ShopSettings::ServerName, "http://127.0.0.1:8787/"),
        field("APP_ID", &ShopSettings::APP_ID, "tulvenmark"),
        field("APPColor", &ShopSettings::APPColor, "#FFC107"),
        field("APPSecondColor", &ShopSettings::APPSecondColor, "#ffffff"),
        field("AppName", &ShopSettings::AppName, "فروشگاه Tulvenmark"),
        field("Slogan", &ShopSettings::Slogan, "فروشگاه آنلاین Tulvenmark"),
        field("Subslogan", &ShopSettings::Subslogan, "127.0.0.1"),
        field("SloganColor", &ShopSettings::SloganColor, "#212121"),
        field("SplashScreenBackgroundColor", &ShopSettings::SplashScreenBackgroundColor, "#ffffff"),
        field("hasLauncherBackgroundImage", &ShopSettings::hasLauncherBackgroundImage, "disable"),
        field("MapLinkBase", &ShopSettings::MapLinkBase, "http://maps.google.com/?q="),
        field("InstagramLinkBase", &ShopSettings::InstagramLinkBase, "https://instagram.com/"),
        field("TelegramLinkBase", &ShopSettings::TelegramLinkBase, "http://telegram.me/"),
        // No store-review account: its road is off.
        field("ReviewAccountEmail", &ShopSettings::ReviewAccountEmail, ""),
        field("ReviewPaymentIcon", &ShopSettings::ReviewPaymentIcon, ""),
    };
    const ShopSettings settings;
    for (const auto& c : cases) EXPECT_EQ(c.read(settings), c.expected) << c.field;
}

// Tests the form of the values and not the values themselves, so it has no skip and applies to
// whichever shop file is embedded.
TEST_F(ShopSettingsTest, Init_ProvisionedCredentials_HaveTheirShapes) {
    const ShopSettings settings;
    // Matching is case-sensitive and the class lists a-f alone, so a token with upper-case hex
    // digits fails, as does one with 39 or 41 characters.
    EXPECT_TRUE(kit::text::matchesWhole("[0-9a-f]{40}", settings.Token, kit::text::CaseMatching::sensitive));
    // The repeated group supplies the three middle parts, giving the 8-4-4-4-12 layout of a UUID:
    // 32 hex digits and 4 hyphens. Both letter cases are accepted because the classes name them,
    // not because matching ignores case.
    EXPECT_TRUE(kit::text::matchesWhole("[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}",
                                        settings.PushServiceAppId, kit::text::CaseMatching::sensitive));
    EXPECT_FALSE(settings.ServerName.empty());
    EXPECT_EQ(settings.ServerName.back(), '/');
}

// Gives each key a different value, so two keys swapped between fields show up as two mismatches.
// Values such as "bg" for a colour also show that applyBuildSettings stores them without checking
// their form.
TEST_F(ShopSettingsTest, ApplyBuildSettings_EveryKey_LandsInItsField) {
    const auto build = kit::JSON::object({
        {"CreditCategory", 77},
        {"percentage_discount_view_background_color", "bg"},
        {"percentage_discount_view_foreground_color", "fg"},
        {"ServerName", "server"},
        {"APP_ID", "app"},
        {"APPColor", "c1"},
        {"APPSecondColor", "c2"},
        {"AppName", "name"},
        {"PushServiceAppId", "push"},
        {"Slogan", "slogan"},
        {"Subslogan", "sub"},
        {"Token", "token"},
        {"SloganColor", "sc"},
        {"SplashScreenBackgroundColor", "splash"},
        {"hasLauncherBackgroundImage", "enable"},
        {"MapLinkBase", "https://map.example/?q="},
        {"InstagramLinkBase", "https://insta.example/"},
        {"TelegramLinkBase", "http://tg.example/"},
        {"ReviewAccountEmail", "Review@Example.COM"},
        {"ReviewPaymentIcon", "https://cdn.example/cod.png"},
    });
    const FieldCase cases[] = {
        field("CreditCategory", &ShopSettings::CreditCategory, "77"),
        field("percentage_discount_view_background_color",
              &ShopSettings::percentage_discount_view_background_color, "bg"),
        field("percentage_discount_view_foreground_color",
              &ShopSettings::percentage_discount_view_foreground_color, "fg"),
        field("ServerName", &ShopSettings::ServerName, "server"),
        field("APP_ID", &ShopSettings::APP_ID, "app"),
        field("APPColor", &ShopSettings::APPColor, "c1"),
        field("APPSecondColor", &ShopSettings::APPSecondColor, "c2"),
        field("AppName", &ShopSettings::AppName, "name"),
        field("PushServiceAppId", &ShopSettings::PushServiceAppId, "push"),
        field("Slogan", &ShopSettings::Slogan, "slogan"),
        field("Subslogan", &ShopSettings::Subslogan, "sub"),
        field("Token", &ShopSettings::Token, "token"),
        field("SloganColor", &ShopSettings::SloganColor, "sc"),
        field("SplashScreenBackgroundColor", &ShopSettings::SplashScreenBackgroundColor, "splash"),
        field("hasLauncherBackgroundImage", &ShopSettings::hasLauncherBackgroundImage, "enable"),
        field("MapLinkBase", &ShopSettings::MapLinkBase, "https://map.example/?q="),
        field("InstagramLinkBase", &ShopSettings::InstagramLinkBase, "https://insta.example/"),
        field("TelegramLinkBase", &ShopSettings::TelegramLinkBase, "http://tg.example/"),
        field("ReviewAccountEmail", &ShopSettings::ReviewAccountEmail, "review@example.com"),
        field("ReviewPaymentIcon", &ShopSettings::ReviewPaymentIcon, "https://cdn.example/cod.png"),
        field("currency", &ShopSettings::currency, "IRR"),  // shop options are left alone
    };
    // The constructor has already filled in the embedded build values, and applyBuildSettings then
    // writes over them. A key it failed to handle would keep its constructed value and miss the
    // expected text.
    ShopSettings settings;
    settings.applyBuildSettings(build);
    for (const auto& c : cases) EXPECT_EQ(c.read(settings), c.expected) << c.field;
}

TEST_F(ShopSettingsTest, OverrideWith_SomeKeys_ReplacesOnlyThoseForTheRun) {
    // Read before the override and used as the reference afterwards, so the test holds whatever
    // APP_ID the embedded shop file carries.
    const auto appId = ShopSettings().APP_ID;
    // The token is then read through the shared settings and the server name through a new object,
    // so the override has to be visible on both routes. APP_ID is not among the keys and must keep
    // its earlier value.
    BuildSettings::overrideWith(kit::JSON::object({{"Token", "abc"}, {"ServerName", "http://127.0.0.1:9/"}}));
    EXPECT_EQ(GlobalVariables::shared().ShopSetting.Token, "abc");
    EXPECT_EQ(ShopSettings().ServerName, "http://127.0.0.1:9/");
    EXPECT_EQ(ShopSettings().APP_ID, appId);

    // JSON that is not an object is ignored as a whole: it neither fails nor clears the override
    // already in force, so a new object still reads "abc".
    BuildSettings::overrideWith(kit::JSON("not an object"));
    EXPECT_EQ(ShopSettings().Token, "abc");
}

// "IRR" in any letter case gives the first title and everything else gives the second, including
// "USD" and the empty text. The currency is not trimmed, so " IRR" with a leading blank counts as
// something else.
TEST_F(ShopSettingsTest, CurrencyTitle_Table_RialOnlyForIrrInAnyCase) {
    struct Case {
        const char* currency;
        const char* title;
    };
    const Case cases[] = {
        {"IRR", "ریال"},  {"irr", "ریال"}, {"IrR", "ریال"},   {"IRT", "تومان"},
        {"USD", "تومان"}, {"", "تومان"},   {" IRR", "تومان"},
    };
    // One object serves all rows, which also shows that the title is worked out from the current
    // value of currency and not remembered from an earlier call.
    ShopSettings settings;
    for (const auto& c : cases) {
        settings.currency = c.currency;
        EXPECT_EQ(settings.currencyTitle(), c.title) << c.currency;
    }
}

TEST_F(ShopSettingsTest, CartButtonType_WriteThenRead_GivesTheWrittenCase) {
    // none comes last on purpose of coverage: the object then holds simple_button, so a setter
    // that ignored none would be caught. It also leaves the shared settings with the same type a
    // new object has.
    for (auto type : {CartButtonType::keyboard, CartButtonType::toggle, CartButtonType::simple_button,
                      CartButtonType::none}) {
        GlobalVariables::shared().ShopSetting.set_cart_button_type(type);
        EXPECT_EQ(GlobalVariables::shared().ShopSetting.cart_button_type(), type);
        // Reads the stored member beside the accessor, so a getter that merely falls back to a
        // matching value cannot hide a write that never happened.
        EXPECT_EQ(GlobalVariables::shared().ShopSetting._cart_button_type, type);
    }
}

// Two moments of translation are told apart. The currency title is looked up on each call and
// follows the language, while a menu name is looked up once, during construction, and then stays
// as plain text.
TEST_F(ShopSettingsTest, Localisation_LanguageChange_CurrencyTitleFollowsMenuNamesDoNot) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char folderTemplate[] = "/tmp/shopsettings-i18n-XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    const std::filesystem::path folder(folderTemplate);
    // The stream is a temporary that closes at the end of the statement, so the table is complete
    // on disk before the folder is handed to Localize. The Persian texts themselves are the lookup
    // keys.
    std::ofstream(folder / "en.json") << R"({"ریال": "Rial", "تازه ها": "News"})";
    // An empty table leaves the Persian keys as they stand, which is why the first object reads
    // its menu name unchanged.
    std::ofstream(folder / "fa.json") << "{}";
    kit::Localize::setTablesDirectory(folder);

    // Must be made before the switch to English, since construction is when the menu name is
    // fixed. Only an object made afterwards reads "News".
    const ShopSettings madeInPersian;
    kit::Localize::setCurrentLanguage("en");
    EXPECT_EQ(madeInPersian.currencyTitle(), "Rial");
    EXPECT_EQ(madeInPersian.rssMenuName, "تازه ها");
    EXPECT_EQ(ShopSettings().rssMenuName, "News");

    // The reset runs while the folder still exists. In the other order the localiser would, for a
    // moment, be set to a folder that is gone.
    kit::testing::resetPlatform();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace app
