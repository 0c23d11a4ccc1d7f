/*
 * Builds images from pixels or descriptors and looks them up by name. Lookups and registrations
 * share one registry, created on first use, in which registered images come before the bundle
 * source. Images are not changed once made: each variant is a copy with one field replaced,
 * sharing the same bitmap.
 */
#include "uikit/UIImage.h"

#include <map>

#include "foundation/Testing.h"

namespace kit {

namespace {

struct ImageRegistry {
    UIImage::Source source;
    // The transparent comparator lets named() search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<UIImage>, std::less<>> registered;
};

ImageRegistry& registry() {
    static ImageRegistry images = [] {
        // Clears the registered images but leaves the source, so the registry is not simply
        // replaced by a fresh one.
        testing::registerReset("kit.uikit.images", [] { registry().registered.clear(); });
        return ImageRegistry{};
    }();
    return images;
}

}  // namespace

// A scale that is not positive becomes 1, which keeps size() from dividing by zero.
UIImage::UIImage(std::shared_ptr<const CGImage> bitmap, CGFloat scale, UIImageOrientation orientation)
    : bitmap_(std::move(bitmap)), scale_(scale > 0 ? scale : 1), orientation_(orientation) {}

UIImage::UIImage(UIImageDescriptor descriptor, CGFloat scale)
    : descriptor_(std::move(descriptor)), scale_(scale > 0 ? scale : 1) {}

std::shared_ptr<UIImage> UIImage::named(std::string_view name) {
    auto& images = registry();
    auto it = images.registered.find(name);
    if (it != images.registered.end()) return it->second;
    if (images.source) return images.source(name);
    return nullptr;
}

void UIImage::setBundleSource(Source source) {
    registry().source = std::move(source);
}

void UIImage::registerNamed(std::string name, const std::shared_ptr<UIImage>& image) {
    if (!image) {
        registry().registered.erase(name);
        return;
    }
    UIImageDescriptor descriptor = image->descriptor();
    // The name goes on a copy, so the caller's image keeps its own descriptor.
    descriptor.name = name;
    registry().registered[std::move(name)] = image->withDescriptor(std::move(descriptor));
}

CGSize UIImage::size() const {
    if (!bitmap_) return descriptor_.size;
    CGSize size{bitmap_->width() / scale_, bitmap_->height() / scale_};
    // The quarter-turned orientations swap the sides: a bitmap of 40 by 20 at scale 2 is 20 by 10
    // points upright and 10 by 20 when left.
    switch (orientation_) {
        case UIImageOrientation::left:
        case UIImageOrientation::right:
        case UIImageOrientation::leftMirrored:
        case UIImageOrientation::rightMirrored:
            return {size.height, size.width};
        default:
            return size;
    }
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(UIImageRenderingMode mode) const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->renderingMode_ = mode;
    return copy;
}

std::shared_ptr<UIImage> UIImage::withDescriptor(UIImageDescriptor descriptor) const {
    auto copy = std::make_shared<UIImage>(*this);
    copy->descriptor_ = std::move(descriptor);
    return copy;
}

std::string UIImage::describe() const {
    std::string text = "image(";
    // Each part brings its own trailing space, so empty ones leave no gap before the size.
    if (!descriptor_.name.empty()) text += descriptor_.name + " ";
    if (!descriptor_.url.empty()) text += descriptor_.url + " ";
    if (!descriptor_.glyph.empty()) text += "glyph " + descriptor_.glyph + " ";
    if (descriptor_.color) text += descriptor_.color->hexText() + " ";
    CGSize s = size();
    text += kit::describe(s.width) + "x" + kit::describe(s.height) + "@" + kit::describe(scale_);
    if (renderingMode_ == UIImageRenderingMode::alwaysTemplate) text += " template";
    return text + ")";
}

}  // namespace kit
