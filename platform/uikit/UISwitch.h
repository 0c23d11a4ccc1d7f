#pragma once

#include <optional>
#include <string>

#include "uikit/UIControl.h"

namespace kit {

// An on/off control. A tap (touch up inside) flips it and sends value changed; setting it in code sends
// nothing.
class UISwitch : public UIControl {
  public:
    UISwitch();
    explicit UISwitch(const CGRect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

    const std::optional<UIColor>& onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<UIColor> color) { onTint_ = std::move(color); }

    // A finger on the switch, as simulateTap: refused, with the reason, when it could not take the touch.
    [[nodiscard]] std::optional<std::string> simulateToggle() { return simulateTap(); }

    CGSize intrinsicContentSize() const override;

  protected:
    void postInit() override;
    std::string describeContent() const override;

  private:
    bool on_ = false;
    std::optional<UIColor> onTint_;
};

}  // namespace kit
