/*
 * Feeds arbitrary bytes to the host command parser as one line, discarding its result.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/HostCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    (void)kit::parseHostCommand(line);
    return 0;
}
