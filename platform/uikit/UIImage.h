#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "uikit/CGImage.h"
#include "uikit/Geometry.h"
#include "uikit/UIColor.h"

namespace kit {

enum class UIImageOrientation {
    up = 0,
    down = 1,
    left = 2,
    right = 3,
    upMirrored = 4,
    downMirrored = 5,
    leftMirrored = 6,
    rightMirrored = 7,
};

enum class UIImageRenderingMode { automatic = 0, alwaysOriginal = 1, alwaysTemplate = 2 };

// What an image stands for when it has no pixels, or besides them: a bundle name, a remote address, an
// icon-font glyph drawn in a colour. Tests read these back instead of looking at pixels.
struct UIImageDescriptor {
    std::string name{};
    std::string url{};
    std::string glyph{};
    std::optional<UIColor> color{};
    CGSize size{};  // in points
};

// An immutable image: a descriptor with optional pixels. With pixels, its size is the bitmap's size over the
// scale (sides swapped for the left and right orientations); without, the descriptor's size.
class UIImage {
  public:
    explicit UIImage(std::shared_ptr<const CGImage> bitmap, CGFloat scale = 1,
                     UIImageOrientation orientation = UIImageOrientation::up);
    explicit UIImage(UIImageDescriptor descriptor, CGFloat scale = 1);

    // The bundle image of that name; none when there is no such image.
    static std::shared_ptr<UIImage> named(std::string_view name);
    // Where the bundle's images come from: asked for a name the registry does not hold. It stays installed
    // across test resets, as the bundle's files do.
    using Source = std::function<std::shared_ptr<UIImage>(std::string_view name)>;
    static void setBundleSource(Source source);
    // Adds an image under a name (it then reports that name); null takes the name out again. Cleared at the
    // test reset.
    static void registerNamed(std::string name, const std::shared_ptr<UIImage>& image);

    CGSize size() const;
    CGFloat scale() const { return scale_; }
    UIImageOrientation imageOrientation() const { return orientation_; }
    UIImageRenderingMode renderingMode() const { return renderingMode_; }
    std::shared_ptr<const CGImage> cgImage() const { return bitmap_; }
    const UIImageDescriptor& descriptor() const { return descriptor_; }
    const std::string& name() const { return descriptor_.name; }

    std::shared_ptr<UIImage> withRenderingMode(UIImageRenderingMode mode) const;
    // The same image under another descriptor; the pixels are shared.
    std::shared_ptr<UIImage> withDescriptor(UIImageDescriptor descriptor) const;

    // "image(name 20x20@2 template)" and the like, for dumps.
    std::string describe() const;

  private:
    UIImageDescriptor descriptor_;
    std::shared_ptr<const CGImage> bitmap_;
    CGFloat scale_ = 1;
    UIImageOrientation orientation_ = UIImageOrientation::up;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::automatic;
};

}  // namespace kit
