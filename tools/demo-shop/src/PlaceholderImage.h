#pragma once

#include <string>
#include <string_view>

namespace demo_shop {

// A small PNG of one colour derived from the name, so every image address of the sample data shows its
// own tile without image files in the repository.
std::string placeholderPNG(std::string_view name, int width = 64, int height = 64);
// The same picture as a baseline JPEG.
std::string placeholderJPEG(std::string_view name, int width = 64, int height = 64);

}  // namespace demo_shop
