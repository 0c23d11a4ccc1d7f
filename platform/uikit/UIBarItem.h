#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "uikit/Object.h"
#include "uikit/TextAttributes.h"
#include "uikit/UIImage.h"

namespace kit {

// What bar button items and tab-bar items share: a title, an image, an enabled flag, a tag, and title
// attributes per control state.
class UIBarItem : public Object {
  public:
    const std::optional<std::string>& title() const { return title_; }
    virtual void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<UIImage>& image() const { return image_; }
    void setImage(std::shared_ptr<UIImage> image) { image_ = std::move(image); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::optional<std::string>& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::optional<std::string> id) {
        accessibilityIdentifier_ = std::move(id);
    }

    void setTitleTextAttributes(std::optional<TextAttributes> attributes, std::uint32_t state);
    // The attributes set for the state, else those of the normal state.
    std::optional<TextAttributes> titleTextAttributes(std::uint32_t state) const;

  private:
    std::optional<std::string> title_;
    std::shared_ptr<UIImage> image_;
    bool enabled_ = true;
    int tag_ = 0;
    std::optional<std::string> accessibilityIdentifier_;
    std::map<std::uint32_t, TextAttributes> titleAttributes_;
};

}  // namespace kit
