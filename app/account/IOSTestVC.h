#pragma once

#include <memory>

#include "ui/MyUIViewController.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

namespace app {

// The order-placed confirmation of the store-review account: a check mark and a close button. The payment
// step that presents it has already emptied the cart and sent the tab home. Scene "IOSTestVC" of the main
// storyboard.
class IOSTestVC : public MyUIViewController {
  public:
    static constexpr const char* kIdentifier = "IOSTestVC";

    IOSTestVC();
    explicit IOSTestVC(const kit::Coder& coder);

    std::weak_ptr<kit::UIImageView> img_check;
    std::weak_ptr<kit::UIButton> btn_close;

    virtual void btn_close_tapped();

    void viewDidLoad() override;

    static void registerScene();

  protected:
    void postInit() override;
};

}  // namespace app
