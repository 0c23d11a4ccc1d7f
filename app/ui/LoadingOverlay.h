#pragma once

#include <memory>

#include "services/AnimatedActivityIndicatorView.h"
#include "uikit/UIView.h"

namespace app {

// The app-wide loading cover: a white layer over the screen area with an animated indicator, shown on a
// view. It keeps only what its last show made.
class LoadingOverlay {
  public:
    static LoadingOverlay& shared();

    LoadingOverlay(const LoadingOverlay&) = delete;
    LoadingOverlay& operator=(const LoadingOverlay&) = delete;

    const std::shared_ptr<kit::UIView>& overlayView() const { return overlayView_; }
    const std::shared_ptr<kit::AnimatedActivityIndicatorView>& activityIndicator() const {
        return activityIndicator_;
    }

    // Covers the screen area over the view, raised by the view's top margin, white at the alpha, with the
    // indicator at the cover's centre moved down by y and right by x. An earlier cover stays where it is.
    void show(const std::shared_ptr<kit::UIView>& view, kit::CGFloat y = 0, kit::CGFloat x = 0,
              kit::CGFloat alpha = 1);
    // Stops and removes what the last show made; nothing before the first show.
    void hide();

  private:
    LoadingOverlay();

    std::shared_ptr<kit::UIView> overlayView_;
    std::shared_ptr<kit::AnimatedActivityIndicatorView> activityIndicator_;
};

}  // namespace app
