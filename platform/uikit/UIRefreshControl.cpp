/*
 * Runs a pull as a small state change: a flag goes up, value changed is sent, and further pulls
 * are refused until code ends the refresh.
 */
#include "uikit/UIRefreshControl.h"

#include "uikit/DescribeText.h"

namespace kit {

namespace {

// Where the control waits, above the top of its scroll view's content.
constexpr CGRect kRestingFrame{0, -60, 375, 60};

}  // namespace

UIRefreshControl::UIRefreshControl() : UIControl(kRestingFrame) {}

UIRefreshControl::UIRefreshControl(const Coder& coder) : UIControl(coder) {
    // Replaces the frame the base class decoded, so that both constructors leave the control in
    // the same resting place.
    setFrame(kRestingFrame);
}

std::optional<std::string> UIRefreshControl::simulatePull() {
    if (auto refusal = touchRefusal()) return refusal;
    if (refreshing_) return "already refreshing";
    // Set before the event goes out, so a handler sees a refresh under way and may end it at once.
    refreshing_ = true;
    sendActions(UIControlEvents::valueChanged);
    return std::nullopt;
}

std::string UIRefreshControl::describeContent() const {
    std::string line = refreshing_ ? "refreshing" : "idle";
    if (title_) appendPart(line, describeText(title_->string()));
    appendPart(line, UIControl::describeContent());
    return line;
}

}  // namespace kit
