#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kit {

// Bits of the reachability flag word.
struct ReachabilityFlags {
    static constexpr std::uint32_t transientConnection = 1u << 0;
    static constexpr std::uint32_t reachable = 1u << 1;
    static constexpr std::uint32_t connectionRequired = 1u << 2;
    static constexpr std::uint32_t isLocalAddress = 1u << 16;
    static constexpr std::uint32_t isDirect = 1u << 17;
};

// Whether the machine has a network path, read from its own interfaces; no server is contacted. The flags
// are "reachable" when a non-loopback interface is up with an address and a default route exists, else 0.
// Tests put their own source in.
class Reachability {
  public:
    using Source = std::function<std::optional<std::uint32_t>(const std::string& address)>;

    // None when the flags cannot be read.
    static std::optional<std::uint32_t> flags(const std::string& address = "0.0.0.0");
    // Empty puts the machine's interfaces back. Reset for tests.
    static void setSource(Source source);
    // What the machine itself says.
    static std::uint32_t machineFlags();
};

}  // namespace kit
