/*
 * Wraps ZXing's reader in one C function that copies a found code's text and kind into the
 * caller's struct.
 */
#include <algorithm>
#include <cstring>
#include <string>

// Must precede the ZXing header: it makes result.text() a UTF-8 std::string, which the byte copy
// below needs.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include "services/barcode/BarcodeModule.h"

extern "C" __attribute__((visibility("default"))) int tulvenmark_read_barcode(
    const unsigned char* pixels, int width, int height, TulvenmarkBarcodeReading* reading) {
    // Nothing may be thrown across the C boundary.
    try {
        ZXing::ImageView image(pixels, width, height, ZXing::ImageFormat::Lum);
        ZXing::DecodeHints hints;
        hints.setTryHarder(true);
        hints.setTryRotate(true);
        const auto result = ZXing::ReadBarcode(image, hints);
        if (!result.isValid()) return 0;
        const std::string text = result.text();
        // The full length, even when the copy is cut: 13 bytes of text with a capacity of 8 copy 8
        // and report 13.
        reading->textLength = text.size();
        if (reading->text)
            std::memcpy(reading->text, text.data(), std::min(text.size(), reading->textCapacity));
        const std::string format = ZXing::ToString(result.format());
        // At most 31 of the 32 bytes hold the name, leaving room for the zero.
        const std::size_t kept = std::min(format.size(), sizeof reading->format - 1);
        std::memcpy(reading->format, format.data(), kept);
        reading->format[kept] = '\0';
        return 1;
    } catch (...) {
        return -1;
    }
}
