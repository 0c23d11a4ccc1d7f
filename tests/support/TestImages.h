#pragma once

#include <string>

namespace support {

// Real image files of one grey, written by stb's encoders, for tests that load or read images.
std::string pngFile(int width, int height);
std::string jpegFile(int width, int height);
std::string bmpFile(int width, int height);  // a real image of a format the loader does not read

}  // namespace support
