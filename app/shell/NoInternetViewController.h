#pragma once

#include <functional>
#include <memory>

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIViewController.h"

namespace app {

// Covers the splash when the shop cannot be reached; try-again runs `callback` only with a network path.
class NoInternetViewController : public kit::UIViewController {
  public:
    std::weak_ptr<kit::UIButton> btn_tryagain;
    std::weak_ptr<kit::UILabel> lbl_nointernet;
    std::weak_ptr<kit::UIView> vw_container;
    std::function<void()> callback;
    std::weak_ptr<kit::UIImageView> img_wifi;

    void viewDidLoad() override;
    void btn_tryagain_(const kit::Object::Sender& sender);
};

}  // namespace app
