#pragma once

#include <memory>

#include "cart/OrdersModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the payment result page lands.
class PaymentResultVc : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // The order whose result to show; set before it is presented.
    std::shared_ptr<OrdersModel> model;
};

}  // namespace app
