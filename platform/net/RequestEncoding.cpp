/*
 * Builds the request to send from an address, a method and optional JSON parameters. The
 * parameters are either written as JSON or flattened into key and value pairs, which are escaped
 * and joined with "&". The encoding and the method together decide whether the result goes into
 * the address or the body. A body also brings a Content-Type header, unless the caller has set
 * one.
 */
#include "net/RequestEncoding.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>
#include <vector>

#include "net/PercentEncoding.h"

namespace kit::request_encoding {

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Members = std::vector<std::pair<std::string, JSON>>;

Members sortedMembers(const JSON& object) {
    Members members = object.dictionaryValue();
    // Keys compare byte by byte, so "B" comes before "a". Sorting makes the text independent of
    // the order in which members were added.
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return members;
}

// Walks the value depth first and carries the full key along. Under the key "a",
// {"c":[1,2],"b":true} gives a[b]=1, a[c][]=1 and a[c][]=2. An empty object or array adds no pair,
// so its key does not appear at all.
void addPairs(Pairs& out, const std::string& key, const JSON& value) {
    if (value.isObject()) {
        for (const auto& [member, nested] : sortedMembers(value))
            addPairs(out, key + "[" + member + "]", nested);
    } else if (value.isArray()) {
        // Elements keep their order and share one key without an index.
        for (const auto& element : value.arrayValue()) addPairs(out, key + "[]", element);
    } else if (value.isBool()) {
        // Must be tested before the text branch, so that Booleans go out as 1 and 0.
        out.emplace_back(key, value.boolValue() ? "1" : "0");
    } else {
        out.emplace_back(key, value.stringValue());
    }
}

std::string joined(const JSON& parameters, const std::function<std::string(std::string_view)>& encode) {
    Pairs pairs;
    for (const auto& [key, value] : sortedMembers(parameters)) addPairs(pairs, key, value);
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) text += '&';
        // Keys are escaped after the brackets were added, so with the unreserved set "a[]" goes
        // out as "a%5B%5D".
        text += encode(key);
        text += '=';
        text += encode(value);
    }
    return text;
}

// The form encoding follows the method: GET and DELETE carry the parameters in the address, the
// others in the body. The query encoding uses the address for every method.
bool sendsParametersInQuery(HTTPMethod method, ParameterEncoding encoding) {
    if (encoding == ParameterEncoding::queryString) return true;
    return encoding == ParameterEncoding::form &&
           (method == HTTPMethod::GET || method == HTTPMethod::DELETE_);
}

}  // namespace

std::string queryText(const JSON& parameters) {
    return joined(parameters, &HTTPClient::escape);
}

std::string formBody(const JSON& parameters) {
    return joined(parameters,
                  [](std::string_view text) { return percentEncode(text, CharacterSet::unreserved); });
}

std::string appendQuery(std::string_view url, std::string_view query) {
    if (query.empty()) return std::string(url);
    const auto hash = url.find('#');
    // "?" is looked for only before the fragment, since one inside the fragment starts no query.
    // "/p?x=1#top" with "y=2" becomes "/p?x=1&y=2#top". Without "#" the base is the whole address.
    const auto base = url.substr(0, hash);
    std::string out(base);
    out += base.find('?') == std::string_view::npos ? '?' : '&';
    out += query;
    if (hash != std::string_view::npos) out += url.substr(hash);
    return out;
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different length unequal. The casts matter because
    // std::tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool hasHeader(const HeaderFields& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return sameHeaderName(header.first, name); });
}

PreparedRequest prepare(std::string url, HTTPMethod method, const std::optional<JSON>& parameters,
                        ParameterEncoding encoding, HeaderFields headers) {
    PreparedRequest request{std::move(url), method, std::move(headers), std::string()};
    // Absent and null parameters leave the address, headers and body as given, with no
    // Content-Type added.
    if (!parameters || parameters->isNull()) return request;
    auto setContentType = [&](const char* type) {
        // A header from the caller wins, whatever the case of its name.
        if (!hasHeader(request.headers, "Content-Type")) request.headers.emplace_back("Content-Type", type);
    };
    // Tested before the method is looked at, so JSON parameters go into the body even for GET.
    if (encoding == ParameterEncoding::json) {
        request.body = parameters->compact();
        setContentType("application/json");
    } else if (sendsParametersInQuery(method, encoding)) {
        request.url = appendQuery(request.url, queryText(*parameters));
    } else {
        request.body = formBody(*parameters);
        setContentType("application/x-www-form-urlencoded; charset=utf-8");
    }
    return request;
}

}  // namespace kit::request_encoding
