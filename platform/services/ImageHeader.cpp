/*
 * Finds an image's format from its leading bytes, then its size in pixels. WebP sizes are read
 * here by hand, and stb reads the other three formats. Unknown or unreadable headers give none.
 */
#include "services/ImageHeader.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kit {

namespace {

bool startsWith(std::string_view bytes, std::string_view prefix) {
    // substr stops at the end of the data, so input shorter than the prefix simply compares
    // unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

std::optional<ImageFormat> sniff(std::string_view bytes) {
    if (startsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8))) return ImageFormat::png;
    if (startsWith(bytes, "\xFF\xD8\xFF")) return ImageFormat::jpeg;
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return ImageFormat::gif;
    if (bytes.size() >= 12 && startsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP")
        return ImageFormat::webp;
    return std::nullopt;
}

std::uint32_t byteAt(std::string_view bytes, std::size_t at) {
    // Goes through unsigned char because a signed char of 0xFF would widen to 0xFFFFFFFF.
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // Starts at the highest byte: 40 01 gives 0x01, then 0x0140, which is 320.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | byteAt(bytes, at + static_cast<std::size_t>(i));
    return value;
}

// stb reads no WebP, and its three first chunks each keep the size in a few bytes of their own.
std::optional<ImageHeader> readWebP(std::string_view bytes) {
    // The furthest read below ends at byte 29, so this one check covers all the fixed offsets.
    if (bytes.size() < 30) return std::nullopt;
    const std::string_view chunk = bytes.substr(12, 4);
    std::uint32_t width = 0, height = 0;
    if (chunk == "VP8 ") {
        // A key frame: three bytes of frame tag, the start code, then 14-bit sides.
        if (bytes.substr(23, 3) != "\x9d\x01\x2a") return std::nullopt;
        // The top two bits of each 16-bit field are not part of the side, so the mask drops them.
        width = littleEndian(bytes, 26, 2) & 0x3FFF;
        height = littleEndian(bytes, 28, 2) & 0x3FFF;
    } else if (chunk == "VP8L") {
        if (byteAt(bytes, 20) != 0x2F) return std::nullopt;
        // Both sides are packed here, each stored less one in 14 bits: 0x31C13F holds 319 and 199,
        // a picture of 320 × 200.
        const std::uint32_t bits = littleEndian(bytes, 21, 4);
        width = (bits & 0x3FFF) + 1;
        height = ((bits >> 14) & 0x3FFF) + 1;
    } else if (chunk == "VP8X") {
        width = littleEndian(bytes, 24, 3) + 1;
        height = littleEndian(bytes, 27, 3) + 1;
    } else {
        return std::nullopt;
    }
    // Only the "VP8 " branch can give 0, since the others add one.
    if (width == 0 || height == 0) return std::nullopt;
    return ImageHeader{ImageFormat::webp, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

std::optional<ImageHeader> ImageHeader::read(std::string_view bytes) {
    const auto format = sniff(bytes);
    if (!format) return std::nullopt;
    if (*format == ImageFormat::webp) return readWebP(bytes);
    // stb takes the length as an int, so a larger buffer is cut to INT_MAX rather than wrapping to
    // a negative length.
    const int length = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    int width = 0, height = 0, components = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), length, &width, &height,
                               &components))
        return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    return ImageHeader{*format, width, height};
}

}  // namespace kit
