#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/BannerModel.h"
#include "services/ImageSlideshow.h"
#include "uikit/Coder.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIView.h"

namespace app {

// Pages through banners (nib "MainSlideShowView"). On the home page the images fill their frame, advance at
// the first banner's rotate time and a tap follows the slide's link; elsewhere they keep their aspect and a
// tap opens the full-screen viewer. Callers set the fields, then call bindImages.
class MainSlideShowView : public kit::UIView {
  public:
    static constexpr const char* kNib = "MainSlideShowView";

    MainSlideShowView();
    explicit MainSlideShowView(const kit::CGRect& frame);
    explicit MainSlideShowView(const kit::Coder& coder);

    std::weak_ptr<kit::UIView> contentView;
    // Not owned: the embedding screen's stack.
    std::weak_ptr<kit::UINavigationController> navigationController;
    std::weak_ptr<kit::ImageSlideshow> slideShow;
    std::weak_ptr<kit::UIButton> btn_showVideo;
    std::weak_ptr<kit::UIButton> btn_downloadVideo;
    std::string action = "Nothing";
    int SlideCounts = 0;
    std::optional<std::string> videoUrl;
    std::optional<std::vector<std::shared_ptr<BannerModel>>> Slides;
    int sliderType = 1;
    std::int64_t productId = 0;
    std::function<void(const std::shared_ptr<kit::ImageSlideshow>&)> callback;

    void commonInit();
    void bindImages();
    void BindApearanceDidLoad();
    void FullScreen();
    void product_fullScreen(const kit::Object::Sender& sender);
    void ShowCategory();

    // The entry of Slides that a page of the slideshow shows; none past the pages built.
    std::optional<std::size_t> slideIndexForPage(int page) const;

    static void registerNib();

  protected:
    void postInit() override;

  private:
    // Built sources by page: the Slides index each came from (invalid images are skipped).
    std::vector<std::size_t> pageSlides_;
};

}  // namespace app
