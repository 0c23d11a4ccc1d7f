/*
 * Answers whether the machine has a network path, as a flag word. flags() asks the installed
 * source first and falls back to machineFlags(), which needs both an outside interface and a
 * default route. Each call reads the system anew; only the source is kept between calls.
 */
#include "services/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>

#include "foundation/Testing.h"

namespace kit {

namespace {

Reachability::Source& source() {
    static Reachability::Source installed = [] {
        // The reset is registered on first use and empties the source, which brings the machine's
        // own answer back.
        testing::registerReset("kit.services.reachability", [] { source() = nullptr; });
        return Reachability::Source{};
    }();
    return installed;
}

bool hasOutsideInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        bool loopback = entry->ifa_flags & IFF_LOOPBACK;
        // The loop ends at the first match, but the list is still freed below, because
        // getifaddrs() hands over its ownership.
        found = up && !loopback && entry->ifa_addr != nullptr;
    }
    freeifaddrs(list);
    return found;
}

// A line of /proc/net/route whose destination is 0.0.0.0, or a ::/0 line of the IPv6 table.
bool hasDefaultRoute() {
    std::ifstream ipv4("/proc/net/route");
    std::string line;
    // The first line of the IPv4 table holds column titles, not a route.
    std::getline(ipv4, line);
    while (std::getline(ipv4, line)) {
        std::istringstream fields(line);
        std::string name, destination;
        if (fields >> name >> destination && destination == "00000000") return true;
    }
    std::ifstream ipv6("/proc/net/ipv6_route");
    while (std::getline(ipv6, line)) {
        std::istringstream fields(line);
        std::string destination, length;
        // ::/0 is written as 32 zero digits followed by the prefix length 00; both must match, as
        // a longer prefix is no default route.
        if (fields >> destination >> length && destination == std::string(32, '0') && length == "00") {
            // A default entry on the loopback device leads nowhere outside, so it does not count.
            if (line.find(" lo") == std::string::npos) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::uint32_t> Reachability::flags(const std::string& address) {
    if (auto& installed = source()) return installed(address);
    return machineFlags();
}

void Reachability::setSource(Source replacement) {
    source() = std::move(replacement);
}

std::uint32_t Reachability::machineFlags() {
    return hasOutsideInterface() && hasDefaultRoute() ? ReachabilityFlags::reachable : 0;
}

}  // namespace kit
