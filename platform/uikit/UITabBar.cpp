/*
 * Keeps the bar's items and describes them on one line between brackets, with a star before the
 * selected one, as in "[tab | *tab]".
 */
#include "uikit/UITabBar.h"

#include "uikit/UIScreen.h"

namespace kit {

UITabBar::UITabBar()
    : UITabBar(CGRect{0, UIScreen::main().bounds().height() - height, UIScreen::main().bounds().width(),
                      height}) {}

UITabBar::UITabBar(const CGRect& frame) : UIView(frame) {}

void UITabBar::setItems(std::vector<std::shared_ptr<UITabBarItem>> items, bool) {
    // Nulls go first, because describeContent calls describe() on each item without a check.
    std::erase(items, nullptr);
    items_ = std::move(items);
}

std::string UITabBar::describeContent() const {
    std::string line;
    auto selected = selected_.lock();
    for (const auto& item : items_) {
        if (!line.empty()) line += " | ";
        if (item == selected) line += "*";
        line += item->describe();
    }
    return "[" + line + "]";
}

}  // namespace kit
