#pragma once

#include <string>
#include <string_view>

#include "uikit/Geometry.h"
#include "uikit/NSAttributedString.h"
#include "uikit/NSParagraphStyle.h"

namespace app {

// The right-to-left wrappers the product page puts around the shop's HTML.
namespace ProductHTML {

// A custom tab's text: a page as wide as `viewWidth` less 60, images at most 90% wide.
std::string customTab(std::string_view desc, kit::CGFloat viewWidth);
// The description for the web view: no viewport and no body width, images the full width.
std::string description(std::string_view text);
// Line spacing 15, right to left, aligned right.
kit::NSParagraphStyle tabParagraphStyle();
// The tab's wrapped text read into styled text; it loads nothing and runs nothing.
kit::NSAttributedString customTabText(std::string_view desc, kit::CGFloat viewWidth);

}  // namespace ProductHTML

}  // namespace app
