#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UIBarItem.h"

namespace kit {

// A tab's entry in the tab bar: title, image and a badge text (none hides the badge).
class UITabBarItem : public UIBarItem {
  public:
    UITabBarItem() = default;
    UITabBarItem(std::optional<std::string> title, std::shared_ptr<UIImage> image, int tag);

    const std::optional<std::string>& badgeValue() const { return badge_; }
    void setBadgeValue(std::optional<std::string> badge) { badge_ = std::move(badge); }
    const std::shared_ptr<UIImage>& selectedImage() const { return selectedImage_; }
    void setSelectedImage(std::shared_ptr<UIImage> image) { selectedImage_ = std::move(image); }

    std::string describe() const;

  private:
    std::optional<std::string> badge_;
    std::shared_ptr<UIImage> selectedImage_;
};

}  // namespace kit
