#include "uikit/UISwitch.h"

#include "uikit/DescribeText.h"

namespace kit {

UISwitch::UISwitch() : UISwitch(CGRect{0, 0, 51, 31}) {}

UISwitch::UISwitch(const CGRect& frame) : UIControl(frame) {}

void UISwitch::setOn(bool on, bool animated) {
    (void)animated;
    on_ = on;
}

void UISwitch::postInit() {
    UIControl::postInit();
    // The switch is its own first target, so every tap flips it before others hear value changed.
    registerAction("toggle:", [this](const Sender&) {
        on_ = !on_;
        sendActions(UIControlEvents::valueChanged);
    });
    addTarget(sharedAs<Object>(), "toggle:", UIControlEvents::touchUpInside);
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
