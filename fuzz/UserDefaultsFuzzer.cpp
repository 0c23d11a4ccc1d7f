#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "foundation/Console.h"
#include "foundation/UserDefaults.h"

// Loads any bytes as a stored defaults file in a private temporary folder, reads the records the app keeps,
// and checks that what one store writes, the next store reads back to the same file.
namespace {

std::filesystem::path makeFolder() {
    // Memory-backed when there is one: the store flushes every write to disk, which would be most of the
    // time spent per input.
    std::error_code error;
    const auto base = std::filesystem::is_directory("/dev/shm", error)
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tulvenmark-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

// Never destroyed, so the clean-up at exit can still name it.
const std::filesystem::path& folder() {
    static const auto* made = new std::filesystem::path(makeFolder());
    return *made;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void readRecords(const kit::UserDefaults& store) {
    (void)store.array("basket");
    (void)store.dictionary("user");
    (void)store.array("wishList");
    (void)store.string("password");
    (void)store.integer("user");
    (void)store.doubleValue("basket");
    (void)store.boolValue("wishList");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kit::Console::setSink([](std::string_view) {});
    (void)folder();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
        std::filesystem::remove_all(entry);
    const auto path = folder() / "defaults.json";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        kit::UserDefaults store(path.string());
        readRecords(store);
        store.set(true, "fuzz");
    }
    const std::string written = contents(path);
    {
        kit::UserDefaults store(path.string());
        readRecords(store);
        store.set(true, "fuzz");
    }
    if (contents(path) != written) __builtin_trap();
    return 0;
}
