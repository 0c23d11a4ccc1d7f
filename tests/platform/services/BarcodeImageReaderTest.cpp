/*
 * Writes generated pictures into a temporary folder and reads them back through
 * BarcodeImageReader::readFile. A result holds either a reading, with the code's text and type, or
 * an error that names the file and the reason. The cases cover several code formats, pictures that
 * are refused or hold no code, and a decoding module that cannot be loaded. The module path is a
 * static setting, so the test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "services/BarcodeImageReader.h"
#include "support/FixtureFile.h"
#include "support/PngDeclaring.h"
#include "support/TempFolder.h"
#include "support/TestImages.h"

namespace {

using kit::BarcodeImageReader;

std::string write(const support::TempFolder& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder.file(name);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

struct CodeCase {
    std::string text;
    const char* format;
    int width;
    int height;
};

TEST(BarcodeImageReaderTest, ReadFile_GivesTheTextAndKindOfEachCode) {
    support::TempFolder folder;
    const CodeCase cases[] = {
        {"6260100110014", "EAN-13", 300, 120},
        {"TV-SKU-42", "Code128", 300, 120},
        {"https://shop.example/product/42", "QRCode", 200, 200},
        {"کد محصول", "QRCode", 200, 200},
        // Longer than the reader's first buffer: read again into one its size.
        {std::string(1500, 'A') + "-long", "QRCode", 600, 600},
    };
    for (const auto& c : cases) {
        // The text's byte length keeps the three QR files apart: QRCode31.png, QRCode15.png and
        // QRCode1505.png.
        const auto path = write(folder, std::string(c.format) + std::to_string(c.text.size()) + ".png",
                                support::barcodePngFile(c.text, c.format, c.width, c.height));
        const auto result = BarcodeImageReader::readFile(path);
        ASSERT_TRUE(result.reading) << c.format << " " << c.text.size() << ": " << result.error;
        EXPECT_EQ(result.reading->text, c.text);
        EXPECT_EQ(result.reading->type, c.format);
    }
}

TEST(BarcodeImageReaderTest, ReadFile_WithoutACode_GivesTheReason) {
    support::TempFolder folder;
    // The expected error is reason, then path, then detail, compared in full. The pixel cap is
    // 40,000,000: 8000 × 5000 meets it exactly, while 754717 × 53 = 40,000,001 is one over.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
        const char* detail;
    } cases[] = {
        {"grey.png", support::pngFile(64, 64), "no barcode found in ", ""},
        {"notes.png", "not an image", "cannot read the image ", ""},
        // Refused from its header, before the pixels are decoded.
        {"declares-huge.png", support::fixtureText("images/declares-20000x20000.png").value_or(""),
         "no barcode found in ", " (the image is larger than 40 megapixels)"},
        // At the cap the pixels are decoded (and these few bytes hold none); one pixel more is refused.
        {"at-the-cap.png", support::pngDeclaring(8000, 5000), "cannot read the image ", ""},
        {"one-pixel-more.png", support::pngDeclaring(754717, 53), "no barcode found in ",
         " (the image is larger than 40 megapixels)"},
    };
    for (const auto& c : cases) {
        const auto path = write(folder, c.name, c.bytes);
        const auto result = BarcodeImageReader::readFile(path);
        EXPECT_FALSE(result.reading) << c.name;
        EXPECT_EQ(result.error, c.reason + path + c.detail);
    }
    EXPECT_FALSE(BarcodeImageReader::readFile(folder.file("missing.png")).reading);
}

// Without its module (ZXing comes with it) every read says why; the module found again reads codes again.
TEST(BarcodeImageReaderTest, ReadFile_WithoutTheModule_GivesTheReason) {
    support::TempFolder folder;
    const auto path = write(folder, "code.png", support::barcodePngFile("6260100110014", "EAN-13", 300, 120));
    // The two ways a module can fail: a file that does not exist, and a real library (the C maths
    // library) that loads but lacks the entry point.
    const struct {
        std::string module;
        const char* reason;
    } cases[] = {
        {folder.file("missing-barcode.so"), "missing-barcode.so"},
        {"libm.so.6", "libm.so.6 has no tulvenmark_read_barcode"},
    };
    for (const auto& c : cases) {
        BarcodeImageReader::setModulePath(c.module);
        const auto result = BarcodeImageReader::readFile(path);
        EXPECT_FALSE(result.reading) << c.module;
        const std::string start = "no barcode found in " + path + " (the barcode reader did not load: ";
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with check.
        EXPECT_EQ(result.error.rfind(start, 0), 0u) << result.error;
        // The search begins after the common prefix, so the reason must stand in the load message
        // itself.
        EXPECT_NE(result.error.find(c.reason, start.size()), std::string::npos) << result.error;
    }
    // An empty path returns the reader to its default module, and the read below proves that an
    // earlier failed load is not remembered.
    BarcodeImageReader::setModulePath({});
    const auto result = BarcodeImageReader::readFile(path);
    ASSERT_TRUE(result.reading) << result.error;
    EXPECT_EQ(result.reading->text, "6260100110014");
}

}  // namespace
