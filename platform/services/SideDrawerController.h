#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "uikit/UIViewController.h"

namespace kit {

enum class DrawerSide { none = 0, left = 1, right = 2 };

// Bits of the gesture masks: where a pan opens or closes the drawer.
struct DrawerGestureMode {
    static constexpr std::uint32_t none = 0;
    static constexpr std::uint32_t navigationBar = 1u << 1;
    static constexpr std::uint32_t centerView = 1u << 2;
    static constexpr std::uint32_t bezel = 1u << 3;
    static constexpr std::uint32_t all = navigationBar | centerView | bezel;
};

// Where a pan from the host or a test starts.
enum class DrawerPanArea { navigationBar, centerView };

class SideDrawerController;

// How the drawer moves in while it opens; kept as data with the block that would move it.
struct DrawerVisualState {
    std::string name;
    CGFloat factor = 0;
    std::function<void(SideDrawerController& drawer, DrawerSide side, CGFloat percentVisible)> apply;

    static DrawerVisualState parallax(CGFloat factor);
};

// A centre screen with a drawer screen on the left or the right that slides out beside it. The container owns
// all three. The drawers' views load with the container's, so their viewDidLoad runs when the root is built.
// The centre follows the container's appearance; a drawer appears as it opens and disappears as it closes.
class SideDrawerController : public UIViewController {
  public:
    using Completion = std::function<void(bool finished)>;
    static constexpr CGFloat defaultDrawerWidth = 280;

    // Either drawer may be none.
    SideDrawerController(std::shared_ptr<UIViewController> center,
                         std::shared_ptr<UIViewController> leftDrawer,
                         std::shared_ptr<UIViewController> rightDrawer);

    const std::shared_ptr<UIViewController>& centerViewController() const { return center_; }
    void setCenterViewController(std::shared_ptr<UIViewController> controller);
    const std::shared_ptr<UIViewController>& leftDrawerViewController() const { return left_; }
    const std::shared_ptr<UIViewController>& rightDrawerViewController() const { return right_; }

    CGFloat maximumLeftDrawerWidth() const { return leftWidth_; }
    void setMaximumLeftDrawerWidth(CGFloat width);
    CGFloat maximumRightDrawerWidth() const { return rightWidth_; }
    void setMaximumRightDrawerWidth(CGFloat width);
    bool showsShadow() const { return showsShadow_; }
    void setShowsShadow(bool shows) { showsShadow_ = shows; }
    bool shouldStretchDrawer() const { return stretches_; }
    void setShouldStretchDrawer(bool stretches) { stretches_ = stretches; }
    std::uint32_t openDrawerGestureModeMask() const { return openMask_; }
    void setOpenDrawerGestureModeMask(std::uint32_t mask) { openMask_ = mask; }
    std::uint32_t closeDrawerGestureModeMask() const { return closeMask_; }
    void setCloseDrawerGestureModeMask(std::uint32_t mask) { closeMask_ = mask; }
    const std::optional<DrawerVisualState>& drawerVisualState() const { return visualState_; }
    void setDrawerVisualState(std::optional<DrawerVisualState> state) { visualState_ = std::move(state); }

    DrawerSide openSide() const { return open_; }
    // Opens the side when closed, else closes. A side without a drawer does not open.
    void toggleDrawerSide(DrawerSide side, bool animated, Completion completion = {});
    void openDrawerSide(DrawerSide side, bool animated, Completion completion = {});
    void closeDrawer(bool animated, Completion completion = {});
    // A short opening that springs back; recorded with the effects, whether or not the side has a drawer.
    void bouncePreview(DrawerSide side, Completion completion = {});
    DrawerSide lastBouncePreviewSide() const { return lastBounce_; }

    // Pans from the host or a test, honouring the gesture masks. The reason when nothing moved.
    [[nodiscard]] std::optional<std::string> simulatePanOpen(DrawerSide side, DrawerPanArea area);
    [[nodiscard]] std::optional<std::string> simulatePanClose(DrawerPanArea area);

    std::shared_ptr<UIViewController> visibleChildViewController() const override;
    void loadView() override;
    void layoutContent();

  protected:
    void postInit() override;
    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

  private:
    std::shared_ptr<UIViewController> drawerFor(DrawerSide side) const;
    void adopt(const std::shared_ptr<UIViewController>& controller, bool atBack);
    void move(DrawerSide side, bool animated, Completion completion);

    std::shared_ptr<UIViewController> center_;
    std::shared_ptr<UIViewController> left_;
    std::shared_ptr<UIViewController> right_;
    CGFloat leftWidth_ = defaultDrawerWidth;
    CGFloat rightWidth_ = defaultDrawerWidth;
    bool showsShadow_ = true;
    bool stretches_ = true;
    std::uint32_t openMask_ = DrawerGestureMode::none;
    std::uint32_t closeMask_ = DrawerGestureMode::none;
    std::optional<DrawerVisualState> visualState_;
    DrawerSide open_ = DrawerSide::none;
    DrawerSide lastBounce_ = DrawerSide::none;
};

}  // namespace kit
