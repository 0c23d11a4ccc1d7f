/*
 * Makes single-colour pictures in memory, with the colour derived from a name, so the same name
 * and size give the same picture. The PNG is put together by hand from chunks, checksums and an
 * uncompressed zlib stream, while the JPEG is encoded by stb.
 */
#include "PlaceholderImage.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace demo_shop {

namespace {

// The table holds the effect of eight single-bit steps for each byte value and is built once, on
// the first call.
std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Sums start at a = 1 and b = 0. For the one byte 97 both become 98, which gives 0x00620062.
std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, but the checksum covers the type and the data, hence the
// joined copy.
void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    appendBigEndian(out, crc32(typed));
}

// A zlib stream of uncompressed deflate blocks: the pictures are tiny, so no compressor is needed.
std::string storedZlib(std::string_view raw) {
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    // Runs at least once, so empty input still gets the final block a deflate stream needs.
    do {
        // A stored block's length has 16 bits, so 70000 bytes become blocks of 65535 and 4465.
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        // The lowest bit marks the last block, and the zero bits above it mean stored. The length
        // follows low byte first, then its complement, unlike the checksum at the end, which goes
        // high byte first.
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    appendBigEndian(out, adler32(raw));
    return out;
}

std::array<unsigned char, 3> colourFor(std::string_view name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // Seven bits of the hash go to each channel, so each lies between 64 and 191.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    // Kept in the middle of each channel so that dark and light text both stay readable on it.
    return {static_cast<unsigned char>(64 + (hash & 0x7F)),
            static_cast<unsigned char>(64 + ((hash >> 8) & 0x7F)),
            static_cast<unsigned char>(64 + ((hash >> 16) & 0x7F))};
}

// stb delivers the JPEG in many pieces, so each is appended to the string passed as context.
void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string placeholderPNG(std::string_view name, int width, int height) {
    // Zero or negative sizes become 1, since PNG allows no empty picture, and the upper bound
    // keeps the raw data to about 3 MB.
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    const auto colour = colourFor(name);
    std::string row(1, '\0');  // filter type 0 for every scan line
    for (int x = 0; x < width; ++x) row.append(reinterpret_cast<const char*>(colour.data()), colour.size());
    std::string raw;
    for (int y = 0; y < height; ++y) raw += row;

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, no filter, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", storedZlib(raw));
    appendChunk(png, "IEND", "");
    return png;
}

std::string placeholderJPEG(std::string_view name, int width, int height) {
    width = std::clamp(width, 1, 1024);
    height = std::clamp(height, 1, 1024);
    const auto colour = colourFor(name);
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // The clamped sizes keep this product at 1048576 or less, well within an int.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    std::string jpeg;
    stbi_write_jpg_to_func(appendBytes, &jpeg, width, height, 3, pixels.data(), 85);
    return jpeg;
}

}  // namespace demo_shop
