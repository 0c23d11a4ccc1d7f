#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/HTTPClient.h"

namespace app {

namespace StringExt {
// RFC 3986 percent-encoding: only A-Z, a-z, 0-9 and ".~_-" stay; every other byte of the UTF-8 text becomes
// "%XX" in upper-case hex (a blank is "%20", never "+").
std::string percentEncodedRFC3986(std::string_view text);
}  // namespace StringExt

// Named after OAuth 1.0a, but no signature is computed: it builds the query text every shop request carries.
enum class HMACAlgorithm { md5, sha1, sha224, sha256, sha384, sha512 };

// Builds the query text of one request: the caller's parameters plus the customer's language under
// "locale", each key and value percent-encoded, the "key=value" texts sorted byte-wise and joined by "&".
class OAuth1a {
  public:
    using Parameters = std::map<std::string, std::string>;

    class OAuth1aHeader {
      public:
        explicit OAuth1aHeader(std::string name)
            : hName(std::move(name)), params(std::vector<std::string>{}) {}

        std::optional<std::string> hName;
        std::optional<std::vector<std::string>> params;

        // Appends key="<percent-encoded value>"; the key is taken as it is.
        void addParam(std::string_view key, std::string_view value);
        // The name, a blank, and the parameters joined by ", ".
        std::string text() const;
    };

    OAuth1a() = default;
    // Takes any object and ignores it.
    explicit OAuth1a(const std::shared_ptr<const void>& /*ignored*/) {}

    std::string signatureMethod = "HMAC-SHA1";
    std::string oauthVersion = "1.0";
    std::optional<std::string> oauthConsumerKey;
    std::optional<std::string> oauthConsumerSecret;
    std::optional<std::string> oauthToken;
    std::optional<std::string> oauthTokenSecret;

    // `length` characters drawn uniformly from a-z, A-Z and 0-9; none for a length of 0 or less.
    std::string randomString(std::int64_t length) const;
    // The query of `parameters` plus "locale" = the current customer's language when it is not empty; a
    // caller's own "locale" wins. `method` and `url` do not change the result.
    std::string queryString(kit::HTTPMethod method, const std::optional<std::string>& url,
                            const std::optional<Parameters>& parameters) const;
    // The query text of exactly these pairs; "" for none.
    std::string sortedEncodedQuery(const std::optional<Parameters>& parameters) const;
};

}  // namespace app
