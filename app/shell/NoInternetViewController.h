#pragma once

#include <functional>
#include <memory>

#include "uikit/Coder.h"
#include "uikit/SceneViews.h"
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
    // Set by the presenter before presenting. It may hold the presenter; both go when the screen is
    // dismissed.
    std::function<void()> callback;
    std::weak_ptr<kit::UIImageView> img_wifi;

    NoInternetViewController() = default;
    explicit NoInternetViewController(const kit::Coder& coder);

    // Colours the panel in the shop's navigation-bar colour.
    void viewDidLoad() override;
    // "btn_tryagain:". Offline it does nothing; with a network path it runs `callback`, then dismisses the
    // screen, animated.
    void btn_tryagain_(const kit::Object::Sender& sender);

    // The storyboard scene's views: the panel with the Wi-Fi picture, the message and the try-again button.
    static kit::SceneViews sceneViews();

  protected:
    void postInit() override;
};

}  // namespace app
