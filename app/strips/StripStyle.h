#pragma once

#include <memory>

#include "models/ProductsModel.h"
#include "ui/UIColorExt.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"

// The look the strips share: the header's title button and a product's first picture.
namespace app::StripStyle {

// The navigation-bar colour behind the title in the role's colour, an invisible 2-point border, radius 5.
void styleTitleButton(kit::UIButton& button, UIColorExt::my titleRole);

// Loads the product's first gallery image into the view behind the app's placeholder, filling the view;
// a product without images leaves the view as it is. False then.
bool showFirstImage(const std::shared_ptr<kit::UIImageView>& view, const ProductsModel& product);

}  // namespace app::StripStyle
