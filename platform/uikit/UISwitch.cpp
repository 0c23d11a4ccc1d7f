#include "uikit/UISwitch.h"

#include "uikit/DescribeText.h"

namespace kit {

UISwitch::UISwitch() : UISwitch(CGRect{0, 0, 51, 31}) {}

UISwitch::UISwitch(const CGRect& frame) : UIControl(frame) {}

void UISwitch::setOn(bool on, bool animated) {
    (void)animated;
    on_ = on;
}

std::optional<std::string> UISwitch::simulateToggle() {
    if (auto refusal = touchRefusal()) return refusal;
    auto keep = sharedAs<UISwitch>();
    on_ = !on_;
    sendActions(UIControlEvents::valueChanged);
    return std::nullopt;
}

CGSize UISwitch::intrinsicContentSize() const {
    return {51, 31};
}

std::string UISwitch::describeContent() const {
    std::string line = on_ ? "on" : "off";
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
