/*
 * Tints and crops through the image's bitmap. Without one, tinting falls back to recolouring the
 * descriptor, while cropping gives null.
 */
#include "ui/UIImageExt.h"

#include "uikit/UIGraphics.h"

namespace app::UIImageExt {

std::shared_ptr<kit::UIImage> imageWithColorWithColor1(const kit::UIImage& image, const kit::UIColor& color) {
    const auto bitmap = image.cgImage();
    if (!bitmap) {
        kit::UIImageDescriptor descriptor = image.descriptor();
        descriptor.color = color;
        return image.withDescriptor(std::move(descriptor));
    }
    const kit::CGSize size = image.size();
    kit::UIGraphicsBeginImageContextWithOptions(size, false, image.scale());
    std::shared_ptr<kit::UIImage> tinted;
    if (auto context = kit::UIGraphicsGetCurrentContext()) {
        context->setFillColor(color);
        // Masks are drawn with y pointing up, while this context has y pointing down. Moving by
        // the height and then flipping turns y into height - y, so at height 40 a y of 10 lands on
        // 30; without it the silhouette would be upside down.
        context->translateBy(0, size.height);
        context->scaleBy(1, -1);
        context->setBlendMode(kit::CGBlendMode::normal);
        const kit::CGRect rect{0, 0, size.width, size.height};
        // The clip must come before the fill, so that the colour lands only on the silhouette.
        context->clipToMask(rect, *bitmap);
        context->fill(rect);
        tinted = kit::UIGraphicsGetImageFromCurrentImageContext();
    }
    // Balances the begin call even when no context was available.
    kit::UIGraphicsEndImageContext();
    return tinted;
}

std::shared_ptr<kit::UIImage> PlaceHolder() {
    return kit::UIImage::named("placeholder");
}

std::shared_ptr<kit::UIImage> cropToBounds(const kit::UIImage& image, kit::CGFloat, kit::CGFloat) {
    const auto bitmap = image.cgImage();
    if (!bitmap) return nullptr;
    const kit::CGFloat w = bitmap->width();
    const kit::CGFloat h = bitmap->height();
    // Measured in bitmap pixels, not points. A 300 by 200 bitmap gives a 200 square at x 50; a 200
    // by 300 one gives it at y 50.
    const kit::CGRect square = w > h ? kit::CGRect{(w - h) / 2, 0, h, h} : kit::CGRect{0, (h - w) / 2, w, w};
    auto cropped = bitmap->cropping(square);
    if (!cropped) return nullptr;
    return std::make_shared<kit::UIImage>(std::move(cropped), image.scale(), image.imageOrientation());
}

}  // namespace app::UIImageExt
