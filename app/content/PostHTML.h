#pragma once

#include <string>
#include <string_view>

namespace app {

// The documents the blog's web views show: a post's or a text row's HTML inside the post wrapper, and a
// shop page inside its own head. The shop's HTML goes in unchanged; the documents load with no base address.
namespace PostHTML {

// 373 characters: images the full width, right-to-left justified text in the app's font.
std::string_view postHead();
// 488 characters: the viewport fixed to the device width, image widths left alone.
std::string_view pageHead();
// "</div> </body></html>", closing either head.
std::string_view tail();

std::string post(std::string_view content);
std::string page(std::string_view body);

}  // namespace PostHTML

}  // namespace app
