/*
 * Turns the shop options reply into the application-wide ShopSettings and gives the current
 * customer a first language when none is set. parseShopOptions checks the success flag, then
 * passes the data object and one shared settings reference through seven readers, one per topic.
 * The readers write straight into that shared object, so there is no temporary copy and no undo.
 * Some fields are overwritten by each successful reply, while others are assigned only under a
 * condition and otherwise keep what they held before.
 */
#include <string>
#include <string_view>

#include "core/CartButtonType.h"
#include "core/CustomFieldModel.h"
#include "core/GlobalVariables.h"
#include "core/IntroduceTofriendsModel.h"
#include "core/PinnedMessageModel.h"
#include "core/ShopLanguagesListModel.h"
#include "core/ShopSchedule.h"
#include "core/ShopSendReceiveTimeModel.h"
#include "core/StateModel.h"
#include "core/StringExt.h"
#include "foundation/Localize.h"
#include "models/CustomerModel.h"
#include "shell/ShopOptionsReader.h"

namespace app {

namespace {

constexpr std::string_view kEnable = "enable";
constexpr const char* kAddToCartCaption = "اضافه به سبد خرید";

// Switches compare the exact text: "Enable" is off.
bool isEnabled(const kit::JSON& value) {
    return value.stringValue() == kEnable;
}

// The fallback stands in only for an absent key. With a fallback of true, a missing
// zephlon_sort_is_visible gives true, while one sent as false stays false.
bool boolOr(const kit::JSON& value, bool fallback) {
    return value.exists() ? value.boolValue() : fallback;
}

// As in boolOr, only absence brings the fallback: a review_page_display_type that is present but
// empty does not become v1.
std::string textOr(const kit::JSON& value, const char* fallback) {
    return value.exists() ? value.stringValue() : std::string(fallback);
}

void readShopBasics(const kit::JSON& data, ShopSettings& s) {
    s.currency = data["currency"].stringValue();
    s.coupon_is_enable = data["coupon_is_enable"].boolValue();
    // A text that matches no CartButtonType value becomes none, so an unfamiliar button type does
    // not stop the parse.
    s.set_cart_button_type(
        fromRawValue<CartButtonType>(data["cart_button_type"].stringValue()).value_or(CartButtonType::none));
    // at() takes a dotted path into nested objects, where [] takes a single key. The widths stay
    // text, so code that needs numbers has to convert them.
    s.smallThumbnailSize = data.at("shop_thumbnail_image_size.width").stringValue();
    s.mediumThumbnailSize = data.at("shop_catalog_image_size.width").stringValue();
    s.largeThumbnailSize = data.at("shop_single_image_size.width").stringValue();
    s.categories_page_display_type = data["categories_page_display_type"].stringValue();
    // Written only when the reply has the key; without it the current mode stays.
    // CollectionViewInTableViewCell::sizeForItem reads this flag to choose its tile size.
    if (data["catalog_mode"].exists()) s.plugins_catalog_mode = data["catalog_mode"].boolValue();
}

void readHomePage(const kit::JSON& data, ShopSettings& s) {
    const kit::JSON home = data["homepage_config"];
    s.banner_status = isEnabled(home["banner_status"]);
    s.category_status = isEnabled(home["category_status"]);
    s.recent_product = isEnabled(home.at("recent_product.status"));
    s.bestseller_product = isEnabled(home.at("bestseller_product.status"));
    s.bestseller_product_banner = home.at("bestseller_product.image").stringValue();
    s.recent_product_banner = home.at("recent_product.image").stringValue();
}

// The settings keep the status, labels, hint and service day of a delivery rule, never its day options,
// also when the reply lacks the object.
ShopSendReceiveTimeModel deliveryRules(const kit::JSON& object) {
    ShopSendReceiveTimeModel rules(object);
    rules.options = std::nullopt;
    return rules;
}

void readDelivery(const kit::JSON& data, ShopSettings& s) {
    s.time_to_send_order_enable = isEnabled(data.at("order_send_setting.status"));
    s.time_to_receive_order_enable = isEnabled(data.at("order_receive_setting.status"));
    s.shop_receive_time = deliveryRules(data["order_receive_setting"]);
    s.shop_send_time = deliveryRules(data["order_send_setting"]);
}

void readFormsAndMessages(const kit::JSON& data, ShopSettings& s) {
    const kit::JSON friends = data["introduce_to_friends"];
    // With any status other than enable, the earlier introduce_to_friends value is left in place
    // rather than cleared.
    if (isEnabled(friends["status"])) s.introduce_to_friends = IntroduceTofriendsModel(friends);
    s.product_display_short_description = data["product_display_short_description"].boolValue();
    s.custom_checkout_fields = CustomFieldModel::arrayFrom(data.at("custom_checkout_fields.billing"));
    s.custom_login_fields = CustomFieldModel::arrayFrom(data["custom_login_fields"]);
    s.custom_register_fields = CustomFieldModel::arrayFrom(data["custom_register_fields"]);
    s.pinnedMessage = PinnedMessageModel(data["pinned_message2"]);
    s.updateMessage = PinnedMessageModel(data["update_message"]);
}

// The shop's language becomes the customer's first language; one the customer chose earlier stays.
void readLanguage(const kit::JSON& data, ShopSettings& s) {
    const std::string language = data["default_language"].stringValue();
    // A blank language ends the step before anything is written, so the languages list is skipped
    // too, even if the reply carries one.
    if (StringExt::isBlank(language)) return;
    CustomerModel& customer = currentCustomer();
    // For a customer on "fa" and a shop default of "en", the customer keeps "fa" and is not saved,
    // while the settings still take "en".
    if (customer.default_language.empty()) {
        customer.default_language = language;
        customer.save();
    }
    s.default_language = language;
    s.languages_list = ShopLanguagesListModel::arrayFrom(data["languages_list"]);
}

void readDisplaySwitches(const kit::JSON& data, ShopSettings& s) {
    s.add_to_cart_button = data["add_to_cart_button"].stringValue();
    // An empty caption is replaced by the localized default, looked up once here and stored as
    // finished text.
    if (s.add_to_cart_button.empty()) s.add_to_cart_button = kit::localized(kAddToCartCaption);
    s.States = StateModel::arrayFrom(data["states"]);
    s.lotteryMenuName = data["lottery_title"].stringValue();
    s.zephlon_toggle_product_to_cart = data["zephlon_toggle_product_to_cart"].boolValue();
    // These four parts are visible unless the reply switches them off, so a reply that lacks the
    // keys hides none of them.
    s.zephlon_product_rate_is_visible = boolOr(data["zephlon_product_rate_is_visible"], true);
    s.zephlon_search_is_visible = boolOr(data["zephlon_search_is_visible"], true);
    s.zephlon_sort_is_visible = boolOr(data["zephlon_sort_is_visible"], true);
    s.zephlon_categories_is_visible = boolOr(data["zephlon_categories_is_visible"], true);
    s.review_page_display_type = textOr(data["review_page_display_type"], "v1");
    s.percentage_discount_view_type = textOr(data["percentage_discount_view_type"], "hide");
    s.zephlon_sync_cart_to_site = data["zephlon_sync_cart_to_site"].boolValue();
    s.zephlon_bestseller_product_is_visible = data["zephlon_bestseller_product_is_visible"].boolValue();
    s.zephlon_recent_product_is_visible = data["zephlon_recent_product_is_visible"].boolValue();
    s.force_login = data["force_login"].boolValue();
    s.logo_image = data["logo_image"].stringValue();
    s.rssMenuName = data["blog_title"].stringValue();
}

void readOpeningHours(const kit::JSON& data, ShopSettings& s) {
    const kit::JSON schedule = data["schedule_time"];
    // Hours and message are replaced together or not at all: with the schedule absent or not
    // enabled, both keep their earlier values.
    if (!schedule.exists() || !isEnabled(schedule["status"])) return;
    s.scheduleTime = ShopSchedule::arrayFrom(schedule["schedule_time"]);
    s.closedMessage = schedule["message"].stringValue();
}

}  // namespace

bool SplashOptions::parseShopOptions(const kit::JSON& json) {
    // Has to come first: a refused reply returns before the settings or the customer are touched,
    // and false tells the caller that nothing was stored.
    if (!json["success"].boolValue()) return false;
    const kit::JSON data = json["data"];
    ShopSettings& settings = GlobalVariables::shared().ShopSetting;
    readShopBasics(data, settings);
    readHomePage(data, settings);
    readDelivery(data, settings);
    readFormsAndMessages(data, settings);
    readLanguage(data, settings);
    readDisplaySwitches(data, settings);
    readOpeningHours(data, settings);
    return true;
}

}  // namespace app
