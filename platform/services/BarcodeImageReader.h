#pragma once

#include <optional>
#include <string>

namespace kit {

// What a barcode image held: its text and its kind as the reader names it ("EAN-13", "QRCode", …).
struct BarcodeReading {
    std::string text;
    std::string type;
};

struct BarcodeReadResult {
    std::optional<BarcodeReading> reading;
    // Why nothing was read: the file did not load, or no code was found in it.
    std::string error;
};

// Reads the first barcode or QR code of any common kind in an image file (PNG, JPEG, BMP).
class BarcodeImageReader {
  public:
    static BarcodeReadResult readFile(const std::string& path);
    // The barcode module to load (ZXing comes with it) instead of the one beside the program or the build's
    // own; empty for those. A module that does not load makes every read give the reason.
    static void setModulePath(std::string path);
};

}  // namespace kit
