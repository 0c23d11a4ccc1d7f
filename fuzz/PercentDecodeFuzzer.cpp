#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/PercentEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto decoded = kit::percentDecode(text)) {
        if (!kit::isValidUTF8(*decoded)) __builtin_trap();
    }
    // Encoding any bytes and decoding them gives the bytes back when they are UTF-8, else nothing.
    for (const auto set : {kit::CharacterSet::unreserved, kit::CharacterSet::urlQueryAllowed}) {
        const std::string encoded = kit::percentEncode(text, set);
        const auto back = kit::percentDecode(encoded);
        if (kit::isValidUTF8(text) ? back != text : back.has_value()) __builtin_trap();
    }
    return 0;
}
