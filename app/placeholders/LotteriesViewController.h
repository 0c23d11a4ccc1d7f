#pragma once

#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the lotteries screen lands.
class LotteriesViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;
};

}  // namespace app
