#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "uikit/TextAttributes.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIView.h"

namespace kit {

class UIButton;
class UILabel;

// Bar metrics of background images.
enum class UIBarMetricsKind { defaultMetrics = 0, compact = 1, defaultPrompt = 101, compactPrompt = 102 };

enum class UIBarStyle { defaultStyle = 0, black = 1 };

// The bar over a navigation stack, or one made in code: it shows the top item's title (or title view), its
// bar button items as buttons (or their custom views), and a back button when an item lies below and the
// top item does not hide it. The back button calls onBack.
class UINavigationBar : public UIView {
  public:
    static constexpr CGFloat height = 44;

    UINavigationBar();
    explicit UINavigationBar(const CGRect& frame);
    explicit UINavigationBar(const Coder& coder);

    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items, bool animated = false);
    void pushItem(const std::shared_ptr<UINavigationItem>& item, bool animated = false);
    std::shared_ptr<UINavigationItem> popItem(bool animated = false);
    std::shared_ptr<UINavigationItem> topItem() const;
    std::shared_ptr<UINavigationItem> backItem() const;

    const std::optional<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::optional<UIColor> color) { barTintColor_ = color; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    UIBarStyle barStyle() const { return barStyle_; }
    void setBarStyle(UIBarStyle style) { barStyle_ = style; }
    const std::optional<TextAttributes>& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(std::optional<TextAttributes> attributes);
    void setBackgroundImage(std::shared_ptr<UIImage> image,
                            UIBarMetricsKind metrics = UIBarMetricsKind::defaultMetrics);
    std::shared_ptr<UIImage> backgroundImage(
        UIBarMetricsKind metrics = UIBarMetricsKind::defaultMetrics) const;
    const std::shared_ptr<UIImage>& shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<UIImage> image) { shadowImage_ = std::move(image); }

    // The views the bar shows now, for probes: none when absent.
    std::shared_ptr<UIButton> backButton() const { return backButton_; }
    std::shared_ptr<UILabel> titleLabel() const { return titleLabel_; }
    // The view showing the item: its custom view or the button made for it.
    std::shared_ptr<UIView> viewForItem(const std::shared_ptr<UIBarButtonItem>& item) const;

    std::function<void()> onBack;

    void layoutSubviews() override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    void watch(const std::shared_ptr<UINavigationItem>& item);
    void refresh();
    void clearContent();
    std::shared_ptr<UIView> makeItemView(const std::shared_ptr<UIBarButtonItem>& item);
    std::shared_ptr<UIButton> makeBackButton(const std::string& title);

    std::vector<std::shared_ptr<UINavigationItem>> items_;
    std::optional<UIColor> barTintColor_;
    bool translucent_ = true;
    UIBarStyle barStyle_ = UIBarStyle::defaultStyle;
    std::optional<TextAttributes> titleAttributes_;
    std::map<UIBarMetricsKind, std::shared_ptr<UIImage>> backgrounds_;
    std::shared_ptr<UIImage> shadowImage_;

    std::shared_ptr<UIButton> backButton_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UIView> titleView_;
    std::vector<std::pair<std::shared_ptr<UIBarButtonItem>, std::shared_ptr<UIView>>> leftViews_;
    std::vector<std::pair<std::shared_ptr<UIBarButtonItem>, std::shared_ptr<UIView>>> rightViews_;
};

}  // namespace kit
