#pragma once

#include <cstdint>
#include <string>

namespace support {

// The first bytes of a PNG that declares width × height grey pixels and holds none of them: enough for
// whatever reads only the header, never decodable. Sides past what a whole file could hold cost nothing.
inline std::string pngDeclaring(std::uint32_t width, std::uint32_t height) {
    const auto bigEndian = [](std::uint32_t value) {
        std::string out;
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
        return out;
    };
    // Eight bits of grey, no interlace.
    const std::string chunk = "IHDR" + bigEndian(width) + bigEndian(height) + std::string("\x08\0\0\0\0", 5);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : chunk) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + chunk + bigEndian(~crc);
}

}  // namespace support
