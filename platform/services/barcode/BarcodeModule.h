#pragma once

#include <stddef.h>

// The barcode module's one entry, in plain C so the ZXing library it links is loaded only the first time a
// code is read, and no C++ type crosses between the module and the program.
extern "C" {

// What the module found. The caller owns the text buffer: the module writes up to textCapacity bytes of the
// UTF-8 text (no terminating zero) and sets textLength to the whole text's length, so a text that did not
// fit is read again into a larger buffer.
struct TulvenmarkBarcodeReading {
    char* text;
    size_t textCapacity;
    size_t textLength;
    char format[32];  // the kind as ZXing names it ("EAN-13", "QRCode"), zero-terminated
};

// Reads the first barcode or QR code in 8-bit grey pixels, rows of `width` bytes without padding.
// 1 when a code was found, 0 when none was, -1 when the reader failed (out of memory).
typedef int (*TulvenmarkReadBarcode)(const unsigned char* pixels, int width, int height,
                                     struct TulvenmarkBarcodeReading* reading);

#define TULVENMARK_READ_BARCODE_SYMBOL "tulvenmark_read_barcode"
}
