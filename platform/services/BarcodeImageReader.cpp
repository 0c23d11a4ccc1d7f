#include "services/BarcodeImageReader.h"

#include <dlfcn.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DynamicLibrary.h"
#include "foundation/Testing.h"
#include "services/ImageHeader.h"
#include "services/barcode/BarcodeModule.h"

namespace kit {

namespace {

// ZXing is loaded with our own module the first time a code is read, so a start (and the first screen)
// does not pay for it.
struct BarcodeModule {
    TulvenmarkReadBarcode read = nullptr;
    std::string error;  // why it did not load
};

struct ModuleState {
    std::string path;  // empty: the default places
    std::optional<BarcodeModule> loaded;
};

ModuleState& state() {
    static ModuleState made = [] {
        testing::registerReset("services.BarcodeImageReader", [] { BarcodeImageReader::setModulePath({}); });
        return ModuleState{};
    }();
    return made;
}

BarcodeModule load(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return {nullptr, why ? why : path + " did not load"};
    }
    BarcodeModule made;
    if (!findSymbol(handle, TULVENMARK_READ_BARCODE_SYMBOL, made.read))
        return {nullptr, path + " has no " + TULVENMARK_READ_BARCODE_SYMBOL};
    return made;  // kept loaded for the next code
}

// Beside the program first, so a program moved with its module takes its own; else where the build put it.
BarcodeModule loadFromTheDefaultPlaces() {
    std::error_code failed;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", failed);
    const auto beside = program.parent_path() / std::filesystem::path(TULVENMARK_BARCODE_MODULE).filename();
    if (!failed && std::filesystem::exists(beside, failed)) return load(beside.string());
    return load(TULVENMARK_BARCODE_MODULE);
}

const BarcodeModule& barcodeModule() {
    auto& [path, loaded] = state();
    if (!loaded) loaded = path.empty() ? loadFromTheDefaultPlaces() : load(path);
    return *loaded;
}

// Enough for the codes of a shop's goods; a longer text is read again into a buffer its size.
constexpr std::size_t kTextCapacity = 1024;

}  // namespace

void BarcodeImageReader::setModulePath(std::string path) {
    auto& current = state();
    if (current.path == path) return;
    current.path = std::move(path);
    current.loaded.reset();
}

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
    const auto& reader = barcodeModule();
    if (!reader.read)
        return {std::nullopt,
                "no barcode found in " + path + " (the barcode reader did not load: " + reader.error + ")"};
    std::string text(kTextCapacity, '\0');
    TulvenmarkBarcodeReading reading{text.data(), text.size(), 0, {}};
    int found = reader.read(pixels.get(), width, height, &reading);
    if (found == 1 && reading.textLength > text.size()) {
        text.resize(reading.textLength);
        reading = {text.data(), text.size(), 0, {}};
        found = reader.read(pixels.get(), width, height, &reading);
    }
    if (found < 0) return {std::nullopt, "no barcode found in " + path + " (the barcode reader failed)"};
    if (found == 0 || reading.textLength > text.size()) return {std::nullopt, "no barcode found in " + path};
    text.resize(reading.textLength);
    return {BarcodeReading{std::move(text), reading.format}, {}};
}

}  // namespace kit
