#pragma once

#include <memory>

#include "uikit/Geometry.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"

// What the app adds to images: tinting, the remote-image placeholder and a centred square crop.
namespace app::UIImageExt {

// The image's silhouette (wherever it is not transparent) in one colour, at its size and scale. An image
// without pixels comes back as its descriptor with the colour set.
std::shared_ptr<kit::UIImage> imageWithColorWithColor1(const kit::UIImage& image, const kit::UIColor& color);

// The bundle image "placeholder"; none when the bundle lacks it.
std::shared_ptr<kit::UIImage> PlaceHolder();

// The largest centred square of the bitmap, keeping scale and orientation. Width and height are accepted
// and take no part. None for an image without pixels.
std::shared_ptr<kit::UIImage> cropToBounds(const kit::UIImage& image, kit::CGFloat width,
                                           kit::CGFloat height);

}  // namespace app::UIImageExt
