#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/UIImage.h"

namespace kit {

class UIImageView;

// One page of a slideshow: an image address and the placeholder shown until the image is there.
class RemoteImageSource {
  public:
    // None for a text that is not a valid address (empty, blanks, non-ASCII, a broken escape).
    static std::optional<RemoteImageSource> make(const std::string& urlText,
                                                 std::shared_ptr<UIImage> placeholder = {});

    const std::string& url() const { return url_; }
    const std::shared_ptr<UIImage>& placeholder() const { return placeholder_; }

    // Shows the placeholder, then the image, through the shared remote-image loader.
    void load(const std::shared_ptr<UIImageView>& view) const;

  private:
    RemoteImageSource(std::string url, std::shared_ptr<UIImage> placeholder)
        : url_(std::move(url)), placeholder_(std::move(placeholder)) {}

    std::string url_;
    std::shared_ptr<UIImage> placeholder_;
};

}  // namespace kit
