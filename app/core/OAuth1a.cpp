/*
 * Builds sorted, percent-encoded query text. queryString merges the customer's language and the
 * caller's parameters into one map, then sortedEncodedQuery encodes, sorts and joins the pairs.
 * OAuth1aHeader assembles a header text on its own and shares only the value encoding.
 */
#include "core/OAuth1a.h"

#include <algorithm>

#include "foundation/Random.h"
#include "models/CustomerModel.h"
#include "net/PercentEncoding.h"

namespace app {

namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kLocaleKey = "locale";

}  // namespace

std::string StringExt::percentEncodedRFC3986(std::string_view text) {
    return kit::percentEncode(text, kit::CharacterSet::unreserved);
}

std::string OAuth1a::randomString(std::int64_t length) const {
    std::string result;
    // Must come before reserve: a negative length cast to size_t would ask for an enormous buffer.
    if (length <= 0) return result;
    result.reserve(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) result += kAlphabet[kit::Random::index(kAlphabet.size())];
    return result;
}

std::string OAuth1a::queryString(kit::HTTPMethod /*method*/, const std::optional<std::string>& /*url*/,
                                 const std::optional<Parameters>& parameters) const {
    Parameters all;
    const std::string& language = currentCustomer().default_language;
    if (!language.empty()) all[std::string(kLocaleKey)] = language;
    if (parameters) {
        // Runs after the language is stored, so the caller's entry overwrites it: language "fa"
        // with a caller's locale "en" sends "locale=en".
        for (const auto& [key, value] : *parameters) all[key] = value;
    }
    return sortedEncodedQuery(all);
}

std::string OAuth1a::sortedEncodedQuery(const std::optional<Parameters>& parameters) const {
    if (!parameters) return {};
    std::vector<std::string> pairs;
    pairs.reserve(parameters->size());
    for (const auto& [key, value] : *parameters) {
        // Encoding each side before joining keeps the separators unambiguous: key "a&b" with value
        // "c=d" becomes "a%26b=c%3Dd".
        pairs.push_back(StringExt::percentEncodedRFC3986(key) + "=" +
                        StringExt::percentEncodedRFC3986(value));
    }
    // Whole pair texts, byte-wise: "id2=3" sorts before "id=5".
    std::sort(pairs.begin(), pairs.end());
    std::string query;
    for (const auto& pair : pairs) {
        // Empty means the first pair here, because every pair holds at least "=" and so leaves the
        // query non-empty.
        if (!query.empty()) query += '&';
        query += pair;
    }
    return query;
}

void OAuth1a::OAuth1aHeader::addParam(std::string_view key, std::string_view value) {
    // The constructor supplies a list, but params is a public optional and may have been reset
    // since.
    if (!params) params.emplace();
    params->push_back(std::string(key) + "=\"" + StringExt::percentEncodedRFC3986(value) + "\"");
}

std::string OAuth1a::OAuth1aHeader::text() const {
    // The blank is added even without parameters, so the name "X" alone gives "X ".
    std::string result = hName.value_or("") + " ";
    if (!params) return result;
    for (std::size_t i = 0; i < params->size(); ++i) {
        if (i > 0) result += ", ";
        result += (*params)[i];
    }
    return result;
}

}  // namespace app
