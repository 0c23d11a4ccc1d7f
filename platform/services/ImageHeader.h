#pragma once

#include <optional>
#include <string_view>

namespace kit {

// The image formats the loader reads.
enum class ImageFormat { png, jpeg, gif, webp };

// What a file's header says about the picture.
struct ImageHeader {
    ImageFormat format = ImageFormat::png;
    int width = 0;   // pixels
    int height = 0;  // pixels

    // From the first bytes of a PNG, JPEG, GIF or WebP file; none for anything else, for a header cut
    // short, or for a side of 0. Pixels are not decoded.
    static std::optional<ImageHeader> read(std::string_view bytes);
};

}  // namespace kit
