/*
 * Shows one banner at a time for the whole process. Both public show methods only work out a
 * Banner, a host view and a frame; the private show() then builds the view, logs it and starts the
 * timer. The current banner, its view, its tap action and its timer belong together, and
 * hideCurrent() clears all four, whether it is called by the timer, a tap, a new banner or other
 * code.
 */
#include "services/BannerMessenger.h"

#include "foundation/Testing.h"
#include "services/Effects.h"
#include "uikit/DescribeText.h"
#include "uikit/UIApplication.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

namespace kit {

namespace {

constexpr CGFloat kNavigationBannerHeight = 44;

std::string fontText(const std::optional<UIFont>& font) {
    if (!font) return "default";
    return font->fontName() + " " + describe(font->pointSize());
}

}  // namespace

BannerMessenger& BannerMessenger::shared() {
    static BannerMessenger messenger = [] {
        testing::registerReset("kit.services.banners", [] { shared() = BannerMessenger(); });
        return BannerMessenger();
    }();
    return messenger;
}

void BannerMessenger::showStatusBarBanner(std::string title, const UIColor& background,
                                          const UIColor& titleColor, std::optional<UIFont> font,
                                          TimeInterval duration, TapAction onTap) {
    Banner banner{
        BannerPlacement::statusBar, std::move(title), background, titleColor, std::move(font), duration, 0};
    CGRect frame{0, 0, UIScreen::main().bounds().width(), UIBarMetrics::statusBarHeight};
    show(std::move(banner), UIApplication::shared().keyWindow(), frame, std::move(onTap));
}

void BannerMessenger::showNavigationBarBanner(
    std::string title, const UIColor& textColor, const UIColor& background,
    const std::vector<std::shared_ptr<UIImage>>& images,
    const std::shared_ptr<UINavigationController>& navigationController, TapAction onTap) {
    Banner banner{BannerPlacement::navigationBar, std::move(title), background, textColor, std::nullopt,
                  navigationBarDuration,          images.size()};
    std::shared_ptr<UIView> host = navigationController ? navigationController->view() : nullptr;
    // The fallback for a missing controller; otherwise the banner starts at the lower edge of the
    // bar's actual frame.
    CGFloat top = UIBarMetrics::statusBarHeight + UIBarMetrics::navigationBarHeight;
    if (navigationController) top = navigationController->navigationBar()->frame().maxY();
    CGFloat width = host ? host->bounds().width() : UIScreen::main().bounds().width();
    show(std::move(banner), host, {0, top, width, kNavigationBannerHeight}, std::move(onTap));
}

void BannerMessenger::show(Banner banner, const std::shared_ptr<UIView>& host, const CGRect& frame,
                           TapAction onTap) {
    // This comes first so that the old banner's timer is cancelled and its view removed before the
    // members are overwritten.
    hideCurrent();
    auto view = make<UIView>(frame);
    view->setBackgroundColor(banner.backgroundColor);
    view->setAccessibilityIdentifier("banner");
    auto label = make<UILabel>(CGRect{8, 0, frame.width() - 16, frame.height()});
    label->setText(banner.title);
    label->setTextColor(banner.titleColor);
    if (banner.font) label->setFont(banner.font);
    label->setTextAlignment(NSTextAlignment::center);
    view->addSubview(label);
    // Without a host the banner is still logged, kept as current and timed; it is just not on
    // screen.
    if (host) host->addSubview(view);

    Effects::shared().record(
        EffectKind::banner,
        {{"placement", banner.placement == BannerPlacement::statusBar ? "statusBar" : "navigationBar"},
         {"title", banner.title},
         {"background", banner.backgroundColor.hexText()},
         {"titleColor", banner.titleColor.hexText()},
         {"font", fontText(banner.font)},
         {"duration", describe(banner.duration)}});
    // The banner is moved only after the label and the log have read it; from here on its values
    // come from current_.
    current_ = std::move(banner);
    view_ = view;
    onTap_ = std::move(onTap);
    std::weak_ptr<UIView> shown = view;
    timer_ = RunLoop::main().schedule(current_->duration, [shown] {
        auto& messenger = shared();
        // Only the banner this timer was started for may be hidden. The test of view_ itself
        // matters too: with nothing showing and the old view gone, both sides would be null and
        // compare equal.
        if (messenger.view_ && messenger.view_ == shown.lock()) {
            // Zero means no timer, so hideCurrent() does not try to cancel the one that is firing
            // now.
            messenger.timer_ = 0;
            messenger.hideCurrent();
        }
    });
}

void BannerMessenger::tapCurrent() {
    if (!current_) return;
    // Taken out before hideCurrent() empties onTap_. Running it last lets the action show a new
    // banner without that one being hidden right away.
    auto action = std::move(onTap_);
    hideCurrent();
    if (action) action();
}

void BannerMessenger::hideCurrent() {
    if (timer_) RunLoop::main().cancel(timer_);
    timer_ = 0;
    if (view_) view_->removeFromSuperview();
    view_.reset();
    current_.reset();
    onTap_ = {};
}

}  // namespace kit
