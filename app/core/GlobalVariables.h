#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/RawValue.h"
#include "core/ShopSettings.h"

namespace app {

// Holder of the app-wide settings. Use on the main thread only; creation is once-only and thread-safe.
//
//   auto copy = GlobalVariables::shared().ShopSetting;          // a copy keeps its values
//   GlobalVariables::shared().ShopSetting.is_shop_open = false;  // writes in place
class GlobalVariables {
  public:
    using ShopSettings = app::ShopSettings;

    // The shop's REST paths; a case's text form is its path (see rawValue).
    enum class Addresses {
        GridURL,
        ProductsNewURL,
        SpecialOfferProductsNewURL,
        ProductsURL,
        ProductsBySkuURL,
        ProductsListURL,
        CategoriesURL,
        TechnicalSpecsURL,
        ListsURL,
        BannersURL,
        UpdateCart,
        Checkout,
        OrderURL,
        AddProductToCart,
        OrderPaymentURL,
        LoginUrl,
        NotificationsURL,
        LogoutUrl,
        PagesUrl,
        ResetPasswordUrl,
        CustomerURL,
        RSSPosts,
        Lotteries,
        ApplyCouponURL,
        SlidesURL,
        DocumentsURL,
        CheckoutSendTime,
        CheckoutReceiveTime,
        AuthenticationURL,
        ShippingMethodsURL,
        PaymentMethodsURL,
        PostCommentURL,
        VariationsURL,
        CreditProductsURL,
        PayWithCredit,
        GetUserWalletCredit,
        CategoryWithParrentsURL,
    };

    // The one instance, made on first use. Tests get a fresh record after kit::testing::resetPlatform().
    static GlobalVariables& shared();

    ShopSettings ShopSetting;

    GlobalVariables(const GlobalVariables&) = delete;
    GlobalVariables& operator=(const GlobalVariables&) = delete;

  private:
    GlobalVariables() = default;
};

// The path of a case.
std::string_view rawValue(GlobalVariables::Addresses address);
// The shared record's ServerName followed directly by the path; no "/" is added or removed.
std::string fullURL(GlobalVariables::Addresses address);

template <>
std::optional<GlobalVariables::Addresses> fromRawValue<GlobalVariables::Addresses>(std::string_view text);

}  // namespace app
