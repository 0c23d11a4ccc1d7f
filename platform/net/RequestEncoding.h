#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/HTTPClient.h"
#include "net/JSON.h"

// How HTTPClient turns parameters into an address or a body.
namespace kit::request_encoding {

// "k=v&…" with the members sorted by key, nested values as k[]/k[sub], Booleans as 1/0.
// Query texts escape with HTTPClient::escape; form bodies encode keys and values with the unreserved set.
std::string queryText(const JSON& parameters);
std::string formBody(const JSON& parameters);

// Adds a query text with "?" (or "&" when the address already has a query), before any fragment.
std::string appendQuery(std::string_view url, std::string_view query);

// The prepared request for a call with parameters.
PreparedRequest prepare(std::string url, HTTPMethod method, const std::optional<JSON>& parameters,
                        ParameterEncoding encoding, HeaderFields headers);

bool sameHeaderName(std::string_view a, std::string_view b);  // case-insensitive
// Whether `headers` holds `name`.
bool hasHeader(const HeaderFields& headers, std::string_view name);

}  // namespace kit::request_encoding
