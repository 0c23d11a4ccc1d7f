#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/URL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto url = kit::URL::parse(text);
    if (!url) return 0;
    (void)url->effectivePort();
    const std::string origin = url->origin();
    // The credentials check leans on these: a web address is its own origin, and reading the text again
    // gives the same parts.
    if (url->isWeb() && (origin.empty() || !kit::sameOrigin(*url, *url))) __builtin_trap();
    const auto again = kit::URL::parse(url->absoluteString);
    if (!again || again->scheme != url->scheme || again->host != url->host || again->port != url->port ||
        again->path != url->path || again->query != url->query || again->fragment != url->fragment)
        __builtin_trap();
    return 0;
}
