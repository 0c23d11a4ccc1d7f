#pragma once

#include <memory>

namespace kit {
class UIViewController;
}

namespace app::LastOrderResult {

// Shows, once, the payment result of the order the customer left for the bank's page: the remembered order
// is forgotten (and the customer saved) before it is fetched, and its result page is presented over
// `screen` only when the reply carries the order. Nothing happens while the app is not active: the shopper
// is still on the bank's page. The home page and page-builder posts share it.
void check(const std::shared_ptr<kit::UIViewController>& screen);

}  // namespace app::LastOrderResult
