#pragma once

#include <memory>

#include "core/PostModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the page-builder post screen lands.
class SinglePostBuilderViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // Set by the opener before the push; the screen fetches the post's elements by its id.
    std::shared_ptr<PostModel> post;
};

}  // namespace app
