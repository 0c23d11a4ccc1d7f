#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace kit {
class UIViewController;
}

namespace app {

class OrdersModel;

// What every successful submission leaves behind, whichever road it took.
namespace CheckoutCompletion {

// Clears the note and the chosen shipping and payment, so the next order starts without them, then
// remembers the order (when given) and stores the customer, in that order: a process that ends right after
// still finds the order's result page at the next start.
void finishOrder(std::optional<std::int64_t> lastOrderId);

// Presents the result page of the order from the screen, then the side menu's way home.
void presentResult(const std::shared_ptr<kit::UIViewController>& presenter,
                   std::shared_ptr<OrdersModel> order);

// The side menu's way home, when there is a side menu.
void showHome();

}  // namespace CheckoutCompletion

}  // namespace app
