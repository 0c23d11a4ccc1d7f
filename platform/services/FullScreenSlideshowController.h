#pragma once

#include <memory>
#include <vector>

#include "services/RemoteImageSource.h"
#include "uikit/UIViewController.h"

namespace kit {

class ImageSlideshow;

// The full-screen viewer of a slideshow's pages: the same images, aspect fit, opening at the page that was
// on screen, with a close button that dismisses it.
class FullScreenSlideshowController : public UIViewController {
  public:
    FullScreenSlideshowController(std::vector<RemoteImageSource> inputs, int page);

    // Made when the view loads.
    const std::shared_ptr<ImageSlideshow>& slideshow() const { return slideshow_; }
    int initialPage() const { return initialPage_; }
    void close();

    void viewDidLoad() override;

  private:
    std::vector<RemoteImageSource> inputs_;
    int initialPage_ = 0;
    std::shared_ptr<ImageSlideshow> slideshow_;
};

}  // namespace kit
