#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "uikit/UIView.h"

namespace kit {

class UIBarButtonItem;

// A bar of button items, as a keyboard's accessory. The items are held and shown in order.
class UIToolbar : public UIView {
  public:
    static constexpr CGFloat barHeight = 44;

    UIToolbar();
    explicit UIToolbar(const CGRect& frame);
    explicit UIToolbar(const Coder& coder);

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const std::optional<UIColor>& barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<UIColor> color) { barTint_ = color; }

    // Keeps the width, takes the bar height.
    CGSize sizeThatFits(const CGSize& size) const override;

  protected:
    std::string describeContent() const override;

  private:
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
    bool translucent_ = true;
    std::optional<UIColor> barTint_;
};

}  // namespace kit
