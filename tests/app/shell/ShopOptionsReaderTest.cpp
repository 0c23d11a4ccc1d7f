/*
 * Feeds option replies to SplashOptions::parseShopOptions and checks what they leave in the shared
 * shop settings, in the current customer and in the stored "user" record. Most cases are table
 * rows: a piece of JSON, a reader that turns one part of the settings into text, and the text
 * expected. The platform is reset before each row, so no row sees what an earlier one stored. The
 * remaining tests cover values that were there before, replies without a true success, the choice
 * of language, the English caption and a full recorded reply.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "core/CartButtonType.h"
#include "core/GlobalVariables.h"
#include "core/ShopSettings.h"
#include "foundation/Localize.h"
#include "foundation/Testing.h"
#include "foundation/UserDefaults.h"
#include "models/CustomerModel.h"
#include "net/JSON.h"
#include "shell/ShopOptionsReader.h"
#include "support/FixtureFile.h"

namespace app {
namespace {

// Gives the live shared settings, not a copy. What a test writes here is in place when the parser
// runs, and what the parser stores can be read back through the same reference.
ShopSettings& settings() {
    return GlobalVariables::shared().ShopSetting;
}

// A successful reply around a "data" object written as JSON text.
kit::JSON reply(const char* data) {
    // The success flag is fixed to true because the parser stores nothing without it; refused
    // replies are built separately from the recorded one.
    return kit::JSON::object({{"success", true}, {"data", kit::JSON::parse(data)}});
}

// The customer's language as stored under "user"; none when the customer was never saved.
std::optional<std::string> storedLanguage() {
    // Three outcomes are kept apart: nullopt when there is no "user" record, an empty string when
    // the record has no text under default_language, otherwise the language. Tests use nullopt to
    // prove that no save took place.
    auto user = kit::UserDefaults::standard().dictionary("user");
    if (!user) return std::nullopt;
    auto found = user->find("default_language");
    if (found == user->end() || !found->second.string()) return std::string();
    return *found->second.string();
}

// These overloads turn settings of different types into text so that one table can compare them
// all. Pass std::string for text values: a plain const char* would pick this overload, since
// pointer to bool is a built-in conversion and ranks above building a string.
std::string text(bool value) {
    return value ? "true" : "false";
}
// The value goes through unchanged, so an expected "" in a row means that the setting itself is
// empty.
std::string text(const std::string& value) {
    return value;
}
// Shows the button type by its raw value, for example "keyboard" or "none".
std::string text(CartButtonType value) {
    return std::string(rawValue(value));
}
// An unset list gives "none" and a list that is set but empty gives "0". Several rules differ in
// just this point, so the two must not be merged.
template <class List>
std::string text(const std::optional<List>& list) {
    return list ? std::to_string(list->size()) : "none";
}

using Read = std::function<std::string(const ShopSettings&)>;

// Makes a reader for one member of the settings; T is deduced from the member pointer. The text
// overloads have to stand above this template, because for a bool or std::string member only those
// declared by now are found.
template <class T>
Read field(T ShopSettings::*member) {
    return [member](const ShopSettings& s) { return text(s.*member); };
}

// The "set:" prefix keeps a stored record with an empty title ("set:") apart from no record at all
// ("none").
const Read referral = [](const ShopSettings& s) {
    return s.introduce_to_friends ? "set:" + s.introduce_to_friends->sidebar_title : std::string("none");
};
// Joins the number of opening-hour entries and the closed message, as in "1|بسته". Both are stored
// or skipped together, so "0|" means that neither was taken.
const Read schedule = [](const ShopSettings& s) {
    return std::to_string(s.scheduleTime.size()) + "|" + s.closedMessage;
};
// Joins status, service day and day options. A record that exists but was filled from nothing
// reads "|0|none", while a missing record reads "none".
const Read sendRules = [](const ShopSettings& s) {
    if (!s.shop_send_time) return std::string("none");
    return s.shop_send_time->status + "|" + std::to_string(s.shop_send_time->service_day) + "|" +
           text(s.shop_send_time->options);
};
// Like sendRules but without a service day, so a full value has two parts, as in "disable|none".
const Read receiveRules = [](const ShopSettings& s) {
    return s.shop_receive_time ? s.shop_receive_time->status + "|" + text(s.shop_receive_time->options)
                               : std::string("none");
};
const Read pinned = [](const ShopSettings& s) { return s.pinnedMessage.message; };
const Read states = [](const ShopSettings& s) { return std::to_string(s.States.size()); };

// One row of a table. Because read returns text whatever the type of the setting, bools, strings,
// lists and whole records can share one array and one loop.
struct RowCase {
    const char* name;
    const char* data;
    Read read;
    const char* expected;
    void (*before)(ShopSettings&) = nullptr;  // an earlier value, set over the build-time one
};

// Presets the switch to true, so that a row expecting "false" proves the reply's value was stored
// and not just left at its starting value.
void catalogOn(ShopSettings& s) {
    s.plugins_catalog_mode = true;
}

class ShopOptionsReaderTest : public ::testing::Test {
  protected:
    // Serves the tests that parse a single reply and do not reset again themselves; the looping
    // ones repeat the reset for each case.
    void SetUp() override { kit::testing::resetPlatform(); }

    // Each case starts from the build-time settings and a new customer.
    static void expectRows(const RowCase* begin, const RowCase* end) {
        for (const RowCase* c = begin; c != end; ++c) {
            SCOPED_TRACE(c->name);
            kit::testing::resetPlatform();
            // The earlier value has to be set after the reset, which would otherwise wipe it, and
            // before the parse, which is to overwrite or keep it.
            if (c->before) c->before(settings());
            EXPECT_TRUE(SplashOptions::parseShopOptions(reply(c->data)));
            // EXPECT, not ASSERT, lets the remaining rows run after a mismatch; the trace above
            // names the row that failed.
            EXPECT_EQ(c->read(settings()), c->expected);
        }
    }
};

// Covers what a missing key does. Some settings are emptied (currency, widths, menu titles), some
// take a fixed value (most display switches on, review type "v1", discount view "hide"), and
// catalog mode is left alone. A key holding null counts as present: it reads as false or as empty
// text and gets no default, so the rate switch is "true" when absent but "false" when null.
TEST_F(ShopOptionsReaderTest, Parse_KeysPresentOrAbsent_StoreTheirRuleValues) {
    const RowCase cases[] = {
        {"currency absent empties it", "{}", field(&ShopSettings::currency), ""},
        {"currency as read", R"({"currency":"IRT"})", field(&ShopSettings::currency), "IRT"},
        {"coupon absent is off", "{}", field(&ShopSettings::coupon_is_enable), "false"},
        {"numeric width reads as digits", R"({"shop_thumbnail_image_size":{"width":150}})",
         field(&ShopSettings::smallThumbnailSize), "150"},
        {"text width as read", R"({"shop_single_image_size":{"width":"600"}})",
         field(&ShopSettings::largeThumbnailSize), "600"},
        {"width absent empties it", "{}", field(&ShopSettings::mediumThumbnailSize), ""},
        {"catalog mode absent stays off", "{}", field(&ShopSettings::plugins_catalog_mode), "false"},
        {"catalog mode present", R"({"catalog_mode":true})", field(&ShopSettings::plugins_catalog_mode),
         "true"},
        {"catalog mode false turns an earlier true off", R"({"catalog_mode":false})",
         field(&ShopSettings::plugins_catalog_mode), "false", catalogOn},
        {"catalog mode null is present and reads false", R"({"catalog_mode":null})",
         field(&ShopSettings::plugins_catalog_mode), "false", catalogOn},
        {"rate switch absent is on", "{}", field(&ShopSettings::zephlon_product_rate_is_visible), "true"},
        {"rate switch false", R"({"zephlon_product_rate_is_visible":false})",
         field(&ShopSettings::zephlon_product_rate_is_visible), "false"},
        {"search switch absent is on", "{}", field(&ShopSettings::zephlon_search_is_visible), "true"},
        {"search switch false", R"({"zephlon_search_is_visible":false})",
         field(&ShopSettings::zephlon_search_is_visible), "false"},
        {"sort switch absent is on", "{}", field(&ShopSettings::zephlon_sort_is_visible), "true"},
        {"sort switch false", R"({"zephlon_sort_is_visible":false})",
         field(&ShopSettings::zephlon_sort_is_visible), "false"},
        {"categories switch absent is on", "{}", field(&ShopSettings::zephlon_categories_is_visible), "true"},
        {"categories switch false", R"({"zephlon_categories_is_visible":false})",
         field(&ShopSettings::zephlon_categories_is_visible), "false"},
        // A key holding null is present, so it is read (as false), not defaulted.
        {"rate switch null", R"({"zephlon_product_rate_is_visible":null})",
         field(&ShopSettings::zephlon_product_rate_is_visible), "false"},
        {"search switch null", R"({"zephlon_search_is_visible":null})",
         field(&ShopSettings::zephlon_search_is_visible), "false"},
        {"sort switch null", R"({"zephlon_sort_is_visible":null})",
         field(&ShopSettings::zephlon_sort_is_visible), "false"},
        {"categories switch null", R"({"zephlon_categories_is_visible":null})",
         field(&ShopSettings::zephlon_categories_is_visible), "false"},
        {"toggle switch absent is off", "{}", field(&ShopSettings::zephlon_toggle_product_to_cart), "false"},
        {"review type absent", "{}", field(&ShopSettings::review_page_display_type), "v1"},
        {"review type present", R"({"review_page_display_type":"v2"})",
         field(&ShopSettings::review_page_display_type), "v2"},
        {"discount view absent", "{}", field(&ShopSettings::percentage_discount_view_type), "hide"},
        {"discount view present empty stays empty", R"({"percentage_discount_view_type":""})",
         field(&ShopSettings::percentage_discount_view_type), ""},
        {"review type null reads empty", R"({"review_page_display_type":null})",
         field(&ShopSettings::review_page_display_type), ""},
        {"discount view null reads empty", R"({"percentage_discount_view_type":null})",
         field(&ShopSettings::percentage_discount_view_type), ""},
        {"short description absent is off", "{}", field(&ShopSettings::product_display_short_description),
         "false"},
        {"caption absent falls back", "{}", field(&ShopSettings::add_to_cart_button), "اضافه به سبد خرید"},
        {"caption empty falls back", R"({"add_to_cart_button":""})", field(&ShopSettings::add_to_cart_button),
         "اضافه به سبد خرید"},
        {"caption as read", R"({"add_to_cart_button":"بخرید"})", field(&ShopSettings::add_to_cart_button),
         "بخرید"},
        {"lottery title absent empties it", "{}", field(&ShopSettings::lotteryMenuName), ""},
        {"blog title absent empties it", "{}", field(&ShopSettings::rssMenuName), ""},
        {"blog title as read", R"({"blog_title":"وبلاگ"})", field(&ShopSettings::rssMenuName), "وبلاگ"},
        {"force login", R"({"force_login":true})", field(&ShopSettings::force_login), "true"},
        {"checkout fields under billing",
         R"({"custom_checkout_fields":{"billing":[{"name":"a"},{"name":"b"}]}})",
         field(&ShopSettings::custom_checkout_fields), "2"},
        {"checkout fields as plain list give an empty list", R"({"custom_checkout_fields":[{"name":"a"}]})",
         field(&ShopSettings::custom_checkout_fields), "0"},
        {"login fields absent give an empty list", "{}", field(&ShopSettings::custom_login_fields), "0"},
        {"register fields absent give an empty list", "{}", field(&ShopSettings::custom_register_fields),
         "0"},
        {"pinned bar from the second key",
         R"({"pinned_message":{"message":"old"},"pinned_message2":{"message":"new"}})", pinned, "new"},
        {"pinned bar only under the old key", R"({"pinned_message":{"message":"old"}})", pinned, ""},
        {"states list", R"({"states":[{"id":"THR"},{"id":"ESF"}]})", states, "2"},
        {"send rules lose their day options",
         R"({"order_send_setting":{"status":"enable","service_day":"3","options":[{"name":"شنبه"}]}})",
         sendRules, "enable|3|none"},
        {"send rules absent still set", "{}", sendRules, "|0|none"},
        {"receive rules lose their day options",
         R"({"order_receive_setting":{"status":"disable","options":[{"name":"شنبه"}]}})", receiveRules,
         "disable|none"},
    };
    expectRows(std::begin(cases), std::end(cases));
}

// The match is exact and case-sensitive: "Enable", "ENABLE" and "enabled" all count as off. For
// the referral and the opening hours the status also decides whether the rest of the record is
// stored at all.
TEST_F(ShopOptionsReaderTest, Parse_EnableSwitches_CountOnlyExactEnable) {
    // A strip's image does not depend on its status: the bestseller row sends "disable" with
    // "b.png" and still expects the image. An unknown cart button type such as "Toggle" becomes
    // none.
    const RowCase cases[] = {
        {"banner enable", R"({"homepage_config":{"banner_status":"enable"}})",
         field(&ShopSettings::banner_status), "true"},
        {"banner Enable", R"({"homepage_config":{"banner_status":"Enable"}})",
         field(&ShopSettings::banner_status), "false"},
        {"banner absent", "{}", field(&ShopSettings::banner_status), "false"},
        {"categories strip ENABLE", R"({"homepage_config":{"category_status":"ENABLE"}})",
         field(&ShopSettings::category_status), "false"},
        {"recent strip", R"({"homepage_config":{"recent_product":{"status":"enable","image":"r.png"}}})",
         field(&ShopSettings::recent_product), "true"},
        {"recent banner", R"({"homepage_config":{"recent_product":{"status":"enable","image":"r.png"}}})",
         field(&ShopSettings::recent_product_banner), "r.png"},
        {"bestseller strip",
         R"({"homepage_config":{"bestseller_product":{"status":"enable","image":"b.png"}}})",
         field(&ShopSettings::bestseller_product), "true"},
        {"bestseller banner",
         R"({"homepage_config":{"bestseller_product":{"status":"disable","image":"b.png"}}})",
         field(&ShopSettings::bestseller_product_banner), "b.png"},
        {"send time enable", R"({"order_send_setting":{"status":"enable"}})",
         field(&ShopSettings::time_to_send_order_enable), "true"},
        {"receive time enabled", R"({"order_receive_setting":{"status":"enabled"}})",
         field(&ShopSettings::time_to_receive_order_enable), "false"},
        {"referral enable", R"({"introduce_to_friends":{"status":"enable","sidebar_title":"معرفی"}})",
         referral, "set:معرفی"},
        {"referral Enable", R"({"introduce_to_friends":{"status":"Enable","sidebar_title":"معرفی"}})",
         referral, "none"},
        {"referral disable", R"({"introduce_to_friends":{"status":"disable","sidebar_title":"معرفی"}})",
         referral, "none"},
        {"hours enable",
         R"({"schedule_time":{"status":"enable","message":"بسته","schedule_time":[{"day":1}]}})", schedule,
         "1|بسته"},
        {"hours disable",
         R"({"schedule_time":{"status":"disable","message":"بسته","schedule_time":[{"day":1}]}})", schedule,
         "0|"},
        {"hours Enable",
         R"({"schedule_time":{"status":"Enable","message":"بسته","schedule_time":[{"day":1}]}})", schedule,
         "0|"},
        {"cart keyboard", R"({"cart_button_type":"keyboard"})", field(&ShopSettings::_cart_button_type),
         "keyboard"},
        {"cart Toggle", R"({"cart_button_type":"Toggle"})", field(&ShopSettings::_cart_button_type), "none"},
    };
    expectRows(std::begin(cases), std::end(cases));
}

// Some settings are written only when their key qualifies, and otherwise keep what they had. The
// first reply leaves all the keys out. The second sends them in a form that does not count: a
// status in the wrong case, a language of blanks and disabled hours.
TEST_F(ShopOptionsReaderTest, Parse_ConditionalKeysNotQualifying_KeepEarlierValues) {
    const char* replies[] = {
        "{}",
        R"({"introduce_to_friends":{"status":"Enable"},"default_language":" \t","languages_list":[{"code":"en"}],
            "schedule_time":{"status":"disable","message":"بسته","schedule_time":[]}})",
    };
    for (const char* data : replies) {
        SCOPED_TRACE(data);
        kit::testing::resetPlatform();
        ShopSettings& s = settings();
        s.plugins_catalog_mode = true;
        s.introduce_to_friends = IntroduceTofriendsModel();
        s.introduce_to_friends->sidebar_title = "قبلی";
        s.default_language = "fa";
        // The sizes 3 and 2 differ from the lists in the second reply, which hold one language and
        // no hours, so a list that was wrongly replaced shows up in the count. The language list
        // depends on the language next to it: with a blank one it is not stored either.
        s.languages_list = std::vector<ShopLanguagesListModel>(3);
        s.scheduleTime = std::vector<ShopSchedule>(2);
        s.closedMessage = "قبلی";

        EXPECT_TRUE(SplashOptions::parseShopOptions(reply(data)));

        EXPECT_TRUE(s.plugins_catalog_mode);
        EXPECT_EQ(referral(s), "set:قبلی");
        EXPECT_EQ(s.default_language, "fa");
        EXPECT_EQ(text(s.languages_list), "3");
        EXPECT_EQ(schedule(s), "2|قبلی");
    }
}

// Only a true success lets anything through. False, null, zero, the text "no" and a missing key
// must each return false and leave settings and customer untouched.
TEST_F(ShopOptionsReaderTest, Parse_SuccessNotTrue_StoresNothingAndSavesNoCustomer) {
    const std::optional<kit::JSON> successValues[] = {kit::JSON(false), kit::JSON(nullptr), kit::JSON(0),
                                                      kit::JSON("no"), std::nullopt};
    for (const auto& success : successValues) {
        SCOPED_TRACE(success ? success->compact() : "absent");
        kit::testing::resetPlatform();
        // The full recorded reply is used so that there is something to leak into every checked
        // setting. Its currency is "IRT", for example, so a stored value would replace the "IRR"
        // expected below.
        kit::JSON json = support::fixture("get_options_v2-full.json");
        if (success) {
            json.set("success", *success);
        } else {
            // An empty optional stands for a reply without the key, which is a different case from
            // the null value in the list.
            json.remove("success");
        }

        EXPECT_FALSE(SplashOptions::parseShopOptions(json));

        const ShopSettings& s = settings();
        EXPECT_EQ(s.currency, "IRR");
        EXPECT_EQ(s.cart_button_type(), CartButtonType::none);
        // An accepted reply without this key would turn the switch on, and one without a caption
        // would store the fallback caption. False here and the empty caption below therefore show
        // that the defaults were not applied either.
        EXPECT_FALSE(s.zephlon_search_is_visible);
        EXPECT_EQ(s.lotteryMenuName, "ثبت کد قرعه کشی");
        EXPECT_EQ(s.add_to_cart_button, "");
        EXPECT_FALSE(s.shop_send_time.has_value());
        EXPECT_FALSE(s.languages_list.has_value());
        EXPECT_EQ(currentCustomer().default_language, "");
        EXPECT_EQ(storedLanguage(), std::nullopt);
    }
}

// A shop language that is not blank is always stored in the settings, together with the language
// list. It goes to the customer only when the customer has none, and only then is the customer
// saved. With "en" chosen and "fa" from the shop, the customer stays "en", the settings say "fa"
// and nothing is stored.
TEST_F(ShopOptionsReaderTest, Parse_ShopLanguage_GoesToSettingsAndOnlyToCustomerWithoutOne) {
    struct Case {
        const char* name;
        const char* customerLanguage;
        const char* data;
        const char* customerAfter;
        std::optional<std::string> stored;
        const char* settingsLanguage;
        const char* languages;
    } cases[] = {
        {"new customer takes the shop's", "", R"({"default_language":"fa","languages_list":[{},{}]})", "fa",
         "fa", "fa", "2"},
        {"chosen language stays", "en", R"({"default_language":"fa","languages_list":[{},{}]})", "en",
         std::nullopt, "fa", "2"},
        {"list absent gives an empty list", "", R"({"default_language":"en"})", "en", "en", "en", "0"},
        {"blank language changes nothing", "", R"({"default_language":"  ","languages_list":[{}]})", "",
         std::nullopt, "", "none"},
        {"tab only is blank", "", R"({"default_language":"\t","languages_list":[{}]})", "", std::nullopt, "",
         "none"},
        {"absent language changes nothing", "en", R"({"languages_list":[{}]})", "en", std::nullopt, "",
         "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit::testing::resetPlatform();
        // Set in memory only and not saved, so a stored language found after the parse can only
        // come from the parser.
        currentCustomer().default_language = c.customerLanguage;

        EXPECT_TRUE(SplashOptions::parseShopOptions(reply(c.data)));

        EXPECT_EQ(currentCustomer().default_language, c.customerAfter);
        EXPECT_EQ(storedLanguage(), c.stored);
        EXPECT_EQ(settings().default_language, c.settingsLanguage);
        // "0" and "none" mean different things here: a valid language without a list stores an
        // empty list, while a blank or absent language leaves the list unset.
        EXPECT_EQ(text(settings().languages_list), c.languages);
    }
}

// The fallback caption goes through the localisation table, where the Persian text is the key.
// With English as current language and a table holding that key, the missing caption becomes "Add
// to cart".
TEST_F(ShopOptionsReaderTest, Parse_CaptionAbsentInEnglish_GivesTheLocalisedCaption) {
    // The process id in the folder name keeps test processes that run at the same time from
    // writing to and removing each other's table.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tulvenmark-options-i18n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so it is closed at the end of this statement and the table is
    // complete on disk before it is needed.
    std::ofstream(folder / "en.json") << R"({"اضافه به سبد خرید":"Add to cart"})";
    kit::Localize::setTablesDirectory(folder);
    kit::Localize::setCurrentLanguage("en");

    EXPECT_TRUE(SplashOptions::parseShopOptions(reply("{}")));

    EXPECT_EQ(settings().add_to_cart_button, "Add to cart");
    // The checks above do not end the test when they fail, so the folder is removed in that case
    // too.
    std::filesystem::remove_all(folder);
}

// Parses one complete reply, so that sections which pass alone in the tables are also checked
// together.
TEST_F(ShopOptionsReaderTest, Parse_RecordedReply_FillsEveryNestedRecord) {
    EXPECT_TRUE(SplashOptions::parseShopOptions(support::fixture("get_options_v2-full.json")));

    const ShopSettings& s = settings();
    EXPECT_EQ(s.currency, "IRT");
    EXPECT_EQ(s.cart_button_type(), CartButtonType::toggle);
    EXPECT_EQ(sendRules(s), "enable|3|none");
    EXPECT_EQ(receiveRules(s), "disable|none");
    EXPECT_EQ(referral(s), "set:معرفی به دوستان");
    // Both asserts guard the access to the second field below; going on without the list or with
    // too few entries would read out of bounds.
    ASSERT_TRUE(s.custom_checkout_fields.has_value());
    ASSERT_EQ(s.custom_checkout_fields->size(), 4u);
    EXPECT_EQ((*s.custom_checkout_fields)[1].name, "billing_state");
    EXPECT_EQ(text(s.custom_login_fields), "2");
    EXPECT_EQ(text(s.custom_register_fields), "0");
    EXPECT_EQ(s.pinnedMessage.backgroundcolor, "#4caf50");
    EXPECT_EQ(s.updateMessage.message, "نسخه جدید آماده است");
    // The download link must hold no space once it has been read.
    EXPECT_EQ(s.updateMessage.download_link.find(' '), std::string::npos);
    EXPECT_EQ(s.default_language, "fa");
    EXPECT_EQ(text(s.languages_list), "2");
    EXPECT_EQ(states(s), "2");
    EXPECT_EQ(schedule(s), "3|فروشگاه بسته است");
    EXPECT_EQ(s.add_to_cart_button, "اضافه به سبد خرید");
}

}  // namespace
}  // namespace app
