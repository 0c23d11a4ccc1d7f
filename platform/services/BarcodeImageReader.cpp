#include "services/BarcodeImageReader.h"

#include <memory>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <stb/stb_image.h>

#include "services/ImageHeader.h"

namespace kit {

BarcodeReadResult BarcodeImageReader::readFile(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header first: a picture too large to decode holds no code we would read.
    if (stbi_info(path.c_str(), &width, &height, &channels) && ImageHeader::isOverCap(width, height))
        return {std::nullopt, "no barcode found in " + path + " (the image is larger than 40 megapixels)"};
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 1),
                                                     stbi_image_free);
    if (!pixels) return {std::nullopt, "cannot read the image " + path};
    ZXing::ImageView image(pixels.get(), width, height, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const auto result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid()) return {std::nullopt, "no barcode found in " + path};
    return {BarcodeReading{result.text(), ZXing::ToString(result.format())}, {}};
}

}  // namespace kit
