#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace demo_shop {

// One HTTP request as the shop's server read it off a connection.
struct HttpRequest {
    std::string method;
    std::string path;                                          // percent-decoded, without the query
    std::multimap<std::string, std::string> params;            // query fields, then form-body fields, decoded
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    bool keepAlive = true;

    // The first header of that name (any case); empty when there is none.
    std::string header(std::string_view name) const;
};

}  // namespace demo_shop
