#pragma once

#include "uikit/UIFont.h"

// The app's own font set: its bold Persian face at the standard sizes, and its English face.
namespace app::UIFontExt {

kit::UIFont smallFont();                                // "IRANSans-bold" 11
kit::UIFont mediumFont();                               // "IRANSans-bold" 13
kit::UIFont largeFont();                                // "IRANSans-bold" 15
kit::UIFont customSize(kit::CGFloat size);              // "IRANSans-bold"
kit::UIFont ApplicationEnglishFont(kit::CGFloat size);  // "Coolvetica"

}  // namespace app::UIFontExt
