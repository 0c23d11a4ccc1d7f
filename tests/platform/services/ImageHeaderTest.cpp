/*
 * Builds tiny image files byte by byte and checks that ImageHeader finds their format and pixel
 * size without needing whole pictures. The helpers write just enough of each GIF and WebP layout
 * for the size to be found, and PNG, JPEG and BMP bytes come from the shared test images. One
 * parameterized test runs every row, where a row without a format must be refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "services/ImageHeader.h"
#include "support/TestImages.h"

namespace {

using kit::ImageFormat;
using kit::ImageHeader;

// Low byte first, cut to the given count: 2999 is 0x0BB7, so three bytes give B7 0B 00.
std::string littleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string riff(const std::string& chunk, const std::string& payload) {
    // The outer size counts everything after itself, so it includes the WEBP tag and the chunk's
    // eight-byte head as well as the payload.
    const std::string body = "WEBP" + chunk + littleEndian(std::uint32_t(payload.size()), 4) + payload;
    return "RIFF" + littleEndian(std::uint32_t(body.size()), 4) + body;
}

std::string webpLossless(int width, int height) {
    // Both sizes are stored less one, in 14 bits each with the width lowest: 10 × 20 becomes 9 |
    // (19 << 14) = 311305.
    const auto bits = std::uint32_t(width - 1) | (std::uint32_t(height - 1) << 14);
    return riff("VP8L", "\x2F" + littleEndian(bits, 4) + std::string(6, '\0'));
}

std::string webpLossy(int width, int height) {
    // The explicit length 6 is needed because the bytes contain a zero, which would end a plain C
    // string. The sizes follow the start code 9D 01 2A and are stored as they are, not less one.
    return riff("VP8 ", std::string("\x10\x02\x00\x9d\x01\x2a", 6) + littleEndian(std::uint32_t(width), 2) +
                            littleEndian(std::uint32_t(height), 2) + std::string(6, '\0'));
}

std::string webpExtended(int width, int height) {
    // Four bytes of flags and reserved space, then each size less one in three bytes.
    return riff("VP8X", std::string(4, '\0') + littleEndian(std::uint32_t(width - 1), 3) +
                            littleEndian(std::uint32_t(height - 1), 3));
}

std::string gif(int width, int height) {
    return "GIF89a" + littleEndian(std::uint32_t(width), 2) + littleEndian(std::uint32_t(height), 2) +
           std::string("\x00\x00\x00\x3B", 4);
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    std::optional<ImageFormat> format;  // none: refused
    int width = 0;
    int height = 0;
};

class ImageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, Read_GivesFormatAndPixelSizeOrRefuses) {
    const auto& c = GetParam();
    const auto header = ImageHeader::read(c.bytes);
    ASSERT_EQ(header.has_value(), c.format.has_value());
    // A refused row has been fully checked by now, and there is no header to look into.
    if (!header) return;
    EXPECT_EQ(header->format, *c.format);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
}

// The cut rows end just before the size: 12 bytes of PNG hold the signature and a chunk length,
// and 24 bytes of lossy WebP leave four of the payload, whose width starts at its seventh byte.
INSTANTIATE_TEST_SUITE_P(
    Formats, ImageHeaderTest,
    ::testing::Values(HeaderCase{"png", support::pngFile(3, 2), ImageFormat::png, 3, 2},
                      HeaderCase{"jpeg", support::jpegFile(17, 9), ImageFormat::jpeg, 17, 9},
                      HeaderCase{"gif", gif(7, 5), ImageFormat::gif, 7, 5},
                      HeaderCase{"webpLossless", webpLossless(10, 20), ImageFormat::webp, 10, 20},
                      HeaderCase{"webpLossy", webpLossy(30, 40), ImageFormat::webp, 30, 40},
                      HeaderCase{"webpExtended", webpExtended(3000, 2000), ImageFormat::webp, 3000, 2000},
                      HeaderCase{"bmpIsNotRead", support::bmpFile(4, 4), std::nullopt},
                      HeaderCase{"pngCutShort", support::pngFile(3, 2).substr(0, 12), std::nullopt},
                      HeaderCase{"webpCutShort", webpLossy(30, 40).substr(0, 24), std::nullopt},
                      HeaderCase{"riffOfAnotherKind", std::string("RIFF\x04\0\0\0WAVEfmt ", 16),
                                 std::nullopt},
                      HeaderCase{"text", "<html>not found</html>", std::nullopt},
                      HeaderCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
