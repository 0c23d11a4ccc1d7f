#pragma once

#include <memory>

#include "core/PagesModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the shop page screen lands.
class PageviewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // The shop page to show; an empty page until the opener sets one.
    std::shared_ptr<PagesModel> pagemodel = std::make_shared<PagesModel>();
};

}  // namespace app
