/*
 * Builds image files in memory as byte strings for tests, with no file on disk. The plain pictures
 * share one path: a grey pixel buffer goes to an stb encoder, which hands its output to a callback
 * that collects it in a string. The barcode maker encodes the text with ZXing first and sends that
 * matrix down the same path.
 */
#include "support/TestImages.h"

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace support {

namespace {

// stb may call this several times for one image, so it adds to the string behind context and must
// not replace it.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

std::vector<unsigned char> grey(int width, int height) {
    // Three bytes a pixel, to match the 3 channels the encoders are told.
    return std::vector<unsigned char>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3,
                                      0x80);
}

}  // namespace

std::string pngFile(int width, int height) {
    std::string out;
    stbi_write_png_to_func(append, &out, width, height, 3, grey(width, height).data(), width * 3);
    return out;
}

std::string jpegFile(int width, int height) {
    std::string out;
    stbi_write_jpg_to_func(append, &out, width, height, 3, grey(width, height).data(), 80);
    return out;
}

std::string bmpFile(int width, int height) {
    std::string out;
    stbi_write_bmp_to_func(append, &out, width, height, 3, grey(width, height).data());
    return out;
}

std::string barcodePngFile(const std::string& text, const std::string& format, int width, int height) {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormatFromString(format));
    writer.setMargin(10);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    const auto matrix = ZXing::ToMatrix<std::uint8_t>(writer.encode(text, width, height));
    std::string out;
    stbi_write_png_to_func(append, &out, matrix.width(), matrix.height(), 1, matrix.data(), matrix.width());
    return out;
}

}  // namespace support
