#pragma once

#include "uikit/UIColor.h"
#include "uikit/UITextField.h"

// What the app adds to text fields.
namespace app::UITextFieldExt {

// The field's placeholder text (empty without one) as its attributed placeholder in the colour.
void setPlaceHolderColor(kit::UITextField& field, const kit::UIColor& color);
// No border, an opaque white layer and a 1-point gray shadow line along the bottom edge.
void setBottomBorder(kit::UITextField& field);

}  // namespace app::UITextFieldExt
