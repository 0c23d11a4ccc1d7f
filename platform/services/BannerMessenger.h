#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "uikit/UIColor.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"

namespace kit {

class UILabel;
class UINavigationController;
class UIView;

enum class BannerPlacement { statusBar, navigationBar };

// A banner as it was asked for.
struct Banner {
    BannerPlacement placement = BannerPlacement::statusBar;
    std::string title;
    UIColor backgroundColor;
    UIColor titleColor;
    std::optional<UIFont> font;  // none: the messenger's own
    TimeInterval duration = 0;
    std::size_t imageCount = 0;
};

// Short coloured messages over the status bar, or under a navigation controller's bar. A banner is a view
// over the content that goes away on the clock after its duration; a new banner replaces the one showing.
// Navigation-bar banners keep the messenger's own timing. Every banner is recorded with the effects.
class BannerMessenger {
  public:
    using TapAction = std::function<void()>;
    static constexpr TimeInterval navigationBarDuration = 3;

    static BannerMessenger& shared();

    // No tap action means the default: a tap hides the banner.
    void showStatusBarBanner(std::string title, const UIColor& background, const UIColor& titleColor,
                             std::optional<UIFont> font, TimeInterval duration, TapAction onTap = {});
    void showNavigationBarBanner(std::string title, const UIColor& textColor, const UIColor& background,
                                 const std::vector<std::shared_ptr<UIImage>>& images,
                                 const std::shared_ptr<UINavigationController>& navigationController,
                                 TapAction onTap = {});

    // The banner showing now, and its view.
    const std::optional<Banner>& current() const { return current_; }
    std::shared_ptr<UIView> currentView() const { return view_; }
    // A tap on the showing banner: its action, else it hides.
    void tapCurrent();
    void hideCurrent();

  private:
    BannerMessenger() = default;
    void show(Banner banner, const std::shared_ptr<UIView>& host, const CGRect& frame, TapAction onTap);

    std::optional<Banner> current_;
    std::shared_ptr<UIView> view_;
    TapAction onTap_;
    RunLoop::TimerId timer_ = 0;
};

}  // namespace kit
