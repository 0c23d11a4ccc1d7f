/*
 * Builds vertical gradient layers and draws a layer into an image, for places that take an image
 * and not a layer.
 */
#include "ui/CAGradientLayerExt.h"

#include "uikit/Object.h"
#include "uikit/UIGraphics.h"

namespace app::CAGradientLayerExt {

std::shared_ptr<kit::CAGradientLayer> initWithFrame(const kit::CGRect& frame,
                                                    const std::vector<kit::UIColor>& colors) {
    auto layer = kit::make<kit::CAGradientLayer>();
    layer->setFrame(frame);
    std::vector<kit::UIColor> list;
    for (const auto& color : colors) list.push_back(color);
    layer->setColors(std::move(list));
    // Unit coordinates: x stays 0 while y runs from 0 to 1, so the colour changes only from top to
    // bottom.
    layer->setStartPoint({0, 0});
    layer->setEndPoint({0, 1});
    return layer;
}

std::shared_ptr<kit::UIImage> creatGradientImage(const kit::CAGradientLayer& layer) {
    kit::UIGraphicsBeginImageContext(layer.bounds().size);
    std::shared_ptr<kit::UIImage> image;
    if (auto context = kit::UIGraphicsGetCurrentContext()) {
        layer.render(*context);
        image = kit::UIGraphicsGetImageFromCurrentImageContext();
    }
    // Runs on both paths, to balance the begin call.
    kit::UIGraphicsEndImageContext();
    return image;
}

}  // namespace app::CAGradientLayerExt
