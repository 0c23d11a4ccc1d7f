#pragma once

#include <cstdint>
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

    // Pictures past 40 megapixels are refused before they are decoded: a small file can declare 20000 ×
    // 20000 pixels, which take gigabytes once decoded.
    static constexpr std::int64_t kMaxPixels = 40'000'000;
    static bool isOverCap(std::int64_t width, std::int64_t height) { return width * height > kMaxPixels; }
    bool isOverCap() const { return isOverCap(width, height); }

    // From the first bytes of a PNG, JPEG, GIF or WebP file; none for anything else, for a header cut
    // short, or for a side of 0. Pixels are not decoded.
    static std::optional<ImageHeader> read(std::string_view bytes);
};

}  // namespace kit
