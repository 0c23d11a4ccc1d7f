/*
 * Fills a tab item through its setters and describes it as the word "tab" followed by its title,
 * badge and disabled state, where these apply.
 */
#include "uikit/UITabBarItem.h"

#include "uikit/DescribeText.h"

namespace kit {

UITabBarItem::UITabBarItem(std::optional<std::string> title, std::shared_ptr<UIImage> image, int tag) {
    setTitle(std::move(title));
    setImage(std::move(image));
    setTag(tag);
}

std::string UITabBarItem::describe() const {
    std::string line = "tab";
    if (title()) appendPart(line, describeText(*title()));
    if (badge_) appendPart(line, "badge=" + describeText(*badge_));
    if (!isEnabled()) appendPart(line, "disabled");
    return line;
}

}  // namespace kit
