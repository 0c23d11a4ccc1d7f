#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uikit/HTMLReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const kit::NSAttributedString text = kit::HTMLReader::read(html);
    // Every character of the result is reachable through its runs.
    for (std::size_t at = 0; at < text.length(); at += 1 + text.length() / 8) (void)text.attributes(at);
    (void)text.substring({0, text.length()});
    return 0;
}
