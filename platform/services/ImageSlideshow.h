#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "foundation/RunLoop.h"
#include "services/RemoteImageSource.h"
#include "uikit/UIImageView.h"
#include "uikit/UIPageControl.h"
#include "uikit/UIView.h"

namespace kit {

class Timer;
class UIViewController;
class FullScreenSlideshowController;

// Pages through remote images, one image view a page, with a page indicator over their foot. With an
// interval above 0 it turns to the next page (the last wraps to the first) on a repeating run-loop timer; a
// page turned by hand starts the interval again. It adds no gesture recogniser of its own: embedders attach
// theirs, and tap() plays a tap on it.
class ImageSlideshow : public UIView {
  public:
    ImageSlideshow();
    explicit ImageSlideshow(const CGRect& frame);
    explicit ImageSlideshow(const Coder& coder);
    ~ImageSlideshow() override;

    // Replaces every page at once and goes back to the first; the images start loading.
    void setImageInputs(std::vector<RemoteImageSource> inputs);
    const std::vector<RemoteImageSource>& imageInputs() const { return inputs_; }
    int pageCount() const { return static_cast<int>(inputs_.size()); }

    // 0 with no pages. Setting clamps into the pages and runs onPageChanged when the page changes.
    int currentPage() const { return current_; }
    void setCurrentPage(int page);
    // The next page, the last wrapping to the first; nothing with fewer than two pages.
    void nextPage();
    // The address of the page on screen; empty with no pages.
    std::string currentAddress() const;

    // Scale to fill or aspect fill, applied to every page's image view.
    UIViewContentMode contentScaleMode() const { return contentScaleMode_; }
    void setContentScaleMode(UIViewContentMode mode);

    // Seconds between automatic turns; 0 or less turns the automatic advance off.
    TimeInterval slideshowInterval() const { return interval_; }
    void setSlideshowInterval(TimeInterval seconds);
    bool isAdvancing() const;

    const std::shared_ptr<UIPageControl>& pageIndicator() const { return pageIndicator_; }
    // In page order.
    const std::vector<std::shared_ptr<UIImageView>>& pageViews() const { return pageViews_; }

    // Presents a viewer of the same pages, at the current one, from the given screen; none without one.
    std::shared_ptr<FullScreenSlideshowController> presentFullScreenController(
        const std::shared_ptr<UIViewController>& from);

    // Plays a tap: the attached tap recognisers fire, then onTap runs. False when nothing listened.
    bool tap();

    std::function<void(int page)> onPageChanged;
    std::function<void()> onTap;

    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    void rebuildPages();
    void restartTimer();
    void stopTimer();

    std::vector<RemoteImageSource> inputs_;
    std::vector<std::shared_ptr<UIImageView>> pageViews_;
    std::shared_ptr<UIPageControl> pageIndicator_;
    int current_ = 0;
    UIViewContentMode contentScaleMode_ = UIViewContentMode::scaleAspectFit;
    TimeInterval interval_ = 0;
    std::shared_ptr<Timer> timer_;
};

}  // namespace kit
