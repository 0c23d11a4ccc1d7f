#include "support/TestImages.h"

#include <stb/stb_image_write.h>

#include <vector>

namespace support {

namespace {

void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

std::vector<unsigned char> grey(int width, int height) {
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

}  // namespace support
