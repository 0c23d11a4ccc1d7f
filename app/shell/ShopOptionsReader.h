#pragma once

#include "net/JSON.h"

namespace app {

// Copies the shop options reply into GlobalVariables::shared().ShopSetting, one key at a time in the
// reply's order, and gives a customer without a language the shop's default one. A reply whose "success"
// is not true changes nothing. The splash screen forwards its options reply here. True when the options
// were stored.
struct SplashOptions {
    [[nodiscard]] static bool parseShopOptions(const kit::JSON& json);
};

}  // namespace app
