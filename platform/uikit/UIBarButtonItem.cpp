/*
 * Builds bar items from a title, an image, a system kind or a custom view, and turns a simulated
 * tap into a call on the target by action name. The target is only borrowed, so a tap has to find
 * it still alive.
 */
#include "uikit/UIBarButtonItem.h"

#include "uikit/DescribeText.h"

namespace kit {

UIBarButtonItem::UIBarButtonItem(std::optional<std::string> title, UIBarButtonItemStyle style,
                                 const std::shared_ptr<Object>& target, std::optional<std::string> action)
    : style_(style), target_(target), action_(std::move(action)) {
    // The title is private to the base class, so it goes through the setter instead of the
    // initializer list.
    setTitle(std::move(title));
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style,
                                 const std::shared_ptr<Object>& target, std::optional<std::string> action)
    : style_(style), target_(target), action_(std::move(action)) {
    setImage(std::move(image));
}

// Kinds other than done and cancel get no title and keep the plain style; only systemItem_ tells
// them apart.
UIBarButtonItem::UIBarButtonItem(UIBarButtonSystemItem systemItem, const std::shared_ptr<Object>& target,
                                 std::optional<std::string> action)
    : systemItem_(systemItem), target_(target), action_(std::move(action)) {
    if (systemItem == UIBarButtonSystemItem::done) {
        style_ = UIBarButtonItemStyle::done;
        setTitle("Done");
    } else if (systemItem == UIBarButtonSystemItem::cancel) {
        setTitle("Cancel");
    }
}

UIBarButtonItem::UIBarButtonItem(std::shared_ptr<UIView> customView) : customView_(std::move(customView)) {}

// An empty result means the action ran. A custom view is refused first, even when the item is also
// disabled.
std::optional<std::string> UIBarButtonItem::simulateTap() {
    if (customView_) return "custom view";
    if (!isEnabled()) return "disabled";
    // The locked pointer keeps the target alive until the action returns.
    auto target = target_.lock();
    if (!action_ || !target) return "no action";
    if (!target->perform(*action_, sharedAs<Object>())) return "no action";
    return std::nullopt;
}

std::string UIBarButtonItem::describe() const {
    std::string line = "item";
    if (title()) appendPart(line, describeText(*title()));
    if (image()) appendPart(line, image()->describe());
    if (customView_) appendPart(line, "custom " + customView_->className());
    if (tag() != 0) appendPart(line, "tag=" + std::to_string(tag()));
    if (!isEnabled()) appendPart(line, "disabled");
    return line;
}

}  // namespace kit
