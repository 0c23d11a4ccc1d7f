#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// An address checked against RFC 3986. Only texts made of the URI characters (and "%" escapes) that form a
// URI reference are accepted; everything else, blanks and non-ASCII included, gives no URL.
class URL {
  public:
    static std::optional<URL> parse(std::string_view text);

    std::string absoluteString;           // the text as given
    std::string scheme;                   // lower-cased; empty for a relative reference
    std::optional<std::string> userInfo;  // what stands before "@" in the authority, as written
    std::string host;                     // as written; empty without an authority
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;     // without the "?"
    std::optional<std::string> fragment;  // without the "#"

    // "scheme://host[:port]" with the host lower-cased; empty when there is no scheme or host.
    std::string origin() const;
    // The written port, else 80 for http and 443 for https.
    std::optional<int> effectivePort() const;
    bool isWeb() const;  // http or https with a host

    bool operator==(const URL& other) const { return absoluteString == other.absoluteString; }
};

// Same scheme, same host (case-insensitive) and same effective port; addresses without a host have no origin.
bool sameOrigin(const URL& a, const URL& b);

}  // namespace kit
