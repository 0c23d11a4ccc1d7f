#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CartButtonType.h"
#include "core/CustomFieldModel.h"
#include "core/IntroduceTofriendsModel.h"
#include "core/PagesModel.h"
#include "core/PinnedMessageModel.h"
#include "core/ShopLanguagesListModel.h"
#include "core/ShopSchedule.h"
#include "core/ShopSendReceiveTimeModel.h"
#include "core/StateModel.h"
#include "foundation/Date.h"
#include "net/JSON.h"

namespace app {

// Every setting of the shop and of the build, as one value: a copy keeps what it read even after later
// writes to the shared record (GlobalVariables::shared().ShopSetting). The page entries are shared.
// The build-only fields come from the build's shop file (BuildSettings); the others start at the shop
// option defaults below until the options reply replaces them.
class ShopSettings {
  public:
    // The image size a screen asks a gallery image for.
    enum class ImageSize { large, medium, small };

    std::vector<std::shared_ptr<PagesModel>> ShopPages;
    std::vector<StateModel> States;
    std::optional<std::vector<ShopLanguagesListModel>> languages_list;
    std::optional<std::vector<CustomFieldModel>> custom_checkout_fields;
    std::optional<IntroduceTofriendsModel> introduce_to_friends;
    std::optional<std::vector<CustomFieldModel>> custom_register_fields;
    std::optional<std::vector<CustomFieldModel>> custom_login_fields;
    std::optional<ShopSendReceiveTimeModel> shop_receive_time;
    std::optional<ShopSendReceiveTimeModel> shop_send_time;
    std::vector<ShopSchedule> scheduleTime;
    std::string closedMessage;
    std::int64_t CreditCategory = 0;
    std::int64_t specialOfferTime = 0;
    std::string currency = "IRR";
    bool is_shop_open = true;
    std::string rssMenuName;      // localised when the record is made
    std::string lotteryMenuName;  // localised when the record is made
    PinnedMessageModel pinnedMessage;
    PinnedMessageModel updateMessage;
    std::string smallThumbnailSize = "150";
    std::string mediumThumbnailSize = "300";
    std::string largeThumbnailSize = "300";
    bool product_display_short_description = true;
    std::string DeviceId;
    std::string add_to_cart_button;
    std::string default_language;
    bool time_to_receive_order_enable = false;
    bool time_to_send_order_enable = false;
    bool coupon_is_enable = true;
    bool zephlon_toggle_product_to_cart = false;
    bool zephlon_product_rate_is_visible = false;
    bool zephlon_sync_cart_to_site = false;
    bool zephlon_bestseller_product_is_visible = false;
    bool zephlon_recent_product_is_visible = false;
    std::string percentage_discount_view_type = "hide";
    std::string percentage_discount_view_background_color;
    std::string percentage_discount_view_foreground_color;
    bool plugins_catalog_mode = false;
    bool zephlon_sort_is_visible = false;
    bool zephlon_categories_is_visible = false;
    bool zephlon_search_is_visible = false;
    std::optional<kit::Date> lastGetOptionUpdateAt;
    bool banner_status = true;
    bool category_status = true;
    bool recent_product = true;
    std::string recent_product_banner;
    bool bestseller_product = true;
    std::string bestseller_product_banner;
    std::string categories_page_display_type = "v1";
    std::string review_page_display_type = "v1";
    std::string logo_image;
    bool force_login = false;
    CartButtonType _cart_button_type = CartButtonType::none;
    std::string ServerName;
    std::string APP_ID;
    std::string APPColor;
    std::string APPSecondColor;
    std::string AppName;
    std::string PushServiceAppId;
    std::string Slogan;
    std::string Subslogan;
    std::string Token;
    std::string SloganColor;
    std::string SplashScreenBackgroundColor;
    std::string hasLauncherBackgroundImage;
    // The map service's search address; the order comment's location link adds "lat,lng".
    std::string MapLinkBase;
    // The sites an "instagram" or "telegram" home link is appended to; each ends in "/".
    std::string InstagramLinkBase;
    std::string TelegramLinkBase;
    // The store-review account: its e-mail in lower case (empty: no such account) and the icon of the
    // local payment method it is offered instead of the shop's.
    std::string ReviewAccountEmail;
    std::string ReviewPaymentIcon;

    // The build-time values.
    ShopSettings();

    CartButtonType cart_button_type() const { return _cart_button_type; }
    void set_cart_button_type(CartButtonType type) { _cart_button_type = type; }

    // The word shown after prices: "ریال" for the code IRR in any case, else "تومان"; localised at every
    // read so a change of language shows at once.
    std::string currencyTitle() const;

    // Takes the build-only fields from a shop settings object (see BuildSettings).
    void applyBuildSettings(const kit::JSON& build);
};

}  // namespace app
