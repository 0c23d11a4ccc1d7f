/*
 * Applies the strips' common title-button look and shows a product's first image.
 */
#include "strips/StripStyle.h"

#include <optional>
#include <string>

#include "services/ImageLoader.h"
#include "ui/UIImageExt.h"

namespace app::StripStyle {

void styleTitleButton(kit::UIButton& button, UIColorExt::my titleRole) {
    button.setBackgroundColor(UIColorExt::color(UIColorExt::my::navigtionbar, "FF"));
    button.setTitleColor(UIColorExt::color(titleRole, "FF"), kit::UIControlState::normal);
    button.layer()->setBorderColor(UIColorExt::color(UIColorExt::my::navigtionbar, "00"));
    button.layer()->setBorderWidth(2);
    button.layer()->setCornerRadius(5);
}

bool showFirstImage(const std::shared_ptr<kit::UIImageView>& view, const ProductsModel& product) {
    if (!view || !product.images || product.images->empty()) return false;
    const auto& first = product.images->front();
    std::optional<std::string> url;
    // A null entry or an empty src still reaches the loader, with no address beside the
    // placeholder, and the function still returns true. The result tells that the product lists
    // images, not that a picture was loaded.
    if (first && !first->src.empty()) url = first->src;
    kit::ImageLoader::shared().setImage(view, url, UIImageExt::PlaceHolder());
    view->setContentMode(kit::UIViewContentMode::scaleAspectFill);
    return true;
}

}  // namespace app::StripStyle
