#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "JsonRead.h"

namespace demo_shop {

// One request as the shop's handlers see it, apart from the HTTP server.
struct ShopRequest {
    std::vector<std::string> groups;                 // the captures of the matched path
    std::multimap<std::string, std::string> params;  // query and form fields, decoded
    Json body;                                       // a JSON body, else null
    std::string userAgent;

    std::string param(std::string_view name) const;
    // A member of a JSON body, else the query or form field of that name.
    std::string field(std::string_view name) const;
    std::optional<std::int64_t> number(std::string_view name) const;
    // A numeric capture of the path; nullopt when it does not fit a 64-bit integer.
    std::optional<std::int64_t> groupNumber(std::size_t index) const;
};

// What a handler answers: a JSON value, or raw bytes of another type.
struct ShopReply {
    int status = 200;
    Json json;
    std::string body;  // used instead of json when contentType is not JSON
    std::string contentType = "application/json; charset=utf-8";

    static ShopReply ok(Json json);
    // The error form every client of the shop reads: {"errors":[{"code":…,"message":…}]}.
    static ShopReply error(int status, std::string_view code, std::string_view message);
    // The refusal form of the cart and checkout calls: {"success":false,"data":{"error":…}}.
    static ShopReply refusal(int status, std::string_view message);
    static ShopReply raw(int status, std::string body, std::string contentType);
};

}  // namespace demo_shop
