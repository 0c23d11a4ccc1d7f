/*
 * Fills the settings record with its build-time values and words the currency. Construction
 * localises the two menu names, then copies the build's shop file over the build-only fields
 * through applyBuildSettings. Fields outside that method keep the defaults of their declarations
 * until other code writes them.
 */
#include "core/ShopSettings.h"

#include <cctype>

#include "core/BuildSettings.h"
#include "foundation/Localize.h"

namespace app {

namespace {

// These Persian texts are the keys handed to kit::localized, so changing one also changes which
// translation is looked up.
constexpr const char* kRssMenuName = "تازه ها";
constexpr const char* kLotteryMenuName = "ثبت کد قرعه کشی";
constexpr const char* kRial = "ریال";
constexpr const char* kToman = "تومان";

std::string lowercasedASCII(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text become where char is signed.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

ShopSettings::ShopSettings()
    : rssMenuName(kit::localized(kRssMenuName)), lotteryMenuName(kit::localized(kLotteryMenuName)) {
    applyBuildSettings(BuildSettings::json());
}

std::string ShopSettings::currencyTitle() const {
    // "IRR", "irr" and "Irr" all give the rial word; any other code, an empty one included, gives
    // the toman word.
    return kit::localized(lowercasedASCII(currency) == "irr" ? kRial : kToman);
}

// Every field here is assigned whether or not its key is present, so a partial object does not
// merge with earlier values: pass a complete one.
void ShopSettings::applyBuildSettings(const kit::JSON& build) {
    CreditCategory = build["CreditCategory"].intValue();
    percentage_discount_view_background_color =
        build["percentage_discount_view_background_color"].stringValue();
    percentage_discount_view_foreground_color =
        build["percentage_discount_view_foreground_color"].stringValue();
    ServerName = build["ServerName"].stringValue();
    APP_ID = build["APP_ID"].stringValue();
    APPColor = build["APPColor"].stringValue();
    APPSecondColor = build["APPSecondColor"].stringValue();
    AppName = build["AppName"].stringValue();
    PushServiceAppId = build["PushServiceAppId"].stringValue();
    Slogan = build["Slogan"].stringValue();
    Subslogan = build["Subslogan"].stringValue();
    Token = build["Token"].stringValue();
    SloganColor = build["SloganColor"].stringValue();
    SplashScreenBackgroundColor = build["SplashScreenBackgroundColor"].stringValue();
    // Kept as text despite its name, so test its content rather than treating it as a flag.
    hasLauncherBackgroundImage = build["hasLauncherBackgroundImage"].stringValue();
    MapLinkBase = build["MapLinkBase"].stringValue();
    InstagramLinkBase = build["InstagramLinkBase"].stringValue();
    TelegramLinkBase = build["TelegramLinkBase"].stringValue();
    // Held in lower case, as the customer's e-mail is lowercased before it is compared with it.
    ReviewAccountEmail = lowercasedASCII(build["ReviewAccountEmail"].stringValue());
    ReviewPaymentIcon = build["ReviewPaymentIcon"].stringValue();
}

}  // namespace app
