#pragma once

#include <string>

namespace support {

// Real image files of one grey, written by stb's encoders, for tests that load or read images.
std::string pngFile(int width, int height);
std::string jpegFile(int width, int height);
std::string bmpFile(int width, int height);  // a real image of a format the loader does not read
// A PNG of the text as a barcode of the kind zxing names ("EAN-13", "Code128", "QRCode"), with a quiet zone.
std::string barcodePngFile(const std::string& text, const std::string& format, int width, int height);

}  // namespace support
