#pragma once

#include <memory>

#include "core/PostModel.h"
#include "ui/MyUIViewController.h"

namespace app {

// FIXME: shows only its class name until the single post page lands.
class SingleRSSPostViewController : public MyUIViewController {
  public:
    using MyUIViewController::MyUIViewController;

    // Set by the opener before the push; the page fetches the whole post by its id.
    std::shared_ptr<PostModel> post;
};

}  // namespace app
