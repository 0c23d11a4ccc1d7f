/*
 * Restyles a text field through its attributed placeholder and its layer.
 */
#include "ui/UITextFieldExt.h"

#include "uikit/NSAttributedString.h"

namespace app::UITextFieldExt {

void setPlaceHolderColor(kit::UITextField& field, const kit::UIColor& color) {
    field.setAttributedPlaceholder(
        kit::NSAttributedString(field.placeholder().value_or(""), {.foregroundColor = color}));
}

void setBottomBorder(kit::UITextField& field) {
    field.setBorderStyle(kit::UITextBorderStyle::none);
    kit::CALayer& layer = *field.layer();
    layer.setBackgroundColor(kit::UIColor::white());
    // The shadow line lies outside the layer's bounds, so masking to them would cut it off.
    layer.setMasksToBounds(false);
    layer.setShadowColor(kit::UIColor::gray());
    layer.setShadowOffset({0, 1});
    layer.setShadowOpacity(1);
    // Without blur the shadow stays a sharp line.
    layer.setShadowRadius(0);
}

}  // namespace app::UITextFieldExt
