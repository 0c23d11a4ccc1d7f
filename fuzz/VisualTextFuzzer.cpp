#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/VisualText.h"

// The dump holds the shop's texts: every one is shown, wrapped and matched against what a person types.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int width = data[0] % 130;
    const std::string_view dump(reinterpret_cast<const char*>(data + 1), size - 1);
    using kit::VisualText::Interface;
    (void)kit::VisualText::screen(dump, width, Interface::rightToLeft);
    (void)kit::VisualText::screen(dump, width, Interface::leftToRight);
    const auto half = dump.size() / 2;
    (void)kit::VisualText::sameText(dump.substr(0, half), dump.substr(half));
    (void)kit::VisualText::holdsText(dump.substr(0, half), dump.substr(half));
    (void)kit::VisualText::logical(dump);
    return 0;
}
